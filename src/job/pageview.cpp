/*
 * Maps a page between points, job units and target pixels, and holds the Quick Layout's zoom
 * table, scroll limits, panning and pointer readout. layoutView() turns a zoom step's scale values
 * into pixels per point and centres the page in the canvas, shifted by the scroll values.
 * pointerInUnits() then reads the pointer back through that view.
 */
#include "job/pageview.h"

#include "ui/numberformat.h"

#include <algorithm>
#include <cmath>

namespace quintora {

namespace {
constexpr double kFactors[kZoomStepCount] = {0.5, 0.75, 1, 2, 4, 6, 8, 10, 12};
}

bool PageView::isValid() const
{
    return pixelsPerPoint > 0 && std::isfinite(pixelsPerPoint) && pageWidthPx > 0 && pageHeightPx > 0
        && std::isfinite(pageWidthPx) && std::isfinite(pageHeightPx);
}

QPointF PageView::toTarget(QPointF p) const
{
    return origin + p * pixelsPerPoint;
}

QPointF PageView::toPage(QPointF px) const
{
    // An invalid view maps every pixel to (0, 0), so the divisions below never run on a zero or
    // non-finite size.
    if (!isValid())
        return {};
    // Through the page's pixel size, as the pointer rule measures it.
    return {(px.x() - origin.x()) / pageWidthPx * pageSize.width(),
            (px.y() - origin.y()) / pageHeightPx * pageSize.height()};
}

QPointF PageView::unitsToTarget(QPointF u) const
{
    return origin + u * pixelsPerUnit();
}

QTransform PageView::transform() const
{
    QTransform t;
    t.translate(origin.x(), origin.y());
    t.scale(pixelsPerPoint, pixelsPerPoint);
    return t;
}

QStringList zoomRows()
{
    return {"50%", "75%", "100%", "200%", "400%", "600%", "800%", "1000%", "1200%"};
}

double zoomFactor(int index)
{
    // An index outside the table gives 0, so its scale values are 0 and any page that is not
    // square gets 0 pixels per point, an invalid view.
    return index >= 0 && index < kZoomStepCount ? kFactors[index] : 0.0;
}

float zoomScaleval(int index) { return float(436 * zoomFactor(index)); }
float zoomScalevalhor(int index) { return float(500 * zoomFactor(index)); }

int scrollLimit(float scale)
{
    return int(std::trunc(double(scale) * 0.5 / 10));
}

QSize layoutScrollLimits(float w, float h, float scaleval, float scalevalhor)
{
    const float ppp = layoutPixelsPerPoint(w, h, scaleval, scalevalhor);
    // A side whose pixel size is not finite counts as 0. For example, US Letter at 100% has about
    // 0.5505 pixels per point, so its 337-pixel width limits across to 16 against the step's 25,
    // and down stays 21.
    auto pixels = [ppp](float side) { return std::isfinite(side * ppp) ? side * ppp : 0.0f; };
    const int wide = std::min(scrollLimit(scalevalhor), scrollLimit(pixels(w)));
    const int tall = std::min(scrollLimit(scaleval), scrollLimit(pixels(h)));
    return {std::max(wide, 0), std::max(tall, 0)};
}

// -1 and any lower index step in to 0, and 8 stays; zoomOutIndex() leaves 0 and negatives as they
// are.
int zoomInIndex(int index) { return index <= 7 ? std::max(index + 1, 0) : index; }
int zoomOutIndex(int index) { return index >= 1 ? index - 1 : index; }

float layoutPixelsPerPoint(float w, float h, float scaleval, float scalevalhor)
{
    if (!(w > 0) || !(h > 0))
        return 0;
    if (h > w)
        return float(double(scaleval) / h);
    if (w > h)
        return float(double(scalevalhor) / w);
    return float(425.0 / w);
}

PageView layoutView(float w, float h, float scaleval, float scalevalhor, QSize canvas, int scrollWide,
                    int scrollTall, double unitPoints)
{
    PageView v;
    v.pageSize = QSizeF(w, h);
    v.unitPoints = unitPoints;
    const float ppp = layoutPixelsPerPoint(w, h, scaleval, scalevalhor);
    v.pixelsPerPoint = ppp;
    v.pageWidthPx = w * ppp;
    v.pageHeightPx = h * ppp;
    const double left = (canvas.width() - double(v.pageWidthPx)) * 0.5;
    const double top = (canvas.height() - double(v.pageHeightPx)) * 0.5;
    // Each scroll unit moves the page 10 pixels the other way. For example, a 600-pixel canvas and
    // a 337-pixel page start at x about 131.5, and a scroll of 3 puts it at about 101.5.
    v.origin = QPointF(left - 10.0 * scrollWide, top - 10.0 * scrollTall);
    return v;
}

std::optional<QPointF> pointerInUnits(const PageView &view, QPointF px, bool inches)
{
    if (!view.isValid())
        return std::nullopt;
    const double u = inches ? 72.0 : 28.346;
    const QPointF p = view.toPage(px);
    return QPointF(p.x() / u, p.y() / u);
}

int panScrollValue(double initial, int dragPixels, double pagePoints, double factor)
{
    if (!(pagePoints > 0))
        return int(std::trunc(initial));
    // For example, a 100-pixel drag across a 612-point page with factor 50 is 100 / 612 x 50,
    // about 8.17: from 5 that gives -3.17, truncated to -3.
    const double v = std::trunc(initial - dragPixels / pagePoints * factor);
    return int(std::clamp(v, -1e9, 1e9));
}

QString readoutNumber(double value)
{
    if (!std::isfinite(value))
        value = 0;
    const QString magnitude = formatMask(std::fabs(value), QStringLiteral("#.00"));
    bool zero = true;
    for (QChar c : magnitude)
        if (c.isDigit() && c != QLatin1Char('0'))
            zero = false;
    // The sign follows the formatted digits, so -0.004 shows no minus sign; non-finite values read
    // as zero.
    return value < 0 && !zero ? QLatin1Char('-') + magnitude : magnitude;
}

} // namespace quintora
