#pragma once
// The unit converter's arithmetic: a typed length in one unit expressed in all seven.
// Every unit is a whole number of 1/360 mm, so a typed decimal converts exactly in integers and
// is rounded once to three decimals.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace quintora {

enum class LengthUnit { Inches, Feet, Millimetres, Centimetres, Metres, Points, Picas };
constexpr int kLengthUnitCount = 7;

// "inches", "feet", "mm", "cm", "m", "points", "picas": the menu rows and the table's unit column.
QStringList lengthUnitNames();

// A typed length: an optional minus sign, at most 12 digits before the decimal separator (a point
// or the locale's) and at most 6 after it, nothing else. Held as units / 10^decimals.
struct TypedLength {
    long long units = 0;
    int decimals = 0;
};
std::optional<TypedLength> parseTypedLength(const QString &text, const QLocale &locale = QLocale());

// The length in unit `to`, rounded half away from zero to three decimals and written "0.000" with
// the locale's separator and a minus sign for negative values.
QString convertedLength(const TypedLength &length, LengthUnit from, LengthUnit to,
                        const QLocale &locale = QLocale());

// The seven texts of the converter's table for a field's text: empty texts for an empty field,
// nothing (no value) for a text that is not a length.
std::optional<QStringList> convertAll(const QString &text, LengthUnit from, const QLocale &locale = QLocale());

// The hint shown for a text that is not a length ("Type a number, such as 12 or 2.5").
QString lengthInputHint(const QLocale &locale = QLocale());

} // namespace quintora
