// The positions table and numbering options, driven through the main window's controls.

#include "app/app.h"
#include "jobfile/jobfileformat.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using quintora::Answer;
using quintora::test::ScriptedDialogs;

namespace {

// Each test gets a shown numbering window on a US Letter page, with the document change counter at
// 0, while ScriptedDialogs records every message and question the window raises and answers them
// as the test scripts.
class PositionsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = numbering::instance();
        w->show();
        t = w->positionslistbox;
        // US Letter in inches.
        w->QX_PageWidth = 612;
        w->QX_PageHeight = 792;
        w->scalenumber = 72;
        // Reset so a test can assert that exactly its own action set the counter to 1.
        App::instance()->documentchange = 0;
    }
    void TearDown() override
    {
        // Deliver what is still queued for the window before it is deleted.
        QCoreApplication::processEvents();
        delete w;
        // StripedPainting changes the application palette; restoring it keeps the next test on the
        // default colours.
        QApplication::setPalette(QPalette());
    }

    // A cell without an item reads as an empty string.
    QString cell(int r, int c) const { return t->item(r, c) ? t->item(r, c)->text() : QString(); }
    // Writes the item directly: the table recomputes from it, but the job is not marked changed,
    // as ClearAllDataAsksFirst relies on.
    void setCell(int r, int c, const QString &text) { t->item(r, c)->setText(text); }
    // Viewport coordinates, which is what a mouse click on the viewport expects.
    QPoint centre(int r, int c) const { return t->visualItemRect(t->item(r, c)).center(); }
    // A click, and what it leaves to be done once it has been delivered (its message).
    void click(int r, int c)
    {
        // Scroll first so rows far down, such as 127, have an on-screen rectangle to click.
        t->scrollToItem(t->item(r, c));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, centre(r, c));
        // Let the work the click leaves behind, a message or the editor opening, run before the
        // test checks.
        QCoreApplication::processEvents();
    }
    void type(int key)
    {
        // Requires an open cell editor; the key goes straight to it.
        QTest::keyClick(editor(), Qt::Key(key));
        QCoreApplication::processEvents();
    }
    int selected() const
    {
        const auto rows = t->selectionModel()->selectedRows();
        // -1 when no row is selected.
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    QLineEdit *editor() const { return w->positionsEditor(); }
    quintora::TableCell editing() const { return w->positionsEditorCell(); }

    numbering *w = nullptr;
    QTableWidget *t = nullptr;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(PositionsWindow, FreshTable)
{
    // A fresh table has 128 rows; only row 0 carries a computed range at first.
    ASSERT_EQ(t->rowCount(), 128);
    EXPECT_EQ(cell(0, 0), "001");
    EXPECT_EQ(cell(127, 0), "128");
    EXPECT_EQ(cell(0, 1), "0");
    EXPECT_EQ(cell(0, 2), "1");
    EXPECT_EQ(cell(0, 3), "500");
    EXPECT_EQ(cell(0, 5), "0");
    EXPECT_EQ(cell(0, 6), "1");
    EXPECT_EQ(cell(0, 7), "1");
    EXPECT_EQ(cell(0, 8), "No");
    EXPECT_EQ(cell(5, 1), "0");
    // Rows nothing has recomputed show " --" for their range.
    EXPECT_EQ(cell(5, 2), " --");
    EXPECT_EQ(cell(5, 3), " --");
    EXPECT_EQ(cell(5, 6), "");
    EXPECT_EQ(cell(5, 8), "No");
    EXPECT_EQ(t->horizontalHeaderItem(6)->text(), "Inches from Left");
    // Column 8 is hidden, so column 7 is the last one Tab reaches.
    EXPECT_TRUE(t->isColumnHidden(8));
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(w->cleardatabutton->text(), "Clear Row 1");
    EXPECT_EQ(w->duplicatebutton->text(), "Duplicate Row 1");
    // 1 to 500 by 1 with one copy gives 500 pages.
    EXPECT_EQ(w->pgnumbers->text(), "Number of Pages: 500");
    EXPECT_FALSE(w->alert->isVisible());
    EXPECT_EQ(w->typemenu->currentIndex(), 0);
    EXPECT_EQ(w->CountControl->selectedIndex(), 0);
    EXPECT_EQ(w->numtype->count(), 7);
    EXPECT_EQ(w->zeropopup->currentText(), "3");
}

TEST_F(PositionsWindow, OptionsRecomputeDirectionRangesAndCount)
{
    setCell(1, 1, "1");
    setCell(2, 1, "2.5");
    w->start->setText("500");
    // A start above the end switches the direction menu to index 1.
    w->endingpoint->setText("1");
    EXPECT_EQ(w->typemenu->currentIndex(), 1);
    EXPECT_EQ(cell(0, 2), "500");
    EXPECT_EQ(cell(0, 3), "1");
    // Each row's Add shifts both ends of the run: start 500 + 1 = 501 and end 1 + 1 = 2.
    EXPECT_EQ(cell(1, 2), "501");
    EXPECT_EQ(cell(1, 3), "2");
    EXPECT_EQ(cell(2, 2), "503");   // 500 + 2.5 prints 503
    // Add moves the numbers but not how many there are, so the count stays 500.
    EXPECT_EQ(w->pgnumbers->text(), "Number of Pages: 500");
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());

    // Counting down by 2 from 500 ends at 2, giving 250 pages.
    w->incrementnumber->setText("2");
    EXPECT_EQ(cell(0, 2), "500");
    EXPECT_EQ(cell(0, 3), "2");
    EXPECT_EQ(w->pgnumbers->text(), "Number of Pages: 250");

    w->copies->setText("3");
    // 250 numbers times 3 copies.
    EXPECT_EQ(w->pgnumbers->text(), "Number of Pages: 750");

    // "Ends at" names the last number that prints where the increment does not divide the span:
    // 200 down to 1 by 3 ends at 2, 1 up to 200 by 3 at 199 (67 pages), 10 to 10 at 10.
    w->copies->setText("1");
    w->start->setText("200");
    w->incrementnumber->setText("3");
    EXPECT_EQ(cell(0, 3), "2");
    // Row 1's Add of 1 moves the end of 2 to 3.
    EXPECT_EQ(cell(1, 3), "3");
    w->start->setText("1");
    w->endingpoint->setText("200");
    EXPECT_EQ(cell(0, 2), "1");
    EXPECT_EQ(cell(0, 3), "199");
    EXPECT_EQ(cell(1, 3), "200");
    EXPECT_EQ(w->pgnumbers->text(), "Number of Pages: 67");
    w->start->setText("10");
    w->endingpoint->setText("10");
    EXPECT_EQ(cell(0, 2), "10");
    EXPECT_EQ(cell(0, 3), "10");
    w->start->setText("500");
    w->endingpoint->setText("1");
    w->incrementnumber->setText("2");

    // The pages the export writes, skipped pages included, always whole.
    w->copies->setText("1");
    w->start->setText("0");
    w->endingpoint->setText("800");
    w->skipnumbering->setText("1");
    // 0 to 800 by 1 is 801 numbers; with skipnumbering at 1 the count becomes 802.
    EXPECT_EQ(w->pgnumbers->text(), "Number of Pages: 802");
    w->skipnumbering->setText("0");

    // Exact above 2^24: neighbours stay apart.
    w->incrementnumber->setText("1");
    w->copies->setText("1");
    // 2^24 + 1 is the first integer a 32-bit float cannot hold, so any float step would merge
    // these neighbours.
    w->start->setText("16777217");
    w->endingpoint->setText("16777219");
    EXPECT_EQ(w->typemenu->currentIndex(), 0);
    EXPECT_EQ(cell(0, 2), "16777217");
    EXPECT_EQ(cell(0, 3), "16777219");
    EXPECT_EQ(w->pgnumbers->text(), "Number of Pages: 3");

    // An assistant being open keeps the direction.
    w->ishelperopen = 1;
    w->endingpoint->setText("5");
    EXPECT_EQ(w->typemenu->currentIndex(), 0);
    w->ishelperopen = 0;
}

