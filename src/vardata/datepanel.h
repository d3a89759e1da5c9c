#pragma once
// "Generate Date Range": a start and an end date in three fields each, eight date formats, a
// preview list of every date of the range, and the import of that list into the variable data.
// One instance; closing discards it, Cancel and the import only hide it.

#include "vardata/variabledatatable.h"

#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace quintora {
class StripedTableView;
}

class datepanel : public QWidget {
    Q_OBJECT
public:
    static datepanel *instance();  // created (and opened) on first use; closing forgets it
    static datepanel *existing();
    datepanel();

    // The dates of the last "Generate List", in list order, no leading entry.
    std::shared_ptr<const quintora::VariableDataTable> datearray = quintora::VariableDataTable::empty();

    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QLineEdit *startmonth = nullptr, *startday = nullptr, *startyear = nullptr;
    QPushButton *PushButton1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
    QLineEdit *endmonth = nullptr, *endday = nullptr, *endyear = nullptr;
    QPushButton *PushButton2 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QRadioButton *formatradial1 = nullptr, *FormatRadial2 = nullptr, *FormatRadial3 = nullptr,
                 *FormatRadial4 = nullptr, *FormatRadial5 = nullptr, *FormatRadial6 = nullptr,
                 *FormatRadial7 = nullptr, *FormatRadial8 = nullptr;
    QLabel *Label11 = nullptr;
    quintora::StripedTableView *datebox = nullptr;
    QPushButton *PushButton4 = nullptr;  // "Cancel"
    QPushButton *PushButton5 = nullptr;  // "Generate List"
    QPushButton *PushButton3 = nullptr;  // "Import Dates into Variable Data"

    // The format buttons in order, format 1 first.
    QRadioButton *formatButton(int format) const;
    int selectedFormat() const;  // 1..8, 0 when none

    void PushButton1_Action();    // today's date into the start fields
    void PushButton2_Action();    // today's date into the end fields
    void startyear_TextChange();  // the year mask
    void endyear_TextChange();
    void PushButton4_Action();    // Cancel: hides the window
    void PushButton5_Action();    // Generate List
    void PushButton3_Action();    // Import Dates into Variable Data
    bool _FileCloseWindow_Action();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
