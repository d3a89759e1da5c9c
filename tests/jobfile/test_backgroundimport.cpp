/*
 * Tests loading a job's background from a PDF or a picture file, and sizing the layout's copy of
 * it. Each test writes its input into a temporary folder, or reads a prepared picture, then calls
 * loadBackground. It checks the returned BackgroundLoad: whether loading worked, whether the file
 * is a PDF, the page count, the render density, the image and, on refusal, which message constant
 * was set. writePdf builds PDFs whose page size in points is exact, so the expected pixel sizes
 * can be worked out by hand.
 */
#include "jobfile/backgroundimport.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace quintora;

namespace {

// Writes a PDF in which every page measures points and has zero margins, so painting starts at the
// paper's corner. Each page gets a black square in its top-left corner. The function returns path
// so that a call can sit inside loadBackground.
QString writePdf(const QString &path, QSizeF points, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(points, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i)
            writer.newPage();
        // Painter units are the writer's device pixels, which QPdfWriter sets at 1200 per inch by
        // default. So 200 of them make 12 points, which is 50 pixels at 300 dpi.
        p.fillRect(QRectF(0, 0, 200, 200), Qt::black);
    }
    p.end();
    return path;
}

} // namespace

TEST(BackgroundImport, KindFollowsTheLastExtension)
{
    EXPECT_TRUE(isPdfBackgroundName("Form.PDF"));
    EXPECT_TRUE(isPdfBackgroundName("pdf"));
    // Only the last extension decides, and case is ignored: a ".pdf" earlier in the name does not
    // make the file a PDF.
    EXPECT_FALSE(isPdfBackgroundName("scan.pdf.png"));
    EXPECT_FALSE(isPdfBackgroundName("scan.jpg"));
}

TEST(BackgroundImport, PdfGivesPageCountAndFirstPageRendered)
{
    QTemporaryDir dir;
    const QString path = writePdf(dir.filePath("two.pdf"), QSizeF(612, 792), 2);
    QStringList errors;
    const BackgroundLoad load = loadBackground(path, 1, 300, [&](const QString &m) { errors << m; });
    ASSERT_TRUE(load.ok) << load.message.toStdString();
    EXPECT_TRUE(load.isPdf);
    EXPECT_EQ(load.pageCount, 2);
    // 612 × 792 points is 8.5 × 11 inches, and at 300 dpi that gives 2550 × 3300 pixels.
    EXPECT_EQ(load.image.size(), QSize(2550, 3300));
    // The black square (12 points) of the page's top-left corner is rendered.
    EXPECT_EQ(QColor(load.image.pixel(20, 20)).lightness(), 0);
    // The point (2000, 3000) lies far outside the 50-pixel square, on blank page.
    EXPECT_GT(QColor(load.image.pixel(2000, 3000)).lightness(), 200);
}

TEST(BackgroundImport, RefusalsLeaveNothingBehind)
{
    QTemporaryDir dir;
    struct Case { QString name; QByteArray bytes; QString message; };
    // Each file exists but can't be used: a PDF header followed by junk, a PNG signature followed
    // by junk, an extension with no image reader, and an empty file. Every name that isn't a PDF
    // gets the picture message.
    const Case cases[] = {
        {"broken.pdf", "%PDF-1.4\nthis is not a pdf", kPdfIssueMessage},
        {"broken.png", "\x89PNG\r\n\x1a\nrubbish", kPictureUnreadableMessage},
        {"notes.pic", "a PICT has no reader here", kPictureUnreadableMessage},
        {"empty.jpg", "", kPictureUnreadableMessage},
    };
    for (const Case &c : cases) {
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const BackgroundLoad load = loadBackground(f.fileName(), 1, 300);
        EXPECT_FALSE(load.ok) << c.name.toStdString();
        EXPECT_EQ(load.message, c.message) << c.name.toStdString();
        // On refusal the image is null, so nothing partly decoded is handed back.
        EXPECT_TRUE(load.image.isNull());
    }
    // A path that doesn't exist gets the file-unreadable message, not the PDF one, even when its
    // name ends in .pdf.
    EXPECT_EQ(loadBackground(dir.filePath("missing.pdf"), 1, 300).message, kBackgroundFileUnreadableMessage);
    EXPECT_FALSE(loadBackground(dir.path() + "/", 1, 300).ok);   // a folder is no background
}

TEST(BackgroundImport, LibraryMessagesCarryTheConsoleLogPrefixes)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("broken.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\nthis is not a pdf");
    f.close();
    QStringList lines;
    loadBackground(f.fileName(), 1, 300, [&](const QString &m) { lines << m; });
    ASSERT_FALSE(lines.isEmpty());
    // Each line the callback receives must start with one of these prefixes. The broken PDF makes
    // sure there is at least one line to check.
    const QStringList prefixes = {"Warning: ", "Syntax error!: ", "Value error: ", "TrueType font error!: ",
                                  "File error: ", "Fatal error: "};
    for (const QString &line : lines)
        EXPECT_TRUE(std::any_of(prefixes.begin(), prefixes.end(), [&](const QString &p) { return line.startsWith(p); }))
            << line.toStdString();
}

