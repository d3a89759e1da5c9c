#pragma once
// "Add or Subtract": shifts the "Add" value of every position by one amount.

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class addnumberwindow : public QDialog {
    Q_OBJECT
public:
    static addnumberwindow *instance();   // created on first use, forgotten when closed
    static addnumberwindow *existing();
    addnumberwindow();

    QComboBox *addmenu = nullptr;        // "Add", "Subtract"
    QLineEdit *integerval = nullptr;     // the amount
    QLabel *StaticText2 = nullptr;
    QFrame *Separator1 = nullptr;
    QPushButton *PushButton2 = nullptr;  // "Cancel"
    QPushButton *PushButton1 = nullptr;  // "OK"

    void addmenu_Open();
    void Event_Open();
    bool _FileCloseWindow_Action();
    void PushButton1_Action();
    void PushButton2_Action();

    void reject() override;   // Escape

protected:
    void closeEvent(QCloseEvent *event) override;
};
