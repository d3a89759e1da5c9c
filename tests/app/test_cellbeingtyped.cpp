// A command takes the positions-table cell being typed: whichever way Save is chosen (its key, the
// File menu by the keyboard or the mouse, the toolbar), Quit and New, the text still open in the
// cell's editor reaches the file, and a cell whose edit ends behind a save marks the job again, so
// that Quit asks. The window is shown and active, and the keys are real key events on the editor.
#include "app/app.h"
#include "jobfile/jobfileformat.h"
#include "job/positionstable.h"
#include "mainwindowfixture.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace quintora::test;
namespace col = quintora::positionscolumn;

namespace {

const QString kQuitQuestion = QStringLiteral("Do you want to save changes to this document before quitting?");

struct CellBeingTyped : ::testing::Test {
    numbering *w = nullptr;
    App *app = App::instance();
    QTemporaryDir dir;
    ScriptedDialogs script;
    std::function<void(int)> savedQuit;

    void SetUp() override
    {
        w = mainWindow();
        w->removeBackgroundMethod();
        w->morefonts->setChecked(false);
        w->positionslistbox->item(0, col::TextSize)->setText("24");
        w->positionslistbox->item(1, col::Add)->setText("0");
        script.answerFile(dir.filePath("job.qx5"));
        w->save();
        ASSERT_EQ(w->filesavename, "job.qx5");
        ASSERT_EQ(app->documentchange, 0);
        savedQuit = app->quitApplication;
        app->quitApplication = [](int) {};
        ASSERT_TRUE(showActive(w));
    }
    void TearDown() override
    {
        w->endPositionsEdit();
        app->quitApplication = savedQuit;
        w->hide();
        w->forgetJobFile();
        app->documentchange = 0;
    }

    // As the user does: click the cell, select its text, type.
    QLineEdit *typeInto(int row, int column, const QString &text)
    {
        QTableWidget *table = w->positionslistbox;
        table->scrollToItem(table->item(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, column)).center());
        QLineEdit *editor = w->positionsEditor();
        if (!editor || !QTest::qWaitFor([editor] { return QApplication::focusWidget() == editor; }))
            return nullptr;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        return editor->text() == text ? editor : nullptr;
    }

    // The cells of a row as the job file holds them.
    QStringList savedRow(int row) const
    {
        QFile file(dir.filePath("job.qx5"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const quintora::JobFileContents contents = quintora::readJobFile(file.readAll(), false);
        return contents.ok ? QStringList(contents.cells[size_t(row)].begin(), contents.cells[size_t(row)].end()) : QStringList();
    }
    QString cell(int row, int column) const { return w->positionslistbox->item(row, column)->text(); }
};

QAction *item(const char *name) { return MenuBar1::instance()->item(QString::fromLatin1(name)); }

// Opens the File menu with a click on its title and clicks `name` in it.
void chooseWithTheMouse(const char *name)
{
    MenuBar1 *bar = MenuBar1::instance();
    QMenu *file = bar->menu("FileMenu");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(item(name)).center());
}

} // namespace

