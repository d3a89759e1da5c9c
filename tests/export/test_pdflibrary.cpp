// The PDF layer: every document written is read back (qpdf for structure, QtPdf for text and
// pixels).
#include "export/pdffont.h"
#include "export/pdflibrary.h"
#include "export/pdfoutput.h"
#include "exportreadback.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <hb.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

using namespace quintora;

namespace {

// SetFontEx looks this name up among the installed fonts. The font-list check near the end expects
// it among the reported names.
const QString kFont = QStringLiteral("DejaVuSans");
// The shaping test opens this file twice, once with pdf::Font and once with HarfBuzz, so both
// shapers work on the very same face.
const QString kFontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// A PdfLibrary that keeps every error it is told about and counts page breaks, so tests can assert
// on messages and kinds after the fact.
struct Recorder : PdfLibrary {
    QStringList messages;
    QList<int> kinds;
    // When empty, PageBreak answers -1; the break test shows that the remaining text is then
    // dropped. When set, its return value is passed back unchanged.
    std::function<int()> pageBreak;
    int breaks = 0;
    // The message and its kind go into two parallel lists, so messages[i] and kinds[i] always
    // describe the same error.
    int Error(int, const QString &message, int kind) override
    {
        messages << message;
        kinds << kind;
        return 0;
    }
    // The counter rises on every call, with or without a handler, which lets the handler-less case
    // expect exactly one break.
    int PageBreak(double, double, bool) override
    {
        ++breaks;
        return pageBreak ? pageBreak() : -1;
    }
    // Kinds are bit sets, so this asks whether any recorded error carries the given bit. With no
    // errors recorded it is false.
    bool anyKind(int bit) const
    {
        return std::any_of(kinds.begin(), kinds.end(), [bit](int k) { return (k & bit) != 0; });
    }
};

// Returns an empty string when qpdf exits with 0, and otherwise its combined stdout and stderr.
// Tests can therefore compare with QString() and print qpdf's report on failure. It waits at most
// 60 seconds.
QString qpdfCheck(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitCode() == 0 ? QString() : out;
}

// Each call loads the file afresh and reads one page by zero-based index.
QString pageText(const QString &file, int page)
{
    QPdfDocument doc;
    doc.load(file);
    return doc.getAllText(page).text();
}

// Renders at scale pixels per point; the default of 2 turns a 612 x 792 page into 1224 x 1584
// pixels. The render is then painted over a white RGB32 image, so unpainted areas read as white
// and inkBox can treat each scan line as QRgb values.
QImage renderPage(const QString &file, int page, double scale = 2)
{
    QPdfDocument doc;
    doc.load(file);
    const QSizeF pts = doc.pagePointSize(page);
    const QImage rendered = doc.render(page, QSize(qRound(pts.width() * scale), qRound(pts.height() * scale)));
    QImage img(rendered.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter(&img).drawImage(0, 0, rendered);
    return img;
}

// Bounding box (in points) of the pixels that match a colour test.
QRectF inkBox(const QImage &img, double scale, const std::function<bool(QRgb)> &match)
{
    // The minimums start past the far edge and the maximums at -1, so the first matching pixel
    // sets all four bounds.
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (match(row[x])) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    }
    // No matching pixel gives an empty QRectF; tests use isEmpty() on it to prove some colour is
    // absent.
    if (x1 < 0)
        return {};
    // The maximum is an inclusive pixel, hence the +1. Dividing by scale converts pixels to
    // points: at scale 2, columns 200..519 give left 100 and width 160.
    return QRectF(x0 / scale, y0 / scale, (x1 - x0 + 1) / scale, (y1 - y0 + 1) / scale);
}

// These thresholds accept the fill colours used here, for example the JPEG's (0, 200, 0) for
// isGreen. Pixels blended with white at glyph or picture edges fail, so a box covers the nearly
// solid ink.
bool isRed(QRgb c)
{
    return qRed(c) > 160 && qGreen(c) < 110 && qBlue(c) < 110;
}
bool isBlue(QRgb c)
{
    return qBlue(c) > 160 && qRed(c) < 110 && qGreen(c) < 110;
}
bool isGreen(QRgb c)
{
    return qGreen(c) > 160 && qRed(c) < 110 && qBlue(c) < 110;
}

// Objects of a written file by kind.
struct Census {
    // Counts taken over every object in the file, not per page.
    int type0Fonts = 0, forms = 0, images = 0, pages = 0;
    QStringList infoKeys;
};

// Streams are judged by their dictionaries, so fonts, pages and images are found whether or not
// they are streams.
Census census(const QString &file)
{
    Census c;
    QPDF pdf;
    pdf.processFile(QFile::encodeName(file).constData());
    for (QPDFObjectHandle &oh : pdf.getAllObjects()) {
        QPDFObjectHandle dict = oh.isStream() ? oh.getDict() : oh;
        if (!dict.isDictionary())
            continue;
        QPDFObjectHandle subtype = dict.getKey("/Subtype");
        QPDFObjectHandle type = dict.getKey("/Type");
        // Each composite font counts once. The tests use one face at one size throughout, so they
        // expect 1 however many pages there are.
        if (subtype.isName() && subtype.getName() == "/Type0")
            ++c.type0Fonts;
        if (oh.isStream() && subtype.isName() && subtype.getName() == "/Form")
            ++c.forms;
        // Images are counted in two ways. One that has an /SMask counts. One without counts unless
        // it is DeviceGray and FlateDecode, so a mask stored in that form adds nothing while the
        // image it masks counts once.
        if (oh.isStream() && subtype.isName() && subtype.getName() == "/Image" && !dict.hasKey("/SMask")
            && !(dict.getKey("/ColorSpace").isName() && dict.getKey("/ColorSpace").getName() == "/DeviceGray"
                 && dict.getKey("/Filter").isName() && dict.getKey("/Filter").getName() == "/FlateDecode"))
            ++c.images;
        if (oh.isStream() && subtype.isName() && subtype.getName() == "/Image" && dict.hasKey("/SMask"))
            ++c.images;
        // Counts page objects by /Type, including pages not reached through the page tree.
        if (type.isName() && type.getName() == "/Page")
            ++c.pages;
    }
    // Each Info entry becomes "key=value" with the value decoded as UTF-8, so a test can look for
    // "/Title=Tickets № 1".
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    if (info.isDictionary())
        for (const auto &key : info.getKeys())
            c.infoKeys << QString::fromStdString(key + "=" + info.getKey(key).getUTF8Value());
    return c;
}

// A background page: blue square in the visible top-left corner, a red band outside the crop box.
struct BackgroundSpec {
    // Lower-left x and y, then upper-right x and y, in PDF user space with y pointing up.
    double media[4];
    // Without a crop box, the media box decides where the blue marker goes.
    std::optional<std::array<double, 4>> crop;
    int rotate = 0;
};

void writeBackground(const QString &file, const std::vector<BackgroundSpec> &pages)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper doc(pdf);
    for (const BackgroundSpec &s : pages) {
        // The marker is placed against the visible box: the crop box if there is one, else the
        // media box.
        const double llx = s.crop ? (*s.crop)[0] : s.media[0];
        const double ury = s.crop ? (*s.crop)[3] : s.media[3];
        // The square's lower-left corner is 40 below the visible top. For the crop {50, 60, 662,
        // 852} it fills x 50..90, y 812..852.
        std::string content = "0 0 1 rg " + std::to_string(llx) + " " + std::to_string(ury - 40) + " 40 40 re f\n";
        if (s.crop) // red everywhere left of and below the crop box
            content += "1 0 0 rg " + std::to_string(s.media[0]) + " " + std::to_string(s.media[1]) + " "
                + std::to_string((*s.crop)[0] - s.media[0]) + " " + std::to_string(s.media[3] - s.media[1]) + " re f\n";
        // Resources can stay empty because the content uses only colour operators and rectangle
        // fills.
        QPDFObjectHandle page = QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [" + std::to_string(s.media[0]) + " " + std::to_string(s.media[1]) + " "
            + std::to_string(s.media[2]) + " " + std::to_string(s.media[3]) + "] /Resources << >> >>");
        if (s.crop)
            page.replaceKey("/CropBox",
                            QPDFObjectHandle::parse("[" + std::to_string((*s.crop)[0]) + " " + std::to_string((*s.crop)[1])
                                                    + " " + std::to_string((*s.crop)[2]) + " "
                                                    + std::to_string((*s.crop)[3]) + "]"));
        // /Rotate is written only when non-zero, so the plain case has no such key.
        if (s.rotate)
            page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(s.rotate));
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
        // The page must become an indirect object before qpdf's addPage takes it; false appends it
        // after the pages already added.
        doc.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    // QPDFWriter keeps the name's pointer until it has written.
    const QByteArray name = QFile::encodeName(file);
    QPDFWriter w(pdf, name.constData());
    w.write();
}

