// The preview's page scene and its drawing, painted into a QImage and probed.
#include "preview/previewscene.h"

#include "job/fontlist.h"

#include <QFontDatabase>
#include <QPainter>
#include <gtest/gtest.h>

using namespace quintora;

namespace {

// Prefers DejaVu Sans or Liberation Sans when installed, otherwise takes the first family, or an
// empty name when none are listed.
QString anyFamily()
{
    const QStringList families = QFontDatabase::families();
    for (const QString &f : {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")})
        if (families.contains(f))
            return f;
    return families.value(0);
}

// A letter page with bare numbers, one family at fontRow 0 and a fixed caption; each drawing test
// varies only what it probes.
PreviewPage letterPage()
{
    PreviewPage page;
    page.job.options.prefixOn = false;
    page.job.options.leadingZeros = false;
    page.style.families = {anyFamily()};
    page.style.fontRow = 0;
    page.style.mainFontName = QStringLiteral("DejaVuSans");
    page.caption = QStringLiteral("Page: 1");
    return page;
}

// The magenta fill marks every pixel the scene leaves unpainted, so a test can check that the
// surround covers the canvas. Each call starts its own preview number-text run.
QImage paint(const PreviewPage &page, QSize canvas = {693, 668}, const QImage &background = {})
{
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    const PreviewScene scene = previewScene(page, beginNumberText(page.job, NumberTextUser::Preview), canvas.width(),
                                            canvas.height(), background);
    paintPreview(painter, scene);
    painter.end();
    return image;
}

// The colour at a point, or the nearest pixel of the wanted colour within one pixel.
bool near(const QImage &image, QPointF at, QColor wanted)
{
    // Flooring puts a point such as 40.5 on pixel 40. Neighbours outside the image are skipped, so
    // probes at the canvas edge stay in range.
    const int x0 = int(std::floor(at.x())), y0 = int(std::floor(at.y()));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x0 + dx, y0 + dy) && QColor(image.pixel(x0 + dx, y0 + dy)) == wanted)
                return true;
    return false;
}

QColor grey(int n) { return QColor(n, n, n); }

// The bounding box of the pixels of one colour.
QRect inkBox(const QImage &image, QColor ink)
{
    // Unites a 1 x 1 rectangle per matching pixel. An absent colour leaves the null QRect that
    // tests compare with QRect().
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == ink)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// Ruler lines are found by their colour 217, 217, 255 and count as vertical when both ends share
// x. A letter page in inches has 9 vertical and 11 horizontal lines, and the caption box's top
// edge lies 40 pixels above the canvas bottom.
TEST(PreviewScene, RulersAndCaptionBoxAsTheFiguresGive)
{
    const PreviewPage page = letterPage();
    const PreviewScene scene = previewScene(page, beginNumberText(page.job, NumberTextUser::Preview), 693, 668, {});
    int vertical = 0, horizontal = 0;
    for (const SceneItem &item : scene.scene.items)
        if (const auto *line = std::get_if<SceneLine>(&item); line && line->color == QColor(217, 217, 255))
            (line->line.x1() == line->line.x2() ? vertical : horizontal)++;
    const QPointF captionBox = scene.captionBox.topLeft();
    EXPECT_EQ(vertical, 9);
    EXPECT_EQ(horizontal, 11);
    EXPECT_NEAR(captionBox.x(), 283.5, 1e-9);
    EXPECT_NEAR(captionBox.y(), 628, 1e-9);
}

// On a screen's 96 dpi the caption of the last pages is wider than the form's box: the box holds
// it whole, about the same middle, and a short caption keeps the form's box.
TEST(PreviewScene, TheCaptionBoxHoldsTheWholeCaption)
{
    const QSize canvas(693, 668);
    for (const char *caption : {"Page: 1", "Page: 1000000000", "Page: 2147483647", "Page: 999999997 - 999999999",
                                "Page: 2147483646001 - 2147483647000"}) {
        PreviewPage page = letterPage();
        page.caption = QString::fromLatin1(caption);
        QImage image(canvas, QImage::Format_RGB32);
        // 3780 dots per metre is about 96 per inch.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        QPainter painter(&image);
        paintPreview(painter, previewScene(page, beginNumberText(page.job, NumberTextUser::Preview), canvas.width(),
                                           canvas.height(), {}));
        painter.end();
        // The caption's ink in the box's band, and the box's fill beside it on both sides.
        QRect ink;
        // The band from 39 to 19 pixels above the bottom holds the caption. Ink darker than grey
        // 50 is its text, not the box's outline.
        for (int y = canvas.height() - 39; y < canvas.height() - 18; ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (qGray(image.pixel(x, y)) < 50)   // darker than the box's outline
                    ink |= QRect(x, y, 1, 1);
        SCOPED_TRACE(caption);
        ASSERT_FALSE(ink.isEmpty());
        // The box's fill must still show three pixels beyond the ink on each side, so the box is
        // wider than every caption. The ink's middle must lie within 2 pixels of the canvas
        // middle.
        const int middle = ink.center().y();
        for (int x : {ink.left() - 3, ink.right() + 3})
            EXPECT_EQ(QColor(image.pixel(x, middle)), grey(235)) << x;
        EXPECT_NEAR(ink.center().x(), canvas.width() / 2, 2);
        // The short caption keeps the standard box, whose fill reaches 60 pixels left of the
        // middle.
        if (QLatin1String(caption) == QLatin1String("Page: 1"))
            EXPECT_EQ(QColor(image.pixel(int(canvas.width() * 0.5 - 60), middle)), grey(235));
    }
}

// Margins of 1 put the margin lines one inch in, and u is pixels per inch. In both modes the page
// stays white, its outline is grey 100, and the canvas's three leftmost columns are 100, 140 and
// 170. The surround is 180 in light mode and 40 in dark, and the strip just right of and below the
// page is 170 or 20.
TEST(PreviewScene, ColoursOfTheFrameLightAndDark)
{
    for (bool dark : {false, true}) {
        PreviewPage page = letterPage();
        page.dark = dark;
        page.sideMargin = page.topMargin = 1;
        const QImage image = paint(page);
        const PreviewView v = previewView(693, 668, 612, 792);
        const double u = 72 * v.scale;
        const QPointF o = v.origin;
        SCOPED_TRACE(dark ? "dark" : "light");
        EXPECT_TRUE(near(image, {40, 300}, dark ? grey(40) : grey(180)));
        EXPECT_EQ(QColor(image.pixel(0, 300)), grey(100));
        EXPECT_EQ(QColor(image.pixel(1, 300)), grey(140));
        EXPECT_EQ(QColor(image.pixel(2, 300)), grey(170));
        EXPECT_TRUE(near(image, o + QPointF(200, 300), Qt::white));               // page stays white
        EXPECT_TRUE(near(image, o + QPointF(0, 300), grey(100)));                 // outline
        EXPECT_TRUE(near(image, o + QPointF(v.pixelWidth + 1, 300), dark ? grey(20) : grey(170)));
        EXPECT_TRUE(near(image, o + QPointF(200, v.pixelHeight + 1), dark ? grey(20) : grey(170)));
        // Each margin line is probed 2.5 inches along, away from the corner where the other line
        // crosses.
        EXPECT_TRUE(near(image, o + QPointF(u, 2.5 * u), QColor(255, 0, 0)));          // margins at 1 in
        EXPECT_TRUE(near(image, o + QPointF(2.5 * u, u), QColor(255, 0, 0)));
        EXPECT_TRUE(near(image, o + QPointF(u * 2, 0.5 * u), QColor(217, 217, 255)));   // ruler at 2 in
        // The caption box is grey 235 below the text, and its top edge, 40 pixels above the
        // bottom, is grey 75.
        EXPECT_TRUE(near(image, {693 * 0.5 - 50, 668 - 22}, grey(235)));                // caption box
        EXPECT_TRUE(near(image, {693 * 0.5 - 30, 668 - 40}, grey(75)));
    }
}

// With rulers and margins off, neither line colour appears. The 458-pixel-wide green background
// begins about one pixel right of the page origin and shows 457 columns. An offset of 1 moves it
// one inch, 72 * scale pixels, and its right side is cut at the page edge.
TEST(PreviewScene, OptionsSwitchRulersMarginsAndBackground)
{
    PreviewPage page = letterPage();
    page.showRulers = false;
    page.showMargins = false;
    QImage background(458, 593, QImage::Format_RGB32);
    background.fill(QColor(0, 128, 0));
    page.showBackground = true;
    const QImage image = paint(page, {693, 668}, background);
    const PreviewView v = previewView(693, 668, 612, 792);
    EXPECT_EQ(inkBox(image, QColor(217, 217, 255)), QRect());
    EXPECT_EQ(inkBox(image, QColor(255, 0, 0)), QRect());
    const QRect green = inkBox(image, QColor(0, 128, 0));
    EXPECT_NEAR(green.left(), v.origin.x() + 1, 1.5);
    EXPECT_NEAR(green.width(), 457, 1.5);
    // A background offset moves it by the job's unit; what leaves the page is cut off.
    page.backgroundLeft = 1;
    const QRect moved = inkBox(paint(page, {693, 668}, background), QColor(0, 128, 0));
    EXPECT_NEAR(moved.left() - green.left(), 72 * v.scale, 1.5);
    EXPECT_LE(moved.right(), int(v.origin.x() + v.pixelWidth + 2));
}

// Every position points to family 1 except index 3, which points to 99, outside the three-family
// list. A cell's font name picks family and style only with multipleFonts on and a cell other than
// any case of No; otherwise the main name decides, BoldOblique giving style 3. An out-of-list
// index keeps the main family but takes the cell's style, and check mode gives row 0 the MICR
// family.
TEST(PreviewScene, FontChoiceFollowsOverridesAndCheckMode)
{
    PreviewTextStyle style;
    style.families = {"Main Family", "Other Family", "Micr Family"};
    style.fontRow = 0;
    style.mainFontName = "Helvetica-BoldOblique";
    style.overrideIndex = QList<int>(129, 1);
    style.overrideIndex[3] = 99;
    style.micrFamily = "Micr Family";
    struct Case { bool multiple; NumberType type; int row; const char *cell; const char *family; int style; };
    const Case cases[] = {
        {false, NumberType::Standard, 1, "Times-Roman", "Main Family", 3},   // override only with multiple fonts
        {true, NumberType::Standard, 1, "Times-Roman", "Other Family", 0},
        {true, NumberType::Standard, 1, "nO", "Main Family", 3},             // any case of No
        {true, NumberType::Standard, 1, "Arial-BoldMT", "Other Family", 2},
        {true, NumberType::Standard, 3, "Arial-BoldMT", "Main Family", 2},   // index outside the list
        {false, NumberType::CheckMode, 0, "No", "Micr Family", 3},            // the MICR line
        {false, NumberType::CheckMode, 1, "No", "Main Family", 3},
    };
    for (const Case &c : cases) {
        style.multipleFonts = c.multiple;
        const PreviewFont font = previewFont(style, c.type, c.row, QString::fromLatin1(c.cell));
        EXPECT_EQ(font.family, QString::fromLatin1(c.family)) << c.cell << " row " << c.row;
        EXPECT_EQ(font.style, c.style) << c.cell << " row " << c.row;
    }
    style.fontRow = -1;
    EXPECT_EQ(previewFont(style, NumberType::Standard, 0, "No").family, "Main Family");
}

TEST(PreviewScene, TextsAreAnchoredOnTheirBaselineAndTurnedCounterClockwise)
{
    const QColor ink(0, 0, 255);
    const PreviewView v = previewView(693, 668, 612, 792);
    const double u = 72 * v.scale;
    // Draws one blue text at the given left and top in inches, with the given size, angle and
    // alignment. Starting the run at 88888 makes the text wide enough to measure.
    auto drawOne = [&](double left, double top, double size, double angle, int alignment) {
        PreviewPage page = letterPage();
        page.showRulers = page.showMargins = false;
        page.style.color = ink;
        page.style.alignment = alignment;
        page.job.options.start = 88888;
        page.job.positions[0] = {0, size, angle, left, top, "No"};
        return inkBox(paint(page), ink);
    };
    // The anchor is 3 inches right and 4 down from the page origin. Digits have no descenders, so
    // the ink's bottom is the baseline.
    const QPointF anchor = v.origin + QPointF(3 * u, 4 * u);
    const QRect upright = drawOne(3, 4, 24, 0, 0);
    ASSERT_FALSE(upright.isEmpty());
    EXPECT_NEAR(upright.left(), anchor.x(), 3);
    EXPECT_NEAR(upright.bottom(), anchor.y(), 2);
    const QRect right = drawOne(3, 4, 24, 0, 2);
    EXPECT_NEAR(right.right(), anchor.x(), 4);   // the advance holds the last glyph's side bearing
    const QRect centred = drawOne(3, 4, 24, 0, 1);
    EXPECT_NEAR((centred.left() + centred.right()) / 2.0, anchor.x(), 3);

    // At 90 degrees the text reads upwards with its left end on the anchor.
    const QRect up = drawOne(3, 4, 24, 90, 0);
    EXPECT_NEAR(up.bottom(), anchor.y(), 3);
    EXPECT_LT(up.top(), anchor.y() - 30);
    EXPECT_NEAR(up.right(), anchor.x(), 3);
    EXPECT_GT(up.height(), up.width());
    // At -90 it reads downwards from the anchor.
    const QRect down = drawOne(3, 4, 24, -90, 0);
    EXPECT_NEAR(down.top(), anchor.y(), 3);
    EXPECT_NEAR(down.left(), anchor.x(), 3);

    // Nothing for a left of 0 or a size of 0; a left of -0.5 is drawn and cut off at the page.
    EXPECT_TRUE(drawOne(0, 2, 24, 0, 0).isEmpty());
    EXPECT_TRUE(drawOne(2, 2, 0, 0, 0).isEmpty());
    EXPECT_TRUE(drawOne(2, 2, 5000, 0, 0).isEmpty());   // beyond any page
    const QRect cut = drawOne(-0.5, 2, 24, 0, 0);
    ASSERT_FALSE(cut.isEmpty());
    // The cut text must not reach left of the page origin.
    EXPECT_GE(cut.left(), int(v.origin.x()));
}

// A page of zero width or height draws no white page, but the caption box still appears and no
// magenta remains, so the surround fills the whole canvas.
TEST(PreviewScene, DegeneratePageDrawsOnlyTheSurroundAndCaption)
{
    for (auto [w, h] : {std::pair{0.0f, 0.0f}, std::pair{0.0f, 500.0f}}) {
        PreviewPage page = letterPage();
        page.pageWidth = w;
        page.pageHeight = h;
        page.job.positions[0] = {0, 24, 0, 1, 1, "No"};
        const QImage image = paint(page);
        EXPECT_EQ(inkBox(image, Qt::white), QRect());
        EXPECT_TRUE(near(image, {693 * 0.5 - 50, 668 - 22}, grey(235)));
        EXPECT_EQ(inkBox(image, Qt::magenta), QRect());
    }
}

#include "export/exportrun.h"

// For each type, direction and alignment, the preview's 12 texts on pages 1 to 4 must equal what
// numbertext gives the export. The run goes from 100 by 5 with 2 copies, a skip of 1, a prefix and
// a suffix. placePositions turns the copied job into anchors at the page's unit scale, and these
// must match the preview's to 1e-9, with equal angle, size and alignment.
TEST(PreviewScene, AgreesWithTheExportOnTextsAndAnchors)
{
    const NumberType types[] = {NumberType::Standard, NumberType::UpperLetters, NumberType::LowerLetters,
                                NumberType::CheckMode, NumberType::VariableData};
    for (NumberType type : types) {
        for (CountDirection direction : {CountDirection::Up, CountDirection::Down}) {
            PreviewPage page = letterPage();
            NumberingOptions &o = page.job.options;
            o.type = type;
            o.start = 100;
            o.end = direction == CountDirection::Up ? 200 : 1;
            o.direction = direction;
            o.increment = 5;
            o.copies = 2;
            o.skip = 1;
            o.prefixOn = true;
            o.prefix = "No. ";
            o.suffix = "-S";
            page.job.variableData.imported = true;
            QStringList entries;
            // 250 entries cover page 4 plus the largest add, 33, so variable data never runs out
            // here.
            for (int i = 0; i < 250; ++i)
                entries << QStringLiteral("entry %1").arg(i);
            page.job.variableData.entries = VariableDataTable::fromStrings(entries);
            page.job.variableData.count = 250;
            const double angles[] = {0, 90, -30};
            // Every row gets its own values, with angles cycling through 0, 90 and -30, so a
            // mismatch in any field shows on some row.
            for (int r = 0; r < 12; ++r)
                page.job.positions[size_t(r)] = {double(r * 3), 10.0 + r, angles[r % 3], 0.5 + r * 0.6, 1 + r * 0.7, "No"};
            for (int alignment : {0, 1, 2}) {
                page.style.alignment = alignment;
                ExportSnapshot exported;
                exported.job = page.job;
                ExportTextStyle style;
                style.unitScale = page.scalenumber;
                placePositions(exported, style);
                const NumberTextRun exportRun = beginNumberText(exported.job, NumberTextUser::Export);
                const NumberRun numbers(o);
                for (int v = 1; v <= 4; ++v) {
                    page.page = v;
                    const PreviewScene scene =
                        previewScene(page, beginNumberText(page.job, NumberTextUser::Preview), 693, 668, {});
                    const std::vector<SceneText> texts = sceneTexts(scene.scene);
                    ASSERT_EQ(texts.size(), 12u);
                    for (int r = 0; r < 12; ++r) {
                        SCOPED_TRACE(QStringLiteral("type %1 page %2 row %3").arg(int(type)).arg(v).arg(r).toStdString());
                        EXPECT_EQ(texts[r].text, numbertext(exported.job, exportRun, r, numbers.number(v), v));
                        EXPECT_NEAR(texts[r].anchor.x(), exported.positions[r].x, 1e-9);
                        EXPECT_NEAR(texts[r].anchor.y(), exported.positions[r].y, 1e-9);
                        EXPECT_EQ(texts[r].angle, exported.positions[r].angle);
                        EXPECT_EQ(texts[r].size, exported.positions[r].size);
                        EXPECT_EQ(texts[r].alignment, alignment);
                    }
                }
            }
        }
    }
}
