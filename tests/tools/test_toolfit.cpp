// The tools refuse what no page can hold: a field keeps its value when a keystroke would break
// the page's limits, and a tool that would write such a value writes nothing and says so.

#include "toolwindowtest.h"

#include "tools/PositionIncrementer.h"
#include "tools/addnumberwindow.h"
#include "tools/extropolate1.h"
#include "tools/layoutwindow2.h"
#include "tools/positiontools.h"
#include "tools/roundwindow.h"
#include "tools/toolrules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <functional>

using namespace quintora;

namespace {

// The first text refuses positions beyond the page limits; the second refuses Add or Subtract sums
// that would not be exact.
const QString tooLargeForPage = QStringLiteral("That value is too large for a page.");
const QString numberTooLarge = QStringLiteral("That number is too large.");

// The tests open the inspector and the incrementer through the application's actions. TearDown
// deletes them before the base teardown runs. Deleting a null pointer from existing() does
// nothing.
class ToolFit : public ToolWindowTest {
protected:
    void TearDown() override
    {
        delete layoutwindow2::existing();
        delete PositionIncrementer::existing();
        ToolWindowTest::TearDown();
    }
    // Types into a field key by key, as the user does, after emptying it.
    static QString typed(QLineEdit *field, const char *keys)
    {
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(keys));
        return field->text();
    }
    // This captures columns 6 and 7 of all 128 rows as "left,top" texts. The tests compare it
    // before and after a refused tool.
    QStringList coordinates() const
    {
        QStringList cells;
        for (int r = 0; r < 128; ++r)
            cells << cell(r, 6) + QLatin1Char(',') + cell(r, 7);
        return cells;
    }
};

} // namespace

// The page is US Letter in inches: an anchor may lie 200 inches (14,400 points) beyond the page.
TEST(ToolFitRules, RunsThatLeaveThePageAreRefused)
{
    // 612 by 792 points at 72 per inch is 8.5 by 11 inches. The limits are therefore 208.5 to the
    // right, 211 at the bottom and −200 on the left and top. Going by the worked comments, the
    // fifth and sixth values are the horizontal and vertical steps, and the last row lies at start
    // plus count × step.
    const PageInUnits letter{72, 612, 792};
    const struct {
        const char *what;
        IncrementRun run;
        bool fits;
    } runs[] = {
        {"a fresh window's run", {0, 4, 1, 1, 1, 1}, true},
        {"the last row at the right limit", {0, 32, 1, 1, 6.484375f, 1}, true},     // 1 + 32 x 6.484375 = 208.5
        {"the last row beyond the right limit", {0, 32, 1, 1, 6.5f, 1}, false},      // 209
        {"far up the page", {0, 4, 1, 1, 1, -50}, true},                             // -199
        {"beyond the top", {0, 4, 1, 1, 1, -51}, false},                             // -203
        {"a step of 1e30", {0, 4, 1, 1, 1e30f, 1}, false},
        {"a start too large for single precision", {0, 2, std::numeric_limits<float>::infinity(), 1, 1, 1}, false},
        {"only rows inside the table count", {120, 32, 1, 1, 28, 1}, true},          // row 127: 1 + 7 x 28 = 197
    };
    for (const auto &c : runs)
        EXPECT_EQ(incrementerFits(c.run, letter), c.fits) << c.what;

    // The C locale reads the pattern texts with a decimal point.
    const QLocale point = QLocale::c();
    const struct {
        const char *what, *startLeft, *startTop, *stepW, *stepH;
        int count;
        bool hor, vert, fits;
    } patterns[] = {
        {"a fresh window", "0", "0", "0", "1.5", 5, false, true, true},
        // The bottom limit is 211 inches; the preview's row one step further is not written.
        {"the last row written at the limit", "0", "1", "0", "52.5", 5, false, true, true},      // 1 + 4 x 52.5
        {"the last row written beyond the limit", "0", "1", "0", "52.75", 5, false, true, false}, // 212
        {"a step of 1e30 on a pattern axis", "1", "1", "1e30", "0", 3, true, false, false},
        {"a step of 1e30 on a fixed axis", "1", "1", "1e30", "0", 3, false, false, true},
        {"a start of 1e300", "1e300", "0", "0", "0", 3, false, false, false},
        {"a start beyond the page", "209", "1", "0", "0", 1, false, false, false},
    };
    // Only an axis whose flag is set is stepped, so a 1e30 step on an unflagged axis still fits.
    // The last written row lies at start plus (count − 1) steps: 1 + 4 × 52.5 = 211, exactly the
    // bottom limit.
    for (const auto &c : patterns) {
        const PatternParameters p =
            patternParameters(QString::fromLatin1(c.startLeft), QString::fromLatin1(c.startTop),
                              QString::fromLatin1(c.stepW), QString::fromLatin1(c.stepH), c.count, c.hor, c.vert, point);
        EXPECT_EQ(patternFitsPage(p, letter), c.fits) << c.what;
    }

    // Sums are exact to 2^53 and refused beyond it.
    EXPECT_EQ(shiftedAddCell("9007199254740000", "992", false, point).value_or("refused"), "9007199254740992");
    // 9007199254740000 + 993 is 2^53 + 1, which a double cannot hold, so the sum is refused rather
    // than rounded.
    EXPECT_FALSE(shiftedAddCell("9007199254740000", "993", false, point).has_value());
    EXPECT_FALSE(shiftedAddCell("1", "-9007199254740992", true, point).has_value());   // 2^53 + 1 would round
    EXPECT_EQ(shiftedAddCell("1", "9007199254740991", false, point).value_or("refused"), "9007199254740992");
    // The sum is written as 0.3, not as the double's 0.30000000000000004.
    EXPECT_EQ(shiftedAddCell("0.1", "0.2", false, point).value_or("refused"), "0.3");
    EXPECT_FALSE(shiftedAddCell("0", "1e300", false, point).has_value());
}

