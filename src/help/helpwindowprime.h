#pragma once
// The help window: a topic list on the left, a title band and a page panel on the right. The
// pages' texts and pictures come from help/helppages.h; this window adds the live parts: the Add
// calculator of page 4, the hover arrows of page 22 and the eight "Input Example Data" buttons of
// pages 27 to 34.

#include "ui/titleband.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <array>

namespace quintora {
template <class W>
class WindowInstance;
}

// A picture that changes while the pointer is over it; clicks do nothing.
class HoverPicture : public QWidget {
    Q_OBJECT
public:
    HoverPicture(const QString &outside, const QString &inside, QWidget *parent);
    QString pictureName() const { return current; }
    void setPicture(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString outsideName;
    QString insideName;
    QString current;
    QPixmap picture;
};

class helpwindowprime : public quintora::AppearanceWindow {
    Q_OBJECT
public:
    // The one instance, created (and shown, on "Welcome") when there is none.
    static helpwindowprime *instance();
    static helpwindowprime *existing();

    // Shows the window, brings it to the front, then selects topic `row`.
    static void showTopic(int row);

    QListWidget *selectbox = nullptr;
    QFrame *Rectangle1 = nullptr;
    QLabel *titleofhelp = nullptr;
    QStackedWidget *helppanel = nullptr;
    QLineEdit *TextField1 = nullptr;
    QLabel *startval = nullptr;
    QLabel *endval = nullptr;
    HoverPicture *Canvas54 = nullptr;
    HoverPicture *Canvas53 = nullptr;
    std::array<QPushButton *, 8> PushButton{};   // PushButton1 .. PushButton8

    void selectbox_Open();
    void selectbox_Change();
    void TextField1_TextChange();
    void PushButton_Action(int example);          // 1 .. 8
    bool _FileCloseWindow_Action();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    helpwindowprime();
    friend class quintora::WindowInstance<helpwindowprime>;
    void buildPages();
};
