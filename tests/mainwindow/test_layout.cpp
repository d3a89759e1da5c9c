// The Quick Layout canvas driven through the main window, offscreen: zoom, placing by click,
// the magnet, readouts, panning, the wheel, the toolbar, the background buffer and drops.
#include "app/app.h"
#include "job/pagepainter.h"
#include "job/pageview.h"
#include "jobfile/backgroundimport.h"
#include "mainwindow/numbering.h"
#include "support/testhelpers.h"
#include "support/scripteddialogs.h"
#include "ui/numberformat.h"
#include "ui/offthread.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <functional>

using namespace quintora;

namespace {

// Used as column indexes into positionslistbox; an empty cell means the position has no coordinate
// there.
constexpr int L = 6, T = 7;   // columns: distance from the left and from the top

// The main window is one shared instance, so SetUp resets every piece of state the tests change:
// page size, units, zoom, scroll, magnet, background, the position table and the locale. script
// records the messages the code under test shows, and dir holds the files written for drops.
struct LayoutWindow : ::testing::Test {
    numbering *w = nullptr;
    App *app = App::instance();
    test::ScriptedDialogs script;
    QTemporaryDir dir;

    void SetUp() override
    {
        w = numbering::instance();
        // The combos are filled only when empty, so running SetUp again on the same window adds no
        // duplicate items.
        if (w->newscale->count() == 0)
            w->newscale->addItems({"Inches", "Centimeters"});
        if (w->numtype->count() == 0)
            w->numtype->addItems({"Standard", "Shuffle", "Random", "ABCD", "abcd", "Variable Data", "Check Mode"});
        if (w->fontpopup->count() == 0)
            w->fontpopup->addItem(QStringLiteral("DejaVuSans"));
        w->fontnumber = QStringList{QStringLiteral("DejaVu Sans")};
        w->fontpopup->setCurrentIndex(0);
        w->show();
        // Index 3 is the page these tests work on; the hover test returns to it with Ctrl+2.
        w->PagePanel1->setCurrentIndex(3);
        // The canvas size and the Letter page in points (612 x 792) fix the pixel numbers used
        // throughout: at step 2 the page frame is 336.9 x 436, with its left edge at 199.05.
        w->quickcanvas->resize(735, 452);
        w->QX_PageWidth = 612;
        w->QX_PageHeight = 792;
        w->newscale->setCurrentIndex(0);
        // Unit index 0 is inches at 72 points per unit; the press test uses 72 / 2.54 for
        // centimeters.
        w->scalenumber = 72;
        w->masterdpi = 300;
        w->layoutResolution = 1;
        w->magnetValue = false;
        w->removeBackgroundMethod();
        w->zoommenu->setCurrentIndex(2);
        w->ScrollBarwide->setValue(0);
        w->ScrollBarTall->setValue(0);
        // Both coordinate cells of every row are emptied, so no position placed by an earlier test
        // takes part in the magnet or in the expectations.
        for (int r = 0; r < PositionCount; ++r)
            for (int c : {L, T})
                if (auto *item = w->positionslistbox->item(r, c))
                    item->setText(QString());
        w->positionslistbox->clearSelection();
        w->layoutAlt = false;
        // documentchange starts at 0 so a test can check that one press marks the document exactly
        // once.
        app->documentchange = 0;
        // The C locale makes number text use a decimal point; the magnet test switches to German,
        // and TearDown restores this.
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        // Preview drawing and drag hover are flags a test can leave set; clearing them keeps the
        // next test's canvas images plain.
        w->canvasdraw = 0;
        w->dragHover = 0;
    }

