/*
 * Builds a PDF file through a call-by-call API: CreateNewPDF opens a document, Append opens a
 * page, and EndPage (or EndPageLater for content finished on other threads) closes it. Text,
 * pictures and imported background pages are appended to the open page's content string. CloseFile
 * then writes the shared resources, the page tree, the info dictionary and the catalog. Objects
 * get numbers from Output before they are written, so pages can refer to resources that are still
 * missing. Fonts load on first use, fallback fonts fill characters a font lacks, and every error
 * passes through Impl::error to the Error callback.
 */
#include "export/pdflibrary.h"

#include "export/pdffont.h"
#include "export/pdfimport.h"
#include "export/pdfoutput.h"
#include "job/fontfallback.h"
#include "job/fontlist.h"
#include "job/pagesetup.h"
#include "ui/picturelimits.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include <zlib.h>

namespace quintora {

using namespace pdf;

namespace {

// A zlib stream made a piece at a time, for pictures too large to hold twice.
class RowDeflater {
public:
    // If zlib fails to initialize, ok_ stays false, add does nothing and finish returns an empty
    // string.
    RowDeflater()
    {
        ok_ = deflateInit(&z_, 6) == Z_OK;
    }
    ~RowDeflater()
    {
        if (ok_)
            deflateEnd(&z_);
    }
    RowDeflater(const RowDeflater &) = delete;
    RowDeflater &operator=(const RowDeflater &) = delete;
    // Input is compressed as it arrives; only the compressed bytes are kept.
    void add(std::string_view bytes) { run(bytes, Z_NO_FLUSH); }
    // Ends the zlib stream and hands over its bytes, trimmed to the used length.
    std::string finish()
    {
        run({}, Z_FINISH);
        return std::move(out_);
    }

private:
    // Keeps at least 64 KiB free in out_, doubling its size when less is left. The loop runs while
    // input is left, while finishing (deflate answers Z_OK until the stream ends, and Z_STREAM_END
    // stops the loop), or while the last call filled the room it was given. Between calls out_ is
    // larger than used_, and only finish trims it.
    void run(std::string_view bytes, int flush)
    {
        if (!ok_)
            return;
        z_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
        z_.avail_in = uInt(bytes.size());
        int result;
        do {
            if (out_.size() - used_ < 65536)
                out_.resize(std::max<size_t>(out_.size() * 2, used_ + 65536));
            z_.next_out = reinterpret_cast<Bytef *>(out_.data() + used_);
            z_.avail_out = uInt(out_.size() - used_);
            result = deflate(&z_, flush);
            used_ = out_.size() - z_.avail_out;
        } while (result == Z_OK && (z_.avail_in > 0 || (flush == Z_FINISH) || z_.avail_out == 0));
        if (flush == Z_FINISH)
            out_.resize(used_);
    }
    z_stream z_{};
    bool ok_ = false;
    std::string out_;
    size_t used_ = 0;
};

QString tooLargePicture(const QString &file, QSize size)
{
    return QStringLiteral("The picture %1 is too large (%2 x %3 pixels)").arg(file).arg(size.width()).arg(size.height());
}

// Codes passed with Error(); the kind bits carry the class of the message.
enum Code {
    // Negative codes, so that callers that return an int can tell them from the positive handles
    // and indices of success.
    CodeNoDocument = -1,
    CodeNoPage = -2,
    CodeFile = -3,
    CodeFont = -4,
    CodeValue = -5,
    CodeImport = -6,
    CodeImage = -7,
};

// Pages per intermediate Pages node: a page tree of two levels, the root holding one node for
// every 512 pages.
constexpr size_t kPagesPerNode = 512;

// Resource names of fallback fonts: /F followed by this plus the font's installed row, clear of
// the document's own fonts (/F1 up, one per font a job names).
constexpr int kFallbackResourceBase = 100000;
// Used only to turn degrees into radians.
constexpr double kPi = 3.14159265358979323846;

// Coordinates and sizes beyond this are refused: far outside any page, yet well inside what
// the number writer prints exactly and every reader parses.
constexpr double kMaxCoordinate = 1e7;

// True for finite values no larger than kMaxCoordinate in magnitude.
bool usable(double v)
{
    return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate;
}

bool usable(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return usable(v); });
}

struct Color {
    double r = 0, g = 0, b = 0;
    bool operator==(const Color &) const = default;
};

// A placed background page: its form object and the size the form spans, (0,0) to width x height.
struct Template {
    uint32_t object = 0;
    double width = 0, height = 0;
};

// A written picture: its object, its pixel size, and the n of its /In resource name.
struct Image {
    uint32_t object = 0;
    int width = 0, height = 0;
    int resourceIndex = 0;
};

// Where the first line of text ends (its length when it has one line only).
qsizetype firstLineBreak(const QString &text)
{
    const QChar *c = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        if (c[i] == QLatin1Char('\n') || c[i] == QLatin1Char('\r'))
            return i;
    return n;
}

// CRLF is replaced first, so that it is not counted as two breaks: "a\r\nb\rc" gives a, b, c. A
// trailing break gives a final empty line.
QStringList splitLines(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}


// Width, height, components and Adobe marker of a baseline or progressive JPEG.
struct JpegInfo {
    int width = 0, height = 0, components = 0, bits = 0;
    bool adobe = false;
};

// Walks the JPEG markers from SOI and stops at the first start-of-frame. Fill bytes (0xFF
// repeated) are skipped, and markers without a length (SOI, RST0-7, TEM) move on two bytes. The
// length counts its own two bytes, so a segment takes 2 + len bytes. DHT, JPG and DAC share the
// SOF range and are excluded. Reaching SOS or EOI first, a truncated segment, or a frame that is
// not 8-bit with 1, 3 or 4 components all give nullopt.
std::optional<JpegInfo> readJpegHeader(const QByteArray &data)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data.constData());
    const qsizetype n = data.size();
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return std::nullopt;
    JpegInfo info;
    qsizetype i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF)
            return std::nullopt;
        const unsigned char marker = p[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        const int len = (p[i + 2] << 8) | p[i + 3];
        if (len < 2 || i + 2 + len > n)
            return std::nullopt;
        const unsigned char *seg = p + i + 4;
        // An APP14 segment starting "Adobe" marks the inverted CMYK that writeImage undoes with
        // /Decode.
        if (marker == 0xEE && len >= 7 && std::memcmp(seg, "Adobe", 5) == 0)
            info.adobe = true;
        const bool sof = (marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (len < 8)
                return std::nullopt;
            info.bits = seg[0];
            info.height = (seg[1] << 8) | seg[2];
            info.width = (seg[3] << 8) | seg[4];
            info.components = seg[5];
            if (info.width <= 0 || info.height <= 0 || info.bits != 8
                || (info.components != 1 && info.components != 3 && info.components != 4))
                return std::nullopt;
            return info;
        }
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt;
        i += 2 + len;
    }
    return std::nullopt;
}

} // namespace

// The text position: a plain move for upright text, else the turned matrix.
static void appendTextOrigin(std::string &content, double angleDeg, double c, double s, double x, double y)
{
    // Right after BT the text matrix is the identity, so Td moves to (x, y) outright; a turned
    // line needs the whole matrix, set by Tm.
    if (angleDeg == 0) {
        appendNumber(content, x, 3);
        content += ' ';
        appendNumber(content, y, 3);
        content += " Td\n";
    } else {
        appendRotation(content, c, s, x, y);
        content += " Tm\n";
    }
}

// A shaped line as a TJ array: where a glyph's advance differs from its width (kerning), the
// difference follows it in thousandths of the em.
static void appendGlyphArray(std::string &content, const Font &f, const ShapedLine &line)
{
    content += "[<";
    // A TJ number moves the next glyph left by that many thousandths of the em. With 2048 units
    // per em, an advance of 1900 against a width of 2000 gives diff -100 and writes 48.83, pulling
    // the next glyph back 100 units. The last glyph's difference is never written, since nothing
    // follows it.
    const double toThousandths = 1000.0 / f.unitsPerEm();
    const size_t n = line.glyphs.size();
    size_t from = 0;  // the first glyph not yet written
    for (size_t i = 0; i < n; ++i) {
        const int32_t diff = line.advances[i] - f.glyphWidth(line.glyphs[i]);
        if (diff && i + 1 < n) {
            appendHexGlyphs(content, line.glyphs.data() + from, i + 1 - from);
            from = i + 1;
            content += '>';
            appendNumber(content, -diff * toThousandths, 2);
            content += '<';
        }
    }
    appendHexGlyphs(content, line.glyphs.data() + from, n - from);
    content += ">]TJ\n";
}

