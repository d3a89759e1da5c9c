/*
 * Tests the numbered-PDF export and its helper functions. Each export test builds an
 * ExportSnapshot from baseJob, lays its positions out with placePositions, and runs
 * writeNumberedPdf. It then checks the outcome, the page texts read back, the progress callbacks,
 * the library log and the count of positions left out. Background helpers draw marks at known
 * places, so a rendered output page shows which background page it carries. Every export here
 * calls placePositions before writeNumberedPdf. The last test checks that one thread, eight
 * threads and the default thread count write byte-identical files.
 */
#include "export/exportrun.h"
#include "export/pdflibrary.h"
#include "support/loggingpdf.h"
#include "exportreadback.h"
#include "vardata/variabledatatable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace quintora;
using namespace quintora::test;

namespace {

// A job from 1 to 3 with one position one inch from the left and the top, "No. " and three
// digits, DejaVu Sans 12 points, no background.
ExportSnapshot baseJob()
{
    // Only position 0 is set; the expected texts throughout show one number per page unless a test
    // sets up another position.
    ExportSnapshot s;
    s.job.options.start = 1;
    s.job.options.end = 3;
    s.job.positions[0].left = 1;
    s.job.positions[0].top = 1;
    return s;
}

// Style that placePositions uses to lay out every position; the 12 point size is the one the
// expected texts and pixel probes were written against.
ExportTextStyle baseStyle()
{
    ExportTextStyle style;
    style.mainFont = QStringLiteral("DejaVuSans");
    style.mainSize = 12;
    style.micrFont = QStringLiteral("DejaVu Sans Mono");
    return style;
}

// Record of one run. The QTemporaryDir deletes the output file when the Export is destroyed, so a
// returned Export keeps the file readable for the checks.
struct Export {
    QTemporaryDir dir;
    QString file;
    // Replaced by the real outcome in run.
    ExportOutcome outcome = ExportOutcome::WriteFailed;
    QStringList log;
    // Each percent reported by the progress callback, in call order.
    std::vector<int> percents;
    int starts = 0;
    // Starts at -1 so a test can tell a count the export never wrote from a count of zero.
    std::int64_t leftOut = -1;
};

// Lays the positions out, exports with callbacks that record into e, then copies the library log.
// The lambdas capture e by reference and are only called inside writeNumberedPdf, before e is
// returned.
Export run(ExportSnapshot s, ExportKind kind = ExportKind::Up, ExportTextStyle style = baseStyle())
{
    Export e;
    e.file = e.dir.filePath(QStringLiteral("out.pdf"));
    // Layout must come before the export; the snapshot is a copy, so the caller's snapshot is
    // untouched.
    placePositions(s, style);
    LoggingPdf pdf;
    ExportProgress progress;
    progress.started = [&e] { ++e.starts; };
    progress.percent = [&e](int p) { e.percents.push_back(p); };
    // The export stores the number of positions it left out through this pointer.
    progress.leftOut = &e.leftOut;
    e.outcome = writeNumberedPdf(pdf, s, kind, e.file, progress);
    // Copied after the export so every line written during the run is included.
    e.log = pdf.log;
    return e;
}

// Background PDF whose page k shows a black square 100 k points from the left, 500 from the top.
QString backgroundPdf(const QTemporaryDir &dir, int pages)
{
    // The page count is in the name, so backgrounds of different lengths can share one directory
    // (one test makes a 3-page and a 2-page file in the same dir).
    const QString file = dir.filePath(QStringLiteral("background%1.pdf").arg(pages));
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF());
    // At 72 dots per inch with no margins, one unit is one point measured from the page corner, so
    // the square positions are in points.
    writer.setResolution(72);
    QPainter p(&writer);
    for (int k = 1; k <= pages; ++k) {
        if (k > 1)
            writer.newPage();
        // Page k gets a 50 point square; for k = 2 it spans x 200 to 250 and y 500 to 550, clear
        // of the square any other page would draw.
        p.fillRect(QRectF(100 * k, 500, 50, 50), Qt::black);
    }
    return file;
}

// Which background page a rendered output page shows (0: none).
int backgroundPageShown(const QString &file, int page)
{
    // Page indices here start at 0, as the loops over output pages show.
    const QImage image = renderPage(file, page);
    int shown = 0;
    // Probes the centre of square k at (100 k + 25, 525). If one square is dark, shown is that k;
    // a second dark square turns it into -1, so a page showing two background pages matches no
    // expected value.
    for (int k = 1; k <= 4; ++k)
        if (image.pixelColor(100 * k + 25, 525).lightness() < 60)
            shown = shown ? -1 : k;
    return shown;
}