    QString cell(int r, int c) const
    {
        auto *item = w->positionslistbox->item(r, c);
        return item ? item->text() : QString();
    }
    void setCell(int r, int c, const QString &t) { w->positionslistbox->item(r, c)->setText(t); }
    // The first selected row, or -1 when nothing is selected.
    int selected() const
    {
        const auto rows = w->positionslistbox->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    PageView view() const { return w->layoutPageView(); }
    // Converts page units to the nearest canvas pixel through the same view the window draws with,
    // so a press lands on a chosen coordinate.
    QPoint pixelOfUnits(double x, double y) const
    {
        const QPointF p = view().unitsToTarget(QPointF(x, y));
        return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
    }
    // A click with no movement between press and release.
    void press(QPoint p, Qt::KeyboardModifiers m = {}) { QTest::mousePress(w->quickcanvas, Qt::LeftButton, m, p); QTest::mouseRelease(w->quickcanvas, Qt::LeftButton, m, p); }
    // The wheel event is built by hand so angleDelta can be any size, half a notch included;
    // pixelDelta stays empty, and the default point lies on the page.
    void wheel(QPoint angle, Qt::KeyboardModifiers m = {}, QPoint at = {300, 200})
    {
        QWheelEvent e(QPointF(at), QPointF(w->quickcanvas->mapToGlobal(at)), QPoint(), angle, Qt::NoButton, m,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->quickcanvas, &e);
    }
    // The button shows the picture its state names: compared where the picture has ink.
    static bool shows(Canvas *button, const QString &picture)
    {
        const QImage got = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QImage want(got.size(), QImage::Format_ARGB32);
        want.fill(Qt::transparent);
        {
            QPainter p(&want);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawPixmap(QRect(QPoint(0, 0), button->size()), Pictures::get(picture));
        }
        int same = 0, inked = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                if (qAlpha(want.pixel(x, y)) == 255) {
                    ++inked;
                    same += got.pixel(x, y) == want.pixel(x, y);
                }
        return inked > 0 && same * 10 >= inked * 9;
    }
    // RGB32 drops alpha, so pixelColor compares plain colors.
    QImage canvasImage() const { return w->quickcanvas->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

using quintora::test::writePdf;

} // namespace

TEST_F(LayoutWindow, ZoomStepsScalesRangesAndThePaintedPage)
{
    // Each step's scales come from the zoom table, and the scroll limits derive from them.
    for (int i = 0; i < kZoomStepCount; ++i) {
        w->zoommenu->setCurrentIndex(i);
        EXPECT_EQ(w->scaleval, zoomScaleval(i));
        EXPECT_EQ(w->scalevalhor, zoomScalevalhor(i));
        // Letter is tall: its height is the step's scale, its width less.
        EXPECT_EQ(w->ScrollBarTall->maximum(), scrollLimit(zoomScaleval(i)));
        // The width scale is the height scale times 612 / 792, and the horizontal range starts at
        // minus its limit.
        EXPECT_EQ(w->ScrollBarwide->minimum(), -scrollLimit(float(612 * zoomScaleval(i) / 792.0)));
    }
    // The loop left the last step selected; zooming in from there stays at 8.
    w->zoominmethod();
    EXPECT_EQ(w->zoommenu->currentIndex(), 8);
    w->ScrollBarTall->setValue(200);
    w->zoommenu->setCurrentIndex(0);
    // A value of 200 exceeds the range at step 0, so the zoom change pulls it back to 10.
    EXPECT_EQ(w->ScrollBarTall->value(), 10);
    w->zoomoutmethod();
    // Zooming out at step 0 stays there.
    EXPECT_EQ(w->zoommenu->currentIndex(), 0);

    // Letter at 100% in 735 x 452: the frame at (199, 8), 336.9 x 436.
    w->ScrollBarTall->setValue(0);
    w->zoommenu->setCurrentIndex(2);
    const QColor frame(50, 50, 50);
    QImage img = canvasImage();
    EXPECT_EQ(img.pixelColor(199, 100), frame);
    EXPECT_EQ(img.pixelColor(300, 8), frame);
    EXPECT_EQ(img.pixelColor(199 + 335, 100), frame);
    EXPECT_EQ(img.pixelColor(300, 8 + int(view().pageHeightPx) - 1), frame);
    // The page is centred: (735 - 336.9) / 2 = 199.05 for the left edge, and (452 - 436) / 2 = 8
    // for the top edge.
    EXPECT_NEAR(view().origin.x(), 199.05, 0.01);
    // Landscape: 500 x 386.4.
    w->QX_PageWidth = 792;
    w->QX_PageHeight = 612;
    img = canvasImage();
    EXPECT_NEAR(view().pageHeightPx, 386.4, 0.05);
    EXPECT_EQ(img.pixelColor(int(view().origin.x() + 0.5), 200), frame);
    EXPECT_EQ(img.pixelColor(int(view().origin.x() + 0.5) + 499, 200), frame);
    // A square page is 425 wide at every step.
    w->QX_PageWidth = w->QX_PageHeight = 600;
    // Steps 0 and 8 are the two ends of the zoom table.
    for (int i : {0, 8}) {
        w->zoommenu->setCurrentIndex(i);
        EXPECT_NEAR(view().pageWidthPx, 425, 1e-3);
    }
}

TEST_F(LayoutWindow, PressPlacesTheSelectedPositionAtEveryZoomAndScroll)
{
    // Unit 0 is inches at 72 points per unit, and unit 1 is centimeters at 72 / 2.54, about 28.35.
    for (int unit : {0, 1}) {
        w->newscale->setCurrentIndex(unit);
        w->scalenumber = unit == 0 ? 72.0f : float(72 / 2.54);
        for (int zoom = 0; zoom < kZoomStepCount; ++zoom)
            for (int scroll : {0, 5, -5}) {
                // The trace packs the case into one number: unit 1, zoom 3 and scroll -5 print
                // 125.
                SCOPED_TRACE(unit * 100 + zoom * 10 + scroll);
                w->zoommenu->setCurrentIndex(zoom);
                w->ScrollBarwide->setValue(scroll);
                // The two bars move in opposite directions, so both scroll offsets are tried with
                // either sign.
                w->ScrollBarTall->setValue(-scroll);
                w->positionslistbox->selectRow(4);
                app->documentchange = 0;
                // The press point shifts with the zoom, so each step hits a different pixel.
                const QPoint at(350 + zoom * 3, 200 + zoom * 5);
                // The expected coordinate comes from pointerInUnits, the same conversion the
                // readouts use.
                const QPointF expected = *pointerInUnits(view(), QPointF(at), unit == 0);
                press(at);
                // The written value may differ from the pointer's by half a pixel in units: at 40
                // pixels per unit that is 0.0125.
                const double halfPixel = 0.5 / view().pixelsPerUnit();
                EXPECT_NEAR(textToNumber(cell(4, L)), expected.x(), halfPixel + 1e-6);
                EXPECT_NEAR(textToNumber(cell(4, T)), expected.y(), halfPixel + 1e-6);
                // Placing row 4 (position 5) moves the selection to row 5, and the label, the
                // reminder and the change mark follow.
                EXPECT_EQ(selected(), 5);
                EXPECT_EQ(w->positionlargetext->text(), QStringLiteral("Position 6"));
                EXPECT_EQ(w->remindertext->text(), QStringLiteral("Click to specify the location of position #6"));
                EXPECT_EQ(app->documentchange, 1);
            }
    }
    w->ScrollBarwide->setValue(0);
    w->ScrollBarTall->setValue(0);
}

TEST_F(LayoutWindow, PlacedNumberIsDrawnUnderThePress)
{
    setCell(4, 4, QStringLiteral("36"));
    setCell(4, 5, QStringLiteral("0"));
    // Red text lets the number's pixels be found by colour alone.
    w->textcolor = QColor(255, 0, 0);
    w->positionslistbox->selectRow(4);
    const QPoint at(330, 260);
    press(at);
    w->canvasdraw = 0;   // no preview over the result
    const QImage img = canvasImage();
    // The scan finds the leftmost column and the lowest row of strong red pixels anywhere on the
    // canvas.
    int left = INT_MAX, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) {
                left = std::min(left, x);
                bottom = std::max(bottom, y);
            }
        }
    EXPECT_NEAR(left, at.x(), 2);      // left aligned: the baseline starts at the anchor
    // The row below the lowest ink is the baseline, which must lie within one pixel of the press.
    EXPECT_NEAR(bottom + 1, at.y(), 1);
}

TEST_F(LayoutWindow, AltPressNothingSelectedAndTheLastRow)
{
    w->positionslistbox->selectRow(2);
    // An Alt press writes nothing into row 2, yet the selection moves on to row 3.
    press(QPoint(300, 200), Qt::AltModifier);
    EXPECT_EQ(selected(), 3);
    EXPECT_TRUE(cell(2, L).isEmpty());
    // Cleared so the presses that follow are plain ones.
    w->layoutAlt = false;

    w->positionslistbox->clearSelection();
    // With nothing selected, a press selects row 0 and writes nothing.
    press(QPoint(300, 200));
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(w->positionlargetext->text(), QStringLiteral("Position 1"));
    EXPECT_TRUE(cell(0, L).isEmpty());

    // Position 128 selected: the click places 128 and the selection stays; delete clears it.
    w->positionslistbox->selectRow(127);
    press(QPoint(300, 200));
    EXPECT_EQ(selected(), 127);
    EXPECT_FALSE(cell(127, L).isEmpty());
    EXPECT_TRUE(cell(126, L).isEmpty());
    w->Canvas21_MouseDown(0, 0);
    EXPECT_TRUE(cell(127, L).isEmpty());
    EXPECT_EQ(selected(), 127);
}

TEST_F(LayoutWindow, MagnetSnapsToPlacedRowsOnly)
{
    w->magnetValue = true;
    // Snap range: 0.25 units.
    w->magValue = 0.25f;
    setCell(0, L, "2");
    setCell(0, T, "1");
    setCell(1, L, "5");
    setCell(1, T, "1");
    struct Case {
        double x;
        bool snaps;
    };
    // 2.2 lies 0.2 from row 0's left of 2, inside 0.25, so it takes the text "2". 2.3 lies 0.3
    // away and 5 is farther still, so the pointer's value stays. The top at 3 is 2 units from the
    // placed tops at 1, so the top never snaps.
    for (const Case &c : {Case{2.2, true}, Case{2.3, false}}) {
        w->positionslistbox->selectRow(2);
        press(pixelOfUnits(c.x, 3));
        if (c.snaps)
            EXPECT_EQ(cell(2, L), QStringLiteral("2"));
        else
            EXPECT_NEAR(textToNumber(cell(2, L)), c.x, 0.05);
    }
    // A fresh table: position 1 at 1, 1, the rest empty; a press at 0.1 writes the pointer's value.
    for (int r = 1; r < 3; ++r)
        setCell(r, L, QString()), setCell(r, T, QString());
    setCell(0, L, "1");
    w->positionslistbox->selectRow(0);
    // Row 0 is the row being placed, and its own earlier value at 1 lies 0.9 away anyway.
    press(pixelOfUnits(0.1, 3));
    EXPECT_NEAR(textToNumber(cell(0, L)), 0.1, 0.05);
    // In a decimal-comma locale "2,5" attracts a press at 2.6.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The cell text is parsed in the current locale and copied as it stands: "2,5" reads as 2.5,
    // 0.1 from the press, and is written back as "2,5".
    setCell(0, L, "2,5");
    w->positionslistbox->selectRow(1);
    press(pixelOfUnits(2.6, 3));
    EXPECT_EQ(cell(1, L), QStringLiteral("2,5"));
}

TEST_F(LayoutWindow, MagnetTakesTheFirstNearRowAboveOrBelow)
{
    // Position 3 placed at 2.13, 4.13: every other row with a coordinate is compared in
    // ascending order, rows below the placed one and position 128 too; the first near one wins,
    // and the placed row's own earlier value takes no part.
    w->magnetValue = true;
    w->magValue = 0.25f;
    struct Case {
        const char *what;
        std::vector<std::tuple<int, const char *, const char *>> rows;   // row, left, top
        const char *left, *top;                                           // expected; "" = the pointer's
    } cases[] = {
        {"a far row above, a near one below", {{0, "7", "9"}, {4, "2", "4"}}, "2", "4"},
        {"the first of two near rows", {{0, "2.1", "9"}, {1, "7", "4.2"}, {4, "2", "4"}}, "2.1", "4.2"},
        {"x and y from different rows", {{1, "2.05", "1"}, {6, "8", "4.05"}}, "2.05", "4.05"},
        {"position 128", {{127, "2", "4"}}, "2", "4"},
        {"the placed row's own value", {{2, "2.1", "4.1"}}, "", ""},
        {"nothing near", {{0, "7", "9"}, {4, "2.5", "3.5"}}, "", ""},
    };
    // Each case empties all rows, writes its own, selects row 2 (position 3) and presses at 2.13,
    // 4.13.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int r = 0; r < PositionCount; ++r)
            setCell(r, L, QString()), setCell(r, T, QString());
        for (const auto &[row, left, top] : c.rows)
            setCell(row, L, left), setCell(row, T, top);
        w->positionslistbox->selectRow(2);
        // In the third case 2.05 and 4.05 each lie 0.08 from the press, so left and top snap to
        // different rows. In the last case 2.5 and 3.5 lie 0.37 and 0.63 away, beyond 0.25.
        press(pixelOfUnits(2.13, 4.13));
        for (const auto &[got, want, pointer] :
             {std::tuple{cell(2, L), c.left, 2.13}, std::tuple{cell(2, T), c.top, 4.13}}) {
            // An empty expected text means the pointer's own value, within 0.02.
            if (*want)
                EXPECT_EQ(got.toStdString(), want);
            else
                EXPECT_NEAR(textToNumber(got), pointer, 0.02) << got.toStdString();
        }
        // Whether or not it snapped, placing moves the selection to row 3.
        EXPECT_EQ(selected(), 3);
    }
}