TEST_F(PositionsWindow, IncrementZeroBecomesOne)
{
    w->incrementnumber->setText("0");
    // A zero increment is rewritten to 1 and explained in a message.
    EXPECT_EQ(w->incrementnumber->text(), "1");
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"Your increment must be equal or greater than one"});
    // An empty increment counts as 1 in the displays.
    w->incrementnumber->setText("");
    EXPECT_EQ(w->pgnumbers->text(), "Number of Pages: 500");
    EXPECT_EQ(cell(0, 3), "500");
}

TEST_F(PositionsWindow, FractionalSpanProposesEndNumbers)
{
    // 1.5 to 500 by 1 spans 498.5, which is not whole, so the alert shows and the page count turns
    // red.
    w->start->setText("1.5");
    EXPECT_TRUE(w->alert->isVisible());
    EXPECT_EQ(w->pgnumbers->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(w->pgnumbers->text(), "Number of Pages: 500");

    // Cancel leaves the end number untouched.
    dialogs.answerQuestion(Answer::Cancel);
    w->alert->click();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text,
              "Your numbering settings do not make sense. You should either change your ending number to:");
    // The two proposed ends are offered as the action and alternate buttons.
    EXPECT_EQ(dialogs.questions[0].actionCaption, "500");
    EXPECT_EQ(dialogs.questions[0].alternateCaption, "499");
    EXPECT_EQ(w->endingpoint->text(), "500");

    // Choosing the alternate writes 499 into the end field and row 0's range.
    dialogs.answerQuestion(Answer::Alternate);
    w->alert->click();
    EXPECT_EQ(w->endingpoint->text(), "499");
    EXPECT_EQ(cell(0, 3), "499");

    w->start->setText("1");
    EXPECT_FALSE(w->alert->isVisible());
    EXPECT_NE(w->pgnumbers->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // Counting by 3 from 1 to 500 is uneven but its span is whole: no alert.
    w->endingpoint->setText("500");
    // 1 to 500 spans 499, a whole number; the increment not dividing it does not matter.
    w->incrementnumber->setText("3");
    EXPECT_FALSE(w->alert->isVisible());
}

TEST_F(PositionsWindow, ClicksAndHints)
{
    // A click in the position column selects the row and shows no message.
    click(3, 0);
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(w->cleardatabutton->text(), "Clear Row 4");
    EXPECT_TRUE(dialogs.messages.empty());

    // The first row's Add cell: a hint, nothing selected or opened.
    click(0, 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("The very first add position cannot be changed."));
    // The hint click changes neither the selection nor opens an editor.
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(editor(), nullptr);

    click(0, 0);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    // The position-number hint does select its row.
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(editor(), nullptr);

    click(0, 3);
    EXPECT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(editor(), nullptr);

    // An editable column opens the editor on that cell and selects its row.
    click(4, 6);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editing(), (quintora::TableCell{4, 6}));
    EXPECT_EQ(selected(), 4);

    // Column 2 on a row other than 0 selects without a hint.
    click(6, 2);
    EXPECT_EQ(selected(), 6);
    EXPECT_EQ(dialogs.messages.size(), 3u);
}

