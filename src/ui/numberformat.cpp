/*
 * Reads numbers leniently from text and writes them back. One scanner finds the leading number,
 * with the caller choosing which characters count as the decimal separator, and parseLeading turns
 * the parts into a double with std::from_chars; any text without a number, or with an out-of-range
 * value, reads as 0. The writers get the shortest digits from std::to_chars and then either swap
 * in the locale's separator, round to seven significant digits, or lay the digits out by a mask in
 * which '0' marks a digit that is always written. The remaining writers print whole numbers
 * zero-padded or grouped in thousands.
 */
#include "ui/numberformat.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>

namespace quintora {

namespace {

// The leading number of a text, for both readers: blanks, sign, digits, one separator that
// `isSeparator` accepts, fraction digits, an exponent with at least one digit.
LeadingNumber scanLeading(const QString &text, const std::function<bool(QChar)> &isSeparator)
{
    LeadingNumber number;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only ASCII digits count: QChar::isDigit also accepts digits of other scripts, which
    // from_chars could not read.
    const auto isDigit = [&text](qsizetype k) { return text[k].isDigit() && text[k].unicode() < 128; };
    // Only spaces and tabs are skipped; any other leading character ends the scan without a
    // number.
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        number.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    while (i < n && isDigit(i))
        number.whole += text[i++];
    // The separator is taken only when there is a digit on one side of it: "5." gives whole 5,
    // ".5" gives fraction 5, and a lone "." is left unread.
    if (i < n && isSeparator(text[i])) {
        qsizetype j = i + 1;
        QString fraction;
        while (j < n && isDigit(j))
            fraction += text[j++];
        if (!fraction.isEmpty() || !number.whole.isEmpty()) {
            number.fraction = fraction;
            i = j;
        }
    }
    // No digits at all, as in "abc" or "-", gives the default result with found false.
    if (number.whole.isEmpty() && number.fraction.isEmpty())
        return {};
    number.found = true;
    // The exponent is read only after a number. "2e" or "2e+" leaves exponentText empty, so the
    // number is 2 and the 'e' is not part of it.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        bool negative = false;
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            negative = text[j++] == QLatin1Char('-');
        QString digits;
        while (j < n && isDigit(j))
            digits += text[j++];
        if (!digits.isEmpty()) {
            number.exponentText = text.mid(i, j - i);
            // Saturated: beyond a billion no caller tells the powers apart.
            long long exponent = 0;
            for (QChar c : digits)
                exponent = std::min(exponent * 10 + (c.unicode() - u'0'), 1000000000LL);
            number.exponent = negative ? -exponent : exponent;
        }
    }
    return number;
}

double parseLeading(const QString &text, const std::function<bool(QChar)> &isSeparator)
{
    const LeadingNumber number = scanLeading(text, isSeparator);
    if (!number.found)
        return 0.0;
    // The string is rebuilt from the parts with '.' because from_chars reads only a point: a
    // comma-separated ",5" becomes ".5". The sign is left out here because from_chars rejects '+',
    // and it is applied at the end.
    std::string s = number.whole.toStdString();
    if (!number.fraction.isEmpty() || number.whole.isEmpty())
        s += '.' + number.fraction.toStdString();
    s += number.exponentText.toStdString();
    double value = 0.0;
    auto result = std::from_chars(s.c_str(), s.c_str() + s.size(), value);
    // Overflow and underflow both end here, so "1e400" and "1e-400" both read as 0.
    if (result.ec == std::errc::result_out_of_range)
        return 0.0;
    if (!std::isfinite(value))
        return 0.0;
    return number.negative ? -value : value;
}

template <class T>
QString shortestText(T value)
{
    // NaN and the infinities are written as "0".
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Negative zero also lands here and is written as "0", without a sign.
    if (value == 0)
        return QStringLiteral("0");
    char buf[64];
    // Whole values: their digits, never an exponent.
    if (std::trunc(value) == value && std::fabs(double(value)) < 9.2e18) {
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
        return QString::fromLatin1(buf, int(r.ptr - buf));
    }
    // Fixed notation with no precision gives the shortest digits that read back exactly. A value
    // like 1e-300 needs more than 64 characters in fixed form, so the general shortest form, which
    // may use an exponent, is taken instead.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc())
        r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

QString withSeparator(QString text, QChar separator)
{
    if (separator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

QString applyMask(double value, const QString &mask, QChar separator)
{
    // The mask splits at its first point: "#0.0#" gives the integer mask "#0" and the fraction
    // mask "0#".
    const int dot = mask.indexOf(QLatin1Char('.'));
    const QString intMask = dot < 0 ? mask : mask.left(dot);
    const QString fracMask = dot < 0 ? QString() : mask.mid(dot + 1);
    const int decimals = int(fracMask.size());
    int minFraction = 0; // fraction digits always written: up to the last '0'
    for (int k = 0; k < decimals; ++k)
        if (fracMask[k] == QLatin1Char('0'))
            minFraction = k + 1;
    // Every '0' in the integer mask counts, wherever it stands.
    const int minInteger = int(intMask.count(QLatin1Char('0')));

    if (!std::isfinite(value))
        value = 0;
    const bool negative = value < 0;
    const double scale = std::pow(10.0, decimals);
    // Rounding happens before the split, so a carry reaches the whole part: 1.996 with two
    // decimals scales to 200, giving whole 2 and fraction 0.
    double scaled = std::round(std::fabs(value) * scale);
    // The whole and fraction digits of the rounded value.
    const double whole = std::floor(scaled / scale);
    const double fracUnits = scaled - whole * scale;
    // A zero whole part gives no digits unless the mask demands them: "#.##" writes 0.5 as ".5".
    QString intDigits = whole == 0 ? QString() : shortestText(whole);
    while (intDigits.size() < minInteger)
        intDigits.prepend(QLatin1Char('0'));
    QString fracDigits;
    if (decimals > 0) {
        // The fraction units are left-padded to the mask's width: 0.05 with two decimals gives
        // units 5, written "05".
        fracDigits = shortestText(fracUnits);
        while (fracDigits.size() < decimals)
            fracDigits.prepend(QLatin1Char('0'));
        int keep = int(fracDigits.size());
        // Trailing zeros are dropped down to the mask's minimum: "0.0#" with 1.5 gives "50", then
        // "5", so the result is "1.5".
        while (keep > minFraction && fracDigits[keep - 1] == QLatin1Char('0'))
            --keep;
        fracDigits.truncate(keep);
    }
    QString out = intDigits;
    if (!fracDigits.isEmpty() || (dot >= 0 && minFraction > 0))
        out += separator + fracDigits;
    // With no digits at all, as for 0.2 under mask "#", the text is "0".
    if (out.isEmpty())
        out = QStringLiteral("0");
    // The sign is written only if the rounded value is not zero, so -0.004 under "0.00" gives
    // "0.00".
    if (negative && (whole != 0 || fracUnits != 0))
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

QChar decimalSeparator(const QLocale &locale)
{
    const QString s = locale.decimalPoint();
    // decimalPoint is a string; only its first character is used, and '.' when it is empty.
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

bool isDecimalSeparator(QChar c, const QLocale &locale)
{
    // Point and comma are both accepted in every locale, so a comma never groups thousands here:
    // "1,000" reads as 1.
    return c == QLatin1Char('.') || c == QLatin1Char(',') || c == decimalSeparator(locale);
}

QString decimalSeparatorClass(const QLocale &locale)
{
    QString chars = QStringLiteral(".,");
    if (const QChar own = decimalSeparator(locale); !chars.contains(own))
        chars += own;
    // The characters are escaped for use inside a regular-expression character class.
    return QLatin1Char('[') + QRegularExpression::escape(chars) + QLatin1Char(']');
}

LeadingNumber leadingNumber(const QString &text, const QLocale &locale)
{
    return scanLeading(text, [&locale](QChar c) { return isDecimalSeparator(c, locale); });
}

double textToNumber(const QString &text, const QLocale &locale)
{
    return parseLeading(text, [&locale](QChar c) { return isDecimalSeparator(c, locale); });
}

double pointTextToNumber(const QString &text)
{
    // Only the point separates: "1,5" reads as 1.
    return parseLeading(text, [](QChar c) { return c == QLatin1Char('.'); });
}

QString numberText(double value) { return shortestText(value); }

QString numberText(double value, const QLocale &locale)
{
    return withSeparator(shortestText(value), decimalSeparator(locale));
}

namespace {
double sevenDigits(double value)
{
    if (!std::isfinite(value) || std::trunc(value) == value)
        return value;
    // Seven significant digits remove float noise: 0.1f widened to 0.100000001490116 becomes 0.1.
    // Whole values skip this, so 12345678 keeps all eight digits.
    return QString::number(value, 'g', 7).toDouble();
}
} // namespace

QString defaultNumberText(double value) { return numberText(sevenDigits(value)); }

QString defaultNumberText(double value, const QLocale &locale)
{
    return numberText(sevenDigits(value), locale);
}

// Instantiated for float, so the shortest digits are those of the float: 0.1f writes "0.1".
QString floatText(float value) { return shortestText(value); }

QString floatText(float value, const QLocale &locale)
{
    return withSeparator(shortestText(value), decimalSeparator(locale));
}

QString formatMask(double value, const QString &mask, const QLocale &locale)
{
    return applyMask(value, mask, decimalSeparator(locale));
}

QString formatMaskPoint(double value, const QString &mask)
{
    return applyMask(value, mask, QLatin1Char('.'));
}

double printedWhole(double value)
{
    const double rounded = std::isfinite(value) ? std::round(value) : 0.0;
    // std::round rounds halves away from zero, and -0.4 rounds to -0.0; that is turned into +0 so
    // that no "-0" is printed.
    return rounded == 0 ? 0.0 : rounded;
}

QString zeroPadded(double value, int digits)
{
    const double rounded = printedWhole(value);
    const double magnitude = std::fabs(rounded);
    if (magnitude < 9.2e18) {
        // The usual number, every sheet of a run: its digits and zeros put in place at once.
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(magnitude));
        const qsizetype length = r.ptr - buf;
        const qsizetype zeros = std::max<qsizetype>(0, qsizetype(digits) - length);
        // The sign is written before the zeros: -7 with 3 digits gives "-007".
        QString text(qsizetype(rounded < 0) + zeros + length, Qt::Uninitialized);
        QChar *p = text.data();
        if (rounded < 0)
            *p++ = QLatin1Char('-');
        for (qsizetype i = 0; i < zeros; ++i)
            *p++ = QLatin1Char('0');
        for (qsizetype i = 0; i < length; ++i)
            *p++ = QLatin1Char(buf[i]);
        return text;
    }
    // Past the long long range, the fixed digits from shortestText are padded in the same way.
    QString text = shortestText(magnitude);
    if (text.size() < digits)
        text.prepend(QString(digits - text.size(), QLatin1Char('0')));
    if (rounded < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString groupedCount(std::int64_t value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Commas go in from the right, so the earlier positions do not shift: "1234567" gets a comma
    // at 4 and then at 1, giving "1,234,567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace quintora
