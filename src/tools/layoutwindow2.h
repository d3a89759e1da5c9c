#pragma once
// The Quick Layout Inspector: switches the guides that the layout view draws (grid, margin box,
// background, multiple-up rulers, layout rulers). It keeps no setting of its own: every control
// writes a guide member of the main window and repaints the layout view at once. Nothing here
// marks the job changed, because no file stores the guides.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
namespace quintora {
class UpDownArrows;
class RulerListDelegate;
}

class layoutwindow2 : public QWidget {
    Q_OBJECT
public:
    static layoutwindow2 *instance();   // created on first use, forgotten when closed
    static layoutwindow2 *existing();
    layoutwindow2();

    QTabWidget *TabPanel1 = nullptr;   // "Basic", "Multiple-Up Rulers", "Layout Rulers"
    // "Basic"
    QCheckBox *CheckBox1 = nullptr;    // "Show Ruler Grid"
    QLabel *Label4 = nullptr;
    QCheckBox *margincheck = nullptr;  // "Show Page Margins of "
    QLineEdit *marginsize = nullptr;
    QLabel *inchlabel1 = nullptr;
    QLabel *Label2 = nullptr;
    QCheckBox *backgroundcheck = nullptr;
    // "Multiple-Up Rulers"
    QLabel *Label9 = nullptr;
    QCheckBox *marginbounds = nullptr;
    QLabel *Label10 = nullptr;
    QFrame *Separator1 = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *hrulers = nullptr;      // count of vertical rulers, "0".."31"
    QLabel *inchlabel2 = nullptr;
    QLabel *Label1 = nullptr;
    quintora::UpDownArrows *UpDownArrows1 = nullptr;
    QLineEdit *horpos = nullptr;
    QLabel *inchlabel3 = nullptr;
    QLabel *Label8 = nullptr;
    QComboBox *vrulers = nullptr;      // count of horizontal rulers, "0".."31"
    QLabel *inchlabel4 = nullptr;
    QLabel *Label5 = nullptr;
    quintora::UpDownArrows *UpDownArrows2 = nullptr;
    QLineEdit *vertpos = nullptr;
    QLabel *inchlabel5 = nullptr;
    QFrame *Separator2 = nullptr;
    QPushButton *PushButton5 = nullptr;  // "Clear all Rulers"
    // "Layout Rulers"
    QLabel *LayoutLabel = nullptr;
    QLabel *Label12 = nullptr;
    QTableWidget *horizontalrulerbox = nullptr;  // rulerlayoutval[0..15]
    QPushButton *PushButton3 = nullptr;          // "Clear all horizontal rulers"
    QLabel *Label13 = nullptr;
    QTableWidget *verticalrulerbox = nullptr;    // rulerlayoutval[16..31]
    QPushButton *PushButton4 = nullptr;          // "Clear all vertical rulers"
    // Below the tabs
    QPushButton *PushButton1 = nullptr;  // "Reset All"
    QPushButton *PushButton2 = nullptr;  // "Close", default button

    // Window and "Basic" tab
    void Event_Activate();
    void CheckBox1_Action();
    void margincheck_Action();
    void marginsize_TextChange();
    void backgroundcheck_Action();
    void PushButton1_Action();
    void PushButton2_Action();
    // "Multiple-Up Rulers"
    void hrulers_Open();
    void vrulers_Open();
    void hrulers_Change();
    void vrulers_Change();
    void horpos_TextChange();
    void vertpos_TextChange();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void UpDownArrows2_Up();
    void UpDownArrows2_Down();
    void marginbounds_Action();
    void PushButton5_Action();
    // "Layout Rulers"
    void horizontalrulerbox_Open();
    void verticalrulerbox_Open();
    void rulerbox_CellClick(QTableWidget *list, int row);
    void rulerbox_CellTextChange(QTableWidget *list, int row, const QString &text);
    void PushButton3_Action();
    void PushButton4_Action();

    // The editor of the ruler cell being edited (nullptr when none) and its row.
    QLineEdit *rulerEditor(QTableWidget *list) const;
    int rulerEditorRow(QTableWidget *list) const;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildBasicTab(QWidget *page);
    void buildMultipleUpTab(QWidget *page);
    void buildLayoutRulersTab(QWidget *page);
    QTableWidget *buildRulerList(QWidget *page, const char *name);
    void fillRulerRows(QTableWidget *list);
    void clearRulerList(QTableWidget *list);
    void repaintLayout();
    void paintExplanations();
    int rulerBase(const QTableWidget *list) const { return list == verticalrulerbox ? 16 : 0; }

    quintora::RulerListDelegate *horizontalDelegate = nullptr;
    quintora::RulerListDelegate *verticalDelegate = nullptr;
    bool placed = false;
};