TEST(BackgroundImport, PdfSizeLimitRefusesEitherSideTooLarge)
{
    QTemporaryDir dir;
    // 8000 pt at 300 dpi is 33333 px: refused on one side as on both; the density is recorded.
    const BackgroundLoad big = loadBackground(writePdf(dir.filePath("big.pdf"), QSizeF(8000, 8000), 1), 1, 300);
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(big.message, kPdfTooLargeMessage);
    // 8000 × 200 points is 33333 × 833 pixels, and one side over the limit is enough to refuse the
    // file.
    const BackgroundLoad strip = loadBackground(writePdf(dir.filePath("strip.pdf"), QSizeF(8000, 200), 1), 1, 300);
    EXPECT_FALSE(strip.ok);
    EXPECT_EQ(strip.message, kPdfTooLargeMessage);
    // With 2 and 150 the test expects a render density of 300. That gives the same 2550 × 3300
    // image as 1 and 300 did above.
    const BackgroundLoad page = loadBackground(writePdf(dir.filePath("page.pdf"), QSizeF(612, 792), 1), 2, 150);
    ASSERT_TRUE(page.ok) << page.message.toStdString();
    EXPECT_EQ(page.image.size(), QSize(2550, 3300));
    EXPECT_EQ(page.renderDpi, 300);
}

TEST(BackgroundImport, RasterIsTakenAsItIs)
{
    QTemporaryDir dir;
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("scan.PNG"), "PNG"));
    // A picture keeps its own pixel size whatever numbers are passed, and it reports no page
    // count.
    const BackgroundLoad load = loadBackground(dir.filePath("scan.PNG"), 4, 1200);
    ASSERT_TRUE(load.ok);
    EXPECT_FALSE(load.isPdf);
    EXPECT_EQ(load.image.size(), QSize(300, 200));
    EXPECT_EQ(load.pageCount, 0);
}

TEST(BackgroundImport, LayoutBufferMatchesThePrintedSize)
{
    LayoutBufferInputs in;
    in.background = QImage(2550, 3300, QImage::Format_RGB32);
    in.masterdpi = 300;
    in.scaleval = 436;
    in.scalevalhor = 500;
    in.pageWidth = 612;
    in.pageHeight = 792;
    // The expected size comes from the page size, masterdpi and the two scale values, not from the
    // image's pixels. The next check doubles the image to 5100 × 6600, marks it as a PDF at layout
    // resolution 2, and still expects 336 × 435.
    EXPECT_EQ(layoutBufferSize(in), QSize(336, 435));
    in.background = QImage(5100, 6600, QImage::Format_RGB32);
    in.isPdf = true;
    in.layoutResolution = 2;
    EXPECT_EQ(layoutBufferSize(in), QSize(336, 435));
    EXPECT_EQ(layoutBackgroundBuffer(in).size(), QSize(336, 435));
    in.background = QImage();
    // With no background there is no buffer: a null image comes back.
    EXPECT_TRUE(layoutBackgroundBuffer(in).isNull());
}

// A picture is judged by the size it decodes to, known before decoding: a GIF decodes to its
// logical screen whatever its frames (the reader reports the first frame's size), and a header
// that claims more than the limits is refused without allocating it.
TEST(BackgroundImport, PicturesAreJudgedByTheSizeTheyDecodeTo)
{
    struct Case {
        const char *file;
        QSize taken;        // invalid: refused as too large
    };
    const Case cases[] = {
        {"screen-20000x20000.gif", QSize()},   // 1.6 GB from 35 bytes
        {"claims-20000x20000.png", QSize()},
        {"screen-32001x2.gif", QSize()},       // a side beyond 32000
        {"screen-3000x2000.gif", QSize(3000, 2000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // QUINTORA_FIXTURES is a string macro, joined to the relative path at compile time.
        const BackgroundLoad load = loadBackground(QStringLiteral(QUINTORA_FIXTURES "/pictures/") + c.file, 1, 300);
        // ok must be true exactly when a size is expected, so a refused case never loads.
        EXPECT_EQ(load.ok, c.taken.isValid());
        if (c.taken.isValid()) {
            EXPECT_EQ(load.image.size(), c.taken);
            // Already in the layout's 32-bit form: the window makes no second copy.
            EXPECT_TRUE(load.image.format() == QImage::Format_RGB32
                        || load.image.format() == QImage::Format_ARGB32_Premultiplied);
        } else {
            EXPECT_EQ(load.message, kPictureTooLargeMessage);
        }
    }
}
