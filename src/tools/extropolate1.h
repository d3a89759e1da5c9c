#pragma once
// "Position Pattern Maker": a six-page sheet of the main window that writes a run of evenly spaced
// positions into the positions table.

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace quintora {
class Canvas;
}

class extropolate1 : public QDialog {
    Q_OBJECT
public:
    static extropolate1 *instance();   // created on first use, forgotten when closed
    static extropolate1 *existing();
    extropolate1();

    // The page titles, page 0 to 5.
    static QString pageTitle(int page);

    // Frame
    QFrame *Rectangle1 = nullptr;        // header band
    QLabel *StaticText1 = nullptr;       // page title
    QStackedWidget *PagePanel1 = nullptr;
    QFrame *Separator1 = nullptr;
    QPushButton *PushButton5 = nullptr;  // "Cancel"
    QPushButton *PushButton4 = nullptr;  // "Back"
    QPushButton *PushButton3 = nullptr;  // "Next" / "Done"
    QComboBox *plist = nullptr;          // pair selector, outside the visible area
    // Page 0
    quintora::Canvas *Canvas1 = nullptr;
    quintora::Canvas *Canvas3 = nullptr;
    quintora::Canvas *Canvas2 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label8 = nullptr;
    // Page 1
    QLabel *Label2 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QLabel *Label7 = nullptr;
    // Page 2
    QLabel *StaticText10114 = nullptr;
    QTableWidget *newbox = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label9 = nullptr;
    // Page 3
    QLabel *Label4 = nullptr;
    QLabel *StaticText1011 = nullptr;
    QLineEdit *widthfield = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *StaticText10111 = nullptr;
    QLineEdit *heightfield = nullptr;
    QLabel *Label6 = nullptr;
    // Page 4
    QLabel *StaticText10112 = nullptr;
    QComboBox *numberval = nullptr;
    QLabel *StaticText1011214 = nullptr;
    QComboBox *horval = nullptr;
    QLabel *StaticText10112141 = nullptr;
    QComboBox *vertval = nullptr;
    QLabel *StaticText101121 = nullptr;
    QLineEdit *startleft = nullptr;
    QLabel *StaticText1011215 = nullptr;
    QLineEdit *starttop = nullptr;
    // Page 5
    QLabel *StaticText101141 = nullptr;
    QTableWidget *previewbox = nullptr;
    QLabel *StaticText10112131 = nullptr;
    QLabel *StaticText1011213 = nullptr;
    QComboBox *whereto = nullptr;
    QLabel *StaticText10112132 = nullptr;

    void plist_Open();
    void plist_Change();
    void PagePanel1_Change();
    void RadioButton2_Open();
    void newbox_Change();
    void newbox_Open();
    void widthfield_TextChange() { Mainmethod(); }
    void heightfield_TextChange() { Mainmethod(); }
    void numberval_Open();
    void numberval_Change() { Mainmethod(); }
    void previewbox_Open();
    void starttop_TextChange() { Mainmethod(); }
    void startleft_TextChange() { Mainmethod(); }
    void vertval_Open();
    void vertval_Change() { Mainmethod(); }
    void horval_Open();
    void horval_Change() { Mainmethod(); }
    void whereto_Open();
    void PushButton3_Action();
    void PushButton4_Action();
    void PushButton5_Action();
    void Event_Activate();
    bool _FileCloseWindoW_Action();
    void Mainmethod();

    void reject() override;   // Escape

private:
    void buildForm();
    void showUnitHeadings();
    void takeStepsFromRows(int first);   // steps from table rows first and first + 1
    void done();
};
