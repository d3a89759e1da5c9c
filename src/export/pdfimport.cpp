/*
 * Opens a PDF with qpdf, from a path or from bytes, measures the box a viewer shows for each page,
 * and copies a page into an Output as a form XObject. Impl keeps the open document, its page list,
 * a cache of measured boxes and a map from source objects to output object numbers. writeForm
 * measures the page with box and serializes its resources with writeDirect. writeDirect numbers
 * each indirect object through refFor and queues it, and drain writes that queue until it is
 * empty, so an object reached from several pages goes into one Output once. Errors and qpdf
 * warnings go to the Report callback.
 */
#include "export/pdfimport.h"

#include "export/pdflibrary.h"
#include "export/pdfoutput.h"

#include <QFile>

#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <cmath>
#include <deque>
#include <map>

namespace quintora::pdf {

namespace {
// Nesting deeper than this is written as null; this bounds the recursion of writeDirect on deeply
// nested arrays and dictionaries.
constexpr int kMaxDepth = 200;
// Warnings reported per open file; the next one is replaced by a single notice, and later ones are
// dropped.
constexpr int kMaxWarnings = 100;
} // namespace

struct ImportFile::Impl {
    Report report;
    std::unique_ptr<QPDF> pdf;
    std::vector<QPDFPageObjectHelper> pages;
    QByteArray buffer;
    QString path;
    int warningsReported = 0;
    // Objects of the file already written to the current output.
    std::map<QPDFObjGen, uint32_t> copied;
    // The Output whose numbers copied holds; writeForm clears copied when it is given a different
    // Output, because those numbers mean nothing in another file.
    const Output *copiedFor = nullptr;
    // Indirect objects that already have an output number but are not yet written, first in first
    // out; drain empties it.
    std::deque<QPDFObjectHandle> pending;
    std::map<int, PageBox> boxes; // pages measured so far

    // Password and system errors from qpdf count as file errors, other qpdf errors as syntax
    // errors, and any other exception as a file error. An empty qpdf detail falls back to what().
    void fail(const std::exception &e)
    {
        if (auto *qe = dynamic_cast<const QPDFExc *>(&e)) {
            const int kind = qe->getErrorCode() == qpdf_e_password ? PdfLibrary::KindFile
                : qe->getErrorCode() == qpdf_e_system                ? PdfLibrary::KindFile
                                                                     : PdfLibrary::KindSyntax;
            QString msg = QString::fromStdString(qe->getMessageDetail());
            if (qe->getErrorCode() == qpdf_e_password)
                msg = QStringLiteral("The PDF is encrypted and cannot be opened without its password");
            report(msg.isEmpty() ? QString::fromLocal8Bit(e.what()) : msg, kind);
        } else {
            report(QString::fromLocal8Bit(e.what()), PdfLibrary::KindFile);
        }
    }

    // Each call reports the warnings qpdf has gathered since the last call. The counter keeps
    // rising past the cap, so the notice is sent exactly once: with 150 warnings, 100 are
    // reported, the 101st becomes the notice and the remaining 49 are dropped.
    void drainWarnings()
    {
        if (!pdf || !pdf->anyWarnings())
            return;
        for (const QPDFExc &w : pdf->getWarnings()) {
            if (warningsReported < kMaxWarnings)
                report(QString::fromStdString(w.getMessageDetail().empty() ? std::string(w.what()) : w.getMessageDetail()),
                       PdfLibrary::KindWarning);
            else if (warningsReported == kMaxWarnings)
                report(QStringLiteral("Further warnings about this PDF are left out"), PdfLibrary::KindWarning);
            ++warningsReported;
        }
    }

    // Reading the page list can throw on a broken page tree; the document is then discarded, so
    // isOpen turns false. A file with no pages is reported but stays open, and the call still
    // returns true.
    bool finishOpen()
    {
        try {
            pages = QPDFPageDocumentHelper(*pdf).getAllPages();
        } catch (const std::exception &e) {
            fail(e);
            pdf.reset();
            pages.clear();
            return false;
        }
        drainWarnings();
        if (pages.empty()) {
            report(QStringLiteral("The PDF has no pages"), PdfLibrary::KindValue);
        }
        return true;
    }

    // Object number in the output of an indirect object of the file, queued for writing.
    uint32_t refFor(QPDFObjectHandle oh, Output &out)
    {
        const QPDFObjGen og = oh.getObjGen();
        if (auto it = copied.find(og); it != copied.end())
            return it->second;
        const uint32_t num = out.reserve();
        copied.emplace(og, num);
        pending.push_back(oh);
        return num;
    }

