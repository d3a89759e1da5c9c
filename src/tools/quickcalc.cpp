/*
 * Runs QuickCalc's window around a QuickCalcEngine. Each button or keypad operator first copies
 * the display's text into engine.display and runs one engine step; showEngine then writes
 * engine.upper and engine.display back to the two widgets. Keys typed into the display pass
 * through maindisplay_KeyDown, via the event filter, before the line edit sees them; keys that
 * reach the dialog itself go through Event_KeyDown. EntryValidator limits what typing can put in
 * the display, while results from the engine are set directly. Closing only hides the window, so
 * the engine's state lasts between showings.
 */
#include "tools/quickcalc.h"
#include "ui/floatingwindow.h"
#include "app/windowcommands.h"

#include "app/menubar1.h"
#include "ui/appearance.h"
#include "ui/numberformat.h"
#include "ui/windowinstance.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QValidator>

using quintora::CalcOperator;

quickcalc *quickcalc::instance() { return quintora::WindowInstance<quickcalc>::instance(); }
quickcalc *quickcalc::existing() { return quintora::WindowInstance<quickcalc>::existing(); }

// The display's entry: typing keeps to nine digits, a decimal separator and four decimals. A
// result the calculator wrote may lie outside that (a minus sign, more decimals): it can be
// shortened, and a negative one takes digits within the same places, but no keystroke adds a
// letter or a digit beyond them.
class quickcalc::EntryValidator : public QValidator {
public:
    explicit EntryValidator(QObject *parent) : QValidator(parent)
    {
        const QString sep = quintora::decimalSeparatorClass();
        // With a point as the separator, mask accepts "123456789.1234" and refuses a tenth digit
        // or a fifth decimal. signedMask is the same pattern behind a minus sign, and number
        // accepts any digits around one separator.
        mask.setPattern(QStringLiteral("^\\d{0,9}(%1\\d{0,4})?$").arg(sep));
        signedMask.setPattern(QStringLiteral("^-\\d{1,9}(%1\\d{0,4})?$").arg(sep));
        number.setPattern(QStringLiteral("^-?\\d*(%1\\d*)?$").arg(sep));
    }
    QString result;   // the result the calculator shows, as written

    State validate(QString &text, int &) const override
    {
        if (mask.match(text).hasMatch() || text == result)
            return Acceptable;
        // A leading minus can be typed only while the shown result is negative: after "-2" the
        // text "-25" passes, but after "2" the text "-2" does not.
        if (result.startsWith(QLatin1Char('-')) && signedMask.match(text).hasMatch())
            return Acceptable;
        if (number.match(text).hasMatch() && shortens(text))
            return Acceptable;
        return Invalid;
    }

private:
    // Whether text is the result with characters taken out.
    bool shortens(const QString &text) const
    {
        // This matches text's characters, in order, against result: for result "12.345", "1245"
        // passes, since 1, 2, 4 and 5 occur in that order. Equal length is already covered by the
        // text == result test.
        if (text.size() >= result.size())
            return false;
        qsizetype at = 0;
        for (QChar c : result)
            if (at < text.size() && text[at] == c)
                ++at;
        return at == text.size();
    }
    QRegularExpression mask, signedMask, number;
};

namespace {
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place);
    // Turning auto-default off keeps Equals, set as default below, the only button that Return
    // presses.
    b->setAutoDefault(false);
    // Typing keeps reaching the display.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

quickcalc::quickcalc()
    : QDialog(quintora::floatingOwner(), quintora::floatingFlags())
{
    setObjectName(QStringLiteral("quickcalc"));
    quintora::forgetOnClose(this);
    setWindowTitle(QStringLiteral("QuickCalc"));
    setFixedSize(192, 183);

    uppertext = new QLabel(this);
    uppertext->setObjectName(QStringLiteral("uppertext"));
    uppertext->setTextFormat(Qt::PlainText);
    QFont upperFont = uppertext->font();
    upperFont.setPixelSize(12);
    uppertext->setFont(upperFont);
    uppertext->setGeometry(20, 8, 146, 18);

    maindisplay = new QLineEdit(this);
    maindisplay->setObjectName(QStringLiteral("maindisplay"));
    QFont displayFont = maindisplay->font();
    displayFont.setPixelSize(16);
    maindisplay->setFont(displayFont);
    maindisplay->setGeometry(19, 28, 154, 27);
    if (quintora::isDarkMode())
        maindisplay->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(0, 0, 0); background: white; }"));

    PushButton3 = button(this, "PushButton3", QStringLiteral("+"), QRect(4, 62, 46, 36));
    PushButton4 = button(this, "PushButton4", QStringLiteral("-"), QRect(50, 62, 46, 36));
    PushButton5 = button(this, "PushButton5", QStringLiteral("\u00D7"), QRect(96, 62, 46, 36));
    PushButton6 = button(this, "PushButton6", QStringLiteral("\u00F7"), QRect(142, 62, 46, 36));
    PushButton1 = button(this, "PushButton1", QStringLiteral("Equals"), QRect(20, 104, 152, 32));
    PushButton1->setDefault(true);
    PushButton7 = button(this, "PushButton7", QStringLiteral("Clear Display"), QRect(21, 142, 150, 32));

    connect(PushButton3, &QPushButton::clicked, this, &quickcalc::addmethod);
    connect(PushButton4, &QPushButton::clicked, this, &quickcalc::submethod);
    connect(PushButton5, &QPushButton::clicked, this, &quickcalc::multmethod);
    connect(PushButton6, &QPushButton::clicked, this, &quickcalc::dividemethod);
    connect(PushButton1, &QPushButton::clicked, this, &quickcalc::PushButton1_Action);
    connect(PushButton7, &QPushButton::clicked, this, &quickcalc::PushButton7_Action);
    connect(maindisplay, &QLineEdit::textChanged, this, &quickcalc::maindisplay_TextChange);
    // A refused letter, sign or paste says why (a digit too many does not); the next accepted key
    // brings the calculation's line back.
    connect(maindisplay, &QLineEdit::inputRejected, this, [this] {
        if (typedNonNumber)
            uppertext->setText(quintora::calcNotANumber());
    });
    connect(maindisplay, &QLineEdit::textEdited, this, [this] { uppertext->setText(engine.upper); });
    // The filter sees each key before the line edit handles it, so typedNonNumber is already set
    // when the validator refuses that key and inputRejected fires.
    maindisplay->installEventFilter(this);
    // The display refuses what is not a number from the first key on.
    installEntryFilter();

    quintora::addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });
}

