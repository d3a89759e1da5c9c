// One rule says what fits on a page: the Quick Layout, the preview and the export leave out
// exactly the same positions.

#include "export/exportrun.h"
#include "export/pdflibrary.h"
#include "support/loggingpdf.h"
#include "job/numbertext.h"
#include "job/pagescene.h"
#include "job/pagesetup.h"
#include "job/textgeometry.h"
#include "preview/previewscene.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quintora;
using quintora::test::LoggingPdf;

namespace {

// Row 1 at one inch, row 2 with the values of the case; a letter page, inches.
JobSnapshot job(double left, double top, double size, double angle)
{
    JobSnapshot job;
    job.options.start = 1;
    job.options.end = 1;
    // Row 1 sits one inch in on a 12-point text and always fits, so a fitting row 2 gives two
    // texts and a rejected one gives one.
    job.positions[0] = Position{0, 12, 0, 1, 1};
    job.positions[1] = Position{1000, size, angle, left, top};
    return job;
}

int layoutTexts(const JobSnapshot &job)
{
    LayoutSceneInputs in;
    in.job = job;
    in.pageSize = QSizeF(612, 792);
    // A 612 x 792-point letter page at 72 points a unit, so case values in inches become points.
    in.unitPoints = 72;
    in.style.families = QStringList{QStringLiteral("DejaVu Sans")};
    in.style.mainFont = 0;
    in.style.mainFontName = QStringLiteral("DejaVuSans");
    in.style.customFontIndex = QList<int>(129, 0);
    return int(sceneTexts(layoutScene(in)).size());
}

int previewTexts(const JobSnapshot &job)
{
    PreviewPage page;
    page.job = job;
    page.style.families = QStringList{QStringLiteral("DejaVu Sans")};
    page.style.fontRow = 0;
    page.style.mainFontName = QStringLiteral("DejaVuSans");
    // The preview is measured the same way as the layout: the number of texts in its scene.
    const PreviewScene scene =
        previewScene(page, beginNumberText(page.job, NumberTextUser::Preview), 693, 668, QImage());
    return int(sceneTexts(scene.scene).size());
}

// Whether the export left row 2 out (and said so).
bool exportLeavesOut(const JobSnapshot &job)
{
    ExportSnapshot s;
    s.job = job;
    ExportTextStyle style;
    style.mainFont = QStringLiteral("DejaVuSans");
    style.mainSize = 12;
    style.micrFont = QStringLiteral("DejaVu Sans Mono");
    // The positions are placed with the style before the snapshot is written.
    placePositions(s, style);
    QTemporaryDir dir;
    LoggingPdf pdf;
    ExportProgress progress;
    const ExportOutcome outcome =
        writeNumberedPdf(pdf, s, ExportKind::Up, dir.filePath(QStringLiteral("out.pdf")), progress);
    // A left-out row does not stop the export: the outcome is still Written and the omission is
    // only logged.
    EXPECT_EQ(outcome, ExportOutcome::Written);
    return pdf.log.join('\n').contains(QLatin1String("Row 2 is left out"));
}

} // namespace

TEST(FitRule, LayoutPreviewAndExportLeaveOutTheSamePositions)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The page is 8.5 x 11 inches: an anchor may lie 14,400 points (200 inches) beyond it.
    const struct {
        const char *what;
        double left, top, size, angle;
        bool fits;
    } cases[] = {
        {"an ordinary place", 3, 3, 12, 0, true},
        {"angle 1e300", 3, 3, 12, 1e300, true},
        {"angle -720.5", 3, 3, 12, -720.5, true},
        {"angle infinite", 3, 3, 12, inf, false},
        {"angle not a number", 3, 3, 12, nan, false},
        {"left at the limit", 208.5, 3, 12, 0, true},
        {"left beyond the limit", 209, 3, 12, 0, false},
        {"top at the limit", 3, 211, 12, 0, true},
        {"top beyond the limit", 3, 211.5, 12, 0, false},
        {"left 1e30", 1e30, 3, 12, 0, false},
        {"top infinite", 3, inf, 12, 0, false},
        {"text size 1000", 3, 3, 1000, 0, true},
        {"text size 1000.5", 3, 3, 1000.5, 0, false},
        {"text size infinite", 3, 3, inf, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The rule is checked directly in points first, then through the layout, preview and
        // export, which must all agree with it.
        EXPECT_EQ(placedTextFits(c.left * 72, c.top * 72, c.size, c.angle, 612, 792), c.fits);
        const JobSnapshot j = job(c.left, c.top, c.size, c.angle);
        // Two texts when row 2 fits, otherwise only row 1.
        EXPECT_EQ(layoutTexts(j), c.fits ? 2 : 1);
        EXPECT_EQ(previewTexts(j), c.fits ? 2 : 1);
        EXPECT_EQ(exportLeavesOut(j), !c.fits);
    }
}

TEST(FitRule, AHugeAngleTurnsTheTextAsTheExportDoes)
{
    // 1e300 degrees is a whole number of degrees, 1e300 mod 360 of them beyond whole turns.
    const double reduced = std::fmod(1e300, 360.0);
    const QTransform huge = textPlacement(QPointF(100, 100), 1e300, 0, 50);
    const QTransform same = textPlacement(QPointF(100, 100), reduced, 0, 50);
    // The point 50 along the text's baseline must land where the reduced angle puts it, to within
    // 1e-9 in each coordinate.
    EXPECT_NEAR(huge.map(QPointF(50, 0)).x(), same.map(QPointF(50, 0)).x(), 1e-9);
    EXPECT_NEAR(huge.map(QPointF(50, 0)).y(), same.map(QPointF(50, 0)).y(), 1e-9);
}
