// The Quick Layout canvas on page 3: zoom and scroll, painting through the core's page renderer,
// placing by click with the magnet, pointer readouts, panning and the wheel. The handlers read
// the controls into plain values once, call the core, and write cells, labels and scroll values
// back; the paint only reads.

#include "mainwindow/numbering.h"

#include "app/app.h"
#include "job/pagepainter.h"
#include "job/pagescene.h"
#include "job/pageview.h"
#include "ui/appearance.h"
#include "ui/numberformat.h"
#include "ui/tablecells.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTableWidget>

#include <cmath>

using namespace quintora;

namespace {

constexpr int kLastRow = PositionCount - 1;

// A cell that begins with a number as textToNumber reads it; empty and other text do not.
bool holdsNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d|%1\\d)").arg(decimalSeparatorClass()));
    return number.match(text).hasMatch();
}

} // namespace

// ---- view ----

PageView numbering::layoutPageView() const
{
    return layoutView(QX_PageWidth, QX_PageHeight, scaleval, scalevalhor, quickcanvas->size(),
                      ScrollBarwide->value(), ScrollBarTall->value(), scalenumber > 0 ? scalenumber : 72.0);
}

bool numbering::layoutInches() const { return newscale->currentIndex() == 0; }

void numbering::zoommenu_Open()
{
    if (zoommenu->count() == 0)
        zoommenu->addItems(zoomRows());
}

void numbering::zoommenu_Change()
{
    const int index = zoommenu->currentIndex();
    if (index >= 0 && index < kZoomStepCount) {
        scaleval = zoomScaleval(index);
        scalevalhor = zoomScalevalhor(index);
    }
    setLayoutScrollRanges();
    clearToolbarHighlight();
    zoomcanvasout->repaint();
    zoomcanvasin->repaint();
    UpdatePicBuffer();
    quickcanvas->update();
}

void numbering::setLayoutScrollRanges()
{
    const QSize limits = layoutScrollLimits(QX_PageWidth, QX_PageHeight, scaleval, scalevalhor);
    ScrollBarTall->setRange(-limits.height(), limits.height());
    ScrollBarwide->setRange(-limits.width(), limits.width());
}

void numbering::zoominmethod() { zoommenu->setCurrentIndex(zoomInIndex(zoommenu->currentIndex())); }

void numbering::zoomoutmethod()
{
    const int index = zoommenu->currentIndex();
    if (zoomOutIndex(index) != index)
        zoommenu->setCurrentIndex(zoomOutIndex(index));
}

void numbering::ScrollBarTall_ValueChanged()
{
    refreshPictureBufferPart();
    quickcanvas->update();
}

void numbering::ScrollBarwide_ValueChanged()
{
    refreshPictureBufferPart();
    quickcanvas->update();
}

// ---- painting ----

LayoutSceneInputs numbering::layoutSceneInputs(const PageView &view) const
{
    LayoutSceneInputs in;
    in.job = jobSnapshot();
    in.pageSize = QSizeF(QX_PageWidth, QX_PageHeight);
    in.unitPoints = view.unitPoints;
    in.style.families = fontnumber;
    in.style.mainFont = fontpopup->currentIndex();
    in.style.mainFontName = fontpopup->currentText();
    in.style.multipleFonts = morefonts->isChecked();
    in.style.customFontIndex = customfontindex;
    in.style.micrFamily = micrfont;
    in.style.color = textcolor;
    in.style.alignment = textAlignment;
    LayoutGuides &g = in.guides;
    g.toprulerval = toprulerval;
    g.leftrulerval = leftrulerval;
    g.vert_ruleroffset = vert_ruleroffset;
    g.hor_ruleroffset = hor_ruleroffset;
    g.marginBounds = marginboundscheck == 1;
    g.marginval = marginval;
    g.marginBox = margincheck == 1;
    g.grid = gridtag == 1;
    for (int i = 0; i < 37 && i < rulerlayoutval.size(); ++i)
        g.rulers[size_t(i)] = rulerlayoutval[i];
    in.pointer.over = canvasdraw == 1;
    in.pointer.alt = layoutAlt;
    in.pointer.page = view.toPage(QPointF(layoutPointer));
    in.pointer.selectedRow = selectedRow(positionslistbox);
    if (backgroundtag == 1 && pdf.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 && !backimage.isNull()
        && !picturebuffer.isNull()) {
        in.background = picturebuffer;
        const double k = view.pixelsPerPoint;
        const QPointF offset = backgroundOffsetPoints();
        in.backgroundRect = QRectF(offset.x() + picturebufferPart.x() / k, offset.y() + picturebufferPart.y() / k,
                                   picturebuffer.width() / k, picturebuffer.height() / k);
    }
    in.dark = isDarkMode();
    return in;
}

