/*
 * Paints one page of a scene through a QPainter: optional canvas chrome, then the scene's fills,
 * lines, pictures and texts mapped from points to pixels by the view's rounded origin and
 * pixelsPerPoint, then a border and the feedback for a dragged background image. Texts go through
 * a FontCache made for each paintPage call, which resolves each family, style and pixel size once.
 * When the installed face the PDF export takes for a text lacks some of its characters, drawRuns
 * sets the text as runs of separate fonts, as the export sets it. Items wholly outside the visible
 * page area are skipped before drawing, and the painter's state is saved and restored around the
 * whole pass.
 */
#include "job/pagepainter.h"

#include "job/fontfallback.h"
#include "job/textgeometry.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

namespace quintora {

namespace {

// Key of the font cache, ordered field by field; the pixel size is compared exactly, so sizes that
// differ by a rounding error get separate entries.
struct FontKey {
    QString family;
    bool bold, italic, underline;
    double pixels;
    bool operator<(const FontKey &o) const
    {
        return std::tie(family, bold, italic, underline, pixels)
            < std::tie(o.family, o.bold, o.italic, o.underline, o.pixels);
    }
};

struct ResolvedFont {
    QFont font;
    QFontMetricsF metrics;
    const InstalledFont *face = nullptr;  // the installed font the PDF export takes for it
};

// Fonts and their metrics, resolved once per family, style and pixel size in one pass.
class FontCache {
public:
    explicit FontCache(QPaintDevice *device) : device_(device) {}
    const ResolvedFont &get(const SceneText &t, double pixels)
    {
        const FontKey key{t.family, t.bold, t.italic, t.underline, pixels};
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            QFont f = t.family.isEmpty() ? QFont() : QFont(t.family);
            // A device without a positive vertical dpi falls back to 96.
            const int dpi = device_ && device_->logicalDpiY() > 0 ? device_->logicalDpiY() : 96;
            // The pixel size becomes points at the device's dpi, so the font renders at the wanted
            // pixel height; 20 pixels at 96 dpi gives 15 points.
            f.setPointSizeF(pixels * 72.0 / dpi);
            f.setBold(t.bold);
            f.setItalic(t.italic);
            f.setUnderline(t.underline);
            // Unhinted advances: the width measured is the width drawn at every angle, as printed.
            f.setHintingPreference(QFont::PreferNoHinting);
            // The style index packs bold as 2 and italic as 1, so bold italic asks for 3; an empty
            // family uses the default font and has no face, which also skips the run splitting in
            // paintPage.
            const InstalledFont *face =
                t.family.isEmpty() ? nullptr : fontByFamilyAndStyle(t.family, (t.bold ? 2 : 0) | (t.italic ? 1 : 0));
            it = fonts_.emplace(key, ResolvedFont{f, QFontMetricsF(f, device_), face}).first;
        }
        return it->second;
    }

