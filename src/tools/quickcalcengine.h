#pragma once
// QuickCalc's calculation: the stored operand, the pending operator, the phase and whether Equals
// is armed, driven by operator presses, Equals and the two clear actions. The window only shows
// the upper line and the display and forwards its buttons and keys.

#include <QLocale>
#include <QString>

namespace quintora {

enum class CalcOperator { None = 0, Add = 1, Subtract = 2, Divide = 3, Multiply = 4 };

class QuickCalcEngine {
public:
    explicit QuickCalcEngine(const QLocale &locale = QLocale());

    // What the window shows.
    QString upper;     // the upper line
    QString display;   // the display's text: typed by the user, or a result

    // Working values under the names the window keeps them by.
    QString prev;                    // the stored operand as text
    CalcOperator part = CalcOperator::None;   // the pending operator ("0" when none)
    bool decision = false;           // an operation is under way
    bool docalc = false;             // Equals is armed

    void operatorPress(CalcOperator op);
    void equals();
    void clearDisplay();   // "Clear Display"
    void keypadClear();    // the keypad's Clear (in the display) or "=" (with no focus)

    // Double precision, at most 15 significant digits, trailing zeros dropped, never an exponent,
    // the locale's decimal separator.
    QString resultText(double value) const;

private:
    // An entry that is not a number puts the message in the upper line and the calculation back
    // to Ready (true); an empty entry counts as 0.
    bool refuseUnreadableEntry();
    double displayValue() const;
    double prevValue() const;
    // Applies op; false (with the message in the upper line and the calculation back to Ready)
    // for a division by zero or a result too large to show.
    bool apply(CalcOperator op, double b, double a, double &result);
    void setDisplayResult(double value);
    void setPrev(const QString &text, double value);

    QLocale locale;
    // Full values behind texts the calculator wrote, so that a 15-digit text loses nothing.
    double prevExact = 0;
    bool prevIsExact = false;
    double displayExact = 0;
    QString displayExactText;
};

// The upper line's message for an entry that is not a number.
const QString &calcNotANumber();
// The message for a result of 10^15 or more (the converter's too).
const QString &calcResultTooLarge();

// The operator's symbol in the upper line after the first operand (" +") and between the operands
// after Equals (" + ").
QString calcSymbolAfter(CalcOperator op);
QString calcSymbolBetween(CalcOperator op);

} // namespace quintora
