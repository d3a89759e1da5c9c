// "Delete Position Data Rows" and the Position Auto-Incrementer: the cells they write, and their
// windows driven against the main window's positions table.

#include "positiontoolstest.h"

#include "app/menubar1.h"
#include "tools/positiontools.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <limits>

using quintora::CellWrite;
using quintora::IncrementRun;

namespace {

// Fixture for the Delete Position Data Rows window, driven against the shared main window table.
class DeleteRows : public quintora::test::ToolWindowTest {};

} // namespace

// ---- Delete Position Data Rows ----

TEST_F(DeleteRows, WindowFormCancelAndClose)
{
    frontMainWindow();
    // The menu item creates the window on first use; existing() then gives it without creating
    // another.
    MenuBar1::instance()->item("ClearCleardesignatedrows")->trigger();
    deleteRowsWindow *d = deleteRowsWindow::existing();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->size(), QSize(402, 102));
    EXPECT_EQ(d->windowTitle(), "Delete Position Data Rows");
    EXPECT_TRUE(d->windowFlags() & Qt::Tool);
    // Both lists hold 128 entries labelled 1 to 128, and both start at "1".
    ASSERT_EQ(d->startDelete->count(), 128);
    EXPECT_EQ(d->startDelete->itemText(0), "1");
    EXPECT_EQ(d->endDelete->itemText(127), "128");
    EXPECT_EQ(d->startDelete->currentText(), "1");
    EXPECT_EQ(d->endDelete->currentText(), "1");

    // Escape hides the window; the next opening shows it with its selections.
    d->startDelete->setCurrentIndex(9);
    d->endDelete->setCurrentIndex(2);
    // The window is activated so that the key reaches it and not the main window.
    activate(d);
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    // Reopening gives back the same object, which still has its selections.
    App::instance()->_ClearCleardesignatedrows_Action();
    EXPECT_EQ(deleteRowsWindow::existing(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->startDelete->currentText(), "10");
    EXPECT_EQ(d->endDelete->currentText(), "3");

    // The close box (or Ctrl+W) closes it for good: the next one starts from "1" and "1".
    activate(d);
    QTest::keyClick(d, Qt::Key_W, Qt::ControlModifier);
    // Processes pending events so the closed window is gone before existing() is checked.
    settle();
    EXPECT_FALSE(deleteRowsWindow::existing());
    App::instance()->_ClearCleardesignatedrows_Action();
    EXPECT_EQ(deleteRowsWindow::existing()->startDelete->currentText(), "1");
    EXPECT_EQ(deleteRowsWindow::existing()->endDelete->currentText(), "1");
}