TEST_F(LayoutWindow, OnlyTheLeftButtonPlaces)
{
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        bool places;
    } cases[] = {
        {Qt::LeftButton, {}, true},
        {Qt::RightButton, {}, false},
        {Qt::RightButton, Qt::AltModifier, false},
        {Qt::MiddleButton, {}, false},
    };
    for (const Case &c : cases) {
        // The trace is the button value times ten, plus one when Alt is held.
        SCOPED_TRACE(int(c.button) * 10 + int(c.mods != Qt::NoModifier));
        setCell(4, L, QString());
        setCell(4, T, QString());
        w->positionslistbox->selectRow(4);
        app->documentchange = 0;
        w->ScrollBarwide->setValue(0);
        const QPoint at(320, 220);
        const QString label = w->positionlargetext->text();
        // Move, press, drag 100 pixels right with the button held, then release at the end of the
        // drag. The left button places despite the drag, and the other buttons never do.
        QTest::mouseMove(w->quickcanvas, at);
        QTest::mousePress(w->quickcanvas, c.button, c.mods, at);
        QMouseEvent drag(QEvent::MouseMove, QPointF(at + QPoint(100, 0)), QPointF(), c.button, c.button, c.mods);
        QApplication::sendEvent(w->quickcanvas, &drag);
        QTest::mouseRelease(w->quickcanvas, c.button, c.mods, at + QPoint(100, 0));
        EXPECT_EQ(!cell(4, L).isEmpty(), c.places);
        EXPECT_EQ(selected(), c.places ? 5 : 4);
        EXPECT_EQ(app->documentchange, c.places ? 1 : 0);
        EXPECT_EQ(w->positionlargetext->text(), c.places ? QStringLiteral("Position 6") : label);
        // Only the middle button pans; the right one leaves the view where it was.
        EXPECT_EQ(w->ScrollBarwide->value() != 0, c.button == Qt::MiddleButton);
    }
    // Cleared so the Alt case does not carry into later tests.
    w->layoutAlt = false;
}

