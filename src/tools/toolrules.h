#pragma once
// Rules of the position tools and the font windows that need no widget: rounding coordinates,
// shifting the "Add" column, the steps of a pair of positions, the pattern maker's rows, the
// font windows' automatic choice and the style read from a font's name.

#include "job/jobmodel.h"
#include "job/pagesetup.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quintora {

// ---- round values ----
// The step of a row of the rounding menu, held in single precision (0.05f .. 1.0f); 0 for an
// unknown row.
float roundStep(int stepIndex);
// The rounded text of a coordinate cell, or nothing when the cell stays as it is (no positive
// number, or one that single precision cannot hold).
std::optional<QString> roundedCell(const QString &cell, int stepIndex, const QLocale &locale = QLocale());

// ---- numbers no page can hold ----
// What a tool says when it would write a coordinate no page can hold, and writes nothing.
QString tooLargeForPageMessage();

// ---- add or subtract ----
// The new "Add" text of a cell shifted by the amount (subtract: the cell minus the amount), never
// below 0. Nothing when the sum lies beyond 2^53, where numbers stop being exact: the window then
// refuses the whole shift.
std::optional<QString> shiftedAddCell(const QString &cell, const QString &amount, bool subtract,
                                      const QLocale &locale = QLocale());

// ---- pattern maker ----
struct PatternSteps {
    float width = 0;
    float height = 0;
};
// The steps from position A to position B, each coordinate read in single precision.
PatternSteps pairSteps(const QString &leftA, const QString &topA, const QString &leftB, const QString &topB,
                       const QLocale &locale = QLocale());
// A step's text: the single-precision value's default number text ("0.1999999" for 1.3 - 1.1).
QString stepText(float step);

struct PatternParameters {
    float startLeft = 0;
    float startTop = 0;
    float stepWidth = 0;
    float stepHeight = 0;
    int count = 5;                   // N, 1 to 16
    bool horizontalPattern = false;  // false: the left stays at the start ("fixed")
    bool verticalPattern = true;
};
PatternParameters patternParameters(const QString &startLeft, const QString &startTop, const QString &stepWidth,
                                    const QString &stepHeight, int count, bool horizontalPattern,
                                    bool verticalPattern, const QLocale &locale = QLocale());

struct PatternRow {
    QString left;
    QString top;
};
// The rows Done writes, and the preview shows: the k-th (0 to N - 1) lies k steps beyond the
// start on each "pattern" axis.
std::vector<PatternRow> patternRows(const PatternParameters &p);
// Whether a run of `count` rows from the 0-based table row `targetRow` lies inside the table's
// 128 rows (no target is -1).
bool patternFits(int targetRow, int count);
// Whether every coordinate Done writes lies where the page can hold it (a start of 1e300 does
// not, nor a start of 1 with a step of 1e30).
bool patternFitsPage(const PatternParameters &p, const PageInUnits &page);
// The message of a run that does not fit.
QString patternDoesNotFitMessage(int count);

// ---- fonts ----
// The row a font menu's automatic choice takes: the first name not beginning with ".", else the
// last row; -1 for an empty list.
int firstChoiceRow(const QStringList &names);

// The font browser's sample size from the size field: its leading number with a point as the
// decimal separator, at most 1000; 0 (the default text size) for a text without a number, 0 or
// a negative size.
float fontBrowserSize(const QString &sizeText);
// The sample's baseline in a box `boxHeight` high: half the box plus half the size.
double fontBrowserBaseline(double boxHeight, float size);

struct FontSwitches {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};
// Bold, italic and underline read from the words of a font's name (the number text's style table).
FontSwitches fontSwitches(const QString &fontName);

} // namespace quintora
