// Round values and add or subtract, driven through their windows.

#include "toolwindowtest.h"

#include "tools/addnumberwindow.h"
#include "tools/roundwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using RoundValues = ToolWindowTest;
using AddOrSubtract = ToolWindowTest;
} // namespace

// Going by the cases, step index 1 rounds to tenths, 2 to quarters, 3 to halves (its item reads
// 0.50) and 4 to whole units. Ties come out as the table says, not by one rule: 1.25 in tenths
// gives 1.2, while 0.15 gives 0.2. Empty, zero and negative cells come back unchanged.
TEST_F(RoundValues, RoundsEveryPositiveCoordinateByTheChosenStep)
{
    const struct {
        const char *value;
        int step;
        const char *expected;
    } cases[] = {
        {"1.13", 0, "1.15"}, {"1.12", 2, "1"},  {"2.74", 4, "3"},   {"1.25", 3, "1.5"},  {"1.125", 2, "1.25"},
        {"1.25", 1, "1.2"},  {"0.35", 1, "0.3"}, {"1.125", 0, "1.1"}, {"0.15", 1, "0.2"}, {"0.01", 0, "0"},
        {"", 2, ""},         {"0", 4, "0"},      {"-1.3", 4, "-1.3"},
    };
    for (const auto &c : cases) {
        setCell(1, 6, QString::fromLatin1(c.value));
        setCell(127, 7, QString::fromLatin1(c.value));   // the last row is visited too
        roundwindow *r = roundwindow::instance();
        r->show();
        r->roundpop->setCurrentIndex(c.step);
        // OK is PushButton2; it rounds both cells and hides the window, which is why each case
        // shows it again.
        r->PushButton2->click();
        EXPECT_FALSE(r->isVisible());
        EXPECT_EQ(cell(1, 6), QString::fromLatin1(c.expected)) << c.value << " at step " << c.step;
        EXPECT_EQ(cell(127, 7), QString::fromLatin1(c.expected)) << c.value << " at step " << c.step;
    }
    // The test expects 1 after thirteen runs, several of which changed cells, so the counter marks
    // that the document changed rather than counting the runs.
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());
}

TEST_F(RoundValues, CaptionStepAndClosing)
{
    roundwindow *r = roundwindow::instance();
    EXPECT_EQ(r->windowTitle(), "Round Values");
    // Application modal, so while it is shown it blocks input to the other windows.
    EXPECT_EQ(r->windowModality(), Qt::ApplicationModal);
    r->show();
    EXPECT_EQ(r->StaticText2->text(), "of an inch.");
    EXPECT_EQ(r->roundpop->count(), 5);
    EXPECT_EQ(r->roundpop->itemText(3), "0.50");

    // Cancel and Escape change nothing and keep the step; the next showing reads the unit again.
    setCell(0, 6, "1.13");
    r->roundpop->setCurrentIndex(2);
    r->PushButton1->click();
    EXPECT_FALSE(r->isVisible());
    r->show();
    QTest::keyClick(r, Qt::Key_Escape);
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(cell(0, 6), "1.13");
    EXPECT_EQ(App::instance()->documentchange, 0);
    // Index 1 of the main window's scale makes the job's unit centimetres.
    w->newscale->setCurrentIndex(1);
    r->show();
    EXPECT_EQ(r->StaticText2->text(), "of a cm.");
    EXPECT_EQ(r->roundpop->currentIndex(), 2);
    // Return is OK, in the job's unit.
    QTest::keyClick(r, Qt::Key_Return);
    // Step index 2 still turns 1.13 into 1.25. The number is now read in centimetres, and the step
    // chosen before Cancel was kept.
    EXPECT_EQ(cell(0, 6), "1.25");

    // Ctrl+W closes it: the next one starts from the first step.
    r->show();
    // Here the close key destroys the window. Add or Subtract below only hides on the same key.
    // instance() therefore builds a fresh window.
    pressCloseWindow(r);
    EXPECT_EQ(roundwindow::existing(), nullptr);
    EXPECT_EQ(roundwindow::instance()->roundpop->currentIndex(), 0);
}

