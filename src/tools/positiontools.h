#pragma once
// What the position tools write into the positions table, and how the layout guides read their
// fields: plain values, no widget.

#include "job/jobmodel.h"
#include "job/pagesetup.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace quintora {

// One cell a tool writes: table row (0..127), column, text.
struct CellWrite {
    int row = 0;
    int column = 0;
    QString text;
    friend bool operator==(const CellWrite &, const CellWrite &) = default;
};

constexpr int positionRowCount = PositionCount;

// "Delete": every row from the smaller to the larger of the two chosen rows (0-based, either
// order, each kept inside 0..127), columns 1 to 8 in that order, reset to an unused position with
// the main text size `textSize`.
std::vector<CellWrite> deleteRowsCells(int firstRow, int lastRow, const QString &textSize);

// The auto-incrementer's run: the N rows after `startRow` get the start plus k steps (k = 1..N)
// in the left and top columns. Starts and steps are held in single precision, each result is
// computed in double and written as default number text. Rows beyond the table, and rows whose
// result is not a finite number, are not written.
struct IncrementRun {
    int startRow = 0;   // table row, 0..95
    int count = 4;      // N, 1..32
    float startLeft = 1, startTop = 1;
    float stepLeft = 1, stepTop = 1;
};
std::vector<CellWrite> incrementerCells(const IncrementRun &run);
// Whether every coordinate the run writes lies where the page can hold it; when one does not,
// the window writes nothing.
bool incrementerFits(const IncrementRun &run, const PageInUnits &page);

// The start row's coordinates are taken over into the start fields only when both read above 0.
bool takesOverStartRow(const QString &leftCell, const QString &topCell, const QLocale &locale = QLocale());

// A guide distance typed in the job unit (margin width, ruler offset, layout ruler): the number
// read, held in single precision. Nothing when it is not a finite number or lies farther than the
// largest page side (14,400 points) from the edge (`distanceFits`): such a value is a typo, and the
// current value stays.
std::optional<float> guideDistance(const QString &text, float pointsPerUnit, const QLocale &locale = QLocale());

// An offset arrow: the field's number plus `step`, as plain decimal text ("0.25", "-0.5").
QString steppedOffsetText(const QString &text, double step, const QLocale &locale = QLocale());

} // namespace quintora
