/*
 * Builds the Quick Layout's page as a scene of plain items in page points, drawing nothing itself.
 * layoutScene() stacks a white page, the optional background, the guides, a dark page frame, each
 * placed position's number and last the pointer preview, so each later item covers the earlier
 * ones. All numbers come from one number-text run begun for the layout at the first sheet's
 * number.
 */
#include "job/pagescene.h"

#include "job/numbertext.h"
#include "job/pagesetup.h"
#include "job/textstyle.h"

#include <cmath>

namespace quintora {

namespace {

// Any letter case matches, so "no" also keeps the main font.
bool isNo(const QString &cell) { return cell.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0; }

void addLine(PageScene &s, double x1, double y1, double x2, double y2, QColor c, double w)
{
    s.items.emplace_back(SceneLine{QLineF(x1, y1, x2, y2), c, w});
}

// Only the four listed codes set anything; any other code leaves the text plain.
void setStyle(SceneText &t, int code)
{
    t.bold = code == StyleBold || code == StyleBoldItalic;
    t.italic = code == StyleItalic || code == StyleBoldItalic;
    t.underline = code == StyleUnderline;
}

} // namespace

QString layoutFamily(const LayoutTextStyle &style, const QString &fontOverride, int row)
{
    int index = style.mainFont;
    if (style.multipleFonts && !isNo(fontOverride))
        index = row >= 0 && row < style.customFontIndex.size() ? style.customFontIndex[row] : -1;
    if (index >= 0 && index < style.families.size())
        return style.families[index];
    // An index outside the list falls to the first family, as does the -1 given to a row beyond
    // customFontIndex. For example, families {"A", "B"} with index 5 give "A", and no families
    // give an empty family, the default font.
    return style.families.isEmpty() ? QString() : style.families.first();
}

PageScene layoutScene(const LayoutSceneInputs &in)
{
    PageScene s;
    s.pageSize = in.pageSize;
    const double W = in.pageSize.width(), H = in.pageSize.height();
    // The negated tests also catch NaN sides; such a page gets no items, only its size.
    if (!(W > 0) || !(H > 0))
        return s;
    const double u = in.unitPoints > 0 ? in.unitPoints : 72;
    const LayoutGuides &g = in.guides;

    s.items.emplace_back(SceneFill{QRectF(0, 0, W, H), Qt::white});
    if (!in.background.isNull())
        s.items.emplace_back(ScenePicture{in.background, in.backgroundRect});

    // Guides: evenly spaced rulers, layout rulers, the unit grid, the margin box.
    const QColor rulerGreen(0, 128, 64), rulerBlue(0, 64, 128), gridBlue(217, 217, 255), marginRed(255, 0, 0);
    const double m = g.marginBounds ? g.marginval * u : 0;
    const double spanW = g.marginBounds ? W - 2 * g.marginval * u : W;
    const double spanH = g.marginBounds ? H - 2 * g.marginval * u : H;
    // Runs once per started unit of the count, at most 64 lines. For example, 3 gives j = 1, 2, 3
    // at quarters of the span, so y = 198, 396 and 594 on a 792-point page with no margins or
    // offset.
    if (std::isfinite(g.toprulerval) && std::isfinite(spanH))
        for (int j = 1; j - 1 < g.toprulerval && j <= 64; ++j) {
            const double y = m + g.vert_ruleroffset * u + j * spanH / (g.toprulerval + 1);
            addLine(s, 0, y, W, y, rulerGreen, 2);
        }
    if (std::isfinite(g.leftrulerval) && std::isfinite(spanW))
        for (int j = 1; j - 1 < g.leftrulerval && j <= 64; ++j) {
            const double x = m + g.hor_ruleroffset * u + j * spanW / (g.leftrulerval + 1);
            addLine(s, x, 0, x, H, rulerGreen, 2);
        }
    // Slots 0 to 15 are vertical rulers measured from the left, and 16 to 31 are horizontal ones
    // measured from the top; 0 marks an empty slot.
    for (int j = 0; j < 16; ++j) {
        if (g.rulers[j] != 0 && std::isfinite(g.rulers[j]))
            addLine(s, g.rulers[j] * u, 0, g.rulers[j] * u, H, rulerBlue, 2);
        if (g.rulers[j + 16] != 0 && std::isfinite(g.rulers[j + 16]))
            addLine(s, 0, g.rulers[j + 16] * u, W, g.rulers[j + 16] * u, rulerBlue, 2);
    }
    if (g.grid) {
        // Draws one line per unit, counting past a partial last one: 612 points in inches (8.5
        // units) gives lines at 72 to 648 points, the ninth off the page.
        for (int k = 1; k - 1 < W / u && k < 100000; ++k)
            addLine(s, k * u, 0, k * u, H, gridBlue, 2);
        for (int k = 1; k - 1 < H / u && k < 100000; ++k)
            addLine(s, 0, k * u, W, k * u, gridBlue, 2);
    }
    if (g.marginBox && std::isfinite(g.marginval)) {
        const double mm = g.marginval * u;
        addLine(s, mm, mm, W - mm, mm, marginRed, 2);
        addLine(s, mm, mm, mm, H - mm, marginRed, 2);
        addLine(s, mm, H - mm, W - mm, H - mm, marginRed, 2);
        addLine(s, W - mm, mm, W - mm, H - mm, marginRed, 2);
    }
    s.items.emplace_back(SceneFill{QRectF(0, 0, W, H), in.dark ? QColor(67, 63, 72) : QColor(50, 50, 50), true});

    // The first sheet's numbers.
    const JobSnapshot &job = in.job;
    NumberTextRun run = beginNumberText(job, NumberTextUser::Layout);
    run.entryAlignment = in.style.alignment;
    const double n = firstSheetNumber(job.options);
    const NumberType type = job.options.type;
    // Every row's text is made, placed or not, because the preview below may show the selected row
    // before it has a place.
    std::array<QString, PositionCount> texts;
    for (int r = 0; r < PositionCount; ++r) {
        const Position &p = job.positions[size_t(r)];
        texts[size_t(r)] = numbertext(job, run, r, n, 1);
        const double x = p.left * u, y = p.top * u;
        // A left or top of exactly 0 marks a row without a place, even when the other coordinate
        // is set.
        if (p.left == 0 || p.top == 0 || !placedTextFits(x, y, p.textSize, p.angle, W, H))
            continue;
        SceneText t;
        t.text = texts[size_t(r)];
        // A MICR line row swaps in the MICR family and one extra pixel of size, but keeps the
        // style words of its font name.
        const bool micr = isMicrLineRow(type, r);
        t.family = micr ? in.style.micrFamily : layoutFamily(in.style, p.fontOverride, r);
        t.extraPixels = micr ? 1 : 0;
        const QString styleName = in.style.multipleFonts && !isNo(p.fontOverride) ? p.fontOverride
                                                                                   : in.style.mainFontName;
        setStyle(t, fontstylecode(styleName));
        t.size = p.textSize;
        t.anchor = QPointF(x, y);
        t.angle = p.angle;
        t.alignment = in.style.alignment >= 0 && in.style.alignment <= 2 ? in.style.alignment : 0;
        t.color = in.style.color;
        s.items.emplace_back(std::move(t));
    }

    // The placement preview: two orange lines through the pointer and the selected row's number
    // where a click would place it.
    const LayoutPointer &ptr = in.pointer;
    if (ptr.over && !ptr.alt && std::isfinite(ptr.page.x()) && std::isfinite(ptr.page.y())) {
        const QColor orange(255, 128, 0);
        addLine(s, 0, ptr.page.y(), W, ptr.page.y(), orange, 1);
        addLine(s, ptr.page.x(), 0, ptr.page.x(), H, orange, 1);
        const int L = ptr.selectedRow;
        if (L >= 0 && L < PositionCount) {
            const Position &p = job.positions[size_t(L)];
            // The fit test takes the pointer as the anchor, so the preview text appears only where
            // the number would pass the fit rule if placed there.
            if (placedTextFits(ptr.page.x(), ptr.page.y(), p.textSize, p.angle, W, H)) {
                SceneText t;
                t.text = texts[size_t(L)];
                t.family = layoutFamily(in.style, p.fontOverride, L);
                const QString styleName = in.style.multipleFonts && !isNo(p.fontOverride) ? p.fontOverride
                                                                                           : in.style.mainFontName;
                setStyle(t, fontstylecode(styleName));
                t.size = p.textSize;
                t.anchor = ptr.page;
                t.angle = p.angle;
                t.alignment = in.style.alignment >= 0 && in.style.alignment <= 2 ? in.style.alignment : 0;
                t.color = in.style.color;
                s.items.emplace_back(std::move(t));
            }
        }
    }
    return s;
}

} // namespace quintora
