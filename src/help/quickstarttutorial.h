#pragma once
// The quick start tutorial: a floating window of six pages that walks a new user through one
// job (import a background, place numbers, the layout's toolbar, an Add value, export). It only
// displays; its one hand-over is to the help window.

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include <array>

namespace quintora {
template <class W>
class WindowInstance;
}

// A picture drawn at its size in points from its top-left corner (shrunk to fit a smaller box). Pictures grabbed from our own
// windows show their dark variant in the dark appearance; icons and illustrations stay the same.
// Given a second picture, it shows that one while the pointer is over it; clicks do nothing.
class TutorialPicture : public QWidget {
    Q_OBJECT
public:
    TutorialPicture(const QString &picture, QWidget *parent, const QString &pointerOver = {});
    void setFollowsAppearance(bool follows) { followsAppearance = follows; }
    // The picture resource shown now.
    QString resource() const;
    QString pictureName() const { return name; }
    // The size the picture is drawn at, in points; empty when there is no such picture.
    QSizeF drawnSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString name;
    QString normalName;
    QString overName;
    bool followsAppearance = false;
};

class quickstarttutorial : public QWidget {
    Q_OBJECT
public:
    // The one instance, created (and shown, on its first page) when there is none.
    static quickstarttutorial *instance();
    static quickstarttutorial *existing();

    static constexpr int kFinishedPage = 6;   // empty; marks the tutorial as finished, never shown

    QFrame *Rectangle1 = nullptr;
    QLabel *titleofhelp = nullptr;
    QStackedWidget *PagePanel1 = nullptr;
    QPushButton *PushButton1 = nullptr;   // "Next", "Close" on the last page
    QPushButton *PushButton2 = nullptr;   // "Previous"
    QPushButton *PushButton3 = nullptr;   // "Show more Help Files and Examples"
    TutorialPicture *Canvas9 = nullptr;    // right arrow
    TutorialPicture *Canvas10 = nullptr;   // left arrow

    // A page's label or picture by name ("Label2", "Canvas11", "positionlargetext1").
    QWidget *element(const QString &name) const;

    void PagePanel1_Change();
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    bool _FileCloseWindow_Action();

protected:
    void showEvent(QShowEvent *event) override;

private:
    quickstarttutorial();
    template <class W>
    friend class quintora::WindowInstance;

    QWidget *newPage();
    QLabel *label(QWidget *page, const char *name, const QRect &place, int pixelSize = 12);
    TutorialPicture *picture(QWidget *page, const char *name, const char *pictureName, const QRect &place);
    void buildPages();
    void resetToFirstPage();
};