// Each keystroke is judged by the text it would make. In "300" the last 0 would give 300 inches,
// beyond 208.5, so "30" stays. 208.5 itself is accepted, and in "1e5" the "1e" is kept while the 5
// is refused.
TEST_F(ToolFit, FieldsKeepTheirValueWhenAKeystrokeWouldLeaveThePage)
{
    // The incrementer and inspector come from the application's actions and are fetched with
    // existing(). The pattern and Add or Subtract windows are built by instance() and never shown.
    App::instance()->_FeaturesPositionIncrementer_Action();
    PositionIncrementer *inc = PositionIncrementer::existing();
    extropolate1 *pattern = extropolate1::instance();
    addnumberwindow *add = addnumberwindow::instance();
    App::instance()->_inspectorshow_Action();
    layoutwindow2 *inspector = layoutwindow2::existing();
    ASSERT_TRUE(inc && inspector);

    const struct {
        const char *what;
        QLineEdit *field;
        const char *keys, *kept;
    } cases[] = {
        {"incrementer start left", inc->startLeft, "300", "30"},      // 300 inches: beyond the page
        {"incrementer start left", inc->startLeft, "-201", "-20"},
        {"incrementer start left", inc->startLeft, "208.5", "208.5"},
        {"incrementer start top", inc->startRight, "212", "21"},
        {"incrementer step", inc->LeftField, "1e300", "1e30"},         // 1e300 is beyond single precision
        {"incrementer step", inc->rightField, "-1e39", "-1e3"},
        {"pattern step", pattern->widthfield, "1e300", "1e30"},
        {"pattern step", pattern->heightfield, "2.5", "2.5"},
        {"pattern start left", pattern->startleft, "300", "30"},
        {"pattern start top", pattern->starttop, "212", "21"},
        {"add or subtract", add->integerval, "1e300", "1e3"},          // beyond 2^53
        {"add or subtract", add->integerval, "9007199254740994", "900719925474099"},
        {"add or subtract", add->integerval, "-9007199254740991", "-9007199254740991"},
        {"add or subtract", add->integerval, "9007199254740993", "900719925474099"},   // reads as 2^53
        {"margin width", inspector->marginsize, "300", "30"},
        {"ruler offset", inspector->horpos, "-201", "-20"},
        {"ruler offset", inspector->vertpos, "1e5", "1e"},
    };
    // Add or Subtract stops at 2^53 = 9007199254740992. Both 9007199254740994 and 9007199254740993
    // lose their last digit. −9007199254740991, one less than 2^53 in size, is kept whole.
    for (const auto &c : cases)
        EXPECT_EQ(typed(c.field, c.keys), QString::fromLatin1(c.kept)) << c.what << ": " << c.keys;

    // The layout rulers' cells take the same guard.
    inspector->TabPanel1->setCurrentIndex(2);
    QTableWidget *list = inspector->horizontalrulerbox;
    // Clicking row 0 opens the cell's line editor, which rulerEditor() then returns.
    inspector->rulerbox_CellClick(list, 0);
    QLineEdit *editor = inspector->rulerEditor(list);
    ASSERT_TRUE(editor);
    EXPECT_EQ(typed(editor, "300"), "30");
    // The kept 30 is the value that reaches the first ruler. A refused keystroke raises no message
    // box.
    EXPECT_FLOAT_EQ(w->rulerlayoutval[0], 30.0f);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ToolFit, TheIncrementerWritesNothingThatLeavesThePage)
{
    App::instance()->_FeaturesPositionIncrementer_Action();
    PositionIncrementer *inc = PositionIncrementer::existing();
    ASSERT_TRUE(inc);
    const QStringList before = coordinates();
    for (const char *step : {"1e30", "7"}) {   // 7: the 32nd row would lie at 225 inches
        SCOPED_TRACE(step);
        dialogs.clear();
        // Both steps pass the keystroke check and show in full. Only the run as a whole is checked
        // when PushButton1 is pressed, and index 31 asks for 32 rows.
        EXPECT_EQ(typed(inc->LeftField, step), QString::fromLatin1(step));
        inc->howManyRows->setCurrentIndex(31);
        inc->PushButton1->click();
        // The test expects exactly one message, no cell changed and the change counter untouched.
        EXPECT_EQ(dialogs.messageTexts(), QStringList{tooLargeForPage});
        EXPECT_EQ(coordinates(), before);
        EXPECT_EQ(App::instance()->documentchange, 0);
    }
    // A run that fits is written as before.
    dialogs.clear();
    typed(inc->LeftField, "6");
    inc->PushButton1->click();
    EXPECT_TRUE(dialogs.messages.empty());
    // With step 6 the same run ends at 1 + 32 × 6 = 193, inside 208.5.
    EXPECT_EQ(cell(32, 6), "193");
    EXPECT_EQ(App::instance()->documentchange, 1);
}

