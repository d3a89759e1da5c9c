#pragma once
// "Explore the Interface": two pictures of the main window with orange hot-spots over its
// features; while the pointer rests on one, the panel beside the picture names and explains the
// feature. It only displays: nothing of the job, the main window or the preferences is touched.

#include "ui/picturebox.h"
#include "ui/titleband.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>

#include <vector>

namespace quintora {
template <class W>
class WindowInstance;
}

// A round hot-spot on a picture: orange, black while the pointer is over it. Only its circle
// takes the pointer.
class WalkthroughOval : public QWidget {
    Q_OBJECT
public:
    WalkthroughOval(const QString &name, int page, int diameter, QWidget *parent);
    int page() const { return ownPage; }
    QColor fill() const { return fillColour; }
    void setFill(const QColor &colour);

signals:
    void MouseEnter(WalkthroughOval *oval);
    void MouseExit(WalkthroughOval *oval);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int ownPage;
    QColor fillColour;
};

class walkthroughwindow : public quintora::AppearanceWindow {
    Q_OBJECT
public:
    // The one instance, created (and shown) when there is none.
    static walkthroughwindow *instance();
    static walkthroughwindow *existing();

    QFrame *Rectangle1 = nullptr;
    QLabel *titleofhelp = nullptr;
    QStackedWidget *PagePanel1 = nullptr;
    quintora::PictureBox *Canvas1 = nullptr;
    quintora::PictureBox *Canvas2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *maindescriptiontext = nullptr;
    QLabel *maindescriptiontext1 = nullptr;
    QLabel *bodytext = nullptr;
    QLabel *bodytext1 = nullptr;
    QPushButton *PushButton1 = nullptr;   // "Next", page 1
    QPushButton *PushButton2 = nullptr;   // "Previous", page 1, always disabled
    QPushButton *PushButton3 = nullptr;   // "Close Window", page 2
    QPushButton *PushButton4 = nullptr;   // "Previous", page 2
    std::vector<WalkthroughOval *> ovals; // Oval12 .. Oval29, Oval35 .. Oval42

    WalkthroughOval *oval(const QString &name) const;

    void PushButton1_Action();
    void PushButton4_Action();
    void PushButton3_Action();
    void PagePanel1_Change();
    void Oval_MouseEnter(WalkthroughOval *oval);
    void Oval_MouseExit(WalkthroughOval *oval);
    bool _FileCloseWindow_Action();

protected:
    // Return and Enter press the shown page's default button ("Next", "Close Window").
    void keyPressEvent(QKeyEvent *event) override;

private:
    walkthroughwindow();
    template <class W>
    friend class quintora::WindowInstance;

    void buildPage(int page);
    QLabel *heading(int page) const { return page == 0 ? maindescriptiontext : maindescriptiontext1; }
    QLabel *body(int page) const { return page == 0 ? bodytext : bodytext1; }
};