void quickcalc::showEngine()
{
    showing = true;
    // The validator's result is updated before setText, so the new result, and shortened forms of
    // it, stay editable.
    if (entryValidator)
        entryValidator->result = engine.display;
    uppertext->setText(engine.upper);
    // When the text is unchanged, the cursor and any selection are left alone.
    if (maindisplay->text() != engine.display) {
        maindisplay->setText(engine.display);   // results bypass the display's validator
        // A long result shows its start ("0.6666…"), not its last digits.
        maindisplay->setCursorPosition(0);
    }
    showing = false;
}

void quickcalc::press(CalcOperator op)
{
    // The user edits the line edit, not the engine, so its text is copied in before every step.
    engine.display = maindisplay->text();
    engine.operatorPress(op);
    showEngine();
}

void quickcalc::PushButton1_Action()
{
    engine.display = maindisplay->text();
    engine.equals();
    showEngine();
}

void quickcalc::PushButton7_Action()
{
    engine.display = maindisplay->text();
    engine.clearDisplay();
    showEngine();
}

// installEntryFilter returns at once while a validator is present, so this creates one only when
// the display has none.
void quickcalc::maindisplay_TextChange() { installEntryFilter(); }

void quickcalc::installEntryFilter()
{
    if (maindisplay->validator())
        return;
    entryValidator = new EntryValidator(maindisplay);
    maindisplay->setValidator(entryValidator);
}

bool quickcalc::keypadOperator(QKeyEvent *event)
{
    // Only keypad keys count as operators; a + or - from the main keyboard goes on to the display
    // as typed text.
    if (!(event->modifiers() & Qt::KeypadModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Plus: addmethod(); return true;
    case Qt::Key_Minus: submethod(); return true;
    case Qt::Key_Slash: dividemethod(); return true;
    case Qt::Key_Asterisk: multmethod(); return true;
    default: return false;
    }
}

bool quickcalc::maindisplay_KeyDown(QKeyEvent *event)
{
    if (keypadOperator(event))
        return true;
    const QString typed = event->text();
    const bool entryKey = typed.size() == 1 && (typed[0].isDigit() || quintora::isDecimalSeparator(typed[0]));
    // Digits and the separator are entry keys. Any other printable key, such as "a" or "+", or a
    // paste, sets the flag; Backspace and the arrows, which have no printable text, clear it.
    typedNonNumber = (!typed.isEmpty() && typed[0].isPrint() && !entryKey) || event->matches(QKeySequence::Paste);
    // Typing after a result shown from its start still appends to it.
    if (!typed.isEmpty() && typed[0].isPrint() && maindisplay->cursorPosition() == 0 &&
        !maindisplay->hasSelectedText() && !engine.display.isEmpty() && maindisplay->text() == engine.display)
        maindisplay->end(false);
    if (event->key() == Qt::Key_Clear) {
        // The keypad's Clear clears and still reaches the display.
        engine.keypadClear();
        showEngine();
    }
    return false;
}

bool quickcalc::Event_KeyDown(QKeyEvent *event)
{
    if (keypadOperator(event))
        return true;
    // The keypad's = clears, like its Clear key, rather than computing; a result comes from the
    // Equals button.
    if (event->key() == Qt::Key_Equal && (event->modifiers() & Qt::KeypadModifier)) {
        engine.keypadClear();
        showEngine();
        return true;
    }
    return false;
}

bool quickcalc::_FileCloseWindow_Action()
{
    hide();
    return false;
}

bool quickcalc::eventFilter(QObject *watched, QEvent *event)
{
    // Consuming the key keeps a keypad operator from also being typed into the display.
    if (watched == maindisplay && event->type() == QEvent::KeyPress
        && maindisplay_KeyDown(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void quickcalc::keyPressEvent(QKeyEvent *event)
{
    if (Event_KeyDown(event))
        return;
    // Escape does not close the calculator.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void quickcalc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The buttons never take focus, so the display is given focus on each showing and, below, on
    // each activation.
    maindisplay->setFocus();
}

void quickcalc::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        maindisplay->setFocus();
}