struct PdfLibrary::Impl {
    PdfLibrary *q;
    explicit Impl(PdfLibrary *owner) : q(owner) {}

    // Document.
    Output out;
    // True from CreateNewPDF until CloseFile; every document and page call checks it through
    // needDocument.
    bool docOpen = false;
    bool written = false; // false: a document in memory, never written
    // Reserved in CreateNewPDF, so that each page can refer to resourcesObj and each node to
    // rootObj long before CloseFile writes them.
    uint32_t catalogObj = 0, rootObj = 0, infoObj = 0, resourcesObj = 0;
    std::map<int, QString> info;
    QString path;

    // Pages.
    bool topDown = false;
    // The size for the next page; openWidth and openHeight are the size of the page open now.
    double pageWidth = 612, pageHeight = 792;
    bool pageOpen = false;
    double openWidth = 612, openHeight = 792;
    // content is the open page's operators; packed is reused for its compressed form.
    std::string content, packed;
    Deflater deflater{PdfLibrary::contentCompression};
    // The node that collects the next pages: nodeKids holds its pages, and rootKids holds the
    // nodes already written.
    uint32_t nodeObj = 0;
    std::vector<uint32_t> nodeKids;
    std::vector<uint32_t> rootKids;
    uint64_t pageCount = 0;
    // The first page's size becomes the root's MediaBox, and only pages of another size carry
    // their own.
    bool haveDefaultBox = false;
    double defaultW = 0, defaultH = 0;

    // Graphics state of the open page.
    Color fill, emittedFill;
    int emittedFont = -1;
    double emittedSize = 0;

    // Fonts.
    std::vector<std::unique_ptr<Font>> fonts;
    std::vector<const InstalledFont *> fontEntries;  // the installed font of each of fonts
    // Fonts that draw the characters the fonts above lack, by their row in the installed fonts.
    // Their resource names follow from the row alone, so every copy of a document (the page
    // workers' replicas) names them alike whatever order they are first met in.
    std::map<int, std::unique_ptr<Font>> fallbacks;
    // Cache from name and style to font index, holding -1 for names that were not found, so a
    // missing font is looked up once.
    QHash<QString, int> fontByName; // name + style -> index
    // From file#faceIndex to font index, so that two names naming one face share a Font.
    QHash<QString, int> fontByFile;
    int activeFont = -1;
    double fontSize = 0;
    bool underline = false;
    // The arguments that made activeFont active: the same choice again (several times a page)
    // changes nothing and is answered at once.
    QString activeName;
    int activeStyle = -1;

    // Text rectangle, top-down. Unset until SetTextRect accepts one, and again after it refuses
    // one, so that a refused position is never written into the previous rectangle.
    double rectX = 0, rectTop = 0, rectW = 0, rectH = 0;
    bool rectSet = false;

    // Import and placed objects.
    std::unique_ptr<ImportFile> import;
    int importDestPage = 1;
    std::vector<Template> templates;       // handle - 1
    std::unordered_map<int, int> templateByPage;
    QHash<QString, Image> images;
    int imageCount = 0;
    int resolution = 72;

    int errors = 0;
    // Counts the error, forwards it to the Error callback and returns code, so callers can write
    // "return error(...)".
    int error(int code, const QString &message, int kind)
    {
        ++errors;
        q->Error(code, message, kind);
        return code;
    }

    ImportFile &importFile()
    {
        if (!import)
            import = std::make_unique<ImportFile>([this](const QString &m, int kind) { error(CodeImport, m, kind); });
        return *import;
    }

    bool needDocument()
    {
        if (docOpen)
            return true;
        error(CodeNoDocument, QStringLiteral("No document is open"), KindValue);
        return false;
    }

    bool needPage()
    {
        if (!needDocument())
            return false;
        if (pageOpen)
            return true;
        error(CodeNoPage, QStringLiteral("No page is open"), KindValue);
        return false;
    }

    // y from the caller's space into PDF space, which is measured up from the bottom of the open
    // page.
    double toPdfY(double y) const { return topDown ? openHeight - y : y; }

    // Discards any unfinished output and every per-document cache. The import file stays open
    // across documents.
    void resetDocument()
    {
        out.abandon();
        docOpen = false;
        pageOpen = false;
        info.clear();
        nodeObj = 0;
        nodeKids.clear();
        rootKids.clear();
        pageCount = 0;
        haveDefaultBox = false;
        fonts.clear();
        fontEntries.clear();
        fallbacks.clear();
        std::vector<SplitLine>().swap(splitCache);
        lacked.clear();
        completeLine = nullptr;
        completeText.clear();
        fontByName.clear();
        fontByFile.clear();
        activeFont = -1;
        rectSet = false;
        templates.clear();
        templateByPage.clear();
        images.clear();
        imageCount = 0;
    }

    // Writes the node that collects the current pages and adds it to the root. With no collected
    // pages it writes nothing, so the call in CloseFile after a full node writes nothing extra.
    void writeNode()
    {
        if (nodeKids.empty())
            return;
        out.begin(nodeObj);
        std::string &b = out.buffer();
        b += "<</Type/Pages/Parent ";
        appendInt(b, rootObj);
        b += " 0 R/Kids[";
        for (size_t i = 0; i < nodeKids.size(); ++i) {
            if (i)
                b += ' ';
            appendInt(b, nodeKids[i]);
            b += " 0 R";
        }
        b += "]/Count ";
        appendInt(b, static_cast<long long>(nodeKids.size()));
        b += ">>";
        out.end();
        rootKids.push_back(nodeObj);
        nodeKids.clear();
        nodeObj = 0;
    }

    void beginPageState()
    {
        content.clear();
        emittedFill = Color{};
        emittedFont = -1;
        emittedSize = 0;
    }

    void emitFill()
    {
        if (fill == emittedFill)
            return;
        appendNumber(content, fill.r, 4);
        content += ' ';
        appendNumber(content, fill.g, 4);
        content += ' ';
        appendNumber(content, fill.b, 4);
        content += " rg\n";
        emittedFill = fill;
    }

    // A line of text as its fonts set it: the active font's shaping when it has every
    // character (no copy made), else one piece per run of characters in one font.
    struct Piece {
        Font *font = nullptr;
        ShapedLine line;
    };
    struct LineLayout {
        const ShapedLine *whole = nullptr;  // the active font's shaping
        const std::vector<Piece> *pieces = nullptr;  // used instead when set
        double width = 0;                   // points
    };
    LineLayout layout;
    const ShapedLine *completeLine = nullptr;  // the last shaping found to lack no character
    int completeFont = -1;
    QString completeText;
    // Lines split into pieces, by font and text, direct-mapped by hash: measuring a line and
    // then writing it splits it once, and texts that repeat are split once.
    struct SplitLine {
        int font = -1;
        QString text;
        std::vector<Piece> pieces;
    };
    std::vector<SplitLine> splitCache;
    static constexpr size_t kSplitSlots = 256;

    // The fallback's row is its position in installedFonts(), worked out from the entry's address.
    // A font that fails to open is reported and kept as null, so it is tried and reported once;
    // callers must allow for null.
    Font *fallbackFont(const InstalledFont &entry)
    {
        const int row = int(&entry - installedFonts().data());
        auto it = fallbacks.find(row);
        if (it != fallbacks.end())
            return it->second.get();
        QString err;
        std::unique_ptr<Font> font = Font::open(entry.file, entry.faceIndex, &err);
        if (!font)
            error(CodeFont, err, KindFont);
        else
            font->resourceIndex = kFallbackResourceBase + row;
        return fallbacks.emplace(row, std::move(font)).first->second.get();
    }