TEST_F(AddOrSubtract, AddsToEveryRowKeepsTheFirstAtZeroAndTheRangesFollow)
{
    addnumberwindow *a = addnumberwindow::instance();
    EXPECT_EQ(a->windowTitle(), "Add or Subtract");
    EXPECT_EQ(a->addmenu->currentText(), "Add");
    a->show();
    a->integerval->setText("5");
    a->PushButton1->click();
    EXPECT_FALSE(a->isVisible());
    // The first row keeps 0 while rows 1 to 127 all gain the amount.
    EXPECT_EQ(cell(0, 1), "0");
    for (int r = 1; r < 128; ++r)
        ASSERT_EQ(cell(r, 1), "5") << r;
    // Position 2 runs from 6 to 505 at once (start 1, end 500).
    EXPECT_EQ(cell(1, 2), "6");
    EXPECT_EQ(cell(1, 3), "505");
    EXPECT_EQ(App::instance()->documentchange, 1);
}

// Results stop at zero: 2 − 3 and 4 + (−6) both give 0. A blank cell or amount counts as 0, and
// leading zeros are dropped. Subtracting a negative adds. 16777216 + 1 stays exact although 2^24
// is the last integer from which single precision counts by ones.
TEST_F(AddOrSubtract, AmountsDirectionsAndExactSums)
{
    const struct {
        const char *before;
        const char *amount;
        int direction;   // 0 add, 1 subtract
        const char *after;
    } cases[] = {
        {"2", "3", 1, "0"},     {"07", "", 0, "7"},    {"", "", 0, "0"}, {"0", "2.5", 0, "2.5"},
        {"16777216", "1", 0, "16777217"}, {"4", "-3", 1, "7"}, {"4", "-6", 0, "0"},
    };
    addnumberwindow *a = addnumberwindow::instance();
    for (const auto &c : cases) {
        setCell(3, 1, QString::fromLatin1(c.before));
        a->show();
        a->addmenu->setCurrentIndex(c.direction);
        a->integerval->setText(QString::fromLatin1(c.amount));
        QTest::keyClick(a->integerval, Qt::Key_Return);   // Return presses OK
        EXPECT_EQ(cell(3, 1), QString::fromLatin1(c.after)) << c.before << " by " << c.amount;
    }
}

TEST_F(AddOrSubtract, CancelEscapeAndCloseWindowChangeNothing)
{
    setCell(2, 1, "3");
    addnumberwindow *a = addnumberwindow::instance();
    a->show();
    a->integerval->setText("9");
    a->addmenu->setCurrentIndex(1);
    // In this window PushButton2 is Cancel and PushButton1 is OK.
    a->PushButton2->click();
    EXPECT_FALSE(a->isVisible());
    a->show();
    QTest::keyClick(a->integerval, Qt::Key_Escape);
    EXPECT_FALSE(a->isVisible());
    a->show();
    pressCloseWindow(a);
    ASSERT_EQ(addnumberwindow::existing(), a);   // hidden, not closed
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(cell(2, 1), "3");
    EXPECT_EQ(App::instance()->documentchange, 0);
    // The amount and direction wait for the next showing; the close box forgets them.
    EXPECT_EQ(a->integerval->text(), "9");
    EXPECT_EQ(a->addmenu->currentIndex(), 1);
    a->show();
    a->close();
    // close() only queues the window for deletion. Sending the deferred-delete events makes
    // existing() return null at once.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(addnumberwindow::existing(), nullptr);
    // The rebuilt window starts with an empty amount and on Add, and the cell still holds 3.
    EXPECT_TRUE(addnumberwindow::instance()->integerval->text().isEmpty());
    EXPECT_EQ(addnumberwindow::instance()->addmenu->currentIndex(), 0);
    EXPECT_EQ(cell(2, 1), "3");
}
