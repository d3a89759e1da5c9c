#pragma once
// "Font Override": gives one position a font of its own, or takes it away, while the job is in
// multiple-fonts mode.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class fontwindow : public QDialog {
    Q_OBJECT
public:
    static fontwindow *instance();   // created on first use, forgotten when closed
    static fontwindow *existing();
    fontwindow();

    QLabel *nameofbackground = nullptr;   // heading
    QPushButton *PushButton5 = nullptr;   // "<"
    QComboBox *PopupMenu1 = nullptr;      // positions "1".."128"
    QPushButton *PushButton4 = nullptr;   // ">"
    QLabel *masterfontname = nullptr;
    QComboBox *fontlist = nullptr;        // the installed fonts' PostScript names
    QPushButton *PushButton2 = nullptr;   // "Revert to Master Font"
    QPushButton *PushButton1 = nullptr;   // "Apply Override"

    void PopupMenu1_Open();
    void PushButton2_Open();
    void Event_Open();
    void Event_Activate();
    void PopupMenu1_Change();
    void PushButton5_Action();
    void PushButton4_Action();
    void PushButton1_Action();
    void PushButton2_Action();

    void reject() override;   // Escape

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void chooseFirstFont();
};
