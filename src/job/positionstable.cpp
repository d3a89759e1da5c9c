/*
 * Widget-free rules of the positions table: editMove turns a key press on a cell into the cell the
 * edit moves to, clickRule decides what a click triggers, offPage and warnsOnMinus vet typed
 * values, and the colour functions give the table its striped look. None of them keeps state, so
 * each result depends only on its arguments and LastRow.
 */
#include "job/positionstable.h"

namespace quintora {

using namespace positionscolumn;

namespace {
// Index of the bottom row, where downward moves stop or stay.
constexpr int LastRow = 127;
}

std::optional<TableCell> editMove(TableKey key, TableCell from, int lastColumn)
{
    const int r = from.row;
    const int c = from.column;
    const int L = lastColumn;
    const bool first = r == 0;
    const bool last = r == LastRow;
    switch (key) {
    // At the last column, Tab wraps to column c - 7 of the next row. That is Add when L is 8 and
    // Label when L is 7.
    case TableKey::Tab:
        if (c < L)
            return TableCell{r, c + 1};
        return TableCell{last ? r : r + 1, c - 7};
    // Left passes over the StartsAt and EndsAt columns: TextSize goes to Add, and Add goes to the
    // row above's Top. Row 0's Add is never a target, so both cases give nothing on row 0.
    case TableKey::Left:
        if (c == 0)
            return first ? TableCell{0, L} : TableCell{r - 1, L};
        if (c == 1)
            return first ? std::nullopt : std::optional(TableCell{r - 1, 7});
        if (c == 4)
            return first ? std::nullopt : std::optional(TableCell{r, 1});
        return TableCell{r, c - 1};
    case TableKey::Right:
        if (c == 0)
            return TableCell{r, 1};
        if (c == 1)
            return TableCell{r, 4};
        // With nine columns, Right from Top goes to the next row's Add and passes over
        // FontOverride.
        if (c == 7 && L == 8)
            return last ? std::nullopt : std::optional(TableCell{r + 1, 1});
        if (c < L)
            return TableCell{r, c + 1};
        return last ? TableCell{r, c - 1} : TableCell{r + 1, c - 7};
    case TableKey::Up:
        return first ? std::nullopt : std::optional(TableCell{r - 1, c});
    case TableKey::Down:
    case TableKey::Return:
        return last ? std::nullopt : std::optional(TableCell{r + 1, c});
    }
    return std::nullopt;
}

// Only row 0's Add returns early with the click consumed. The other row 0 hints fall through to
// the column rules below.
ClickRule clickRule(TableCell cell)
{
    ClickRule rule;
    const int r = cell.row;
    const int c = cell.column;
    if (r == 0 && c == Label)
        rule.hint = QStringLiteral("These are simply the position numbers of your ups.  There's no reason to edit "
                                   "this column.");
    if (r == 0 && c == Add) {
        rule.hint = QStringLiteral(
            "The very first add position cannot be changed. The numbers in the 'Ends at' column are calculated by "
            "adding the number in the 'Add column to the number in the 'Starts At' column.  For easier numbering, "
            "try the Numbering Assistant in the tool bar.");
        rule.consume = true;
        return rule;
    }
    if (r == 0 && (c == StartsAt || c == EndsAt))
        rule.hint = QStringLiteral(
            "This number is determined by adding the value in this row's 'Add' column to the 'Starting Number' of "
            "the previous row.  For easier numbering, try the Numbering Assistant in the tool bar.");
    if (c == FontOverride)
        rule.showFontWindow = true;
    if (c == Add || c == TextSize || c == Angle || c == Left || c == Top) {
        rule.openEditor = true;
        return rule;
    }
    rule.repaint = c == Label || c == StartsAt || c == EndsAt;
    return rule;
}

// Example: a 612-point side at 72 points per unit puts the limit at 8.5, so 8.5 is off the page
// and 8.49 is not.
bool offPage(double value, double pageSidePoints, double pointsPerUnit)
{
    if (value < 0)
        return true;
    // A zero, negative or NaN scale gives no limit to compare against, so only the sign is tested.
    if (!(pointsPerUnit > 0))
        return false;
    return value >= pageSidePoints / pointsPerUnit;
}

bool warnsOnMinus(int column) { return column != Angle; }

QColor rowBackground(int row, bool dark)
{
    if (row % 2 == 0)
        return dark ? QColor(0, 13, 32) : QColor(238, 243, 254);
    return dark ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

QColor columnLine(bool dark) { return dark ? QColor(75, 75, 75) : QColor(230, 230, 230); }

std::optional<QColor> cellTextColour(TableCell cell, bool dark)
{
    const int c = cell.column;
    if (c == Label || c == StartsAt || c == EndsAt || c == FontOverride || (cell.row == 0 && c == Add))
        return dark ? QColor(175, 175, 175) : QColor(100, 100, 100);
    if (c == TextSize)
        return dark ? QColor(145, 145, 145) : QColor(0, 0, 0);
    return std::nullopt;
}

} // namespace quintora