// A hand-made PDF whose last page has no box at all.
QString backgroundWithUnmeasurablePage(const QTemporaryDir &dir)
{
    // Only the first two pages get this box; the third page object has none, and the Pages node
    // has none for it to inherit.
    const QByteArray box = "/MediaBox [0 0 612 792] ";
    QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R " + box + "/Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R " + box + "/Contents 6 0 R >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
        "<< /Length 0 >>\nstream\n\nendstream",
    };
    // The file is built by hand, so the cross-reference offsets must be the exact byte positions
    // of each object.
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, so it points at that object's "N 0
        // obj" line.
        offsets << int(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = int(pdf.size());
    // The table has one more entry than there are objects; entry 0 is the free-list head.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (int off : offsets)
        pdf += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    const QString file = dir.filePath(QStringLiteral("Broken.PDF"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(pdf);
    return file;
}

} // namespace

TEST(ExportRun, NumbersCopiesAndSkippedPagesInOrder)
{
    // Pages lists the expected text of each output page in order; an empty string is a skipped
    // page.
    struct Case {
        double start, end, increment, copies, skip;
        ExportKind kind;
        QStringList pages;
    } cases[] = {
        {1, 3, 1, 2, 1, ExportKind::Up,
         {"No. 001", "", "No. 001", "", "No. 002", "", "No. 002", "", "No. 003", "", "No. 003", ""}},
        {1, 10, 3, 1, 0, ExportKind::Up, {"No. 001", "No. 004", "No. 007", "No. 010"}},
        {1, 11, 3, 1, 0, ExportKind::Up, {"No. 001", "No. 004", "No. 007", "No. 010"}},
        {1, 9, 3, 1, 0, ExportKind::Up, {"No. 001", "No. 004", "No. 007"}},
        {5, 3, 1, 1, 0, ExportKind::Up, {}},
        {4, 4, 1, 2, 1, ExportKind::Up, {"No. 004", "", "No. 004", ""}},
        {1, 3, 1, 0, 2, ExportKind::Up, {}},
        {10, 1, 3, 1, 0, ExportKind::Down, {"No. 010", "No. 007", "No. 004", "No. 001"}},
        {10, 1, 4, 1, 0, ExportKind::Down, {"No. 010", "No. 006", "No. 002"}},
        {1, 3, 1, 1, 0, ExportKind::Down, {}},
        {1, 500, 1, 3, 2, ExportKind::Sample,
         {"No. 001", "", "", "No. 001", "", "", "No. 001", "", ""}},
        {500, 1, 1, 1, 0, ExportKind::Sample, {"No. 500"}},
        {1, 5, 1, 0, 0, ExportKind::Sample, {}},
        {1, 3, 1, 2.7, -1, ExportKind::Up, {"No. 001", "No. 001", "No. 002", "No. 002", "No. 003", "No. 003"}},
        {16777217, 16777219, 1, 1, 0, ExportKind::Up, {"No. 16777217", "No. 16777218", "No. 16777219"}},
    };
    // The cases cover several edge rules. A step that overshoots the end stops at the last number
    // within it (1 to 11 by 3 ends at 10). Zero copies or a wrong direction gives no pages. Sample
    // prints only the start number, once per copy. 2.7 copies print twice, and skip -1 adds no
    // blank pages. 16777217 is 2^24 + 1, the first integer a float cannot hold, so numbers past it
    // must stay exact.
    for (const Case &c : cases) {
        ExportSnapshot s = baseJob();
        s.job.options.start = c.start;
        s.job.options.end = c.end;
        s.job.options.increment = c.increment;
        s.job.options.copies = c.copies;
        s.job.options.skip = c.skip;
        const Export e = run(s, c.kind);
        ASSERT_EQ(e.outcome, ExportOutcome::Written);
        // An empty string means qpdf reported nothing about the file.
        EXPECT_EQ(qpdfProblems(e.file), QString());
        EXPECT_EQ(pageTexts(e.file), c.pages) << c.start << " " << c.end << " " << int(c.kind);
        // A well-formed run writes nothing to the library log.
        EXPECT_TRUE(e.log.isEmpty()) << e.log.join('\n').toStdString();
    }
}

// With 11 numbers, each tenth from 0 to 90 is reported exactly once, and 100 is never reported.
TEST(ExportRun, ProgressAtEachTenthOfTheRunOrOfTheSamplesCopies)
{
    ExportSnapshot s = baseJob();
    s.job.options.end = 11;
    Export e = run(s);
    // started fires exactly once per run.
    EXPECT_EQ(e.starts, 1);
    EXPECT_EQ(e.percents, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));

    s.job.options.start = 11;
    s.job.options.end = 1;
    e = run(s, ExportKind::Down);
    // Counting down 11 to 1 reports the same tenths as counting up.
    EXPECT_EQ(e.percents, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));

    s.job.options.start = 1;
    s.job.options.end = 4;
    e = run(s);
    // A run of four numbers reports only 0.
    EXPECT_EQ(e.percents, std::vector<int>{0});

    // Many numbers share each tenth: it is still told once.
    s.job.options.end = 2001;
    // 2001 numbers cover each tenth many times, but each percent still appears once.
    e = run(s);
    EXPECT_EQ(e.percents, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));

    s.job.options.end = 1;
    e = run(s);
    // A single number still starts the run but reports no percent.
    EXPECT_EQ(e.starts, 1);
    EXPECT_TRUE(e.percents.empty());

    // The sample's share is that of its copies.
    s.job.options.end = 11;
    e = run(s, ExportKind::Sample);
    // A sample never calls started, and with one copy it reports only 0 even though the range
    // spans 11 numbers.
    EXPECT_EQ(e.starts, 0);
    EXPECT_EQ(e.percents, std::vector<int>{0});
    s.job.options.copies = 25;
    // With 25 copies the sample's tenths follow its copies, from 0 to 90.
    e = run(s, ExportKind::Sample);
    EXPECT_EQ(e.percents, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
}

