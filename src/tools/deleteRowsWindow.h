#pragma once
// "Delete Position Data Rows": resets a range of rows of the positions table to an unused
// position in one action.

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

class deleteRowsWindow : public QWidget {
    Q_OBJECT
public:
    static deleteRowsWindow *instance();   // created on first use, forgotten when closed
    static deleteRowsWindow *existing();
    deleteRowsWindow();

    QLabel *Label1 = nullptr;
    QComboBox *startDelete = nullptr;   // "1".."128": the first row of the range
    QLabel *Label2 = nullptr;
    QComboBox *endDelete = nullptr;     // "1".."128": the last row of the range
    QFrame *Separator1 = nullptr;
    QPushButton *PushButton2 = nullptr; // "Cancel" (Escape): hides the window
    QPushButton *PushButton1 = nullptr; // "Delete"

    void startDelete_Open();
    void endDelete_Open();
    void PushButton1_Action();
    void PushButton2_Action();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool placed = false;
};