// The text placement the export uses: horizontal text in a rectangle, turned text by angle.
void placeText(PdfLibrary &pdf, const QString &text, double x, double y, double size, int align, double angle)
{
    // Every text goes through this same font call, with only the size varying.
    pdf.SetFontEx(kFont, 0, size, true, 2);
    // The rectangle's top sits one text size above the anchor y. The first test checks that the
    // digits' ink then ends at y, the baseline.
    const double t = y - size;
    if (angle == 0) {
        // The rectangle is one point wider than the measured text. Align 0 starts it at x, align 1
        // centres it on x, and any other value ends it at x: for align 1, x = 300 and w = 121,
        // left is 239.5.
        const double w = pdf.GetTextWidth(text) + 1;
        const double left = align == 0 ? x : align == 1 ? x - w / 2 : x - w;
        // The rectangle reaches down a whole page height, so one line has room.
        pdf.SetTextRect(left, t, w, pdf.GetPageHeight());
        pdf.WriteFText(align, text);
    } else {
        const double w = pdf.GetTextWidth(text);
        pdf.SetTextRect(x, t, w, pdf.GetPageHeight());
        // The last offsets shift the text along its own baseline by 0, half or all of its width,
        // so (x, y) stays at the start, middle or end of the turned baseline.
        pdf.WriteAngleText(text, angle, x, y, align == 0 ? 0 : align == 1 ? -w / 2 : -w, 0);
    }
}

// Sets up a US Letter page of 612 x 792 points. A failed ASSERT here returns only from this
// helper, and the calling test carries on.
void startDocument(PdfLibrary &pdf, const QString &file)
{
    ASSERT_TRUE(pdf.CreateNewPDF(file));
    pdf.SetPageWidth(612);
    pdf.SetPageHeight(792);
    pdf.SetPageCoords(1);
    pdf.SetFontOrigin(0);
}

} // namespace

TEST(PdfLibrary, TextIsPlacedByItsAnchorInEveryAlignmentAndAngle)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("text.pdf"));
    Recorder pdf;
    startDocument(pdf, file);
    struct Case {
        double angle;
        int align;
        double x, y;
    };
    // One case per page so that each page's ink belongs to one text.
    const std::vector<Case> cases = {
        {0, 0, 100, 100}, {0, 1, 300, 200}, {0, 2, 500, 300},  {90, 0, 300, 600},
        {90, 1, 300, 400}, {90, 2, 300, 400}, {45, 0, 200, 500}, {-90, 0, 300, 300}, {180, 2, 300, 300},
    };
    const QString text = QStringLiteral("No. 0001234");
    double width = 0;
    for (const Case &c : cases) {
        pdf.Append();
        pdf.SetFillColor(PdfLibrary::RGB(255, 0, 0));
        placeText(pdf, text, c.x, c.y, 24, c.align, c.angle);
        // Read after placeText has set the font at size 24. All cases use the same text and size,
        // so the last value serves every page.
        width = pdf.GetTextWidth(text);
        pdf.EndPage();
    }
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join('\n').toStdString();
    EXPECT_EQ(qpdfCheck(file), QString());
    // With the text wider than 100 points, the three alignment offsets land far enough apart for
    // the 3-point tolerances to tell them apart.
    EXPECT_GT(width, 100);

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " align " << c.align);
        // Extraction must give the text back whole, whatever the angle.
        EXPECT_EQ(pageText(file, int(i)).trimmed(), text);
        const QRectF ink = inkBox(renderPage(file, int(i)), 2, isRed);
        ASSERT_FALSE(ink.isEmpty());
        // The offset from the anchor to the start of the baseline, mirroring placeText: 0, -width
        // / 2 or -width.
        const double start = c.align == 0 ? 0 : c.align == 1 ? -width / 2 : -width; // along the baseline
        // The page's y axis points down, so a counter-clockwise angle subtracts the sine from y.
        const double a = c.angle * M_PI / 180;
        // Ends of the baseline in page space (y down): counter-clockwise as seen on the page.
        const QPointF from(c.x + start * std::cos(a), c.y - start * std::sin(a));
        // For angle 90, align 0 at (300, 600): from is (300, 600) and to is (300, 600 - width), so
        // the ink runs upward from y 600.
        const QPointF to(c.x + (start + width) * std::cos(a), c.y - (start + width) * std::sin(a));
        if (c.angle == 0) {
            EXPECT_NEAR(ink.left(), from.x(), 3);
            EXPECT_NEAR(ink.right(), to.x(), 3);
            EXPECT_NEAR(ink.bottom(), c.y, 1.5); // digits sit on the baseline
            // 24-point glyphs must rise at least 12 points above the baseline, which shows the ink
            // is text standing on it.
            EXPECT_LT(ink.top(), c.y - 12);
        } else if (c.angle == 90) {
            // At 90 degrees the text reads upward, so its start is the lowest ink. The glyphs
            // stand to the left of the baseline, so the rightmost ink sits at x.
            EXPECT_NEAR(ink.bottom(), from.y(), 3);
            EXPECT_NEAR(ink.top(), to.y(), 3);
            EXPECT_NEAR(ink.right(), c.x, 1.5);
            EXPECT_LT(ink.left(), c.x - 12);
        } else if (c.angle == -90) {
            // At -90 degrees it reads downward, with the glyph bodies to the right of the
            // baseline.
            EXPECT_NEAR(ink.top(), from.y(), 3);
            EXPECT_NEAR(ink.bottom(), to.y(), 3);
            EXPECT_NEAR(ink.left(), c.x, 1.5);
        } else if (c.angle == 180) {
            // Upside down, the text reads right to left and the glyphs hang below the baseline, so
            // the top ink sits at y.
            EXPECT_NEAR(ink.right(), from.x(), 3);
            EXPECT_NEAR(ink.left(), to.x(), 3);
            EXPECT_NEAR(ink.top(), c.y, 1.5);
        } else {
            // The baseline's start is the lowest ink, its end the rightmost.
            EXPECT_NEAR(ink.bottom(), from.y(), 3);
            EXPECT_NEAR(ink.right(), to.x(), 5); // less the last glyph's side bearing
        }
    }
}