QPointF numbering::backgroundOffsetPoints() const
{
    const double u = scalenumber > 0 ? scalenumber : 72.0;
    const double x = textToNumber(graphicleft->text()) * u, y = textToNumber(graphicdown->text()) * u;
    return QPointF(std::isfinite(x) ? x : 0, std::isfinite(y) ? y : 0);
}

void numbering::quickcanvas_Paint(QPainter *g)
{
    const PageView view = layoutPageView();
    PageAppearance a;
    a.dark = isDarkMode();
    a.dropHover = dragHover;
    a.target = quickcanvas->rect();
    if (!view.isValid()) {
        // No page to show yet: the surround alone.
        paintPage(*g, view, PageScene{}, a);
        return;
    }
    paintPage(*g, view, layoutScene(layoutSceneInputs(view)), a);
    // A page size set without the refresh timer still gets its ranges before anyone scrolls far.
    const QSize limits = layoutScrollLimits(QX_PageWidth, QX_PageHeight, scaleval, scalevalhor);
    if (ScrollBarwide->maximum() != limits.width() || ScrollBarTall->maximum() != limits.height())
        QMetaObject::invokeMethod(this, [this] { setLayoutScrollRanges(); }, Qt::QueuedConnection);
    // Scrolling past the buffer's margin asks for a new part; the paint itself never resamples.
    if (!picturebuffer.isNull() && !pictureBufferCovers(view))
        QMetaObject::invokeMethod(this, [this] { refreshPictureBufferPart(); quickcanvas->update(); },
                                  Qt::QueuedConnection);
}

// ---- pointer ----

void numbering::updatePointerReadouts(int x, int y, bool signedMask)
{
    const PageView view = layoutPageView();
    canvasdraw = 1;
    layoutPointer = QPoint(x, y);
    const auto units = pointerInUnits(view, QPointF(x, y), layoutInches());
    if (!units)
        return;
    const bool inches = layoutInches();
    Q_UNUSED(signedMask);   // both masks write a minus sign for a negative value
    xposition->setText(readoutNumber(units->x()) + (inches ? QStringLiteral(" inches to the left ") : QStringLiteral(" cm to the left ")));
    yposition->setText(readoutNumber(units->y()) + (inches ? QStringLiteral(" inches from the top") : QStringLiteral(" cm from the top")));
    xpos = float(units->x());
    ypos = float(units->y());
    const double u = inches ? 72.0 : 28.346;
    templeftposition = float(QX_PageWidth * (x / double(view.pageWidthPx)) / u);
    temptopposition = float(QX_PageHeight * (y / double(view.pageHeightPx)) / u);
}

void numbering::quickcanvas_MouseMove(int x, int y)
{
    updatePointerReadouts(x, y, true);
    quickcanvas->update();
}

void numbering::quickcanvas_MouseEnter() { canvasdraw = 1; }

void numbering::quickcanvas_MouseExit()
{
    canvasdraw = 0;
    xposition->setText(QStringLiteral("--"));
    yposition->setText(QStringLiteral("--"));
    quickcanvas->update();
}

// ---- placing ----

void numbering::writePlacedCoordinate(int row, int column, float value)
{
    const QString own = floatText(value, QLocale());
    if (!magnetValue) {
        setCellText(positionslistbox, row, column, own);
        return;
    }
    // The magnet: the first other row, in ascending order, whose coordinate lies within the
    // distance lends its text. Rows without a number take no part, nor does the placed row's own
    // earlier value.
    for (int k = 0; k < PositionCount; ++k) {
        if (k == row)
            continue;
        const QString text = cellText(positionslistbox, k, column);
        if (holdsNumber(text) && double(magValue) > std::fabs(double(value) - textToNumber(text))) {
            setCellText(positionslistbox, row, column, text);
            return;
        }
    }
    setCellText(positionslistbox, row, column, own);
}

