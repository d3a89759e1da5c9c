#pragma once
// "Round Values": rounds the left and top coordinates of every position to a chosen step.

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

class roundwindow : public QDialog {
    Q_OBJECT
public:
    static roundwindow *instance();   // created on first use, forgotten when closed
    static roundwindow *existing();
    roundwindow();

    QLabel *StaticText1 = nullptr;
    QComboBox *roundpop = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Separator1 = nullptr;
    QPushButton *PushButton1 = nullptr;   // "Cancel"
    QPushButton *PushButton2 = nullptr;   // "OK"

    void roundpop_Open();
    void Event_Activate();
    void PushButton1_Action();
    void PushButton2_Action();

    void reject() override;   // Escape

protected:
    void closeEvent(QCloseEvent *event) override;
};