TEST_F(DeleteRows, ResetsTheRangeAndNothingElse)
{
    struct Case {
        int first, last;   // menu items, 1..128
        int lo, hi;        // the rows reset, as labels
        const char *textSize;
    };
    // 10..3 resets the same rows as 3..10, so the order of the two choices does not matter; the ""
    // case shows that the size column takes whatever the size field holds, even when it is empty.
    const Case cases[] = {
        {5, 5, 5, 5, "24"},
        {10, 3, 3, 10, "24"},
        {3, 10, 3, 10, ""},
        {1, 128, 1, 128, "24"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " size '" << c.textSize << "'");
        // The size field writes every row's size, so it is set first. Then every row in use,
        // with an override and a font index.
        w->fontsize->setCurrentText(c.textSize);
        for (int r = 0; r < 128; ++r) {
            // Column 1 gets the values 0 to 6 so that a reset "Add" can be told apart from one
            // that was already empty.
            setCell(r, 1, QString::number(r % 7));
            setCell(r, 4, "9");
            setCell(r, 5, "45");
            setCell(r, 6, "2");
            setCell(r, 7, "3");
            setCell(r, 8, "Helvetica");
            // Every row gets font index 5; after the reset all 128 are still 5, so the reset
            // leaves customfontindex alone.
            w->customfontindex[r] = 5;
        }
        // Brings the range columns up to date before the snapshot, so rows outside the range can
        // be compared whole after the reset recomputes the ranges.
        w->startendnumbers();
        QList<QStringList> before;
        for (int r = 0; r < 128; ++r)
            before << row(r);
        App::instance()->documentchange = 0;
        w->setWindowModified(false);

        deleteRowsWindow *d = deleteRowsWindow::instance();
        d->startDelete->setCurrentIndex(c.first - 1);
        d->endDelete->setCurrentIndex(c.last - 1);
        d->PushButton1->click();

        for (int r = 0; r < 128; ++r) {
            const int label = r + 1;
            if (label < c.lo || label > c.hi) {
                // Rows outside the range keep every column.
                EXPECT_EQ(row(r), before[r]) << "row " << label;
                continue;
            }
            // Column 0 is kept in reset rows too; columns 1 to 8 are replaced.
            EXPECT_EQ(cell(r, 0), before[r][0]);
            EXPECT_EQ(cell(r, 1), "") << label;
            // An empty "Add" counts as 0 in the recomputed range of 1 to 500.
            EXPECT_EQ(cell(r, 2), "1") << label;
            EXPECT_EQ(cell(r, 3), "500") << label;
            EXPECT_EQ(cell(r, 4), c.textSize) << label;
            EXPECT_EQ(cell(r, 5), "0") << label;
            EXPECT_EQ(cell(r, 6), "") << label;
            EXPECT_EQ(cell(r, 7), "") << label;
            EXPECT_EQ(cell(r, 8), "No") << label;
        }
        // The list has 129 entries: the 128 rows at 5, then a last entry of 0.
        QList<int> fonts(129, 5);
        fonts[128] = 0;
        EXPECT_EQ(w->customfontindex, fonts);
        // One change for the whole reset, however many rows it covers.
        EXPECT_EQ(App::instance()->documentchange, 1);
        EXPECT_TRUE(w->isWindowModified());
        // The window stays open with its selections.
        EXPECT_EQ(d->startDelete->currentIndex(), c.first - 1);
        EXPECT_EQ(d->endDelete->currentIndex(), c.last - 1);
    }
}

TEST_F(DeleteRows, TheLayoutNoLongerDrawsDeletedPositions)
{
    setCell(1, 6, "3");
    setCell(1, 7, "3");
    // At 72 points per inch these boxes are position 1 at (1, 1) and position 2 at (3, 3), each
    // starting 20 points above the position.
    const QRectF first(72, 52, 120, 24), second(216, 196, 120, 24);
    ASSERT_GT(inkIn(first), 0);
    ASSERT_GT(inkIn(second), 0);
    deleteRowsWindow *d = deleteRowsWindow::instance();
    // The window's default range of 1 to 1 removes only position 1 from the drawing.
    d->PushButton1->click();
    EXPECT_EQ(inkIn(first), 0);
    EXPECT_GT(inkIn(second), 0);
}

TEST_F(DeleteRows, CellsStayInsideTheTable)
{
    // Out-of-range rows are held to the table's ends; each row gets columns 1 to 8 in order.
    const std::vector<CellWrite> cells = quintora::deleteRowsCells(-5, 500, "12");
    // 128 rows of 8 cells each, so both ends of the request were brought inside the table.
    ASSERT_EQ(cells.size(), size_t(128 * 8));
    EXPECT_EQ(cells.front(), (CellWrite{0, 1, ""}));
    // The list itself writes "--" to column 2; in the window path that column then reads as a
    // computed range, as ResetsTheRangeAndNothingElse shows.
    EXPECT_EQ(cells[1], (CellWrite{0, 2, "--"}));
    EXPECT_EQ(cells[3], (CellWrite{0, 4, "12"}));
    EXPECT_EQ(cells.back(), (CellWrite{127, 8, "No"}));
}

// ---- Position Auto-Incrementer ----