TEST_F(LayoutWindow, ReadoutsAndPanning)
{
    const PageView v = view();
    // 168 pixels right of the page's left edge: at step 2 the 8.5-inch width spans 336.9 pixels,
    // 39.64 per inch, and 168 / 39.64 = 4.24 inches.
    const QPoint at168(int(std::lround(v.origin.x() + 168)), 100);
    QTest::mouseMove(w->quickcanvas, at168);
    // The handler is called directly with the same point, which sets the readout the test reads
    // next.
    w->quickcanvas_MouseMove(at168.x(), at168.y());
    EXPECT_EQ(w->xposition->text(), QStringLiteral("4.24 inches to the left "));
    w->newscale->setCurrentIndex(1);
    w->quickcanvas_MouseMove(at168.x(), at168.y());
    // An integer pointer lies 167.95 pixels in: 10.76 (the view's own test has 168 exactly: 10.77).
    EXPECT_EQ(w->xposition->text(), readoutNumber(pointerInUnits(view(), QPointF(at168), false)->x()) + " cm to the left ");
    w->newscale->setCurrentIndex(0);
    // (199, 8) is the page's top-left corner, so the top readout rounds to zero; either sign is
    // accepted.
    w->quickcanvas_MouseMove(199, 8);
    EXPECT_TRUE(w->yposition->text().startsWith(QStringLiteral(".00 ")) || w->yposition->text().startsWith("-.00"));
    // x 150 is left of the page edge at 199.05, so the left readout is negative.
    w->quickcanvas_MouseMove(150, 100);
    EXPECT_TRUE(w->xposition->text().startsWith(QLatin1Char('-')));
    w->quickcanvas_MouseExit();
    EXPECT_EQ(w->xposition->text(), QStringLiteral("--"));
    EXPECT_EQ(w->yposition->text(), QStringLiteral("--"));

    // Alt-drag and middle-button drag: 100 px right on a 612 pt page.
    struct Pan {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        // from is the horizontal bar's starting value, dx and dy are the drag, and wide and tall
        // are the bar values expected during the drag.
        int from, dx, dy, wide, tall;
    };
    // Dragging 100 pixels right from 0 brings the horizontal bar to -8, and a 5-pixel drag moves
    // nothing. Dragging 100 pixels down brings the vertical bar to -5.
    for (const Pan &p : {Pan{Qt::LeftButton, Qt::AltModifier, 0, 100, 0, -8, 0},
                         Pan{Qt::MiddleButton, {}, 0, 100, 0, -8, 0}, Pan{Qt::LeftButton, Qt::AltModifier, 0, 5, 0, 0, 0},
                         Pan{Qt::MiddleButton, {}, 10, 100, 0, 1, 0}, Pan{Qt::LeftButton, Qt::AltModifier, 0, 0, 100, 0, -5}}) {
        w->ScrollBarwide->setValue(p.from);
        w->ScrollBarTall->setValue(0);
        const QPoint start(300, 150);
        QTest::mousePress(w->quickcanvas, p.button, p.mods, start);
        QMouseEvent drag(QEvent::MouseMove, QPointF(start + QPoint(p.dx, p.dy)), QPointF(), p.button, p.button, p.mods);
        QApplication::sendEvent(w->quickcanvas, &drag);
        EXPECT_EQ(w->ScrollBarwide->value(), p.wide);
        EXPECT_EQ(w->ScrollBarTall->value(), p.tall);
        EXPECT_EQ(w->buttontag, 1);   // the drag button shows its panning picture
        QTest::mouseRelease(w->quickcanvas, p.button, p.mods, start + QPoint(p.dx, p.dy));
        EXPECT_EQ(w->buttontag, 0);
    }
    w->layoutAlt = false;
}

TEST_F(LayoutWindow, WheelScrollsAndAltWheelZooms)
{
    w->ScrollBarTall->setValue(5);
    w->ScrollBarwide->setValue(0);
    // 360 is three notches of 120, so the vertical value falls from 5 to 2, one step per notch.
    // The horizontal roll of -240 then raises the horizontal value from 0 to 2.
    wheel(QPoint(0, 360));
    EXPECT_EQ(w->ScrollBarTall->value(), 2);
    wheel(QPoint(-240, 0));
    EXPECT_EQ(w->ScrollBarwide->value(), 2);
    wheel(QPoint(0, 60));   // half a notch from a touchpad waits for the other half
    EXPECT_EQ(w->ScrollBarTall->value(), 2);
    wheel(QPoint(0, 60));
    // The second 60 completes a notch of 120: one step.
    EXPECT_EQ(w->ScrollBarTall->value(), 1);

    struct Zoom {
        int from;
        QPoint angle;
        int to;
    };
    // Rolled away from the user (positive, as Qt gives it) zooms in; X11 hands Alt with the wheel
    // over as a horizontal roll. Ctrl zooms the same way.
    const Zoom zooms[] = {{2, {0, -120}, 1}, {1, {0, -120}, 1}, {7, {0, 120}, 8}, {8, {0, 120}, 8},
                          {2, {-120, 0}, 1}, {2, {120, 0}, 3}, {2, {0, 360}, 3}};
    for (const Qt::KeyboardModifier held : {Qt::AltModifier, Qt::ControlModifier}) {
        for (const Zoom &z : zooms) {
            w->zoommenu->setCurrentIndex(z.from);
            wheel(z.angle, held, QPoint(250, 100));
            EXPECT_EQ(w->zoommenu->currentIndex(), z.to) << z.from << " " << z.angle.x() << "," << z.angle.y() << " " << held;
            // The readouts follow the new scale.
            const QPointF units = *pointerInUnits(view(), QPointF(250, 100), true);
            EXPECT_EQ(w->xposition->text(), readoutNumber(units.x()) + QStringLiteral(" inches to the left "));
            // Each wheel zoom leaves canvasdraw at 1.
            EXPECT_EQ(w->canvasdraw, 1);
        }
    }
    EXPECT_FALSE(w->quickcanvas_MouseWheel(1, 1, 0, 1));
    // Both flags are cleared so later tests start without the held modifiers' effects.
    w->layoutAlt = false;
    w->layoutWheelZoom = false;
}