TEST(PdfLibrary, BackgroundPagesAreStoredOnceAndPlacedAsShown)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        BackgroundSpec spec;
    };
    const std::vector<Case> cases = {
        {"plain", {{0, 0, 612, 792}, std::nullopt, 0}},
        {"rotated", {{0, 0, 792, 612}, std::nullopt, 90}},
        {"cropped", {{0, 0, 700, 900}, std::array<double, 4>{50, 60, 662, 852}, 0}},
        {"shifted and upside down", {{100, 200, 712, 992}, std::nullopt, 180}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same file name is rewritten for each case.
        const QString background = dir.filePath(QStringLiteral("bg.pdf"));
        // Two pages: the second has the same geometry, to check that each is copied once.
        writeBackground(background, {c.spec, c.spec});
        const QString file = dir.filePath(QStringLiteral("out.pdf"));
        Recorder pdf;
        // The background is opened before the output document is created; the embedded-font test
        // below opens it afterwards.
        ASSERT_EQ(pdf.OpenImportFile(background, 0, QString()), 0);
        startDocument(pdf, file);
        ASSERT_EQ(pdf.GetInPageCount(), 2);
        const int pages = 6;
        for (int p = 0; p < pages; ++p) {
            pdf.Append();
            pdf.SetFillColor(PdfLibrary::RGB(255, 0, 0));
            // Pages alternate between source pages 1 and 2, so each source page is placed three
            // times.
            const int g = p % 2 + 1;
            const int handle = pdf.ImportPage(g);
            ASSERT_GT(handle, 0);
            const auto box = pdf.GetInBBox(g, 4);
            ASSERT_TRUE(box.has_value());
            // These checks require the visible size, after rotation and crop, to come out as 612 x
            // 792 in every case.
            EXPECT_DOUBLE_EQ(box->Right, 612);
            EXPECT_DOUBLE_EQ(box->Top, 792);
            // The casts cut the box down to whole points before it is used as the template's size.
            pdf.PlaceTemplate(handle, 0, 0, double(long(box->Right)), double(long(box->Top)));
            placeText(pdf, QStringLiteral("No. %1").arg(p + 1), 300, 400, 12, 0, 0);
            pdf.EndPage();
        }
        ASSERT_TRUE(pdf.CloseFile());
        EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join('\n').toStdString();
        EXPECT_EQ(qpdfCheck(file), QString());
        const Census n = census(file);
        EXPECT_EQ(n.pages, pages);
        // Two forms for six placements means each source page became a single form that every
        // output page reuses.
        EXPECT_EQ(n.forms, 2);
        // One composite font serves all six page numbers.
        EXPECT_EQ(n.type0Fonts, 1);
        for (int p = 0; p < pages; ++p)
            EXPECT_EQ(pageText(file, p).trimmed(), QStringLiteral("No. %1").arg(p + 1));
        const QImage img = renderPage(file, 0);
        const QRectF blue = inkBox(img, 2, isBlue);
        // The marker sits in the visible box's top-left corner of the unrotated page; shown
        // turned, it moves with the page.
        QRectF expected(0, 0, 40, 40);
        // PDF rotation turns the page clockwise, so the top-left marker of a page turned by 90
        // shows at the top right (x from 572). Turned by 180, it shows at the bottom right (572,
        // 752).
        if (c.spec.rotate == 90)
            expected = QRectF(612 - 40, 0, 40, 40);
        else if (c.spec.rotate == 180)
            expected = QRectF(612 - 40, 792 - 40, 40, 40);
        EXPECT_NEAR(blue.left(), expected.left(), 1.5);
        EXPECT_NEAR(blue.top(), expected.top(), 1.5);
        EXPECT_NEAR(blue.width(), 40, 1.5);
        // The band lies left of the crop box at x 0..50. The test rectangle stops at 250, short of
        // the red page number at x 300, so only the band could land in it.
        EXPECT_TRUE(inkBox(img, 2, isRed).intersected(QRectF(0, 0, 250, 790)).isEmpty())
            << "nothing outside the crop box shows";
    }
}

