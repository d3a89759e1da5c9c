// The page renderer: the layout's mapping, the scene it builds and what paintPage draws,
// checked through the view and by probing pixels of a QImage.
#include "job/pagepainter.h"
#include "job/pagescene.h"
#include "job/pageview.h"
#include "job/textgeometry.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace quintora;

namespace {

// The canvas every view here is laid out in; edge pixels probed below (734, 451) and the page's
// centred origin follow from its 735 by 452 size.
const QSize kCanvas(735, 452);

// Lays out a page (Letter, 612 by 792 points, by default) at a zoom step with wide and tall scroll
// values; zoom 2 gives the vertical scale 436 and the horizontal 500, and the last argument 72 is
// the points per unit.
PageView letterView(int zoom = 2, int wide = 0, int tall = 0, float w = 612, float h = 792)
{
    return layoutView(w, h, zoomScaleval(zoom), zoomScalevalhor(zoom), kCanvas, wide, tall, 72);
}

// Paints onto a white RGB32 image, so any pixel the painter leaves alone reads pure white, which
// inkBox relies on.
QImage paint(const PageView &view, const PageScene &scene, PageAppearance a = {}, QSize size = kCanvas)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, view, scene, a);
    return img;
}

QColor at(const QImage &img, int x, int y) { return img.pixelColor(x, y); }

// The colour lies on the pixel or one of its neighbours (a two-pixel pen straddles its place).
bool near(const QImage &img, int x, int y, const QColor &c)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (img.pixelColor(x + dx, y + dy) == c)
                return true;
    return false;
}

// The box of the pixels that differ from white.
QRect inkBox(const QImage &img, const QRect &area)
{
    // The box starts inverted, with l and t at INT_MAX and r and b at -1, so the first ink pixel
    // sets all four; if no pixel differs, r stays -1 and an empty QRect is returned, which callers
    // check with isNull.
    int l = INT_MAX, t = INT_MAX, r = -1, b = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
            }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

// Inputs for a Letter page in inches (72 points per unit) with DejaVu Sans as the only family;
// customFontIndex has 129 entries, each 0 (the first family), until a test changes one.
LayoutSceneInputs letterInputs()
{
    LayoutSceneInputs in;
    in.pageSize = QSizeF(612, 792);
    in.unitPoints = 72;
    in.style.families = QStringList{QStringLiteral("DejaVu Sans")};
    in.style.mainFont = 0;
    in.style.mainFontName = QStringLiteral("DejaVuSans");
    in.style.customFontIndex = QList<int>(129, 0);
    return in;
}

// Keeps only the text items of a scene, in scene order, so tests can count and index the drawn
// strings while other items are skipped.
std::vector<SceneText> texts(const PageScene &s)
{
    std::vector<SceneText> out;
    for (const SceneItem &i : s.items)
        if (const auto *t = std::get_if<SceneText>(&i))
            out.push_back(*t);
    return out;
}

} // namespace

TEST(PageView, ZoomTableAndScrollRanges)
{
    struct Row {
        float scaleval, scalevalhor;
        int tall, wide;
    };
    // Each row's two limits equal its scale divided by 20 and truncated: 436 / 20 = 21.8 gives 21,
    // and 500 / 20 = 25.
    const Row table[kZoomStepCount] = {{218, 250, 10, 12},    {327, 375, 16, 18},    {436, 500, 21, 25},
                                       {872, 1000, 43, 50},   {1744, 2000, 87, 100}, {2616, 3000, 130, 150},
                                       {3488, 4000, 174, 200}, {4360, 5000, 218, 250}, {5232, 6000, 261, 300}};
    for (int i = 0; i < kZoomStepCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(zoomScaleval(i), table[i].scaleval);
        EXPECT_EQ(zoomScalevalhor(i), table[i].scalevalhor);
        EXPECT_EQ(scrollLimit(zoomScaleval(i)), table[i].tall);
        EXPECT_EQ(scrollLimit(zoomScalevalhor(i)), table[i].wide);
    }
    EXPECT_EQ(zoomRows().size(), kZoomStepCount);
    // The step indices clamp. Zooming in from the last step 8 stays at 8, and from -1 (no step) it
    // goes to 0. Zooming out from 0 stays at 0, and from -1 it stays at -1.
    EXPECT_EQ(zoomInIndex(8), 8);
    EXPECT_EQ(zoomInIndex(-1), 0);
    EXPECT_EQ(zoomOutIndex(0), 0);
    EXPECT_EQ(zoomOutIndex(-1), -1);
    EXPECT_EQ(zoomInIndex(7), 8);
}