// The suite shares its name with the window class, which the tests reach as ::PositionIncrementer.
namespace incrementer {

class PositionIncrementer : public quintora::test::ToolWindowTest {};

TEST_F(PositionIncrementer, CellsOfARun)
{
    // An infinite start is the case that gives no cells.
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char *what;
        // The fields, in order, are start row, count, start left, start top, left step and top
        // step, as the cases below show.
        IncrementRun run;
        std::vector<std::pair<QString, QString>> expected;   // left and top of rows start+1 ...
    };
    const Case cases[] = {
        {"fresh job", {0, 4, 1, 1, 1, 1}, {{"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}}},
        {"tenths", {0, 4, 1, 1, 0.1f, 0.1f}, {{"1.1", "1.1"}, {"1.2", "1.2"}, {"1.3", "1.3"}, {"1.4", "1.4"}}},
        {"quarters", {0, 4, 1.1f, 1.1f, 0.25f, 0.25f}, {{"1.35", "1.35"}, {"1.6", "1.6"}, {"1.85", "1.85"}, {"2.1", "2.1"}}},
        {"empty step", {0, 3, 1.5f, 2, 0, 0}, {{"1.5", "2"}, {"1.5", "2"}, {"1.5", "2"}}},
        {"negative step", {10, 4, 1, 1, -0.5f, 0}, {{"0.5", "1"}, {"0", "1"}, {"-0.5", "1"}, {"-1", "1"}}},
        {"too large for single precision", {0, 2, inf, 1, 1, 1}, {}},
    };
    for (const Case &c : cases) {
        std::vector<CellWrite> expected;
        for (size_t k = 0; k < c.expected.size(); ++k) {
            const int r = c.run.startRow + int(k) + 1;
            expected.push_back({r, 6, c.expected[k].first});
            expected.push_back({r, 7, c.expected[k].second});
        }
        EXPECT_EQ(quintora::incrementerCells(c.run), expected) << c.what;
    }

    // The largest choice ends at the table's last row, with the start plus 32 steps.
    const std::vector<CellWrite> last = quintora::incrementerCells({95, 32, 1, 1, 0.5f, 1});
    ASSERT_EQ(last.size(), size_t(64));
    EXPECT_EQ(last.front(), (CellWrite{96, 6, "1.5"}));
    EXPECT_EQ(last[62], (CellWrite{127, 6, "17"}));
    EXPECT_EQ(last.back(), (CellWrite{127, 7, "33"}));
    // Never beyond the table, whatever the count.
    EXPECT_EQ(quintora::incrementerCells({120, 32, 1, 1, 1, 1}).back().row, 127);
}

TEST_F(PositionIncrementer, FreshWindowInputsTheRunAndMarksTheJob)
{
    App::instance()->_FeaturesPositionIncrementer_Action();
    ::PositionIncrementer *p = ::PositionIncrementer::existing();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size(), QSize(320, 345));
    EXPECT_EQ(p->windowTitle(), "Position Auto-Incrementer");
    EXPECT_TRUE(p->windowFlags() & Qt::Tool);
    // 96 start rows and up to 32 rows each, so the largest choices together end at position 128.
    ASSERT_EQ(p->initialRowVal->count(), 96);
    ASSERT_EQ(p->howManyRows->count(), 32);
    EXPECT_EQ(p->initialRowVal->currentText(), "1");
    EXPECT_EQ(p->howManyRows->currentText(), "4");
    EXPECT_EQ(p->startLeft->text(), "1");
    EXPECT_EQ(p->startRight->text(), "1");
    EXPECT_EQ(p->LeftField->text(), "1");
    EXPECT_EQ(p->rightField->text(), "1");
    ASSERT_EQ(p->LabelSet.size(), 4);
    EXPECT_EQ(p->LabelSet[0]->text(), "inches from left");
    EXPECT_EQ(p->LabelSet[3]->text(), "inches from top");

    // Empty before the run: this is where position 2, at 2 inches (144 points), would be drawn.
    EXPECT_EQ(inkIn(QRectF(144, 124, 100, 22)), 0);
    p->PushButton1->click();
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(cell(r, 6), QString::number(r + 1));
        EXPECT_EQ(cell(r, 7), QString::number(r + 1));
        // The ranges are recomputed at once.
        EXPECT_EQ(cell(r, 2), "1");
    }
    // Row 0 is the start row and is not written; the row after the four written rows stays empty.
    EXPECT_EQ(cell(0, 6), "1");
    EXPECT_EQ(cell(5, 6), "");
    // The new positions are drawn.
    for (int inch = 2; inch <= 5; ++inch)
        EXPECT_GT(inkIn(QRectF(inch * 72, inch * 72 - 20, 100, 22)), 0) << inch;
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());
    // The window stays open after a run.
    EXPECT_TRUE(p->isVisible());
}