TEST(PdfLibrary, PicturesAreEmbeddedOnceAndDrawnWhereAsked)
{
    QTemporaryDir dir;
    QImage green(80, 40, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    const QString jpeg = dir.filePath(QStringLiteral("green.jpg"));
    ASSERT_TRUE(green.save(jpeg, "JPEG", 95));
    QImage blue(50, 50, QImage::Format_ARGB32);
    blue.fill(Qt::transparent);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 25; ++x)
            blue.setPixel(x, y, qRgba(0, 0, 255, 255)); // right half transparent
    const QString png = dir.filePath(QStringLiteral("blue.png"));
    ASSERT_TRUE(blue.save(png, "PNG"));

    Recorder pdf;
    int w = 0, h = 0, bits = 0;
    // Starts true so the JPEG check proves ReadImageFormat clears it.
    bool zip = true;
    ASSERT_TRUE(pdf.ReadImageFormat(jpeg, w, h, bits, zip));
    EXPECT_EQ(QSize(w, h), QSize(80, 40));
    // 24 bits for the RGB JPEG, and zip false marks it as not Flate-compressed; the PNG below
    // reports zip true.
    EXPECT_EQ(bits, 24);
    EXPECT_FALSE(zip);
    ASSERT_TRUE(pdf.ReadImageFormat(png, w, h, bits, zip));
    EXPECT_EQ(QSize(w, h), QSize(50, 50));
    EXPECT_TRUE(zip);

    const QString file = dir.filePath(QStringLiteral("pictures.pdf"));
    startDocument(pdf, file);
    // At 72 per inch one pixel is one point, which gives zero-size inserts their size.
    pdf.SetResolution(72);
    for (int p = 0; p < 3; ++p) {
        pdf.Append();
        // The 80 x 40 picture is stretched into a 160 x 80 box, twice its pixel size.
        pdf.InsertImageEx(100, 100, 160, 80, jpeg, 1);
        pdf.InsertImageEx(300, 300, 0, 0, png, 1); // pixel size at 72 per inch: 50 x 50 points
    }
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join('\n').toStdString();
    EXPECT_EQ(qpdfCheck(file), QString());
    // Six placements but two images, so each file was embedded once and reused.
    EXPECT_EQ(census(file).images, 2);
    // The third page is checked, showing that the reused images still draw there.
    const QImage img = renderPage(file, 2);
    const QRectF g = inkBox(img, 2, isGreen);
    EXPECT_NEAR(g.left(), 100, 1);
    EXPECT_NEAR(g.top(), 100, 1);
    EXPECT_NEAR(g.width(), 160, 1);
    EXPECT_NEAR(g.height(), 80, 1);
    const QRectF b = inkBox(img, 2, isBlue);
    EXPECT_NEAR(b.left(), 300, 1);
    EXPECT_NEAR(b.top(), 300, 1);
    EXPECT_NEAR(b.width(), 25, 1); // the transparent half shows the page
    EXPECT_NEAR(b.height(), 50, 1);

    Recorder bad;
    // The junk file starts with the PNG signature but holds no valid image after it.
    const QString junk = dir.filePath(QStringLiteral("junk.png"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG\r\n\x1a\nnot really");
    f.close();
    // This document gets no page size or coordinates; the failures come from the pictures alone.
    ASSERT_TRUE(bad.CreateNewPDF(dir.filePath(QStringLiteral("bad.pdf"))));
    bad.Append();
    EXPECT_FALSE(bad.InsertImageEx(0, 0, 10, 10, junk, 1));
    EXPECT_FALSE(bad.InsertImageEx(0, 0, 10, 10, dir.filePath(QStringLiteral("missing.png")), 1));
    EXPECT_FALSE(bad.ReadImageFormat(junk, w, h, bits, zip));
    EXPECT_TRUE(bad.CloseFile());
    // One message per failed call: two inserts and one read.
    EXPECT_EQ(bad.messages.size(), 3);
    EXPECT_TRUE(bad.anyKind(PdfLibrary::KindFile));
}

// The export reads the picture file again (it may have been replaced since its import): the same
// limits apply there, before anything is decoded. A grey picture goes in as one channel.
TEST(PdfLibrary, PicturesBeyondTheLimitsAreRefusedAndGreyOnesStayGrey)
{
    QTemporaryDir dir;
    // Fixtures whose sizes name the limit cases; the second one's name says its stated size is
    // 20000 x 20000.
    for (const char *name : {"screen-20000x20000.gif", "claims-20000x20000.png", "screen-32001x2.gif"}) {
        SCOPED_TRACE(name);
        // QUINTORA_FIXTURES is pasted in as a string literal, so the path is joined at compile
        // time.
        const QString bomb = QStringLiteral(QUINTORA_FIXTURES "/pictures/") + name;
        Recorder pdf;
        int w = 0, h = 0, bits = 0;
        bool zip = true;
        EXPECT_FALSE(pdf.ReadImageFormat(bomb, w, h, bits, zip));
        ASSERT_TRUE(pdf.CreateNewPDF(dir.filePath(QStringLiteral("bomb.pdf"))));
        pdf.Append();
        EXPECT_FALSE(pdf.InsertImageEx(0, 0, 100, 100, bomb, 1));
        EXPECT_TRUE(pdf.CloseFile());
        // One message from ReadImageFormat and one from InsertImageEx; the first must give the
        // size as the reason.
        ASSERT_EQ(pdf.messages.size(), 2);
        EXPECT_TRUE(pdf.messages[0].contains("is too large")) << pdf.messages[0].toStdString();
        EXPECT_TRUE(pdf.anyKind(PdfLibrary::KindFile));
    }

    // A one-channel image of value 90 that must keep that grey level in the output.
    QImage grey(60, 30, QImage::Format_Grayscale8);
    grey.fill(90);
    const QString png = dir.filePath(QStringLiteral("grey.png"));
    ASSERT_TRUE(grey.save(png, "PNG"));
    Recorder pdf;
    const QString file = dir.filePath(QStringLiteral("grey.pdf"));
    startDocument(pdf, file);
    pdf.SetResolution(72);
    pdf.Append();
    // Placed at (10, 10), 60 x 30 points, which is exactly its pixel size at 72 per inch.
    ASSERT_TRUE(pdf.InsertImageEx(10, 10, 60, 30, png, 1));
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_EQ(qpdfCheck(file), QString());
    const QImage page = renderPage(file, 0);   // two pixels a point
    // Pixel (80, 50) is point (40, 25), inside the picture's 10..70 by 10..40 box.
    EXPECT_NEAR(qGray(page.pixel(80, 50)), 90, 3);
    // Pixel (5, 5) is point (2.5, 2.5), outside the picture, so it must be white.
    EXPECT_EQ(qGray(page.pixel(5, 5)), 255);
}

TEST(PdfLibrary, AnyUnicodeTextExtractsAsWritten)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("unicode.pdf"));
    Recorder pdf;
    startDocument(pdf, file);
    // The lines mix Greek, Cyrillic, the euro and numero signs, and the pairs "fi", "AV" and "To";
    // each must come back as the characters written.
    const QStringList lines = {QStringLiteral("Ωμέγα 12 €"), QStringLiteral("Жёлтый № 7"), QStringLiteral("Café fin AV To"),
                               QStringLiteral("0123456789")};
    pdf.Append();
    for (int i = 0; i < lines.size(); ++i)
        placeText(pdf, lines[i], 100, 100 + 50 * i, 14, 0, 0);
    pdf.EndPage();
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join('\n').toStdString();
    EXPECT_EQ(qpdfCheck(file), QString());
    // Splits on any run of CR and LF and drops empty pieces, so the reader's line-end style does
    // not matter.
    QStringList got = pageText(file, 0).split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    for (QString &s : got)
        s = s.trimmed();
    EXPECT_EQ(got, lines);
}

