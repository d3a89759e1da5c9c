/*
 * Lays out one preview page and paints it. previewView fits the page's points into the canvas and
 * fixes the scale and origin. previewScene then lists the page's content in page points as scene
 * items: white page, background picture, numbered texts, shadow, rulers, margins and a final grey
 * fill. paintPreview draws the canvas, caption box and left edge itself, then hands the scene to
 * paintPage along with the view made by PreviewView::pageView.
 */
#include "preview/previewscene.h"
#include "preview/previewpages.h"

#include "job/pagepainter.h"
#include "job/pagesetup.h"
#include "job/textstyle.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace quintora {

namespace {

QColor grey(int n) { return QColor(n, n, n); }

// Room between the caption and the ends of its box, clear of the rounded corners.
constexpr double kCaptionPadding = 8;

} // namespace

QRectF PreviewView::pageRect() const
{
    // Two pixels are added to each size for the shadow lines drawn past the right and bottom
    // edges, then the result is floored to whole pixels.
    return QRectF(origin, QSizeF(std::floor(pixelWidth + 2), std::floor(pixelHeight + 2)));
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
        // Example: a 612 x 792 point page on an 800 x 700 canvas is portrait, with fitHeight 625
        // and scale 625/792 ≈ 0.789, so it draws about 483 x 625 pixels.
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
    // A fit height or width of 0 or below leaves no positive scale, so the scale and both pixel
    // sizes are zeroed, as for an unusable page.
    if (!(v.scale > 0)) {
        v.scale = v.pixelWidth = v.pixelHeight = 0;
        return v;
    }
    // The page is centred across, plus 3 pixels, so the 483-pixel page on an 800 canvas starts at
    // x ≈ 161.5. Portrait pages sit 17 pixels from the top; other shapes are centred and lifted by
    // 11.
    v.origin.setX((double(canvasWidth) - v.pixelWidth) / 2 + 3);
    v.origin.setY(v.shape == PreviewView::Shape::Portrait ? 17.0 : (double(canvasHeight) - v.pixelHeight) / 2 - 11);
    return v;
}

QSize previewBackgroundSize(QSize picture, double density, double scale)
{
    // A density of 71 or less is read as 72. A 300-pixel-wide picture at 150 per inch and scale
    // 0.5 comes out at 300/150*72*0.5 = 72 pixels; a result under 1 or over 32000 gives an empty
    // size.
    const double r = density <= 71 ? 72.0 : density;
    if (picture.isEmpty() || !(scale > 0) || !std::isfinite(r))
        return {};
    const double w = std::trunc(double(picture.width()) / r * 72.0 * scale);
    const double h = std::trunc(double(picture.height()) / r * 72.0 * scale);
    if (!(w >= 1) || !(h >= 1) || w > 32000 || h > 32000)
        return {};
    return QSize(int(w), int(h));
}

PreviewFont previewFont(const PreviewTextStyle &style, NumberType type, int row, const QString &fontOverride)
{
    auto familyAt = [&](int index) -> QString {
        if (index >= 0 && index < style.families.size())
            return style.families[index];
        return QString();
    };
    // An out-of-range font row falls back to the first family in the list, which may itself be
    // empty.
    QString mainFamily = familyAt(style.fontRow);
    if (mainFamily.isEmpty())
        mainFamily = familyAt(0);
    PreviewFont font{mainFamily, fontstylecode(style.mainFontName)};
    // Per-row fonts apply only with multipleFonts on and an override other than "No" in any letter
    // case. A row with no valid override index keeps the main family but still takes the
    // override's style.
    const bool useOverride = style.multipleFonts
        && fontOverride.compare(QStringLiteral("No"), Qt::CaseInsensitive) != 0;
    if (useOverride) {
        const int index = row >= 0 && row < style.overrideIndex.size() ? style.overrideIndex[row] : -1;
        const QString family = familyAt(index);
        font.family = family.isEmpty() ? mainFamily : family;
        font.style = fontstylecode(fontOverride);
    }
    // The MICR row's family wins over both the main font and any override, while the style chosen
    // above stays.
    if (isMicrLineRow(type, row))
        font.family = style.micrFamily;
    return font;
}

