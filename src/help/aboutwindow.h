#pragma once
// The about window: the application's icon, its version, a notice of rights, and buttons to the
// web site and to support.

#include <QWidget>

class QLabel;
class QPushButton;

namespace quintora {
class Canvas;
}

class aboutwindow : public QWidget {
    Q_OBJECT
public:
    static aboutwindow *instance();
    static aboutwindow *existing();
    aboutwindow();

    QWidget *Canvas1 = nullptr;        // the icon, 123 x 123
    QLabel *Label1 = nullptr;          // "Quintora v8.23"
    QLabel *Label2 = nullptr;          // notice of rights
    QPushButton *PushButton2 = nullptr;   // the web site
    QPushButton *PushButton1 = nullptr;   // "Email Support"

    void Label1_Open();
    void Canvas1_MouseDown();
    void Label1_MouseDown();
    void PushButton1_Action();
    void PushButton2_Action();
    bool _FileCloseWindow_Action();

    // The verse a click on the icon or the version line shows.
    static QString verse();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