TEST(PdfLibrary, ShapingShortcutMatchesTheShaper)
{
    QString error;
    auto font = pdf::Font::open(kFontFile, 0, &error);
    ASSERT_TRUE(font) << error.toStdString();
    hb_blob_t *blob = hb_blob_create_from_file(kFontFile.toUtf8().constData());
    hb_face_t *face = hb_face_create(blob, 0);
    hb_font_t *hbFont = hb_font_create(face);
    // Setting the scale to units per em makes HarfBuzz report advances in font units, the unit the
    // exact comparison with ours.advances needs.
    hb_font_set_scale(hbFont, font->unitsPerEm(), font->unitsPerEm());
    QStringList samples = {QStringLiteral("No. 0000001"), QStringLiteral("AVATAR To Ty 1.7"), QStringLiteral("ffi fl"),
                           QStringLiteral("L'été, Ωμέγα"), QStringLiteral("#123-456/789"),
                           QStringLiteral("Tél. 01 23"), QStringLiteral("a\u0301e\u0300 5"), QStringLiteral("1\u20442")};
    // Random mixes of kerned, ligating and plain characters.
    const QString alphabet = QStringLiteral("AVTWYLPFo.,-' 0123456789fiflé№ЖΩ");
    // A fixed seed makes the 2000 random samples the same on every run.
    quint32 seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        QString s;
        // Length comes from the seed before this sample's updates, giving 1 to 12 characters.
        const int len = 1 + int(seed % 12);
        for (int k = 0; k < len; ++k) {
            seed = seed * 1103515245u + 12345u;
            // The upper bits of the updated seed pick the alphabet index.
            s += alphabet[int((seed >> 16) % quint32(alphabet.size()))];
        }
        samples << s;
    }
    for (const QString &s : samples) {
        SCOPED_TRACE(s.toStdString());
        const pdf::ShapedLine &ours = font->shape(s);
        hb_buffer_t *b = hb_buffer_create();
        // Adds the whole string as one item. Guessing the segment properties lets HarfBuzz take
        // script and direction from the text, as a plain shape call would.
        hb_buffer_add_utf16(b, reinterpret_cast<const uint16_t *>(s.utf16()), int(s.size()), 0, int(s.size()));
        hb_buffer_guess_segment_properties(b);
        hb_shape(hbFont, b, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t *info = hb_buffer_get_glyph_infos(b, &n);
        const hb_glyph_position_t *pos = hb_buffer_get_glyph_positions(b, &n);
        // A count mismatch ends the test here, since the per-glyph loop would otherwise read past
        // one of the arrays.
        ASSERT_EQ(ours.glyphs.size(), n);
        for (unsigned i = 0; i < n; ++i) {
            EXPECT_EQ(ours.glyphs[i], info[i].codepoint);
            EXPECT_EQ(ours.advances[i], pos[i].x_advance);
        }
        hb_buffer_destroy(b);
    }
    hb_font_destroy(hbFont);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

TEST(PdfLibrary, LongTextBreaksToANewPageAndGoesOnAtTheTop)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("break.pdf"));
    Recorder pdf;
    startDocument(pdf, file);
    // The handler closes the current page, opens the next, sets its coordinates again, and returns
    // 0.
    pdf.pageBreak = [&pdf] {
        pdf.EndPage();
        pdf.Append();
        pdf.SetPageCoords(1);
        return 0;
    };
    pdf.Append();
    pdf.SetFontEx(kFont, 0, 20, true, 2);
    pdf.SetTextRect(100, 700, 300, 60); // room for two lines of 20 points
    // "\n", "\r\n" and "\r" each end a line, giving five lines. At two per page that means three
    // pages and two breaks.
    pdf.WriteFText(PdfLibrary::AlignLeft, QStringLiteral("one\ntwo\nthree\r\nfour\rfive"));
    pdf.EndPage();
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_EQ(pdf.breaks, 2);
    EXPECT_EQ(qpdfCheck(file), QString());
    EXPECT_EQ(census(file).pages, 3);
    EXPECT_EQ(pageText(file, 0).simplified(), QStringLiteral("one two"));
    EXPECT_EQ(pageText(file, 1).simplified(), QStringLiteral("three four"));
    EXPECT_EQ(pageText(file, 2).simplified(), QStringLiteral("five"));
    // Writing went on at the rectangle's top on the new page.
    const QRectF ink = inkBox(renderPage(file, 2), 2, [](QRgb c) { return qGray(c) < 100; });
    // On the third page "five" is the first line again. Its ink bottom is at 700 + 20 = 720, the
    // baseline of a 20-point line under the top of 700.
    EXPECT_NEAR(ink.bottom(), 720, 2);

    // Without a handler the rest of the text is dropped and nothing loops.
    Recorder plain;
    startDocument(plain, dir.filePath(QStringLiteral("plain.pdf")));
    plain.Append();
    plain.SetFontEx(kFont, 0, 20, true, 2);
    // A rectangle one point high: the first line already overflows it.
    plain.SetTextRect(100, 700, 300, 1);
    plain.WriteFText(PdfLibrary::AlignLeft, QStringLiteral("a\nb\nc"));
    // One break, answered with -1, and no further calls: the rest of the text is dropped.
    EXPECT_EQ(plain.breaks, 1);
    EXPECT_TRUE(plain.CloseFile());
}

