/*
 * Turns position-tool actions into lists of CellWrite for the positions table and reads the layout
 * guides' fields, without touching any widget. incrementerFits walks the same rows and computes
 * the same coordinates as incrementerCells, so a run checked against the page is exactly the run
 * later written. The two loops must change together.
 */
#include "tools/positiontools.h"

#include "job/positionstable.h"
#include "ui/numberformat.h"

#include <algorithm>
#include <cmath>

namespace quintora {

namespace {
int clampRow(int row) { return std::clamp(row, 0, positionRowCount - 1); }
} // namespace

std::vector<CellWrite> deleteRowsCells(int firstRow, int lastRow, const QString &textSize)
{
    using namespace positionscolumn;
    // Either order and any range work: deleteRowsCells(5, 2, ...) covers rows 2 to 5, four rows of
    // 8 writes each, and (-3, 200) covers rows 0 to 127.
    const int lo = clampRow(std::min(firstRow, lastRow));
    const int hi = clampRow(std::max(firstRow, lastRow));
    std::vector<CellWrite> cells;
    cells.reserve(size_t(hi - lo + 1) * 8);
    for (int r = lo; r <= hi; ++r) {
        cells.push_back({r, Add, QString()});
        cells.push_back({r, StartsAt, QStringLiteral("--")});
        cells.push_back({r, EndsAt, QStringLiteral("--")});
        cells.push_back({r, TextSize, textSize});
        cells.push_back({r, Angle, QStringLiteral("0")});
        cells.push_back({r, Left, QString()});
        cells.push_back({r, Top, QString()});
        cells.push_back({r, FontOverride, QStringLiteral("No")});
    }
    return cells;
}

std::vector<CellWrite> incrementerCells(const IncrementRun &run)
{
    std::vector<CellWrite> cells;
    if (run.startRow < 0 || run.startRow >= positionRowCount)
        return cells;
    // The loop stops at the table's end: startRow 125 with count 4 writes only rows 126 and 127.
    for (int k = 1; k <= run.count && run.startRow + k < positionRowCount; ++k) {
        const int row = run.startRow + k;
        // Example: startLeft 1, stepLeft 0.5 and k = 3 give 2.5.
        const double left = double(k) * double(run.stepLeft) + double(run.startLeft);
        const double top = double(k) * double(run.stepTop) + double(run.startTop);
        // A field too large for single precision gives no coordinate: the row keeps its own.
        if (!std::isfinite(left) || !std::isfinite(top))
            continue;
        cells.push_back({row, positionscolumn::Left, defaultNumberText(left, QLocale())});
        cells.push_back({row, positionscolumn::Top, defaultNumberText(top, QLocale())});
    }
    return cells;
}

bool incrementerFits(const IncrementRun &run, const PageInUnits &page)
{
    // A start row outside the table writes nothing, so nothing can fail to fit.
    if (run.startRow < 0 || run.startRow >= positionRowCount)
        return true;
    for (int k = 1; k <= run.count && run.startRow + k < positionRowCount; ++k) {
        const double left = double(k) * double(run.stepLeft) + double(run.startLeft);
        const double top = double(k) * double(run.stepTop) + double(run.startTop);
        if (!page.leftFits(left) || !page.topFits(top))
            return false;
    }
    return true;
}

bool takesOverStartRow(const QString &leftCell, const QString &topCell, const QLocale &locale)
{
    return float(textToNumber(leftCell, locale)) > 0.0f && float(textToNumber(topCell, locale)) > 0.0f;
}

std::optional<float> guideDistance(const QString &text, float pointsPerUnit, const QLocale &locale)
{
    const float value = float(textToNumber(text, locale));
    // A unit size of 0 or less is taken as 72 points a unit. The check runs on points, so 250
    // units at 72 is 18,000 points, beyond the page side limit, and gives nothing.
    if (!distanceFits(double(value) * double(pointsPerUnit > 0 ? pointsPerUnit : 72.0f)))
        return std::nullopt;
    return value;
}

QString steppedOffsetText(const QString &text, double step, const QLocale &locale)
{
    return defaultNumberText(textToNumber(text, locale) + step, locale);
}

} // namespace quintora