TEST_F(PositionsWindow, TypingRecomputesTheRowAndMarksRedOffPage)
{
    click(3, 1);
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
    QTest::keyClicks(editor(), "10");
    // Add 10 moves row 3's run to 1 + 10 = 11 through 500 + 10 = 510, and marks the job.
    EXPECT_EQ(cell(3, 2), "11");
    EXPECT_EQ(cell(3, 3), "510");
    EXPECT_EQ(App::instance()->documentchange, 1);
    editor()->setText("2.5");
    // 3.5 prints as 4 and 502.5 as 503.
    EXPECT_EQ(cell(3, 2), "4");
    EXPECT_EQ(cell(3, 3), "503");

    // The minus key warns outside Angle and is still typed.
    editor()->clear();
    // The editor is emptied first so the typed minus stands alone.
    type(Qt::Key_Minus);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"This value cannot be negative."});
    EXPECT_EQ(editor()->text(), "-");

    click(3, 6);
    ASSERT_NE(editor(), nullptr);
    const QColor red(255, 0, 0);
    // 8.5 inches reaches the 612-point width, the same edge offPage uses.
    editor()->setText("8.5");
    EXPECT_EQ(editor()->palette().color(QPalette::Text), red);
    editor()->setText("8.49");
    EXPECT_NE(editor()->palette().color(QPalette::Text), red);
    editor()->setText("-1");
    EXPECT_EQ(editor()->palette().color(QPalette::Text), red);
    click(3, 7);
    // Column 7 is measured against the 792-point height: 11 inches is off, 10.5 on.
    editor()->setText("11");
    EXPECT_EQ(editor()->palette().color(QPalette::Text), red);
    editor()->setText("10.5");
    EXPECT_NE(editor()->palette().color(QPalette::Text), red);

    click(3, 5);
    dialogs.clear();
    // The Angle column takes a minus without a warning.
    type(Qt::Key_Minus);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The Add cell refuses a keystroke or a paste that would carry a number of the run beyond 2^53,