    // Lays the line out in the active font and, for characters it lacks, the fonts that have them.
    const LineLayout &layOut(const QString &text)
    {
        // layout is one shared member: the reference returned stays valid only until the next
        // layOut.
        Font &f = *fonts[size_t(activeFont)];
        layout.pieces = nullptr;
        // A font that has lacked characters before asks first whether it has this text's: a
        // text it lacks some of is then split without being shaped whole in vain.
        if (size_t(activeFont) < lacked.size() && lacked[size_t(activeFont)]) {
            SplitLine &split = splitSlot(text);
            if ((split.font == activeFont && split.text == text)
                || !fontCoversText(*fontEntries[size_t(activeFont)], text))
                if (const LineLayout *l = splitLayout(f, split, text))
                    return *l;
        }
        const ShapedLine &whole = f.shape(text);
        layout.pieces = nullptr;
        layout.whole = &whole;
        layout.width = whole.totalAdvance * (fontSize / f.unitsPerEm());
        // Glyph 0 stands for a character the font lacks; a text without one is the usual case.
        // Measuring a text and then writing it asks twice about the same shaping.
        if (&whole == completeLine && activeFont == completeFont && whole.text.isSharedWith(completeText))
            return layout;
        // An entry of null for a font means it has no installed row, so no fallback can be looked
        // up for it and the whole shaping is used as it stands.
        if (std::find(whole.glyphs.begin(), whole.glyphs.end(), 0u) == whole.glyphs.end()
            || !fontEntries[size_t(activeFont)]) {
            completeLine = &whole;
            completeFont = activeFont;
            completeText = whole.text;
            return layout;
        }
        completeLine = nullptr;
        if (lacked.size() < fonts.size())
            lacked.resize(fonts.size(), false);
        lacked[size_t(activeFont)] = true;
        if (const LineLayout *l = splitLayout(f, splitSlot(text), text))
            return *l;
        // Characters no installed font has stay glyph 0 in the active font.
        layout.whole = &f.shape(text);
        return layout;
    }

    std::vector<bool> lacked;  // per font: some text it was asked to set needed another font

    SplitLine &splitSlot(const QString &text)
    {
        if (splitCache.empty())
            splitCache.resize(kSplitSlots);
        // 256 slots chosen by the text's hash mixed with the font; a collision simply overwrites
        // the slot, and the check of font and text on reading catches it.
        return splitCache[(qHash(text) ^ size_t(activeFont)) & (kSplitSlots - 1)];
    }

    // The line split by font into split (unless it holds it already); null when it is one run
    // of the active font after all (its missing characters are in no installed font).
    const LineLayout *splitLayout(Font &f, SplitLine &split, const QString &text)
    {
        // Only a slot that holds another line is recomputed; pieces stay empty when fontRuns finds
        // one run that needs no other font.
        if (split.font != activeFont || split.text != text) {
            split.font = activeFont;
            split.text = text;
            split.pieces.clear();
            const std::vector<FontRun> runs = fontRuns(*fontEntries[size_t(activeFont)], text);
            if (runs.size() > 1 || (runs.size() == 1 && runs.front().font)) {
                for (const FontRun &run : runs) {
                    Font *runFont = run.font ? fallbackFont(*run.font) : &f;
                    if (!runFont)
                        runFont = &f;
                    split.pieces.push_back(Piece{runFont, runFont->shape(text.mid(run.start, run.length))});
                }
            }
        }
        if (split.pieces.empty())
            return nullptr;
        layout.pieces = &split.pieces;
        layout.width = 0;
        for (const Piece &piece : split.pieces)
            layout.width += piece.line.totalAdvance * (fontSize / piece.font->unitsPerEm());
        return &layout;
    }

    // A laid-out line with its start on the baseline at (x, y) in PDF space, turned by angle.
    // The usual line, in the active font alone, is written here; a line of several fonts by
    // emitPieces.
    // A turn by degrees (less whole turns), with its cosine and sine.
    struct Turn {
        // A turn of 0 keeps c = 1 and s = 0 without calling cos or sin, and callers use degrees ==
        // 0 to pick the plain Td origin.
        explicit Turn(double deg) : degrees(deg)
        {
            if (deg != 0) {
                const double a = deg * kPi / 180.0;
                c = std::cos(a);
                s = std::sin(a);
            }
        }
        double degrees;
        double c = 1, s = 0;
    };

    // A line in one font gets one text object. Tf is written only when the font or size differs
    // from the last one set on this page. A plain shaping needs no kerning, so it is written with
    // Tj; others go through appendGlyphArray.
    void emitLine(const LineLayout &l, double x, double y, const Turn &turn)
    {
        if (l.pieces) {
            emitPieces(*l.pieces, l.width, x, y, turn);
            return;
        }
        const ShapedLine &line = *l.whole;
        Font &f = *fonts[size_t(activeFont)];
        f.markUsed(line);
        emitFill();
        const double k = fontSize / f.unitsPerEm();
        const double angleDeg = turn.degrees, c = turn.c, s = turn.s;
        content += "BT\n";
        if (emittedFont != f.resourceIndex || emittedSize != fontSize) {
            content += "/F";
            appendInt(content, f.resourceIndex);
            content += ' ';
            appendNumber(content, fontSize, 3);
            content += " Tf\n";
            emittedFont = f.resourceIndex;
            emittedSize = fontSize;
        }
        appendTextOrigin(content, angleDeg, c, s, x, y);
        if (line.plain) {
            content += '<';
            appendHexGlyphs(content, line.glyphs.data(), line.glyphs.size());
            content += ">Tj\n";
        } else {
            appendGlyphArray(content, f, line);
        }
        content += "ET\n";
        // The underline is as long as the shaping's total advance, scaled to points by k.
        if (underline && !line.glyphs.empty())
            emitUnderline(f, c, s, x, y, line.totalAdvance * k);
    }

    // A line set in several fonts: one text object, each piece under its own font; each
    // piece's glyphs move the text position by their widths, so the next starts where it ends.
    void emitPieces(const std::vector<Piece> &pieces, double width, double x, double y, const Turn &turn)
    {
        // The underline uses the active font's position and thickness across the whole width,
        // whichever fonts the pieces use.
        Font &f = *fonts[size_t(activeFont)];
        emitFill();
        const double angleDeg = turn.degrees, c = turn.c, s = turn.s;
        content += "BT\n";
        // Tf must come before the first glyph array; the first piece's selectFont in the loop then
        // writes nothing.
        selectFont(*pieces.front().font);
        appendTextOrigin(content, angleDeg, c, s, x, y);
        bool drawn = false;
        for (const Piece &piece : pieces) {
            Font &pf = *piece.font;
            const ShapedLine &line = piece.line;
            pf.markUsed(line);
            selectFont(pf);
            drawn = drawn || !line.glyphs.empty();
            appendGlyphArray(content, pf, line);
        }
        content += "ET\n";
        if (underline && drawn)
            emitUnderline(f, c, s, x, y, width);
    }

    void selectFont(Font &f)
    {
        if (emittedFont != f.resourceIndex || emittedSize != fontSize) {
            content += "/F";
            appendInt(content, f.resourceIndex);
            content += ' ';
            appendNumber(content, fontSize, 3);
            content += " Tf\n";
            emittedFont = f.resourceIndex;
            emittedSize = fontSize;
        }
    }

    // An underline of width points in font f's place and thickness, under a line at (x, y).
    void emitUnderline(Font &f, double c, double s, double x, double y, double width)
    {
        // The bar is drawn in the line's turned frame, centered on the font's underline position,
        // thickness th tall; q and Q keep the cm from reaching later drawing.
        const double k = fontSize / f.unitsPerEm();
        const double pos = f.underlinePosition() * k, th = f.underlineThickness() * k;
        content += "q ";
        appendRotation(content, c, s, x, y);
        content += " cm 0 ";
        appendNumber(content, pos - th / 2, 3);
        content += ' ';
        appendNumber(content, width, 3);
        content += ' ';
        appendNumber(content, th, 3);
        content += " re f Q\n";
    }

