#include "preview/previewscene.h"

#include "job/textstyle.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace quintora {

namespace {

QColor grey(int n) { return QColor(n, n, n); }

// Geometry no page can hold is left out, as everywhere else.
constexpr double MaxTextSize = 1000;   // points
constexpr double MaxOutside = 14400;   // points beyond the page

} // namespace

QRectF PreviewView::pageRect() const
{
    return QRectF(origin, QSizeF(std::floor(pixelWidth + 2), std::floor(pixelHeight + 2)));
}

QPointF PreviewView::toCanvas(double pointsX, double pointsY) const
{
    return origin + QPointF(pointsX * scale, pointsY * scale);
}

PreviewView previewView(int canvasWidth, int canvasHeight, float pageWidth, float pageHeight)
{
    PreviewView v;
    v.canvasWidth = canvasWidth;
    v.canvasHeight = canvasHeight;
    v.pageWidth = pageWidth;
    v.pageHeight = pageHeight;
    const double W = pageWidth, H = pageHeight;
    v.shape = W < H ? PreviewView::Shape::Portrait
            : W > H ? PreviewView::Shape::Landscape
                    : PreviewView::Shape::Square;
    v.fitHeight = double(canvasHeight) - 75;
    if (v.shape == PreviewView::Shape::Portrait)
        v.fitWidth = double(canvasWidth) - 50;
    else
        v.fitWidth = canvasWidth >= 802 ? 750.0 : double(canvasWidth) - 50;
    if (!(W > 0) || !(H > 0) || !std::isfinite(W) || !std::isfinite(H))
        return v;   // nothing to scale: no page is drawn
    switch (v.shape) {
    case PreviewView::Shape::Portrait:
        v.scale = v.fitHeight / H;
        v.pixelWidth = W * v.scale;
        v.pixelHeight = v.fitHeight;
        break;
    case PreviewView::Shape::Landscape:
        v.scale = v.fitWidth / W;
        v.pixelWidth = v.fitWidth;
        v.pixelHeight = H * v.scale;
        break;
    case PreviewView::Shape::Square:
        v.scale = 525.0 / W;
        v.pixelWidth = 525;
        v.pixelHeight = 525;
        break;
    }
    if (!(v.scale > 0)) {
        v.scale = v.pixelWidth = v.pixelHeight = 0;
        return v;
    }
    v.origin.setX((double(canvasWidth) - v.pixelWidth) / 2 + 3);
    v.origin.setY(v.shape == PreviewView::Shape::Portrait ? 17.0 : (double(canvasHeight) - v.pixelHeight) / 2 - 11);
    return v;
}

QSize previewBackgroundSize(QSize picture, double density, double scale)
{
    const double r = density <= 71 ? 72.0 : density;
    if (picture.isEmpty() || !(scale > 0) || !std::isfinite(r))
        return {};
    const double w = std::trunc(double(picture.width()) / r * 72.0 * scale);
    const double h = std::trunc(double(picture.height()) / r * 72.0 * scale);
    if (!(w >= 1) || !(h >= 1) || w > 32000 || h > 32000)
        return {};
    return QSize(int(w), int(h));
}