// Four numbers with one skipped page each give 8 output pages. The background page counter
// advances on every output page, skipped ones included, so a 3-page background shows
// 1,2,3,1,2,3,1,2.
TEST(ExportRun, PdfBackgroundPagesCycleOverEveryPage)
{
    QTemporaryDir dir;
    const QString three = backgroundPdf(dir, 3);
    ExportSnapshot s = baseJob();
    s.job.options.end = 4;
    s.job.options.skip = 1;
    s.background = BackgroundKind::Pdf;
    s.backgroundFile = three;
    s.backgroundOnSkipped = true;
    Export e = run(s);
    ASSERT_EQ(e.outcome, ExportOutcome::Written);
    EXPECT_EQ(qpdfProblems(e.file), QString());
    QStringList pages = pageTexts(e.file);
    ASSERT_EQ(pages.size(), 8);
    const int expected[] = {1, 2, 3, 1, 2, 3, 1, 2};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(backgroundPageShown(e.file, i), expected[i]) << i;
    // Index 2 is the second number, because index 1 is the first number's skipped page.
    EXPECT_EQ(pages[2], "No. 002");

    // Without the background on skipped pages they stay blank, and still advance the counter.
    s.backgroundFile = backgroundPdf(dir, 2);
    s.backgroundOnSkipped = false;
    e = run(s);
    pages = pageTexts(e.file);
    ASSERT_EQ(pages.size(), 8);
    for (int i = 0; i < 8; i += 2) {
        EXPECT_EQ(backgroundPageShown(e.file, i), 1) << i;
        EXPECT_EQ(backgroundPageShown(e.file, i + 1), 0) << i;
    }

    // The background page is stored once however many pages show it.
    s.backgroundFile = three;
    s.job.options.end = 30;
    s.job.options.skip = 0;
    e = run(s);
    // Size of a 30-page run, used as the base for the 60-page run below.
    const qint64 thirty = QFileInfo(e.file).size();
    s.job.options.end = 60;
    e = run(s);
    // Thirty more pages must add under 30,000 bytes, which holds only if the background is
    // referenced rather than stored on each page.
    EXPECT_LT(QFileInfo(e.file).size() - thirty, 30 * 1000);
}