TEST_F(LayoutWindow, BackgroundBufferAtTheViewsScale)
{
    // 2550 x 3300 pixels at the 300 set as masterdpi is 8.5 x 11 inches: the Letter page.
    QImage scan(2550, 3300, QImage::Format_RGB32);
    scan.fill(QColor(200, 220, 240));
    w->backimage = scan;
    w->isPDF = 0;
    w->backgroundtag = 1;
    w->UpdatePicBuffer();
    // The buffer matches the page frame at step 2, about 336.9 x 436.
    EXPECT_EQ(w->picturebuffer.size(), QSize(336, 435));
    // A resolution change rescales a raster background at once.
    w->rasterField->setCurrentText(QStringLiteral("600"));
    EXPECT_EQ(w->masterdpi, 600);
    EXPECT_EQ(w->picturebuffer.size(), QSize(168, 217));
    w->rasterField->setCurrentText(QStringLiteral("300"));
    // Step 3 roughly doubles step 2: 673 x 871.
    w->zoommenu->setCurrentIndex(3);
    EXPECT_EQ(w->picturebuffer.size(), QSize(673, 871));
    // At 400% the whole picture (2.3 megapixels) comes from the worker; the visible part is there at once.
    w->zoommenu->setCurrentIndex(4);
    EXPECT_TRUE(w->pictureBufferCovers(view()));
    // QTRY_COMPARE polls until the worker's full-size picture arrives.
    QTRY_COMPARE(w->picturebuffer.size(), w->picturebufferFull);
    w->zoommenu->setCurrentIndex(3);
    // The same page from a PDF rendered at resolution 2 (600 pixels per inch at its import).
    QImage page(5100, 6600, QImage::Format_RGB32);
    page.fill(Qt::white);
    w->backimage = page;
    w->isPDF = 1;
    w->backimageDpi = 600;
    w->zoommenu->setCurrentIndex(2);
    EXPECT_EQ(w->picturebuffer.size(), QSize(336, 435));
    // A later resolution change leaves the PDF at its box.
    w->masterdpi = 72;
    w->UpdatePicBuffer();
    EXPECT_EQ(w->picturebuffer.size(), QSize(336, 435));
    // At 1200% only the visible part, within the 4-megapixel limit, even after scrolling.
    w->backimage = scan;
    w->isPDF = 0;
    w->masterdpi = 300;
    w->zoommenu->setCurrentIndex(8);
    // Scrolled to the middle and to both sides, the buffer stays under the pixel limit and still
    // covers the view.
    for (int s : {0, 261, -261}) {
        w->ScrollBarTall->setValue(s);
        w->ScrollBarwide->setValue(-s);
        EXPECT_LE(qint64(w->picturebuffer.width()) * w->picturebuffer.height(), kLayoutBufferPixelLimit);
        EXPECT_TRUE(w->pictureBufferCovers(view()));
    }
    // The full width is the page's 612 points scaled by 5232 / 792, where 5232 = 12 x 436 is the
    // Letter height at 1200%: 4043 pixels.
    EXPECT_EQ(w->picturebufferFull.width(), int(2550 / 300.0 * 72 * (5232.0 / 792)));
    // The painted background shows at its place.
    w->ScrollBarTall->setValue(0);
    w->ScrollBarwide->setValue(0);
    w->zoommenu->setCurrentIndex(2);
    // (300, 200) lies inside the page frame, which spans x 199 to 535 and y 8 to 443 at step 2.
    EXPECT_EQ(canvasImage().pixelColor(300, 200), QColor(200, 220, 240));
}

TEST_F(LayoutWindow, DropsSettleOnTheLatestState)
{
    QImage scan(2550, 3300, QImage::Format_RGB32);
    scan.fill(Qt::blue);
    ASSERT_TRUE(scan.save(dir.filePath("scan.png")));
    // A one-page PDF.
    const QString pdf = writePdf(dir.filePath("form.pdf"), 1);
    // A raster drop, then at once a zoom: the buffer ends at the new zoom.
    w->quickcanvas_DropObject(dir.filePath("scan.png"));
    w->zoommenu->setCurrentIndex(3);
    // Waits until backgroundLevels is keyed to the current picture. The short wait that follows
    // lets any stale result arrive, and it must not replace the buffer.
    QTRY_COMPARE(w->backgroundLevels.key(), w->backimage.cacheKey());
    QTest::qWait(20);
    EXPECT_EQ(w->picturebuffer.size(), QSize(673, 871));
    EXPECT_EQ(w->picturebuffer.pixelColor(10, 10), QColor(Qt::blue));
    // A raster drop, then at once a PDF drop: the PDF stays.
    w->zoommenu->setCurrentIndex(2);
    w->quickcanvas_DropObject(dir.filePath("scan.png"));
    w->quickcanvas_DropObject(pdf);
    // The wait outlasts the raster work started first, and that work's result must not replace the
    // PDF.
    QTest::qWait(300);
    EXPECT_EQ(w->isPDF, 1);
    EXPECT_EQ(w->picturebuffer.pixelColor(10, 10), QColor(Qt::white));
    // A raster drop, then at once a removal: nothing shows.
    w->quickcanvas_DropObject(dir.filePath("scan.png"));
    // The removal comes right after the drop and must win over the drop's pending reading.
    w->removeBackgroundMethod();
    QTest::qWait(300);
    EXPECT_TRUE(w->picturebuffer.isNull());
}