    // A run's font: the text's own without Qt's fallback, or an installed font by its face.
    const ResolvedFont &run(const ResolvedFont &own, const InstalledFont *face, double pixels)
    {
        // Keyed by the address of the text's own resolved font, which stays put because fonts_ is
        // a std::map that never moves its values.
        const auto key = std::make_tuple(&own, face, pixels);
        auto it = runs_.find(key);
        if (it == runs_.end()) {
            QFont f = own.font;
            if (face) {
                // With a face, only the point size is kept from the text's own font; bold and
                // italic are not copied, only the face's style name is set.
                f = QFont(face->family);
                f.setStyleName(face->style);
                f.setPointSizeF(own.font.pointSizeF());
                f.setHintingPreference(QFont::PreferNoHinting);
            }
            // Underline is cleared because drawRuns draws one continuous line itself;
            // NoFontMerging stops Qt substituting glyphs, so each run measures and draws in
            // exactly its chosen font.
            f.setUnderline(false);
            f.setStyleStrategy(QFont::NoFontMerging);
            it = runs_.emplace(key, ResolvedFont{f, QFontMetricsF(f, device_), face}).first;
        }
        return it->second;
    }

private:
    QPaintDevice *device_;
    std::map<FontKey, ResolvedFont> fonts_;
    std::map<std::tuple<const ResolvedFont *, const InstalledFont *, double>, ResolvedFont> runs_;
};

// Draws a text whose font lacks some of its characters as the PDF export sets it: each run in
// the font chosen for it, one after the other on the baseline, underlined as one line.
void drawRuns(QPainter &p, FontCache &fonts, const ResolvedFont &rf, const SceneText &t, double pixels,
              const std::vector<FontRun> &runs, const std::function<QPointF(QPointF)> &map, const QRectF &visible)
{
    std::vector<std::pair<const ResolvedFont *, QString>> pieces;
    double w = 0;
    // Widths are summed before drawing because textPlacement needs the full width to align and
    // rotate the whole text.
    for (const FontRun &run : runs) {
        const ResolvedFont &font = fonts.run(rf, run.font, pixels);
        pieces.emplace_back(&font, t.text.mid(run.start, run.length));
        w += font.metrics.horizontalAdvance(pieces.back().second);
    }
    const QTransform m = textPlacement(map(t.anchor), t.angle, t.alignment, w);
    // The box uses the own font's ascent and descent; a text whose placed box misses the visible
    // area is dropped without drawing.
    const QRectF bounds(0, -rf.metrics.ascent(), w, rf.metrics.ascent() + rf.metrics.descent());
    if (!m.mapRect(bounds).intersects(visible))
        return;
    p.setTransform(m);
    p.setPen(t.color);
    double x = 0;
    // Pieces follow one another on baseline 0 of the placed coordinates, each moving x by its own
    // measured width.
    for (const auto &[font, text] : pieces) {
        p.setFont(font->font);
        p.drawText(QPointF(x, 0), text);
        x += font->metrics.horizontalAdvance(text);
    }
    // One underline spans the full width, centred on the own font's underline position with its
    // line width.
    if (t.underline)
        p.fillRect(QRectF(0, rf.metrics.underlinePos() - rf.metrics.lineWidth() / 2, w, rf.metrics.lineWidth()),
                   t.color);
    p.resetTransform();
}

// Rounds half up: 2.5 gives 3 and -2.5 gives -2.
int whole(double v) { return int(std::floor(v + 0.5)); }

// Draws a one-pixel frame from fills, not a pen, so no pen width moves it; bottom() and right()
// are the last row and column inside r, so the frame stays inside it.
void outline(QPainter &p, const QRect &r, const QColor &c)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.fillRect(QRect(r.x(), r.y(), r.width(), 1), c);
    p.fillRect(QRect(r.x(), r.bottom(), r.width(), 1), c);
    p.fillRect(QRect(r.x(), r.y(), 1, r.height()), c);
    p.fillRect(QRect(r.right(), r.y(), 1, r.height()), c);
}

// Draws frames inward from the target's edge, one pixel apart and each in its own colour, then a
// 27-pixel bar with the message; hover 1 gets the accepting look with ten frames, any other value
// the refusing look with five, and a frame left with no size is skipped by outline.
void drawDropFeedback(QPainter &p, const QRect &t, int hover)
{
    static const QColor blue[] = {{1, 11, 22},     {20, 119, 219},  {39, 127, 216},  {59, 136, 213},
                                  {78, 144, 210},  {97, 152, 207},  {116, 160, 205}, {135, 168, 202},
                                  {155, 177, 199}, {174, 185, 196}};
    static const QColor red[] = {{255, 0, 0}, {255, 69, 39}, {230, 100, 77}, {218, 131, 116}, {205, 162, 154}};
    const bool ok = hover == 1;
    const int frames = ok ? 10 : 5;
    for (int k = 0; k < frames; ++k)
        outline(p, QRect(t.x() + k, t.y() + k, t.width() - 2 * k, t.height() - 2 * k), ok ? blue[k] : red[k]);
    p.fillRect(QRect(t.x(), t.y(), t.width(), 27), ok ? QColor(20, 119, 219) : QColor(255, 0, 0));
    QFont f;
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QPointF(t.x() + 10, t.y() + 18), ok ? dropAcceptText() : dropRefuseText());
}

} // namespace