TEST(PageView, LayoutMappingPlacesThePage)
{
    const PageView tall = letterView();
    // At zoom 2 a tall Letter page fits its 792 points into 436 pixels. Its width is 612 * 436 /
    // 792 = 336.9, centred across 735 pixels: (735 - 336.9) / 2 = 199.05, below an 8-pixel top
    // margin.
    EXPECT_NEAR(tall.pixelsPerPoint, 436.0 / 792, 1e-6);
    EXPECT_NEAR(tall.pageWidthPx, 336.9, 0.05);
    EXPECT_NEAR(tall.pageHeightPx, 436, 1e-3);
    EXPECT_NEAR(tall.origin.x(), 199.05, 0.01);
    EXPECT_NEAR(tall.origin.y(), 8, 1e-3);
    // One inch of 72 points spans 72 * 436 / 792 = 39.636 pixels.
    EXPECT_NEAR(tall.pixelsPerUnit(), 39.636, 0.001);
    // One scroll unit is 10 pixels; a larger value moves the page left or up.
    EXPECT_NEAR(letterView(2, 1, 1).origin.y(), -2, 1e-3);
    // A wide scroll of -2 moves the page 20 pixels right: 199.05 + 20 = 219.05.
    EXPECT_NEAR(letterView(2, -2, 0).origin.x(), 219.05, 0.01);

    // Landscape Letter is limited by the horizontal scale instead: 792 points across 500 pixels,
    // so its height is 612 * 500 / 792 = 386.4.
    const PageView wide = letterView(2, 0, 0, 792, 612);
    EXPECT_NEAR(wide.pageWidthPx, 500, 1e-3);
    EXPECT_NEAR(wide.pageHeightPx, 386.4, 0.05);
    // A 600-point square page is expected at 425 by 425 pixels whatever the zoom step.
    for (int z = 0; z < kZoomStepCount; ++z) {
        const PageView square = letterView(z, 0, 0, 600, 600);
        EXPECT_NEAR(square.pageWidthPx, 425, 1e-3);
        EXPECT_NEAR(square.pageHeightPx, 425, 1e-3);
    }
    // No zoom step yet, or an empty page: nothing maps.
    EXPECT_FALSE(layoutView(612, 792, 0, 0, kCanvas, 0, 0, 72).isValid());
    EXPECT_FALSE(layoutView(0, 792, 436, 500, kCanvas, 0, 0, 72).isValid());
    // An invalid view also yields no pointer position, an empty optional.
    EXPECT_FALSE(pointerInUnits(layoutView(612, 792, 0, 0, kCanvas, 0, 0, 72), QPointF(10, 10), true));
}

TEST(PageView, PointerRuleReadoutsAndPanning)
{
    const PageView v = letterView();
    const QPointF at168 = v.origin + QPointF(168, 0);
    // The pointer 168 pixels right of the origin reads 168 / 39.636 = 4.24 with the flag set, and
    // 2.54 times that, 10.77, with it clear.
    EXPECT_EQ(readoutNumber(pointerInUnits(v, at168, true)->x()), QStringLiteral("4.24"));
    EXPECT_EQ(readoutNumber(pointerInUnits(v, at168, false)->x()), QStringLiteral("10.77"));
    EXPECT_EQ(readoutNumber(pointerInUnits(v, v.origin, true)->y()), QStringLiteral(".00"));
    // Readouts keep two decimals and drop the leading zero; a value that rounds to zero prints
    // ".00" with no minus sign.
    EXPECT_EQ(readoutNumber(-0.5), QStringLiteral("-.50"));
    EXPECT_EQ(readoutNumber(-0.001), QStringLiteral(".00"));
    EXPECT_EQ(readoutNumber(2.5), QStringLiteral("2.50"));
    // A page point and back, at every zoom step and scroll value.
    for (int z = 0; z < kZoomStepCount; ++z)
        for (int s : {-5, 0, 5}) {
            // The scroll values run in opposite directions on the two axes, so each round trip is
            // checked with positive and negative origin shifts together.
            const PageView w = letterView(z, s, -s);
            const QPointF back = w.toPage(w.toTarget(QPointF(123.4, 567.8)));
            EXPECT_NEAR(back.x(), 123.4, 1e-3);
            EXPECT_NEAR(back.y(), 567.8, 1e-3);
        }
    // The results fit first - second * fourth / third, truncated toward zero. For example, 0 - 100
    // * 50 / 612 ≈ -8.2 gives -8, 10 - 8.2 = 1.8 gives 1, and a 5-pixel drag (about 0.4) gives 0.
    EXPECT_EQ(panScrollValue(0, 100, 612, 50), -8);
    EXPECT_EQ(panScrollValue(0, 5, 612, 50), 0);
    EXPECT_EQ(panScrollValue(10, 100, 612, 50), 1);
    EXPECT_EQ(panScrollValue(0, 100, 792, 42), -5);
    // A page size of 0 leaves the value as it was instead of dividing by it.
    EXPECT_EQ(panScrollValue(3, 100, 0, 50), 3);
}