    // References to page and page-tree dictionaries are written as null, so that following a
    // resource's link back to a page does not copy the source's pages into the output.
    static bool isPageTreeNode(QPDFObjectHandle &oh)
    {
        if (!oh.isDictionary())
            return false;
        QPDFObjectHandle type = oh.getKey("/Type");
        return type.isName() && (type.getName() == "/Page" || type.getName() == "/Pages");
    }

    // Serializes oh as PDF syntax onto s. At depth 0 the object's own body is written even if it
    // is indirect, which is how writeObject writes queued objects; below that, each indirect
    // object becomes an "n 0 R" reference through refFor.
    void writeDirect(std::string &s, QPDFObjectHandle oh, Output &out, int depth)
    {
        if (depth > kMaxDepth) {
            s += "null";
            return;
        }
        // An indirect null is a reference to an object the file lacks, and it is written as null
        // rather than numbered.
        if (depth > 0 && oh.isIndirect()) {
            if (oh.isNull() || isPageTreeNode(oh)) {
                s += "null";
                return;
            }
            appendInt(s, refFor(oh, out));
            s += " 0 R";
            return;
        }
        if (oh.isBool()) {
            s += oh.getBoolValue() ? "true" : "false";
        } else if (oh.isInteger()) {
            appendInt(s, oh.getIntValue());
        } else if (oh.isReal()) {
            const double v = oh.getNumericValue();
            // Infinite or NaN reals are written as 0 so the output stays parseable.
            appendNumber(s, std::isfinite(v) ? v : 0.0, 6);
        } else if (oh.isName()) {
            // qpdf names carry their leading slash, which appendName is given without.
            appendName(s, std::string_view(oh.getName()).substr(1));
        } else if (oh.isString()) {
            // qpdf's own unparse keeps the string's escaping or hex form intact.
            s += oh.unparse();
        } else if (oh.isArray()) {
            s += '[';
            bool first = true;
            for (auto &item : oh.aitems()) {
                if (!first)
                    s += ' ';
                first = false;
                writeDirect(s, item, out, depth + 1);
            }
            s += ']';
        } else if (oh.isDictionary()) {
            s += "<<";
            for (auto &[key, value] : oh.ditems()) {
                // Null dictionary values mean the same as an absent key, so they are dropped.
                if (value.isNull())
                    continue;
                appendName(s, std::string_view(key).substr(1));
                s += ' ';
                writeDirect(s, value, out, depth + 1);
            }
            s += ">>";
        } else {
            s += "null";
        }
    }

    // Writes one queued object under its reserved number. A stream's data is piped with no
    // decoding (qpdf_dl_none), so it keeps its filters and the dictionary is copied as it stands,
    // without /Length, because writeStream gets the bytes themselves.
    void writeObject(QPDFObjectHandle oh, uint32_t num, Output &out)
    {
        std::string text;
        try {
            if (oh.isStream()) {
                std::string data;
                Pl_String pl("stream", nullptr, data);
                bool ok = false;
                try {
                    // The overload with the attempted-filtering flag returns success; the
                    // shorter one only says whether filtering was attempted.
                    bool filtered = false;
                    ok = oh.pipeStreamData(&pl, &filtered, 0, qpdf_dl_none, false, false);
                } catch (const std::exception &e) {
                    fail(e);
                }
                QPDFObjectHandle dict = oh.getDict();
                for (auto &[key, value] : dict.ditems()) {
                    if (key == "/Length" || value.isNull())
                        continue;
                    // When the data could not be read, the filter keys go too, so the empty stream
                    // that follows is not claimed to be encoded.
                    if (!ok && (key == "/Filter" || key == "/DecodeParms" || key == "/DL"))
                        continue;
                    appendName(text, std::string_view(key).substr(1));
                    text += ' ';
                    writeDirect(text, value, out, 1);
                }
                if (!ok) {
                    report(QStringLiteral("A stream of the background PDF cannot be read and is left empty"),
                           PdfLibrary::KindWarning);
                    data.clear();
                }
                out.writeStream(num, text, data);
                return;
            }
            // Any failure while serializing still writes "null" under the number, so references
            // that point to the reserved number resolve.
            writeDirect(text, oh, out, 0);
        } catch (const std::exception &e) {
            fail(e);
            text = "null";
        }
        out.begin(num);
        out.buffer() += text;
        out.end();
    }

