// The help window: topics and pages, openers and closing, painting in both appearances, the Add
// calculator and the hover arrows; and the inch-to-centimetre text of the example jobs.

#include "app/app.h"
#include "ui/appearance.h"
#include "help/examplejobs.h"
#include "help/helppages.h"
#include "help/helpwindowprime.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"

#include <QApplication>
#include <QEnterEvent>
#include <QListWidget>
#include <QTest>

#include <span>

#include <gtest/gtest.h>

namespace {

// TearDown also resets the default locale, because the calculator test switches to German.
class HelpWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        delete helpwindowprime::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setPalette(QPalette());
        QLocale::setDefault(QLocale::c());
    }
    // Ctrl+W and closing delete the window only once deferred deletions run, so tests call this
    // before checking existing().
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // A list row and a panel page share the same index; the title label shows that row's title.
    static void expectTopic(helpwindowprime *w, int row)
    {
        EXPECT_EQ(w->helppanel->currentIndex(), row);
        EXPECT_EQ(w->titleofhelp->text(), quintora::help::topicTitles().at(row));
    }
    quintora::test::ScriptedDialogs dialogs;
};


} // namespace

// Samples titles across the 38 topics; the em-dash titles are written as UTF-8 bytes here.
TEST(HelpTopics, TheThirtyEightRowsExactly)
{
    const QStringList &t = quintora::help::topicTitles();
    ASSERT_EQ(t.size(), 38);
    EXPECT_EQ(t[0], "Welcome");
    EXPECT_EQ(t[4], "Add Function");
    EXPECT_EQ(t[15], "MICR Settings Window");
    EXPECT_EQ(t[16], QString::fromUtf8("Numbering Assistant \xE2\x80\x94 Part 1"));
    EXPECT_EQ(t[22], QString::fromUtf8("Quick Layout \xE2\x80\x94 Part 2"));
    EXPECT_EQ(t[27], "Example:  1-Up Sequential Form");
    EXPECT_EQ(t[29], "Example:  6-Up with 2 Duplicate");
    EXPECT_EQ(t[34], "Example:  3-Up Checks");
    EXPECT_EQ(t[37], "Frequently Asked Questions (3)");
}

// Results are exact decimal products with trailing zeros dropped, e.g. 2.10 × 2.54 = 5.334 and
// 10.00 × 2.54 = 25.4. The twelve-digit case keeps all digits: 123456789012.34 × 2.54 =
// 313580244091.3436. Empty or malformed text gives an empty string. ".5" is accepted, and a sign
// is kept.
TEST(HelpExampleCentimetres, InchTextTimesTwoPointFiveFourExactly)
{
    const std::pair<const char *, const char *> cases[] = {
        {"2.10", "5.334"}, {"4.3", "10.922"}, {"10.00", "25.4"}, {"0.87", "2.2098"}, {"1.00", "2.54"},
        {"3.0", "7.62"},   {"2.5", "6.35"},   {"9", "22.86"},    {"0", "0"},         {"-1.5", "-3.81"},
        {"", ""},          {"abc", ""},       {"1.2.3", ""},     {".5", "1.27"},     {"123456789012.34", "313580244091.3436"},
    };
    for (const auto &[inches, cm] : cases)
        EXPECT_EQ(quintora::help::inchTextToCentimetres(QString::fromLatin1(inches)), QString::fromLatin1(cm)) << inches;
}

