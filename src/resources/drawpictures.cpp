// Draws the named pictures of the user interface into PNG files: toolbar icons, page tabs, bars,
// the layout tool bar's buttons and the small button glyphs. Every picture is drawn at twice its
// size in points; pictures that change with the appearance get a "<name>_dark.png" twin.
//
//   drawpictures <output folder>
//
// The output is deterministic for a given font set; the PNGs are committed beside this program.

#include "assistants/numberingcalc.h"
#include "job/jobmodel.h"
#include "job/numbertext.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgGenerator>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Each picture is rasterised at this many pixels per point. render both sizes the image and scales
// the painter by it, so every draw function works in points. A 32 x 32 point icon becomes a 64 x
// 64 pixel PNG.
constexpr qreal kScale = 2.0;

// The appearance a picture is drawn for. Each colour method picks its dark or light variant from
// the one flag. render builds it as Look{dark}, so the two files of a themed picture differ only
// through these colours.
struct Look {
    bool dark = false;
    QColor glyph() const { return dark ? QColor(0xd8, 0xd8, 0xdc) : QColor(0x4a, 0x4a, 0x4e); }
    QColor soft() const { return dark ? QColor(0x8e, 0x8e, 0x93) : QColor(0x9a, 0x9a, 0x9f); }
    QColor faint() const { return dark ? QColor(0x5a, 0x5a, 0x5e) : QColor(0xc8, 0xc8, 0xcc); }
    QColor accent() const { return dark ? QColor(0x4c, 0x9a, 0xff) : QColor(0x1f, 0x74, 0xe8); }
    // In the dark appearance paper is still a light grey, not a dark fill, so sheets drawn with it
    // keep reading as paper on a dark window.
    QColor paper() const { return dark ? QColor(0xe9, 0xe9, 0xec) : QColor(0xff, 0xff, 0xff); }
    QColor paperEdge() const { return dark ? QColor(0xb8, 0xb8, 0xbe) : QColor(0x8a, 0x8a, 0x90); }
};

// Fixed colours shared by both appearances, unlike the ones Look chooses.
const QColor kRed(0xe5, 0x48, 0x4d);
const QColor kGreen(0x2e, 0xa0, 0x4f);
const QColor kOrange(0xf2, 0x8c, 0x28);
const QColor kBlue(0x3b, 0x82, 0xf6);
const QColor kSky(0x8c, 0xc8, 0xf5);
const QColor kGrass(0x4c, 0xb0, 0x5a);
const QColor kSun(0xf7, 0xc2, 0x3c);

using Draw = std::function<void(QPainter &, const QSizeF &, const Look &)>;

// One catalogue entry. main writes name.png and, only when themed is set, name_dark.png as well.
// size is in points and is passed to draw unchanged; the image itself is kScale times larger.
struct Picture {
    QString name;
    QSizeF size;   // points
    bool themed;   // drawn again for the dark appearance
    Draw draw;
};

QFont uiFont(qreal pixelSize, int weight = QFont::Normal)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // setPixelSize takes whole pixels, so fractional sizes round: 7.5 becomes 8, 4.6 becomes 5 and
    // 3.6 becomes 4. qMax lifts anything that would round to 0 up to 1. Because the painter is
    // scaled by kScale, these pixels are really points, and the text lands on twice as many image
    // pixels.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    // Without hinting, glyph outlines are not snapped to a pixel grid, which would no longer line
    // up with the pixels once the painter is scaled.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Round caps and joins make short strokes end in half circles, which the glyphs rely on for their
// soft ends.
QPen roundPen(const QColor &c, qreal w)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// ---- shapes shared by several pictures ----

// A sheet of paper with a folded corner.
void sheet(QPainter &g, const QRectF &r, const Look &look, bool lines = true)
{
    // The folded corner is 28 percent of the width. For the 19 point wide sheet of iconNew that is
    // 5.32 points, cut diagonally from the top edge to the right edge.
    const qreal fold = r.width() * 0.28;
    QPainterPath p;
    p.moveTo(r.topLeft());
    p.lineTo(r.right() - fold, r.top());
    p.lineTo(r.right(), r.top() + fold);
    p.lineTo(r.bottomRight());
    p.lineTo(r.bottomLeft());
    p.closeSubpath();
    g.setPen(roundPen(look.paperEdge(), 1.2));
    g.setBrush(look.paper());
    g.drawPath(p);
    // The fold is an open path of two sides. drawPath fills it as if it were closed, but strokes
    // only the two sides; the third side lies on the diagonal the outline has already drawn.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    g.setBrush(look.dark ? QColor(0xc8, 0xc8, 0xce) : QColor(0xe4, 0xe4, 0xe8));
    g.drawPath(corner);
    // Pictures that carry their own content, such as a landscape or a page number, pass false here
    // so that the text lines do not show under it.
    if (lines) {
        g.setPen(roundPen(QColor(0xb0, 0xb0, 0xb8), 1.1));
        const qreal x0 = r.left() + r.width() * 0.18;
        const qreal x1 = r.right() - r.width() * 0.18;
        // The four lines sit at 42, 56, 70 and 84 percent of the height. The fourth stops halfway
        // between x0 and x1, like a paragraph's last line. For the rect (6, 3, 19, 25), x0 is 9.42
        // and x1 is 21.58, so the last line ends at 15.5.
        for (int i = 0; i < 4; ++i) {
            const qreal y = r.top() + r.height() * (0.42 + i * 0.14);
            g.drawLine(QPointF(x0, y), QPointF(i == 3 ? (x0 + x1) / 2 : x1, y));
        }
    }
}

// A small round badge with a symbol: '+', 'x', 'v' (down arrow) or '1'.
void badge(QPainter &g, const QPointF &c, qreal radius, const QColor &fill, QChar symbol)
{
    // The white rim separates the badge from whatever it overlaps, usually a sheet's corner.
    g.setPen(QPen(Qt::white, 1.2));
    g.setBrush(fill);
    g.drawEllipse(c, radius, radius);
    // The symbol's stroke grows with the badge: radius 6.5 gives strokes 2.08 points wide that
    // reach s = 3.25 points from the centre.
    g.setPen(roundPen(Qt::white, radius * 0.32));
    const qreal s = radius * 0.5;
    if (symbol == QLatin1Char('+')) {
        g.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
        g.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
    } else if (symbol == QLatin1Char('x')) {
        g.drawLine(QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() + s));
        g.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() + s, c.y() - s));
    } else if (symbol == QLatin1Char('v')) {
        g.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
        g.drawLine(QPointF(c.x() - s * 0.8, c.y() + s * 0.2), QPointF(c.x(), c.y() + s));
        g.drawLine(QPointF(c.x() + s * 0.8, c.y() + s * 0.2), QPointF(c.x(), c.y() + s));
    } else {
        g.setFont(uiFont(radius * 1.3, QFont::Bold));
        g.drawText(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
                   QString(symbol));
    }
}

// A framed landscape picture.
void landscape(QPainter &g, const QRectF &r, const Look &look, bool faded = false)
{
    // The corner radius grows with the frame: 8 percent of the width, so 1.12 points for a 14
    // point wide frame.
    const qreal radius = r.width() * 0.08;
    g.setPen(roundPen(faded ? look.soft() : look.paperEdge(), 1.2));
    g.setBrush(faded ? look.faint() : kSky);
    g.drawRoundedRect(r, radius, radius);
    // The clip is needed only for the sun and the hills. restore removes it, so later drawing by
    // the caller is not clipped.
    g.save();
    QPainterPath clip;
    // The inset of 0.6 is half of the frame's 1.2 point pen. The sun and hills therefore stop at
    // the inner edge of the frame stroke instead of painting over it.
    clip.addRoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), radius, radius);
    g.setClipPath(clip);
    g.setPen(Qt::NoPen);
    g.setBrush(faded ? look.soft() : kSun);
    g.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3), r.width() * 0.1,
                  r.width() * 0.1);
    // The polygon runs from the bottom-left corner up over two peaks and back down to the
    // bottom-right corner; closing it along the bottom edge fills everything under the ridge.
    QPolygonF hills;
    hills << QPointF(r.left(), r.bottom()) << QPointF(r.left(), r.top() + r.height() * 0.78)
          << QPointF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.42)
          << QPointF(r.left() + r.width() * 0.6, r.top() + r.height() * 0.72)
          << QPointF(r.left() + r.width() * 0.75, r.top() + r.height() * 0.58)
          << QPointF(r.right(), r.top() + r.height() * 0.8) << QPointF(r.right(), r.bottom());
    g.setBrush(faded ? look.paperEdge() : kGrass);
    g.drawPolygon(hills);
    g.restore();
}

// Magnifying glass with '+' or '-'.
void magnifier(QPainter &g, const QSizeF &s, const QColor &c, bool plus)
{
    // For the 25 point zoom pictures, the ring has radius 6.75 and its centre sits at (10.5,
    // 10.5), above and left of the middle to leave room for the handle.
    const qreal r = s.width() * 0.27;
    const QPointF centre(s.width() * 0.42, s.height() * 0.42);
    g.setPen(roundPen(c, s.width() * 0.085));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(centre, r, r);
    // 0.7071 is the cosine of 45 degrees, so d is the offset along each axis to the ring's point
    // on the down-right diagonal. Scaling it by 1.15 starts the handle just outside the ring; at
    // 25 points it runs from about (16, 16) to (22, 22).
    const qreal d = r * 0.7071;
    g.setPen(roundPen(c, s.width() * 0.13));
    g.drawLine(QPointF(centre.x() + d * 1.15, centre.y() + d * 1.15),
               QPointF(s.width() * 0.88, s.height() * 0.88));
    g.setPen(roundPen(c, s.width() * 0.075));
    const qreal a = r * 0.5;
    g.drawLine(QPointF(centre.x() - a, centre.y()), QPointF(centre.x() + a, centre.y()));
    // The horizontal stroke alone is the minus glyph; the plus adds the vertical stroke over it.
    if (plus)
        g.drawLine(QPointF(centre.x(), centre.y() - a), QPointF(centre.x(), centre.y() + a));
}

void chevron(QPainter &g, const QSizeF &s, const QColor &c, bool left)
{
    // The pen is 20 percent of the width, 2.8 points for the 14 point arrow pictures. The round
    // caps close the tip.
    g.setPen(roundPen(c, s.width() * 0.2));
    // For left, the tip sits at 30 percent of the width and the open ends at 68 percent, so the
    // chevron points left; right mirrors these as 70 and 32 percent.
    const qreal x0 = s.width() * (left ? 0.68 : 0.32);
    const qreal x1 = s.width() * (left ? 0.3 : 0.7);
    g.drawLine(QPointF(x0, s.height() * 0.3), QPointF(x1, s.height() * 0.5));
    g.drawLine(QPointF(x1, s.height() * 0.5), QPointF(x0, s.height() * 0.7));
}