QImage BackgroundScaler::scaled(const QImage &source, QSize target)
{
    if (source.isNull() || target.isEmpty())
        return {};
    if (source.cacheKey() != sourceKey_ || chain_.empty()) {
        chain_.clear();
        chain_.push_back(source);
        sourceKey_ = source.cacheKey();
    }
    // Extend the chain of halvings as far as this target needs, then resample from the smallest
    // level that is still at least twice the target, which keeps the quality of a smooth scale.
    while (chain_.back().width() >= 4 * target.width() && chain_.back().height() >= 4 * target.height()) {
        const QImage &last = chain_.back();
        chain_.push_back(last.scaled(last.width() / 2, last.height() / 2, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation));
    }
    const QImage *from = &chain_.front();
    for (const QImage &level : chain_)
        if (level.width() >= 2 * target.width() && level.height() >= 2 * target.height())
            from = &level;
    if (from->size() == target)
        return *from;
    return from->scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

PreviewFont previewFont(const PreviewTextStyle &style, NumberType type, int row, const QString &fontOverride)
{
    auto familyAt = [&](int index) -> QString {
        if (index >= 0 && index < style.families.size())
            return style.families[index];
        return QString();
    };
    QString mainFamily = familyAt(style.fontRow);
    if (mainFamily.isEmpty())
        mainFamily = familyAt(0);
    PreviewFont font{mainFamily, fontStyleCode(style.mainFontName)};
    const bool useOverride = style.multipleFonts
        && fontOverride.compare(QStringLiteral("No"), Qt::CaseInsensitive) != 0;
    if (useOverride) {
        const int index = row >= 0 && row < style.overrideIndex.size() ? style.overrideIndex[row] : -1;
        const QString family = familyAt(index);
        font.family = family.isEmpty() ? mainFamily : family;
        font.style = fontStyleCode(fontOverride);
    }
    if (isMicrLineRow(type, row))
        font.family = style.micrFamily;
    return font;
}

QStringList previewTexts(const PreviewPage &page, const NumberTextRun &run)
{
    QStringList texts;
    texts.reserve(PositionCount);
    const double n = NumberRun(page.job.options).number(double(page.page));
    for (int row = 0; row < PositionCount; ++row) {
        if (page.showPositions)
            texts << QStringLiteral("Position ") + QString::number(row + 1);
        else
            texts << numbertext(page.job, run, row, n, double(page.page));
    }
    return texts;
}

double alignedStart(int alignment, double width)
{
    switch (alignment) {
    case 1: return -width / 2;
    case 2: return -width;
    default: return 0;
    }
}

PreviewScene previewScene(const PreviewPage &page, const NumberTextRun &run, int canvasWidth, int canvasHeight,
                          QSize background)
{
    PreviewScene scene;
    const PreviewView view = previewView(canvasWidth, canvasHeight, page.pageWidth, page.pageHeight);
    scene.view = view;
    const double cw = canvasWidth, ch = canvasHeight;
    auto line = [&](QPointF a, QPointF b, QColor color, bool onPage) {
        PreviewItem item;
        item.kind = PreviewItem::Kind::Line;
        item.a = a;
        item.b = b;
        item.pen = color;
        item.onPage = onPage;
        scene.items.push_back(item);
    };
    auto rect = [&](PreviewItem::Kind kind, QPointF corner, QSizeF size, QColor pen, QColor fill, bool onPage) {
        PreviewItem item;
        item.kind = kind;
        item.a = corner;
        item.b = QPointF(size.width(), size.height());
        item.pen = pen;
        item.fill = fill;
        item.onPage = onPage;
        scene.items.push_back(item);
    };

    // The canvas around the page, the caption box and the window's edge.
    rect(PreviewItem::Kind::Fill, {0, 0}, {cw, ch}, {}, page.dark ? grey(40) : grey(180), false);
    rect(PreviewItem::Kind::RoundRect, {cw * 0.5 - 62, ch - 39}, {125, 22}, grey(140), {}, false);
    rect(PreviewItem::Kind::RoundRect, {cw * 0.5 - 63, ch - 40}, {125, 22}, grey(75), grey(235), false);
    line({0, 0}, {0, ch}, grey(100), false);
    line({1, 0}, {1, ch}, grey(140), false);
    line({2, 0}, {2, ch}, grey(170), false);
    {
        PreviewItem caption;
        caption.kind = PreviewItem::Kind::Caption;
        caption.a = QPointF(cw * 0.5, ch - 25);
        caption.caption = page.caption;
        caption.pen = Qt::black;
        scene.items.push_back(caption);
    }
    if (!view.drawable())
        return scene;

    // The page picture, drawn last over the caption box: white, then the background, the texts,
    // the shadow, rulers, margins and outline.
    const QPointF o = view.origin;
    const double pw = view.pixelWidth, ph = view.pixelHeight;
    const double k = view.scale;
    const double u = double(page.scalenumber) * k;
    rect(PreviewItem::Kind::Fill, o, view.pageRect().size(), {}, Qt::white, true);

    if (page.showBackground && !background.isEmpty()) {
        PreviewItem item;
        item.kind = PreviewItem::Kind::Background;
        item.onPage = true;
        item.a = o + QPointF(page.backgroundLeft * u, page.backgroundTop * u);
        item.b = QPointF(background.width(), background.height());
        scene.backgroundAt = item.a;
        scene.items.push_back(item);
    }

    const QStringList texts = previewTexts(page, run);
    const NumberType type = page.job.options.type;
    const int alignment = page.style.alignment >= 0 && page.style.alignment <= 2 ? page.style.alignment : 0;
    for (int row = 0; row < PositionCount; ++row) {
        const Position &p = page.job.positions[size_t(row)];
        // A row with a left or top of exactly 0 is not placed; negative places are drawn.
        if (p.left == 0 || p.top == 0)
            continue;
        const double leftPoints = p.left * page.scalenumber;
        const double topPoints = p.top * page.scalenumber;
        if (!std::isfinite(leftPoints) || !std::isfinite(topPoints) || !std::isfinite(p.textSize)
            || !std::isfinite(p.angle) || p.textSize > MaxTextSize
            || leftPoints < -MaxOutside || leftPoints > page.pageWidth + MaxOutside
            || topPoints < -MaxOutside || topPoints > page.pageHeight + MaxOutside)
            continue;
        const double size = p.textSize * k;
        if (!(size > 0))
            continue;   // a size of 0 draws nothing
        const PreviewFont font = previewFont(page.style, type, row, p.fontOverride);
        PreviewText text;
        text.text = texts[row];
        text.family = font.family;
        text.bold = font.style == StyleBold || font.style == StyleBoldItalic;
        text.italic = font.style == StyleItalic || font.style == StyleBoldItalic;
        text.underline = font.style == StyleUnderline;
        text.pixelSize = size;
        text.anchor = QPointF(p.left * u, p.top * u);
        text.angle = p.angle;
        text.alignment = alignment;
        text.color = page.style.color;
        text.row = row;
        PreviewItem item;
        item.kind = PreviewItem::Kind::Text;
        item.onPage = true;
        item.text = int(scene.texts.size());
        scene.texts.push_back(text);
        scene.items.push_back(item);
    }

    // Shadow along the bottom and right edges.
    const QColor inner = page.dark ? QColor(Qt::black) : grey(140);
    const QColor outer = page.dark ? grey(20) : grey(170);
    line(o + QPointF(0, ph), o + QPointF(pw + 1, ph), inner, true);
    line(o + QPointF(pw, 0), o + QPointF(pw, ph), inner, true);
    line(o + QPointF(0, ph + 1), o + QPointF(pw + 1, ph + 1), outer, true);
    line(o + QPointF(pw + 1, 0), o + QPointF(pw + 1, ph), outer, true);

    if (page.showRulers && page.scalenumber > 0) {
        const QColor ruler(217, 217, 255);
        const double across = double(page.pageWidth) / double(page.scalenumber);
        const double down = double(page.pageHeight) / double(page.scalenumber);
        for (int i = 1; i - 1 < across && i <= 100000; ++i)
            line(o + QPointF(i * u, 0), o + QPointF(i * u, ph), ruler, true);
        for (int j = 1; j - 1 < down && j <= 100000; ++j)
            line(o + QPointF(0, j * u), o + QPointF(pw, j * u), ruler, true);
    }
    if (page.showMargins) {
        const QColor red(255, 0, 0);
        const double s = page.sideMargin * u, t = page.topMargin * u;
        if (std::isfinite(s) && std::isfinite(t)) {
            line(o + QPointF(s, t), o + QPointF(s, ph - t), red, true);
            line(o + QPointF(pw - s, t), o + QPointF(pw - s, ph - t), red, true);
            line(o + QPointF(s, t), o + QPointF(pw - s, t), red, true);
            line(o + QPointF(s, ph - t), o + QPointF(pw - s, ph - t), red, true);
        }
    }
    rect(PreviewItem::Kind::Rect, o, {pw, ph}, grey(100), {}, true);
    return scene;
}

void paintPreview(QPainter &painter, const PreviewScene &scene, const QImage &background)
{
    const QRectF pageClip = scene.view.pageRect();
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    QHash<QString, QFont> fonts;   // one font per family, style and size per pass
    auto fontFor = [&](const PreviewText &t) -> const QFont & {
        const QString key = t.family + QLatin1Char('\n') + QString::number(t.pixelSize, 'g', 9)
            + QLatin1Char(t.bold ? 'b' : '-') + QLatin1Char(t.italic ? 'i' : '-') + QLatin1Char(t.underline ? 'u' : '-');
        auto it = fonts.find(key);
        if (it == fonts.end()) {
            QFont f(t.family);
            f.setPointSizeF(t.pixelSize * 72.0 / dpi);
            f.setBold(t.bold);
            f.setItalic(t.italic);
            f.setUnderline(t.underline);
            f.setHintingPreference(QFont::PreferNoHinting);
            it = fonts.insert(key, f);
        }
        return it.value();
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    bool clipped = false;
    for (const PreviewItem &item : scene.items) {
        if (item.onPage != clipped) {
            if (item.onPage)
                painter.setClipRect(pageClip);
            else
                painter.setClipping(false);
            clipped = item.onPage;
        }
        switch (item.kind) {
        case PreviewItem::Kind::Fill:
            painter.fillRect(QRectF(item.a, QSizeF(item.b.x(), item.b.y())), item.fill);
            break;
        case PreviewItem::Kind::Line:
            painter.setPen(QPen(item.pen, 0));
            painter.drawLine(item.a, item.b);
            break;
        case PreviewItem::Kind::Rect:
        case PreviewItem::Kind::RoundRect: {
            painter.setPen(item.pen.isValid() ? QPen(item.pen, 0) : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            const QRectF r(item.a, QSizeF(item.b.x(), item.b.y()));
            if (item.kind == PreviewItem::Kind::Rect)
                painter.drawRect(r);
            else
                painter.drawRoundedRect(r, 7.5, 7.5);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case PreviewItem::Kind::Caption: {
            QFont f = painter.font();
            f.setPointSizeF(12);
            painter.setFont(f);
            painter.setPen(item.pen);
            const double w = QFontMetricsF(f, painter.device()).horizontalAdvance(item.caption);
            painter.drawText(QPointF(item.a.x() - w / 2, item.a.y()), item.caption);
            break;
        }
        case PreviewItem::Kind::Background:
            if (!background.isNull())
                painter.drawImage(item.a, background);
            break;
        case PreviewItem::Kind::Text: {
            const PreviewText &t = scene.texts[size_t(item.text)];
            const QFont &f = fontFor(t);
            painter.setFont(f);
            painter.setPen(t.color);
            const double w = QFontMetricsF(f, painter.device()).horizontalAdvance(t.text);
            painter.save();
            painter.translate(scene.view.origin + t.anchor);
            if (t.angle != 0)
                painter.rotate(-t.angle);
            painter.drawText(QPointF(alignedStart(t.alignment, w), 0), t.text);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

} // namespace quintora