TEST_F(LayoutWindow, DroppedFilesByNameAndContent)
{
    QImage scan(850, 1100, QImage::Format_RGB32);
    scan.fill(Qt::green);
    const QString pdf2 = writePdf(dir.filePath("Form.PDF"), 2);
    // A copy named "pdf" with no extension: it is taken like the others, as is the uppercase .JPG.
    QFile::copy(pdf2, dir.filePath("pdf"));
    ASSERT_TRUE(scan.save(dir.filePath("scan.JPG"), "JPG"));
    const QString refusal = QStringLiteral("You can only drop a PDF file or a raster file as a background image.");
    for (const char *name : {"scan.JPG", "Form.PDF", "pdf"}) {
        SCOPED_TRACE(name);
        app->documentchange = 0;
        script.clear();
        w->quickcanvas_DropObject(dir.filePath(name));
        EXPECT_TRUE(script.messageTexts().isEmpty());
        EXPECT_EQ(app->documentchange, 1);
        EXPECT_EQ(w->backgroundtag, 1);
        EXPECT_FALSE(w->backgroundcanvas->isHidden());
        EXPECT_EQ(w->numberToolbar1->ImportItem->text(), QStringLiteral("Remove Background"));
    }
    // The page count comes from the two-page PDF read in the last drops.
    EXPECT_EQ(w->pdfpagecount, 2);
    // A file that cannot be a background is refused and the background stays as it was.
    const QString path = w->pdfpath;
    const QString shown = w->nameofbackground->text();
    const qint64 picture = w->backimage.cacheKey();
    // None of these four files is written to the directory. Each drop is refused with the one
    // message and leaves the picture, path, name, tag, hover and change mark as they were.
    for (const char *name : {"photo.jpeg", "scan.tif", "notes.txt", "README"}) {
        SCOPED_TRACE(name);
        app->documentchange = 0;
        script.clear();
        w->quickcanvas_DropObject(dir.filePath(name));
        EXPECT_EQ(script.messageTexts(), QStringList{refusal});
        EXPECT_EQ(w->backimage.cacheKey(), picture);
        EXPECT_EQ(w->pdfpath, path);
        EXPECT_EQ(w->nameofbackground->text(), shown);
        EXPECT_EQ(w->backgroundtag, 1);
        EXPECT_EQ(w->dragHover, 0);
        EXPECT_EQ(app->documentchange, 0);
        EXPECT_EQ(w->numberToolbar1->ImportItem->text(), QStringLiteral("Remove Background"));
    }
    // Refused after reading: the previous background stays, nothing is marked.
    w->quickcanvas_DropObject(pdf2);
    QFile bad(dir.filePath("broken.pdf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("%PDF-1.4 not really");
    bad.close();
    app->documentchange = 0;
    script.clear();
    w->quickcanvas_DropObject(dir.filePath("broken.pdf"));
    EXPECT_EQ(script.messageTexts(), QStringList{kPdfIssueMessage});
    EXPECT_EQ(w->isPDF, 1);
    EXPECT_FALSE(w->backimage.isNull());
    EXPECT_EQ(app->documentchange, 0);

    // Hover states and their overlays.
    struct Hover {
        const char *name;
        int state;
        QColor frame0, banner;
    };
    // A .pdf name gives hover state 1 with the blue banner. A .doc name gives state 2, with red at
    // both sampled points.
    for (const Hover &h : {Hover{"report.pdf", 1, {1, 11, 22}, {20, 119, 219}}, Hover{"report.doc", 2, {255, 0, 0}, {255, 0, 0}}}) {
        w->quickcanvas_DragOver(dir.filePath(h.name));
        EXPECT_EQ(w->dragHover, h.state);
        const QImage img = canvasImage();
        EXPECT_EQ(img.pixelColor(0, 300), h.frame0);
        EXPECT_EQ(img.pixelColor(400, 4), h.banner);
    }
    // Leaving the canvas clears the hover.
    w->quickcanvas_DragExit();
    EXPECT_EQ(w->dragHover, 0);
}

// A file dropped on the canvas through real drag events: the banner goes as soon as the drop is
// taken, so neither the reading window nor a refusal's message shows it over the page.
TEST_F(LayoutWindow, TheDropBannerGoesBeforeTheFileIsRead)
{
    QImage big(6000, 6000, QImage::Format_RGB32);   // its reading outlasts the reading window's moment
    big.fill(Qt::darkCyan);
    ASSERT_TRUE(big.save(dir.filePath("big.png")));
    // Releases the large image once it is saved.
    big = QImage();
    QFile broken(dir.filePath("broken.pdf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("%PDF-1.4\ngarbage");
    broken.close();
    const QColor acceptBanner(20, 119, 219), refuseBanner(255, 0, 0);

    struct Seen {
        bool looked = false;
        int hover = -1;
        QColor banner;
    };
    // Answers the refusals' messages, looking at the canvas while each is up.
    struct LookingDialogs : test::ScriptedDialogs {
        std::function<void()> look;
        void message(const MessageRequest &request) override
        {
            if (look)
                look();
            ScriptedDialogs::message(request);
        }
    };
    struct Case {
        const char *name;
        bool reads;   // shows the reading window (stopped there) rather than a message
        QColor banner;
    } cases[] = {
        {"big.png", true, acceptBanner},
        {"broken.pdf", false, acceptBanner},
        {"notes.txt", false, refuseBanner},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        // The drag and drop events do not own the mime data, so it is deleted after the last event
        // of each case.
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path)});
        const QPoint at(300, 200);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->quickcanvas, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w->quickcanvas, &move);
        // Enter and move put up the hover state and its banner before the drop.
        ASSERT_NE(w->dragHover, 0);
        ASSERT_EQ(canvasImage().pixelColor(400, 4), c.banner);   // the banner is up while dragging

        Seen seen;
        // Records what the canvas shows while a reading window or a message is up.
        auto look = [&] {
            seen.looked = true;
            seen.hover = w->dragHover;
            seen.banner = canvasImage().pixelColor(400, 4);
        };
        LookingDialogs script;
        script.look = look;
        // A zero delay shows the reading window at once for the file that is read; the other cases
        // keep 1000, which is restored afterwards.
        setOffThreadWindowDelay(c.reads ? 0 : 1000);
        bool stopped = false;
        {
            // A reading waits until its window has been stopped, however fast the machine reads.
            std::optional<test::HeldReading> held;
            if (c.reads)
                held.emplace();
            // The reading window's hook looks at the canvas and then presses Stop, so the read
            // never completes.
            const test::OnReadingWindow reading([&](QDialog *window) {
                look();
                test::OnReadingWindow::pressStop(window);
            });
            QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w->quickcanvas, &drop);
            stopped = reading.seen();
        }
        setOffThreadWindowDelay(1000);
        delete data;
        // By the time any window or message showed, the hover was 0 and the banner was gone.
        ASSERT_TRUE(seen.looked);
        EXPECT_EQ(stopped, c.reads);
        EXPECT_EQ(script.messages.size(), c.reads ? 0u : 1u);
        EXPECT_EQ(seen.hover, 0);
        EXPECT_NE(seen.banner, c.banner);
        EXPECT_EQ(w->dragHover, 0);
        // No case leaves a background: the read was stopped, the PDF was broken and the text file
        // was refused.
        EXPECT_TRUE(w->backimage.isNull());
    }
}

