#include "tools/unitconversion.h"

#include "ui/numberformat.h"

namespace quintora {
namespace {

// Each unit in 1/360 mm.
constexpr long long kUnitSize[kLengthUnitCount] = {9144, 109728, 360, 3600, 360000, 127, 1524};

using Wide = __int128;

Wide powerOfTen(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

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
    const QChar separator = decimalSeparator(locale);
    int i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    long long units = 0;
    int whole = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        units = units * 10 + (text[i].unicode() - u'0');
        ++whole;
        ++i;
    }
    int decimals = 0;
    if (i < text.size() && (text[i] == QLatin1Char('.') || text[i] == separator)) {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
            units = units * 10 + (text[i].unicode() - u'0');
            ++decimals;
            ++i;
        }
    }
    if (i != text.size() || whole + decimals == 0 || whole > 12 || decimals > 6)
        return std::nullopt;
    return TypedLength{negative ? -units : units, decimals};
}

QString convertedLength(const TypedLength &length, LengthUnit from, LengthUnit to, const QLocale &locale)
{
    // thousandths of the target unit = units * from * 1000 / (10^decimals * to), rounded once.
    const Wide numerator = Wide(length.units < 0 ? -length.units : length.units) * kUnitSize[int(from)] * 1000;
    const Wide denominator = powerOfTen(length.decimals) * kUnitSize[int(to)];
    const Wide thousandths = (numerator * 2 + denominator) / (denominator * 2);
    QString fraction = wholeText(thousandths % 1000);
    while (fraction.size() < 3)
        fraction.prepend(QLatin1Char('0'));
    QString text = wholeText(thousandths / 1000) + decimalSeparator(locale) + fraction;
    if (length.units < 0 && thousandths != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

std::optional<QStringList> convertAll(const QString &text, LengthUnit from, const QLocale &locale)
{
    if (text.isEmpty())
        return QStringList(kLengthUnitCount, QString());
    const std::optional<TypedLength> length = parseTypedLength(text, locale);
    if (!length)
        return std::nullopt;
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