TEST_F(HelpWindow, FrameAndEveryRowByClickKeysAndCode)
{
    App::instance()->_HelpHelpExamples_Action();
    helpwindowprime *w = helpwindowprime::existing();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Help");
    EXPECT_EQ(w->size(), QSize(825, 543));
    // Equal minimum and maximum sizes keep the window at a fixed size.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->selectbox->geometry(), QRect(0, 0, 236, 543));
    EXPECT_EQ(w->selectbox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(w->Rectangle1->geometry(), QRect(235, -2, 590, 38));
    // The panel holds 39 pages while the list has 38 rows.
    EXPECT_EQ(w->helppanel->count(), 39);
    ASSERT_EQ(w->selectbox->count(), 38);
    for (int r = 0; r < 38; ++r)
        EXPECT_EQ(w->selectbox->item(r)->text(), quintora::help::topicTitles().at(r));
    // The live controls sit on their pages.
    EXPECT_EQ(w->TextField1->parentWidget(), w->helppanel->widget(4));
    EXPECT_EQ(w->Canvas54->parentWidget(), w->helppanel->widget(22));
    EXPECT_EQ(w->Canvas53->parentWidget(), w->helppanel->widget(22));
    for (int i = 0; i < 8; ++i) {
        // Pages 27 to 34 are the eight example topics, one data button each.
        EXPECT_EQ(w->PushButton[size_t(i)]->parentWidget(), w->helppanel->widget(27 + i));
        EXPECT_EQ(w->PushButton[size_t(i)]->text(), "Input Example Data");
        EXPECT_EQ(w->PushButton[size_t(i)]->size(), QSize(191, 20));
    }
    expectTopic(w, 0);

    // Code, then a click on each row.
    for (int r = 37; r >= 0; --r) {
        w->selectbox->setCurrentRow(r);
        expectTopic(w, r);
    }
    for (int r = 0; r < 38; ++r) {
        // With no vertical scrollbar, a row outside the viewport must be scrolled into view first;
        // otherwise its rectangle lies outside the viewport and the click would miss it.
        w->selectbox->scrollToItem(w->selectbox->item(r));
        QTest::mouseClick(w->selectbox->viewport(), Qt::LeftButton, {},
                          w->selectbox->visualItemRect(w->selectbox->item(r)).center());
        expectTopic(w, r);
    }
    // The arrow keys walk the list up to the top, scrolling as they go.
    w->selectbox->setFocus();
    for (int r = 36; r >= 0; --r) {
        QTest::keyClick(w->selectbox, Qt::Key_Up);
        expectTopic(w, r);
    }
    for (int r = 1; r < 38; ++r) {
        QTest::keyClick(w->selectbox, Qt::Key_Down);
        expectTopic(w, r);
    }
    // After the Down keys the last row must be scrolled into view.
    EXPECT_TRUE(w->selectbox->viewport()->rect().intersects(w->selectbox->visualItemRect(w->selectbox->item(37))));

    // Clearing the selection keeps the page and the title.
    w->selectbox->setCurrentRow(12);
    w->selectbox->clearSelection();
    EXPECT_TRUE(w->selectbox->selectedItems().isEmpty());
    expectTopic(w, 12);
    // A Ctrl-click on the current row toggles its selection but must not change the topic.
    QTest::mouseClick(w->selectbox->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      w->selectbox->visualItemRect(w->selectbox->item(12)).center());
    expectTopic(w, 12);
}

TEST_F(HelpWindow, OpenersAndClosing)
{
    App *app = App::instance();
    // The Features menu on a closed window: a new one on the first example.
    app->_FeaturesExamples_Action();
    helpwindowprime *w = helpwindowprime::existing();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->selectbox->currentRow(), 27);
    expectTopic(w, 27);
    EXPECT_EQ(w->titleofhelp->text(), "Example:  1-Up Sequential Form");

    // Help and Examples keeps an open window's topic; the Features menu changes it again.
    w->selectbox->setCurrentRow(9);
    app->_HelpHelpExamples_Action();
    EXPECT_EQ(helpwindowprime::existing(), w);
    expectTopic(w, 9);
    app->_FeaturesExamples_Action();
    EXPECT_EQ(helpwindowprime::existing(), w);
    expectTopic(w, 27);
    helpwindowprime::showTopic(15);
    expectTopic(w, 15);
    // 38 is rejected even though the panel has a 39th page; valid topics are 0 to 37.
    helpwindowprime::showTopic(-1);   // out of range: the topic stays
    helpwindowprime::showTopic(38);
    expectTopic(w, 15);

    // Ctrl+W deletes it; the next opening starts on "Welcome" with the calculator at "0".
    w->TextField1->setText(QStringLiteral("7"));
    quintora::test::pressCtrlW(w);
    settle();
    EXPECT_FALSE(helpwindowprime::existing());
    app->_HelpHelpExamples_Action();
    w = helpwindowprime::existing();
    ASSERT_TRUE(w);
    expectTopic(w, 0);
    EXPECT_EQ(w->TextField1->text(), "0");
    EXPECT_EQ(w->startval->text(), "1 + 0 = 1");
    EXPECT_EQ(w->endval->text(), "100 + 0 = 100");
    EXPECT_EQ(w->Canvas54->pictureName(), "leftarrowlight");
    EXPECT_EQ(w->Canvas53->pictureName(), "rightarrowlight");

    // The close box and the menu's Close Window do the same.
    w->close();
    settle();
    EXPECT_FALSE(helpwindowprime::existing());
    app->_FeaturesExamples_Action();
    // The action returns true, and the window is gone only after deferred deletions run.
    EXPECT_TRUE(helpwindowprime::existing()->_FileCloseWindow_Action());
    settle();
    EXPECT_FALSE(helpwindowprime::existing());
}

