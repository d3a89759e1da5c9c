#pragma once
// The help window: a topic list on the left, a title band and a page panel on the right. The
// pages' texts and pictures come from help/helppages.h; this window adds the live parts: the Add
// calculator of page 4, the hover arrows of page 22 and the eight "Input Example Data" buttons of
// pages 27 to 34.

#include "ui/picturebox.h"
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
    quintora::PictureBox *Canvas54 = nullptr;
    quintora::PictureBox *Canvas53 = nullptr;
    std::array<QPushButton *, 8> PushButton{};   // PushButton1 .. PushButton8

    void selectbox_Open();
    void selectbox_Change();
    void TextField1_TextChange();
    void PushButton_Action(int example);          // 1 .. 8
    bool _FileCloseWindow_Action();

private:
    helpwindowprime();
    friend class quintora::WindowInstance<helpwindowprime>;
    void buildPages();
};