    // An image XObject spans the unit square, so the cm scales it straight to w x h. Top-down y
    // 100 with h 50 on a 792-point page gives a bottom of 642.
    void placeXObject(char prefix, int index, double x, double y, double w, double h)
    {
        // (x, y) is the top-left corner in top-down, the bottom-left corner in bottom-up space.
        const double bottom = topDown ? openHeight - y - h : y;
        content += "q ";
        appendNumber(content, w, 4);
        content += " 0 0 ";
        appendNumber(content, h, 4);
        content += ' ';
        appendNumber(content, x, 3);
        content += ' ';
        appendNumber(content, bottom, 3);
        content += " cm /";
        content += prefix;
        appendInt(content, index);
        content += " Do Q\n";
    }

    std::optional<Image> writeImage(const QString &file, int index);
    uint32_t pageContentObj = 0;
    void finishPage();
    int findFont(const QString &name, int style);
};

// ---- Events

int PdfLibrary::Error(int code, const QString &message, int kind)
{
    // Without a handler the error is only counted.
    return onError ? onError(code, message, kind) : 0;
}

int PdfLibrary::EnumHostFontEx(const QString &family, const QString &postScriptName, int style, int faceIndex,
                               bool embeddable, int sourceType, const QString &filePath)
{
    return onEnumHostFontEx ? onEnumHostFontEx(family, postScriptName, style, faceIndex, embeddable, sourceType, filePath)
                            : 0;
}

int PdfLibrary::PageBreak(double lastX, double lastY, bool pageBreak)
{
    // Without a handler the answer is -1, which WriteFText takes as a reason to stop writing.
    return onPageBreak ? onPageBreak(lastX, lastY, pageBreak) : -1;
}

PdfLibrary::PdfLibrary() : d(std::make_unique<Impl>(this)) {}

PdfLibrary::~PdfLibrary() = default;

// ---- Document life cycle

bool PdfLibrary::CreateNewPDF(const QString &path)
{
    // Any document still open is discarded, not written.
    d->resetDocument();
    QString err;
    if (!d->out.open(path, &err)) {
        d->error(CodeFile, err, KindFile);
        return false;
    }
    // An empty path makes a document in memory that ImportPDFFile does not fill with pages.
    d->written = !path.isEmpty();
    d->path = path;
    d->docOpen = true;
    // Four numbers are reserved before any page, so their numbers are fixed whatever follows.
    d->catalogObj = d->out.reserve();
    d->rootObj = d->out.reserve();
    d->infoObj = d->out.reserve();
    d->resourcesObj = d->out.reserve();
    d->importDestPage = 1;
    return true;
}

bool PdfLibrary::SetDocInfo(int key, const QString &value)
{
    if (!d->needDocument())
        return false;
    // Keys run from InfoAuthor to InfoTitle; CloseFile uses the key as an index into its names.
    if (key < InfoAuthor || key > InfoTitle) {
        d->error(CodeValue, QStringLiteral("Unknown document information key %1").arg(key), KindValue);
        return false;
    }
    d->info[key] = value;
    return true;
}

// An open page is ended first. The new page takes the page size set now, and later SetPageWidth or
// SetPageHeight calls change it while it is open.
bool PdfLibrary::Append()
{
    if (!d->needDocument())
        return false;
    if (d->pageOpen)
        EndPage();
    d->pageOpen = true;
    d->openWidth = d->pageWidth;
    d->openHeight = d->pageHeight;
    d->beginPageState();
    return true;
}

bool PdfLibrary::EndPage()
{
    if (!d->needPage())
        return false;
    Impl &m = *d;
    Output &out = m.out;
    const uint32_t contentObj = out.reserve();
    // Content of 80 bytes or less, or content that fails to compress, is written uncompressed.
    if (m.content.size() > 80 && m.deflater.compress(m.content, m.packed))
        out.writeStream(contentObj, "/Filter/FlateDecode", m.packed);
    else
        out.writeStream(contentObj, {}, m.content);
    m.pageContentObj = contentObj;
    m.finishPage();
    return true;
}

// The rest of ending a page, once its content stream has its number: the page object and, every
// kPagesPerNode pages, their node.
void PdfLibrary::Impl::finishPage()
{
    Impl &m = *this;
    Output &out = m.out;
    // A new node's number is reserved with its first page, so each page can name its parent before
    // the node is written.
    if (m.nodeKids.empty())
        m.nodeObj = out.reserve();
    const uint32_t pageObj = out.reserve();
    if (!m.haveDefaultBox) {
        m.haveDefaultBox = true;
        m.defaultW = m.openWidth;
        m.defaultH = m.openHeight;
    }
    out.begin(pageObj);
    std::string &b = out.buffer();
    b += "<</Type/Page/Parent ";
    appendInt(b, m.nodeObj);
    b += " 0 R/Resources ";
    appendInt(b, m.resourcesObj);
    b += " 0 R/Contents ";
    appendInt(b, m.pageContentObj);
    b += " 0 R";
    // Every page shares the one resources object and its parent node; the first page's size
    // becomes the default, so a 612 x 792 document writes no per-page MediaBox, and a single A4
    // page among letter pages carries its own.
    if (m.openWidth != m.defaultW || m.openHeight != m.defaultH) {
        b += "/MediaBox[0 0 ";
        appendNumber(b, m.openWidth, 4);
        b += ' ';
        appendNumber(b, m.openHeight, 4);
        b += ']';
    }
    b += ">>";
    out.end();
    m.nodeKids.push_back(pageObj);
    ++m.pageCount;
    // At 512 pages the node is written; 1025 pages make two full nodes and a third of one page,
    // written by CloseFile.
    if (m.nodeKids.size() >= kPagesPerNode)
        m.writeNode();
    m.pageOpen = false;
    m.content.clear();
}

bool PdfLibrary::CloseFile()
{
    if (!d->needDocument())
        return false;
    Impl &m = *d;
    if (m.pageOpen)
        EndPage();
    m.writeNode();
    Output &out = m.out;
    std::string &b = out.buffer();

    // Fallback fonts get their numbers only now, while document fonts got theirs in findFont;
    // every font is embedded before the resources that name it.
    for (auto &[row, f] : m.fallbacks)
        if (f)
            f->objectNumber = out.reserve();
    auto embed = [&](Font &f) {
        QString err;
        if (!f.embed(out, &err))
            m.error(CodeFont, err, KindFont);
    };
    for (auto &f : m.fonts)
        embed(*f);
    for (auto &[row, f] : m.fallbacks)
        if (f)
            embed(*f);

    // One resources dictionary serves all pages: every font, template and image of the document,
    // whichever page uses it.
    out.begin(m.resourcesObj);
    b += "<<";
    if (!m.fonts.empty()) {
        b += "/Font<<";
        auto name = [&](const Font &f) {
            b += "/F";
            appendInt(b, f.resourceIndex);
            b += ' ';
            appendInt(b, f.objectNumber);
            b += " 0 R";
        };
        for (auto &f : m.fonts)
            name(*f);
        for (auto &[row, f] : m.fallbacks)
            if (f)
                name(*f);
        b += ">>";
    }
    if (!m.templates.empty() || !m.images.isEmpty()) {
        b += "/XObject<<";
        for (size_t i = 0; i < m.templates.size(); ++i) {
            if (!m.templates[i].object)
                continue;
            b += "/T";
            appendInt(b, static_cast<long long>(i + 1));
            b += ' ';
            appendInt(b, m.templates[i].object);
            b += " 0 R";
        }
        for (const Image &img : std::as_const(m.images)) {
            b += "/I";
            appendInt(b, img.resourceIndex);
            b += ' ';
            appendInt(b, img.object);
            b += " 0 R";
        }
        b += ">>";
    }
    b += ">>";
    out.end();

    out.begin(m.rootObj);
    b += "<</Type/Pages/Kids[";
    for (size_t i = 0; i < m.rootKids.size(); ++i) {
        if (i)
            b += ' ';
        appendInt(b, m.rootKids[i]);
        b += " 0 R";
        out.maybeFlush();
    }
    b += "]/Count ";
    appendInt(b, static_cast<long long>(m.pageCount));
    // With no pages, the root's MediaBox takes the current page size.
    b += "/MediaBox[0 0 ";
    appendNumber(b, m.haveDefaultBox ? m.defaultW : m.pageWidth, 4);
    b += ' ';
    appendNumber(b, m.haveDefaultBox ? m.defaultH : m.pageHeight, 4);
    b += "]>>";
    out.end();

    // Keys of SetDocInfo: 0 /Author, 1 /Creator, 2 /Keywords, 3 /Producer, 4 /Subject, 5 /Title.
    static const char *const infoNames[] = {"Author", "Creator", "Keywords", "Producer", "Subject", "Title"};
    out.begin(m.infoObj);
    b += "<<";
    for (const auto &[key, value] : m.info) {
        appendName(b, infoNames[key]);
        appendTextString(b, value);
    }
    b += ">>";
    out.end();

    out.begin(m.catalogObj);
    b += "<</Type/Catalog/Pages ";
    appendInt(b, m.rootObj);
    b += " 0 R>>";
    out.end();

    // The ID comes from the path, the time and the page count, so writing the same document twice
    // gives different IDs.
    const QByteArray id = QCryptographicHash::hash(
                              (m.path + QString::number(QDateTime::currentMSecsSinceEpoch())
                               + QString::number(m.pageCount)).toUtf8(),
                              QCryptographicHash::Md5)
                              .toHex()
                              .toUpper();
    QString err;
    const bool ok = out.finish(m.catalogObj, m.infoObj, id.toStdString(), &err);
    // The document is closed whether or not writing succeeded.
    m.docOpen = false;
    if (!ok) {
        m.error(CodeFile, err.isEmpty() ? QStringLiteral("The file could not be written") : err, KindFile);
        return false;
    }
    return true;
}