TEST_F(HelpWindow, RowsBandAndWindowInBothAppearances)
{
    struct Case {
        bool dark;
        QColor even, odd, window;
    };
    // Row bands alternate by palette. The window colour beside the page also follows the palette.
    const Case cases[] = {
        {false, QColor(238, 243, 254), QColor(255, 255, 255), QColor(255, 255, 255)},
        {true, QColor(0, 13, 32), QColor(0, 0, 0), QColor(41, 36, 48)},
    };
    for (const Case &c : cases) {
        QApplication::setPalette(c.dark ? quintora::darkDesktopPalette() : QPalette());
        helpwindowprime::showTopic(5);
        helpwindowprime *w = helpwindowprime::existing();
        const QImage shot = w->grab().toImage();
        // visualItemRect is relative to the viewport. Adding the viewport's position gives list
        // coordinates, and the list sits at the window origin, so these are window coordinates in
        // the grab.
        const QRect row0 = w->selectbox->visualItemRect(w->selectbox->item(0)).translated(w->selectbox->viewport()->pos());
        const QRect row1 = w->selectbox->visualItemRect(w->selectbox->item(1)).translated(w->selectbox->viewport()->pos());
        const QRect row5 = w->selectbox->visualItemRect(w->selectbox->item(5)).translated(w->selectbox->viewport()->pos());
        EXPECT_EQ(QColor(shot.pixel(row0.left() + 150, row0.center().y())), c.even) << c.dark;
        EXPECT_EQ(QColor(shot.pixel(row1.left() + 150, row1.center().y())), c.odd) << c.dark;
        // The right-most pixel of each row is the same gray in both appearances.
        EXPECT_EQ(QColor(shot.pixel(row0.right(), row0.center().y())), QColor(230, 230, 230)) << c.dark;
        EXPECT_EQ(QColor(shot.pixel(row1.right(), row1.center().y())), QColor(230, 230, 230)) << c.dark;
        const QColor selected(shot.pixel(row5.left() + 150, row5.center().y()));
        EXPECT_NE(selected, c.odd) << "the selected row is highlighted";
        EXPECT_NE(selected, c.even);
        // A point in the title bar rectangle; its blue does not change with the palette.
        EXPECT_EQ(QColor(shot.pixel(700, 10)), QColor(0, 64, 128)) << c.dark;
        EXPECT_EQ(QColor(shot.pixel(239, 300)), c.window) << c.dark;   // beside the page, which stays white
        delete w;
    }
}

