#include "mainwindow/numbering.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
QT_END_NAMESPACE

namespace {

struct Placement {
    const char *name;
    int left, top, width, height;  // content-area coordinates at 1150 x 625
    int dxLeft, dxWidth;           // how much each grows per point of extra width
    int dyTop, dyHeight;           // how much each grows per point of extra height
};

// Every control the window layout moves or sizes, at the minimum size, with how it follows the
// window: left/width follow the width, top/height follow the height.
const Placement kPlacements[] = {
    {"PagePanel1", 348, 82, 1100, 518, 0, 1, 0, 1},
    {"quickcanvas", 375, 86, 736, 463, 0, 1, 0, 1},
    {"ScrollBarwide", 374, 548, 749, 15, 0, 1, 1, 0},
    {"Canvas9", 375, 563, 750, 56, 0, 1, 1, 0},
    {"ScrollBarTall", 1110, 86, 15, 466, 1, 0, 0, 1},
    {"positionslistbox", 375, 85, 752, 481, 0, 1, 0, 1},
    {"Canvas13", 374, 563, 750, 48, 0, 1, 1, 0},
    {"PushButton14", 973, 573, 139, 20, 1, 0, 1, 0},
    {"PushButton15", 824, 573, 139, 20, 1, 0, 1, 0},
    {"datalistbox", 374, 121, 751, 440, 0, 1, 0, 1},
    {"HTMLViewer1", 375, 82, 749, 481, 0, 1, 0, 1},
    {"Canvas25", 374, 563, 750, 48, 0, 1, 1, 0},
    {"PushButton16", 922, 575, 188, 20, 1, 0, 1, 0},
    {"Canvas12", 374, 563, 750, 61, 0, 1, 1, 0},
    {"Canvas15", 374, 82, 750, 42, 0, 1, 0, 0},
    {"datafilename", 635, 92, 467, 21, 1, 0, 0, 0},
    {"GroupBox1", 394, 145, 708, 267, 0, 1, 0, 0},
    {"GroupBox5", 394, 420, 708, 170, 0, 1, 0, 1},
    {"Rectangle33", 374, 82, 751, 543, 0, 1, 0, 1},
    // riders: they keep their offset on the bar or group that holds them
    {"cleardatabutton", 391, 573, 160, 20, 0, 0, 1, 0},
    {"zoommenu", 890, 574, 70, 20, 0, 0, 1, 0},
    {"audit_prefix", 597, 275, 80, 22, 0, 0, 0, 0},
    // the left column and the tabs never move
    {"numberingtabpanel", 20, 20, 326, 252, 0, 0, 0, 0},
    {"TabPanel2", 20, 363, 324, 239, 0, 0, 0, 0},
    {"tab1", 375, 39, 126, 25, 0, 0, 0, 0},
    {"tab5", 750, 39, 126, 25, 0, 0, 0, 0},
    {"start", 164, 59, 80, 22, 0, 0, 0, 0},
};

void checkLayout(numbering &w, int extraW, int extraH)
{
    w.setContentSize(QSize(1150 + extraW, 625 + extraH));
    ASSERT_EQ(w.contentArea->size(), QSize(1150 + extraW, 625 + extraH));
    for (const Placement &p : kPlacements) {
        auto *c = w.findChild<QWidget *>(QString::fromLatin1(p.name));
        ASSERT_NE(c, nullptr) << p.name;
        const QRect expected(p.left + p.dxLeft * extraW, p.top + p.dyTop * extraH,
                             p.width + p.dxWidth * extraW, p.height + p.dyHeight * extraH);
        EXPECT_EQ(w.formRect(c), expected) << p.name << " at +" << extraW << " x +" << extraH;
    }
}

} // namespace

TEST(MainWindowLayout, FollowsTheWindowSize)
{
    auto w = std::make_unique<numbering>(numbering::FormOnly{});
    checkLayout(*w, 0, 0);
    checkLayout(*w, 100, 0);
    checkLayout(*w, 0, 100);
    checkLayout(*w, 650, 375);
    checkLayout(*w, 0, 0); // back again: the rules keep no state
}

TEST(MainWindowLayout, ShownWindowLaysOutItsContentArea)
{
    auto w = std::make_unique<numbering>(numbering::FormOnly{});
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->contentArea->size(), QSize(1150, 625));
    EXPECT_EQ(w->jobTitle(), QStringLiteral("Quintora"));
    w->setContentSize(QSize(1400, 800));
    QApplication::processEvents();
    EXPECT_EQ(w->contentArea->size(), QSize(1400, 800));
    EXPECT_EQ(w->formRect(w->positionslistbox), QRect(375, 85, 1002, 656));
    // bounds of the content area
    w->setContentSize(QSize(100, 100));
    QApplication::processEvents();
    EXPECT_EQ(w->contentArea->size(), QSize(1150, 625));
}

TEST(MainWindowLayout, StateControlsStayOutOfSightAtEverySize)
{
    auto w = std::make_unique<numbering>(numbering::FormOnly{});
    w->show();
    for (const QSize size : {QSize(1150, 625), QSize(1600, 1700), QSize(3000, 3000)}) {
        w->setContentSize(size);
        QApplication::processEvents();
        for (const char *name : {"typemenu", "PageWarningText", "stylepopup", "sizePopupMenu", "nleft", "ntop",
                                 "check1", "check2", "check3"}) {
            auto *c = w->contentArea->findChild<QWidget *>(QString::fromLatin1(name));
            ASSERT_NE(c, nullptr) << name;
            EXPECT_FALSE(c->isVisible()) << name << " at " << size.width() << " x " << size.height();
            // Nothing there takes a click either.
            const QRect place = w->formRect(c);
            if (w->contentArea->rect().contains(place.center()))
                EXPECT_NE(w->contentArea->childAt(place.center()), c) << name;
        }
    }
}
