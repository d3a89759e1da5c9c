#pragma once
// The unit converter: one typed length shown in all seven units, exactly.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class mrunit : public QWidget {
    Q_OBJECT
public:
    static mrunit *instance();
    static mrunit *existing();
    mrunit();

    QLabel *Label1 = nullptr;               // "Convert"
    QLineEdit *ToConvertNumber = nullptr;
    QComboBox *unitpopupMenu = nullptr;
    QTableWidget *unitTable = nullptr;
    QLabel *hint = nullptr;                 // shown under the table for a text that is not a number

    void converisonMethod();   // rebuilds the table from the field and the unit
    void unitpopupMenu_Open();
    void unitTable_Open();
    void unitTable_CellClick(int row, int column);
    bool _FileCloseWindow_Action();
};