TEST_F(ToolFit, ThePatternMakerWritesNothingThatLeavesThePage)
{
    extropolate1 *p = extropolate1::instance();
    p->show();
    typed(p->widthfield, "1e30");
    p->horval->setCurrentIndex(1);
    while (p->PagePanel1->currentIndex() != 5)
        p->PushButton3->click();
    p->whereto->setCurrentIndex(10);
    const QStringList before = coordinates();
    // PushButton3 steps the pages forward, and on the last page, index 5, it writes the pattern.
    // The 1e30 horizontal step fits single precision, so the field took it, but the pattern leaves
    // the page.
    p->PushButton3->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{tooLargeForPage});
    // After the refusal the window stays open, so the values can be changed.
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(coordinates(), before);
    EXPECT_EQ(App::instance()->documentchange, 0);
}

TEST_F(ToolFit, AddOrSubtractRefusesASumBeyondExactNumbers)
{
    setCell(1, 1, "9007199254740000");
    setCell(2, 1, "5");
    // positionsTableEdited recomputes the ranges from the new amounts. The counter is then reset
    // so that only the tool's effect is measured.
    w->positionsTableEdited();
    App::instance()->documentchange = 0;
    const QString starts = cell(1, 2);
    addnumberwindow *a = addnumberwindow::instance();
    a->show();
    a->integerval->setText("1000");
    // 9007199254740000 + 1000 passes 2^53, so nothing is written at all: row 2, which could take
    // 1005, keeps 5.
    a->PushButton1->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{numberTooLarge});
    EXPECT_EQ(cell(1, 1), "9007199254740000");
    EXPECT_EQ(cell(2, 1), "5");
    EXPECT_EQ(cell(1, 2), starts);
    EXPECT_EQ(App::instance()->documentchange, 0);
    // Up to 2^53 the sum is exact.
    dialogs.clear();
    a->integerval->setText("992");
    a->PushButton1->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(cell(1, 1), "9007199254740992");
    // Both rows gain 992, and the first lands exactly on 2^53.
    EXPECT_EQ(cell(2, 1), "997");
}

TEST_F(ToolFit, RoundingThatWouldLeaveThePageWritesNothing)
{
    setCell(1, 6, "208.5");   // the right limit: rounded to whole inches it would be 209
    setCell(2, 6, "1.13");
    roundwindow *r = roundwindow::instance();
    r->show();
    r->roundpop->setCurrentIndex(4);
    // Whole inches would move row 1 to 209, so the whole rounding is refused and row 2's 1.13
    // stays too.
    r->PushButton2->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{tooLargeForPage});
    EXPECT_EQ(cell(1, 6), "208.5");
    EXPECT_EQ(cell(2, 6), "1.13");
    // Half inches keep it on the limit.
    dialogs.clear();
    r->show();
    // Half inches leave 208.5 where it is and round 1.13 to 1.
    r->roundpop->setCurrentIndex(3);
    r->PushButton2->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(cell(1, 6), "208.5");
    EXPECT_EQ(cell(2, 6), "1");
}