TEST(ExportRun, UnmeasurableBackgroundPageStopsTheExportAndWritesNothing)
{
    QTemporaryDir dir;
    ExportSnapshot s = baseJob();
    s.job.options.end = 5;
    s.background = BackgroundKind::Pdf;
    s.backgroundFile = backgroundWithUnmeasurablePage(dir);
    const Export e = run(s);
    // A background page with no box gives BackgroundIssue rather than a file with that page
    // missing.
    EXPECT_EQ(e.outcome, ExportOutcome::BackgroundIssue);
    EXPECT_FALSE(QFile::exists(e.file));
    // No partial or temporary file may be left in the run's directory either.
    EXPECT_TRUE(QDir(e.dir.path()).entryList(QDir::Files).isEmpty());

    // A picture that cannot be read stops the export the same way.
    const QString junk = dir.filePath("scan.png");
    QFile f(junk);
    f.open(QIODevice::WriteOnly);
    f.write("not a picture");
    f.close();
    // The bytes are not an image, so reading them as a raster background fails with PictureIssue.
    s.background = BackgroundKind::Raster;
    s.backgroundFile = junk;
    EXPECT_EQ(run(s).outcome, ExportOutcome::PictureIssue);
}

TEST(ExportRun, RasterBackgroundWithoutAResolutionStopsWithThePicturesMessage)
{
    QTemporaryDir dir;
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString file = dir.filePath(QStringLiteral("scan.png"));
    ASSERT_TRUE(picture.save(file));
    // Zero, negative and NaN resolutions all give PictureIssue and leave the output directory
    // empty.
    for (double dpi : {0.0, -300.0, std::nan("")}) {
        ExportSnapshot s = baseJob();
        s.background = BackgroundKind::Raster;
        s.backgroundFile = file;
        s.resolution = dpi;
        const Export e = run(s);
        EXPECT_EQ(e.outcome, ExportOutcome::PictureIssue) << dpi;
        EXPECT_TRUE(QDir(e.dir.path()).entryList(QDir::Files).isEmpty()) << dpi;
    }
    // The message for this failure speaks of the picture, not of a PDF.
    EXPECT_TRUE(pictureIssueMessage().contains(QLatin1String("picture")));
    EXPECT_FALSE(pictureIssueMessage().contains(QLatin1String("PDF")));
}

TEST(ExportRun, GeometryNoPageCanHoldIsLeftOutAndLogged)
{
    QTemporaryDir dir;
    const QString background = backgroundPdf(dir, 1);
    // Row 1 prints "No. 001" as usual; row 2 (Add 1000) holds the absurd value.
    struct Case {
        // absurd sets the one bad value; logged is the text the log must contain, or empty when
        // nothing may be logged; texts are the numbers printed.
        const char *what;
        std::function<void(ExportSnapshot &)> absurd;
        QString logged;
        QStringList texts;
    } cases[] = {
        {"left 1e300", [](ExportSnapshot &s) { s.job.positions[1].left = 1e300; }, "Row 2 is left out", {"No. 001"}},
        {"top 1e308", [](ExportSnapshot &s) { s.job.positions[1].top = 1e308; }, "Row 2 is left out", {"No. 001"}},
        {"left 1e30", [](ExportSnapshot &s) { s.job.positions[1].left = 1e30; }, "Row 2 is left out", {"No. 001"}},
        {"text size 1e308", [](ExportSnapshot &s) { s.job.positions[1].textSize = 1e308; }, "Row 2 is left out",
         {"No. 001"}},
        {"text size 1001", [](ExportSnapshot &s) { s.job.positions[1].textSize = 1001; }, "Row 2 is left out",
         {"No. 001"}},
        {"angle 1e300", [](ExportSnapshot &s) { s.job.positions[1].angle = 1e300; }, "", {"No. 001", "No. 1001"}},
        {"angle infinite", [](ExportSnapshot &s) { s.job.positions[1].angle = HUGE_VAL; }, "Row 2 is left out",
         {"No. 001"}},
        {"background offset 1e300",
         [&background](ExportSnapshot &s) {
             s.background = BackgroundKind::Pdf;
             s.backgroundFile = background;
             s.backgroundX = 1e300;
         },
         "The background is left out", {"No. 001", "No. 1001"}},
        {"background offset -1e300 down",
         [&background](ExportSnapshot &s) {
             s.background = BackgroundKind::Pdf;
             s.backgroundFile = background;
             s.backgroundY = -1e300;
         },
         "The background is left out", {"No. 001", "No. 1001"}},
        {"page 1e30 inches wide", [](ExportSnapshot &s) { s.pageWidth = 72e30; }, "Invalid page width",
         {"No. 001", "No. 1001"}},
        {"page 1e300 high", [](ExportSnapshot &s) { s.pageHeight = 1e300; }, "Invalid page height",
         {"No. 001", "No. 1001"}},
    };
    for (const Case &c : cases) {
        ExportSnapshot s = baseJob();
        s.job.options.end = 1;
        // Adding 1000 makes row 2 print "No. 1001", so its text can be told apart from row 1's
        // "No. 001".
        s.job.positions[1].add = 1000;
        s.job.positions[1].left = 3;
        s.job.positions[1].top = 3;
        // Applied after the two good rows are set, so only the bad value differs from a normal
        // two-row page.
        c.absurd(s);
        const Export e = run(s);
        ASSERT_EQ(e.outcome, ExportOutcome::Written) << c.what;
        EXPECT_EQ(readerComplaints(e.file).toStdString(), "") << c.what;
        // Splits at whitespace followed by "No", giving one item per printed number: "No. 001 No.
        // 1001" becomes ["No. 001", "No. 1001"].
        EXPECT_EQ(pageTexts(e.file).join(' ').split(QRegularExpression("\\s+(?=No)")), c.texts) << c.what;
        // Positions left out are counted for the message at the end; the background is none.
        EXPECT_EQ(e.leftOut, QString(c.logged).startsWith("Row") ? 1 : 0) << c.what;
        if (QString(c.logged).isEmpty())
            EXPECT_TRUE(e.log.isEmpty()) << c.what << ": " << e.log.join('\n').toStdString();
        else
            EXPECT_TRUE(e.log.join('\n').contains(c.logged)) << c.what << ": " << e.log.join('\n').toStdString();
    }
}

