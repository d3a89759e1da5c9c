#pragma once
// The number text rule: the text one position prints on one sheet. One rule serves the PDF
// export, the layout view and the preview; they differ only where NumberTextUser says.
//
// A user derives a NumberTextRun once per export (or per repaint), then asks numbertext() for
// every row of every sheet it shows.

#include "job/jobmodel.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <random>

namespace quintora {

enum class NumberTextUser {
    Export,   // sheet of number n, ordinal k
    Layout,   // the first sheet only: n = start, k = 1
    Preview,  // page v: n = the run's number of ordinal v, k = v
};

// "0" while leading zeros are off, else digitsRow + 1 zeros (a row outside 0..9 gives "0").
QString zeromask(bool leadingZeros, int digitsRow);
QString zeromask(const NumberingOptions &options);

// A whole number written with at least as many digits as the mask has zeros; a fraction is
// rounded half away from zero, a negative value keeps its minus sign.
QString maskedNumber(double value, const QString &mask);

// Every number of the run exactly once, in a random order that is new for each seed; the
// sheet of ordinal k takes entry k - 1. The order is a keyed permutation of the run's indices,
// so even a run of 10^12 numbers needs no list in memory.
class ShuffleList {
public:
    ShuffleList(const NumberingOptions &options, std::uint64_t seed);
    double size() const { return run_.count(); }
    // The number at index i (0 .. size() - 1); nothing outside the list.
    std::optional<double> at(double index) const;

private:
    std::uint64_t permute(std::uint64_t index) const;
    NumberRun run_;
    std::uint64_t count_ = 0;
    int halfBits_ = 1;
    std::uint64_t keys_[4] = {};
};

ShuffleList shufflelist(const NumberingOptions &options);  // seeded from the system's entropy

// Random whole numbers between two bounds, both included, in whichever order they are given.
class RandomSource {
public:
    RandomSource();                         // seeded from the system's entropy
    explicit RandomSource(std::uint64_t seed);
    double draw(double a, double b);

private:
    std::mt19937_64 engine_;
};

// What a user derives once before its first sheet.
struct NumberTextRun {
    NumberTextUser user = NumberTextUser::Export;
    QString mask = QStringLiteral("0");
    QString prefix;       // effective: the text while its box is on
    QString suffix;
    QString rawPrefix;    // as typed, for the MICR line
    QString rawSuffix;
    std::shared_ptr<const ShuffleList> shuffle;  // only for the shuffle type
    std::shared_ptr<RandomSource> random;        // only for the random type
    // A screen shows no more of a data entry than this many characters (-1: all of it), taken
    // around the text's anchor for its alignment (0 left, 1 centre, 2 right): a page holds no
    // more, and laying out megabytes on every paint would hold the window.
    qsizetype entryLimit = -1;
    int entryAlignment = 0;
};

// The characters of a data entry that the layout view and the preview draw.
constexpr qsizetype ScreenEntryChars = 10000;

NumberTextRun beginNumberText(const JobSnapshot &job, NumberTextUser user);

// In check mode, the rows with an even index carry the MICR line (set in the MICR font); the
// others the bare cheque number.
bool isMicrLineRow(NumberType type, int row);

// The first sheet's number: the start, truncated to a whole number.
double firstSheetNumber(const NumberingOptions &options);

// The text of row `row` on the sheet of number n and ordinal k (1 for the first number).
QString numbertext(const JobSnapshot &job, const NumberTextRun &run, int row, double n, double ordinal);

// For the export of variable data: at least the length of numbertext(job, run, row, n, k), read
// without decoding the data entry (its bytes are at least its characters), so that an entry of
// megabytes is judged in no more time than a short one. -1 for the other types, whose texts are
// as short as their prefix and suffix allow.
qsizetype numberTextLengthBound(const JobSnapshot &job, const NumberTextRun &run, int row, double n);

// The text a number list writes for the plain number x: prefix, masked number, suffix.
QString numberListText(const NumberTextRun &run, double x);

// A variable-data entry as it prints, in the PDF, the preview and the data list alike: each line
// break (CR, LF or CR LF) inside the text as one space, line breaks at its end dropped, other
// control characters removed.
QString printableEntry(const QString &entry);

} // namespace quintora