TEST(TextGeometry, BaselineThroughTheAnchorAtEveryAngle)
{
    // The shift is the part of the width that lies before the anchor: none for left (0), half for
    // centre (1), all of it for right (2). An alignment outside 0..2 shifts like left.
    EXPECT_EQ(alignmentShift(0, 10), 0);
    EXPECT_EQ(alignmentShift(1, 10), -5);
    EXPECT_EQ(alignmentShift(2, 10), -10);
    EXPECT_EQ(alignmentShift(7, 10), 0);
    struct Case {
        double angle;
        int align;
        QPointF start, end;  // where the baseline's start and end land for an anchor at (100, 100)
    };
    // At 90 degrees the baseline runs up the screen, since y grows downward; centring a 40-wide
    // text moves its start 20 below the anchor, to (100, 120).
    const Case cases[] = {
        {0, 0, {100, 100}, {140, 100}},  {0, 1, {80, 100}, {120, 100}},  {0, 2, {60, 100}, {100, 100}},
        {90, 0, {100, 100}, {100, 60}},  {90, 1, {100, 120}, {100, 80}}, {90, 2, {100, 140}, {100, 100}},
        {180, 2, {140, 100}, {100, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.angle + c.align);
        const QTransform t = textPlacement(QPointF(100, 100), c.angle, c.align, 40);
        EXPECT_NEAR(t.map(QPointF(0, 0)).x(), c.start.x(), 1e-9);
        EXPECT_NEAR(t.map(QPointF(0, 0)).y(), c.start.y(), 1e-9);
        EXPECT_NEAR(t.map(QPointF(40, 0)).x(), c.end.x(), 1e-9);
        EXPECT_NEAR(t.map(QPointF(40, 0)).y(), c.end.y(), 1e-9);
    }
}

TEST(PageScene, LayoutNumbersFollowTheJob)
{
    // Builds the scene for the inputs and returns its first text, or an empty string when no text
    // is drawn.
    auto firstText = [](const LayoutSceneInputs &in) {
        const auto t = texts(layoutScene(in));
        return t.empty() ? QString() : t.front().text;
    };
    LayoutSceneInputs in = letterInputs();
    // The first row adds 5 to the start number: 1 + 5 = 6, padded with leading zeros and prefixed,
    // which gives "N-006".
    in.job.positions[0] = Position{5, 12, 0, 1, 2.5, QStringLiteral("No")};
    in.job.options.start = 1;
    in.job.options.leadingZeros = true;
    in.job.options.digitsRow = 2;
    in.job.options.prefix = QStringLiteral("N-");
    EXPECT_EQ(firstText(in), QStringLiteral("N-006"));
    // Turning prefixOn off drops "N-" even though the prefix text is still set.
    in.job.options.prefixOn = false;
    EXPECT_EQ(firstText(in), QStringLiteral("006"));
    in.job.options.leadingZeros = false;
    in.job.options.start = 123456789;
    EXPECT_EQ(firstText(in), QStringLiteral("123456794"));  // start + add 5, exact
    in.job.options.type = NumberType::UpperLetters;
    EXPECT_EQ(firstText(in), QStringLiteral("A"));

    in.job.options.type = NumberType::VariableData;
    // The table's first string "Name" is not a data row, so an add of 0 selects "Ann" and an add
    // of 1 selects "Bob". An add of 2 runs past the data, and the scene shows a fixed message
    // instead.
    in.job.variableData = VariableData{true, VariableDataTable::fromStrings({"Name", "Ann", "Bob"}), 3};
    const QString ann = QStringLiteral("Ann"), bob = QStringLiteral("Bob"), none = QStringLiteral("Variable Data Unavailable");
    for (auto [add, want] : {std::pair{0.0, ann}, {1.0, bob}, {2.0, none}}) {
        in.job.positions[0].add = add;
        EXPECT_EQ(firstText(in), want);
    }

    // Check mode: the MICR line one pixel larger in the MICR family, the cheque number bare.
    in.job.options.type = NumberType::CheckMode;
    // Prefix and suffix are both switched off, yet the MICR line below still reads "A7C": in check
    // mode it carries them regardless, while the second row shows the bare number.
    in.job.options.prefixOn = false;
    in.job.options.suffixOn = false;
    in.job.options.prefix = QStringLiteral("A");
    in.job.options.suffix = QStringLiteral("C");
    in.job.positions[0].add = 0;
    in.job.options.start = 7;
    in.job.positions[1] = Position{0, 12, 0, 1, 3, QStringLiteral("No")};
    in.style.micrFamily = QStringLiteral("MICR Family");
    const auto t = texts(layoutScene(in));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, QStringLiteral("A7C"));
    EXPECT_EQ(t[0].family, QStringLiteral("MICR Family"));
    EXPECT_EQ(t[0].extraPixels, 1);
    EXPECT_EQ(t[1].text, QStringLiteral("7"));
    EXPECT_EQ(t[1].family, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(t[1].extraPixels, 0);
}

TEST(PageScene, RowsWithoutPlaceAndBadIndicesDrawSafely)
{
    LayoutSceneInputs in = letterInputs();
    in.job.positions[0] = Position{0, 12, 0, 1.5, 0, QStringLiteral("No")};       // no top: not drawn
    in.job.positions[1] = Position{0, 12, 0, 0.01, 0.01, QStringLiteral("No")};   // drawn at the corner
    in.job.positions[2] = Position{0, 12, 0, 1, 1, QStringLiteral("Foo-BoldOblique")};
    in.job.positions[3] = Position{0, 12, 0, NAN, 1, QStringLiteral("No")};       // never drawn
    in.style.multipleFonts = true;
    in.style.customFontIndex[2] = 57;   // outside the list: the first family
    in.style.alignment = 9;             // outside 0..2: left
    in.style.mainFont = -1;
    const auto t = texts(layoutScene(in));
    ASSERT_EQ(t.size(), 2u);
    // A place of 0.01 inches becomes 0.72 points (0.01 * 72). Rows 0 and 3 are skipped, so this
    // row is the first text.
    EXPECT_EQ(t[0].anchor, QPointF(0.72, 0.72));
    EXPECT_EQ(t[1].family, QStringLiteral("DejaVu Sans"));
    // The name "Foo-BoldOblique" sets bold and italic, while the out-of-range index sends the
    // family back to DejaVu Sans.
    EXPECT_TRUE(t[1].bold && t[1].italic);
    EXPECT_EQ(t[1].alignment, 0);
    // The preview with nothing selected draws its two lines only.
    in.pointer = LayoutPointer{true, false, QPointF(100, 100), -1};
    EXPECT_EQ(texts(layoutScene(in)).size(), 2u);
    // Selecting row 2 adds one preview text to the two placed rows; setting alt removes it again.
    in.pointer.selectedRow = 2;
    EXPECT_EQ(texts(layoutScene(in)).size(), 3u);
    in.pointer.alt = true;
    EXPECT_EQ(texts(layoutScene(in)).size(), 2u);
}

TEST(PagePainter, CanvasChromeInLightAndDark)
{
    const PageView v = letterView();
    const PageScene scene = layoutScene(letterInputs());
    const QPoint o = pageOriginPixel(v);
    // pageOriginPixel turns the origin (199.05, 8) into the pixel (199, 8).
    EXPECT_EQ(o, QPoint(199, 8));
    const int wi = int(v.pageWidthPx), hi = int(v.pageHeightPx);
    struct Look {
        bool dark;
        QColor surround, border, shadow1, shadow2, frame;
    };
    // Each look lists the surround, the canvas border, the two shadow shades and the page frame
    // colour, for light and then dark.
    for (const Look &l : {Look{false, {180, 180, 180}, {150, 150, 150}, {140, 140, 140}, {170, 170, 170}, {50, 50, 50}},
                          Look{true, {40, 40, 40}, {106, 106, 106}, {0, 0, 0}, {20, 20, 20}, {67, 63, 72}}}) {
        SCOPED_TRACE(l.dark);
        // The scene is built with the same dark flag as the appearance, so the two agree.
        const QImage img = paint(v, layoutScene([&] {
                                     auto in = letterInputs();
                                     in.dark = l.dark;
                                     return in;
                                 }()),
                                 PageAppearance{l.dark, true, 0, {}});
        EXPECT_EQ(at(img, 100, 100), l.surround);
        EXPECT_EQ(at(img, 0, 200), l.border);
        EXPECT_EQ(at(img, 734, 200), l.border);
        EXPECT_EQ(at(img, 300, 451), l.border);
        EXPECT_EQ(at(img, 300, 0), l.surround);  // no top border
        // The frame lies on the page's first and last pixel columns and on its first row. The two
        // shadow shades follow directly right of and below the page, one pixel each.
        EXPECT_EQ(at(img, o.x(), 200), l.frame);
        EXPECT_EQ(at(img, 300, o.y()), l.frame);
        EXPECT_EQ(at(img, o.x() + wi - 1, 200), l.frame);
        EXPECT_EQ(at(img, o.x() + wi, 200), l.shadow1);
        EXPECT_EQ(at(img, o.x() + wi + 1, 200), l.shadow2);
        EXPECT_EQ(at(img, 300, o.y() + hi), l.shadow1);
        EXPECT_EQ(at(img, 300, o.y() + hi + 1), l.shadow2);
        // Inside the page, away from every edge, the image stays white.
        EXPECT_EQ(at(img, 300, 200), QColor(Qt::white));
    }
    (void)scene;
}

TEST(PagePainter, GuidesAtTheirPlaces)
{
    const PageView v = letterView();
    const QPoint o = pageOriginPixel(v);
    const double k = v.pixelsPerPoint;
    LayoutSceneInputs in = letterInputs();
    in.guides.toprulerval = 3;
    in.guides.marginBounds = true;
    in.guides.marginval = 0.25;
    in.guides.grid = true;
    in.guides.rulers[0] = 2.25;     // vertical layout ruler
    in.guides.rulers[16] = 3.75;    // horizontal layout ruler
    in.guides.marginBox = true;
    const QImage img = paint(v, layoutScene(in));
    // Three rulers at the quarters of the height less half an inch, starting a quarter inch down.
    for (int j = 1; j <= 3; ++j) {
        // With marginval 0.25 inches (18 points), the height less both margins, 792 - 36 = 756, is
        // split in quarters. For j = 1 that gives 18 + 189 = 207 points, about 114 pixels below
        // the origin at k = 436 / 792.
        const double y = (18 + j * (792 - 36) / 4.0) * k;
        EXPECT_TRUE(near(img, o.x() + 60, o.y() + int(y + 0.5), QColor(0, 128, 64))) << j;
    }
    // Grid lines at whole inches: 8 across an 8.5-inch page.
    int gridLines = 0;
    const QColor grid(217, 217, 255);
    // Counts grid-coloured runs along one row by their left edge, so a line wider than one pixel
    // still counts once; the scan stays one pixel inside the frame.
    for (int x = o.x() + 1; x < o.x() + int(v.pageWidthPx) - 1; ++x)
        if (at(img, x, o.y() + 60) == grid && at(img, x - 1, o.y() + 60) != grid)
            ++gridLines;
    EXPECT_EQ(gridLines, 8);
    // Layout rulers are in inches: the vertical one 2.25 inches (162 points) across and the
    // horizontal one 3.75 inches down, each rounded to the nearest pixel.
    EXPECT_TRUE(near(img, o.x() + int(2.25 * 72 * k + 0.5), o.y() + 60, QColor(0, 64, 128)));
    EXPECT_TRUE(near(img, o.x() + 60, o.y() + int(3.75 * 72 * k + 0.5), QColor(0, 64, 128)));
    // The red line lies on the 18-point margin, about 10 pixels below the page top.
    EXPECT_TRUE(near(img, o.x() + 100, o.y() + int(18 * k + 0.5), QColor(255, 0, 0)));
}

TEST(PagePainter, AlignmentPutsTheBaselineOnTheAnchor)
{
    // The expected ink box depends on this font's letter shapes, so the test fails rather than
    // measuring another font.
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        FAIL() << "DejaVu Sans is missing: the setup script installs it (Debian package fonts-dejavu-core)";
    const PageView v = letterView();
    const QPointF anchorPt(306, 396);
    for (double angle : {0.0, 90.0})
        for (int align = 0; align <= 2; ++align) {
            SCOPED_TRACE(angle * 10 + align);
            PageScene s;
            s.pageSize = QSizeF(612, 792);
            SceneText t;
            t.text = QStringLiteral("HHHH");
            t.family = QStringLiteral("DejaVu Sans");
            t.size = 24;   // 13 pixels: the letters' side bearings stay near a pixel
            t.anchor = anchorPt;
            t.angle = angle;
            t.alignment = align;
            s.items.emplace_back(t);
            const QImage img = paint(v, s, PageAppearance{false, false, 0, {}});
            // Maps the anchor to image pixels and removes the origin's fractional part (199.05
            // against pixel 199), so the expectation is measured from the whole-pixel page origin.
            const QPointF a = v.toTarget(anchorPt) - (v.origin - QPointF(pageOriginPixel(v)));
            const QRect box = inkBox(img, QRect(0, 0, img.width(), img.height()));
            ASSERT_FALSE(box.isNull());
            if (angle == 0) {
                // For align 0, 1 and 2 the anchor should meet the box's left edge, its middle, or
                // one past its last ink column; the 2.5-pixel tolerance covers the letters' side
                // bearings.
                const double along[] = {double(box.left()), (box.left() + box.right() + 1) / 2.0, box.right() + 1.0};
                EXPECT_NEAR(along[align], a.x(), 2.5);
                EXPECT_NEAR(box.bottom() + 1, a.y(), 2);   // the baseline: H has no descender
            } else {
                // Turned a quarter counter-clockwise: the text rises from the anchor, left of it.
                const double along[] = {box.bottom() + 1.0, (box.top() + box.bottom() + 1) / 2.0, double(box.top())};
                EXPECT_NEAR(along[align], a.y(), 2.5);
                EXPECT_NEAR(box.right() + 1, a.x(), 2);
            }
        }
}

TEST(PagePainter, PlacementPreviewAndDropFeedback)
{
    const PageView v = letterView();
    LayoutSceneInputs in = letterInputs();
    // The pointer sits on the page point under pixel (350, 250), so the orange cross-hair passes
    // through (250, 250) on its row and (350, 100) on its column.
    in.pointer = LayoutPointer{true, false, v.toPage(QPointF(350, 250)), -1};
    QImage img = paint(v, layoutScene(in));
    const QColor orange(255, 128, 0);
    EXPECT_EQ(at(img, 250, 250), orange);
    EXPECT_EQ(at(img, 350, 100), orange);
    // Setting alt hides the cross-hair, and a default pointer draws none.
    in.pointer.alt = true;
    img = paint(v, layoutScene(in));
    EXPECT_NE(at(img, 250, 250), orange);
    in.pointer = {};
    img = paint(v, layoutScene(in));
    EXPECT_NE(at(img, 350, 100), orange);

    const PageScene scene = layoutScene(letterInputs());
    // The third appearance field chooses the drop feedback. Values 1 and 2 paint different edge
    // bands, pinned by exact colours at the left edge, a few pixels in, and along the top.
    img = paint(v, scene, PageAppearance{false, true, 1, {}});
    EXPECT_EQ(at(img, 0, 300), QColor(1, 11, 22));
    EXPECT_EQ(at(img, 9, 300), QColor(174, 185, 196));
    EXPECT_EQ(at(img, 734 - 9, 300), QColor(174, 185, 196));
    EXPECT_EQ(at(img, 400, 5), QColor(20, 119, 219));
    img = paint(v, scene, PageAppearance{true, true, 2, {}});
    EXPECT_EQ(at(img, 0, 300), QColor(255, 0, 0));
    EXPECT_EQ(at(img, 4, 300), QColor(205, 162, 154));
    EXPECT_EQ(at(img, 5, 300), QColor(40, 40, 40));
    EXPECT_EQ(at(img, 600, 20), QColor(255, 0, 0));
}