// A text too long for any page is left out of its page and counted, judged before it is shaped
// (a data entry before it is even decoded): 50 MB cost what a short entry costs. A long text
// that a page can still hold is printed.
TEST(ExportRun, TextTooLongForAnyPageIsLeftOutBeforeItIsShaped)
{
    // The line expected for number 2, whose entry is the long one.
    const QString log2 = "Value error: Row 1 is left out of the page of number 2: its text is too long for any page.";
    const struct {
        const char *what;
        qsizetype entryLength;  // entry 2's; 0: numbers with a long prefix instead
        std::int64_t leftOut;
        QStringList logged;
    } cases[] = {
        {"entry of 5,000 characters", 5000, 0, {}},
        {"entry of 1 MB", 1 << 20, 1, {log2}},
        {"entry of 50 MB", 50 << 20, 1, {log2}},
        {"prefix of 300,000 characters", 0, 4, {}},
    };
    // Number n prints entry n, so entry 0 is never printed, and pages 1 and 4 show "one" and
    // "four".
    for (const auto &c : cases) {
        ExportSnapshot s = baseJob();
        s.job.options.end = 4;
        if (c.entryLength > 0) {
            s.job.options.type = NumberType::VariableData;
            s.job.options.prefixOn = false;
            s.job.variableData.imported = true;
            s.job.variableData.entries = VariableDataTable::fromStrings(
                {"", "one", QString(c.entryLength, QLatin1Char('x')), "three", "four"});
            // Count covers all five entries, including the unused entry 0.
            s.job.variableData.count = 5;
        } else {
            s.job.options.prefixOn = true;
            s.job.options.prefix = QString(300000, QLatin1Char('p'));
        }
        // Layout is done after the options are final, since prefix and type affect the texts being
        // laid out.
        placePositions(s, baseStyle());
        // One thread, and workers from the second number on.
        for (int threads : {1, 4}) {
            QTemporaryDir dir;
            const QString file = dir.filePath("out.pdf");
            LoggingPdf pdf;
            std::int64_t leftOut = -1;
            ExportProgress progress;
            progress.leftOut = &leftOut;
            QElapsedTimer clock;
            clock.start();
            ASSERT_EQ(writeNumberedPdf(pdf, s, ExportKind::Up, file, progress, threads), ExportOutcome::Written)
                << c.what;
            // The three-second limit checks that an oversized text is rejected cheaply rather than
            // shaped or decoded in full.
            EXPECT_LT(clock.elapsed(), 3000) << c.what << " " << threads;
            // One for an oversized entry, none for the 5,000-character entry, and four for the
            // long prefix, which affects every number.
            EXPECT_EQ(leftOut, c.leftOut) << c.what << " " << threads;
            if (c.entryLength > 0) {
                EXPECT_EQ(pdf.log, c.logged) << c.what << " " << threads;
                const QStringList pages = pageTexts(file);
                ASSERT_EQ(pages.size(), 4) << c.what;
                EXPECT_EQ(pages[0].trimmed(), "one") << c.what;
                // The second page is empty when its text was left out; otherwise it holds the
                // whole entry.
                EXPECT_EQ(pages[1].trimmed().size(), c.leftOut ? 0 : c.entryLength) << c.what << " " << threads;
                EXPECT_EQ(pages[3].trimmed(), "four") << c.what;
            } else {
                // The prefix case logs one line per number, and no text reaches any page.
                EXPECT_EQ(pdf.log.size(), 4) << c.what;
                EXPECT_TRUE(pageTexts(file).join("").trimmed().isEmpty()) << c.what;
            }
        }
    }
}

