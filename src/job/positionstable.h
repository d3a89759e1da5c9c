#pragma once
// Rules of the positions table that need no widget: where keyboard moves take the edit, what a
// click does, when a coordinate lies off the page, and the table's colours.

#include <QColor>
#include <QString>

#include <optional>

namespace quintora {

struct TableCell {
    int row = 0;
    int column = 0;
    friend bool operator==(const TableCell &, const TableCell &) = default;
};

namespace positionscolumn {
constexpr int Label = 0, Add = 1, StartsAt = 2, EndsAt = 3, TextSize = 4, Angle = 5, Left = 6, Top = 7,
              FontOverride = 8;
}

enum class TableKey { Tab, Left, Right, Up, Down, Return };

// Where a key moves the edit of `from`; nothing when it stays. `lastColumn` is 7 with eight
// shown columns, 8 with nine.
std::optional<TableCell> editMove(TableKey key, TableCell from, int lastColumn);

struct ClickRule {
    QString hint;              // message to show first, may be empty
    bool showFontWindow = false;
    bool openEditor = false;   // open the cell at once and consume the click
    bool consume = false;      // the click neither selects nor opens anything
    bool repaint = false;
};
ClickRule clickRule(TableCell cell);

// A coordinate being typed lies off the page: below 0, or at or beyond the page's side in the
// job's unit.
bool offPage(double value, double pageSidePoints, double pointsPerUnit);

// The minus key warns in every column but Angle.
bool warnsOnMinus(int column);

QColor rowBackground(int row, bool dark);
QColor columnLine(bool dark);
// The grey of a cell's text in a row that is not selected; nothing means the usual colour.
std::optional<QColor> cellTextColour(TableCell cell, bool dark);

} // namespace quintora