QStringList previewTexts(const PreviewPage &page, const NumberTextRun &run)
{
    QStringList texts;
    texts.reserve(PositionCount);
    // Every row of the page shows the same number, found once from the page's place in the run.
    const double n = previewPageNumber(page.job.options, page.page);
    for (int row = 0; row < PositionCount; ++row) {
        if (page.showPositions)
            texts << QStringLiteral("Position ") + QString::number(row + 1);
        else
            texts << numbertext(page.job, run, row, n, double(page.page));
    }
    return texts;
}

PageView PreviewView::pageView(double unitPoints) const
{
    PageView v;
    v.pageSize = QSizeF(pageWidth, pageHeight);
    v.pixelsPerPoint = drawable() ? scale : 0;
    v.origin = origin;
    v.unitPoints = unitPoints;
    v.pageWidthPx = float(pixelWidth);
    v.pageHeightPx = float(pixelHeight);
    return v;
}

std::vector<SceneText> sceneTexts(const PageScene &scene)
{
    std::vector<SceneText> texts;
    for (const SceneItem &item : scene.items)
        if (const auto *t = std::get_if<SceneText>(&item))
            texts.push_back(*t);
    return texts;
}

PreviewScene previewScene(const PreviewPage &page, const NumberTextRun &run, int canvasWidth, int canvasHeight,
                          const QImage &background)
{
    PreviewScene out;
    const PreviewView view = previewView(canvasWidth, canvasHeight, page.pageWidth, page.pageHeight);
    out.view = view;
    out.page = view.pageView(page.scalenumber);
    out.scene.pageSize = QSizeF(page.pageWidth, page.pageHeight);
    // The caption box is set before the drawable check, so an undrawable page still gets its
    // caption.
    out.captionBox = QRectF(canvasWidth * 0.5 - 63, canvasHeight - 40, 125, 22);
    out.caption = page.caption;
    out.dark = page.dark;
    if (!view.drawable())
        return out;

    // Everything below is in page points; pixel places of the page picture divide by the scale.
    auto &items = out.scene.items;
    const double k = view.scale;
    const double W = page.pageWidth, H = page.pageHeight;
    const double sn = page.scalenumber;
    const int wi = int(view.pixelWidth), hi = int(view.pixelHeight);
    // px turns a pixel count of the page picture into page points, so shadow lines land on whole
    // screen pixels once scaled back.
    auto px = [k](double pixels) { return pixels / k; };
    auto line = [&](double x1, double y1, double x2, double y2, QColor color) {
        items.push_back(SceneLine{QLineF(x1, y1, x2, y2), color, 1});
    };

    // The page picture is white all over, its shadow pixels included.
    items.push_back(SceneFill{QRectF(0, 0, px(wi + 2.5), px(hi + 2.5)), Qt::white, false});
    if (page.showBackground && !background.isNull()) {
        // The background's place is in units times the scale number, while its size is its pixel
        // size divided by the scale, so on screen it keeps its own pixel size.
        const QRectF rect(page.backgroundLeft * sn, page.backgroundTop * sn, px(background.width()),
                          px(background.height()));
        if (rect.isValid() && std::isfinite(rect.x()) && std::isfinite(rect.y()))
            items.push_back(ScenePicture{background, rect});
    }

    const QStringList texts = previewTexts(page, run);
    const NumberType type = page.job.options.type;
    const int alignment = page.style.alignment >= 0 && page.style.alignment <= 2 ? page.style.alignment : 0;
    for (int row = 0; row < PositionCount; ++row) {
        const Position &p = page.job.positions[size_t(row)];
        // A row with a left or top of exactly 0 is not placed; negative places are drawn.
        if (p.left == 0 || p.top == 0)
            continue;
        const double x = p.left * sn, y = p.top * sn;
        if (!placedTextFits(x, y, p.textSize, p.angle, W, H))
            continue;
        if (!(p.textSize > 0))
            continue;   // a size of 0 draws nothing
        const PreviewFont font = previewFont(page.style, type, row, p.fontOverride);
        SceneText text;
        text.text = texts[row];
        text.family = font.family;
        text.bold = font.style == StyleBold || font.style == StyleBoldItalic;
        text.italic = font.style == StyleItalic || font.style == StyleBoldItalic;
        text.underline = font.style == StyleUnderline;
        text.size = p.textSize;
        text.anchor = QPointF(x, y);
        text.angle = p.angle;
        text.alignment = alignment;
        text.color = page.style.color;
        items.push_back(text);
    }

    // Shadow along the bottom and right edges, on the page picture's last two pixels.
    const QColor inner = page.dark ? QColor(Qt::black) : grey(140);
    const QColor outer = page.dark ? grey(20) : grey(170);
    line(0, px(hi), px(wi + 1), px(hi), inner);
    line(px(wi), 0, px(wi), px(hi), inner);
    line(0, px(hi + 1), px(wi + 1), px(hi + 1), outer);
    line(px(wi + 1), 0, px(wi + 1), px(hi), outer);

    // Each direction gets one line per whole unit: with W 612 and sn 72, across is 8.5 and i runs
    // from 1 to 9. Each loop also stops at 100000 lines, however small sn is.
    if (page.showRulers && sn > 0) {
        const QColor ruler(217, 217, 255);
        const double across = W / sn, down = H / sn;
        for (int i = 1; i - 1 < across && i <= 100000; ++i)
            line(i * sn, 0, i * sn, H, ruler);
        for (int j = 1; j - 1 < down && j <= 100000; ++j)
            line(0, j * sn, W, j * sn, ruler);
    }
    if (page.showMargins) {
        const QColor red(255, 0, 0);
        const double s = page.sideMargin * sn, t = page.topMargin * sn;
        // Margins are drawn only when both offsets are finite and lie within the page plus
        // maxOutsidePagePoints.
        if (std::isfinite(s) && std::isfinite(t) && std::abs(s) <= W + maxOutsidePagePoints
            && std::abs(t) <= H + maxOutsidePagePoints) {
            line(s, t, s, H - t, red);
            line(W - s, t, W - s, H - t, red);
            line(s, t, W - s, t, red);
            line(s, H - t, W - s, H - t, red);
        }
    }
    items.push_back(SceneFill{QRectF(0, 0, W, H), grey(100), true});
    return out;
}