// with a message, and keeps what it held; the job's run decides where that lies.
TEST_F(PositionsWindow, TheAddCellRefusesNumbersBeyondExactness)
{
    click(1, 1);
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
    // 10^16 exceeds 2^53, so the final 0 is refused and 10^15 stays.
    QTest::keyClicks(editor(), "10000000000000000");
    QCoreApplication::processEvents();
    EXPECT_EQ(editor()->text(), "1000000000000000");
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"That number is too large."});

    // The run ends at 500: 2^53 - 500 is the largest Add.
    dialogs.clear();
    editor()->selectAll();
    // 9007199254740492 + 500 = 9007199254740992 = 2^53, the end of the run at exactly the limit.
    QTest::keyClicks(editor(), "9007199254740492");
    EXPECT_EQ(editor()->text(), "9007199254740492");
    editor()->selectAll();
    QGuiApplication::clipboard()->setText("9007199254740493");
    // A paste goes through the same check as a keystroke: one more is refused.
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor()->text(), "9007199254740492");
    EXPECT_EQ(dialogs.messageTexts(), QStringList{"That number is too large."});
    // Leaving the cell commits the Add, and row 1's end reads exactly 2^53.
    click(2, 1);
    EXPECT_EQ(cell(1, 1), "9007199254740492");
    EXPECT_EQ(cell(1, 3), "9007199254740992");
}

// The real message box on the shown window, closed as a user closes it: it takes the focus, which
// closes the cell editor, so the key or click that raised it must be delivered first.
TEST_F(PositionsWindow, CellMessagesWaitForTheirEventToBeDelivered)
{
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    quintora::DialogAnswerer *scripted = quintora::dialogs::answerer();
    // Without an answerer the window shows real message boxes; the scripted one is put back at the
    // end.
    quintora::dialogs::setAnswerer(nullptr);
    QStringList shown;
    QTimer closer;
    // Every 10 ms the timer records and accepts whatever message box is modal, as a user would
    // close it.
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start(10);

    const QString negative = QStringLiteral("This value cannot be negative.");
    struct Case {
        const char *what;
        quintora::TableCell open;
        std::function<void()> act;
        QString message;
    };
    const Case cases[] = {
        {"minus in row 002's Add cell", {1, 1}, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus); }, negative},
        {"minus in a Textsize cell", {1, 4}, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus); }, negative},
        {"minus in a from-Top cell", {6, 7}, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus); }, negative},
        {"a digit that carries row 004's Add beyond 2^53", {3, 1},
         [this] {
             // 10^15 in row 3's Add; one more 0 makes 10^16, beyond 2^53.
             editor()->setText("1000000000000000");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
         },
         QStringLiteral("That number is too large.")},
        {"a click on row 001's Position cell while editing", {2, 6}, [this] { click(0, 0); },
         QStringLiteral("These are simply the position numbers of your ups.  There's no reason to edit this column.")},
        {"a click on row 001's Add cell while editing", {2, 7}, [this] { click(0, 1); },
         QStringLiteral("The very first add position cannot be changed. The numbers in the 'Ends at' column are "
                        "calculated by adding the number in the 'Add column to the number in the 'Starts At' column.  "
                        "For easier numbering, try the Numbering Assistant in the tool bar.")},
    };
    for (const Case &c : cases) {
        shown.clear();
        QApplication::setActiveWindow(w);  // offscreen gives the activation back to no window
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << c.what;
        click(c.open.row, c.open.column);
        ASSERT_NE(editor(), nullptr) << c.what;
        // The editor is emptied so each act starts from a blank cell.
        editor()->clear();
        // Keys are sent to the focus widget, so the editor must hold the focus.
        ASSERT_EQ(QApplication::focusWidget(), editor()) << c.what;
        c.act();
        // The box must appear within 3 seconds; a message lost when the box took the focus would
        // fail here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 3000)) << c.what;
        EXPECT_EQ(shown, QStringList{c.message}) << c.what;
        // The box must close before the next case opens a cell.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 3000)) << c.what;
    }
    // The typed minus stays in its cell, and the table still takes keys.
    EXPECT_EQ(cell(1, 1), "-");
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // After the real boxes the table still opens an editor and accepts typing.
    click(3, 1);
    ASSERT_NE(editor(), nullptr);
    editor()->selectAll();
    QTest::keyClicks(editor(), "7");
    EXPECT_EQ(editor()->text(), "7");

    closer.stop();
    quintora::dialogs::setAnswerer(scripted);
}