    // Writing one object can queue others that it references, so the loop runs until no new object
    // turns up. The copied lookup always finds the number, because refFor added it before queuing.
    void drain(Output &out)
    {
        while (!pending.empty()) {
            QPDFObjectHandle oh = pending.front();
            pending.pop_front();
            writeObject(oh, copied[oh.getObjGen()], out);
        }
        drainWarnings();
    }
};

ImportFile::ImportFile(Report report) : d(std::make_unique<Impl>())
{
    d->report = std::move(report);
}

ImportFile::~ImportFile() = default;

// Discards the previous document and its caches before opening. qpdf's warnings are kept silent
// here and reported through drainWarnings instead. The password is passed as UTF-8.
bool ImportFile::openFile(const QString &path, const QString &password)
{
    d->pdf.reset();
    d->pages.clear();
    d->boxes.clear();
    d->copied.clear();
    // An empty buffer with a path set makes bytes() read the file.
    d->buffer.clear();
    d->path = path;
    try {
        d->pdf = std::make_unique<QPDF>();
        d->pdf->setSuppressWarnings(true);
        d->pdf->processFile(QFile::encodeName(path).constData(), password.toUtf8().constData());
    } catch (const std::exception &e) {
        d->fail(e);
        d->pdf.reset();
        return false;
    }
    return d->finishOpen();
}

// The bytes are copied into buffer, which the QPDF reads from while the document is open;
// "background" is the name qpdf uses for it in messages. An empty array is refused before qpdf
// sees it.
bool ImportFile::openBuffer(const QByteArray &bytes, const QString &password)
{
    d->pdf.reset();
    d->pages.clear();
    d->boxes.clear();
    d->copied.clear();
    d->path.clear();
    d->buffer = bytes;
    if (d->buffer.isEmpty()) {
        d->report(QStringLiteral("The PDF is empty"), PdfLibrary::KindFile);
        return false;
    }
    try {
        d->pdf = std::make_unique<QPDF>();
        d->pdf->setSuppressWarnings(true);
        d->pdf->processMemoryFile("background", d->buffer.constData(), size_t(d->buffer.size()),
                                  password.toUtf8().constData());
    } catch (const std::exception &e) {
        d->fail(e);
        d->pdf.reset();
        return false;
    }
    return d->finishOpen();
}

bool ImportFile::isOpen() const
{
    return d->pdf != nullptr;
}

int ImportFile::pageCount() const
{
    return d->pdf ? int(d->pages.size()) : 0;
}

// Returns the buffer for a document opened from memory, otherwise the file read again at each
// call; the result is empty if the file can no longer be read or nothing was opened.
QByteArray ImportFile::bytes() const
{
    if (!d->buffer.isEmpty() || d->path.isEmpty())
        return d->buffer;
    QFile f(d->path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

namespace {
// Accepts only four finite numbers within 1e7 in magnitude, then puts the corners in order: [612
// 792 0 0] becomes [0 0 612 792]. A rectangle of zero width or height is refused.
bool readRect(QPDFObjectHandle oh, double r[4])
{
    if (!oh.isArray() || oh.getArrayNItems() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        QPDFObjectHandle v = oh.getArrayItem(i);
        if (!v.isNumber())
            return false;
        r[i] = v.getNumericValue();
        if (!std::isfinite(r[i]) || std::fabs(r[i]) > 1e7)
            return false;
    }
    if (r[0] > r[2])
        std::swap(r[0], r[2]);
    if (r[1] > r[3])
        std::swap(r[1], r[3]);
    return r[2] - r[0] > 0 && r[3] - r[1] > 0;
}
} // namespace

// Measures a 1-based page and caches the result. Failed measurements are not cached, so each later
// call reports them again. The attributes are looked up through the page tree's inheritance by
// qpdf's getAttribute.
std::optional<PageBox> ImportFile::box(int page)
{
    if (!d->pdf) {
        d->report(QStringLiteral("No PDF is open for import"), PdfLibrary::KindValue);
        return std::nullopt;
    }
    if (page < 1 || page > int(d->pages.size())) {
        d->report(QStringLiteral("The background PDF has no page %1").arg(page), PdfLibrary::KindValue);
        return std::nullopt;
    }
    if (auto it = d->boxes.find(page); it != d->boxes.end())
        return it->second;
    try {
        QPDFPageObjectHelper &ph = d->pages[size_t(page - 1)];
        double media[4], crop[4];
        if (!readRect(ph.getAttribute("/MediaBox", false), media)) {
            d->report(QStringLiteral("Page %1 of the background PDF has no valid media box").arg(page),
                      PdfLibrary::KindSyntax);
            d->drainWarnings();
            return std::nullopt;
        }
        PageBox b{media[0], media[1], media[2], media[3], 0};
        // The crop box is clipped to the media box: media 0 0 612 792 with crop 36 36 700 756
        // gives 36 36 612 756. A crop box that does not overlap the media box is ignored.
        if (readRect(ph.getAttribute("/CropBox", false), crop)) {
            const double llx = std::max(crop[0], media[0]), lly = std::max(crop[1], media[1]);
            const double urx = std::min(crop[2], media[2]), ury = std::min(crop[3], media[3]);
            if (urx > llx && ury > lly)
                b = PageBox{llx, lly, urx, ury, 0};
        }
        QPDFObjectHandle rot = ph.getAttribute("/Rotate", false);
        if (rot.isInteger()) {
            // Brings any whole rotation into 0..359: -90 gives 270 and 450 gives 90. A rotation
            // that is not a multiple of 90 is reported and the page is treated as upright.
            const long long r = ((rot.getIntValue() % 360) + 360) % 360;
            if (r % 90 == 0)
                b.rotate = int(r);
            else
                d->report(QStringLiteral("Page %1 of the background PDF has an invalid rotation").arg(page),
                          PdfLibrary::KindWarning);
        }
        d->drainWarnings();
        d->boxes.emplace(page, b);
        return b;
    } catch (const std::exception &e) {
        d->fail(e);
        return std::nullopt;
    }
}

// shownBox is written only once the page has been measured; a failure returns 0. The page's
// content streams are joined by pipeContents, and a content failure leaves an empty form rather
// than failing the whole page.
uint32_t ImportFile::writeForm(int page, Output &out, PageBox *shownBox)
{
    std::optional<PageBox> b = box(page);
    if (!b)
        return 0;
    if (d->copiedFor != &out) {
        d->copied.clear();
        d->copiedFor = &out;
    }
    *shownBox = *b;
    try {
        QPDFPageObjectHelper &ph = d->pages[size_t(page - 1)];
        std::string content;
        try {
            Pl_String pl("content", nullptr, content);
            ph.pipeContents(&pl);
        } catch (const std::exception &e) {
            d->fail(e);
            content.clear();
        }
        const uint32_t num = out.reserve();
        std::string dict = "/Type/XObject/Subtype/Form/BBox[";
        appendNumber(dict, b->llx, 4);
        dict += ' ';
        appendNumber(dict, b->lly, 4);
        dict += ' ';
        appendNumber(dict, b->urx, 4);
        dict += ' ';
        appendNumber(dict, b->ury, 4);
        dict += "]/Matrix[";
        // Takes the visible box to (0,0)-(width,height) as a viewer shows it.
        double m[6];
        // Rotate 90 with box 0 0 612 792 gives [0 -1 1 0 0 612], which maps (x,y) to (y, 612-x):
        // (0,0) goes to (0,612) and (612,792) to (792,0), so the form spans 792 by 612, the width
        // and height PageBox reports.
        switch (b->rotate) {
        case 90: m[0] = 0, m[1] = -1, m[2] = 1, m[3] = 0, m[4] = -b->lly, m[5] = b->urx; break;
        case 180: m[0] = -1, m[1] = 0, m[2] = 0, m[3] = -1, m[4] = b->urx, m[5] = b->ury; break;
        case 270: m[0] = 0, m[1] = 1, m[2] = -1, m[3] = 0, m[4] = b->ury, m[5] = -b->llx; break;
        default: m[0] = 1, m[1] = 0, m[2] = 0, m[3] = 1, m[4] = -b->llx, m[5] = -b->lly; break;
        }
        for (int i = 0; i < 6; ++i) {
            if (i)
                dict += ' ';
            appendNumber(dict, m[i], 4);
        }
        dict += ']';
        // Written at depth 1, so indirect resources become references that drain then copies.
        QPDFObjectHandle resources = ph.getAttribute("/Resources", false);
        if (resources.isDictionary()) {
            dict += "/Resources ";
            d->writeDirect(dict, resources, out, 1);
        }
        // The group is read from the page dictionary itself, without inheritance.
        QPDFObjectHandle group = ph.getObjectHandle().getKey("/Group");
        if (group.isDictionary()) {
            dict += "/Group ";
            d->writeDirect(dict, group, out, 1);
        }
        dict += "/Filter/FlateDecode";
        std::string packed;
        Deflater deflater(6);
        deflater.compress(content, packed);
        out.writeStream(num, dict, packed);
        // The objects that the resources and group queued are written only after the form.
        d->drain(out);
        return num;
    } catch (const std::exception &e) {
        d->fail(e);
        // Queued objects are dropped so that a later writeForm does not write them as part of
        // another page.
        d->pending.clear();
        return 0;
    }
}

} // namespace quintora::pdf