void paintPreview(QPainter &painter, const PreviewScene &scene)
{
    const double cw = scene.view.canvasWidth, ch = scene.view.canvasHeight;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont f = painter.font();
    f.setPointSizeF(12);
    // The width is measured on the painter's device at 12 points, the same font that draws the
    // caption below.
    const double w = QFontMetricsF(f, painter.device()).horizontalAdvance(scene.caption);
    // A caption wider than the box (a ten-digit page) widens it about the same middle.
    QRectF box = scene.captionBox;
    // Example: a caption 130 wide needs 146, more than 125, so the box becomes 146 wide, centred
    // on cw/2.
    if (const double needed = w + 2 * kCaptionPadding; needed > box.width())
        box = QRectF(cw * 0.5 - needed / 2, box.y(), needed, box.height());
    // The canvas around the page, the caption box with its shadow, the window's left edge.
    painter.fillRect(QRectF(0, 0, cw, ch), scene.dark ? grey(40) : grey(180));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(grey(140), 0));
    painter.drawRoundedRect(box.translated(1, 1), 7.5, 7.5);
    painter.setPen(QPen(grey(75), 0));
    painter.setBrush(grey(235));
    painter.drawRoundedRect(box, 7.5, 7.5);
    painter.setBrush(Qt::NoBrush);
    const int edge[] = {100, 140, 170};
    for (int x = 0; x < 3; ++x)
        painter.fillRect(QRectF(x, 0, 1, ch), grey(edge[x]));
    // The caption, centred on the middle, its baseline 25 pixels above the bottom.
    painter.setFont(f);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(cw * 0.5 - w / 2, ch - 25), scene.caption);
    // Restoring before paintPage hands it the painter's state as it came in, without this font,
    // pen or brush.
    painter.restore();

    PageAppearance appearance;
    appearance.dark = scene.dark;
    // canvasChrome is off because the canvas, caption box and edge were already painted above.
    appearance.canvasChrome = false;
    appearance.target = QRect(0, 0, int(cw), int(ch));
    paintPage(painter, scene.page, scene.scene, appearance);
}

} // namespace quintora