// A click into a cell and Escape change nothing: only what the user types marks the job and
// recomputes the row's range.
TEST_F(PositionsWindow, OpeningACellIsNotAnEdit)
{
    // Each editable column: opening and escaping leaves the counter at 0 and the ranges at " --".
    for (int column : {1, 4, 5, 6, 7}) {
        click(1, column);
        ASSERT_NE(editor(), nullptr) << column;
        type(Qt::Key_Escape);
        EXPECT_EQ(editor(), nullptr) << column;
        EXPECT_EQ(App::instance()->documentchange, 0) << column;
        EXPECT_FALSE(w->isWindowModified()) << column;
        EXPECT_EQ(cell(1, 2), " --") << column;
        EXPECT_EQ(cell(1, 3), " --") << column;
    }
    // Moving through cells with the keys opens them without editing either.
    click(1, 4);
    // Tab and Down each open another cell without counting as an edit.
    type(Qt::Key_Tab);
    type(Qt::Key_Down);
    EXPECT_EQ(App::instance()->documentchange, 0);

    click(1, 5);
    // A typed 5 in the Angle cell marks the job and recomputes row 1's range from an Add of 0: 1
    // to 500.
    QTest::keyClicks(editor(), "5");
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_EQ(cell(1, 2), "1");
    EXPECT_EQ(cell(1, 3), "500");

    // A coordinate beyond the page still shows red as soon as its cell opens.
    setCell(2, 6, "9");
    click(2, 6);
    EXPECT_EQ(editor()->palette().color(QPalette::Text), QColor(255, 0, 0));
}

// "2,5" and "2.5" read alike in every cell, in any locale.
TEST_F(PositionsWindow, ACommaIsADecimalSeparatorInTheCells)
{
    // Each case names, by member pointer, the Position field the column's text is read into.
    struct Case { int column; const char *typed; double quintora::Position::*field; double value; };
    const Case cases[] = {
        {1, "2,5", &quintora::Position::add, 2.5},     {4, "20,5", &quintora::Position::textSize, 20.5},
        {5, "12,5", &quintora::Position::angle, 12.5}, {6, "2,5", &quintora::Position::left, 2.5},
        {7, "0,75", &quintora::Position::top, 0.75},   {6, "1.25", &quintora::Position::left, 1.25},
    };
    for (const Case &c : cases) {
        click(4, c.column);
        ASSERT_NE(editor(), nullptr) << c.typed;
        editor()->selectAll();
        QTest::keyClicks(editor(), c.typed);
        EXPECT_EQ(editor()->text(), c.typed);
        // Return commits; the cell keeps the comma as typed while the snapshot holds the parsed
        // number.
        type(Qt::Key_Return);
        EXPECT_EQ(cell(4, c.column), c.typed);
        EXPECT_EQ(w->jobSnapshot().positions[4].*c.field, c.value) << c.typed;
    }
}