TEST_F(LayoutWindow, ToolbarPicturesAndCommands)
{
    // Starts with no button lit.
    w->clearToolbarHighlight();
    EXPECT_TRUE(shows(w->Canvas17, "r_leftarrowlight"));
    w->Canvas17_MouseDown(0, 0);
    // An enter event sent straight to the button stands for the pointer arriving.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w->zoomcanvasin, &enter);
    EXPECT_TRUE(shows(w->zoomcanvasin, "r_zoomindark"));
    EXPECT_TRUE(shows(w->Canvas18, "r_rightarrowlight"));   // only the hovered button is lit
    w->zoommenu->setCurrentIndex(8);   // a zoom change clears the hover
    EXPECT_EQ(w->litButton, nullptr);
    // At the top step zoom in shows its max picture; one step below, its plain one.
    EXPECT_TRUE(shows(w->zoomcanvasin, "r_zoominmax"));
    w->zoommenu->setCurrentIndex(7);
    EXPECT_TRUE(shows(w->zoomcanvasin, "r_zoominlight"));
    QApplication::sendEvent(w->Canvas18, &enter);
    EXPECT_TRUE(shows(w->Canvas18, "r_rightarrowlightcopy"));
    // At step 0 zoom out shows its max picture, and the other buttons show their plain ones.
    w->zoommenu->setCurrentIndex(0);
    EXPECT_TRUE(shows(w->zoomcanvasout, "r_zoomoutmax"));
    EXPECT_TRUE(shows(w->zoomcanvasin, "r_zoominlight"));
    EXPECT_TRUE(shows(w->Canvas21, "r_deletearrowlight"));
    EXPECT_TRUE(shows(w->magnetCanvas, "magnetOff"));
    EXPECT_TRUE(shows(w->dragcanvas, "r_mousedragleft"));
    w->zoommenu->setCurrentIndex(2);

    // Previous, next and delete: after placing 1 to 3, delete clears 3, selects it, reads ".00".
    w->positionslistbox->selectRow(0);
    // Three presses at x 300, 310 and 320 place rows 0 to 2 and leave row 3 selected.
    for (int i = 0; i < 3; ++i)
        press(QPoint(300 + 10 * i, 200));
    EXPECT_EQ(selected(), 3);
    // Delete from row 3 steps back to row 2 and clears it, so the readouts fall to zero.
    w->Canvas21_MouseDown(0, 0);
    EXPECT_EQ(selected(), 2);
    EXPECT_TRUE(cell(2, L).isEmpty());
    EXPECT_FALSE(cell(1, L).isEmpty());
    EXPECT_EQ(w->positionlargetext->text(), QStringLiteral("Position 3"));
    EXPECT_EQ(w->xposition->text(), QStringLiteral(".00 inches to the left"));
    EXPECT_EQ(w->yposition->text(), QStringLiteral(".00 inches from the top "));
    w->Canvas17_MouseDown(0, 0);
    EXPECT_EQ(selected(), 1);
    w->Canvas18_MouseDown(0, 0);
    EXPECT_EQ(selected(), 2);
    // Next on the last row, 127, stays there.
    w->positionslistbox->selectRow(127);
    w->Canvas18_MouseDown(0, 0);
    EXPECT_EQ(selected(), 127);

    // Magnet and background: two presses restore the state; one item checked, magValue matches.
    const bool magnet = w->magnetValue;
    // Pressed twice, the magnet returns to where it started. Each press leaves exactly one of the
    // seven menu items (0 to 6) checked, and when the magnet is on, that item names magValue to
    // two places, as in "Snap to 0.25".
    for (int i = 0; i < 2; ++i) {
        w->magnetCanvas_MouseDown(0, 0);
        int checked = 0, which = -1;
        for (int k = 0; k <= 6; ++k)
            if (w->MenuMagnetic(k)->isChecked())
                ++checked, which = k;
        EXPECT_EQ(checked, 1);
        if (w->magnetValue)
            EXPECT_EQ(w->MenuMagnetic(which)->text(), QStringLiteral("Snap to ") + QString::number(w->magValue, 'f', 2));
    }
    EXPECT_EQ(w->magnetValue, magnet);
    // The background button flips backgroundtag and switches the menu text between Show and Hide.
    w->backgroundtag = 1;
    w->backgroundcanvas_MouseDown(0, 0);
    EXPECT_EQ(w->backgroundtag, 0);
    EXPECT_EQ(w->ViewShowBackground()->text(), QStringLiteral("Show Imported Background"));
    w->backgroundcanvas_MouseDown(0, 0);
    EXPECT_EQ(w->backgroundtag, 1);
    EXPECT_EQ(w->ViewShowBackground()->text(), QStringLiteral("Hide Imported Background"));

    script.clear();
    // The drag button only explains Alt-dragging in a message.
    w->dragcanvas_MouseDown(0, 0);
    EXPECT_EQ(script.messageTexts(),
              QStringList{"Hold down the Alt key while dragging to move the document around. Release the Alt key to "
                          "once again place numbers onto the document."});
}

TEST_F(LayoutWindow, OnlyTheButtonUnderThePointerIsLitWhenTheLayoutComesBack)
{
    // The pointer rests on one toolbar button while Ctrl+1 and Ctrl+2 turn the pages away and
    // back: that button alone is lit, every other one shows its plain picture.
    w->activateWindow();
    // The window must be active for the Ctrl shortcuts to reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    struct Button {
        Canvas *canvas;
        const char *plain, *lit;
    };
    const Button buttons[] = {
        {w->Canvas17, "r_leftarrowlight", "r_leftarrowlightcopy"},
        {w->Canvas18, "r_rightarrowlight", "r_rightarrowlightcopy"},
        {w->zoomcanvasin, "r_zoominlight", "r_zoomindark"},
        {w->zoomcanvasout, "r_zoomoutlight", "r_zoomoutdark"},
        {w->Canvas21, "r_deletearrowlight", "r_deletearrowdark"},
    };
    for (const Button &hovered : buttons) {
        SCOPED_TRACE(hovered.canvas->objectName().toStdString());
        QTest::mouseMove(hovered.canvas, hovered.canvas->rect().center());
        // Lets the enter event and the repaint arrive before the picture is checked.
        QApplication::processEvents();
        ASSERT_TRUE(shows(hovered.canvas, hovered.lit));
        // Ctrl+1 turns to page 0 and Ctrl+2 back to 3, while the pointer stays on the hovered
        // button.
        QTest::keyClick(w, Qt::Key_1, Qt::ControlModifier);
        ASSERT_EQ(w->PagePanel1->currentIndex(), 0);
        QTest::keyClick(w, Qt::Key_2, Qt::ControlModifier);
        ASSERT_EQ(w->PagePanel1->currentIndex(), 3);
        QApplication::processEvents();
        for (const Button &b : buttons)
            EXPECT_TRUE(shows(b.canvas, &b == &hovered ? b.lit : b.plain)) << b.canvas->objectName().toStdString();
        EXPECT_TRUE(shows(w->dragcanvas, "r_mousedragleft"));
        // Moving onto the canvas unlights the button.
        QTest::mouseMove(w->quickcanvas, QPoint(300, 200));
        QApplication::processEvents();
        for (const Button &b : buttons)
            EXPECT_TRUE(shows(b.canvas, b.plain)) << b.canvas->objectName().toStdString();
    }
}

