#pragma once
// The quick start tutorial: a floating window of six pages that walks a new user through one
// job (import a background, place numbers, the layout's toolbar, an Add value, export). It only
// displays; its one hand-over is to the help window.

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>

#include "ui/picturebox.h"

#include <array>

namespace quintora {
template <class W>
class WindowInstance;
}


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
    quintora::PictureBox *Canvas9 = nullptr;    // right arrow
    quintora::PictureBox *Canvas10 = nullptr;   // left arrow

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
    quintora::PictureBox *picture(QWidget *page, const char *name, const char *pictureName, const QRect &place);
    void buildPages();
    void resetToFirstPage();
};