void gridGlyph(QPainter &g, const QSizeF &s, const QColor &c)
{
    const QRectF r(s.width() * 0.2, s.height() * 0.18, s.width() * 0.6, s.height() * 0.64);
    g.setPen(roundPen(c, 1.4));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(r, 1.5, 1.5);
    g.setPen(roundPen(c, 1.0));
    // i = 1 and i = 2 draw the two inner lines each way, at a third and two thirds of the frame,
    // giving a 3 x 3 grid.
    for (int i = 1; i < 3; ++i) {
        const qreal x = r.left() + r.width() * i / 3;
        const qreal y = r.top() + r.height() * i / 3;
        g.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        g.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

// A mouse with a double arrow beside it: the hint that dragging pans the page.
void mouseDrag(QPainter &g, const QSizeF &s, const QColor &body, const QColor &arrow)
{
    // The mouse's width is taken from the height (half of it), so the mouse keeps its shape
    // whatever the picture's width. For 52 x 26 it is 13 x 19.76 points at (4.16, 3.12).
    const QRectF m(s.width() * 0.08, s.height() * 0.12, s.height() * 0.5, s.height() * 0.76);
    g.setPen(roundPen(body, 1.3));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(m, m.width() * 0.48, m.width() * 0.48);
    // The line down from the top and the crossbar at 35 percent of the height mark the two
    // buttons. The 1 point insets keep them inside the rounded outline.
    g.drawLine(QPointF(m.center().x(), m.top() + 1), QPointF(m.center().x(), m.top() + m.height() * 0.35));
    g.drawLine(QPointF(m.left() + 1, m.top() + m.height() * 0.35),
               QPointF(m.right() - 1, m.top() + m.height() * 0.35));
    // The double arrow runs across the right half of the picture, from 45 to 92 percent of the
    // width; both heads use h, 16 percent of the height.
    const qreal y = s.height() * 0.5;
    const qreal x0 = s.width() * 0.45;
    const qreal x1 = s.width() * 0.92;
    g.setPen(roundPen(arrow, 1.6));
    g.drawLine(QPointF(x0, y), QPointF(x1, y));
    const qreal h = s.height() * 0.16;
    g.drawLine(QPointF(x0, y), QPointF(x0 + h, y - h));
    g.drawLine(QPointF(x0, y), QPointF(x0 + h, y + h));
    g.drawLine(QPointF(x1, y), QPointF(x1 - h, y - h));
    g.drawLine(QPointF(x1, y), QPointF(x1 - h, y + h));
}

void magnet(QPainter &g, const QSizeF &s, const QColor &body, const QColor &tips, bool field)
{
    const qreal w = s.width();
    const qreal thick = w * 0.2;
    // The arc's square is 0.6 of the width, so for the 29 x 31 magnet it is 17.4 points across,
    // starting at (5.8, 8.68).
    const QRectF arc(w * 0.2, s.height() * 0.28, w * 0.6, w * 0.6);
    QPainterPath p;
    p.moveTo(arc.left(), s.height() * 0.2);
    p.lineTo(arc.left(), arc.center().y());
    // In Qt, angles grow anticlockwise from three o'clock with 90 degrees at the top. Starting at
    // 180 and sweeping 180 therefore passes through the bottom, and the U opens upward.
    p.arcTo(arc, 180, 180);
    p.lineTo(arc.right(), s.height() * 0.2);
    g.setBrush(Qt::NoBrush);
    // Flat caps keep the tops of the legs square, so the pole tips drawn next cover them exactly.
    g.setPen(QPen(body, thick, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    g.drawPath(p);
    // The pole tips are redrawn over the legs from 13 to 30 percent of the height. They start
    // above the legs' ends at 20 percent, so they stand out as separate caps.
    g.setPen(QPen(tips, thick, Qt::SolidLine, Qt::FlatCap));
    g.drawLine(QPointF(arc.left(), s.height() * 0.13), QPointF(arc.left(), s.height() * 0.3));
    g.drawLine(QPointF(arc.right(), s.height() * 0.13), QPointF(arc.right(), s.height() * 0.3));
    // The three short strokes above the poles mark the magnet as active; magnetOn passes true and
    // magnetOff passes false.
    if (field) {
        g.setPen(roundPen(tips, 1.0));
        g.drawLine(QPointF(w * 0.04, s.height() * 0.06), QPointF(w * 0.1, s.height() * 0.14));
        g.drawLine(QPointF(w * 0.96, s.height() * 0.06), QPointF(w * 0.9, s.height() * 0.14));
        g.drawLine(QPointF(w * 0.5, s.height() * 0.03), QPointF(w * 0.5, s.height() * 0.12));
    }
}

void deleteArrow(QPainter &g, const QSizeF &s, const QColor &c)
{
    const qreal w = s.width();
    const qreal h = s.height();
    QPainterPath p;
    // A pentagon pointing left, like a delete key: its point is at 10 percent of the width and its
    // body reaches to 88 percent.
    p.moveTo(w * 0.1, h * 0.5);
    p.lineTo(w * 0.36, h * 0.24);
    p.lineTo(w * 0.88, h * 0.24);
    p.lineTo(w * 0.88, h * 0.76);
    p.lineTo(w * 0.36, h * 0.76);
    p.closeSubpath();
    g.setPen(roundPen(c, 1.4));
    g.setBrush(Qt::NoBrush);
    g.drawPath(p);
    // The cross sits inside the body at 60 percent of the width. Its arms reach 11 percent of the
    // height from the centre each way.
    const qreal cx = w * 0.6;
    const qreal d = h * 0.11;
    g.drawLine(QPointF(cx - d, h * 0.5 - d), QPointF(cx + d, h * 0.5 + d));
    g.drawLine(QPointF(cx - d, h * 0.5 + d), QPointF(cx + d, h * 0.5 - d));
}

// Text alignment glyph: four lines aligned left (0), centred (1) or right (2).
void alignGlyph(QPainter &g, const QSizeF &s, const QColor &c, int align)
{
    g.setPen(roundPen(c, s.height() * 0.1));
    // Relative lengths of the four lines, times 80 percent of the width. At 20 points wide the
    // first line is 16 points long and the last 8.
    const qreal lengths[4] = {1.0, 0.62, 0.86, 0.5};
    for (int i = 0; i < 4; ++i) {
        const qreal len = s.width() * 0.8 * lengths[i];
        const qreal y = s.height() * (0.2 + i * 0.2);
        qreal x0 = s.width() * 0.1;
        // Any value other than 1 or 2 keeps the left start at 10 percent. Right alignment ends
        // every line at 90 percent, so for 20 points wide and the first line, x0 = 18 - 16 = 2.
        if (align == 1)
            x0 = (s.width() - len) / 2;
        else if (align == 2)
            x0 = s.width() * 0.9 - len;
        g.drawLine(QPointF(x0, y), QPointF(x0 + len, y));
    }
}

// Centring glyph: a page with a block centred across (1), down (2) or both ways (3).
void centreGlyph(QPainter &g, const QSizeF &s, const Look &look, int mode)
{
    const QRectF page(s.width() * 0.18, s.height() * 0.1, s.width() * 0.64, s.height() * 0.8);
    g.setPen(roundPen(look.glyph(), 1.2));
    g.setBrush(Qt::NoBrush);
    g.drawRect(page);
    const QSizeF block(page.width() * 0.42, page.height() * 0.3);
    // The block's default place is 10 percent in from the page's top-left. Each bit of mode then
    // moves one coordinate to the centre: bit 1 across, bit 2 down, and 3 does both.
    QPointF topLeft(page.left() + page.width() * 0.1, page.top() + page.height() * 0.1);
    if (mode & 1)
        topLeft.setX(page.center().x() - block.width() / 2);
    if (mode & 2)
        topLeft.setY(page.center().y() - block.height() / 2);
    g.setPen(Qt::NoPen);
    g.setBrush(look.accent());
    g.drawRect(QRectF(topLeft, block));
    // Dashed guides through the page's centre show the axis the block is centred on. The 1 point
    // insets keep them off the page's border.
    g.setPen(QPen(look.soft(), 0.8, Qt::DashLine));
    if (mode & 1)
        g.drawLine(QPointF(page.center().x(), page.top() + 1), QPointF(page.center().x(), page.bottom() - 1));
    if (mode & 2)
        g.drawLine(QPointF(page.left() + 1, page.center().y()), QPointF(page.right() - 1, page.center().y()));
}

// ---- bars and tabs ----

void bar(QPainter &g, const QSizeF &s, const QColor &top, const QColor &bottom, const QColor &line)
{
    QLinearGradient grad(0, 0, 0, s.height());
    grad.setColorAt(0, top);
    grad.setColorAt(1, bottom);
    g.fillRect(QRectF(QPointF(), s), grad);
    g.setPen(QPen(line, 1.0));
    // The line is centred half a point down, so its one point stroke covers 0 to 1 and lies
    // entirely inside the picture rather than half above its top.
    g.drawLine(QPointF(0, 0.5), QPointF(s.width(), 0.5));
}

// The face sets both the colours and the weight: LightLit and DarkLit are the lit faces with bold
// text, and the dimmed faces also get a bottom border line.
enum class TabFace { LightLit, LightDim, DarkLit, DarkDim };

void tab(QPainter &g, const QSizeF &s, TabFace face, const QString &text, bool closable = false)
{
    QColor top, bottom, border, ink;
    switch (face) {
    case TabFace::LightLit:
        top = QColor(0xff, 0xff, 0xff); bottom = QColor(0xf4, 0xf4, 0xf5);
        border = QColor(0xb4, 0xb4, 0xb8); ink = QColor(0x1d, 0x1d, 0x1f);
        break;
    case TabFace::LightDim:
        top = QColor(0xe6, 0xe6, 0xe8); bottom = QColor(0xd6, 0xd6, 0xd9);
        border = QColor(0xb4, 0xb4, 0xb8); ink = QColor(0x5c, 0x5c, 0x61);
        break;
    case TabFace::DarkLit:
        top = QColor(0x5a, 0x5a, 0x5f); bottom = QColor(0x3c, 0x3c, 0x40);
        border = QColor(0x6c, 0x6c, 0x71); ink = QColor(0xff, 0xff, 0xff);
        break;
    case TabFace::DarkDim:
        top = QColor(0x30, 0x30, 0x33); bottom = QColor(0x28, 0x28, 0x2b);
        border = QColor(0x4a, 0x4a, 0x4f); ink = QColor(0xa4, 0xa4, 0xaa);
        break;
    }
    const bool lit = face == TabFace::LightLit || face == TabFace::DarkLit;
    const qreal r = 5;
    // The box reaches r points below the picture and starts 1.5 points down. Clipped to the
    // picture, its lower rounded corners fall outside, so only the top corners show round and the
    // tab opens downward.
    const QRectF box(0.5, 1.5, s.width() - 1, s.height() + r);
    QPainterPath p;
    p.addRoundedRect(box, r, r);
    QLinearGradient grad(0, 0, 0, s.height());
    grad.setColorAt(0, top);
    grad.setColorAt(1, bottom);
    g.save();
    // The clip confines both the fill and the border to the picture's rectangle; restore lifts it
    // before the text and the close box are drawn.
    g.setClipRect(QRectF(0, 0, s.width(), s.height()));
    g.fillPath(p, grad);
    g.setPen(QPen(border, 1.0));
    g.drawPath(p);
    g.restore();
    // Only dimmed tabs get a line along the bottom edge. Lit tabs are left open at the bottom.
    if (!lit) {
        g.setPen(QPen(border, 1.0));
        g.drawLine(QPointF(0, s.height() - 0.5), QPointF(s.width(), s.height() - 0.5));
    }
    g.setPen(ink);
    g.setFont(uiFont(12, lit ? QFont::DemiBold : QFont::Normal));
    QRectF textBox(0, 1, s.width(), s.height() - 1);
    // Closable tabs are always set in DemiBold, whatever the face, with the text centred in the
    // space right of x = 26. A small red dot 14 points from the right edge follows, and the
    // function returns without the plain draw below.
    if (closable) {
        // The leftmost 30 points close the tab.
        const QPointF c(15, s.height() / 2 + 0.5);
        g.setPen(Qt::NoPen);
        g.setBrush(face == TabFace::DarkLit ? QColor(0x78, 0x78, 0x7e) : QColor(0xa8, 0xa8, 0xae));
        g.drawEllipse(c, 6, 6);
        g.setPen(roundPen(Qt::white, 1.3));
        g.drawLine(c + QPointF(-2.5, -2.5), c + QPointF(2.5, 2.5));
        g.drawLine(c + QPointF(-2.5, 2.5), c + QPointF(2.5, -2.5));
        g.setPen(ink);
        textBox.setLeft(26);
        g.setFont(uiFont(12, QFont::DemiBold));
        g.drawText(textBox, Qt::AlignCenter, text);
        g.setPen(Qt::NoPen);
        g.setBrush(kRed);
        g.drawEllipse(QPointF(s.width() - 14, s.height() / 2 + 0.5), 3.2, 3.2);
        return;
    }
    // Tabs that are not closable centre their text across the full width, one point below the top.
    g.drawText(textBox, Qt::AlignCenter, text);
}

// ---- toolbar icons (32 x 32 points) ----

void iconNew(QPainter &g, const QSizeF &, const Look &look)
{
    // A sheet with a green plus badge on its lower-right corner. The badge overlaps the sheet's
    // edge and is drawn last so it stays on top.
    sheet(g, QRectF(6, 3, 19, 25), look);
    badge(g, QPointF(24, 23), 6.5, kGreen, QLatin1Char('+'));
}

void iconOpen(QPainter &g, const QSizeF &, const Look &)
{
    // The folder's back outline, with its tab rising from x 12 to 15. The slanted front panel
    // drawn next covers its lower part.
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(15, 11);
    back.lineTo(28, 11);
    back.lineTo(28, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    g.setPen(roundPen(QColor(0x2f, 0x6f, 0xc9), 1.2));
    g.setBrush(QColor(0x5d, 0x9c, 0xec));
    g.drawPath(back);
    // The front panel is drawn with the pen of the back outline still set, so both share its edge
    // colour.
    QPainterPath front;
    front.moveTo(6, 14);
    front.lineTo(31, 14);
    front.lineTo(27.5, 26);
    front.lineTo(3, 26);
    front.closeSubpath();
    QLinearGradient grad(0, 14, 0, 26);
    grad.setColorAt(0, QColor(0x8e, 0xc0, 0xf7));
    grad.setColorAt(1, QColor(0x6a, 0xa8, 0xf0));
    g.setBrush(grad);
    g.drawPath(front);
}

void iconSave(QPainter &g, const QSizeF &, const Look &look)
{
    // A rounded blue body, a paper shutter at the top with a dark slot in it, and a pale label
    // with two lines below it.
    const QRectF body(5, 5, 22, 22);
    g.setPen(roundPen(QColor(0x2b, 0x5c, 0xb0), 1.2));
    g.setBrush(QColor(0x3d, 0x7b, 0xe0));
    g.drawRoundedRect(body, 3, 3);
    g.setPen(Qt::NoPen);
    g.setBrush(look.paper());
    g.drawRect(QRectF(10, 5.6, 12, 8));
    g.setBrush(QColor(0x2b, 0x5c, 0xb0));
    g.drawRect(QRectF(17.5, 7, 3, 5));
    g.setBrush(QColor(0xe8, 0xf0, 0xfc));
    g.drawRoundedRect(QRectF(9, 17, 14, 10), 1.5, 1.5);
    g.setPen(roundPen(QColor(0x9c, 0xb4, 0xd8), 0.9));
    g.drawLine(QPointF(11, 20.5), QPointF(21, 20.5));
    g.drawLine(QPointF(11, 23.5), QPointF(21, 23.5));
}

void iconPreferences(QPainter &g, const QSizeF &, const Look &look)
{
    // The gear has 8 teeth drawn as 16 alternating outer and inner points, with radii 13 and 10.2
    // around (16, 16).
    const QPointF c(16, 16);
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal angle = M_PI * 2 * i / (teeth * 2);
        const qreal rOut = (i % 2 == 0) ? 13 : 10.2;
        // Each point becomes two vertices, half an angle either side of its direction. half is 62
        // percent of a sixteenth of pi, so tops and roots are flat segments joined by sloping
        // flanks.
        const qreal half = M_PI / (teeth * 2) * 0.62;
        const QPointF a(c.x() + rOut * std::cos(angle - half), c.y() + rOut * std::sin(angle - half));
        const QPointF b(c.x() + rOut * std::cos(angle + half), c.y() + rOut * std::sin(angle + half));
        if (i == 0)
            gear.moveTo(a);
        else
            gear.lineTo(a);
        gear.lineTo(b);
    }
    gear.closeSubpath();
    // The centre circle is added to the same path. Odd-even filling leaves it unfilled, which
    // makes a hole where the axle would be.
    gear.addEllipse(c, 4.2, 4.2);
    gear.setFillRule(Qt::OddEvenFill);
    QLinearGradient grad(0, 3, 0, 29);
    grad.setColorAt(0, look.dark ? QColor(0xb0, 0xb0, 0xb6) : QColor(0x8e, 0x8e, 0x94));
    grad.setColorAt(1, look.dark ? QColor(0x86, 0x86, 0x8c) : QColor(0x62, 0x62, 0x68));
    g.setPen(roundPen(look.dark ? QColor(0x70, 0x70, 0x76) : QColor(0x50, 0x50, 0x56), 1.0));
    g.setBrush(grad);
    g.drawPath(gear);
}

void iconBackground(QPainter &g, const QSizeF &, const Look &look, QChar mark)
{
    sheet(g, QRectF(4, 3, 20, 26), look, false);
    landscape(g, QRectF(7, 10, 14, 11), look);
    // A null mark gives the bare sheet and landscape. 'x' gets a red badge and any other mark a
    // blue one.
    if (!mark.isNull())
        badge(g, QPointF(24, 23), 6.5, mark == QLatin1Char('x') ? kRed : kBlue, mark);
}

void iconAssistant(QPainter &g, const QSizeF &, const Look &)
{
    // The wand is stroked twice, a wide dark stroke under a narrow light one, which leaves a dark
    // outline round a light body.
    g.setPen(roundPen(QColor(0x4b, 0x3a, 0x8c), 3.2));
    g.drawLine(QPointF(7, 26), QPointF(20, 13));
    g.setPen(roundPen(QColor(0x86, 0x6c, 0xe6), 2.0));
    g.drawLine(QPointF(7, 26), QPointF(20, 13));
    // The last 1.6 points of the wand are overdrawn in white as its tip.
    g.setPen(roundPen(Qt::white, 2.4));
    g.drawLine(QPointF(18.4, 14.6), QPointF(20, 13));
    auto star = [&g](QPointF c, qreal r, const QColor &col) {
        QPainterPath p;
        for (int i = 0; i < 8; ++i) {
            // Eight vertices 45 degrees apart, starting straight up. Alternating the full and the
            // 0.38 radius makes a four-pointed star.
            const qreal angle = M_PI * i / 4 - M_PI / 2;
            const qreal rr = (i % 2 == 0) ? r : r * 0.38;
            const QPointF pt(c.x() + rr * std::cos(angle), c.y() + rr * std::sin(angle));
            if (i == 0)
                p.moveTo(pt);
            else
                p.lineTo(pt);
        }
        p.closeSubpath();
        g.setPen(Qt::NoPen);
        g.setBrush(col);
        g.drawPath(p);
    };
    star(QPointF(23, 8), 6, kSun);
    star(QPointF(12, 7), 3.2, kOrange);
    star(QPointF(27, 18), 3.0, QColor(0x86, 0x6c, 0xe6));
    g.setFont(uiFont(7.5, QFont::Bold));
    g.setPen(QColor(0x1f, 0x74, 0xe8));
    g.drawText(QRectF(14, 20, 18, 10), Qt::AlignCenter, QStringLiteral("123"));
}

void iconPreview(QPainter &g, const QSizeF &, const Look &look)
{
    sheet(g, QRectF(4, 3, 19, 25), look);
    const QPointF c(19, 18);
    g.setPen(roundPen(QColor(0x3a, 0x3a, 0x40), 2.2));
    // Alpha 150 lets the sheet's lines show faintly through the lens.
    g.setBrush(QColor(200, 230, 255, 150));
    g.drawEllipse(c, 6.2, 6.2);
    g.setPen(roundPen(QColor(0x3a, 0x3a, 0x40), 3.4));
    g.drawLine(QPointF(23.5, 22.5), QPointF(28.5, 27.5));
    g.setPen(QColor(0x1f, 0x74, 0xe8));
    g.setFont(uiFont(7.5, QFont::Bold));
    g.drawText(QRectF(c.x() - 6, c.y() - 6, 12, 12), Qt::AlignCenter, QStringLiteral("12"));
}

void pdfBand(QPainter &g, const QRectF &page)
{
    // The band is 4 points wider than the page, 2 on each side, and sits from 10 to 2.5 points
    // above the page's bottom.
    const QRectF band(page.left() - 2, page.bottom() - 10, page.width() + 4, 7.5);
    g.setPen(Qt::NoPen);
    g.setBrush(kRed);
    g.drawRoundedRect(band, 1.5, 1.5);
    g.setPen(Qt::white);
    g.setFont(uiFont(6.5, QFont::Bold));
    g.drawText(band, Qt::AlignCenter, QStringLiteral("PDF"));
}

void iconExportOne(QPainter &g, const QSizeF &, const Look &look)
{
    const QRectF page(7, 3, 18, 25);
    sheet(g, page, look, false);
    g.setPen(QColor(0x3a, 0x3a, 0x40));
    g.setFont(uiFont(11, QFont::Bold));
    g.drawText(QRectF(page.left(), page.top() + 4, page.width(), 12), Qt::AlignCenter, QStringLiteral("1"));
    pdfBand(g, page);
}

void iconExportPdf(QPainter &g, const QSizeF &, const Look &look)
{
    // Three sheets, each offset down and left from the one before. The last one drawn covers the
    // others and carries the number and the band.
    sheet(g, QRectF(11, 2, 16, 21), look, false);
    sheet(g, QRectF(8, 4.5, 16, 21), look, false);
    const QRectF page(5, 7, 16, 21);
    sheet(g, page, look, false);
    g.setPen(QColor(0x3a, 0x3a, 0x40));
    g.setFont(uiFont(7, QFont::Bold));
    g.drawText(QRectF(page.left(), page.top() + 3, page.width(), 9), Qt::AlignCenter, QStringLiteral("001"));
    pdfBand(g, page);
    // The down-arrow badge overlaps the front sheet's lower-right corner.
    badge(g, QPointF(25.5, 24.5), 5.5, kGreen, QLatin1Char('v'));
}

void pageOrientation(QPainter &g, const QSizeF &s, const Look &look, bool tall)
{
    // A tall sheet uses 52 x 80 percent of the picture and a wide one 80 x 52 percent, so both are
    // centred in the square.
    const QRectF r = tall ? QRectF(s.width() * 0.24, s.height() * 0.1, s.width() * 0.52, s.height() * 0.8)
                          : QRectF(s.width() * 0.1, s.height() * 0.24, s.width() * 0.8, s.height() * 0.52);
    sheet(g, r, look);
}

// ---- tool windows: the cheque of the MICR settings, the pattern maker's before and after ----

// A MICR symbol of the E-13B set, drawn in a box: 'A' transit, 'B' amount, 'C' on-us, 'D' dash.
void micrSymbol(QPainter &g, const QRectF &r, QChar which, const QColor &ink)
{
    g.setPen(Qt::NoPen);
    g.setBrush(ink);
    const qreal w = r.width(), h = r.height();
    const qreal bar = w * 0.2, dot = w * 0.26;
    // x and y are fractions of the box, but rw and rh are absolute sizes: callers pass bar, or
    // fractions of h already multiplied out.
    auto rect = [&](qreal x, qreal y, qreal rw, qreal rh) { g.drawRect(QRectF(r.left() + x * w, r.top() + y * h, rw, rh)); };
    // Only 'A', 'B' and 'C' have their own shapes. Any other character falls through to the three
    // bars drawn for 'D'.
    switch (which.unicode()) {
    case 'A': // a bar and two squares
        rect(0.1, 0.0, bar, h);
        g.drawRect(QRectF(r.left() + w * 0.55, r.top(), dot, dot));
        g.drawRect(QRectF(r.left() + w * 0.55, r.bottom() - dot, dot, dot));
        break;
    case 'B': // two bars round two squares
        rect(0.0, 0.0, bar, h);
        g.drawRect(QRectF(r.center().x() - dot / 2, r.top() + h * 0.2, dot, dot));
        g.drawRect(QRectF(r.center().x() - dot / 2, r.bottom() - h * 0.2 - dot, dot, dot));
        g.drawRect(QRectF(r.right() - bar, r.top(), bar, h));
        break;
    case 'C': // two short bars under a square
        rect(0.05, 0.35, bar, h * 0.65);
        rect(0.38, 0.35, bar, h * 0.65);
        g.drawRect(QRectF(r.right() - dot - w * 0.05, r.top(), dot, dot));
        break;
    default: // three bars at mid height
        for (int i = 0; i < 3; ++i)
            rect(0.05 + i * 0.34, 0.3, bar, h * 0.4);
        break;
    }
}

void checkExample(QPainter &g, const QSizeF &s, const Look &)
{
    const QColor ink(0x1d, 0x2b, 0x3a);
    const QColor soft(0x6b, 0x76, 0x82);
    const QColor line(0xc9, 0xd3, 0xdc);
    // A white card, so that the picture reads the same on a dark window.
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    // The card is 27 points narrower than the picture, so its right edge leaves that much
    // transparent margin.
    g.drawRoundedRect(QRectF(0, 0, s.width() - 27, s.height()), 10, 10);
    // The symbol band: four tiles under the four click areas (x 225 to 447, y 32 to 74).
    g.setPen(QPen(line, 1));
    g.setBrush(QColor(0xf4, 0xf6, 0xf9));
    g.drawRoundedRect(QRectF(4.5, 4.5, s.width() - 36, 92), 8, 8);
    g.setPen(ink);
    g.setFont(uiFont(14, QFont::Bold));
    g.drawText(QRectF(20, 22, 190, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MICR symbols"));
    g.setPen(soft);
    g.setFont(uiFont(11));
    g.drawText(QRectF(20, 44, 196, 40), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Click a symbol to insert it into the field you last typed in."));
    // Each tile's left edge and width in points. The letter doubles as its label under the tile
    // and in the legend on the right.
    const struct {
        QChar letter;
        qreal left, width;
        const char *name;
    } tiles[] = {{'A', 225, 40, "Transit"}, {'B', 287, 44, "Amount"}, {'C', 350, 37, "On-Us"}, {'D', 405, 42, "Dash"}};
    for (const auto &t : tiles) {
        // The half-point offsets put the one point borders on whole points, and the tile is one
        // point narrower than its area to match.
        const QRectF tile(t.left + 0.5, 32.5, t.width - 1, 41);
        g.setPen(QPen(QColor(0x9f, 0xb0, 0xc0), 1));
        g.setBrush(Qt::white);
        g.drawRoundedRect(tile, 5, 5);
        // Each symbol's 18 x 24 box is centred across its tile and starts 9 points below the
        // tile's top.
        micrSymbol(g, QRectF(tile.center().x() - 9, tile.top() + 9, 18, 24), t.letter, ink);
        g.setPen(soft);
        g.setFont(uiFont(10, QFont::Bold));
        g.drawText(QRectF(t.left - 6, 77, t.width + 12, 14), Qt::AlignCenter, QString(t.letter));
    }
    g.setFont(uiFont(11));
    // The legend takes the letters and names from tiles in the same order, one row every 17 points
    // starting at y 24.
    for (int i = 0; i < 4; ++i) {
        g.setPen(ink);
        g.drawText(QRectF(478, 24 + i * 17, 20, 16), Qt::AlignLeft | Qt::AlignVCenter, QString(tiles[i].letter));
        g.setPen(soft);
        g.drawText(QRectF(496, 24 + i * 17, 150, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(tiles[i].name));
    }

    // The cheque, with room for the prefix and suffix fields (y 194) and the sample line (y 306).
    const QRectF cheque(4.5, 108.5, s.width() - 36, 240);
    QLinearGradient tint(cheque.topLeft(), cheque.bottomRight());
    tint.setColorAt(0, QColor(0xee, 0xf6, 0xf0));
    tint.setColorAt(1, QColor(0xe3, 0xef, 0xf6));
    g.setPen(QPen(QColor(0x8f, 0xa9, 0x9a), 1.2));
    g.setBrush(tint);
    g.drawRoundedRect(cheque, 6, 6);
    g.setPen(QPen(QColor(255, 255, 255, 110), 1));
    // Faint diagonal lines every 22 points across the cheque's upper part; each runs 36 points
    // right and 56 points down.
    for (qreal x = cheque.left() + 14; x < cheque.right() - 40; x += 22)
        g.drawLine(QPointF(x, cheque.top() + 4), QPointF(x + 36, cheque.top() + 60));
    g.setPen(ink);
    g.setFont(uiFont(13, QFont::Bold));
    g.drawText(QRectF(16, 118, 300, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Your Company Name"));
    g.setFont(uiFont(10));
    g.setPen(soft);
    g.drawText(QRectF(16, 136, 300, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("123 Main Street, Anytown"));
    g.setPen(ink);
    g.setFont(uiFont(13, QFont::Bold));
    g.drawText(QRectF(500, 118, 140, 18), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("No. 1234"));
    g.setFont(uiFont(10));
    g.setPen(soft);
    g.drawText(QRectF(470, 142, 40, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Date"));
    g.setPen(QPen(line, 1));
    g.drawLine(QPointF(505, 154.5), QPointF(640, 154.5));
    g.setPen(ink);
    g.setFont(uiFont(11, QFont::Bold));
    g.drawText(QRectF(13, 176, 284, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Prefix"));
    g.drawText(QRectF(378, 176, 270, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Suffix"));
    g.setPen(soft);
    g.setFont(uiFont(10));
    g.drawText(QRectF(13, 219, 284, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("printed before the cheque number"));
    g.drawText(QRectF(378, 219, 270, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("printed after the cheque number"));
    g.setPen(QPen(line, 1));
    g.drawLine(QPointF(16, 262.5), QPointF(300, 262.5));
    g.drawLine(QPointF(430, 262.5), QPointF(640, 262.5));
    g.setFont(uiFont(9));
    g.setPen(soft);
    g.drawText(QRectF(16, 264, 200, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Memo"));
    g.drawText(QRectF(430, 264, 210, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Authorized signature"));
    // The MICR band at the foot of the cheque, where the sample line sits.
    const QRectF band(cheque.left() + 1, 292, cheque.width() - 2, 44);
    // The semi-transparent white band mutes the cheque's tint and stripes under the sample line.
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 255, 255, 170));
    g.drawRect(band);
    g.setPen(ink);
    g.setFont(uiFont(10, QFont::Bold));
    g.drawText(QRectF(16, 306, 150, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MICR line"));

    // Under the cheque: what Check Mode prints at odd and even positions.
    g.setPen(ink);
    g.setFont(uiFont(12, QFont::Bold));
    g.drawText(QRectF(8, 366, 640, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("In Check Mode"));
    g.setFont(uiFont(11));
    g.setPen(soft);
    g.drawText(QRectF(8, 388, 640, 34), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Positions 1, 3, 5 ... print the MICR line: prefix, number and suffix in the MICR "
                              "font. Positions 2, 4, 6 ... print the cheque number alone."));
    // Two example rows, 42 points apart: row 001 shows the MICR line and row 002 the bare number,
    // matching the note drawn above them.
    const qreal rowTop[] = {432, 474};
    for (int i = 0; i < 2; ++i) {
        const QRectF chip(8.5, rowTop[i] + 0.5, 300, 32);
        g.setPen(QPen(line, 1));
        g.setBrush(i == 0 ? QColor(0xee, 0xf3, 0xfe) : QColor(Qt::white));
        g.drawRoundedRect(chip, 5, 5);
        g.setPen(soft);
        g.setFont(uiFont(10, QFont::Bold));
        g.drawText(QRectF(18, rowTop[i], 40, 32), Qt::AlignLeft | Qt::AlignVCenter,
                   i == 0 ? QStringLiteral("001") : QStringLiteral("002"));
        g.setPen(ink);
        g.setFont(uiFont(13, QFont::Bold));
        // The digits sit between a transit symbol at x 70 and an on-us symbol at x 138, standing
        // for prefix, number and suffix. The pen is reset after the symbol because micrSymbol
        // switches it off.
        if (i == 0) {
            micrSymbol(g, QRectF(70, rowTop[i] + 8, 12, 16), QLatin1Char('A'), ink);
            g.setPen(ink);
            g.drawText(QRectF(90, rowTop[i], 60, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1234"));
            micrSymbol(g, QRectF(138, rowTop[i] + 8, 12, 16), QLatin1Char('C'), ink);
        } else {
            g.drawText(QRectF(70, rowTop[i], 80, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1234"));
        }
    }
}

// A page of positions: loose ones before, the same as an even run after.
void patternPage(QPainter &g, const QSizeF &s, bool even)
{
    const QRectF page(4.5, 3.5, s.width() - 9, s.height() - 7);
    g.setPen(QPen(QColor(0x8a, 0x8a, 0x90), 1));
    g.setBrush(Qt::white);
    g.drawRect(page);
    const QPointF loose[] = {{11, 12}, {38, 30}, {16, 54}, {40, 74}, {12, 96}};
    g.setFont(uiFont(8, QFont::Bold));
    for (int i = 0; i < 5; ++i) {
        // Before, the tags sit at the scattered places in loose. After, they stand in one column
        // at x 22, each 21 points below the last.
        const QPointF at = even ? QPointF(22, 12 + i * 21) : loose[i];
        const QRectF tag(at.x(), at.y(), 44, 15);
        g.setPen(QPen(QColor(0x1f, 0x74, 0xe8), 1));
        g.setBrush(QColor(0xe3, 0xee, 0xfd));
        g.drawRoundedRect(tag, 3, 3);
        g.setPen(QColor(0x1d, 0x2b, 0x3a));
        // The labels are zero-padded to three digits: 001 to 005.
        g.drawText(tag, Qt::AlignCenter, QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
    }
    // The red dashed bracket from y 19.5 to 40.5 spans the 21 point step between the first two
    // tags, marking the even spacing.
    if (even) {
        g.setPen(QPen(QColor(0xe5, 0x48, 0x4d), 1, Qt::DashLine));
        g.drawLine(QPointF(74, 19.5), QPointF(74, 96.5));
        g.drawLine(QPointF(70, 19.5), QPointF(78, 19.5));
        g.drawLine(QPointF(70, 40.5), QPointF(78, 40.5));
    }
}

std::vector<Picture> catalogue()
{
    std::vector<Picture> list;
    // Every entry goes through add, so the catalogue's order is the order main writes the files
    // in.
    auto add = [&list](const QString &name, QSizeF size, bool themed, Draw draw) {
        list.push_back({name, size, themed, std::move(draw)});
    };
    const QSizeF icon(32, 32);

    // Toolbar
    add(QStringLiteral("toolbar_new_set"), icon, true, iconNew);
    add(QStringLiteral("toolbar_open_set"), icon, false, iconOpen);
    add(QStringLiteral("toolbar_save_set"), icon, true, iconSave);
    add(QStringLiteral("toolbar_preferences_set"), icon, true, iconPreferences);
    add(QStringLiteral("toolbar_importBackground_set"), icon, true,
        [](QPainter &g, const QSizeF &s, const Look &l) { iconBackground(g, s, l, QLatin1Char('+')); });
    // The same plus picture is written under a second name as well.
    add(QStringLiteral("toolbar_import"), icon, true,
        [](QPainter &g, const QSizeF &s, const Look &l) { iconBackground(g, s, l, QLatin1Char('+')); });
    add(QStringLiteral("toolbar_removeBackground_set"), icon, true,
        [](QPainter &g, const QSizeF &s, const Look &l) { iconBackground(g, s, l, QLatin1Char('x')); });
    add(QStringLiteral("toolbar_assistant_set"), icon, false, iconAssistant);
    add(QStringLiteral("toolbar_preview_set"), icon, true, iconPreview);
    add(QStringLiteral("toolbar_onePDF_set"), icon, true, iconExportOne);
    add(QStringLiteral("toolbar_pdfexport"), icon, true, iconExportPdf);
    // Sixteen points square. The badge's radius is 0.8 less than half the width, so its white rim
    // stays inside the image.
    add(QStringLiteral("orangehelp"), QSizeF(16, 16), false, [](QPainter &g, const QSizeF &s, const Look &) {
        badge(g, QPointF(s.width() / 2, s.height() / 2), s.width() / 2 - 0.8, kOrange, QLatin1Char('?'));
    });

    // Page tabs: lit and dimmed faces for each appearance, and the form's backdrops
    const QSizeF tabSize(126, 25);
    struct TabNames {
        const char *text;
        const char *lightLit, *lightDim, *darkLit, *darkDim;
    };
    // Each row gives the caption and the file names for the four faces. In these names, "light"
    // and "dark" mean lit and dimmed, and the darktheme names carry the dark appearance's faces.
    const TabNames tabs[] = {
        {"Position Data", "rtab1light", "rtab1dark", "darktheme_tab1light", "darktheme_tab1dark"},
        {"Quick Layout", "rtab2light", "rtab2dark", "darktheme_tab2light", "darktheme_tab2dark"},
        {"Variable Data", "rtab3light", "rtab3dark", "darktheme_tab3light", "darktheme_tab3dark"},
        {"Text Output", "rtab4light", "rtab4dark", "darktheme_tab4light", "darktheme_tab4dark"},
    };
    for (const TabNames &t : tabs) {
        const QString text = QString::fromLatin1(t.text);
        // The inner lambda copies text and the face by value, so each Draw keeps its own caption
        // once the loop moves on.
        auto face = [text](TabFace f) {
            return [text, f](QPainter &g, const QSizeF &s, const Look &) { tab(g, s, f, text); };
        };
        add(QString::fromLatin1(t.lightLit), tabSize, false, face(TabFace::LightLit));
        add(QString::fromLatin1(t.lightDim), tabSize, false, face(TabFace::LightDim));
        add(QString::fromLatin1(t.darkLit), tabSize, false, face(TabFace::DarkLit));
        add(QString::fromLatin1(t.darkDim), tabSize, false, face(TabFace::DarkDim));
    }
    // Backdrops use only the light appearance's faces. A name ending in "dark" is its dimmed face,
    // as in tab1dark.
    auto backdrop = [&add, tabSize](const char *name, const char *text, TabFace f) {
        const QString label = QString::fromLatin1(text);
        add(QString::fromLatin1(name), tabSize, false,
            [label, f](QPainter &g, const QSizeF &s, const Look &) { tab(g, s, f, label); });
    };
    backdrop("tab1light", "Position Data", TabFace::LightLit);
    backdrop("tab1dark", "Position Data", TabFace::LightDim);
    backdrop("previewlight2", "Quick Layout", TabFace::LightLit);
    backdrop("previewdark2", "Quick Layout", TabFace::LightDim);
    backdrop("tab3light", "Variable Data", TabFace::LightLit);
    backdrop("tab3dark", "Variable Data", TabFace::LightDim);
    backdrop("textoutputdark", "Text Output", TabFace::LightDim);
    // The Update tab is the one closable tab, in a light and a dark appearance version.
    add(QStringLiteral("rtab6light"), tabSize, false, [](QPainter &g, const QSizeF &s, const Look &) {
        tab(g, s, TabFace::LightLit, QStringLiteral("Update"), true);
    });
    add(QStringLiteral("darktheme_tab5light"), tabSize, false, [](QPainter &g, const QSizeF &s, const Look &) {
        tab(g, s, TabFace::DarkLit, QStringLiteral("Update"), true);
    });

    // Bars: the band under the tabs and the foot bars of the pages
    add(QStringLiteral("bar2017"), QSizeF(200, 34), false, [](QPainter &g, const QSizeF &s, const Look &) {
        // The band under the tabs is a plain gradient with no top line, unlike the foot bars drawn
        // through bar.
        QLinearGradient grad(0, 0, 0, s.height());
        grad.setColorAt(0, QColor(0xf4, 0xf4, 0xf5));
        grad.setColorAt(1, QColor(0xe9, 0xe9, 0xeb));
        g.fillRect(QRectF(QPointF(), s), grad);
    });
    add(QStringLiteral("bar2023dark"), QSizeF(200, 34), false, [](QPainter &g, const QSizeF &s, const Look &) {
        g.fillRect(QRectF(QPointF(), s), QColor(0x3c, 0x3c, 0x40));
    });
    add(QStringLiteral("bottombar2017_reg"), QSizeF(200, 48), false, [](QPainter &g, const QSizeF &s, const Look &) {
        bar(g, s, QColor(0xee, 0xee, 0xf0), QColor(0xdc, 0xdc, 0xdf), QColor(0xc2, 0xc2, 0xc6));
    });
    add(QStringLiteral("bottombar20172"), QSizeF(200, 56), false, [](QPainter &g, const QSizeF &s, const Look &) {
        bar(g, s, QColor(0xf2, 0xf2, 0xf4), QColor(0xe0, 0xe0, 0xe3), QColor(0xc2, 0xc2, 0xc6));
    });
    add(QStringLiteral("bottombar2023dark"), QSizeF(200, 48), false, [](QPainter &g, const QSizeF &s, const Look &) {
        bar(g, s, QColor(0x38, 0x38, 0x3c), QColor(0x2c, 0x2c, 0x30), QColor(0x4e, 0x4e, 0x53));
    });

    // Page setup and text settings glyphs
    add(QStringLiteral("pagetall"), QSizeF(43, 43), true,
        [](QPainter &g, const QSizeF &s, const Look &l) { pageOrientation(g, s, l, true); });
    add(QStringLiteral("pagewide"), QSizeF(43, 43), true,
        [](QPainter &g, const QSizeF &s, const Look &l) { pageOrientation(g, s, l, false); });
    add(QStringLiteral("CenterHorizontal"), QSizeF(22, 22), true,
        [](QPainter &g, const QSizeF &s, const Look &l) { centreGlyph(g, s, l, 1); });
    add(QStringLiteral("CenterVertical"), QSizeF(22, 22), true,
        [](QPainter &g, const QSizeF &s, const Look &l) { centreGlyph(g, s, l, 2); });
    add(QStringLiteral("CenterBoth"), QSizeF(22, 22), true,
        [](QPainter &g, const QSizeF &s, const Look &l) { centreGlyph(g, s, l, 3); });
    const char *alignNames[3] = {"left", "center", "right"};
    // The "light" glyphs are white and not themed. The "dark" ones follow Look's glyph colour and
    // do get a _dark twin.
    for (int a = 0; a < 3; ++a) {
        // "light" glyphs sit on the selected (highlighted) segment, "dark" ones on the others.
        add(QString::fromLatin1(alignNames[a]) + QStringLiteral("justificationlight"), QSizeF(20, 16), false,
            [a](QPainter &g, const QSizeF &s, const Look &) { alignGlyph(g, s, Qt::white, a); });
        add(QString::fromLatin1(alignNames[a]) + QStringLiteral("justificationdark"), QSizeF(20, 16), true,
            [a](QPainter &g, const QSizeF &s, const Look &l) { alignGlyph(g, s, l.glyph(), a); });
    }

    // Quick Layout tool bar buttons
    add(QStringLiteral("gridoff"), QSizeF(30, 28), true,
        [](QPainter &g, const QSizeF &s, const Look &l) { gridGlyph(g, s, l.glyph()); });
    add(QStringLiteral("gridon"), QSizeF(30, 28), true,
        [](QPainter &g, const QSizeF &s, const Look &l) { gridGlyph(g, s, l.accent()); });
    // Each pair of names gets the same picture; only the arrow's colour tells left from right,
    // soft for one and accent for the other.
    for (const char *name : {"mousedragleft", "r_mousedragleft"})
        add(QString::fromLatin1(name), QSizeF(52, 26), true,
            [](QPainter &g, const QSizeF &s, const Look &l) { mouseDrag(g, s, l.glyph(), l.soft()); });
    for (const char *name : {"mousedragright", "r_mousedragright"})
        add(QString::fromLatin1(name), QSizeF(52, 26), true,
            [](QPainter &g, const QSizeF &s, const Look &l) { mouseDrag(g, s, l.glyph(), l.accent()); });
    // These two are not themed but always take the dark Look's colours, whatever look main passes,
    // so they are written once under their own names.
    add(QStringLiteral("r_mousedragleftdark"), QSizeF(52, 26), false, [](QPainter &g, const QSizeF &s, const Look &) {
        const Look dark{true};
        mouseDrag(g, s, dark.glyph(), dark.soft());
    });
    add(QStringLiteral("r_mousedragrightdark"), QSizeF(52, 26), false, [](QPainter &g, const QSizeF &s, const Look &) {
        const Look dark{true};
        mouseDrag(g, s, dark.glyph(), dark.accent());
    });
    // For each side, five 14 x 22 chevrons that differ only in colour and name. The lambda takes
    // the colour and gives a Draw that captures it by value.
    const QSizeF arrow(14, 22);
    const QColor arrowGrey(0x86, 0x86, 0x8c);
    for (bool left : {true, false}) {
        const QString side = left ? QStringLiteral("left") : QStringLiteral("right");
        auto draw = [left](QColor c) {
            return [left, c](QPainter &g, const QSizeF &s, const Look &) { chevron(g, s, c, left); };
        };
        add(QStringLiteral("r_") + side + QStringLiteral("arrowlight"), arrow, false, draw(arrowGrey));
        add(side + QStringLiteral("arrowlight"), arrow, false, draw(arrowGrey));
        add(side + QStringLiteral("arrowdark"), arrow, false, draw(QColor(0x4a, 0x4a, 0x4e)));
        add(QStringLiteral("r_") + side + QStringLiteral("arrowlightcopy"), arrow, false,
            draw(QColor(0x1f, 0x74, 0xe8)));
        add(left ? QStringLiteral("r_lefttarrowselect") : QStringLiteral("r_rightarrowselect"), arrow,
            false, draw(QColor(0x6c, 0xb0, 0xff)));
    }
    const QSizeF zoom(25, 25);
    for (bool in : {true, false}) {
        const QString base = in ? QStringLiteral("zoomin") : QStringLiteral("zoomout");
        // State 0 draws in the glyph colour, 1 in the accent and 2 in the faint colour, for the
        // light, dark and max names.
        auto draw = [in](int state) {
            return [in, state](QPainter &g, const QSizeF &s, const Look &l) {
                const QColor c = state == 0 ? l.glyph() : state == 1 ? l.accent() : l.faint();
                magnifier(g, s, c, in);
            };
        };
        // Each zoom direction is written with and without the "r_" prefix, so the two loops add 2
        // x 2 x 3 = 12 themed pictures.
        for (const QString &prefix : {QString(), QStringLiteral("r_")}) {
            add(prefix + base + QStringLiteral("light"), zoom, true, draw(0));
            add(prefix + base + QStringLiteral("dark"), zoom, true, draw(1));
            add(prefix + base + QStringLiteral("max"), zoom, true, draw(2));
        }
    }
    // The active magnet has fixed colours and stays unthemed. The inactive one follows the
    // appearance.
    add(QStringLiteral("magnetOn"), QSizeF(29, 31), false, [](QPainter &g, const QSizeF &s, const Look &) {
        magnet(g, s, kRed, QColor(0xd0, 0xd0, 0xd6), true);
    });
    add(QStringLiteral("magnetOff"), QSizeF(29, 31), true, [](QPainter &g, const QSizeF &s, const Look &l) {
        magnet(g, s, l.soft(), l.faint(), false);
    });
    // backgroundon and r_backgroundoff share one picture: the full-colour landscape.
    for (const char *name : {"backgroundon", "r_backgroundoff"})
        add(QString::fromLatin1(name), QSizeF(25, 27), true, [](QPainter &g, const QSizeF &s, const Look &l) {
            landscape(g, QRectF(s.width() * 0.12, s.height() * 0.22, s.width() * 0.76, s.height() * 0.56), l);
        });
    for (const char *name : {"backgroundoff", "r_backgroundoffclear"})
        add(QString::fromLatin1(name), QSizeF(25, 27), true, [](QPainter &g, const QSizeF &s, const Look &l) {
            landscape(g, QRectF(s.width() * 0.12, s.height() * 0.22, s.width() * 0.76, s.height() * 0.56), l, true);
            g.setPen(roundPen(l.glyph(), 1.6));
            // The faded landscape gets a diagonal slash from its lower-left to its upper-right
            // corner.
            g.drawLine(QPointF(s.width() * 0.12, s.height() * 0.84), QPointF(s.width() * 0.88, s.height() * 0.16));
        });
    for (const char *name : {"deletearrowlight", "r_deletearrowlight"})
        add(QString::fromLatin1(name), QSizeF(26, 27), true,
            [](QPainter &g, const QSizeF &s, const Look &l) { deleteArrow(g, s, l.glyph()); });
    // The "dark" delete arrows are always red and drawn once; the "light" ones follow the
    // appearance.
    for (const char *name : {"deletearrowdark", "r_deletearrowdark"})
        add(QString::fromLatin1(name), QSizeF(26, 27), false,
            [](QPainter &g, const QSizeF &s, const Look &) { deleteArrow(g, s, kRed); });

    // Tool windows
    add(QStringLiteral("checkexample"), QSizeF(699, 561), false, checkExample);
    // before and after are the two halves of one comparison, and share patternPage with its even
    // flag off or on.
    add(QStringLiteral("before"), QSizeF(95, 122), false,
        [](QPainter &g, const QSizeF &s, const Look &) { patternPage(g, s, false); });
    add(QStringLiteral("after"), QSizeF(95, 122), false,
        [](QPainter &g, const QSizeF &s, const Look &) { patternPage(g, s, true); });
    return list;
}

QImage render(const Picture &p, bool dark)
{
    // The pixel size is the point size times kScale, rounded: the 126 x 25 point tabs become 252 x
    // 50 pixel images.
    QImage image(QSize(qRound(p.size.width() * kScale), qRound(p.size.height() * kScale)),
                 QImage::Format_ARGB32_Premultiplied);
    // Premultiplied ARGB filled with transparent, so whatever a picture leaves unpainted stays
    // see-through in the PNG.
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    // Scaling here and not in each picture lets the draw functions use points while filling the
    // whole doubled image.
    g.scale(kScale, kScale);
    p.draw(g, p.size, Look{dark});
    g.end();
    return image;
}


// ---- help pages: illustrations and icons ----
// Drawn at twice their box size in points and saved at 144 dpi, so that the help pages draw them
// at their box size. They look the same in both appearances.

const QColor kInk(0x1d, 0x2b, 0x3a);
const QColor kInkSoft(0x5b, 0x66, 0x72);
const QColor kBand(0, 64, 128);
const QColor kRule(0xc9, 0xd3, 0xdc);
// The help pictures use the light appearance's colours, passed as this Look wherever a shared
// shape needs one.
const Look kLight{false};

// A tool icon of the toolbar (32 x 32 points) drawn into a square of `side` points at `at`.
void iconAt(QPainter &g, const QPointF &at, qreal side, const std::function<void(QPainter &)> &icon)
{
    g.save();
    g.translate(at);
    // Toolbar icons are designed on a 32 point square, so the scale fits them to side: 38 points
    // gives a factor of 1.1875.
    g.scale(side / 32.0, side / 32.0);
    icon(g);
    g.restore();
}

// The header icon of a help page: the tool's icon with its caption beside it.
void headerIcon(QPainter &g, const QSizeF &s, const QString &caption, const std::function<void(QPainter &)> &icon)
{
    // The icon side is the height less 12, but at most 40: 40 points for the 54 point high headers
    // and 38 for the 50 point one.
    const qreal side = qMin<qreal>(s.height() - 12, 40);
    iconAt(g, QPointF(1, (s.height() - side) / 2), side, icon);
    const QRectF text(side + 5, 0, s.width() - side - 5, s.height());
    // The largest size at which every word of the caption fits its line.
    qreal size = 12;
    // Starting at 12, the size falls by half a point until every word of the caption fits the
    // width on its own line. If none fits, the loop stops at 7 and that size is used anyway.
    for (; size > 7; size -= 0.5) {
        const QFontMetricsF m(uiFont(size, QFont::Bold));
        bool fits = true;
        // Words are measured one at a time because the text is drawn with word wrap: only a word
        // wider than the box would be cut.
        for (const QString &word : caption.split(QLatin1Char(' ')))
            fits = fits && m.horizontalAdvance(word) <= text.width() - 1;
        if (fits)
            break;
    }
    g.setPen(kInk);
    g.setFont(uiFont(size, QFont::Bold));
    g.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
}

void pageSetupGlyph(QPainter &g, const QRectF &r, const QColor &ink, const QColor &accent)
{
    // A page with its width and height measured along two sides.
    const QRectF page(r.left() + r.width() * 0.3, r.top() + r.height() * 0.06, r.width() * 0.56, r.height() * 0.7);
    // Pen widths follow the box: for the 28 point box the outline is about 1.27 points and the
    // measure lines about 1.08.
    g.setPen(roundPen(ink, r.width() / 22));
    g.setBrush(Qt::white);
    g.drawRect(page);
    g.setPen(roundPen(accent, r.width() / 26));
    const qreal gap = r.width() * 0.12;
    // Draws a measure line with a short tick across each end. The tick is the line's normal scaled
    // to 6 percent of the box width, which is 1.68 points each way at 28 points.
    auto measure = [&g, &r](QPointF a, QPointF b) {
        g.drawLine(a, b);
        const QLineF l(a, b);
        const QPointF n = QPointF(-l.dy(), l.dx()) / l.length() * (r.width() * 0.06);
        g.drawLine(a - n, a + n);
        g.drawLine(b - n, b + n);
    };
    // The height is measured along the page's left side and the width below its bottom, each gap
    // points from the page.
    measure(QPointF(page.left() - gap, page.top()), QPointF(page.left() - gap, page.bottom()));
    measure(QPointF(page.left(), page.bottom() + gap), QPointF(page.right(), page.bottom() + gap));
    g.setPen(roundPen(QColor(0xb0, 0xb0, 0xb8), r.width() / 36));
    for (int i = 0; i < 3; ++i) {
        const qreal y = page.top() + page.height() * (0.3 + i * 0.2);
        g.drawLine(QPointF(page.left() + page.width() * 0.2, y), QPointF(page.right() - page.width() * 0.2, y));
    }
}

void iconPageSetup(QPainter &g)
{
    pageSetupGlyph(g, QRectF(2, 2, 28, 28), QColor(0x4a, 0x4a, 0x4e), kBlue);
}

void iconExportText(QPainter &g)
{
    const QRectF page(6, 3, 20, 26);
    sheet(g, page, kLight, false);
    g.setPen(QColor(0x3a, 0x3a, 0x40));
    g.setFont(uiFont(4.6));
    // Three zero-padded four-digit numbers, 0001 to 0003, one every 4.4 points down the sheet.
    for (int i = 0; i < 3; ++i)
        g.drawText(QRectF(page.left() + 3, page.top() + 5 + i * 4.4, 14, 4.4), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1").arg(i + 1, 4, 10, QLatin1Char('0')));
    // The same band as pdfBand, but a point lower, in blue and labelled TXT.
    const QRectF band(page.left() - 2, page.bottom() - 9, page.width() + 4, 7.5);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x3b, 0x6e, 0xa8));
    g.drawRoundedRect(band, 1.5, 1.5);
    g.setPen(Qt::white);
    g.setFont(uiFont(6.5, QFont::Bold));
    g.drawText(band, Qt::AlignCenter, QStringLiteral("TXT"));
}

void helpBar(QPainter &g, const QSizeF &s, const Look &)
{
    // The gradient runs left to right, from the band colour to a pale blue. The bar is a 4 point
    // high rounded line across the picture's vertical middle.
    QLinearGradient grad(0, 0, s.width(), 0);
    grad.setColorAt(0, kBand);
    grad.setColorAt(0.7, QColor(0x4d, 0x86, 0xc0));
    grad.setColorAt(1, QColor(0xc8, 0xdc, 0xf0));
    g.setPen(Qt::NoPen);
    g.setBrush(grad);
    g.drawRoundedRect(QRectF(0, s.height() / 2 - 2, s.width(), 4), 2, 2);
}

void folderHelp(QPainter &g, const QSizeF &s, const Look &)
{
    g.save();
    // The folder is designed on a 34 x 29 grid and scaled to the picture's size; at the
    // catalogue's 34 x 29 the factor is 1.
    g.scale(s.width() / 34.0, s.height() / 29.0);
    QPainterPath back;
    back.moveTo(2, 5);
    back.lineTo(12, 5);
    back.lineTo(15, 8);
    back.lineTo(31, 8);
    back.lineTo(31, 26);
    back.lineTo(2, 26);
    back.closeSubpath();
    g.setPen(roundPen(QColor(0x2f, 0x6f, 0xc9), 1.1));
    g.setBrush(QColor(0x5d, 0x9c, 0xec));
    g.drawPath(back);
    // The sheet is drawn between the folder's back and front, so it looks as if it stands inside
    // the folder.
    sheet(g, QRectF(9, 3, 15, 17), kLight, false);
    g.setPen(Qt::NoPen);
    g.setBrush(kRed);
    // A red PDF tag on the sheet, partly hidden by the front panel drawn after it.
    g.drawRoundedRect(QRectF(10.5, 13, 9, 4.5), 1, 1);
    g.setPen(Qt::white);
    g.setFont(uiFont(3.6, QFont::Bold));
    g.drawText(QRectF(10.5, 13, 9, 4.5), Qt::AlignCenter, QStringLiteral("PDF"));
    QPainterPath front;
    front.moveTo(4, 12);
    front.lineTo(33.5, 12);
    front.lineTo(30.5, 26);
    front.lineTo(2, 26);
    front.closeSubpath();
    QLinearGradient grad(0, 12, 0, 26);
    grad.setColorAt(0, QColor(0x8e, 0xc0, 0xf7));
    grad.setColorAt(1, QColor(0x6a, 0xa8, 0xf0));
    g.setPen(roundPen(QColor(0x2f, 0x6f, 0xc9), 1.1));
    g.setBrush(grad);
    g.drawPath(front);
    g.restore();
}

void pageSetupMini(QPainter &g, const QSizeF &s, const Look &l)
{
    // A 24 point glyph centred in the picture, at (4, 3) in the 32 x 30 picture. Ink and accent
    // are the same colour.
    pageSetupGlyph(g, QRectF((s.width() - 24) / 2, (s.height() - 24) / 2, 24, 24), l.glyph(), l.glyph());
}

// A sheet of four tickets, each with its number.
void ticketSheet(QPainter &g, const QRectF &r, const std::vector<QString> &numbers, const QColor &tint)
{
    g.setPen(QPen(QColor(0x8a, 0x8a, 0x90), 1));
    g.setBrush(Qt::white);
    g.drawRect(r);
    // The sheet's height less 4 points of margin is split evenly among the numbers. For a 100
    // point sheet and four numbers each slot is 24 points, and each ticket, inset 1.5 points at
    // top and bottom, is 21 points high.
    const qreal h = (r.height() - 4) / numbers.size();
    g.setFont(uiFont(8.5, QFont::Bold));
    for (size_t i = 0; i < numbers.size(); ++i) {
        const QRectF t(r.left() + 3, r.top() + 2 + i * h + 1.5, r.width() - 6, h - 3);
        g.setPen(QPen(QColor(0xb8, 0xc4, 0xd0), 0.8));
        g.setBrush(tint);
        g.drawRoundedRect(t, 2, 2);
        g.setPen(kInk);
        // Numbers are right-aligned three points in from the ticket's right edge.
        g.drawText(t.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, numbers[i]);
    }
}

// Standard and receipt-book order of a 4-up raffle of 1000 tickets, numbered by the job model
// from what the assistant writes into the job.
void collatingOptions(QPainter &g, const QSizeF &s, const Look &)
{
    g.fillRect(QRectF(QPointF(), s), Qt::white);
    const struct {
        bool standard;
        const char *title;
        const char *note;
        QColor tint;
    } orders[] = {
        {true, "1) Standard Collating", "Each ticket runs down through the stack: cut the stack and the tickets stay in order.",
         QColor(0xe8, 0xf1, 0xfd)},
        {false, "2) Receipt Book Collating", "The numbers run across each sheet, page after page, as in a receipt book.",
         QColor(0xfd, 0xf0, 0xe2)},
    };
    qreal top = 2;
    for (const auto &o : orders) {
        // Both orders use 4 up and 1000 documents, differing only in the collating flag.
        // legacyComputation turns these answers into the job's start, end, increment, copies and
        // adds.
        quintora::LegacyAnswers answers;
        answers.ups = 4;
        answers.documents = 1000;
        answers.standardCollating = o.standard;
        const quintora::LegacyResult job = quintora::legacyComputation(answers);
        quintora::NumberingOptions options;
        // The job's values are converted to doubles for NumberingOptions. The prefix and the three
        // digits per row are fixed for the picture.
        options.start = job.start.toDouble();
        options.end = job.end.toDouble();
        options.increment = job.increment.toDouble();
        options.copies = job.copies.toDouble();
        options.prefix = QStringLiteral("No. ");
        options.digitsRow = 3;
        // The mask is built once from the options and then applied to every number on every sheet.
        const QString mask = quintora::zeromask(options);
        const quintora::NumberRun run(options);
        // Ticket k on a sheet gets the sheet's number plus adds[k]. The first ticket adds nothing;
        // the other three use the job's three adds.
        const double adds[4] = {0, job.adds[0].toDouble(), job.adds[1].toDouble(), job.adds[2].toDouble()};

        g.setPen(kInk);
        g.setFont(uiFont(12, QFont::Bold));
        g.drawText(QRectF(4, top, s.width() - 8, 16), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(o.title));
        g.setPen(kInkSoft);
        g.setFont(uiFont(9.5));
        g.drawText(QRectF(4, top + 17, s.width() - 8, 26), Qt::AlignLeft | Qt::TextWordWrap, QString::fromLatin1(o.note));
        // The first three sheets and the last one, whose number is run.count().
        const double sheets[4] = {1, 2, 3, run.count()};
        const qreal sheetW = 68, gap = 14, sheetTop = top + 48, sheetH = 100;
        for (int k = 0; k < 4; ++k) {
            // Sheets are 82 points apart. The fourth is moved 6 points further right to leave room
            // for the ellipsis, so x runs 6, 88, 170 and 258.
            const qreal x = 6 + k * (sheetW + gap) + (k == 3 ? 6 : 0);
            std::vector<QString> numbers;
            for (double add : adds)
                numbers.push_back(options.prefix + quintora::maskedNumber(run.number(sheets[k]) + add, mask));
            ticketSheet(g, QRectF(x + 0.5, sheetTop + 0.5, sheetW, sheetH), numbers, o.tint);
            g.setPen(kInkSoft);
            g.setFont(uiFont(9));
            g.drawText(QRectF(x - 6, sheetTop + sheetH + 3, sheetW + 12, 12), Qt::AlignCenter,
                       QStringLiteral("Sheet %1").arg(sheets[k]));
            // The ellipsis sits in the gap after the third sheet and stands for the sheets that
            // are not drawn.
            if (k == 2) {
                g.setPen(kInk);
                g.setFont(uiFont(14, QFont::Bold));
                g.drawText(QRectF(x + sheetW, sheetTop, gap + 6, sheetH), Qt::AlignCenter, QStringLiteral("…"));
            }
        }
        // The second order starts 170 points below the first. The rule drawn after the loop at y
        // 168.5 falls between them.
        top += 170;
    }
    g.setPen(QPen(kRule, 1));
    g.drawLine(QPointF(4, 168.5), QPointF(s.width() - 4, 168.5));
}

// A spreadsheet with the serial numbers in column B from B1, and the .csv file it is saved as.
void variablePrinting(QPainter &g, const QSizeF &s, const Look &)
{
    g.fillRect(QRectF(QPointF(), s), Qt::white);
    const QStringList data = {QStringLiteral("SN-A1001"), QStringLiteral("SN-A1002"), QStringLiteral("SN-A1003"),
                              QStringLiteral("SN-A1004"), QStringLiteral("SN-A1005"), QStringLiteral("SN-A1006"),
                              QStringLiteral("SN-A1007")};
    // The spreadsheet.
    const qreal x0 = 6, y0 = 24, head = 22, rowH = 20, rowHead = 30;
    // Column widths of A, B and C. With the 30 point row header the grid is 288 points wide.
    const qreal colW[3] = {84, 104, 70};
    g.setPen(kInk);
    g.setFont(uiFont(11, QFont::Bold));
    g.drawText(QRectF(x0, 2, 260, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("serials.xlsx"));
    const qreal width = rowHead + colW[0] + colW[1] + colW[2];
    // One row more than there are entries, so an empty eighth row shows below the data.
    const int rows = int(data.size()) + 1;
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xee, 0xf0, 0xf3));
    g.drawRect(QRectF(x0, y0, width, head));
    // The grey header band covers the letter row and the row-number column down to the last row.
    g.drawRect(QRectF(x0, y0, rowHead, head + rows * rowH));
    g.setBrush(QColor(0xe8, 0xf5, 0xea));
    // Column B is tinted green only over the data rows, not over the empty row.
    g.drawRect(QRectF(x0 + rowHead + colW[0], y0 + head, colW[1], data.size() * rowH));
    g.setPen(QPen(QColor(0xc4, 0xc9, 0xd0), 1));
    for (int r = 0; r <= rows; ++r)
        g.drawLine(QPointF(x0, y0 + head + r * rowH + 0.5), QPointF(x0 + width, y0 + head + r * rowH + 0.5));
    g.drawLine(QPointF(x0, y0 + 0.5), QPointF(x0 + width, y0 + 0.5));
    qreal x = x0;
    // Vertical lines at the left edge and after the row header, A and B. Each line is drawn before
    // x advances, and the grid's right edge is drawn separately after the loop.
    for (int c = 0; c <= 3; ++c) {
        g.drawLine(QPointF(x + 0.5, y0), QPointF(x + 0.5, y0 + head + rows * rowH));
        x += c == 0 ? rowHead : c <= 3 ? colW[c - 1] : 0;
    }
    g.drawLine(QPointF(x0 + width + 0.5, y0), QPointF(x0 + width + 0.5, y0 + head + rows * rowH));
    g.setFont(uiFont(10, QFont::Bold));
    g.setPen(kInkSoft);
    const char *letters = "ABC";
    x = x0 + rowHead;
    for (int c = 0; c < 3; ++c) {
        g.drawText(QRectF(x, y0, colW[c], head), Qt::AlignCenter, QString(QLatin1Char(letters[c])));
        x += colW[c];
    }
    for (int r = 0; r < rows; ++r)
        g.drawText(QRectF(x0, y0 + head + r * rowH, rowHead, rowH), Qt::AlignCenter, QString::number(r + 1));
    g.setFont(uiFont(11));
    g.setPen(kInk);
    for (int r = 0; r < data.size(); ++r)
        g.drawText(QRectF(x0 + rowHead + colW[0] + 6, y0 + head + r * rowH, colW[1] - 8, rowH),
                   Qt::AlignLeft | Qt::AlignVCenter, data[r]);
    // B1 is the first entry.
    const QRectF b1(x0 + rowHead + colW[0] + 1, y0 + head + 1, colW[1] - 1, rowH - 1);
    // The green frame marks B1, the cell the data starts in. The "empty" labels in A1 and C1 show
    // that the cells around it stay blank.
    g.setPen(QPen(kGreen, 2));
    g.setBrush(Qt::NoBrush);
    g.drawRect(b1);
    g.setFont(uiFont(9, QFont::Bold));
    g.setPen(kGreen);
    g.drawText(QRectF(x0 + rowHead + 2, y0 + head, colW[0] - 4, rowH), Qt::AlignCenter, QStringLiteral("empty"));
    g.drawText(QRectF(x0 + rowHead + colW[0] + colW[1] + 2, y0 + head, colW[2] - 4, rowH), Qt::AlignCenter,
               QStringLiteral("empty"));

    // The arrow to the saved file.
    const qreal ax = x0 + width + 10, ay = y0 + head + 3.5 * rowH;
    // The arrow starts 10 points right of the grid, at the height of the fourth row's middle: x
    // 304, y 116 with these sizes.
    g.setPen(kInkSoft);
    g.setFont(uiFont(9.5, QFont::Bold));
    g.drawText(QRectF(ax - 4, ay - 34, 82, 28), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Save As .csv"));
    g.setPen(roundPen(kBlue, 3));
    g.drawLine(QPointF(ax + 4, ay), QPointF(ax + 66, ay));
    g.drawLine(QPointF(ax + 56, ay - 8), QPointF(ax + 66, ay));
    g.drawLine(QPointF(ax + 56, ay + 8), QPointF(ax + 66, ay));

    // The .csv file: an empty first field, the entry in the second.
    const QRectF file(ax + 82, y0, s.width() - ax - 88, head + rows * rowH);
    // The file panel starts 82 points right of the arrow's start and ends 6 points before the
    // picture's right edge.
    g.setPen(QPen(QColor(0x8a, 0x8a, 0x90), 1));
    g.setBrush(QColor(0xfb, 0xfb, 0xfc));
    g.drawRect(file.adjusted(0.5, 0.5, -0.5, -0.5));
    g.setPen(kInk);
    g.setFont(uiFont(11, QFont::Bold));
    g.drawText(QRectF(file.left(), 2, file.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("serials.csv"));
    // A monospaced font for the file's lines, built the same way as uiFont but at a fixed 11
    // pixels.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(11);
    mono.setHintingPreference(QFont::PreferNoHinting);
    g.setFont(mono);
    // Each line is a comma and the entry. The empty first field stands for the blank column A, and
    // the entry sits in the second field, as column B does.
    for (int r = 0; r < data.size(); ++r)
        g.drawText(QRectF(file.left() + 10, file.top() + 8 + r * rowH, file.width() - 14, rowH),
                   Qt::AlignLeft | Qt::AlignVCenter, QLatin1Char(',') + data[r]);
}

// The welcome page: a stack of numbered tickets under a word of welcome.
void welcomePicture(QPainter &g, const QSizeF &s, const Look &)
{
    QLinearGradient sky(0, 0, 0, s.height());
    sky.setColorAt(0, QColor(0xf3, 0xf7, 0xfc));
    sky.setColorAt(1, Qt::white);
    g.fillRect(QRectF(QPointF(), s), sky);

    g.setPen(kBand);
    g.setFont(uiFont(30, QFont::Bold));
    g.drawText(QRectF(24, 22, s.width() - 48, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Welcome to Quintora"));
    g.setPen(kInkSoft);
    g.setFont(uiFont(14));
    g.drawText(QRectF(24, 62, s.width() - 48, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Numbered forms, tickets and cheques, ready for the press."));

    // A fan of tickets on the right.
    for (int i = 3; i >= 0; --i) {
        g.save();
        // Tickets are drawn from i = 3 down to 0, so ticket 1 ends on top. Each ticket moves 10
        // points right and 22 points up and turns 7 degrees further: i = 0 sits at (420, 200)
        // turned -16 degrees, and i = 3 sits at (450, 134) turned +5 degrees.
        g.translate(420 + i * 10, 200 - i * 22);
        g.rotate(-16 + i * 7);
        const QRectF t(-70, -28, 140, 56);
        g.setPen(QPen(QColor(0xa8, 0x52, 0x0c), 1.2));
        QLinearGradient fill(t.topLeft(), t.bottomLeft());
        fill.setColorAt(0, QColor(0xff, 0xd0, 0x8a));
        fill.setColorAt(1, kOrange);
        g.setBrush(fill);
        g.drawRoundedRect(t, 6, 6);
        QPen dots(QColor(0x8a, 0x40, 0x08), 1);
        dots.setDashPattern({2, 2});
        g.setPen(dots);
        g.drawLine(QPointF(34, -24), QPointF(34, 24));
        g.setPen(QColor(0x3a, 0x1c, 0x04));
        g.setFont(uiFont(15, QFont::Bold));
        // Padded to four digits, so the numbers read "No. 0001" to "No. 0004".
        g.drawText(QRectF(-64, -26, 94, 26), Qt::AlignCenter, QStringLiteral("No. %1").arg(i + 1, 4, 10, QLatin1Char('0')));
        g.restore();
    }

    // What the help holds, in short.
    struct Point {
        const char *heading;
        const char *text;
    };
    const Point points[] = {
        {"38 topics", "Choose a topic in the list on the left; its page opens here."},
        {"Numbering settings", "Where numbers go, backgrounds, and every setting of the numbers."},
        {"Assistants, layout and output", "The Numbering Assistant, Quick Layout, the Interactive Preview and "
                                          "exporting to PDF and to text."},
        {"Eight example jobs", "Each example page has an \"Input Example Data\" button that loads the job's "
                               "settings into the main window."},
        {"Questions and answers", "The last three topics answer frequently asked questions."},
        {"Tutorials", "New to Quintora? The Help menu also offers \"Explore the Interface ...\" and "
                      "\"Quick Start Tutorial ...\"."},
    };
    qreal y = 104;
    for (const Point &p : points) {
        // Points that start above y 250 are kept 300 points wide so that they stay clear of the
        // ticket fan. Later ones span the width less 60.
        const qreal width = y < 250 ? 300 : s.width() - 60;
        g.setPen(Qt::NoPen);
        g.setBrush(kOrange);
        g.drawEllipse(QPointF(30, y + 8), 4, 4);
        g.setPen(kInk);
        g.setFont(uiFont(13, QFont::Bold));
        g.drawText(QRectF(42, y, width, 17), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(p.heading));
        g.setPen(kInkSoft);
        g.setFont(uiFont(12));
        QRectF used;
        // used receives the rectangle the wrapped text actually took, so each point moves the next
        // down by its real height.
        g.drawText(QRectF(42, y + 18, width, 60), Qt::AlignLeft | Qt::TextWordWrap, QString::fromUtf8(p.text), &used);
        // Each point advances by its 18 point heading, the wrapped text's height and a 10 point
        // gap.
        y += 18 + used.height() + 10;
    }
}

std::vector<Picture> helpCatalogue()
{
    std::vector<Picture> list;
    // Help pictures are never themed, so main writes only one file for each.
    auto add = [&list](const QString &name, QSizeF size, Draw draw) {
        list.push_back({name, size, false, std::move(draw)});
    };
    add(QStringLiteral("ne"), QSizeF(576, 454), welcomePicture);
    add(QStringLiteral("helpbar"), QSizeF(554, 12), helpBar);
    add(QStringLiteral("folderhelp"), QSizeF(34, 29), folderHelp);
    add(QStringLiteral("pagesetupicon"), QSizeF(118, 54), [](QPainter &g, const QSizeF &s, const Look &) {
        headerIcon(g, s, QStringLiteral("Page Setup"), iconPageSetup);
    });
    add(QStringLiteral("assistanticon"), QSizeF(118, 54), [](QPainter &g, const QSizeF &s, const Look &) {
        headerIcon(g, s, QStringLiteral("Numbering Assistant"),
                   [](QPainter &p) { iconAssistant(p, QSizeF(32, 32), kLight); });
    });
    add(QStringLiteral("intpreviewicon"), QSizeF(105, 50), [](QPainter &g, const QSizeF &s, const Look &) {
        headerIcon(g, s, QStringLiteral("Interactive Preview"),
                   [](QPainter &p) { iconPreview(p, QSizeF(32, 32), kLight); });
    });
    add(QStringLiteral("exporttexticon"), QSizeF(68, 54), [](QPainter &g, const QSizeF &s, const Look &) {
        // The text icon is 38 points square and centred across the top, with its caption in the 16
        // points below it.
        iconAt(g, QPointF((s.width() - 38) / 2, 0), 38, iconExportText);
        g.setPen(kInk);
        g.setFont(uiFont(10, QFont::Bold));
        g.drawText(QRectF(0, 38, s.width(), 16), Qt::AlignCenter, QStringLiteral("Export Text"));
    });
    add(QStringLiteral("pagesetupminilight"), QSizeF(32, 30), pageSetupMini);
    add(QStringLiteral("collatingoptions"), QSizeF(337, 338), collatingOptions);
    add(QStringLiteral("variableprinting"), QSizeF(534, 217), variablePrinting);
    return list;
}

QImage renderHelp(const Picture &p)
{
    // The picture is drawn in the light appearance at kScale, like the toolbar pictures.
    QImage image = render(p, false);
    // 144 dpi: the picture is drawn at half its pixel size.
    image.setDotsPerMeterX(5669);
    // 5669 dots per metre is 144 dots per inch, twice the usual 72, so viewers that honour it show
    // the picture at its point size.
    image.setDotsPerMeterY(5669);
    return image;
}

// ---- application icon ----
// A numbered ticket, tilted: notched ends, a perforated stub and a serial number. Drawn at every
// size of the desktop's icon theme and once more as a scalable SVG.

const int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

void appIcon(QPainter &g, const QSizeF &s, const Look &look)
{
    const qreal w = s.width(), h = s.height();
    g.save();
    // The ticket is turned 14 degrees about the icon's centre. The translations on either side
    // move the pivot there and back.
    g.translate(w / 2, h / 2);
    g.rotate(-14);
    g.translate(-w / 2, -h / 2);
    // The body spans 90 percent of the width and 54 percent of the height. The notches at its ends
    // are circles with a radius of 8.5 percent of the height, cut out of the outline.
    const QRectF body(w * 0.05, h * 0.23, w * 0.9, h * 0.54);
    QPainterPath ticket;
    ticket.addRoundedRect(body, w * 0.06, w * 0.06);
    QPainterPath notches;
    const qreal r = h * 0.085;
    notches.addEllipse(QPointF(body.left(), body.center().y()), r, r);
    notches.addEllipse(QPointF(body.right(), body.center().y()), r, r);
    // Subtracting the circles leaves half-round bites in both short ends, before the outline is
    // filled and stroked.
    ticket = ticket.subtracted(notches);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, look.dark ? QColor(0xff, 0xb0, 0x5c) : QColor(0xff, 0xc0, 0x6a));
    fill.setColorAt(1, look.dark ? QColor(0xe0, 0x74, 0x1c) : kOrange);
    g.fillPath(ticket, fill);
    // The outline is a 64th of the width, but never under 0.6: 4 pixels at 256, and the minimum
    // 0.6 at 16 where 16/64 would be 0.25.
    g.setPen(QPen(look.dark ? QColor(0xff, 0xe2, 0xb8) : QColor(0xa8, 0x52, 0x0c), qMax<qreal>(0.6, w / 64)));
    g.drawPath(ticket);
    // The stub behind a perforation.
    const qreal cut = body.left() + body.width() * 0.74;
    QPen dots(look.dark ? QColor(0xff, 0xf0, 0xdc) : QColor(0x8a, 0x40, 0x08), qMax<qreal>(0.6, w / 80));
    dots.setDashPattern({1.5, 1.5});
    g.setPen(dots);
    g.drawLine(QPointF(cut, body.top() + h * 0.04), QPointF(cut, body.bottom() - h * 0.04));
    g.setPen(Qt::NoPen);
    // The red dot sits 40 percent of the way across the stub. The pen is still off after this, so
    // the number paths below are filled without an outline.
    g.setBrush(kRed);
    g.drawEllipse(QPointF(cut + (body.right() - cut) * 0.4, body.center().y()), w * 0.05, w * 0.05);
    // The number: bars at small sizes, digits from 32 pixels up.
    const QColor ink = look.dark ? QColor(0x2a, 0x14, 0x02) : QColor(0x3a, 0x1c, 0x04);
    // The number box runs from 10 percent of the width inside the body to 6 percent short of the
    // perforation.
    const QRectF numberBox(body.left() + w * 0.1, body.top() + h * 0.1, cut - body.left() - w * 0.16, h * 0.34);
    // Images under 32 pixels get a plain bar, because digits would not be legible. Any device that
    // is not an image, such as the SVG generator, always gets digits.
    if (g.device()->width() >= 32 || g.device()->devType() != QInternal::Image) {
        QFont f = uiFont(h * 0.2, QFont::Bold);
        QPainterPath no;
        // "No." at half the digits' size, moved so that its bounding box's top-left meets the
        // number box's top-left.
        no.addText(0, 0, uiFont(h * 0.1, QFont::Bold), QStringLiteral("No."));
        QPainterPath digits;
        digits.addText(0, 0, f, QStringLiteral("0042"));
        const QRectF nb = no.boundingRect(), db = digits.boundingRect();
        g.setBrush(ink);
        g.drawPath(no.translated(numberBox.left() - nb.left(), numberBox.top() - nb.top()));
        // The digits shrink to fit the box's width but never grow, since the factor is at most 1.
        const qreal scale = qMin<qreal>(1.0, numberBox.width() / db.width());
        g.save();
        // Scaling about the box's bottom-left corner, after placing the digits' bottom-left there,
        // keeps them on the box's bottom edge whatever the factor.
        g.translate(numberBox.left(), numberBox.bottom());
        g.scale(scale, scale);
        g.drawPath(digits.translated(-db.left(), -db.bottom()));
        g.restore();
    } else {
        g.setBrush(ink);
        g.drawRect(QRectF(numberBox.left(), numberBox.center().y() - h * 0.05, numberBox.width(), h * 0.1));
    }
    g.restore();
}

// The icon at each pixel size ("appicon<px>.png", and "_dark" for the dark appearance) and as
// SVG ("appicon.svg").
bool writeAppIcons(const QDir &out)
{
    // Seven sizes in both appearances make 14 PNGs. The first save that fails stops the function
    // and returns false before the SVG is started.
    for (int px : kAppIconSizes)
        for (bool dark : {false, true}) {
            QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter g(&image);
            g.setRenderHint(QPainter::Antialiasing);
            appIcon(g, QSizeF(px, px), Look{dark});
            g.end();
            // For example, 48 pixels in the dark appearance gives "appicon48_dark.png".
            const QString name = QStringLiteral("appicon%1%2.png").arg(px).arg(dark ? QStringLiteral("_dark") : QString());
            if (!image.save(out.filePath(name), "PNG"))
                return false;
        }
    QSvgGenerator svg;
    svg.setFileName(out.filePath(QStringLiteral("appicon.svg")));
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Quintora"));
    QPainter g(&svg);
    g.setRenderHint(QPainter::Antialiasing);
    // The SVG is drawn in the light appearance only, on a 256 point canvas.
    appIcon(g, QSizeF(256, 256), Look{false});
    // The result of ending the SVG painter is returned as the result of the whole step.
    return g.end();
}

} // namespace

// ---- toolbar pictures the help pages show as well ----
bool shownOnHelpPages(const QString &name)
{
    // Built once, on the first call. The names are matched exactly, so "r_" variants do not match,
    // while the _dark twin of a listed name does, since main passes the name without its suffix.
    static const QStringList names = {
        QStringLiteral("mousedragleft"),   QStringLiteral("zoominlight"),    QStringLiteral("zoomoutlight"),
        QStringLiteral("deletearrowlight"), QStringLiteral("gridoff"),        QStringLiteral("backgroundon"),
        QStringLiteral("leftarrowlight"),  QStringLiteral("leftarrowdark"),  QStringLiteral("rightarrowlight"),
        QStringLiteral("rightarrowdark")};
    return names.contains(name);
}

int main(int argc, char **argv)
{
    // Set before the QGuiApplication is built, so the program chooses Qt's offscreen platform and
    // can draw with no display attached; fonts and painting still work on it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The argument count is checked only after the application exists. A wrong count returns 2,
    // and every failure further on returns 1.
    if (argc != 2) {
        QTextStream(stderr) << "usage: drawpictures <output folder>\n";
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the output folder with any missing parents, and is true when it already
    // exists.
    if (!out.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << out.path() << "\n";
        return 1;
    }
    // The count covers the catalogue and help pictures but not the application icons.
    int written = 0;
    for (const Picture &p : catalogue()) {
        for (bool dark : {false, true}) {
            // Pictures that are not themed get only their plain file; themed ones are drawn a
            // second time with the dark Look.
            if (dark && !p.themed)
                continue;
            const QString file = out.filePath(p.name + (dark ? QStringLiteral("_dark.png") : QStringLiteral(".png")));
            QImage image = render(p, dark);
            // Toolbar pictures that the help pages also show get the same 144 dpi mark as the help
            // pictures.
            if (shownOnHelpPages(p.name)) {
                // Drawn at twice their size like every picture; 144 dpi lets the help pages draw them at it.
                image.setDotsPerMeterX(5669);
                // As in renderHelp, 5669 dots per metre is 144 dpi.
                image.setDotsPerMeterY(5669);
            }
            // The first file that cannot be written ends the program; files saved before it stay
            // in the folder.
            if (!image.save(file, "PNG")) {
                QTextStream(stderr) << "cannot write " << file << "\n";
                return 1;
            }
            ++written;
        }
    }
    // Help pictures always go through renderHelp, which sets the 144 dpi mark on each.
    for (const Picture &p : helpCatalogue()) {
        const QString file = out.filePath(p.name + QStringLiteral(".png"));
        if (!renderHelp(p).save(file, "PNG")) {
            QTextStream(stderr) << "cannot write " << file << "\n";
            return 1;
        }
        ++written;
    }
    // The application icons come last, so a failure there leaves every other picture already
    // written.
    if (!writeAppIcons(out)) {
        QTextStream(stderr) << "cannot write the application icon\n";
        return 1;
    }
    QTextStream(stdout) << written << " pictures written to " << out.path() << "\n";
    return 0;
}