TEST_F(LayoutWindow, ReminderAndLabelNameThePositionTheNextClickPlaces)
{
    // Steps from position 1 selected: three presses, then delete, previous and next.
    struct Step {
        const char *what;
        std::function<void()> run;
        int selected;
    };
    w->PagePanel1->setCurrentIndex(3);
    w->positionslistbox->selectRow(0);
    // Three presses advance the selection from row 0 to row 3, and two deletes step it back to 1.
    // Previous then reaches 0 and next returns to 1. Each time both texts name the selected row
    // plus one.
    const Step steps[] = {
        {"press", [&] { press(QPoint(300, 200)); }, 1},
        {"press", [&] { press(QPoint(310, 200)); }, 2},
        {"press", [&] { press(QPoint(320, 200)); }, 3},
        {"delete", [&] { w->Canvas21_MouseDown(0, 0); }, 2},
        {"delete", [&] { w->Canvas21_MouseDown(0, 0); }, 1},
        {"previous", [&] { w->Canvas17_MouseDown(0, 0); }, 0},
        {"next", [&] { w->Canvas18_MouseDown(0, 0); }, 1},
    };
    for (const Step &s : steps) {
        s.run();
        ASSERT_EQ(selected(), s.selected) << s.what;
        const QString n = QString::number(s.selected + 1);
        EXPECT_EQ(w->remindertext->text(), QStringLiteral("Click to specify the location of position #") + n) << s.what;
        EXPECT_EQ(w->positionlargetext->text(), QStringLiteral("Position ") + n) << s.what;
    }
}

TEST_F(LayoutWindow, NumberTypeChangeRepaintsTheLayout)
{
    struct PaintCounter : QObject {
        int paints = 0;
        // Counts paints and lets every event through.
        bool eventFilter(QObject *, QEvent *e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    setCell(0, L, QStringLiteral("2"));
    setCell(0, T, QStringLiteral("2"));
    // The layout starts at type 0, and pending paints are flushed before the filter goes in, so
    // only paints caused by each change count.
    w->numtype->setCurrentIndex(0);
    QApplication::processEvents();
    w->quickcanvas->installEventFilter(&counter);
    // Every change, the return to 0 included, must repaint at least once.
    for (int type : {3, 6, 4, 0, 2}) {
        counter.paints = 0;
        w->numtype->setCurrentIndex(type);
        QApplication::processEvents();
        EXPECT_GT(counter.paints, 0) << type;
    }
    w->quickcanvas->removeEventFilter(&counter);
}

TEST(DropBanner, RefusalNamesEveryTypeADropTakes)
{
    const QString banner = dropRefuseText();
    for (const char *ext : {"pdf", "jpg", "gif", "tiff", "png", "bmp", "jpeg", "tif", "txt", "svg"}) {
        // An extension is taken when droppedBackgroundKind does not refuse it, and the banner must
        // name it as a whole word in capitals exactly then. The word boundaries keep TIF from
        // matching inside TIFF.
        const bool taken = droppedBackgroundKind(QStringLiteral("a.") + QLatin1String(ext)) != DroppedBackground::Refused;
        const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QString::fromLatin1(ext).toUpper()));
        EXPECT_EQ(banner.contains(named), taken) << ext;
    }
}

TEST_F(LayoutWindow, ScrollRangesKeepThePageInSight)
{
    const QRectF canvas(QPointF(0, 0), QSizeF(w->quickcanvas->size()));
    // Half the canvas, or the whole page when it is smaller, stays in view, less one scroll step.
    auto expectInSight = [&](const char *where) {
        const PageView v = view();
        const QRectF seen = v.pageRect().intersected(canvas);
        EXPECT_GE(seen.width(), std::min<double>(v.pageWidthPx, canvas.width() / 2) - 10) << where;
        EXPECT_GE(seen.height(), std::min<double>(v.pageHeightPx, canvas.height() / 2) - 10) << where;
    };
    // Page shapes range from Letter both ways and a square to extreme strips, down to 14400 x 3.
    const QSizeF pages[] = {{612, 792}, {792, 612}, {600, 600}, {200, 1000}, {1000, 200}, {14400, 3}};
    for (const QSizeF page : pages) {
        w->QX_PageWidth = float(page.width());
        w->QX_PageHeight = float(page.height());
        w->Timer1_Action();   // the page's refresh sets the ranges
        for (int i = 0; i < kZoomStepCount; ++i) {
            w->zoommenu->setCurrentIndex(i);
            // Each bar is pushed to both ends and then back to 0, so the other bar is checked with
            // this one at 0.
            for (QScrollBar *bar : {w->ScrollBarwide, w->ScrollBarTall})
                for (int end : {bar->minimum(), bar->maximum()}) {
                    bar->setValue(end);
                    const std::string where = QStringLiteral("%1 x %2 at %3, %4 %5")
                                                  .arg(page.width()).arg(page.height()).arg(zoomRows()[i])
                                                  .arg(bar->objectName()).arg(end).toStdString();
                    expectInSight(where.c_str());
                    bar->setValue(0);
                }
        }
    }
    // Letter at 1200%: a long roll of the wheel to the left, then a size change without a zoom step.
    w->QX_PageWidth = 612;
    w->QX_PageHeight = 792;
    w->Timer1_Action();
    w->zoommenu->setCurrentIndex(8);
    // 400 notches go far beyond the range, and the clamp must still keep the page in sight.
    for (int i = 0; i < 400; ++i)
        wheel(QPoint(120, 0));
    expectInSight("1200% after the wheel");
    // Turning the page to landscape and back, with no zoom step, must still recompute the ranges
    // before the wheel runs again.
    w->QX_PageWidth = 792;
    w->QX_PageHeight = 612;
    w->Timer1_Action();
    w->QX_PageWidth = 612;
    w->QX_PageHeight = 792;
    w->Timer1_Action();
    for (int i = 0; i < 400; ++i)
        wheel(QPoint(120, 0));
    expectInSight("1200% after landscape and back");
    // Restores scroll and zoom for later tests.
    w->ScrollBarwide->setValue(0);
    w->zoommenu->setCurrentIndex(2);
}