// exportPageTotal counts numbers times (copies + skipped pages). For example, 0 to 800 by 2 gives
// 401 numbers, and one skip doubles that to 802. Counting 10 down to 1 by 4 gives 3 numbers, each
// with 1 copy and 2 skips, for 9 pages. A sample counts only its copies and skips, 3 + 6 = 9.
TEST(ExportRun, PagesToExportCountEveryCopyAndSkippedPage)
{
    struct Case {
        double start, end, increment, copies, skip;
        ExportKind kind;
        double pages;
    } cases[] = {
        {1, 500, 1, 1, 0, ExportKind::Up, 500},
        {0, 800, 2, 1, 0, ExportKind::Up, 401},
        {0, 800, 2, 1, 1, ExportKind::Up, 802},
        {1, 3, 1, 2, 1, ExportKind::Up, 12},
        {1, 3, 1, 2.7, -1, ExportKind::Up, 6},
        {5, 3, 1, 1, 0, ExportKind::Up, 0},
        {1, 3, 1, 1, 0, ExportKind::Down, 0},
        {10, 1, 4, 1, 2, ExportKind::Down, 9},
        {1, 3, 1, 0, 2, ExportKind::Up, 0},
        {1, 500, 1, 3, 2, ExportKind::Sample, 9},
        {500, 1, 1, 1, 0, ExportKind::Sample, 1},
        {1, 5, 1, 0, 0, ExportKind::Sample, 0},
    };
    for (const Case &c : cases) {
        NumberingOptions o;
        o.start = c.start;
        o.end = c.end;
        o.increment = c.increment;
        o.copies = c.copies;
        o.skip = c.skip;
        EXPECT_EQ(exportPageTotal(o, c.kind), c.pages) << c.start << ".." << c.end << " kind " << int(c.kind);
    }
}

TEST(ExportRun, RasterBackgroundAtItsResolutionAndOffset)
{
    QTemporaryDir dir;
    // The picture is 300 by 150 pixels; at 150 dpi that is 2 by 1 inches.
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    const QString file = dir.filePath(QStringLiteral("scan.png"));
    ASSERT_TRUE(picture.save(file));
    ExportSnapshot s = baseJob();
    s.job.options.end = 1;
    s.job.positions[0].left = 0;  // no text over the picture
    s.background = BackgroundKind::Raster;
    s.backgroundFile = file;
    s.backgroundX = 36;
    s.backgroundY = 72;
    // Placed at (36, 72), the picture covers x 36 to 180 and y 72 to 144 in points.
    s.resolution = 150;  // 2 x 1 inches: 144 x 72 points
    const Export e = run(s);
    ASSERT_EQ(e.outcome, ExportOutcome::Written);
    EXPECT_EQ(qpdfProblems(e.file), QString());
    const QImage page = renderPage(e.file, 0);
    // Pure blue shows as high blue with little red; this excludes white and black pixels.
    auto blue = [&](int x, int y) { return page.pixelColor(x, y).blue() > 200 && page.pixelColor(x, y).red() < 60; };
    // These two probes lie just inside the top-left and bottom-right corners.
    EXPECT_TRUE(blue(38, 74));
    EXPECT_TRUE(blue(178, 142));
    // These four probes lie just outside the left, right, top and bottom edges, so a wrong scale
    // or offset fails at least one.
    EXPECT_FALSE(blue(33, 100));
    EXPECT_FALSE(blue(183, 100));
    EXPECT_FALSE(blue(100, 69));
    EXPECT_FALSE(blue(100, 147));
}

