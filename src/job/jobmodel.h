#pragma once
// The numbering job as plain values, and the rules derived from its options: count direction,
// each position's range, the run of numbers, the page count and the corrected end numbers.
// Windows read their controls into a JobSnapshot and call these; nothing here touches a widget.

#include "vardata/variabledatatable.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace quintora {

constexpr int PositionCount = 128;

// Numbers are exact to 2^53, the largest whole number a double holds without a gap.
constexpr double largestExactNumber = 9007199254740992.0;
// A number the job can hold exactly: within 2^53 either side of 0 (never infinite or NaN).
inline bool numberFits(double value) { return value >= -largestExactNumber && value <= largestExactNumber; }

// Rows of the number type menu, in menu order.
enum class NumberType : int {
    Standard = 0,
    Shuffle = 1,
    Random = 2,
    UpperLetters = 3,
    LowerLetters = 4,
    VariableData = 5,
    CheckMode = 6,
};

// Rows of the hidden direction menu.
enum class CountDirection : int { Up = 0, Down = 1 };

struct NumberingOptions {
    double start = 1;
    double end = 500;
    double copies = 1;
    double increment = 1;
    double skip = 0;
    CountDirection direction = CountDirection::Up;
    NumberType type = NumberType::Standard;
    bool leadingZeros = true;
    int digitsRow = 2;          // row of the digit menu: row + 1 digits
    bool prefixOn = true;
    QString prefix = QStringLiteral("No. ");
    bool suffixOn = false;
    QString suffix;
};

// One row of the positions table, as numbers (empty or non-numeric cells read as 0).
struct Position {
    double add = 0;
    double textSize = 0;
    double angle = 0;
    double left = 0;
    double top = 0;
    QString fontOverride = QStringLiteral("No");
};

struct VariableData {
    bool imported = false;  // the import button does not offer an import
    // Shared with the main window, never copied; never null.
    std::shared_ptr<const VariableDataTable> entries = VariableDataTable::empty();
    int count = 0;          // entries in use; never more than entries->size() is read
};

struct JobSnapshot {
    NumberingOptions options;
    std::array<Position, PositionCount> positions{};
    VariableData variableData;
};

// Copies as used everywhere: a whole number of at least 0.
double wholeCopies(double copies);
// The increment as the displays use it: below 1 (or not a number) it counts as 1.
double displayIncrement(double increment);

// The direction that start and end give; nothing when they are equal.
std::optional<CountDirection> countDirection(double start, double end);

struct PositionRange {
    double startsAt = 0;
    double endsAt = 0;
};

// The first and last number a position with the given add value prints: a fractional add is
// rounded as the printed number rounds it.
PositionRange positionRange(const NumberingOptions &options, double add);

// Whether the exact sum a + b lies within 2^53 either side of 0. The sum in double rounds, so
// 2^53 + 1 would land on 2^53 and pass a plain comparison.
bool sumFits(double a, double b);

// Whether every number a position with this Add prints stays exact: the run's first and last
// number (for Random, the bounds it draws from) plus the Add, within 2^53 either side of 0.
bool addFits(const NumberingOptions &options, double add);

// What is said where a number beyond 2^53 is refused (a cell, a tool, an export).
QString numberTooLargeMessage();

// The run of numbers a job prints: trunc(start), then each next number is trunc(n ± increment),
// never passing the end. The increment is taken as at least 1, so a run always ends.
class NumberRun {
public:
    explicit NumberRun(const NumberingOptions &options);
    NumberRun(double start, double end, double increment, CountDirection direction);

    // How many numbers the run holds (0 when the end lies behind the start).
    double count() const { return count_; }
    // The number of ordinal k (1 for the first number). Ordinals outside the run still follow
    // the run's rule.
    double number(double ordinal) const;

private:
    double first_ = 0;
    double increment_ = 1;
    bool down_ = false;
    double count_ = 0;
};

struct PageCount {
    double count = 0;            // pages, always whole; rounded beyond 2^53
    QString exactCount;          // the same count in decimal digits, exact at any size
    bool spanIsWhole = true;     // false: red label, alert button shown
};

// The pages an export of the job writes in its own direction: the numbers of its run times the
// copies times one plus the skipped pages. The span between start and end (inclusive) decides
// only whether the label warns.
PageCount pageCount(const NumberingOptions &options);
QString pageCountText(const PageCount &count);  // "Number of Pages: " + count

struct EndProposal {
    double first = 0;
    double second = 0;
};

// Two end numbers on the job's counting grid. Nothing when the increment is below 1.
std::optional<EndProposal> endProposal(const NumberingOptions &options);

} // namespace quintora