// ---- Import

int PdfLibrary::OpenImportFile(const QString &path, int, const QString &password)
{
    const QFileInfo fi(path);
    if (!fi.isFile()) {
        d->error(CodeFile, QStringLiteral("Cannot open the file %1").arg(path), KindFile);
        return CodeFile;
    }
    // Template handles name pages of the previous import, so they are dropped along with the page
    // cache.
    d->templates.clear();
    d->templateByPage.clear();
    return d->importFile().openFile(path, password) ? 0 : CodeImport;
}

int PdfLibrary::OpenImportBuffer(const QByteArray &bytes, int, const QString &password)
{
    d->templates.clear();
    d->templateByPage.clear();
    return d->importFile().openBuffer(bytes, password) ? 0 : CodeImport;
}

void PdfLibrary::SetImportFlags(quint32)
{
    // Every flag combination imports what the background needs: the page contents and their resources.
}

// destPage is kept for RenderPageToPicture's page numbering. A document in memory only answers the
// page count. Otherwise one page is appended per import page, sized to its shown box times the
// scale, and the form fills it. Pages that fail to measure or import are skipped. Scales of zero
// or below count as 1, and the page size set before the call is restored afterwards.
int PdfLibrary::ImportPDFFile(int destPage, double scaleX, double scaleY)
{
    if (!d->needDocument())
        return CodeNoDocument;
    if (!d->import || !d->import->isOpen()) {
        d->error(CodeImport, QStringLiteral("No PDF is open for import"), KindValue);
        return CodeImport;
    }
    if (destPage < 1)
        destPage = 1;
    d->importDestPage = destPage;
    const int n = d->import->pageCount();
    if (!d->written)
        return n; // A document in memory: its pages are the import file's, read where needed.
    if (scaleX <= 0)
        scaleX = 1;
    if (scaleY <= 0)
        scaleY = 1;
    const double keepW = d->pageWidth, keepH = d->pageHeight;
    for (int p = 1; p <= n; ++p) {
        const auto box = GetInBBox(p);
        const int handle = box ? ImportPage(p) : -1;
        if (!box || handle <= 0)
            continue;
        d->pageWidth = box->Right * scaleX;
        d->pageHeight = box->Top * scaleY;
        Append();
        const bool td = d->topDown;
        d->topDown = false;
        PlaceTemplate(handle, 0, 0, d->pageWidth, d->pageHeight);
        d->topDown = td;
        EndPage();
    }
    d->pageWidth = keepW;
    d->pageHeight = keepH;
    return n;
}

int PdfLibrary::GetInPageCount()
{
    return d->import ? d->import->pageCount() : 0;
}

std::optional<PdfRect> PdfLibrary::GetInBBox(int page, int)
{
    if (!d->import || !d->import->isOpen()) {
        d->error(CodeImport, QStringLiteral("No PDF is open for import"), KindValue);
        return std::nullopt;
    }
    const auto b = d->import->box(page);
    if (!b)
        return std::nullopt;
    // The shown size, with rotation applied: a page of 612 x 792 turned by 90 gives Right 792 and
    // Top 612.
    return PdfRect{0, 0, b->width(), b->height()};
}

// Each page is written once per document: a second request returns the same handle, an index into
// templates starting at 1. Failures return negative codes.
int PdfLibrary::ImportPage(int page)
{
    if (!d->needDocument())
        return CodeNoDocument;
    if (!d->import || !d->import->isOpen()) {
        d->error(CodeImport, QStringLiteral("No PDF is open for import"), KindValue);
        return CodeImport;
    }
    if (auto it = d->templateByPage.find(page); it != d->templateByPage.end())
        return it->second;
    PageBox box;
    const uint32_t obj = d->import->writeForm(page, d->out, &box);
    if (!obj)
        return CodeImport;
    d->templates.push_back(Template{obj, box.width(), box.height()});
    const int handle = int(d->templates.size());
    d->templateByPage.emplace(page, handle);
    return handle;
}

bool PdfLibrary::PlaceTemplate(int handle, double x, double y, double width, double height)
{
    // Handle 0, which a failed import does not return but a caller may pass unchecked, is refused
    // without an error.
    if (handle == 0)
        return false;
    if (!d->needPage())
        return false;
    if (handle < 0 || handle > int(d->templates.size())) {
        d->error(CodeValue, QStringLiteral("Unknown template handle %1").arg(handle), KindValue);
        return false;
    }
    const Template &t = d->templates[size_t(handle - 1)];
    // The form spans (0,0)-(t.width,t.height); scale it into width x height.
    const double sx = width / t.width, sy = height / t.height;
    const double bottom = d->topDown ? d->openHeight - y - height : y;
    if (!(t.width > 0 && t.height > 0) || !usable({x, y, width, height, sx, sy, bottom})) {
        d->error(CodeValue, QStringLiteral("The template cannot be placed at that size"), KindValue);
        return false;
    }
    std::string &c = d->content;
    c += "q ";
    appendNumber(c, sx, 6);
    c += " 0 0 ";
    appendNumber(c, sy, 6);
    c += ' ';
    appendNumber(c, x, 3);
    c += ' ';
    appendNumber(c, bottom, 3);
    c += " cm /T";
    appendInt(c, handle);
    c += " Do Q\n";
    return true;
}

bool PdfLibrary::RenderPageToPicture(int page, QImage &picture, int scaleMode, const QTransform *, bool alpha)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        d->error(CodeValue, QStringLiteral("No picture to render into"), KindValue);
        return false;
    }
    if (!d->import || !d->import->isOpen()) {
        d->error(CodeImport, QStringLiteral("No PDF is open for import"), KindValue);
        return false;
    }
    // Page numbers are counted from the destination page: with importDestPage 2, page 3 renders
    // import page 2.
    const int source = page - d->importDestPage + 1;
    const auto box = d->import->box(source);
    if (!box)
        return false;
    // The whole file is parsed again by QPdfDocument at each call; the QTransform argument is not
    // used.
    QByteArray bytes = d->import->bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    if (doc.status() != QPdfDocument::Status::Ready || source < 1 || source > doc.pageCount()) {
        d->error(CodeImport, QStringLiteral("The page cannot be rendered"), KindFile);
        return false;
    }
    QSize size = picture.size();
    QPoint at(0, 0);
    // Mode 2 stretches the page over the picture. Any other mode fits it keeping its shape and
    // centers it: a 1000 x 1000 picture and a 612 x 792 box give 773 x 1000 drawn at (113, 0).
    if (scaleMode != 2) {
        const QSizeF shown(box->width(), box->height());
        const QSize fitted = shown.scaled(QSizeF(picture.size()), Qt::KeepAspectRatio).toSize();
        size = fitted.expandedTo(QSize(1, 1));
        at = QPoint((picture.width() - size.width()) / 2, (picture.height() - size.height()) / 2);
    }
    const QImage rendered = doc.render(source - 1, size);
    if (rendered.isNull()) {
        d->error(CodeImport, QStringLiteral("The page cannot be rendered"), KindFile);
        return false;
    }
    picture.fill(alpha ? Qt::transparent : Qt::white);
    QPainter painter(&picture);
    painter.drawImage(at, rendered);
    return true;
}