TEST(ExportRun, WriteFailureIsReportedAndNothingIsLeft)
{
    ExportSnapshot s = baseJob();
    placePositions(s, baseStyle());
    LoggingPdf pdf;
    QTemporaryDir dir;
    // The "missing" directory is never created, so the file cannot be opened for writing.
    const QString file = dir.filePath(QStringLiteral("missing/out.pdf"));
    // Called without progress callbacks or a thread count, using the defaults.
    EXPECT_EQ(writeNumberedPdf(pdf, s, ExportKind::Up, file), ExportOutcome::WriteFailed);
    EXPECT_FALSE(QFile::exists(file));
    // The failure is written to the library log as well as returned.
    EXPECT_FALSE(pdf.log.isEmpty());
}

TEST(ExportRun, FileThatStopsGrowingEndsTheRunWithOneReport)
{
    // The file may grow to 1 MB only, as on a full disk; writes past it fail instead of
    // raising the signal.
    rlimit saved{};
    // The current limit is saved so it can be restored once the test ends.
    getrlimit(RLIMIT_FSIZE, &saved);
    // Ignoring SIGXFSZ makes a write past the limit return an error instead of ending the process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit shrinks to 1 MiB; the hard limit stays, so the saved limit can be set
    // again.
    small.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int threads : {1, 8}) {
        ExportSnapshot s = baseJob();
        // A million numbers is far more than 1 MiB of output, so the limit is always hit mid-run.
        s.job.options.end = 1000000;
        placePositions(s, baseStyle());
        LoggingPdf pdf;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("out.pdf"));
        EXPECT_EQ(writeNumberedPdf(pdf, s, ExportKind::Up, file, {}, threads), ExportOutcome::WriteFailed);
        // However many writes fail and on however many threads, exactly one line is logged.
        EXPECT_EQ(pdf.log.size(), 1) << threads << ": " << pdf.log.join(" | ").toStdString();
        // Output must stop well short of a full million-page run.
        EXPECT_LT(pdf.bytesWritten(), 100 << 20) << threads;  // stopped soon after the failure
        // Hidden is included so no leftover dot-file in the directory goes unseen.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << threads;
    }
    // The limit and signal handler are restored; the loop uses only EXPECT checks, so this line is
    // always reached once the loop starts.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
}