// The sums are 1 plus the typed value and 100 plus the typed value, in the locale's decimal
// separator. Unreadable or empty text counts as 0. 16777217 is 2^24 + 1, the first integer a
// 32-bit float cannot hold, so the exact sums rule out float arithmetic.
TEST_F(HelpWindow, AddCalculatorInPointAndCommaLocales)
{
    struct Case {
        const char *typed;
        const char *start, *end;
    };
    const Case point[] = {
        {"100", "1 + 100 = 101", "100 + 100 = 200"}, {"2.5", "1 + 2.5 = 3.5", "100 + 2.5 = 102.5"},
        {"-5", "1 + -5 = -4", "100 + -5 = 95"},      {"5", "1 + 5 = 6", "100 + 5 = 105"},
        {"-1", "1 + -1 = 0", "100 + -1 = 99"},       {"abc", "1 + 0 = 1", "100 + 0 = 100"},
        {"", "1 + 0 = 1", "100 + 0 = 100"},          {"16777217", "1 + 16777217 = 16777218", "100 + 16777217 = 16777317"},
    };
    const Case comma[] = {
        {"100", "1 + 100 = 101", "100 + 100 = 200"}, {"2,5", "1 + 2,5 = 3,5", "100 + 2,5 = 102,5"},
        {"-5", "1 + -5 = -4", "100 + -5 = 95"},      {"letters", "1 + 0 = 1", "100 + 0 = 100"},
        {"", "1 + 0 = 1", "100 + 0 = 100"},          {"16777217", "1 + 16777217 = 16777218", "100 + 16777217 = 16777317"},
    };
    for (const bool inComma : {false, true}) {
        // The locale is set before the window is built, and the window is deleted at the end of
        // each round.
        QLocale::setDefault(inComma ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        helpwindowprime::showTopic(4);
        helpwindowprime *w = helpwindowprime::existing();
        // The field and both sums are right aligned, so their digits line up at the right.
        for (const Qt::Alignment a : {w->TextField1->alignment(), w->startval->alignment(), w->endval->alignment()})
            EXPECT_EQ(a & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        for (const Case &c : inComma ? std::span<const Case>(comma) : std::span<const Case>(point)) {
            // Setting another text first makes the next setText a real change, so the sums update
            // even if the field already held the case's text.
            w->TextField1->setText(QStringLiteral("x"));
            w->TextField1->setText(QString::fromLatin1(c.typed));
            EXPECT_EQ(w->startval->text(), c.start) << c.typed;
            EXPECT_EQ(w->endval->text(), c.end) << c.typed;
        }
        // Typed keys reach it as well.
        w->TextField1->clear();
        // Key clicks go through typing rather than setText, and must update the sums too.
        QTest::keyClicks(w->TextField1, QStringLiteral("12"));
        EXPECT_EQ(w->startval->text(), "1 + 12 = 13");
        delete w;
    }
}

TEST_F(HelpWindow, HoverArrowsSwapOnEnterAndLeaveOnly)
{
    helpwindowprime::showTopic(22);
    helpwindowprime *w = helpwindowprime::existing();
    struct Case {
        quintora::PictureBox *arrow;
        const char *outside, *inside;
    };
    // Entering swaps each arrow to its dark picture, a click leaves it, and leaving swaps it back.
    for (const Case &c : {Case{w->Canvas54, "leftarrowlight", "leftarrowdark"}, Case{w->Canvas53, "rightarrowlight", "rightarrowdark"}}) {
        EXPECT_EQ(c.arrow->pictureName(), c.outside);
        // Local, window and screen positions are all (2,2), a point inside the arrow.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(c.arrow, &enter);
        EXPECT_EQ(c.arrow->pictureName(), c.inside);
        QTest::mouseClick(c.arrow, Qt::LeftButton);
        EXPECT_EQ(c.arrow->pictureName(), c.inside);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(c.arrow, &leave);
        EXPECT_EQ(c.arrow->pictureName(), c.outside);
    }
    // Clicking either arrow leaves the window on topic 22.
    expectTopic(w, 22);
}