TEST_F(PositionsWindow, KeyboardMovesTheEdit)
{
    // From Textsize, Tab goes to column 5; Left from 4 skips the computed columns 2 and 3 to land
    // on 1, and Right skips them back.
    click(2, 4);
    QTest::keyClick(editor(), Qt::Key_Tab);
    EXPECT_EQ(editing(), (quintora::TableCell{2, 5}));
    QTest::keyClick(editor(), Qt::Key_Left);
    EXPECT_EQ(editing(), (quintora::TableCell{2, 4}));
    QTest::keyClick(editor(), Qt::Key_Left);
    EXPECT_EQ(editing(), (quintora::TableCell{2, 1}));
    QTest::keyClick(editor(), Qt::Key_Right);
    EXPECT_EQ(editing(), (quintora::TableCell{2, 4}));
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(editing(), (quintora::TableCell{3, 4}));
    EXPECT_EQ(selected(), 3);
    // Return moves down a row.
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(editing(), (quintora::TableCell{4, 4}));
    // A short wait lets the newly opened editor select all its text.
    QTest::qWait(1);
    EXPECT_EQ(editor()->selectedText(), editor()->text());

    // Tab from the last shown column wraps to column 0 of the next row.
    click(4, 7);
    editor()->setText("2");
    // Column 8 is hidden, so Tab from 7 wraps to column 0 of the next row.
    QTest::keyClick(editor(), Qt::Key_Tab);
    EXPECT_EQ(editing(), (quintora::TableCell{5, 0}));
    EXPECT_EQ(cell(4, 7), "2");  // the left cell kept its text

    // Last row: Return passes on, Right moves one column left.
    click(127, 7);
    // On the last row Right from column 7 moves to 6, and Down has no row to go to.
    QTest::keyClick(editor(), Qt::Key_Right);
    EXPECT_EQ(editing(), (quintora::TableCell{127, 6}));
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(editing(), (quintora::TableCell{127, 6}));
    // Return on the last row has nowhere to go, so the editor closes.
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::qWait(1);
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(PositionsWindow, ClearAllDataAsksFirst)
{
    setCell(4, 1, "7");
    setCell(4, 6, "2");
    // Cancel leaves every cell and the change counter as they were.
    dialogs.answerQuestion(Answer::Cancel);
    w->PushButton14->click();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "Do you want to delete all of your position data?");
    EXPECT_EQ(dialogs.questions[0].explanation, "This action cannot be undone.");
    EXPECT_EQ(dialogs.questions[0].actionCaption, "Delete all Data");
    EXPECT_TRUE(dialogs.questions[0].alternateCaption.isEmpty());
    EXPECT_EQ(cell(4, 1), "7");
    EXPECT_EQ(App::instance()->documentchange, 0);

    // Row 4 is selected so the clear can be seen to put the selection back on row 0.
    click(4, 0);
    w->start->setText("7");
    w->endingpoint->setText("70");
    dialogs.answerQuestion(Answer::Action);
    w->PushButton14->click();
    EXPECT_EQ(cell(4, 1), "");
    EXPECT_EQ(cell(4, 6), "");
    // Every row gets the range a recompute writes for an Add of 0.
    for (int row : {0, 4, 127}) {
        EXPECT_EQ(cell(row, 2), "7") << row;
        EXPECT_EQ(cell(row, 3), "70") << row;
    }
    // Row 0 gets its defaults back: Add 0, left and top 1.
    EXPECT_EQ(cell(0, 1), "0");
    EXPECT_EQ(cell(0, 6), "1");
    EXPECT_EQ(cell(0, 7), "1");
    EXPECT_EQ(cell(9, 8), "No");
    // The position labels are kept.
    EXPECT_EQ(cell(4, 0), "005");
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(w->cleardatabutton->text(), "Clear Row 1");
    EXPECT_EQ(App::instance()->documentchange, 1);
}

TEST_F(PositionsWindow, ClearAndDuplicateRow)
{
    setCell(4, 1, "7");
    setCell(4, 5, "30");
    setCell(4, 6, "2");
    setCell(4, 7, "3");
    setCell(5, 8, "Courier");
    setCell(6, 6, "9");
    click(4, 0);
    // Row 4's columns 1 to 7 are copied into row 5, whose font cell stays; row 6 is untouched, row
    // 5 is selected and its Add cell opened.
    w->duplicatebutton->click();
    for (int c = 1; c <= 7; ++c)
        EXPECT_EQ(cell(5, c), cell(4, c)) << c;
    EXPECT_EQ(cell(5, 0), "006");
    EXPECT_EQ(cell(5, 8), "Courier");
    EXPECT_EQ(cell(6, 6), "9");
    EXPECT_EQ(selected(), 5);
    EXPECT_EQ(editing(), (quintora::TableCell{5, 1}));
    EXPECT_EQ(w->duplicatebutton->text(), "Duplicate Row 6");

    // Reset so the clear below is shown to count as a change by itself.
    App::instance()->documentchange = 0;
    // The selected row 5 is cleared: Add 0, ranges " --", Angle 0, Left empty, font kept, and the
    // open editor shows the new 0.
    w->cleardatabutton->click();
    EXPECT_EQ(cell(5, 1), "0");
    EXPECT_EQ(cell(5, 2), " --");
    EXPECT_EQ(cell(5, 3), " --");
    EXPECT_EQ(cell(5, 2), " --");
    EXPECT_EQ(cell(5, 3), " --");
    EXPECT_EQ(cell(5, 5), "0");
    EXPECT_EQ(cell(5, 6), "");
    EXPECT_EQ(cell(5, 8), "Courier");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), "0");
    EXPECT_EQ(App::instance()->documentchange, 1);

    // The last row only opens its own Add cell.
    click(127, 0);
    // The last row has no row after it, so only its own Add cell opens.
    w->duplicatebutton->click();
    EXPECT_EQ(editing(), (quintora::TableCell{127, 1}));
    EXPECT_EQ(selected(), 127);
}