// ---- Geometry

void PdfLibrary::SetPageCoords(int topDown)
{
    // Only 1 selects top-down coordinates; any other value means bottom-up.
    d->topDown = topDown == 1;
}

bool PdfLibrary::SetPageWidth(double width)
{
    if (!pageSideFits(width)) {
        d->error(CodeValue, QStringLiteral("Invalid page width %1").arg(width), KindValue);
        return false;
    }
    d->pageWidth = width;
    // A page that is open takes the new size too, and EndPage writes it.
    if (d->pageOpen)
        d->openWidth = width;
    return true;
}

bool PdfLibrary::SetPageHeight(double height)
{
    if (!pageSideFits(height)) {
        d->error(CodeValue, QStringLiteral("Invalid page height %1").arg(height), KindValue);
        return false;
    }
    d->pageHeight = height;
    if (d->pageOpen)
        d->openHeight = height;
    return true;
}

double PdfLibrary::GetPageWidth() const
{
    return d->pageOpen ? d->openWidth : d->pageWidth;
}

double PdfLibrary::GetPageHeight() const
{
    return d->pageOpen ? d->openHeight : d->pageHeight;
}

void PdfLibrary::SetResolution(int dpi)
{
    if (dpi <= 0) {
        d->error(CodeValue, QStringLiteral("Invalid resolution %1").arg(dpi), KindValue);
        return;
    }
    d->resolution = dpi;
}

// ---- Fonts

int PdfLibrary::Impl::findFont(const QString &name, int style)
{
    // Returns the index of the font in fonts, loading it once per file and face. Its object number
    // is reserved at load and its resource index is 1-based (/F1 up). It returns -1 when the font
    // is not installed or fails to open; a failure to open is reported here.
    const InstalledFont *found = installedFontByName(name, style);
    if (!found)
        return -1;
    const QString fileKey = found->file + QLatin1Char('#') + QString::number(found->faceIndex);
    if (auto it = fontByFile.constFind(fileKey); it != fontByFile.cend())
        return *it;
    QString err;
    std::unique_ptr<Font> font = Font::open(found->file, found->faceIndex, &err);
    if (!font) {
        error(CodeFont, err, KindFont);
        return -1;
    }
    font->objectNumber = out.reserve();
    font->resourceIndex = int(fonts.size()) + 1;
    fonts.push_back(std::move(font));
    fontEntries.push_back(found);
    const int index = int(fonts.size()) - 1;
    fontByFile.insert(fileKey, index);
    return index;
}

int PdfLibrary::SetFontEx(const QString &name, int style, double size, bool, int)
{
    if (!d->needDocument())
        return CodeNoDocument;
    // Asking again for the active name, style and size returns at once, with no lookup.
    if (d->activeFont >= 0 && style == d->activeStyle && size == d->fontSize && name == d->activeName)
        return d->activeFont;
    // Only the two low style bits take part in the key, so other bits reuse the same lookup.
    const QString key = name + QLatin1Char('\x01') + QString::number(style & 3);
    int index;
    if (auto it = d->fontByName.constFind(key); it != d->fontByName.cend()) {
        index = *it;
    } else {
        index = d->findFont(name, style);
        // A -1 is cached too, so a missing name is searched once but reported at each call.
        d->fontByName.insert(key, index);
    }
    if (index < 0) {
        d->activeFont = -1;
        d->error(CodeFont, QStringLiteral("The font \"%1\" is not installed").arg(name), KindFont);
        return CodeFont;
    }
    if (!(size > 0) || !usable(size)) {
        d->activeFont = -1;
        d->error(CodeValue, QStringLiteral("Invalid font size %1").arg(size), KindValue);
        return CodeValue;
    }
    d->activeFont = index;
    d->fontSize = size;
    // Underline is taken from the full style, though the key ignores it.
    d->underline = (style & StyleUnderline) != 0;
    d->activeName = name;
    d->activeStyle = style;
    return index;
}

void PdfLibrary::SetFontOrigin(int)
{
    // Text is always placed by its baseline.
}

int PdfLibrary::EnumHostFontsEx()
{
    int n = 0;
    for (const InstalledFont &f : installedFonts()) {
        ++n;
        // The style is guessed from the face's style name: "Bold Oblique" gives StyleBold |
        // StyleItalic.
        const int style = (f.style.contains(QLatin1String("Bold"), Qt::CaseInsensitive) ? StyleBold : 0)
            | ((f.style.contains(QLatin1String("Italic"), Qt::CaseInsensitive)
                || f.style.contains(QLatin1String("Oblique"), Qt::CaseInsensitive))
                   ? StyleItalic
                   : 0);
        // A nonzero answer stops the listing; the count includes the font that stopped it.
        if (EnumHostFontEx(f.family, f.postscriptName, style, f.faceIndex, true, 0, f.file) != 0)
            break;
    }
    return n;
}

quint32 PdfLibrary::RGB(int r, int g, int b)
{
    // Red in the low byte: RGB(255, 128, 0) gives 0x0080FF. Components are clamped to 0..255.
    return quint32(std::clamp(r, 0, 255)) | (quint32(std::clamp(g, 0, 255)) << 8)
        | (quint32(std::clamp(b, 0, 255)) << 16);
}

bool PdfLibrary::SetFillColor(quint32 color)
{
    // The packing of RGB undone: 0x0080FF gives fill (1, 0.502, 0).
    d->fill = Color{(color & 0xff) / 255.0, ((color >> 8) & 0xff) / 255.0, ((color >> 16) & 0xff) / 255.0};
    return true;
}

// ---- Text

double PdfLibrary::GetTextWidth(const QString &text)
{
    if (d->activeFont < 0)
        return 0;
    // Several lines measure as their widest.
    if (firstLineBreak(text) == text.size())
        return d->layOut(text).width;
    double widest = 0;
    for (const QString &line : splitLines(text))
        widest = std::max(widest, d->layOut(line).width);
    return widest;
}

double PdfLibrary::GetMaxCharWidth() const
{
    if (d->activeFont < 0)
        return 0;
    const Font &f = *d->fonts[size_t(d->activeFont)];
    return double(f.widestAdvance()) * d->fontSize / f.unitsPerEm();
}

double PdfLibrary::GetTextHeight(const QString &)
{
    if (d->activeFont < 0)
        return 0;
    const Font &f = *d->fonts[size_t(d->activeFont)];
    return (f.ascent() - f.descent()) * d->fontSize / f.unitsPerEm();
}

bool PdfLibrary::SetTextRect(double x, double y, double width, double height)
{
    if (!usable({x, y, width, height})) {
        d->rectSet = false;
        d->error(CodeValue, QStringLiteral("Invalid text rectangle"), KindValue);
        return false;
    }
    d->rectSet = true;
    d->rectX = x;
    // The rectangle's top is kept top-down: bottom-up y 700 on a 792-point page gives a top of 92.
    d->rectTop = d->topDown ? y : GetPageHeight() - y;
    d->rectW = width;
    d->rectH = height;
    return true;
}

