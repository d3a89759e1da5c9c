#pragma once
// QuickCalc: four-function arithmetic beside the main window. The calculation is the core's
// QuickCalcEngine; the window shows it and turns buttons and keypad keys into its steps.

#include "tools/quickcalcengine.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class quickcalc : public QDialog {
    Q_OBJECT
public:
    static quickcalc *instance();
    static quickcalc *existing();
    quickcalc();

    QLabel *uppertext = nullptr;
    QLineEdit *maindisplay = nullptr;
    QPushButton *PushButton3 = nullptr;   // "+"
    QPushButton *PushButton4 = nullptr;   // "-"
    QPushButton *PushButton5 = nullptr;   // "×"
    QPushButton *PushButton6 = nullptr;   // "÷"
    QPushButton *PushButton1 = nullptr;   // "Equals"
    QPushButton *PushButton7 = nullptr;   // "Clear Display"

    quintora::QuickCalcEngine engine;

    void addmethod() { press(quintora::CalcOperator::Add); }
    void submethod() { press(quintora::CalcOperator::Subtract); }
    void dividemethod() { press(quintora::CalcOperator::Divide); }
    void multmethod() { press(quintora::CalcOperator::Multiply); }
    void PushButton1_Action();   // Equals
    void PushButton7_Action();   // Clear Display
    // Key handlers: true when the key was handled (consumed).
    bool maindisplay_KeyDown(QKeyEvent *event);
    bool Event_KeyDown(QKeyEvent *event);
    void maindisplay_TextChange();
    bool _FileCloseWindow_Action();   // hides, keeping the calculation

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void press(quintora::CalcOperator op);
    void showEngine();
    bool keypadOperator(QKeyEvent *event);
    void installEntryFilter();
    class EntryValidator;
    EntryValidator *entryValidator = nullptr;   // the display's, once installed
    bool showing = false;
    bool typedNonNumber = false;   // the key being typed into the display is a letter, sign or paste
};
