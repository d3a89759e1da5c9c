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
    const QString typed = text.trimmed();
    TypedLength length;
    qsizetype i = 0;
    if (i < typed.size() && typed[i] == QLatin1Char('-')) {
        length.negative = true;
        ++i;
    }
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    while (i < typed.size() && isDigit(typed[i]))
        length.whole += typed[i++];
    if (i < typed.size() && isDecimalSeparator(typed[i], locale)) {
        ++i;
        while (i < typed.size() && isDigit(typed[i]))
            length.fraction += typed[i++];
    }
    if (i != typed.size() || length.whole.size() + length.fraction.size() == 0)
        return std::nullopt;
    while (length.whole.startsWith(QLatin1Char('0')))
        length.whole.remove(0, 1);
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
    if (text.isEmpty())
        return QStringList(kLengthUnitCount, QString());
    const std::optional<TypedLength> length = parseTypedLength(text, locale);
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