bool numbering::quickcanvas_MouseDown(int x, int y)
{
    mousedownx = x;
    mousedowny = y;
    scrollwideinitial = float(ScrollBarwide->value());
    scrolltallinitial = float(ScrollBarTall->value());
    if (layoutMiddlePan)
        return true;   // the middle button only pans
    // A press comes from a pointer over the canvas; its own place is the pointer's.
    updatePointerReadouts(x, y, true);
    const int r = selectedRow(positionslistbox);
    if (r < kLastRow)
        positionslistbox->selectRow(r + 1);
    const int s = selectedRow(positionslistbox);
    remindertext->setText(QStringLiteral("Click to specify the location of position #") + QString::number(s + 1));
    positionlargetext->setText(QStringLiteral("Position ") + QString::number(s + 1));
    // The row selected at the press is placed: position 128 too, where the selection stays.
    if (!layoutAlt && r >= 0 && layoutPageView().isValid()) {
        writePlacedCoordinate(r, positionscolumn::Left, xpos);
        writePlacedCoordinate(r, positionscolumn::Top, ypos);
        layoutLastPlacedRow = r;
        positionsTableEdited();
    } else {
        markJobChanged();
    }
    quickcanvas->update();
    return true;
}

void numbering::quickcanvas_MouseDrag(int x, int y)
{
    if (!layoutAlt && !layoutMiddlePan)
        return;
    const int dx = x - mousedownx, dy = y - mousedowny;
    ScrollBarwide->setValue(panScrollValue(scrollwideinitial, dx, QX_PageWidth, 50));
    ScrollBarTall->setValue(panScrollValue(scrolltallinitial, dy, QX_PageHeight, 42));
    buttontag = 1;
    dragcanvas->repaint();
    quickcanvas->setCursor(Qt::ClosedHandCursor);
}

void numbering::quickcanvas_MouseUp(int, int)
{
    layoutMiddlePan = false;
    buttontag = 0;
    dragcanvas->repaint();
    if (isActiveWindow())
        quickcanvas->unsetCursor();
}

// ---- wheel ----

bool numbering::quickcanvas_MouseWheel(int x, int y, int deltaX, int deltaY)
{
    if (!layoutAlt && !layoutWheelZoom) {
        ScrollBarTall->setValue(ScrollBarTall->value() - deltaY);
        ScrollBarwide->setValue(ScrollBarwide->value() - deltaX);
        return false;
    }
    // X11 hands Alt+wheel over as a horizontal wheel: take whichever axis carries the amount.
    // Rolled away from the user (a positive amount, as Qt gives it) zooms in, towards zooms out.
    const int amount = deltaY != 0 ? deltaY : deltaX;
    const int index = zoommenu->currentIndex();
    if (amount < 0) {
        if (index >= 2) {
            fadetimer->setSingleShot(true);
            fadetimer->start();
            zoommenu->setCurrentIndex(index - 1);
        }
    } else if (amount > 0 && index <= 7) {
        fadetimer->setSingleShot(true);
        fadetimer->start();
        zoommenu->setCurrentIndex(index + 1);
    }
    updatePointerReadouts(x, y, false);
    xposition->repaint();
    yposition->repaint();
    return false;
}

void numbering::layoutWheelEvent(QWheelEvent *event)
{
    layoutAlt = event->modifiers().testFlag(Qt::AltModifier);
    // Window managers often keep Alt with the wheel for themselves: Ctrl zooms as well.
    layoutWheelZoom = event->modifiers().testFlag(Qt::ControlModifier);
    // One notch is 120; smaller amounts (touchpads) are summed until they make a notch.
    wheelRemainder += event->angleDelta();
    const int nx = wheelRemainder.x() / 120, ny = wheelRemainder.y() / 120;
    wheelRemainder -= QPoint(nx * 120, ny * 120);
    const QPoint at = event->position().toPoint();
    if (nx != 0 || ny != 0)
        quickcanvas_MouseWheel(at.x(), at.y(), nx, ny);
    event->accept();
}