TEST(PdfLibrary, DocumentInformationAndEvents)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("info.pdf"));
    Recorder pdf;
    startDocument(pdf, file);
    pdf.SetDocInfo(3, QStringLiteral("Velmora Software"));
    // The census below expects these three calls to appear as /Producer, /Author and /Title.
    pdf.SetDocInfo(0, QStringLiteral("Quintora"));
    pdf.SetDocInfo(5, QStringLiteral("Tickets № 1"));
    // An index outside the known fields is refused.
    EXPECT_FALSE(pdf.SetDocInfo(42, QStringLiteral("x")));
    EXPECT_LT(pdf.SetFontEx(QStringLiteral("NoSuchFont-Bold"), 2, 12, true, 2), 0);
    EXPECT_TRUE(pdf.anyKind(PdfLibrary::KindFont));
    // A size of 0 is refused; the width below stays 0 because no usable font has been set.
    EXPECT_LT(pdf.SetFontEx(kFont, 0, 0, true, 2), 0);
    EXPECT_EQ(pdf.GetTextWidth(QStringLiteral("abc")), 0);
    // No page has been appended yet, so writing fails.
    EXPECT_FALSE(pdf.WriteFText(0, QStringLiteral("no page yet")));
    pdf.Append();
    EXPECT_FALSE(pdf.PlaceTemplate(0, 0, 0, 10, 10)); // no background: nothing, quietly
    const int before = pdf.messages.size();
    // A second call must also stay silent: the message count does not change.
    EXPECT_FALSE(pdf.PlaceTemplate(0, 0, 0, 10, 10));
    EXPECT_EQ(pdf.messages.size(), before);
    // Both earlier font calls failed, so there is still no font to write with.
    EXPECT_FALSE(pdf.WriteFText(0, QStringLiteral("no font")));
    // A family with a style finds the face; its text width is positive.
    EXPECT_GE(pdf.SetFontEx(QStringLiteral("DejaVu Sans"), PdfLibrary::StyleBold, 12, true, 2), 0);
    EXPECT_GT(pdf.GetTextWidth(QStringLiteral("abc")), 10);
    // For 12-point text the reported height exceeds 12.
    EXPECT_GT(pdf.GetTextHeight(), 12);
    EXPECT_TRUE(pdf.CloseFile());
    EXPECT_EQ(qpdfCheck(file), QString());
    const Census n = census(file);
    EXPECT_TRUE(n.infoKeys.contains(QStringLiteral("/Producer=Velmora Software")));
    EXPECT_TRUE(n.infoKeys.contains(QStringLiteral("/Author=Quintora")));
    EXPECT_TRUE(n.infoKeys.contains(QStringLiteral("/Title=Tickets № 1")));

    // The installed fonts are reported in the font list's order.
    Recorder lister;
    // No path given; enough for listing fonts.
    lister.CreateNewPDF();
    QStringList names;
    // Only the second callback argument, named ps here, is kept.
    lister.onEnumHostFontEx = [&names](const QString &, const QString &ps, int, int, bool, int, const QString &) {
        names << ps;
        return 0;
    };
    // The return value must equal the number of callback calls.
    const int reported = lister.EnumHostFontsEx();
    EXPECT_EQ(reported, names.size());
    EXPECT_TRUE(names.contains(kFont));
}

TEST(PdfLibrary, OutputReplacesTheTargetOnlyWhenComplete)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("keep.pdf"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    {
        Recorder pdf;
        startDocument(pdf, file);
        pdf.Append();
        placeText(pdf, QStringLiteral("abandoned"), 100, 100, 12, 0, 0);
        pdf.EndPage();
        // Never closed.
    }
    QFile check(file);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("old contents"));
    check.close();
    // The directory holds only the target, so the unfinished output did not stay as a separate
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left behind";

    Recorder nowhere;
    // The folder does not exist, so creation fails with a file error, and later calls on this
    // object are refused.
    EXPECT_FALSE(nowhere.CreateNewPDF(dir.filePath(QStringLiteral("missing/folder/out.pdf"))));
    EXPECT_TRUE(nowhere.anyKind(PdfLibrary::KindFile));
    EXPECT_FALSE(nowhere.Append());
    EXPECT_FALSE(nowhere.CloseFile());
}

TEST(PdfLibrary, DamagedTruncatedAndEncryptedBackgroundsRaiseErrors)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.pdf"));
    writeBackground(good, {{{0, 0, 612, 792}, std::nullopt, 0}});
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();

    QPDF src;
    src.processFile(QFile::encodeName(good).constData());
    const QString locked = dir.filePath(QStringLiteral("locked.pdf"));
    {
        const QByteArray name = QFile::encodeName(locked);
        QPDFWriter w(src, name.constData());
        // Writes an R6-encrypted copy; the user password given here is the one that opens it at
        // the end.
        w.setR6EncryptionParameters("secret", "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
        w.write();
    }
    QFile lf(locked);
    ASSERT_TRUE(lf.open(QIODevice::ReadOnly));
    const QByteArray lockedBytes = lf.readAll();

    struct Case {
        const char *name;
        QByteArray data;
        int kind;
    };
    // A catalog with an empty page tree: valid structure, no pages.
    QByteArray noPages = "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\n"
                         "trailer<</Root 1 0 R>>\n%%EOF\n";
    QByteArray noBox = bytes;
    // The new key has the same length, so every byte offset and the cross-reference table stay
    // valid; only the page's media box is lost.
    noBox.replace("/MediaBox", "/MediaBix");
    // A kind of 0 means the case checks no particular error kind.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), PdfLibrary::KindFile},
        {"garbage", QByteArray(3000, 'x'), 0},
        {"truncated", bytes.left(bytes.size() / 3), 0},
        {"encrypted", lockedBytes, PdfLibrary::KindFile},
        {"no pages", noPages, 0},
        {"no media box", noBox, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Recorder pdf;
        pdf.CreateNewPDF();
        pdf.OpenImportBuffer(c.data, 0, QString());
        pdf.SetImportFlags(0x80000000);
        pdf.ImportPDFFile(1, 1.0, 1.0);
        const int count = pdf.GetInPageCount();
        const auto box = pdf.GetInBBox(1, 4);
        QImage picture(100, 100, QImage::Format_ARGB32);
        if (box)
            pdf.RenderPageToPicture(1, picture, 2, nullptr, false);
        // No case may look like a whole, trouble-free page. The truncated case is exempt here, but
        // the next line still requires a message from it.
        EXPECT_FALSE(box.has_value() && count > 0 && pdf.messages.isEmpty() && QByteArray(c.name) != "truncated");
        EXPECT_FALSE(pdf.messages.isEmpty());
        if (c.kind)
            EXPECT_TRUE(pdf.anyKind(c.kind));

        // The export path too: a file that opens with damage still places what it can.
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        Recorder exporter;
        const QString path = dir.filePath(QStringLiteral("bg.pdf"));
        QFile w(path);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        w.write(c.data);
        w.close();
        // The return value is not checked; whatever opens is placed.
        exporter.OpenImportFile(path, 0, QString());
        startDocument(exporter, out);
        exporter.Append();
        const int handle = exporter.ImportPage(1);
        // Placement happens only when a box is found, so damaged cases may end with a blank page.
        if (const auto b = exporter.GetInBBox(1, 4))
            exporter.PlaceTemplate(handle, 0, 0, b->Right, b->Top);
        exporter.EndPage();
        ASSERT_TRUE(exporter.CloseFile());
        // Whatever the background, the output must pass qpdf's check.
        EXPECT_EQ(qpdfCheck(out), QString());
    }
    // The encrypted file opens with its password.
    Recorder opened;
    // With the right password the same bytes open with no error and one page.
    EXPECT_EQ(opened.OpenImportBuffer(lockedBytes, 0, QStringLiteral("secret")), 0);
    EXPECT_EQ(opened.GetInPageCount(), 1);
}