// Clear Row changes the job whatever its row held: the title carries the mark, Quit asks, and
// Save there writes the cleared row. A row whose Add already reads "0" (the usual case), with or
// without a cell of its open, is cleared by writes that the cell editor alone would not count.
TEST_F(PositionsWindow, ClearRowMarksTheJobWhateverTheRowHeld)
{
    App *app = App::instance();
    const auto oldQuit = app->quitApplication;
    int quits = 0;
    // Quitting is replaced by a counter so the test process keeps running.
    app->quitApplication = [&quits](int) { ++quits; };
    QTemporaryDir dir;
    // A save path in the temporary directory gives Save somewhere to write.
    w->filesavename = "rows.qx5";
    w->filesavepath = dir.filePath("rows.qx5");
    w->setWindowTitle("rows.qx5");
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    struct Case {
        const char *what;
        const char *add;
        int openColumn;   // a cell of the row opened first, -1 none
    } cases[] = {
        {"Add already 0", "0", -1},
        {"Add 7", "7", -1},
        {"Add 0, its Angle cell open", "0", 5},
    };
    for (const Case &c : cases) {
        setCell(1, 1, c.add);
        setCell(1, 6, "2");
        setCell(1, 7, "3");
        click(1, 0);
        if (c.openColumn >= 0)
            click(1, c.openColumn);
        // The setup writes above must not count; only the clear below should.
        app->documentchange = 0;
        ASSERT_FALSE(w->isWindowModified()) << c.what;
        QTest::mouseClick(w->cleardatabutton, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(cell(1, 6), "") << c.what;
        EXPECT_EQ(app->documentchange, 1) << c.what;
        EXPECT_TRUE(w->isWindowModified()) << c.what;
        // Ctrl+Q asks first; Cancel keeps the window and the job.
        dialogs.answerQuestion(Answer::Cancel);
        // Ctrl+Q goes to the focused widget, or to the window when nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Q, Qt::ControlModifier);
        ASSERT_EQ(dialogs.questions.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.questions[0].text, "Do you want to save changes to this document before quitting?");
        EXPECT_TRUE(w->isVisible()) << c.what;
        EXPECT_EQ(quits, 0) << c.what;
        dialogs.clear();
    }
    // Save in the Quit question writes the row as cleared, then quits.
    dialogs.answerQuestion(Answer::Action);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_GT(quits, 0);
    EXPECT_FALSE(w->isVisible());
    QFile saved(dir.filePath("rows.qx5"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const quintora::JobFileContents job = quintora::readJobFile(saved.readAll(), false);
    ASSERT_TRUE(job.ok);
    // The saved file holds row 1 as cleared.
    EXPECT_EQ(job.cells[1][1], "0");
    EXPECT_EQ(job.cells[1][6], "");
    EXPECT_EQ(job.cells[1][7], "");
    // Put the real quit back for the tests that follow.
    app->quitApplication = oldQuit;
}

TEST_F(PositionsWindow, StripedPainting)
{
    // No selection highlight may cover the sampled cells.
    t->clearSelection();
    t->scrollToTop();
    for (bool dark : {false, true}) {
        QPalette palette = QApplication::palette();
        // The table takes its dark or light colour set from the palette's Window colour.
        palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(240, 240, 240));
        QApplication::setPalette(palette);
        const QImage image = t->viewport()->grab().toImage();
        auto pixel = [&](int r, int c) {
            const QRect rect = t->visualItemRect(t->item(r, c));
            // A pixel just inside the cell's top left, clear of the grid lines.
            return QColor(image.pixel(rect.left() + 3, rect.top() + 2));
        };
        EXPECT_EQ(pixel(2, 5), dark ? QColor(0, 13, 32) : QColor(238, 243, 254)) << dark;
        EXPECT_EQ(pixel(3, 5), dark ? QColor(0, 0, 0) : QColor(255, 255, 255)) << dark;
        const QRect rect = t->visualItemRect(t->item(3, 5));
        // The cell's right edge is where the column line is drawn.
        EXPECT_EQ(QColor(image.pixel(rect.right(), rect.center().y())),
                  dark ? QColor(75, 75, 75) : QColor(230, 230, 230))
            << dark;
    }
}

TEST_F(PositionsWindow, CountSegmentsExchangeStartAndEnd)
{
    // Leading zeros are kept when start and end are exchanged.
    w->start->setText("0012");
    EXPECT_EQ(w->CountControl->selectedIndex(), 0);
    const int upX = w->CountControl->segmentWidth(0) / 2;
    // Clicking the first segment swaps start and end, turns the direction to index 1 and
    // recomputes row 0.
    QTest::mouseClick(w->CountControl, Qt::LeftButton, {}, QPoint(upX, w->CountControl->height() / 2));
    EXPECT_EQ(w->endingpoint->text(), "0012");
    EXPECT_EQ(w->start->text(), "500");
    EXPECT_EQ(w->typemenu->currentIndex(), 1);
    EXPECT_EQ(w->CountControl->selectedIndex(), 1);
    EXPECT_EQ(cell(0, 2), "500");
    EXPECT_EQ(cell(0, 3), "12");

    // Either segment exchanges.
    const int downX = w->CountControl->segmentWidth(0) + w->CountControl->segmentWidth(1) / 2;
    // The second segment swaps them back.
    QTest::mouseClick(w->CountControl, Qt::LeftButton, {}, QPoint(downX, w->CountControl->height() / 2));
    EXPECT_EQ(w->start->text(), "0012");
    EXPECT_EQ(w->endingpoint->text(), "500");
    EXPECT_EQ(w->typemenu->currentIndex(), 0);

    // Equal: no segment, the direction stays.
    w->endingpoint->setText("12");
    // With start equal to end no segment is selected and the direction menu is left alone.
    EXPECT_EQ(w->CountControl->selectedIndex(), -1);
    EXPECT_EQ(w->typemenu->currentIndex(), 0);
}

TEST_F(PositionsWindow, NumberTypeSwitchesPrefixSuffixAndPage)
{
    // Index 5 clears the preface box, shows the second page, sets tabinc to 4 and marks the job.
    w->numtype->setCurrentIndex(5);
    EXPECT_FALSE(w->CheckBoxpreface->isChecked());
    EXPECT_EQ(w->PagePanel1->currentIndex(), 1);
    EXPECT_EQ(w->tabinc, 4);
    EXPECT_TRUE(w->numberingdescription->text().startsWith("The variable data printing option"));
    EXPECT_EQ(App::instance()->documentchange, 1);

    // Index 6 checks both boxes; going back to 0 leaves CheckBox2 checked.
    w->numtype->setCurrentIndex(6);
    EXPECT_TRUE(w->CheckBoxpreface->isChecked());
    EXPECT_TRUE(w->CheckBox2->isChecked());
    w->numtype->setCurrentIndex(0);
    EXPECT_TRUE(w->CheckBox2->isChecked());
    EXPECT_EQ(w->numberingdescription->text(),
              "Standard numbering uses numeral values that are either incremented and/or duplicated.");

    // Unchecking zerobox disables the zero popup and sets it to index 2.
    w->zerobox->setChecked(false);
    EXPECT_FALSE(w->zeropopup->isEnabled());
    EXPECT_EQ(w->zeropopup->currentIndex(), 2);
    w->zerobox->setChecked(true);
    EXPECT_TRUE(w->zeropopup->isEnabled());

    App::instance()->documentchange = 0;
    w->CheckBox2->setChecked(false);
    EXPECT_EQ(App::instance()->documentchange, 1);

    App::instance()->documentchange = 0;
    // A click into the copies field alone counts as a change.
    QTest::mouseClick(w->copies, Qt::LeftButton);
    EXPECT_EQ(App::instance()->documentchange, 1);
}

TEST_F(PositionsWindow, SnapshotCarriesTheJob)
{
    w->numtype->setCurrentIndex(5);
    // Three entries, the first one empty.
    w->variabledata = quintora::VariableDataTable::fromStrings({"", "Ann", "Bob"});
    w->varfieldcount = 3;
    setCell(1, 1, "1");
    setCell(1, 6, "2.5");
    quintora::JobSnapshot job = w->jobSnapshot();
    EXPECT_EQ(job.options.type, quintora::NumberType::VariableData);
    // Not imported while the import button does not read as a remove button.
    EXPECT_FALSE(job.variableData.imported);
    EXPECT_EQ(job.positions[1].add, 1);
    EXPECT_EQ(job.positions[1].left, 2.5);
    EXPECT_EQ(job.positions[1].fontOverride, "No");
    w->importdatabutton->setText("Remove CSV Variable Data File");
    job = w->jobSnapshot();
    // The import button's text is what the snapshot reads as imported.
    EXPECT_TRUE(job.variableData.imported);
    EXPECT_EQ(job.variableData.count, 3);
    EXPECT_EQ(job.variableData.entries->entry(2), "Bob");
}
