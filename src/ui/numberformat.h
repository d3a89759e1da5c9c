#pragma once
// Text to number and number to text, the way every control of the program reads and writes them.

#include <QLocale>
#include <QString>

#include <cstdint>

namespace quintora {

// How every number field is read: the leading number of a text, that is optional blanks, sign,
// digits, one decimal separator and fraction digits, an optional exponent. The point and the comma
// are both decimal separators in every locale (and the locale's own, which the program writes);
// no digit grouping is taken, and any other character ends the number, so "2,5" and "2.5" are 2.5
// and "1,234" is 1.234. Text that does not begin with a number reads as 0 ("12abc" is 12).
double textToNumber(const QString &text, const QLocale &locale = QLocale());

// The number textToNumber reads, as its digits, for a caller that computes with them exactly.
struct LeadingNumber {
    bool found = false;        // the text begins with a number
    bool negative = false;
    QString whole;             // the digits before the separator, as typed
    QString fraction;          // the digits after it
    long long exponent = 0;    // the power of ten that follows, saturated at ±10^9
    QString exponentText;      // as typed ("e-3"), empty without one
};
LeadingNumber leadingNumber(const QString &text, const QLocale &locale = QLocale());

// Whether `c` separates the whole digits from the fraction by that rule.
bool isDecimalSeparator(QChar c, const QLocale &locale = QLocale());
// The same as a regular-expression character class, for validators that spell a whole entry.
QString decimalSeparatorClass(const QLocale &locale = QLocale());

// A number in a file format, accepting only a point as the decimal separator (menu indices and
// values in job files).
double pointTextToNumber(const QString &text);

// The default text form of a computed number: a whole value as its digits (exact to 2^53), a
// value with a fraction in its shortest exact form, with a point or the locale's separator.
QString numberText(double value);
QString numberText(double value, const QLocale &locale);
// The default text of a computed value that may carry a fraction (page lengths, tool results,
// assistants): whole values as their digits, fractions to seven significant digits, -0 as "0".
QString defaultNumberText(double value);                          // with a point
QString defaultNumberText(double value, const QLocale &locale);   // with the locale's separator
// The same for a single-precision value: its shortest form as a float ("8.26", not 8.2600002).
QString floatText(float value);
QString floatText(float value, const QLocale &locale);

// Formats with a mask such as "####.00", "#.0", "##.###", "0000": '0' is a digit always written,
// '#' a digit written only where significant, '.' the decimal separator (the locale's unless
// usePoint). The value is rounded to the mask's decimals. A whole number under a mask whose
// decimals are all '#' is written without a separator; zero under an all-'#' mask is "0".
QString formatMask(double value, const QString &mask, const QLocale &locale = QLocale());
QString formatMaskPoint(double value, const QString &mask);

// The whole number a printed number shows for a value: fractions rounded half away from 0, -0 and
// what is not finite as 0. Everything that names a printed number rounds through here.
double printedWhole(double value);

// A whole number with at least `digits` digits, leading zeros added: the zero mask of the number
// text ("0" repeated). Exact for every integer up to 2^53; fractions are rounded as printedWhole.
QString zeroPadded(double value, int digits);

// The decimal separator the user's locale writes ("," in a decimal-comma locale).
QChar decimalSeparator(const QLocale &locale = QLocale());

// "20,000,000": a count as the messages write it, its thousands grouped with commas.
QString groupedCount(std::int64_t value);

} // namespace quintora
