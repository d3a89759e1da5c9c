/*
 * Supplies control pictures by name: a resource picture when one exists and loads, otherwise one
 * drawn with QPainter. The drawn set covers three alignment segments, tall and wide page icons,
 * and a magnet. The name picks the drawing and, for the alignment pictures, whether the selected
 * accent colour is used. The dark flag changes both the resource lookup and the ink colours.
 */
#include "prefs/prefspictures.h"

#include "ui/appearance.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

namespace quintora {

namespace {

void drawAlignment(QPainter &p, const QSizeF &s, int align, bool selected, bool dark)
{
    // The selected segment's picture is the accent-coloured one, the others plain ink.
    const QColor ink = selected ? QColor(0x1e, 0x7c, 0xf2) : (dark ? QColor(220, 220, 220) : QColor(60, 60, 60));
    // Four rounded bars, each a ninth of the height, sit at 1, 3, 5 and 7 ninths. At 32 pixels
    // high, that is about 3.6 pixels per bar, with the last bar ending near 28.4.
    const double lineH = s.height() / 9.0;
    const double lengths[4] = {1.0, 0.6, 0.85, 0.5};
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (int i = 0; i < 4; ++i) {
        const double w = s.width() * lengths[i];
        // 0 places the bar left, 1 centres it, and any other value places it right; the differing
        // bar lengths make the unaligned edges ragged.
        const double x = align == 0 ? 0 : align == 1 ? (s.width() - w) / 2 : s.width() - w;
        p.drawRoundedRect(QRectF(x, lineH * (1 + 2 * i), w, lineH), lineH / 2, lineH / 2);
    }
}

void drawPage(QPainter &p, const QSizeF &s, bool tall, bool dark)
{
    const double ratio = 8.5 / 11.0;
    // These are a US Letter sheet's proportions: a tall page fills the box's height and a wide
    // page fills its width.
    QSizeF page = tall ? QSizeF(s.height() * ratio, s.height()) : QSizeF(s.width(), s.width() * ratio);
    if (page.width() > s.width())
        page.scale(s.width(), s.height(), Qt::KeepAspectRatio);
    const QRectF r((s.width() - page.width()) / 2, (s.height() - page.height()) / 2, page.width(), page.height());
    // The folded corner is a quarter of the shorter side, and the two lines below draw its crease.
    const double fold = std::min(r.width(), r.height()) * 0.25;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    const QColor ink = dark ? QColor(220, 220, 220) : QColor(60, 60, 60);
    // The pen is at least one pixel wide and grows with the picture's height.
    p.setPen(QPen(ink, std::max(1.0, s.height() / 24.0)));
    p.setBrush(dark ? QColor(70, 70, 70) : Qt::white);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void drawMagnet(QPainter &p, const QSizeF &s)
{
    const double w = s.width(), h = s.height();
    const double t = w * 0.24;   // thickness of the arms
    QPainterPath outer;
    outer.moveTo(w * 0.1, 0);
    outer.lineTo(w * 0.1, h * 0.55);
    // The outer and inner arcs, swept in opposite directions, close the U into one filled outline.
    outer.arcTo(QRectF(w * 0.1, h * 0.1, w * 0.8, h * 0.85), 180, 180);
    outer.lineTo(w * 0.9, 0);
    outer.lineTo(w * 0.9 - t, 0);
    outer.lineTo(w * 0.9 - t, h * 0.55);
    outer.arcTo(QRectF(w * 0.1 + t, h * 0.1 + t, w * 0.8 - 2 * t, h * 0.85 - 2 * t), 0, -180);
    outer.lineTo(w * 0.1 + t, 0);
    outer.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 40, 40));
    p.drawPath(outer);
    p.setBrush(QColor(190, 190, 190));
    // Grey pole tips cover the top 22 percent of each arm.
    p.drawRect(QRectF(w * 0.1, 0, t, h * 0.22));
    p.drawRect(QRectF(w * 0.9 - t, 0, t, h * 0.22));
}

} // namespace

QPixmap prefsPicture(const QString &name, QSize size, bool dark)
{
    // An empty size falls back to 32 by 32.
    if (size.isEmpty())
        size = QSize(32, 32);
    const QString resource = pictureResource(name, dark);
    if (QFile::exists(resource)) {
        QPixmap picture(resource);
        // A resource that fails to load falls through to the drawn picture.
        if (!picture.isNull())
            return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF s(size);
    // Only the alignment drawings use this flag: names ending in light draw the selected segment.
    const bool selected = name.endsWith(QLatin1String("light"));
    if (name.startsWith(QLatin1String("left")))
        drawAlignment(p, s, 0, selected, dark);
    else if (name.startsWith(QLatin1String("center")))
        drawAlignment(p, s, 1, selected, dark);
    else if (name.startsWith(QLatin1String("right")))
        drawAlignment(p, s, 2, selected, dark);
    else if (name == QLatin1String("pagetall") || name == QLatin1String("pagewide"))
        drawPage(p, s, name == QLatin1String("pagetall"), dark);
    else if (name == QLatin1String("magnetOn"))
        drawMagnet(p, s);
    // A name that matches no drawing returns the transparent pixmap.
    return picture;
}

} // namespace quintora
