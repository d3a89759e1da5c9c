#include "tools/unitconversion.h"

#include "tools/quickcalcengine.h"
#include "ui/numberformat.h"

namespace quintora {
namespace {

// Each unit in 1/360 mm.
constexpr long long kUnitSize[kLengthUnitCount] = {9144, 109728, 360, 3600, 360000, 127, 1524};

using Wide = __int128;

QString wholeText(Wide v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString digits;
    while (v > 0) {
        digits.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    }
    return digits;
}

} // namespace

QStringList lengthUnitNames()
{
    return {QStringLiteral("inches"), QStringLiteral("feet"), QStringLiteral("mm"), QStringLiteral("cm"),
            QStringLiteral("m"),      QStringLiteral("points"), QStringLiteral("picas")};
}

std::optional<TypedLength> parseTypedLength(const QString &text, const QLocale &locale)
{
    const LeadingNumber number = leadingNumber(text.trimmed(), locale);
    if (!number.found)
        return std::nullopt;
    TypedLength length;
    length.negative = number.negative;
    // The exponent moves the separator within the digits.
    QString digits = number.whole + number.fraction;
    long long point = number.whole.size() + number.exponent;
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits[zeros] == QLatin1Char('0'))
        ++zeros;
    digits.remove(0, zeros);
    point -= zeros;
    if (digits.isEmpty() || point < -40)
        return length;   // below a thousandth of a thousandth in every unit: zero
    if (point > 20) {
        // Too large for any row either way; held as 10^20 rather than as its digits.
        length.whole = QLatin1Char('1') + QString(20, QLatin1Char('0'));
        return length;
    }
    if (point <= 0) {
        length.fraction = QString(qsizetype(-point), QLatin1Char('0')) + digits;
    } else if (point >= digits.size()) {
        length.whole = digits + QString(qsizetype(point) - digits.size(), QLatin1Char('0'));
    } else {
        length.whole = digits.left(qsizetype(point));
        length.fraction = digits.mid(qsizetype(point));
    }
    return length;
}

namespace {
// Thousandths of unit `to`, rounded half away from zero, of the length's size: whole * K and
// fraction * K in exact digits, then one division by the target unit.
Wide thousandths(const TypedLength &length, LengthUnit from, LengthUnit to)
{
    const Wide k = Wide(kUnitSize[int(from)]) * 1000;
    const Wide t = kUnitSize[int(to)];
    Wide whole = 0;
    for (QChar c : length.whole)
        whole = whole * 10 + (c.unicode() - u'0');
    // fraction * k: the carry out of its digits is whole units, the digits left a fraction below one.
    QString rest = length.fraction;
    Wide carry = 0;
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        const Wide v = Wide(rest[i].unicode() - u'0') * k + carry;
        rest[i] = QChar(u'0' + int(v % 10));
        carry = v / 10;
    }
    const Wide units = whole * k + carry;
    const Wide q = units / t, r = units % t;
    // Up when r + rest >= t / 2; rest < 1 decides only when 2r is one short of t.
    const bool up = 2 * r >= t || (2 * r + 1 == t && !rest.isEmpty() && rest[0] >= QLatin1Char('5'));
    return q + (up ? 1 : 0);
}
} // namespace

QString convertedLength(const TypedLength &length, LengthUnit from, LengthUnit to, const QLocale &locale)
{
    const Wide value = thousandths(length, from, to);
    QString fraction = wholeText(value % 1000);
    while (fraction.size() < 3)
        fraction.prepend(QLatin1Char('0'));
    QString text = wholeText(value / 1000) + decimalSeparator(locale) + fraction;
    if (length.negative && value != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

std::optional<QStringList> convertAll(const QString &text, LengthUnit from, const QLocale &locale, QString *refusal)
{
    // A cleared field is a length of nothing: every row reads 0.000, not blank and not a refusal.
    const std::optional<TypedLength> length =
        parseTypedLength(text.trimmed().isEmpty() ? QStringLiteral("0") : text, locale);
    if (!length) {
        if (refusal)
            *refusal = lengthInputHint(locale);
        return std::nullopt;
    }
    // Below 10^15 in every unit: 15 whole digits at most, and no row of 10^18 thousandths.
    bool tooLarge = length->whole.size() > 15;
    for (int c = 0; c < kLengthUnitCount && !tooLarge; ++c)
        tooLarge = thousandths(*length, from, LengthUnit(c)) >= Wide(1000000000000000000LL);
    if (tooLarge) {
        if (refusal)
            *refusal = calcResultTooLarge();
        return std::nullopt;
    }
    QStringList values;
    for (int c = 0; c < kLengthUnitCount; ++c)
        values << convertedLength(*length, from, LengthUnit(c), locale);
    return values;
}

QString lengthInputHint(const QLocale &locale)
{
    return QStringLiteral("Type a number, such as 12 or 2") + decimalSeparator(locale) + QStringLiteral("5");
}

} // namespace quintora