bool PdfLibrary::WriteFText(int align, const QString &text)
{
    if (!d->needPage())
        return false;
    if (d->activeFont < 0) {
        d->error(CodeFont, QStringLiteral("No font is set"), KindFont);
        return false;
    }
    if (!d->rectSet) {
        d->error(CodeValue, QStringLiteral("No text rectangle is set"), KindValue);
        return false;
    }
    if (align < AlignLeft || align > AlignRight)
        align = AlignLeft;
    // The usual text is one line: it is written as it is, with no list made for it.
    const bool several = firstLineBreak(text) < text.size();
    const QStringList lines = several ? splitLines(text) : QStringList();
    const qsizetype lineCount = several ? lines.size() : 1;
    // The first baseline lies one font size below the rectangle's top, and each further line one
    // line height lower. Empty lines still move the baseline down.
    double baseline = d->rectTop + d->fontSize; // top-down
    bool firstOnPage = false;
    for (qsizetype i = 0; i < lineCount; ++i) {
        Font *f = d->fonts[size_t(d->activeFont)].get();
        const double k = d->fontSize / f->unitsPerEm();
        if (i > 0)
            baseline += f->lineHeight() * k;
        // When the line's lowest point passes the rectangle's bottom, PageBreak is asked with the
        // last position. Writing goes on at the rectangle's top only if the handler returns 0 and
        // leaves a page and a font. firstOnPage lets the first line on a new page through even if
        // it does not fit, so a rectangle too short for one line cannot break forever.
        if (!firstOnPage && baseline - f->descent() * k > d->rectTop + d->rectH) {
            const double lastX = d->rectX;
            const double lastY = d->topDown ? baseline : d->openHeight - baseline;
            if (PageBreak(lastX, lastY, true) != 0 || !d->pageOpen || d->activeFont < 0)
                return true;
            baseline = d->rectTop + d->fontSize;
            firstOnPage = true;
            // The handler may have changed the font, so it is read again.
            f = d->fonts[size_t(d->activeFont)].get();
        } else {
            firstOnPage = false;
        }
        const QString &line = several ? lines[i] : text;
        if (line.isEmpty())
            continue;
        const Impl::LineLayout &laid = d->layOut(line);
        const double width = laid.width;
        double x = d->rectX;
        if (align == AlignCenter)
            x += (d->rectW - width) / 2;
        else if (align == AlignRight)
            x += d->rectW - width;
        d->emitLine(laid, x, d->openHeight - baseline, Impl::Turn(0));
    }
    return true;
}

bool PdfLibrary::WriteAngleText(const QString &text, double angle, double x, double y, double radius, double yOrigin)
{
    if (!d->needPage())
        return false;
    if (d->activeFont < 0) {
        d->error(CodeFont, QStringLiteral("No font is set"), KindFont);
        return false;
    }
    if (!std::isfinite(angle) || !usable({x, y, radius})) {
        d->error(CodeValue, QStringLiteral("Invalid text position"), KindValue);
        return false;
    }
    // Only the first line is written; text that starts with a break writes nothing.
    const qsizetype end = firstLineBreak(text);
    if (end == 0)
        return true;
    const QString first = end < text.size() ? text.left(end) : QString();
    const QString &line = end < text.size() ? first : text;
    Font &f = *d->fonts[size_t(d->activeFont)];
    const double degrees = std::fmod(angle, 360.0);
    const Impl::Turn turn(degrees);
    const double c = turn.c, s = turn.s;
    // The start lies radius along the angle from (x, y): angle 90 and radius 10 move it 10 up.
    double px = x, py = d->toPdfY(y);
    px += radius * c;
    py += radius * s;
    if (yOrigin != 0) {
        // 1: the text's top (ascent) on the point; 2: its bottom (descent).
        const double k = d->fontSize / f.unitsPerEm();
        // The shift runs across the text's direction, so a turned line keeps its top or bottom on
        // the point.
        const double shift = yOrigin == 1 ? -f.ascent() * k : -f.descent() * k;
        px += -s * shift;
        py += c * shift;
    }
    d->emitLine(d->layOut(line), px, py, turn);
    return true;
}

// ---- Pictures

bool PdfLibrary::ReadImageFormat(const QString &file, int &width, int &height, int &bitsPerPixel, bool &useZip)
{
    // A JPEG whose header parses is reported with 8 bits per component and useZip false, because
    // writeImage passes such a file through unchanged. Other pictures report the bits of Qt's
    // pixel format, or 24 when Qt names none. The header is sought in the first MiB.
    width = height = bitsPerPixel = 0;
    useZip = true;
    if (!QFileInfo(file).isFile()) {
        d->error(CodeImage, QStringLiteral("Cannot open the picture %1").arg(file), KindFile);
        return false;
    }
    QImageReader reader(file);
    const QSize size = preparePictureReader(reader);
    if (!size.isValid() || size.isEmpty()) {
        d->error(CodeImage, QStringLiteral("Cannot read the picture %1: %2").arg(file, reader.errorString()), KindFile);
        return false;
    }
    if (!pictureSizeFits(size)) {
        d->error(CodeImage, tooLargePicture(file, size), KindFile);
        return false;
    }
    width = size.width();
    height = size.height();
    const QByteArray format = reader.format();
    if (format == "jpeg" || format == "jpg") {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            if (const auto info = readJpegHeader(f.read(1 << 20))) {
                bitsPerPixel = info->components * 8;
                useZip = false;
                return true;
            }
        }
    }
    const QImage::Format fmt = reader.imageFormat();
    bitsPerPixel = fmt == QImage::Format_Invalid ? 24 : QImage::toPixelFormat(fmt).bitsPerPixel();
    return true;
}

