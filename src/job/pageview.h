#pragma once
// How a page lies in a target (a canvas, a picture): its size in points, the pixels per point
// and the target pixel of the page's top-left corner. Maps page points and job units to target
// pixels and back. layoutView() is the Quick Layout's mapping: nine zoom steps, the page centred
// in the canvas and shifted by the scroll values (one unit is 10 pixels).

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringList>
#include <QTransform>

#include <optional>

namespace quintora {

struct PageView {
    QSizeF pageSize;             // points
    double pixelsPerPoint = 0;
    QPointF origin;              // target pixel of the page's top-left corner (not rounded)
    double unitPoints = 72;      // points per job unit
    float pageWidthPx = 0;       // the page's pixel size, as single precision gives it
    float pageHeightPx = 0;

    // False before a zoom step is chosen or with an empty page: nothing maps or paints then.
    bool isValid() const;
    double pixelsPerUnit() const { return unitPoints * pixelsPerPoint; }
    QRectF pageRect() const { return {origin, QSizeF(pageWidthPx, pageHeightPx)}; }
    // Page points to target pixels and back.
    QPointF toTarget(QPointF points) const;
    QPointF toPage(QPointF pixels) const;
    QPointF unitsToTarget(QPointF units) const;
    // Page points to target pixels, as a painter transform.
    QTransform transform() const;
};

// ---- the Quick Layout's mapping ----
constexpr int kZoomStepCount = 9;
QStringList zoomRows();                     // "50%" .. "1200%"
double zoomFactor(int index);               // 0 outside the table
float zoomScaleval(int index);              // pixel height of a tall page: 436 x factor
float zoomScalevalhor(int index);           // pixel width of a wide page: 500 x factor
// A scroll bar's limit for a scale: scale x 0.5 / 10, truncated (218 gives 10).
int scrollLimit(float scale);
// The scroll bars' limits (width: across, height: down) for a page at a zoom step: the step's own
// limit, but never beyond half the page's own pixel size, where its far edge reaches the canvas's
// centre, so that the page never leaves the view.
QSize layoutScrollLimits(float pageWidth, float pageHeight, float scaleval, float scalevalhor);
// The stepping of the zoom buttons and menu items: in stops at 8, out at 0; no row (-1) zooms in to 0.
int zoomInIndex(int index);
int zoomOutIndex(int index);

// Pixels per point: a tall page scaleval / height, a wide page scalevalhor / width, a square page
// 425 / width; formed in double precision, held as single. 0 for an empty page.
float layoutPixelsPerPoint(float pageWidth, float pageHeight, float scaleval, float scalevalhor);

PageView layoutView(float pageWidth, float pageHeight, float scaleval, float scalevalhor, QSize canvas,
                    int scrollWide, int scrollTall, double unitPoints);

// The pointer's place on the page in the job unit, by the pointer rule: the fraction of the page's
// pixel size times its size in points, divided by 72 (inches) or 28.346 (centimetres). Nothing
// while the view is not valid.
std::optional<QPointF> pointerInUnits(const PageView &view, QPointF canvasPixel, bool inches);

// Panning: the scroll value for a drag of `dragPixels` since the press on a page of `pagePoints`,
// with `factor` 50 across and 42 down; truncated toward zero.
int panScrollValue(double initial, int dragPixels, double pagePoints, double factor);

// A coordinate readout: two decimals, no digit before the separator when the whole part is 0,
// a minus sign for a negative value that does not round to zero.
QString readoutNumber(double value);

} // namespace quintora
