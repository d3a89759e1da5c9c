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

// A typed length: the number at the start of the text, read as every number field reads it
// (textToNumber), so "12 in" is 12 and "1e3" is 1000; nothing for a text that does not begin with
// a number. Held as its digits, so that any number of them converts exactly.
struct TypedLength {
    bool negative = false;
    QString whole;      // the digits before the separator, leading zeros dropped
    QString fraction;   // the digits after it
};
// A length of 10^20 or more is held as 10^20, too large for every row.
std::optional<TypedLength> parseTypedLength(const QString &text, const QLocale &locale = QLocale());

// The length in unit `to`, rounded half away from zero to three decimals and written "0.000" with
// the locale's separator and a minus sign for negative values. Exact for any number of decimals
// and a whole part below 10^20.
QString convertedLength(const TypedLength &length, LengthUnit from, LengthUnit to,
                        const QLocale &locale = QLocale());

// The seven texts of the converter's table for a field's text ("0.000" each for an empty field),
// nothing (no value) for a text that is not a length or a length of 10^15 or more in some unit,
// with the message for it in `refusal`.
std::optional<QStringList> convertAll(const QString &text, LengthUnit from, const QLocale &locale = QLocale(),
                                      QString *refusal = nullptr);

// The hint shown for a text that is not a length ("Type a number, such as 12 or 2.5").
QString lengthInputHint(const QLocale &locale = QLocale());

} // namespace quintora