QString dropAcceptText() { return QStringLiteral("Release the mouse button to place the background image"); }

QString dropRefuseText()
{
    return QStringLiteral("Incompatiable File Format \u2014 Background must be PDF, JPG, PNG, GIF, TIFF, or BMP");
}

QPoint pageOriginPixel(const PageView &view)
{
    // Every pixel-aligned part of the page, from items to shadow, is placed from this rounded
    // origin.
    return QPoint(whole(view.origin.x()), whole(view.origin.y()));
}

void paintPage(QPainter &p, const PageView &view, const PageScene &scene, const PageAppearance &a)
{
    QRect target = a.target;
    // An empty target stands for the whole paint device.
    if (target.isEmpty() && p.device())
        target = QRect(0, 0, p.device()->width(), p.device()->height());
    p.save();
    // Antialiasing is off so fills and one-pixel outlines land on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    const bool dark = a.dark;
    if (a.canvasChrome)
        p.fillRect(target, dark ? QColor(40, 40, 40) : QColor(180, 180, 180));

    if (view.isValid()) {
        const QPoint o = pageOriginPixel(view);
        const double k = view.pixelsPerPoint;
        const int wi = int(view.pageWidthPx), hi = int(view.pageHeightPx);
        // Two extra pixels take the shadow lines drawn below and to the right of the page; the
        // area is clipped to the target.
        const QRect pageArea = QRect(o.x(), o.y(), wi + 2, hi + 2) & target;
        if (!pageArea.isEmpty()) {
            p.setClipRect(pageArea);
            if (a.canvasChrome)
                p.fillRect(pageArea, Qt::white);
            // At 2 pixels per point with origin (100, 50), the point (10, 5) lands at (120, 60).
            auto map = [&](QPointF pt) { return QPointF(o.x() + pt.x() * k, o.y() + pt.y() * k); };
            auto mapRect = [&](const QRectF &r) { return QRectF(map(r.topLeft()), r.size() * k); };
            // Culling uses the page area grown by two pixels, so items straddling its edge still
            // draw.
            const QRectF visible = QRectF(pageArea).adjusted(-2, -2, 2, 2);
            FontCache fonts(p.device());
            for (const SceneItem &item : scene.items) {
                if (const auto *f = std::get_if<SceneFill>(&item)) {
                    if (f->outline) {
                        const QPointF tl = map(f->rect.topLeft());
                        // Sizes in single precision, as the view gives the page's pixel size.
                        outline(p, QRect(int(std::floor(tl.x())), int(std::floor(tl.y())), int(float(f->rect.width() * k)),
                                         int(float(f->rect.height() * k))),
                                f->color);
                    } else {
                        // The corner is floored and the size truncated: x 10.6 with width 5.9
                        // fills five pixels from pixel 10.
                        const QRectF r = mapRect(f->rect);
                        p.fillRect(QRect(int(std::floor(r.x())), int(std::floor(r.y())), int(float(r.width())),
                                         int(float(r.height()))),
                                   f->color);
                    }
                } else if (const auto *l = std::get_if<SceneLine>(&item)) {
                    // Whole pixels, so a line lies on the pixel its coordinate names.
                    auto snap = [](QPointF q) { return QPointF(whole(q.x()), whole(q.y())); };
                    const QLineF line(snap(map(l->line.p1())), snap(map(l->line.p2())));
                    // The culling box grows by the line width on every side, so a thick line near
                    // the edge is not dropped.
                    const QRectF box = QRectF(line.p1(), line.p2()).normalized().adjusted(-l->widthPx, -l->widthPx,
                                                                                       l->widthPx, l->widthPx);
                    if (!box.intersects(visible))
                        continue;
                    // Flat caps end the line exactly at its snapped points.
                    p.setPen(QPen(l->color, l->widthPx, Qt::SolidLine, Qt::FlatCap));
                    p.drawLine(line);
                } else if (const auto *pic = std::get_if<ScenePicture>(&item)) {
                    if (pic->image.isNull())
                        continue;
                    const QRectF r = mapRect(pic->rect);
                    if (!r.intersects(visible))
                        continue;
                    // An image within a pixel of its target size is copied unscaled at a rounded
                    // position; any other is scaled smoothly, and the hint is turned off again for
                    // later items.
                    if (std::fabs(r.width() - pic->image.width()) < 1 && std::fabs(r.height() - pic->image.height()) < 1) {
                        p.drawImage(QPoint(whole(r.x()), whole(r.y())), pic->image);
                    } else {
                        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
                        p.drawImage(r, pic->image);
                        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
                    }
                } else if (const auto *t = std::get_if<SceneText>(&item)) {
                    const double pixels = t->size * k + t->extraPixels;
                    // A non-positive or NaN size, one above 100000 pixels, or an empty text is
                    // skipped.
                    if (!(pixels > 0) || t->text.isEmpty() || pixels > 100000)
                        continue;
                    const ResolvedFont &rf = fonts.get(*t, pixels);
                    // Runs are considered only when the face misses characters; a single run
                    // without a substitute font falls through to plain drawing.
                    if (rf.face && !fontCoversText(*rf.face, t->text)) {
                        const std::vector<FontRun> runs = fontRuns(*rf.face, t->text);
                        if (runs.size() > 1 || (runs.size() == 1 && runs.front().font)) {
                            drawRuns(p, fonts, rf, *t, pixels, runs, map, visible);
                            continue;
                        }
                    }
                    // The same width, placement and culling as drawRuns, for a text set in one
                    // font.
                    const double w = rf.metrics.horizontalAdvance(t->text);
                    const QTransform m = textPlacement(map(t->anchor), t->angle, t->alignment, w);
                    const QRectF bounds(0, -rf.metrics.ascent(), w, rf.metrics.ascent() + rf.metrics.descent());
                    if (!m.mapRect(bounds).intersects(visible))
                        continue;
                    p.setTransform(m);
                    p.setFont(rf.font);
                    p.setPen(t->color);
                    p.drawText(QPointF(0, 0), t->text);
                    p.resetTransform();
                }
            }
            if (a.canvasChrome) {
                // A two-pixel shadow along the bottom and right edges, the darker line next to the
                // page, drawn after the items so none covers it.
                const QColor s1 = dark ? QColor(0, 0, 0) : QColor(140, 140, 140);
                const QColor s2 = dark ? QColor(20, 20, 20) : QColor(170, 170, 170);
                p.fillRect(QRect(o.x(), o.y() + hi, wi + 1, 1), s1);
                p.fillRect(QRect(o.x() + wi, o.y(), 1, hi + 1), s1);
                p.fillRect(QRect(o.x(), o.y() + hi + 1, wi + 1, 1), s2);
                p.fillRect(QRect(o.x() + wi + 1, o.y(), 1, hi + 1), s2);
            }
            // Clipping ends before the border, so the chrome can reach the target's edges.
            p.setClipping(false);
        }
    }

    if (a.canvasChrome) {
        const QColor border = dark ? QColor(106, 106, 106) : QColor(150, 150, 150);
        // Only the left, right and bottom edges get a border line.
        p.fillRect(QRect(target.x(), target.y(), 1, target.height()), border);
        p.fillRect(QRect(target.right(), target.y(), 1, target.height()), border);
        p.fillRect(QRect(target.x(), target.bottom(), target.width(), 1), border);
    }
    // The feedback comes last, so it lies above the page and the border.
    if (a.dropHover == 1 || a.dropHover == 2)
        drawDropFeedback(p, target, a.dropHover);
    p.restore();
}

} // namespace quintora