TEST_F(PositionIncrementer, StartRowTakeOverAndTheStartRowIsNeverWritten)
{
    ::PositionIncrementer *p = ::PositionIncrementer::instance();
    struct Case {
        const char *left, *top;
        bool takes;
    };
    // Only the first case copies the start row's cells into the start fields, and it copies them
    // as written ("2.50", not "2.5"); an empty, zero, negative or non-numeric value leaves both
    // fields as they were.
    const Case cases[] = {
        {"2.50", "3", true}, {"", "3", false}, {"0", "3", false}, {"4", "-1", false}, {"abc", "2", false},
    };
    // Each case uses its own row, from row 10 to row 14, so setting the combo's index always
    // changes it and the earlier cells stay for the run below.
    int index = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.left << "' '" << c.top << "'");
        p->startLeft->setText("7");
        p->startRight->setText("8");
        setCell(index, 6, c.left);
        setCell(index, 7, c.top);
        p->initialRowVal->setCurrentIndex(index);
        EXPECT_EQ(p->startLeft->text(), c.takes ? QString(c.left) : QString("7"));
        EXPECT_EQ(p->startRight->text(), c.takes ? QString(c.top) : QString("8"));
        ++index;
    }
    // Input from row 11 with start fields unlike its cells leaves row 11 alone.
    setCell(10, 6, "2.50");
    p->initialRowVal->setCurrentIndex(10);
    p->startLeft->setText("5");
    p->LeftField->setText("");
    p->howManyRows->setCurrentIndex(1);
    p->PushButton1->click();
    EXPECT_EQ(cell(10, 6), "2.50");
    EXPECT_EQ(cell(11, 6), "5");
    EXPECT_EQ(cell(12, 6), "5");
    // Row 13 keeps the "4" set by an earlier case, which shows that only two rows were written.
    EXPECT_EQ(cell(13, 6), "4");
}

TEST_F(PositionIncrementer, LargestChoicesReachRow128)
{
    ::PositionIncrementer *p = ::PositionIncrementer::instance();
    // Index 95 is start row 96, and index 31 is 32 rows, reaching row 127.
    p->initialRowVal->setCurrentIndex(95);
    p->howManyRows->setCurrentIndex(31);
    p->startLeft->setText("1");
    p->startRight->setText("1");
    p->LeftField->setText("0.1");
    p->rightField->setText("0.25");
    p->PushButton1->click();
    EXPECT_EQ(cell(96, 6), "1.1");
    // 1 + 32 × 0.1 = 4.2 and 1 + 32 × 0.25 = 9.
    EXPECT_EQ(cell(127, 6), "4.2");
    EXPECT_EQ(cell(127, 7), "9");
    EXPECT_EQ(cell(95, 6), "");
}

TEST_F(PositionIncrementer, UnitCaptionsAndFieldsFollowTheLocaleAndUnit)
{
    ::PositionIncrementer *p = ::PositionIncrementer::instance();
    p->show();
    w->newscale->setCurrentIndex(1);
    // The captions change only when Event_Activate runs, as on any activation.
    p->Event_Activate();
    EXPECT_EQ(p->LabelSet[0]->text(), "cm from left");
    EXPECT_EQ(p->LabelSet[1]->text(), "cm from top");
    EXPECT_EQ(p->LabelSet[2]->text(), "cm from left");
    EXPECT_EQ(p->LabelSet[3]->text(), "cm from top");

    // Fields read numbers as every field does: the locale's separator or a point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    p->startLeft->setText("1,5");
    p->startRight->setText("1.5");
    p->LeftField->setText("0,5");
    p->rightField->setText("x");
    p->howManyRows->setCurrentIndex(0);
    p->PushButton1->click();
    EXPECT_EQ(cell(1, 6), "2");
    EXPECT_EQ(cell(1, 7), "1,5");   // written with the locale's separator

    // Closing discards the window and its values.
    p->close();
    // Processes pending events so the closed window is gone; the next instance() call builds a new
    // one whose step field is back at "1".
    settle();
    EXPECT_FALSE(::PositionIncrementer::existing());
    EXPECT_EQ(::PositionIncrementer::instance()->LeftField->text(), "1");
}

} // namespace incrementer
