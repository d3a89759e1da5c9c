/*
 * Does QuickCalc's arithmetic as a small state machine: display holds the entry, prev and part
 * hold the stored operand and the pending operator, and upper holds the line shown above.
 * operatorPress either stores the entry or, when an operator is already pending, completes it and
 * stores the result; equals applies the pending operator once. Each result keeps its exact double
 * beside its text, so reading back a shown result loses no digits. Every failure clears the entry
 * and puts its message in upper.
 */
#include "tools/quickcalcengine.h"

#include "ui/numberformat.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>

namespace quintora {
namespace {
// Results of magnitude 1e15 or more are refused as too large.
constexpr double kTooLarge = 1e15;
const QString kDivideByZero = QStringLiteral("Cannot divide by zero");

// An entry the calculator can read: empty (0) or one number, with a decimal separator and
// nothing else around it.
bool readableEntry(const QString &text, const QLocale &locale)
{
    const QString separator = decimalSeparatorClass(locale);
    // With '.' as the separator, this accepts "12", "12.", ".5" and " -3 ", but not "1.2.3" or
    // "abc".
    const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+(%1\\d*)?|%1\\d*)\\s*$").arg(separator));
    return text.trimmed().isEmpty() || number.match(text).hasMatch();
}
} // namespace

const QString &calcNotANumber()
{
    static const QString text = QStringLiteral("Not a number");
    return text;
}

const QString &calcResultTooLarge()
{
    static const QString text = QStringLiteral("Result too large");
    return text;
}

QString calcSymbolAfter(CalcOperator op)
{
    switch (op) {
    case CalcOperator::Add: return QStringLiteral(" +");
    case CalcOperator::Subtract: return QStringLiteral(" -");
    case CalcOperator::Divide: return QStringLiteral(" /");
    case CalcOperator::Multiply: return QStringLiteral(" x");
    case CalcOperator::None: break;
    }
    return QString();
}

QString calcSymbolBetween(CalcOperator op) { return calcSymbolAfter(op) + QLatin1Char(' '); }

QuickCalcEngine::QuickCalcEngine(const QLocale &locale) : locale(locale) {}

QString QuickCalcEngine::resultText(double value) const
{
    // Zero is returned at once, since log10 of 0 would be minus infinity.
    if (value == 0)
        return QStringLiteral("0");
    // 15 significant digits, rounded; below 1e15 in size a fixed form always holds them, down to
    // the smallest double (about 4.9e-324: 338 decimals).
    char buf[400];
    const int exponent = int(std::floor(std::log10(std::fabs(value))));
    // Example: 2/3 has exponent -1, so 15 decimals give "0.666666666666667"; 123456 has exponent
    // 5, so it gets 9 decimals, trimmed below to "123456".
    const int decimals = std::max(0, 14 - exponent);
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    QString text = QString::fromLatin1(buf);
    // Beyond 15 significant digits the fixed form may carry noise: round once more by digits.
    if (decimals > 0) {
        int significant = 0;
        int cut = -1;
        for (int i = 0; i < text.size(); ++i) {
            if (!text[i].isDigit())
                continue;
            if (significant == 0 && text[i] == QLatin1Char('0'))
                continue;
            if (++significant == 15) {
                cut = i + 1;
                break;
            }
        }
        // The cut never falls left of the point, so integer digits are kept.
        if (cut > 0 && cut < text.size() && text.indexOf(QLatin1Char('.')) < cut)
            text.truncate(cut);
        // Trailing zeros are dropped: 0.1 + 0.2 prints as "0.300000000000000" and ends as "0.3".
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), decimalSeparator(locale));
}

double QuickCalcEngine::displayValue() const
{
    // While the display still shows a result exactly as written, its double is used: 1 / 3 shows
    // "0.333333333333333", yet × 3 then gives 1. Once the text is edited, it is read again.
    if (!displayExactText.isNull() && display == displayExactText)
        return displayExact;
    return textToNumber(display, locale);
}

double QuickCalcEngine::prevValue() const { return prevIsExact ? prevExact : textToNumber(prev, locale); }

void QuickCalcEngine::setPrev(const QString &text, double value)
{
    prev = text;
    prevExact = value;
    prevIsExact = true;
}

void QuickCalcEngine::setDisplayResult(double value)
{
    display = resultText(value);
    displayExact = value;
    displayExactText = display;
}

bool QuickCalcEngine::refuseUnreadableEntry()
{
    if (readableEntry(display, locale))
        return false;
    upper = calcNotANumber();
    display.clear();
    // A refusal drops the pending state but leaves prev and part, so Equals does nothing until an
    // operator is pressed again.
    decision = false;
    docalc = false;
    return true;
}

// b is the stored operand and a is the entry, so Subtract gives prev − entry; None returns the
// entry.
bool QuickCalcEngine::apply(CalcOperator op, double b, double a, double &result)
{
    switch (op) {
    case CalcOperator::Add: result = b + a; break;
    case CalcOperator::Subtract: result = b - a; break;
    case CalcOperator::Multiply: result = b * a; break;
    case CalcOperator::Divide:
        if (a == 0) {
            upper = kDivideByZero;
            display.clear();
            decision = false;
            docalc = false;
            return false;
        }
        result = b / a;
        break;
    case CalcOperator::None: result = a; break;
    }
    if (!std::isfinite(result) || std::fabs(result) >= kTooLarge) {
        upper = calcResultTooLarge();
        display.clear();
        decision = false;
        docalc = false;
        return false;
    }
    return true;
}

void QuickCalcEngine::operatorPress(CalcOperator op)
{
    if (refuseUnreadableEntry())
        return;
    // Example: 2 + 3 then ×: the pending Add gives 5, upper becomes "5 x", and 5 is stored for the
    // next entry. Entering 4 and pressing Equals then gives "5 x 4 =" and 20.
    if (decision && part != CalcOperator::None) {
        // The chain step: the pending operator completes, its result is the new stored operand.
        double r = 0;
        if (!apply(part, prevValue(), displayValue(), r))
            return;
        const QString text = resultText(r);
        upper = text + calcSymbolAfter(op);
        setPrev(text, r);
        display.clear();
    } else {
        const double a = displayValue();
        upper = display + calcSymbolAfter(op);
        setPrev(display, a);
        display.clear();
        decision = true;
    }
    part = op;
    docalc = true;
}

void QuickCalcEngine::equals()
{
    // Without a pending step, as on a second press of Equals, nothing changes.
    if (!docalc || refuseUnreadableEntry())
        return;
    decision = false;
    upper = QStringLiteral("=");
    const double a = displayValue();
    const double b = prevValue();
    if (part != CalcOperator::None) {
        const QString line = prev + calcSymbolBetween(part) + display + QStringLiteral(" =");
        double r = 0;
        if (!apply(part, b, a, r))
            return;
        upper = line;
        setDisplayResult(r);
    }
    docalc = false;
}

void QuickCalcEngine::clearDisplay()
{
    docalc = false;
    upper.clear();
    display.clear();
    prev.clear();
    prevIsExact = false;
}

// Unlike clearDisplay, this forgets the pending operator but keeps decision and docalc.
void QuickCalcEngine::keypadClear()
{
    display.clear();
    upper.clear();
    prev.clear();
    prevIsExact = false;
    part = CalcOperator::None;
}

} // namespace quintora