TEST(PdfLibrary, RendersTheImportedFirstPageToFillThePicture)
{
    QTemporaryDir dir;
    const QString bg = dir.filePath(QStringLiteral("rotated.pdf"));
    writeBackground(bg, {{{0, 0, 792, 612}, std::nullopt, 90}});
    QFile f(bg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Recorder pdf;
    pdf.CreateNewPDF();
    pdf.OpenImportBuffer(f.readAll(), 0, QString());
    pdf.SetImportFlags(0x80000000);
    pdf.ImportPDFFile(1, 1.0, 1.0);
    ASSERT_EQ(pdf.GetInPageCount(), 1);
    const auto box = pdf.GetInBBox(1, 4);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Right, 612);
    EXPECT_EQ(box->Top, 792);
    // Two pixels per point, so the rendered page fills the picture exactly.
    QImage picture(int(box->Right * 2), int(box->Top * 2), QImage::Format_ARGB32);
    ASSERT_TRUE(pdf.RenderPageToPicture(1, picture, 2, nullptr, false));
    EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join('\n').toStdString();
    const QRectF blue = inkBox(picture.convertToFormat(QImage::Format_RGB32), 2, isBlue);
    EXPECT_NEAR(blue.left(), 612 - 40, 1.5);
    EXPECT_NEAR(blue.top(), 0, 1.5);
    // Setting the alpha bits makes the check compare colour only: the pixel must be white whatever
    // its alpha.
    EXPECT_EQ(qRgb(255, 255, 255), picture.pixel(10, 10) | 0xff000000);
}

TEST(PdfLibrary, OpenTypeCffFontsEmbedAndExtract)
{
    Recorder probe;
    probe.CreateNewPDF();
    const QString cff = QStringLiteral("NimbusRoman-Italic");
    // A missing font is reported as a failure, not skipped.
    if (probe.SetFontEx(cff, 0, 12, true, 2) < 0)
        FAIL() << "Nimbus Roman (a CFF font) is missing: the setup script installs it (Debian package fonts-urw-base35)";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cff.pdf"));
    Recorder pdf;
    startDocument(pdf, file);
    pdf.Append();
    pdf.SetFillColor(PdfLibrary::RGB(255, 0, 0));
    pdf.SetFontEx(cff, 0, 30, true, 2);
    const QString text = QStringLiteral("No. 0004711 AVe");
    // As in placeText: a rectangle one point wider than the text, its top one size above the
    // baseline at 200.
    const double w = pdf.GetTextWidth(text) + 1;
    pdf.SetTextRect(100, 200 - 30, w, pdf.GetPageHeight());
    pdf.WriteFText(0, text);
    pdf.EndPage();
    ASSERT_TRUE(pdf.CloseFile());
    EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join('\n').toStdString();
    EXPECT_EQ(qpdfCheck(file), QString());
    EXPECT_EQ(pageText(file, 0).trimmed(), text);
    const QRectF ink = inkBox(renderPage(file, 0), 2, isRed);
    EXPECT_NEAR(ink.left(), 100, 4);
    EXPECT_NEAR(ink.width(), w, 8);
    // The ink must end on the baseline at y 200.
    EXPECT_NEAR(ink.bottom(), 200, 1.5);
}

// A background whose text uses an embedded font keeps that font's program in the output, so
// the background's own text still shows and extracts.
TEST(PdfLibrary, BackgroundFontsKeepTheirEmbeddedPrograms)
{
    QTemporaryDir dir;
    const QString bg = dir.filePath("fontbg.pdf");
    {
        // The painter and then the writer are destroyed at the brace, which finishes the file
        // before it is read back.
        QPdfWriter writer(bg);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(40);
        painter.setFont(font);
        painter.drawText(600, 1200, QStringLiteral("BG1"));
    }
    // Makes sure the background's own text extracts before its copy is judged.
    ASSERT_TRUE(pageText(bg, 0).contains("BG1"));

    const QString out = dir.filePath("out.pdf");
    Recorder pdf;
    startDocument(pdf, out);
    // Opened after the output document was created, unlike the other tests.
    ASSERT_GT(pdf.OpenImportFile(bg), -1);
    ASSERT_TRUE(pdf.Append());
    const int handle = pdf.ImportPage(1);
    ASSERT_GT(handle, 0);
    pdf.PlaceTemplate(handle, 0, 0, 612, 792);
    ASSERT_TRUE(pdf.EndPage());
    ASSERT_TRUE(pdf.CloseFile());

    EXPECT_TRUE(pdf.messages.isEmpty()) << pdf.messages.join('\n').toStdString();
    EXPECT_EQ(qpdfCheck(out), QString());
    EXPECT_TRUE(pageText(out, 0).contains("BG1")) << pageText(out, 0).toStdString();
    QPDF written;
    written.processFile(QFile::encodeName(out).constData());
    int fontPrograms = 0;
    // Each font descriptor's program streams are counted, and each must decode to more than 100
    // bytes.
    for (QPDFObjectHandle &oh : written.getAllObjects()) {
        if (!oh.isDictionary() || !oh.getKey("/Type").isName() || oh.getKey("/Type").getName() != "/FontDescriptor")
            continue;
        for (const char *key : {"/FontFile", "/FontFile2", "/FontFile3"}) {
            QPDFObjectHandle program = oh.getKey(key);
            if (program.isStream()) {
                ++fontPrograms;
                EXPECT_GT(program.getStreamData(qpdf_dl_all)->getSize(), 100u);
            }
        }
    }
    EXPECT_GE(fontPrograms, 1);
}

