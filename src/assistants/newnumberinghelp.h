#pragma once
// The numbering wizard: five questions on one page beside a live preview of every position's
// "Add", first and last number, and the please-wait window of its "Calculate Sequence" path.
// The arithmetic is assistants/numberingcalc.h; this window reads its controls into answers and
// writes the results back.

#include "assistants/numberingcalc.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class QFrame;

namespace quintora {
class RectangleShape;
template <class W>
class WindowInstance;

// A small indeterminate wheel of twelve spokes that turns while it is visible.
class ProgressWheel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWheel(QWidget *parent = nullptr);
    int step() const { return m_step; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *m_timer;
    int m_step = 0;
};
} // namespace quintora

// The please-wait window: a window-modal dialog of the wizard, hidden and shown again.
class waitNumberingWindow : public QDialog {
    Q_OBJECT
public:
    static waitNumberingWindow *instance(QWidget *wizard);   // created on first use
    static waitNumberingWindow *existing();

    QLabel *Label1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

protected:
    void reject() override {}   // Escape does not dismiss it; the calculation does
    void closeEvent(QCloseEvent *event) override;

private:
    explicit waitNumberingWindow(QWidget *wizard);
};

class newNumberingHelp : public QWidget {
    Q_OBJECT
public:
    static newNumberingHelp *instance();   // created on first use (the creation sequence runs)
    static newNumberingHelp *existing();
    // Fetches the wizard, creating it when none exists, and brings it to the front (every opener).
    static newNumberingHelp *showWizard();
    ~newNumberingHelp() override;

    // ---- controls ----
    // Question marks and separators
    QLabel *Label6 = nullptr, *Label7 = nullptr, *Label10 = nullptr, *Label12 = nullptr, *Label13 = nullptr;
    QFrame *Separator3 = nullptr, *Separator1 = nullptr, *Separator2 = nullptr, *Separator4 = nullptr,
           *Separator5 = nullptr;
    // Question 1
    QLabel *Label15 = nullptr;
    QRadioButton *collating1 = nullptr;
    QLabel *StaticText16 = nullptr;
    QRadioButton *collating2 = nullptr;
    QLabel *StaticText17 = nullptr;
    // Question 2
    QLabel *Label2 = nullptr;
    QLineEdit *startField = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *endField = nullptr;
    QPushButton *PushButton3 = nullptr;   // "<>", pressed by Escape
    QPushButton *minusButtonA = nullptr, *plusButtonA = nullptr, *minusButtonB = nullptr, *plusButtonB = nullptr;
    // Question 3
    QLabel *Label4 = nullptr;
    QComboBox *upPopUp = nullptr;
    QLabel *Label5 = nullptr, *Label9 = nullptr, *Label11 = nullptr;
    QComboBox *repeatPopUp = nullptr;
    QLabel *Label8 = nullptr;
    // Question 4
    QLabel *Label14 = nullptr;
    QComboBox *incPopUp = nullptr;
    QLabel *StaticText8 = nullptr;
    // Question 5
    QLabel *Label16 = nullptr;
    QComboBox *printPop = nullptr;
    QLabel *printeachlabel = nullptr, *Label18 = nullptr;
    // Bottom of the left column
    QLabel *AutoCalcLabel = nullptr;
    QPushButton *PushButton5 = nullptr;          // "Open Legacy Numbering"
    quintora::ProgressWheel *ProgressWheel1 = nullptr;
    QPushButton *CalcSequenceButton = nullptr;   // pressed by Return while visible
    QTimer *TimerSheet = nullptr;
    // Right column
    quintora::RectangleShape *Rectangle3 = nullptr;
    QLabel *NumberLabel = nullptr;
    QTableWidget *previewBox = nullptr;
    quintora::RectangleShape *Rectangle4 = nullptr;
    QPushButton *InputButton = nullptr;
    // Outside the visible area
    QLabel *StaticText1 = nullptr, *NumberingInfoLabel = nullptr;
    quintora::RectangleShape *Rectangle2 = nullptr;

    // ---- handlers ----
    void Rectangle3_Open();
    void Rectangle4_Open();
    void NumberLabel_Open();
    void upPopUp_Open();
    void repeatPopUp_Open();
    void incPopUp_Open();
    void printPop_Open();
    void previewBox_Open();
    void startField_TextChange();
    void endField_TextChange();
    void upPopUp_Change();
    void repeatPopUp_Change();
    void incPopUp_Change();
    void printPop_Change();
    void collating1_Action();
    void collating2_Action();
    void PushButton3_Action();
    void minusButtonA_Action();
    void plusButtonA_Action();
    void minusButtonB_Action();
    void plusButtonB_Action();
    void PushButton5_Action();
    void InputButton_Action();
    void CalcSequenceButton_Action();
    void TimerSheet_Action();

    void Event_Open();
    void Event_Activate() {}
    void Event_Deactivate();
    void Event_Close();
    bool Event_CancelClose() { return false; }
    void Event_Paint(QPainter &g);
    void Event_Resizing();
    bool _FileCloseWindow_Action();

    // Reads the answers, rebuilds the preview and the summary.
    void mainCalcMethod();
    // The answers as the controls hold them.
    quintora::WizardAnswers answers() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class quintora::WindowInstance<newNumberingHelp>;
    newNumberingHelp();
    void buildForm();
    void placeForm();
    void startOrEndTyped();
    void stepField(QLineEdit *field, double by);
    bool ownWindowInFront() const;
    void deactivated();
    bool m_deactivated = false;   // the deactivation work ran since the last activation
};