std::optional<Image> PdfLibrary::Impl::writeImage(const QString &file, int index)
{
    QFile f(file);
    if (!QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly)) {
        error(CodeImage, QStringLiteral("Cannot open the picture %1").arg(file), KindFile);
        return std::nullopt;
    }
    std::string dict;
    Image img;
    // Only the first image of a JPEG whose header agrees with Qt's size is copied as it stands,
    // with DCTDecode; other pictures are decoded.
    if (index <= 1) {
        const QByteArray head = f.peek(1 << 20);
        if (const auto jpeg = readJpegHeader(head)) {
            QImageReader check(file);
            const QSize size = check.size();
            if (size == QSize(jpeg->width, jpeg->height)) {
                const QByteArray data = f.readAll();
                img.width = jpeg->width;
                img.height = jpeg->height;
                img.object = out.reserve();
                dict = "/Type/XObject/Subtype/Image/Width ";
                appendInt(dict, img.width);
                dict += "/Height ";
                appendInt(dict, img.height);
                dict += jpeg->components == 1 ? "/ColorSpace/DeviceGray"
                    : jpeg->components == 3   ? "/ColorSpace/DeviceRGB"
                                              : "/ColorSpace/DeviceCMYK";
                // Adobe CMYK JPEGs store inverted values, which this Decode array turns back.
                if (jpeg->components == 4 && jpeg->adobe)
                    dict += "/Decode[1 0 1 0 1 0 1 0]";
                dict += "/BitsPerComponent 8/Filter/DCTDecode";
                out.writeStream(img.object, dict, std::string_view(data.constData(), size_t(data.size())));
                return img;
            }
        }
    }
    f.close();
    // The file is read again here (a picture replaced since its import included), so the limits
    // apply here too, before anything is decoded.
    QImageReader reader(file);
    const QSize declared = preparePictureReader(reader);
    if (declared.isValid() && !pictureSizeFits(declared)) {
        error(CodeImage, tooLargePicture(file, declared), KindFile);
        return std::nullopt;
    }
    if (index > 1 && !reader.jumpToImage(index - 1)) {
        error(CodeImage, QStringLiteral("The picture %1 has no image %2").arg(file).arg(index), KindValue);
        return std::nullopt;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        error(CodeImage, QStringLiteral("Cannot read the picture %1: %2").arg(file, reader.errorString()), KindFile);
        return std::nullopt;
    }
    if (!pictureSizeFits(image.size())) {
        error(CodeImage, tooLargePicture(file, image.size()), KindFile);
        return std::nullopt;
    }
    img.width = image.width();
    img.height = image.height();
    const bool hasAlpha = image.hasAlphaChannel();
    // A gray picture is written with one byte per pixel; any other with three bytes of RGB, and
    // its alpha goes into a separate stream.
    const bool gray = !hasAlpha && image.allGray();
    // Row by row into the compressed streams: besides the picture itself only one row and the
    // compressed bytes are held, never a converted copy of the whole.
    const QImage::Format rowFormat = gray ? QImage::Format_Grayscale8
        : hasAlpha                          ? QImage::Format_ARGB32
                                            : QImage::Format_RGB32;
    RowDeflater pixelStream, alphaStream;
    std::string row, alphaRow;
    bool anyAlpha = false;
    for (int y = 0; y < img.height; ++y) {
        QImage line;
        const uchar *bits = image.constScanLine(y);
        // Rows in another format are converted one at a time, so no converted copy of the whole
        // picture exists.
        if (image.format() != rowFormat) {
            line = image.copy(0, y, img.width, 1).convertToFormat(rowFormat);
            bits = line.constScanLine(0);
        }
        if (gray) {
            pixelStream.add(std::string_view(reinterpret_cast<const char *>(bits), size_t(img.width)));
            continue;
        }
        const QRgb *pixels = reinterpret_cast<const QRgb *>(bits);
        row.resize(size_t(img.width) * 3);
        if (hasAlpha)
            alphaRow.resize(size_t(img.width));
        for (int x = 0; x < img.width; ++x) {
            row[size_t(x) * 3] = char(qRed(pixels[x]));
            row[size_t(x) * 3 + 1] = char(qGreen(pixels[x]));
            row[size_t(x) * 3 + 2] = char(qBlue(pixels[x]));
            if (hasAlpha) {
                alphaRow[size_t(x)] = char(qAlpha(pixels[x]));
                anyAlpha |= qAlpha(pixels[x]) != 255;
            }
        }
        pixelStream.add(row);
        if (hasAlpha)
            alphaStream.add(alphaRow);
    }
    // The decoded picture is freed before the compressed streams are finished.
    image = QImage();
    std::string packedData = pixelStream.finish();
    uint32_t maskObj = 0;
    // A soft mask is written only if some pixel is not fully opaque; an alpha channel that is
    // opaque throughout adds nothing.
    if (anyAlpha) {
        maskObj = out.reserve();
        std::string md = "/Type/XObject/Subtype/Image/Width ";
        appendInt(md, img.width);
        md += "/Height ";
        appendInt(md, img.height);
        md += "/ColorSpace/DeviceGray/BitsPerComponent 8/Filter/FlateDecode";
        out.writeStream(maskObj, md, alphaStream.finish());
    }
    img.object = out.reserve();
    dict = "/Type/XObject/Subtype/Image/Width ";
    appendInt(dict, img.width);
    dict += "/Height ";
    appendInt(dict, img.height);
    dict += gray ? "/ColorSpace/DeviceGray" : "/ColorSpace/DeviceRGB";
    dict += "/BitsPerComponent 8/Filter/FlateDecode";
    if (maskObj) {
        dict += "/SMask ";
        appendInt(dict, maskObj);
        dict += " 0 R";
    }
    out.writeStream(img.object, dict, packedData);
    return img;
}

bool PdfLibrary::InsertImageEx(double x, double y, double width, double height, const QString &file, int index)
{
    if (!d->needPage())
        return false;
    // The cache key is the absolute path and image index (1 at least), so a picture placed many
    // times is written once per document.
    const QString key = QFileInfo(file).absoluteFilePath() + QLatin1Char('#') + QString::number(std::max(index, 1));
    auto it = d->images.find(key);
    if (it == d->images.end()) {
        auto img = d->writeImage(file, index);
        if (!img)
            return false;
        img->resourceIndex = ++d->imageCount;
        it = d->images.insert(key, *img);
    }
    // A missing size gives the pixel size at the set resolution: 300 pixels at 150 dpi give 144
    // points.
    if (!(width > 0) || !(height > 0)) {
        width = it->width * 72.0 / d->resolution;
        height = it->height * 72.0 / d->resolution;
    }
    if (!usable({x, y, width, height, d->topDown ? d->openHeight - y - height : y})) {
        d->error(CodeValue, QStringLiteral("Invalid picture position"), KindValue);
        return false;
    }
    d->placeXObject('I', it->resourceIndex, x, y, width, height);
    return true;
}

qint64 PdfLibrary::bytesWritten() const
{
    return qint64(d->out.position());
}

int PdfLibrary::errorCount() const
{
    return d->errors;
}

bool PdfLibrary::writeFailed() const
{
    return d->out.failed();
}

QString PdfLibrary::fileFailureReason() const
{
    return d->out.failureReason();
}

// ---- Pages made on other threads

void PdfLibrary::contentStreamObject(uint32_t num, std::string_view content, Deflater &deflater, std::string &out)
{
    // Each thread reuses its own compression buffer; the 80-byte rule matches EndPage.
    thread_local std::string packed;
    out.clear();
    appendInt(out, num);
    out += " 0 obj\n<<";
    std::string_view data = content;
    if (content.size() > 80 && deflater.compress(content, packed)) {
        out += "/Filter/FlateDecode";
        data = packed;
    }
    out += "/Length ";
    appendInt(out, static_cast<long long>(data.size()));
    out += ">>stream\n";
    out.append(data);
    out += "\nendstream\nendobj\n";
}

// Ends the page with its content to be written later. The content number is reserved now and set
// in object, and Output holds the object until writeFinishedPages writes it. head takes the page's
// content.
bool PdfLibrary::EndPageLater(std::shared_ptr<PendingObject> object, std::string &head)
{
    if (!d->needPage())
        return false;
    Impl &m = *d;
    // A swap: head's storage serves the next page, so ending a page allocates nothing.
    head.swap(m.content);
    m.content.clear();
    object->num = m.out.reserve();
    m.pageContentObj = object->num;
    m.out.addPending(std::move(object));
    m.finishPage();
    return true;
}

void PdfLibrary::writeFinishedPages(size_t keepAtMost)
{
    d->out.writePending(keepAtMost);
}

std::string PdfLibrary::takePageContent()
{
    // Ends the page without a page object: the content is handed over and the page count stays as
    // it was.
    std::string content = std::move(d->content);
    d->content.clear();
    d->pageOpen = false;
    return content;
}

// Appends instead of replacing, so several pages' content can be gathered into one string.
void PdfLibrary::takePageContent(std::string &into)
{
    into += d->content;
    d->content.clear();
    d->pageOpen = false;
}

// Each entry is file#faceIndex, in font index order, the form findFont keys by.
QStringList PdfLibrary::fontFiles() const
{
    QStringList files;
    for (const auto &f : d->fonts)
        files << f->file() + QLatin1Char('#') + QString::number(f->faceIndex());
    return files;
}

void PdfLibrary::dropShapingCaches()
{
    for (const auto &f : d->fonts)
        f->dropCaches();
    for (const auto &[row, f] : d->fallbacks)
        if (f)
            f->dropCaches();
    // The split cache and completeLine point into font shapings, so they are cleared with them and
    // no pointer is left dangling.
    std::vector<Impl::SplitLine>().swap(d->splitCache);
    d->completeLine = nullptr;
    d->completeText.clear();
}

// Adds the glyphs another instance used to this one's fonts, so the subsets embedded at CloseFile
// cover pages made there. Document fonts are paired by index, and only when file and face agree.
// Fallbacks are paired by row, and this instance opens its own copy when needed.
void PdfLibrary::adoptGlyphs(PdfLibrary &other)
{
    const size_t n = std::min(d->fonts.size(), other.d->fonts.size());
    for (size_t i = 0; i < n; ++i)
        if (d->fonts[i]->file() == other.d->fonts[i]->file()
            && d->fonts[i]->faceIndex() == other.d->fonts[i]->faceIndex())
            d->fonts[i]->adoptUsed(*other.d->fonts[i]);
    for (const auto &[row, f] : other.d->fallbacks)
        if (f)
            if (Font *own = d->fallbackFont(installedFonts()[size_t(row)]))
                own->adoptUsed(*f);
}

} // namespace quintora