TEST_F(CellBeingTyped, EveryWayOfSavingWritesIt)
{
    struct Case {
        const char *label;
        int column;
        const char *typed;
        std::function<void(QLineEdit *)> save;
    } cases[] = {
        {"Ctrl+S", col::TextSize, "30", [](QLineEdit *editor) { QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier); }},
        {"Alt, then Ctrl+S", col::Left, "2.5",
         [](QLineEdit *editor) {
             QTest::keyClick(editor, Qt::Key_Alt, Qt::AltModifier);
             ASSERT_TRUE(qobject_cast<QMenuBar *>(QApplication::focusWidget()));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
         }},
        {"File > Save by the keyboard", col::TextSize, "31",
         [](QLineEdit *editor) {
             QTest::keyClick(editor, Qt::Key_F, Qt::AltModifier);
             QMenu *file = MenuBar1::instance()->menu("FileMenu");
             ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
             QTest::keyClick(file, Qt::Key_Down);
             QTest::keyClick(file, Qt::Key_Down);
             ASSERT_EQ(file->activeAction(), item("FileSave"));
             QTest::keyClick(file, Qt::Key_Return);
         }},
        {"File > Save by the mouse", col::Add, "7", [](QLineEdit *) { chooseWithTheMouse("FileSave"); }},
        {"the toolbar's Save", col::Top, "3.25",
         [this](QLineEdit *) {
             QTest::mouseClick(w->numberToolbar1->widgetForAction(w->numberToolbar1->ToolItem3), Qt::LeftButton);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const int row = c.column == col::Add ? 1 : 0;
        QPointer<QLineEdit> editor = typeInto(row, c.column, c.typed);
        ASSERT_TRUE(editor);
        c.save(editor);
        ASSERT_TRUE(QTest::qWaitFor([this] { return app->documentchange == 0; }));
        EXPECT_EQ(savedRow(row).value(c.column), c.typed);
        EXPECT_EQ(cell(row, c.column), c.typed);
        EXPECT_EQ(w->positionsEditor(), nullptr);
        EXPECT_FALSE(w->isWindowModified());
        // The keyboard is back in the table, not left with the bar or a closed editor.
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == w->positionslistbox; }));
        // Nothing is left to save: closing asks nothing.
        EXPECT_FALSE(w->Event_CancelClose());
        EXPECT_TRUE(script.questions.empty());
    }
    EXPECT_TRUE(script.messages.empty());
}

// Quit and New are judged with the cell being typed in the job; each one's Save writes it.
TEST_F(CellBeingTyped, QuitAndNewSaveIt)
{
    ASSERT_TRUE(typeInto(0, col::TextSize, "40"));
    script.answerQuestion(quintora::Answer::Action);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(script.questions.size(), 1u);
    EXPECT_EQ(script.questions[0].text, kQuitQuestion);
    EXPECT_EQ(savedRow(0).value(col::TextSize), "40");

    ASSERT_TRUE(showActive(w));
    ASSERT_TRUE(typeInto(0, col::TextSize, "41"));
    script.answerQuestion(quintora::Answer::Action);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(script.questions.size(), 2u);
    EXPECT_EQ(savedRow(0).value(col::TextSize), "41");
}

// A cell whose edit ends behind a save (a save that left it open) is an edit of the saved job:
// the mark comes back and Quit asks, and Cancel keeps the window and the job.
TEST_F(CellBeingTyped, AnEditEndingBehindASaveMarksTheJobAndQuitAsks)
{
    QPointer<QLineEdit> editor = typeInto(0, col::TextSize, "30");
    ASSERT_TRUE(editor);
    w->quick_save();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(w->isWindowModified());
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(cell(0, col::TextSize), "30");
    EXPECT_EQ(app->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());

    w->endPositionsEdit();
    script.answerQuestion(quintora::Answer::Cancel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(script.questions.size(), 1u);
    EXPECT_EQ(script.questions[0].text, kQuitQuestion);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(app->documentchange, 1);

    // A cell opened and left as it was is no edit.
    app->documentchange = 0;
    QTableWidget *table = w->positionslistbox;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0, col::TextSize)).center());
    ASSERT_TRUE(w->positionsEditor());
    QTest::keyClick(w->positionsEditor(), Qt::Key_Return);
    EXPECT_EQ(cell(0, col::TextSize), "30");
    EXPECT_EQ(app->documentchange, 0);
}

// With the platform's own question box, which takes the keyboard while it is up: Cancel leaves the
// typed text in its cell, the job marked and the keyboard in the table, and the next Ctrl+S saves it.
TEST_F(CellBeingTyped, ARealQuitQuestionGivesTheKeyboardBackToTheTable)
{
    QPointer<QLineEdit> editor = typeInto(0, col::TextSize, "42");
    ASSERT_TRUE(editor);
    quintora::DialogAnswerer *installed = quintora::dialogs::answerer();
    quintora::dialogs::setAnswerer(nullptr);
    ModalAnswer<QMessageBox> cancel([](QMessageBox *box) { pressButton(box, QStringLiteral("Cancel")); });
    QTest::keyClick(editor, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(cancel.answered);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cell(0, col::TextSize), "42");
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == w->positionslistbox; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    quintora::dialogs::setAnswerer(installed);
    EXPECT_EQ(savedRow(0).value(col::TextSize), "42");
    EXPECT_FALSE(w->isWindowModified());
}
