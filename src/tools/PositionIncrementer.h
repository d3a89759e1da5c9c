#pragma once
// The Position Auto-Incrementer: fills the left and top coordinates of the rows after a chosen
// row, each one step further than the row before.

#include <QList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class PositionIncrementer : public QWidget {
    Q_OBJECT
public:
    static PositionIncrementer *instance();   // created on first use, forgotten when closed
    static PositionIncrementer *existing();
    PositionIncrementer();

    QLabel *Label5 = nullptr;
    QComboBox *initialRowVal = nullptr;   // "1".."96": the row the run starts from
    QLabel *Label1 = nullptr;
    QLineEdit *startLeft = nullptr;
    QLineEdit *startRight = nullptr;      // the start's distance from the top
    QFrame *Separator2 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *LeftField = nullptr;       // step of the left distance
    QLineEdit *rightField = nullptr;      // step of the top distance
    QLabel *Label11 = nullptr;
    QComboBox *howManyRows = nullptr;     // "1".."32": how many rows follow
    QLabel *Label12 = nullptr;
    QFrame *Separator1 = nullptr;
    QPushButton *PushButton1 = nullptr;   // "Input Values into Position Data"
    // Unit captions beside startLeft, startRight, LeftField and rightField, in this order.
    QList<QLabel *> LabelSet;

    void howManyRows_Open();
    void initialRowVal_Open();
    void initialRowVal_Change();
    void PushButton1_Action();
    void Event_Activate();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool placed = false;
};
