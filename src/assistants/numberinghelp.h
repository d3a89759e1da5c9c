#pragma once
// The legacy numbering assistant: five steps of questions in an application-modal window. It
// writes the job only on Done; every other way out leaves the main window as it was.

#include "assistants/numberingcalc.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace quintora {
class RectangleShape;
template <class W>
class WindowInstance;
}

class numberinghelp : public QDialog {
    Q_OBJECT
public:
    static numberinghelp *instance();   // created on first use
    static numberinghelp *existing();
    // Fetches the assistant, creating it when none exists, and brings it to the front.
    static numberinghelp *showAssistant();
    ~numberinghelp() override;

    // ---- controls ----
    quintora::RectangleShape *Rectangle2 = nullptr;   // job-info box
    QLabel *Label1 = nullptr, *NumberLabel1 = nullptr, *NumberLabel2 = nullptr;
    quintora::RectangleShape *Rectangle1 = nullptr;   // step bar
    QLabel *StaticText1 = nullptr;                    // the step's title
    QStackedWidget *PagePanel1 = nullptr;
    QFrame *Separator1 = nullptr;
    QPushButton *PushButton1 = nullptr;   // "Next" / "Done", default button
    QPushButton *PushButton2 = nullptr;   // "Previous"
    QPushButton *PushButton3 = nullptr;   // "Cancel", pressed by Escape
    // Step 1
    QLabel *StaticText13 = nullptr, *StaticText2 = nullptr, *StaticText3 = nullptr, *StaticText14 = nullptr;
    QComboBox *howmanyup1 = nullptr;      // "English - Inches", "Metric - Centimeters"
    QComboBox *howmanyup = nullptr;       // "1".."128"
    QComboBox *numbersperup = nullptr;    // "1".."32"
    // Step 2
    QLabel *StaticText5 = nullptr, *StaticText8 = nullptr, *StaticText7 = nullptr, *StaticText9 = nullptr;
    QLineEdit *incrementt = nullptr, *repeatt = nullptr;
    QComboBox *countup = nullptr;         // hidden, always "Up"
    // Step 3
    QLabel *StaticText10 = nullptr, *StaticText11 = nullptr, *StaticText4 = nullptr, *StaticText6 = nullptr;
    QLineEdit *addnumber = nullptr, *starthere = nullptr;
    QLabel *varwarming = nullptr;
    // Step 4
    QRadioButton *collating1 = nullptr, *collating2 = nullptr;
    QLabel *StaticText16 = nullptr, *StaticText17 = nullptr;
    // Step 5
    QLabel *StaticText12 = nullptr, *StaticText15 = nullptr;
    QComboBox *gowhere = nullptr;         // "Position Data", "Quick Layout"

    qint64 pagepanelinc = 0;

    // ---- handlers ----
    void howmanyup1_Open();
    void howmanyup_Open();
    void numbersperup_Open();
    void gowhere_Open();
    void countup_Open();
    void Rectangle2_Open();
    void Label1_Open();
    void NumberLabel1_Open();
    void NumberLabel2_Open();
    void PagePanel1_Change();
    void howmanyup_Change();
    void incrementt_TextChange();
    void repeatt_TextChange();
    void addnumber_TextChange();
    void starthere_TextChange();
    void PushButton1_Action();   // Next / Done
    void PushButton2_Action();   // Previous
    void PushButton3_Action();   // Cancel
    bool _closewindow_Action();

    void Event_Open();
    void Event_Activate();
    void Event_Deactivate();
    void Event_Close();

    // The job summary of the job-info box.
    void docMethod();
    // Done's writes into the main window.
    void wizardmethod(const quintora::LegacyResult &result);
    quintora::LegacyAnswers answers() const;

protected:
    bool event(QEvent *event) override;
    void reject() override;   // Escape: Cancel
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class quintora::WindowInstance<numberinghelp>;
    numberinghelp();
    void buildForm();
    void showStep(int page);
    void refuse(const QString &message);
    bool ownWindowInFront() const;
    bool m_deactivated = true;   // activation returns to step 1 only after a deactivation
    bool m_ownMessage = false;   // a message of its own is in front: no deactivation
};