TEST(PdfNumbers, ExtremeDoublesAreWrittenAsPlainNumbersTheBufferHolds)
{
    // Hand-picked edges, then doubles of random bit patterns at every decimal count.
    std::vector<double> values = {0.0, -0.0, 1e-300, -1e-300, 0.0005, -0.0005, 9e12, 9.1e12, 9e15, 1e16, 1e22,
                                  1e63, -1e63, 1e64, 1e300, -1e300, 1.7976931348623157e308, -1.7976931348623157e308,
                                  std::numeric_limits<double>::denorm_min(), HUGE_VAL, -HUGE_VAL, NAN};
    std::mt19937_64 random(12);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    // No exponent and no words: "nan" or "inf" output would fail the match.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    for (double v : values) {
        // Decimal counts run from -1 to 7, one below and one above the range the tolerance below
        // assumes.
        for (int decimals = -1; decimals <= 7; ++decimals) {
            // The leading "x" proves appendNumber appends rather than overwrites; substr(1)
            // removes it again.
            std::string out = "x";
            pdf::appendNumber(out, v, decimals);
            const QString written = QString::fromStdString(out.substr(1));
            ASSERT_TRUE(number.match(written).hasMatch()) << v << " gave " << written.toStdString();
            // 1.7976931348623157e308 has 309 whole digits, plus a sign that makes 310.
            ASSERT_LE(written.size(), 310);
            if (!std::isfinite(v))
                continue;
            // Whole digits where the value is large, else rounded to the decimals asked for.
            const double back = std::strtod(out.c_str() + 1, nullptr);
            // Decimals below 0 are judged as 0, and above 6 as 6.
            const int kept = std::clamp(decimals, 0, 6);
            // Half a unit in the last kept place plus a relative 1e-15. For 0.0005 with 2 decimals
            // this is 0.005, so 0 and 0.01 both pass.
            const double tolerance = 0.5 * std::pow(10.0, -kept) + std::fabs(v) * 1e-15;
            // Large values may be written as whole digits, hence at least 0.5.
            ASSERT_LE(std::fabs(back - v), std::max(tolerance, 0.5)) << v << " gave " << written.toStdString();
            // Below 1e9 the rounding must meet the tolerance exactly.
            if (std::fabs(v) < 1e9)
                ASSERT_LE(std::fabs(back - v), tolerance) << v << " gave " << written.toStdString();
        }
    }
}

TEST(PdfLibrary, GeometryNoPageCanHoldIsRefusedAndNeverWritten)
{
    QTemporaryDir dir;
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString png = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(picture.save(png));
    const QString background = dir.filePath(QStringLiteral("bg.pdf"));
    writeBackground(background, {{{0, 0, 612, 792}, std::nullopt, 0}});

    // Each step writes "No. 001" where it may, then tries one absurd value; nothing of the
    // refused call may reach the page, and a refused text rectangle never borrows the last one.
    struct Case {
        const char *what;
        std::function<bool(PdfLibrary &)> absurd;
    } cases[] = {
        {"text rectangle at 1e308", [](PdfLibrary &p) {
             const bool set = p.SetTextRect(1e308, 100, 50, 792);
             return p.WriteFText(0, QStringLiteral("No. 1001")) || set;
         }},
        {"text rectangle at 1e300 down", [](PdfLibrary &p) {
             const bool set = p.SetTextRect(100, 1e300, 50, 792);
             return p.WriteFText(0, QStringLiteral("No. 1001")) || set;
         }},
        {"text rectangle of infinite width", [](PdfLibrary &p) {
             const bool set = p.SetTextRect(100, 300, HUGE_VAL, 792);
             return p.WriteFText(2, QStringLiteral("No. 1001")) || set;
         }},
        {"turned text at 1e300", [](PdfLibrary &p) {
             return p.WriteAngleText(QStringLiteral("No. 1001"), 45, 1e300, 300, 0);
         }},
        {"turned text with a radius of 1e300", [](PdfLibrary &p) {
             return p.WriteAngleText(QStringLiteral("No. 1001"), 45, 100, 300, -1e300);
         }},
        {"text size 1e308", [](PdfLibrary &p) {
             // Passes only if the size is refused and the write that follows also fails.
             const bool set = p.SetFontEx(kFont, 0, 1e308, true, 2) >= 0;
             p.SetTextRect(100, 300, 50, 792);
             return p.WriteFText(0, QStringLiteral("No. 1001")) || set;
         }},
        {"picture at 1e300", [&png](PdfLibrary &p) { return p.InsertImageEx(1e300, 10, 20, 20, png); }},
        {"picture 1e300 wide", [&png](PdfLibrary &p) { return p.InsertImageEx(10, 10, 1e300, 20, png); }},
        {"background at 1e300", [&background](PdfLibrary &p) {
             // The template is placed at an x far beyond any page.
             return p.PlaceTemplate(p.ImportPage(1), 1e300, 0, 612, 792);
         }},
        {"page 1e30 inches wide", [](PdfLibrary &p) { return p.SetPageWidth(72e30); }},
        {"page 2 points high", [](PdfLibrary &p) { return p.SetPageHeight(2); }},
        {"page 14,401 points wide", [](PdfLibrary &p) { return p.SetPageWidth(14401); }},
    };
    for (const Case &c : cases) {
        const QString file = dir.filePath(QStringLiteral("absurd.pdf"));
        Recorder pdf;
        // Only the background case opens the import file.
        if (QString::fromLatin1(c.what).startsWith(QLatin1String("background")))
            ASSERT_EQ(pdf.OpenImportFile(background), 0);
        startDocument(pdf, file);
        pdf.Append();
        pdf.SetFontEx(kFont, 0, 12, true, 2);
        pdf.SetTextRect(72, 60, 200, 792);
        // This line must be the only text on the page afterwards.
        pdf.WriteFText(0, QStringLiteral("No. 001"));
        EXPECT_FALSE(c.absurd(pdf)) << c.what;
        // Every refusal must be reported with the value kind.
        EXPECT_TRUE(pdf.anyKind(PdfLibrary::KindValue)) << c.what;
        pdf.EndPage();
        ASSERT_TRUE(pdf.CloseFile()) << c.what;
        // The readback helper must find nothing to complain about in the file.
        EXPECT_EQ(quintora::test::readerComplaints(file).toStdString(), "") << c.what;
        EXPECT_EQ(pageText(file, 0).simplified(), QStringLiteral("No. 001")) << c.what;
        QPdfDocument doc;
        doc.load(file);
        // Refused page sizes leave the 612 x 792 set by startDocument.
        EXPECT_EQ(doc.pagePointSize(0), QSizeF(612, 792)) << c.what;
        // Rendered at one pixel per point: neither the blue picture nor the background's blue
        // marker may appear.
        EXPECT_TRUE(inkBox(renderPage(file, 0, 1), 1, isBlue).isEmpty()) << c.what;
    }
}