// When several kind bits are set, only one prefix is used: File with Fatal gives "File error", and
// Warning with File gives "Warning". Values 0 and 0x1 give the bare message.
TEST(ExportRun, ConsoleLogLinesCarryTheFirstKindPrefix)
{
    struct Case {
        int kind;
        QString line;
    } cases[] = {
        {PdfLibrary::KindWarning, "Warning: m"},
        {PdfLibrary::KindSyntax, "Syntax error!: m"},
        {PdfLibrary::KindValue, "Value error: m"},
        {PdfLibrary::KindFont, "TrueType font error!: m"},
        {PdfLibrary::KindFile, "File error: m"},
        {PdfLibrary::KindFatal, "Fatal error: m"},
        {PdfLibrary::KindFile | PdfLibrary::KindFatal, "File error: m"},
        {PdfLibrary::KindWarning | PdfLibrary::KindFile, "Warning: m"},
        {0, "m"},
        {0x1, "m"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorLogLine(c.kind, "m"), c.line) << c.kind;
    // An empty message keeps its prefix and trailing space.
    EXPECT_EQ(errorLogLine(PdfLibrary::KindWarning, ""), "Warning: ");
}

TEST(ExportRun, BackgroundKindByTheLastExtension)
{
    // An empty path gives None whatever the name says.
    EXPECT_EQ(backgroundKind("", "a.pdf"), BackgroundKind::None);
    // Only the last extension decides, and its case is ignored. "scan.pdf.jpg" and a name with no
    // extension are Raster, while "a.b.PDF" is Pdf.
    EXPECT_EQ(backgroundKind("/x/Scan.PDF", "Scan.PDF"), BackgroundKind::Pdf);
    EXPECT_EQ(backgroundKind("/x/a", "scan.pdf.jpg"), BackgroundKind::Raster);
    EXPECT_EQ(backgroundKind("/x/a", "scan"), BackgroundKind::Raster);
    EXPECT_EQ(backgroundKind("/x/a", "a.b.PDF"), BackgroundKind::Pdf);
}

// ---- pages made on several threads ----

namespace {

// Uses the real PdfLibrary rather than the logging one. The thread count is in the file name, so
// the three outputs of a case sit side by side in the caller's directory, which outlives this
// function.
QString exportWith(const ExportSnapshot &s, int threads, const QTemporaryDir &dir)
{
    const QString file = dir.filePath(QStringLiteral("threads%1.pdf").arg(threads));
    PdfLibrary pdf;
    EXPECT_EQ(writeNumberedPdf(pdf, s, ExportKind::Up, file, {}, threads), ExportOutcome::Written);
    return file;
}

} // namespace

TEST(ExportThreads, EveryThreadCountWritesTheSameBytes)
{
    QTemporaryDir dir;
    const QString background = backgroundPdf(dir, 3);
    struct Case {
        const char *label;
        double sheets, copies, skips;
        bool background, lineBreaks;
        // Members after lineBreaks default, so most cases give only the first five values.
        NumberType type = NumberType::Standard;
        const char *prefix = "No. ";
        const char *suffix = "";
    } cases[] = {
        {"ten thousand sheets on a background", 10000, 1, 0, true, false},
        {"copies and skipped pages", 300, 2, 1, true, false},
        {"variable data", 200, 1, 0, false, true},
        // Texts made by the workers, in two fonts; and a prefix whose line end sends every page
        // back to the document's own thread once the workers run.
        {"letters framed", 600, 1, 0, false, false, NumberType::UpperLetters, "(", ")"},
        {"check mode", 600, 1, 0, true, false, NumberType::CheckMode, "A", "C"},
        {"a prefix on two lines", 300, 1, 1, true, false, NumberType::Standard, "No.\n"},
        {"lower letters, skipped pages", 600, 1, 2, true, false, NumberType::LowerLetters},
    };
    for (const Case &c : cases) {
        ExportSnapshot s = baseJob();
        s.job.options.end = c.sheets;
        s.job.options.copies = c.copies;
        s.job.options.skip = c.skips;
        s.job.options.type = c.type;
        s.job.options.prefix = QString::fromUtf8(c.prefix);
        s.job.options.suffix = QString::fromUtf8(c.suffix);
        // The suffix is switched on only when the case gives a non-empty one.
        s.job.options.suffixOn = *c.suffix != 0;
        s.textColor = QColor(255, 0, 0);
        // Eight rows: four upright at x 200 with tops 60, 150, 240 and 330, and four turned 90
        // degrees at x 560 with tops 150 to 420. For example, row 5 sits at left 560, top 60 + 90
        // + 90 = 240, and adds 2500 to the number.
        for (int row = 0; row < 8; ++row) {
            Position &p = s.job.positions[size_t(row)];
            p.left = row < 4 ? 200 : 560;
            p.top = 60 + 90 * (row % 4) + (row < 4 ? 0 : 90);
            p.angle = row < 4 ? 0 : 90;
            p.add = 500 * row;
        }
        if (c.background) {
            s.background = BackgroundKind::Pdf;
            s.backgroundFile = background;
            s.backgroundOnSkipped = true;
        }
        if (c.lineBreaks) {
            s.job.options.type = NumberType::VariableData;
            QStringList entries;
            // 201 entries, so numbers 1 to 200 each have one. Every seventh entry holds a line
            // break.
            for (int i = 0; i <= 200; ++i)
                entries << (i % 7 == 0 ? QStringLiteral("line %1\nand more").arg(i) : QStringLiteral("entry %1").arg(i));
            s.job.variableData.imported = true;
            s.job.variableData.entries = VariableDataTable::fromStrings(entries);
            s.job.variableData.count = int(entries.size());
        }
        ExportTextStyle style = baseStyle();
        // unitScale is set to 1 before layout, so every thread count lays out the same positions.
        style.unitScale = 1;
        placePositions(s, style);
        // 0: the default, whose workers take the pages over part way through a long run.
        const QString one = exportWith(s, 1, dir), eight = exportWith(s, 8, dir), byDefault = exportWith(s, 0, dir);
        EXPECT_EQ(qpdfProblems(one), QString()) << c.label;
        EXPECT_EQ(qpdfProblems(eight), QString()) << c.label;
        // The three files are compared as returned by bytesWithoutId. A non-empty first file keeps
        // two empty results from passing as equal.
        const QByteArray a = bytesWithoutId(one), b = bytesWithoutId(eight), d = bytesWithoutId(byDefault);
        EXPECT_FALSE(a.isEmpty()) << c.label;
        EXPECT_TRUE(a == b) << c.label << ": " << a.size() << " and " << b.size() << " bytes";
        EXPECT_TRUE(a == d) << c.label << " (default threads): " << a.size() << " and " << d.size() << " bytes";
    }
}
