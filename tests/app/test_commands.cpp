// The main window's shell driven offscreen: page tabs and go-to commands, the toolbar, the
// export, file, view and position data commands, and Revert to Default Settings.
#include "app/app.h"
#include "app/menubar1.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"
#include "mainwindowfixture.h"

#include "jobfile/backgroundimport.h"
#include "jobfile/jobfileformat.h"
#include "jobfile/jobcommentswindow.h"
#include "job/positionstable.h"
#include "prefs/prefwindow.h"
#include "ui/safefile.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QMenu>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QVBoxLayout>
#include <QLabel>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cerrno>

#include <functional>

using quintora::Answer;
using quintora::test::ScriptedDialogs;
using quintora::test::choose;
using quintora::test::mainWindow;

namespace {

// Returns the cell's text, or an empty string when the cell has no item yet. An unset cell and an
// emptied one therefore compare the same.
QString cell(int row, int column)
{
    QTableWidgetItem *item = mainWindow()->positionslistbox->item(row, column);
    return item ? item->text() : QString();
}

// Writes a cell of the positions table, giving it an item first if it has none. item() returns
// null for a cell never set, so setText could not be called on it directly.
void setCell(int row, int column, const QString &text)
{
    QTableWidget *table = mainWindow()->positionslistbox;
    if (!table->item(row, column))
        table->setItem(row, column, new QTableWidgetItem);
    table->item(row, column)->setText(text);
}

// Finds the first toolbar action whose text is exactly the caption and hands it to the main
// window's own toolbar handler, so dispatch by caption is what gets exercised. With no match it
// records a non-fatal failure and the test goes on.
void clickToolbar(const char *caption)
{
    numbering *w = mainWindow();
    for (QAction *item : w->numberToolbar1->actions()) {
        if (item->text() == QLatin1String(caption)) {
            w->numberToolbar1_Action(item);
            return;
        }
    }
    ADD_FAILURE() << "no toolbar item " << caption;
}

} // namespace

// The page shown and the tab lit are different numbers. For example, GotoVariableData shows page 1
// but lights tab 4, and GotoTextOptions shows page 2 but lights tab 5.
TEST(PageSwitching, TabsAndGoToCommandsShowTheirPageAndLightTheirTab)
{
    numbering *w = mainWindow();
    struct Case { const char *item; int page; int tab; };
    const Case commands[] = {
        {"GotoQuickPreview", 3, 3}, {"GotoVariableData", 1, 4}, {"GotoTextOptions", 2, 5}, {"GotoPositions116", 0, 1},
    };
    for (const Case &c : commands) {
        EXPECT_TRUE(choose(c.item)) << c.item;
        EXPECT_EQ(w->PagePanel1->currentIndex(), c.page) << c.item;
        EXPECT_EQ(w->tabinc, c.tab) << c.item;
    }
    // Pointers to the four tab handlers. Each takes a click position and returns a bool that is
    // expected to be false in every case.
    struct Click { bool (numbering::*handler)(int, int); int page; int tab; };
    const Click clicks[] = {
        {&numbering::tab3_MouseDown, 3, 3}, {&numbering::tab4_MouseDown, 1, 4},
        {&numbering::tab5_MouseDown, 2, 5}, {&numbering::tab1_MouseDown, 0, 1},
    };
    for (const Click &c : clicks) {
        EXPECT_FALSE((w->*c.handler)(10, 10));
        EXPECT_EQ(w->PagePanel1->currentIndex(), c.page);
        EXPECT_EQ(w->tabinc, c.tab);
    }
}

// With row 127 current, the hints name position 128, one more than the row. With no current row
// (-1) they name position 0. The reminder is visible only after the Quick Layout tab (page 3) and
// hidden after tab 1.
TEST(PageSwitching, PageChangeWritesTheHintsAndShowsThemOnlyOnTheQuickLayout)
{
    numbering *w = mainWindow();
    w->positionslistbox->setCurrentCell(127, 1);
    w->tab3_MouseDown(0, 0);
    EXPECT_EQ(w->remindertext->text(), QString("Click to specify the location of position #128"));
    EXPECT_EQ(w->positionlargetext->text(), QString("Position 128"));
    EXPECT_FALSE(w->remindertext->isHidden());

    w->positionslistbox->setCurrentCell(-1, -1);
    w->tab1_MouseDown(0, 0);
    EXPECT_EQ(w->remindertext->text(), QString("Click to specify the location of position #0"));
    EXPECT_EQ(w->positionlargetext->text(), QString("Position 0"));
    EXPECT_TRUE(w->remindertext->isHidden());
}

// The update tab reacts to where it is clicked. At x = 30 it shows the update page (index 4, tab
// 6), and at x = 29 it hides itself and goes back to the positions page (index 0, tab 1), so 30 is
// the first x that opens the page.
TEST(PageSwitching, UpdateTabShowsTheUpdatePageOrClosesByItsLeftEdge)
{
    numbering *w = mainWindow();
    w->tab6->setVisible(true);
    w->tab6_MouseDown(30, 5);
    EXPECT_EQ(w->PagePanel1->currentIndex(), 4);
    EXPECT_EQ(w->tabinc, 6);
    // The toggle leaves the update page for the positions table.
    EXPECT_TRUE(choose("GotoToggleBetweenPreviewandPosition116"));
    EXPECT_EQ(w->PagePanel1->currentIndex(), 0);
    EXPECT_EQ(w->tabinc, 1);
    // A second toggle goes from the positions page to the Quick Layout (page 3, tab 3), so the
    // toggle alternates between those two pages.
    EXPECT_TRUE(choose("GotoToggleBetweenPreviewandPosition116"));
    EXPECT_EQ(w->PagePanel1->currentIndex(), 3);
    EXPECT_EQ(w->tabinc, 3);

    w->tab6_MouseDown(29, 5);
    EXPECT_TRUE(w->tab6->isHidden());
    EXPECT_EQ(w->PagePanel1->currentIndex(), 0);
    EXPECT_EQ(w->tabinc, 1);
    // Closing the tab also sets the update description address; only the part before the Rand
    // value is compared.
    EXPECT_TRUE(w->updateDescriptionAddress.startsWith(
        "https://quintora.example/download/autoupdate/quintora/version8macdescription.html?Rand="));
}

// Item 3 turns the magnet on at 0.5. Item 0 turns it off but leaves magValue at 0.5. Item 4 sets
// 1.0, and item 2 sets 0.25, as the menu routing test shows. Of the seven items 0 to 6, exactly
// one stays checked.
TEST(MagneticAlignment, ChecksExactlyOneItemAndSetsTheMagnet)
{
    numbering *w = mainWindow();
    EXPECT_TRUE(choose("MenuMagnetic", 3));
    EXPECT_TRUE(w->magnetValue);
    EXPECT_FLOAT_EQ(w->magValue, 0.5f);
    EXPECT_TRUE(choose("MenuMagnetic", 0));
    EXPECT_FALSE(w->magnetValue);
    EXPECT_FLOAT_EQ(w->magValue, 0.5f);
    int checked = 0;
    for (int i = 0; i <= 6; ++i)
        checked += w->MenuMagnetic(i)->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(w->MenuMagnetic(0)->isChecked());
    EXPECT_TRUE(choose("MenuMagnetic", 4));
    EXPECT_FLOAT_EQ(w->magValue, 1.0f);
}

TEST(Toolbar, DispatchesByCaptionAndSwitchesTheBackgroundItem)
{
    ScriptedDialogs script;
    script.lenient = true;  // the background import asks for a file: cancelled
    numbering *w = mainWindow();
    // The same QAction serves both as Import Background and as Remove Background, so its text and
    // picture name show which role it has.
    QAction *import = w->numberToolbar1->ImportItem;

    // With no background loaded, the import asks for a file, the lenient script cancels it, and
    // the item keeps its import caption and picture.
    clickToolbar("Import Background");
    EXPECT_EQ(import->text(), QString("Import Background"));
    EXPECT_EQ(numberToolbar::pictureName(import), QString("toolbar_importBackground_set"));
    // Cancelled: there is still nothing to show or hide.
    EXPECT_EQ(w->ViewShowBackground()->text(), QString("No Background to Show or Hide"));

    // A background in place: the item turns to removal, and removing needs no confirmation.
    w->backimage = QImage(4, 4, QImage::Format_RGB32);
    // A non-null image plus a path count as a background in place. The next click on the import
    // caption then turns the item into Remove Background.
    w->pdfpath = "/tmp/background.pdf";
    clickToolbar("Import Background");
    EXPECT_EQ(import->text(), QString("Remove Background"));
    EXPECT_EQ(numberToolbar::pictureName(import), QString("toolbar_removeBackground_set"));
    // The number of file dialogs asked so far; an unchanged count afterwards proves the removal
    // opened none.
    const size_t asked = script.files.size();
    // The action is passed directly because its caption is now Remove Background. Removing clears
    // the image, the path and the background name, and hides the View item that shows or hides the
    // background.
    w->numberToolbar1_Action(import);
    EXPECT_EQ(script.files.size(), asked);
    EXPECT_EQ(import->text(), QString("Import Background"));
    EXPECT_EQ(numberToolbar::pictureName(import), QString("toolbar_importBackground_set"));
    EXPECT_TRUE(w->backimage.isNull());
    EXPECT_TRUE(w->pdfpath.isEmpty());
    EXPECT_EQ(w->nameofbackground->text(), QString("No Background Selected"));
    EXPECT_FALSE(w->ViewShowBackground()->isVisible());
    EXPECT_EQ(w->ViewShowBackground()->text(), QString("No Background to Show or Hide"));

    // A space does nothing.
    script.clear();
    w->numberToolbar1_Action(w->numberToolbar1->ToolItem7);
    EXPECT_TRUE(script.messages.empty() && script.questions.empty() && script.files.empty());
}

// With type 1, an end not above the start is swapped and one message is shown; an equal pair such
// as 7 and 7 also counts. Values are written back as numbers, so 0012 and 0003 become 3 and 12.
// Type 0 never swaps. The pair 16777217 and 16777216 passes only if the numbers are not held in a
// 32-bit float, which cannot tell them apart.
TEST(ExportCommands, ShuffleCheckSwapsExactValuesOnlyForShuffleWithEndNotAboveStart)
{
    numbering *w = mainWindow();
    struct Case { int type; const char *start, *end; bool swapped; const char *newStart, *newEnd; };
    const Case cases[] = {
        {1, "500", "1", true, "1", "500"},
        {1, "7", "7", true, "7", "7"},
        {1, "0012", "0003", true, "3", "12"},
        {1, "1", "500", false, "1", "500"},
        {0, "500", "1", false, "500", "1"},
        {1, "16777217", "16777216", true, "16777216", "16777217"},
    };
    for (const Case &c : cases) {
        // A fresh script for each case, so the message count belongs to that case alone.
        ScriptedDialogs script;
        w->numtype->setCurrentIndex(c.type);
        w->start->setText(c.start);
        w->endingpoint->setText(c.end);
        App::instance()->shuffleCheck();
        ASSERT_EQ(script.messages.size(), c.swapped ? 1u : 0u) << c.start << " " << c.end;
        if (c.swapped)
            EXPECT_EQ(script.messages[0].text,
                      QString("The start and end numbers will be swapped for you to proceed with the shuffle option."));
        EXPECT_EQ(w->start->text(), QString(c.newStart));
        EXPECT_EQ(w->endingpoint->text(), QString(c.newEnd));
    }
    // Puts the type and range back to 0 and 1 to 500, the values Revert to Default Settings
    // leaves.
    w->numtype->setCurrentIndex(0);
    w->start->setText("1");
    w->endingpoint->setText("500");
}

TEST(ExportCommands, EnclosedFolderNeedsAnExportedPdf)
{
    ScriptedDialogs script;
    numbering *w = mainWindow();
    App *app = App::instance();
    QList<QUrl> opened;
    // openUrl is a replaceable function on App. It is swapped for a recorder here, so no folder is
    // really opened, and put back at the end.
    auto oldOpen = app->openUrl;
    app->openUrl = [&](const QUrl &url) { opened << url; };
    // With no exported PDF recorded, the command only shows a message and opens nothing.
    w->enclosedfolder.clear();
    EXPECT_TRUE(choose("FileShowlastPDFinEnclosedFolder"));
    EXPECT_EQ(script.messageTexts(),
              QStringList({"The enclosed folder of the last PDF cannot be shown because you have not exported a PDF yet."}));
    EXPECT_TRUE(opened.isEmpty());
    QTemporaryDir dir;
    const QString outdir = dir.filePath("outdir");
    ASSERT_TRUE(QDir().mkdir(outdir));
    // The PDF itself need not exist: the command opens the folder that holds the recorded path,
    // given as a local file URL.
    w->enclosedfolder = outdir + "/Quintora_PDF.pdf";
    EXPECT_TRUE(choose("FileShowlastPDFinEnclosedFolder"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(outdir));
    // The folder deleted since: the message says so with its whole path, and nothing is opened.
    ASSERT_TRUE(QDir(outdir).removeRecursively());
    script.clear();
    // Once the folder is gone, the message quotes its whole path between curly quotes and the
    // recorder still holds only the earlier URL.
    EXPECT_TRUE(choose("FileShowlastPDFinEnclosedFolder"));
    EXPECT_EQ(script.messageTexts(), QStringList({"The folder \u201C" + outdir + "\u201D no longer exists."}));
    EXPECT_EQ(opened.size(), 1);
    app->openUrl = oldOpen;
    w->enclosedfolder.clear();
}

TEST(FileCommands, RevertToSavedAsksThenChecksTheFile)
{
    numbering *w = mainWindow();
    App *app = App::instance();
    QTemporaryDir dir;
    const QString path = dir.filePath("job.qx5");
    {
        ScriptedDialogs script;
        // Cancel ends the command after its one question. That question has a Yes button and no
        // alternate button, and no message follows.
        script.answerQuestion(Answer::Cancel);
        w->filesavepath.clear();
        EXPECT_TRUE(choose("FileReverttoSaved"));
        ASSERT_EQ(script.questions.size(), 1u);
        EXPECT_EQ(script.questions[0].text, QString("Are you sure you want to revert to the last saved file?"));
        EXPECT_EQ(script.questions[0].explanation, QString("You will lose all current changes if you click yes."));
        EXPECT_EQ(script.questions[0].actionCaption, QString("Yes"));
        EXPECT_TRUE(script.questions[0].alternateCaption.isEmpty());
        EXPECT_TRUE(script.messages.empty());
    }
    struct Case { const char *path; const char *message; };
    w->filesavepath.clear();
    {
        ScriptedDialogs script;
        // Answering yes with no open file gives only the message that no file is open.
        script.answerQuestion(Answer::Action);
        EXPECT_TRUE(choose("FileReverttoSaved"));
        EXPECT_EQ(script.messageTexts(), QStringList({"You do not have a file currently open"}));
    }
    w->filesavepath = path;
    {
        ScriptedDialogs script;
        // A recorded path whose file does not exist gives the missing-file message, and openrevert
        // is never left set.
        script.answerQuestion(Answer::Action);
        EXPECT_TRUE(choose("FileReverttoSaved"));
        EXPECT_EQ(script.messageTexts(), QStringList({"The file no longer exists"}));
        EXPECT_FALSE(app->openrevert);
    }
    {
        // Creates the file empty, so it exists but holds no job.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        ScriptedDialogs script;
        // Lenient, because opening an empty file may raise messages of its own. The only check is
        // that the missing-file message is not among them.
        script.lenient = true;
        script.answerQuestion(Answer::Action);
        EXPECT_TRUE(choose("FileReverttoSaved"));
        EXPECT_TRUE(script.messageTexts().indexOf("The file no longer exists") < 0);
        // The open consumed the hand-over flag.
        EXPECT_FALSE(app->openrevert);
    }
    w->filesavepath.clear();
}

// Save as, the two Legacy items and Import Background chosen in the File menu: what each leaves on
// disk or in the job, read back.
TEST(FileCommands, SaveAsLegacyItemsAndImportBackgroundDoTheirWorkThroughTheMenu)
{
    numbering *w = mainWindow();
    // The window is shown and made active before each item's availability is worked out, as when
    // the menu is used by hand.
    w->show();
    QApplication::setActiveWindow(w);
    App *app = App::instance();
    QTemporaryDir dir;
    // Reads the whole file back. A file that cannot be opened records a non-fatal failure and
    // yields an empty array.
    auto readBack = [](const QString &path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    };
    // Builds the check for a saved job: the header line, the line count (45 for the current format
    // with '*', 44 for the older one with ','), the start and cell values set before each case, a
    // title and path taken from the file, and a clean job. header, lines and separator are
    // captured by value because the inner function outlives this call.
    auto savedAs = [&](const QString &header, int lines, QChar separator) {
        return [&, header, lines, separator](const QString &path) {
            const QByteArray bytes = readBack(path);
            const QStringList text = quintora::splitJobLines(QString::fromUtf8(bytes));
            EXPECT_EQ(text.value(0), header);
            EXPECT_EQ(text.size(), lines);
            const quintora::JobFileContents read = quintora::readJobFile(bytes, false);
            // ASSERT is allowed here because the lambda returns void; a failed read stops only
            // this check.
            ASSERT_TRUE(read.ok) << read.error.toStdString();
            EXPECT_EQ(read.separator, separator);
            EXPECT_EQ(read.start, "77");
            EXPECT_EQ(read.cells[2][6], "1.5");
            EXPECT_EQ(w->jobTitle().toStdString(), QFileInfo(path).fileName().toStdString());
            EXPECT_EQ(w->filesavepath, QDir::toNativeSeparators(path));
            EXPECT_EQ(app->documentchange, 0);
            EXPECT_FALSE(w->isWindowModified());
        };
    };
    // Each case names the menu item, the file in the temporary folder, and the title its file
    // dialog must have. An optional prepare step writes the file to be read, and a check step
    // inspects the result.
    struct Case {
        const char *item, *fileName, *dialogTitle;
        std::function<void(const QString &)> prepare, check;
    } cases[] = {
        {"FileSaveas", "current.qx5", "Save Job", nullptr, savedAs(quintora::kCurrentJobHeader, 45, '*')},
        {"LegacySaveaversion5060file", "older.qx5", "Save Job", nullptr, savedAs(quintora::kV55JobHeader, 44, ',')},
        {"FileOpenv2XFile", "version2.txt", "Open v2.X File",
         [](const QString &path) {
             // A v2 file of 142 lines, blank except for five. Index 4 is the prefix, 7 the start,
             // 8 the end, and 47 and 79 position 2's left and top, which land in row 1, columns 6
             // and 7.
             QStringList lines;
             for (int i = 1; i <= 142; ++i)
                 lines << QString();
             lines[4] = "Ticket ";      // prefix
             lines[7] = "300";          // start
             lines[8] = "400";          // end
             lines[47] = "2.25";        // position 2, left
             lines[79] = "3.5";         // position 2, top
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(lines.join('\n').toUtf8());
         },
         [&](const QString &) {
             EXPECT_EQ(w->start->text(), "300");
             EXPECT_EQ(w->endingpoint->text(), "400");
             EXPECT_EQ(w->prefacefield->text(), "Ticket ");
             EXPECT_EQ(cell(1, 6), "2.25");
             EXPECT_EQ(cell(1, 7), "3.5");
             // Reading a v2 file leaves the job marked as changed.
             EXPECT_EQ(app->documentchange, 1);
         }},
        {"FileImportPDF", "back.png", "Import Background",
         [](const QString &path) {
             // A 60 by 40 picture, saved under the name the import dialog will be answered with.
             // The check below expects the same size back.
             QImage picture(60, 40, QImage::Format_RGB32);
             picture.fill(Qt::yellow);
             ASSERT_TRUE(picture.save(path));
         },
         [&](const QString &path) {
             EXPECT_TRUE(w->hasBackground());
             EXPECT_EQ(w->backimage.size(), QSize(60, 40));
             EXPECT_EQ(w->nameoffile, "back.png");
             EXPECT_EQ(w->pdfpath, path);
             EXPECT_TRUE(w->ViewShowBackground()->isVisible());
             EXPECT_EQ(app->documentchange, 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // Every case starts from a start of 77, 1.5 in row 2, column 6, and a clean job, which the
        // save checks read back.
        w->start->setText("77");
        setCell(2, 6, "1.5");
        app->documentchange = 0;
        const QString path = dir.filePath(c.fileName);
        if (c.prepare)
            c.prepare(path);
        ScriptedDialogs script;
        // The next file dialog is answered with this path.
        script.answerFile(path);
        QAction *item = MenuBar1::instance()->item(c.item);
        // Availability is brought up to date first, so isEnabled reports the state the menu would
        // show.
        MenuBar1::instance()->updateAvailability();
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        // Exactly one file dialog, with the expected title, and no message; any messages are
        // joined into the failure output.
        ASSERT_EQ(script.files.size(), 1u);
        EXPECT_EQ(script.files[0].title, c.dialogTitle);
        EXPECT_TRUE(script.messages.empty()) << script.messageTexts().join(" | ").toStdString();
        c.check(path);
    }
    // Removes the background and puts back the fields, cells and file name the cases changed,
    // leaving the job clean.
    w->removeBackgroundMethod();
    w->start->setText("1");
    w->endingpoint->setText("500");
    w->prefacefield->setText("No. ");
    for (int column : {6, 7})
        for (int row : {1, 2})
            setCell(row, column, "");
    w->filesavepath.clear();
    w->filesavename.clear();
    app->documentchange = 0;
}

TEST(ViewCommands, ZoomCentreGridAndBackground)
{
    numbering *w = mainWindow();
    // From index 2, seven Zoom In steps end at 8 and ten Zoom Out steps end at 0, so zoom stops at
    // both ends instead of wrapping. The Zoom Out results are not checked.
    w->zoommenu->setCurrentIndex(2);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(choose("ViewZoomIn"));
    EXPECT_EQ(w->zoommenu->currentIndex(), 8);
    for (int i = 0; i < 10; ++i)
        choose("ViewZoomOut");
    EXPECT_EQ(w->zoommenu->currentIndex(), 0);
    w->zoommenu->setCurrentIndex(2);

    w->ScrollBarwide->setValue(5);
    w->ScrollBarTall->setValue(-3);
    // Centring puts both scroll bars back to 0 without touching the zoom.
    EXPECT_TRUE(choose("ViewCenterQuickPreview"));
    EXPECT_EQ(w->ScrollBarwide->value(), 0);
    EXPECT_EQ(w->ScrollBarTall->value(), 0);
    EXPECT_EQ(w->zoommenu->currentIndex(), 2);

    QAction *grid = MenuBar1::instance()->item("ViewShowGrid");
    // The flag is noted here because neither the grid toggle nor the background toggle below may
    // mark the job as changed.
    const int documentchange = App::instance()->documentchange;
    w->gridtag = 0;
    EXPECT_TRUE(choose("ViewShowGrid"));
    EXPECT_EQ(w->gridtag, 1);
    EXPECT_EQ(grid->text(), QString("Hide Grid"));
    EXPECT_EQ(w->gridcanvas->backdrop(), QString("gridon"));
    EXPECT_TRUE(choose("ViewShowGrid"));
    EXPECT_EQ(w->gridtag, 0);
    EXPECT_EQ(grid->text(), QString("Show Grid"));
    EXPECT_EQ(w->gridcanvas->backdrop(), QString("gridoff"));

    {
        ScriptedDialogs script;
        w->backimage = QImage();
        // With no image, the command only reports that there is nothing to show, and backgroundtag
        // keeps its value of 1.
        w->backgroundtag = 1;
        EXPECT_TRUE(choose("ViewShowBackground"));
        EXPECT_EQ(script.messageTexts(), QStringList({"There is no background to show or hide in the Quick Layout"}));
        EXPECT_EQ(w->backgroundtag, 1);
    }
    w->backimage = QImage(2, 2, QImage::Format_RGB32);
    // With an image, each choice flips backgroundtag between 1 and 0 and sets the item's text and
    // the canvas backdrop to match.
    EXPECT_TRUE(choose("ViewShowBackground"));
    EXPECT_EQ(w->backgroundtag, 0);
    EXPECT_EQ(w->ViewShowBackground()->text(), QString("Show Imported Background"));
    EXPECT_EQ(w->backgroundcanvas->backdrop(), QString("backgroundoff"));
    EXPECT_TRUE(choose("ViewShowBackground"));
    EXPECT_EQ(w->backgroundtag, 1);
    EXPECT_EQ(w->ViewShowBackground()->text(), QString("Hide Imported Background"));
    EXPECT_EQ(App::instance()->documentchange, documentchange);
    w->removeBackgroundMethod();
}

TEST(PositionDataCommands, ConvertUnitsAndRefuseTheUnitAlreadySet)
{
    numbering *w = mainWindow();
    // Index 0 of newscale is inches, as the refusal message shows. Choosing ConvertCentimeters
    // then changes nothing.
    w->newscale->setCurrentIndex(0);
    setCell(0, 6, "8.5");
    setCell(0, 7, "1");
    setCell(1, 6, "");
    setCell(1, 7, "2");
    {
        ScriptedDialogs script;
        EXPECT_TRUE(choose("ConvertCentimeters"));
        EXPECT_EQ(script.messageTexts(), QStringList({"The position data values are already in inches."}));
        EXPECT_EQ(cell(0, 6), QString("8.5"));
    }
    // ConvertInches turns inch values into centimeters by multiplying by 2.54: 8.5 gives 21.59, 1
    // gives 2.54 and 2 gives 5.08. An empty cell stays empty, and newscale moves to 1.
    EXPECT_TRUE(choose("ConvertInches"));
    EXPECT_EQ(w->newscale->currentIndex(), 1);
    EXPECT_EQ(cell(0, 6), QString("21.59"));
    EXPECT_EQ(cell(0, 7), QString("2.54"));
    EXPECT_EQ(cell(1, 6), QString());
    EXPECT_EQ(cell(1, 7), QString("5.08"));
    {
        ScriptedDialogs script;
        EXPECT_TRUE(choose("ConvertInches"));
        EXPECT_EQ(script.messageTexts(), QStringList({"The position data values are already in centimeters."}));
    }
    // Converting back divides by 2.54 and returns the original texts, for example 21.59 becomes
    // 8.5.
    EXPECT_TRUE(choose("ConvertCentimeters"));
    EXPECT_EQ(w->newscale->currentIndex(), 0);
    EXPECT_EQ(cell(0, 6), QString("8.5"));
    EXPECT_EQ(cell(0, 7), QString("1"));
    EXPECT_EQ(cell(1, 7), QString("2"));
}

TEST(PositionDataCommands, ClearAllPositionDataAfterConfirmation)
{
    numbering *w = mainWindow();
    setCell(5, 1, "3");
    setCell(5, 6, "2");
    {
        ScriptedDialogs script;
        script.answerQuestion(Answer::Cancel);
        // The item is reached with index 1. Cancel leaves the data as it was after a single
        // question whose action button reads Delete all Data.
        EXPECT_TRUE(choose("FeaturesClearAllPositionData", 1));
        EXPECT_EQ(cell(5, 1), QString("3"));
        ASSERT_EQ(script.questions.size(), 1u);
        EXPECT_EQ(script.questions[0].text, QString("Do you want to delete all of your position data?"));
        EXPECT_EQ(script.questions[0].explanation, QString("This action cannot be undone."));
        EXPECT_EQ(script.questions[0].actionCaption, QString("Delete all Data"));
    }
    // A range of 7 to 70 with an increment of 1 is set first, so the range the clear writes into
    // every row can be checked.
    w->start->setText("7");
    w->endingpoint->setText("70");
    w->incrementnumber->setText("1");
    ScriptedDialogs script;
    script.answerQuestion(Answer::Action);
    EXPECT_TRUE(choose("FeaturesClearAllPositionData", 1));
    // Every row gets the range a recompute writes for an Add of 0.
    for (int row = 0; row < 128; ++row) {
        EXPECT_EQ(cell(row, 2), QString("7")) << row;
        EXPECT_EQ(cell(row, 3), QString("70")) << row;
    }
    // Rows 0, 5 and 127 sample the table: only row 0 gets 0 in column 1, column 4 takes the font
    // size shown, columns 6 and 7 are emptied, and column 8 reads No.
    for (int row : {0, 5, 127}) {
        EXPECT_EQ(cell(row, 1), row == 0 ? QString("0") : QString()) << row;
        EXPECT_EQ(cell(row, 4), w->fontsize->currentText());
        EXPECT_EQ(cell(row, 5), QString("0"));
        EXPECT_EQ(cell(row, 6), QString());
        EXPECT_EQ(cell(row, 7), QString());
        EXPECT_EQ(cell(row, 8), QString("No"));
    }
    EXPECT_EQ(w->positionslistbox->currentRow(), 0);
    EXPECT_EQ(App::instance()->documentchange, 1);
    w->start->setText("1");
    w->endingpoint->setText("500");
}

// After Clear all and Revert, row 001 is selected: the Quick Layout's label and reminder name
// position 1, and a click on the layout places it.
TEST(PositionDataCommands, ClearAllAndRevertNameThePositionTheNextClickPlaces)
{
    numbering *w = mainWindow();
    w->show();
    // The Quick Layout page is shown, where a click places the selected position, and the zoom is
    // set to index 2.
    w->PagePanel1->setCurrentIndex(3);
    w->zoommenu->setCurrentIndex(2);
    const struct {
        const char *command;
        int index;
    } cases[] = {{"FeaturesClearAllPositionData", 1}, {"FileReverttoDefaultSettings", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        // Row 6 is selected first, so the move back to row 0 comes from the command.
        w->positionslistbox->selectRow(6);
        {
            ScriptedDialogs script;
            script.lenient = true;
            script.answerQuestion(Answer::Action);
            choose(c.command, c.index);
        }
        ASSERT_EQ(w->positionslistbox->currentRow(), 0);
        EXPECT_EQ(w->remindertext->text(), QString("Click to specify the location of position #1"));
        EXPECT_EQ(w->positionlargetext->text(), QString("Pos. 1"));
        // The click must write a left value into row 0 that differs from the default 1, leave row
        // 1 empty, and move the label on to position 2.
        QTest::mouseClick(w->quickcanvas, Qt::LeftButton, {}, QPoint(300, 250));
        EXPECT_NE(cell(0, 6), QString());
        EXPECT_NE(cell(0, 6), QString("1"));
        EXPECT_EQ(cell(1, 6), QString());
        EXPECT_EQ(w->positionlargetext->text(), QString("Position 2"));
    }
}

TEST(RevertToDefaults, CancelChangesNothingRevertResetsTheJob)
{
    numbering *w = mainWindow();
    w->start->setText("900");
    w->endingpoint->setText("100");
    setCell(39, 6, "4");
    {
        ScriptedDialogs script;
        // Cancel keeps the edited start. The question's action button reads Revert.
        script.answerQuestion(Answer::Cancel);
        EXPECT_TRUE(choose("FileReverttoDefaultSettings"));
        EXPECT_EQ(script.questions[0].text, QString("Are you sure you want to revert to the default settings?"));
        EXPECT_EQ(script.questions[0].explanation, QString("All of your current data will be lost."));
        EXPECT_EQ(script.questions[0].actionCaption, QString("Revert"));
        EXPECT_EQ(w->start->text(), QString("900"));
    }
    // A background, a number type, a title and edits are put in place so that the revert has each
    // of them to undo.
    w->backimage = QImage(2, 2, QImage::Format_RGB32);
    w->pdfpath = "/tmp/x.pdf";
    w->nameoffile = "x.pdf";
    w->numtype->setCurrentIndex(3);
    w->setWindowTitle("job.qx5");
    ScriptedDialogs script;
    script.lenient = true;
    script.answerQuestion(Answer::Action);
    EXPECT_TRUE(choose("FileReverttoDefaultSettings"));
    EXPECT_EQ(w->start->text(), QString("1"));
    EXPECT_EQ(w->endingpoint->text(), QString("500"));
    EXPECT_EQ(w->copies->text(), QString("1"));
    EXPECT_EQ(w->incrementnumber->text(), QString("1"));
    EXPECT_EQ(w->skipnumbering->text(), QString("0"));
    EXPECT_EQ(w->numtype->currentIndex(), 0);
    EXPECT_EQ(w->colorpicker->currentIndex(), 0);
    EXPECT_TRUE(w->includebackgroundforskip->isChecked());
    // After the revert, row 0 holds 1 and 1 for left and top and 0 in column 1, while row 39's
    // earlier edit is gone and its column 8 reads No.
    EXPECT_EQ(cell(0, 6), QString("1"));
    EXPECT_EQ(cell(0, 7), QString("1"));
    EXPECT_EQ(cell(0, 1), QString("0"));
    EXPECT_EQ(cell(39, 6), QString());
    EXPECT_EQ(cell(39, 8), QString("No"));
    EXPECT_TRUE(w->backimage.isNull());
    EXPECT_TRUE(w->pdfpath.isEmpty());
    EXPECT_TRUE(w->nameoffile.isEmpty());
    EXPECT_EQ(w->jobTitle(), QString("Quintora"));
    EXPECT_EQ(w->datafilename->text(), QString("There is no variable data imported"));
    EXPECT_EQ(w->datalistbox->model()->rowCount(), 0);
    EXPECT_EQ(w->numberToolbar1->ImportItem->text(), QString("Import Background"));
}

// Start-up, New and Revert leave the job clean when they end, and an edit made right after them
// (before the preferred font has been selected) is not forgotten.
TEST(JobChangeFlag, StartUpNewAndRevertEndCleanAndTheNextEditStays)
{
    numbering *w = mainWindow();
    ScriptedDialogs script;
    struct Case { const char *what; std::function<void()> run; };
    const Case cases[] = {
        {"start-up", [w] { w->Event_Open(); }},
        {"New", [&script] { script.answerQuestion(Answer::Alternate); choose("FileNew"); }},
        {"Revert to Default Settings", [&script] { script.answerQuestion(Answer::Action); choose("FileReverttoDefaultSettings"); }},
    };
    for (const Case &c : cases) {
        // Each case begins with an edit, so it also has a change to clear.
        w->start->setText("5");
        c.run();
        EXPECT_EQ(App::instance()->documentchange, 0) << c.what;
        EXPECT_FALSE(w->isWindowModified()) << c.what;
        // Timer3 is still running when each command returns. The key typed while it runs must be
        // counted as a change once the timer stops, within two seconds.
        EXPECT_TRUE(w->Timer3->isActive()) << c.what;
        QTest::keyClicks(w->start, "7");
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->Timer3->isActive(); }, 2000)) << c.what;
        EXPECT_EQ(App::instance()->documentchange, 1) << c.what;
        EXPECT_TRUE(w->isWindowModified()) << c.what;
    }
    EXPECT_EQ(script.questions.size(), 2u);
}

TEST(ClosePromptSave, AFailedSaveKeepsTheWindowOpenAndTheJobChanged)
{
    numbering *w = mainWindow();
    App *app = App::instance();
    ScriptedDialogs script;
    script.lenient = true;  // the save dialog is cancelled
    // A changed job with no file name: the save the close prompt asks for opens a file dialog,
    // which the lenient script cancels.
    app->documentchange = 1;
    w->filesavename.clear();
    script.answerQuestion(Answer::Action);
    // true means the close is cancelled. The job stays marked as changed, and the flag is reset
    // afterwards.
    EXPECT_TRUE(w->Event_CancelClose());
    EXPECT_EQ(app->documentchange, 1);
    app->documentchange = 0;
}

TEST(HandedOverDocument, OpensAtOnceWithoutChangesAndAsksFirstWithChanges)
{
    numbering *w = mainWindow();
    App *app = App::instance();
    QTemporaryDir dir;
    const QString good = dir.filePath("good.qx5");
    {
        ScriptedDialogs script;
        script.lenient = true;
        w->filesavepath = good;
        // quick_save writes the job to filesavepath. The bytes of this file are then the source
        // for the refused files below.
        w->quick_save();
        ASSERT_TRUE(QFile::exists(good));
    }
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = goodFile.readAll();
    auto write = [&dir](const char *name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name);
    };
    QByteArray binary = goodBytes;
    // One NUL byte placed in the otherwise valid job.
    binary[5] = '\0';
    // Three files the open must refuse: a job cut to its first 20 lines, the job with the NUL
    // byte, and a path with no file.
    const QString refused[] = {
        write("bad.qx5", goodBytes.split('\n').mid(0, 20).join('\n') + '\n'),   // the first 20 lines
        write("binary.qx5", binary),
        dir.filePath("missing.qx5"),
    };
    w->filesavepath.clear();
    w->filesavename.clear();
    {
        ScriptedDialogs script;
        app->documentchange = 0;
        // With no changes, the handed-over file opens without a question and openrevert ends
        // cleared.
        app->Event_OpenDocument(good);
        EXPECT_TRUE(script.questions.empty());
        EXPECT_EQ(w->filesavepath, good);
        EXPECT_EQ(w->jobTitle(), QString("good.qx5"));
        EXPECT_FALSE(app->openrevert);
    }
    // A refused file changes nothing: the next save writes the job's own file.
    for (const QString &path : refused) {
        ScriptedDialogs script;
        app->Event_OpenDocument(path);
        EXPECT_EQ(script.messages.size(), 1u) << path.toStdString();
        EXPECT_EQ(w->filesavepath, good) << path.toStdString();
        EXPECT_EQ(w->filesavename, QString("good.qx5")) << path.toStdString();
        EXPECT_EQ(w->jobTitle(), QString("good.qx5")) << path.toStdString();
        EXPECT_EQ(app->documentchange, 0) << path.toStdString();
        EXPECT_FALSE(app->openrevert) << path.toStdString();
    }
    w->start->setText("41");
    {
        ScriptedDialogs script;
        // The job keeps good.qx5 as its path, so saving writes there with no file dialog, storing
        // a start of 41.
        w->button_save();
        EXPECT_TRUE(script.files.empty());
    }
    QFile bad(refused[0]);
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    // The cut file still has its 20 line breaks, so neither the refused open nor the save wrote to
    // it.
    EXPECT_EQ(bad.readAll().count('\n'), 20);
    {
        ScriptedDialogs script;
        // With changes, the open asks first. Cancel leaves the job, its path and its changed flag
        // as they were.
        app->documentchange = 1;
        script.answerQuestion(Answer::Cancel);
        app->Event_OpenDocument(refused[0]);
        ASSERT_EQ(script.questions.size(), 1u);
        EXPECT_EQ(script.questions[0].text,
                  QString("Before opening a new document, do you want to save changes to the current document?"));
        EXPECT_EQ(script.questions[0].alternateCaption, QString("Don't Save"));
        EXPECT_EQ(w->filesavepath, good);
        EXPECT_EQ(app->documentchange, 1);
    }
    {
        // Save whose dialog is cancelled: the handed-over document is not opened.
        ScriptedDialogs script;
        // The save is chosen, but with no file name it needs a dialog, which the lenient script
        // cancels, so the document is not opened and the changes stay.
        script.lenient = true;
        w->filesavename.clear();
        script.answerQuestion(Answer::Action);
        app->Event_OpenDocument(good);
        EXPECT_EQ(w->filesavepath, good);
        EXPECT_EQ(w->start->text(), QString("41"));
        EXPECT_EQ(app->documentchange, 1);
    }
    {
        // Don't Save, and the file is refused: the job keeps its changes.
        ScriptedDialogs script;
        // Don't Save, then a refused file: one message, and the unsaved edit survives.
        script.answerQuestion(Answer::Alternate);
        app->Event_OpenDocument(refused[0]);
        EXPECT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(w->start->text(), QString("41"));
        EXPECT_EQ(app->documentchange, 1);
    }
    {
        ScriptedDialogs script;
        // Don't Save, then the good file: it opens clean, and it holds 41 because of the save made
        // earlier.
        script.answerQuestion(Answer::Alternate);
        app->Event_OpenDocument(good);
        EXPECT_EQ(w->filesavepath, good);
        EXPECT_EQ(w->start->text(), QString("41"));   // the save before wrote it
        EXPECT_EQ(app->documentchange, 0);
    }
    app->documentchange = 0;
    w->filesavepath.clear();
    w->filesavename.clear();
    w->start->setText("1");
}

// A job named on the command line that cannot be opened says why, as Open does: a missing file
// with the system's reason, and a name whose bytes are not UTF-8 (which Qt cannot spell, so it
// would name another file or none) with the system's reason for such bytes.
TEST(HandedOverDocument, ANameThatCannotBeOpenedSaysWhy)
{
    numbering *w = mainWindow();
    App *app = App::instance();
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.qx5");
    QStringList unnamed;
    // documentPaths takes the raw argument bytes. A name that is valid UTF-8 comes back as a path,
    // while caf followed by the lone byte E9 is not valid UTF-8 and goes to unnamed, with the bad
    // byte shown as the replacement character.
    EXPECT_EQ(App::documentPaths({QFile::encodeName(missing), QByteArray("caf\xe9.qx5")}, &unnamed),
              QStringList{missing});
    EXPECT_EQ(unnamed, QStringList{QString::fromUtf8("caf\xef\xbf\xbd.qx5")});

    ScriptedDialogs script;
    app->documentchange = 0;
    // The test starts from a job with no file, so the title stays at its default afterwards.
    w->forgetJobFile();
    app->openDocumentsAtStartUp({missing}, unnamed);
    // The messages arrive from the event loop, not during the call, hence the wait for both. The
    // unreadable name is reported first, with the system's reason for EILSEQ.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.messages.size() == 2; }));
    const QString cannot = "The settings file could not be opened.\n\n";
    EXPECT_EQ(script.messages[0].text,
              cannot + QString::fromUtf8("caf\xef\xbf\xbd.qx5") + "\n\n" + quintora::systemReason(EILSEQ));
    EXPECT_FALSE(quintora::systemReason(EILSEQ).isEmpty());
    // The missing file is named with native separators and the system's reason for a missing file.
    EXPECT_EQ(script.messages[1].text, cannot + QDir::toNativeSeparators(missing) + "\n\nNo such file or directory");
    EXPECT_EQ(w->jobTitle(), QString("Quintora"));
    EXPECT_EQ(app->documentchange, 0);
}

TEST(ClosePromptSave, ANamedJobIsWrittenWithoutADialogAndTheWindowCloses)
{
    numbering *w = mainWindow();
    App *app = App::instance();
    QTemporaryDir dir;
    // A job with both a path and a name: the prompt's save writes the file with no dialog.
    w->filesavepath = dir.filePath("named.qx5");
    w->filesavename = "named.qx5";
    app->documentchange = 1;
    ScriptedDialogs script;
    script.answerQuestion(Answer::Action);
    // false means the close goes ahead. The file exists and the job is clean.
    EXPECT_FALSE(w->Event_CancelClose());
    EXPECT_TRUE(script.files.empty());
    EXPECT_TRUE(QFile::exists(dir.filePath("named.qx5")));
    EXPECT_EQ(app->documentchange, 0);
    w->filesavepath.clear();
    w->filesavename.clear();
}

TEST(FileCommands, RevertToSavedReadsTheSavedJobBack)
{
    numbering *w = mainWindow();
    App *app = App::instance();
    QTemporaryDir dir;
    w->filesavepath = dir.filePath("revert.qx5");
    w->filesavename = "revert.qx5";
    w->start->setText("40");
    {
        ScriptedDialogs script;
        script.lenient = true;
        // The job is saved with a start of 40. The later edit to 77 marks it changed.
        w->quick_save();
        ASSERT_TRUE(QFile::exists(w->filesavepath));
    }
    w->start->setText("77");
    EXPECT_EQ(app->documentchange, 1);
    ScriptedDialogs script;
    script.lenient = true;
    script.answerQuestion(Answer::Action);
    // Revert rereads the saved file with no file dialog and leaves the job clean at 40.
    EXPECT_TRUE(choose("FileReverttoSaved"));
    EXPECT_TRUE(script.files.empty());
    EXPECT_EQ(w->start->text(), QString("40"));
    EXPECT_EQ(app->documentchange, 0);
    w->start->setText("1");
    w->filesavepath.clear();
    w->filesavename.clear();
    app->documentchange = 0;
}

TEST(StartUp, OpenEventSetsResolutionTabZoomAndHidesTheBackgroundItem)
{
    numbering *w = mainWindow();
    App *app = App::instance();
    // Values are cleared first so that Event_Open's own settings show: resolution 300, tab 1, zoom
    // index 2, a clean job and the background item hidden.
    w->masterdpi = 0;
    w->tabinc = 0;
    app->documentchange = 1;
    w->ViewShowBackground()->setVisible(true);
    app->Event_Open();
    EXPECT_EQ(w->masterdpi, 300);
    EXPECT_EQ(w->tabinc, 1);
    EXPECT_EQ(app->documentchange, 0);
    EXPECT_EQ(w->zoommenu->currentIndex(), 2);
    EXPECT_FALSE(w->ViewShowBackground()->isVisible());
    EXPECT_EQ(App::shortVersion(), QString("8.23"));
}

TEST(Toolbar, NewResetsTheBackgroundItemOnceABackgroundWasImported)
{
    numbering *w = mainWindow();
    ScriptedDialogs script;
    script.lenient = true;
    // A clean job, so New asks no save question.
    App::instance()->documentchange = 0;
    QAction *import = w->numberToolbar1->ImportItem;
    import->setText("Remove Background");
    w->imagefilename = "back.png";
    clickToolbar("New");
    EXPECT_EQ(import->text(), QString("Import Background"));
    EXPECT_EQ(numberToolbar::pictureName(import), QString("toolbar_importBackground_set"));
    App::instance()->documentchange = 0;
}

TEST(PositionDataCommands, MultipleFontsItemTogglesTheCheckBox)
{
    numbering *w = mainWindow();
    ScriptedDialogs script;
    script.lenient = true;
    // The choice flips the check box each time, so two choices bring it back.
    const bool before = w->morefonts->isChecked();
    EXPECT_TRUE(choose("FeaturesEnableMultipleFonts"));
    EXPECT_NE(w->morefonts->isChecked(), before);
    EXPECT_TRUE(choose("FeaturesEnableMultipleFonts"));
    EXPECT_EQ(w->morefonts->isChecked(), before);
    prefwindow::instance();
    // Hides any other visible top-level window named fontwindow, which the toggles may leave open.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != w && top->isVisible() && top->objectName() == "fontwindow")
            top->hide();
}

TEST(HandedOverDocument, AJobFileGivenToTheApplicationReplacesTheJob)
{
    numbering *w = mainWindow();
    App *app = App::instance();
    QTemporaryDir dir;
    const QString path = dir.filePath("handed.qx5");
    {
        ScriptedDialogs script;
        script.lenient = true;
        // The job is saved with a start of 40, then start, path and name are reset so that the
        // open has something to replace.
        w->filesavepath = path;
        w->start->setText("40");
        w->quick_save();
        ASSERT_TRUE(QFile::exists(path));
    }
    w->start->setText("1");
    w->filesavepath.clear();
    w->filesavename.clear();
    app->documentchange = 0;
    ScriptedDialogs script;
    script.lenient = true;
    // With a clean job, the file replaces the job at once, with no question and no file dialog.
    app->Event_OpenDocument(path);
    EXPECT_TRUE(script.questions.empty());
    EXPECT_TRUE(script.files.empty());
    EXPECT_EQ(w->start->text(), QString("40"));
    EXPECT_EQ(w->filesavepath, path);
    EXPECT_EQ(app->documentchange, 0);
    w->start->setText("1");
    w->filesavepath.clear();
    w->filesavename.clear();
    app->documentchange = 0;
}

TEST(MenuRouting, ChoosingAnItemOfTheMainWindowsBarReachesItsHandler)
{
    numbering *w = mainWindow();
    w->show();
    QApplication::setActiveWindow(w);
    // Availability is updated first, so triggering reaches the handler only if the item is
    // enabled.
    MenuBar1::instance()->updateAvailability();
    QAction *snap = w->MenuMagnetic(2);
    ASSERT_TRUE(snap->isEnabled());
    snap->trigger();
    EXPECT_TRUE(w->magnetValue);
    EXPECT_FLOAT_EQ(w->magValue, 0.25f);
    EXPECT_TRUE(snap->isChecked());
    QAction *layout = MenuBar1::instance()->item("GotoQuickPreview");
    ASSERT_TRUE(layout->isEnabled());
    layout->trigger();
    EXPECT_EQ(w->PagePanel1->currentIndex(), 3);
    MenuBar1::instance()->item("GotoPositions116")->trigger();
    EXPECT_EQ(w->PagePanel1->currentIndex(), 0);
    // No handler anywhere: unavailable; a registered application handler: available.
    EXPECT_FALSE(MenuBar1::instance()->item("FileCloseWindow")->isEnabled());
    EXPECT_TRUE(MenuBar1::instance()->item("inspectorshow")->isEnabled());
}

// ---- shortcuts over focused fields and from tool windows ----

namespace {

// Runs fn with the item's application handler replaced by one that records its name, and the
// real handlers back afterwards.
struct RecordingHandlers {
    QStringList chosen;
    // Each named item gets an application handler that appends its name, ignoring the index passed
    // in. The order in chosen is therefore the order the items fired.
    explicit RecordingHandlers(const QStringList &names)
    {
        for (const QString &name : names)
            quintora::menus::registerAppHandler(name, [this, name](int) { chosen << name; });
    }
    // registerMenuHandlers puts every application handler back, not just the ones replaced here.
    ~RecordingHandlers() { App::instance()->registerMenuHandlers(); }
};

// A field's own key bindings as X11 gives them to line edits (Ctrl+E end of line, Ctrl+A start,
// Ctrl+K delete to the end, ...): here every Ctrl key, claimed through ShortcutOverride.
struct X11Bindings : QObject {
    // Accepting a ShortcutOverride claims the key for the widget. Returning true also keeps the
    // event from the field itself.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride
            && (static_cast<QKeyEvent *>(event)->modifiers() & Qt::ControlModifier)) {
            event->accept();
            return true;
        }
        return false;
    }
};

// Shows and activates the window and focuses the field, then reports whether the focus really
// landed there. Some platforms give no keyboard focus, so callers skip or assert on false.
bool activate(QWidget *window, QWidget *field)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    field->setFocus();
    QApplication::processEvents();
    return QApplication::focusWidget() == field;
}

} // namespace

TEST(Shortcuts, MenuShortcutsWinOverFieldsExceptTheEditItems)
{
    numbering *w = mainWindow();
    jobcommentswindow *comments = jobcommentswindow::instance();
    struct Field {
        const char *label;
        QWidget *window, *field;
    } fields[] = {
        {"start", w, w->start},
        {"endingpoint", w, w->endingpoint},
        {"prefacefield", w, w->prefacefield},
        {"job comments", comments, comments->commentsfield},
    };
    MenuBar1 *bar = MenuBar1::instance();
    X11Bindings bindings;
    for (const Field &f : fields)
        f.field->installEventFilter(&bindings);
    for (const Field &f : fields) {
        if (!activate(f.window, f.field))
            GTEST_SKIP() << "no keyboard focus on this platform";
        bar->updateAvailability();
        // Every shortcut of the bar: the field keeps only the Edit items' keys.
        for (QAction *item : bar->findChildren<QAction *>()) {
            if (item->shortcut().isEmpty() || !item->isEnabled())
                continue;
            const QKeyCombination keys = item->shortcut()[0];
            QKeyEvent override(QEvent::ShortcutOverride, keys.key(), keys.keyboardModifiers());
            // A new event starts out accepted, so it is cleared first; afterwards it is accepted
            // only if the handlers on its way accepted it.
            override.ignore();
            QApplication::sendEvent(f.field, &override);
            const bool edit = quintora::menus::isEditItem(item->objectName());
            // The field's filter accepts every Ctrl override, yet the outcome must be accepted
            // only for the Edit items' keys.
            EXPECT_EQ(override.isAccepted(), edit) << f.label << " " << item->objectName().toStdString();
        }
    }

    // Typed, not sent: Ctrl+E in each field exports, Ctrl+S and Ctrl+Q reach the application from
    // the tool window too, and Ctrl+C / Ctrl+V still copy and paste inside the field.
    for (const Field &f : fields) {
        ASSERT_TRUE(activate(f.window, f.field));
        // Typed keys go through the whole path, override and then shortcut, so the recorded names
        // show which handler each key reached.
        RecordingHandlers handlers({"FileExportPDF", "FileSave", "FileQuit"});
        QTest::keyClick(f.field, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(f.field, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(f.field, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(handlers.chosen, QStringList({"FileExportPDF", "FileSave", "FileQuit"})) << f.label;
    }
    ASSERT_TRUE(activate(w, w->prefacefield));
    // The text is selected and copied, the field is emptied, and pasting must bring the text back.
    // This shows the Edit keys still act inside the field.
    w->prefacefield->setText("No. ");
    w->prefacefield->selectAll();
    QTest::keyClick(w->prefacefield, Qt::Key_C, Qt::ControlModifier);
    w->prefacefield->setText("");
    QTest::keyClick(w->prefacefield, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->prefacefield->text(), "No. ");
    for (const Field &f : fields)
        f.field->removeEventFilter(&bindings);
    // Closes the comments window, which the field loop opened.
    comments->close();
}

// The menu bar's Alt handling (mnemonics) installs and then removes an application filter of its
// own; that must not take the bar's shortcut override away for the rest of the session.
TEST(Shortcuts, CtrlEStillExportsFromAFieldAfterAnAltKey)
{
    numbering *w = mainWindow();
    X11Bindings bindings;
    w->prefacefield->installEventFilter(&bindings);
    struct Case {
        const char *label;
        std::function<void()> press;
    } cases[] = {
        {"Alt alone", [w] { QTest::keyClick(w->prefacefield, Qt::Key_Alt, Qt::AltModifier); }},
        {"Alt+X", [w] { QTest::keyClick(w->prefacefield, Qt::Key_X, Qt::AltModifier); }},
        {"Alt pressed, then a click", [w] {
             QTest::keyPress(w->prefacefield, Qt::Key_Alt, Qt::AltModifier);
             QTest::mouseClick(w->prefacefield, Qt::LeftButton);
             QTest::keyRelease(w->prefacefield, Qt::Key_Alt);
         }},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(activate(w, w->prefacefield));
        c.press();
        // After each Alt pattern, Ctrl+E is typed first in the same field and then in start, so a
        // lost override would show in either one.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(activate(w, round ? w->start : w->prefacefield));
            // start gets the same Ctrl claim only in the second round, so both fields hold it when
            // their Ctrl+E is typed.
            if (round)
                w->start->installEventFilter(&bindings);
            RecordingHandlers handlers({"FileExportPDF"});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
            EXPECT_EQ(handlers.chosen, QStringList{"FileExportPDF"}) << c.label << (round ? " in another field" : "");
        }
    }
    w->prefacefield->removeEventFilter(&bindings);
    w->start->removeEventFilter(&bindings);
}

// While a modal window is open no key reaches a command of the main bar, whatever list is open in
// it: a pop-up's window counts as unblocked, so the bar's application-wide keys fired from there
// (Ctrl+N under the export's save dialog started a new job). The modal window's own keys work, and
// the bar's keys come back once it closes.
TEST(Shortcuts, MenusWaitForAModalWindowWhateverListIsOpenInIt)
{
    numbering *w = mainWindow();
    ASSERT_TRUE(activate(w, w->start));
    // A modal dialog owned by the main window, with a field that has a completer, a combo box, and
    // a Ctrl+S action of its own.
    QDialog dialog(w);
    dialog.setModal(true);
    auto *name = new QLineEdit(&dialog);
    auto *completer = new QCompleter(QStringList{"job1.qx5", "job2.qx5"}, name);
    name->setCompleter(completer);
    auto *list = new QComboBox(&dialog);
    list->addItems({"Inches", "Centimeters"});
    auto *own = new QAction(&dialog);
    own->setShortcut(QKeySequence("Ctrl+S"));
    dialog.addAction(own);
    int ownRuns = 0;
    QObject::connect(own, &QAction::triggered, [&] { ++ownRuns; });
    dialog.setLayout(new QVBoxLayout);
    dialog.layout()->addWidget(name);
    dialog.layout()->addWidget(list);
    // The preferences window is the second modal case, with its unit list opened as the pop-up.
    prefwindow *prefs = prefwindow::instance();

    struct Case {
        const char *label;
        QDialog *modal;
        std::function<void()> openList;   // leaves the list to type into in front
    } cases[] = {
        {"no list", &dialog, [name] { name->setFocus(); }},
        {"completer list", &dialog, [name, completer] {
             name->setFocus();
             name->setText("job");
             completer->complete();
         }},
        {"combo list", &dialog, [list] { list->showPopup(); }},
        {"preferences' unit list", prefs, [prefs] { prefs->scalepopup->showPopup(); }},
    };
    const QStringList commands{"FileNew", "FileSave", "FileQuit", "FileImportPDF"};
    for (const Case &c : cases) {
        // Fresh recorders for each case, so chosen holds only what this case's keys reached.
        RecordingHandlers handlers(commands);
        c.modal->show();
        QApplication::setActiveWindow(c.modal);
        QApplication::processEvents();
        c.openList();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeModalWidget(), c.modal) << c.label;
        // Keys go to the open pop-up when there is one, otherwise to the focused widget, whichever
        // would receive them.
        QWidget *target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                             : QApplication::focusWidget();
        ASSERT_TRUE(target) << c.label;
        for (Qt::Key key : {Qt::Key_N, Qt::Key_S, Qt::Key_Q, Qt::Key_I})
            QTest::keyClick(target, key, Qt::ControlModifier);
        // While the modal window is up, none of the four bar keys may reach its handler.
        EXPECT_EQ(handlers.chosen.join(", ").toStdString(), "") << c.label;
        if (QWidget *popUp = QApplication::activePopupWidget())
            popUp->close();
        // Only the test's own dialog has a Ctrl+S action. It must run once while the bar's
        // recorder stays empty.
        if (c.modal == &dialog) {
            ownRuns = 0;
            name->setFocus();
            QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(ownRuns, 1) << c.label << ": the modal window's own Ctrl+S";
            EXPECT_EQ(handlers.chosen.join(", ").toStdString(), "") << c.label;
        }
        // Once the modal window is hidden, Ctrl+S in the main window must reach FileSave, and must
        // be the only name recorded in this case.
        c.modal->hide();
        QApplication::processEvents();
        ASSERT_TRUE(activate(w, w->start)) << c.label;
        QTest::keyClick(w->start, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(handlers.chosen.join(", ").toStdString(), "FileSave") << c.label << ": the bar's keys are back";
    }
}

namespace {
// Chooses an item of an open menu as the keyboard does: by its access key, else (Clear has none)
// by the arrows and Return. The menu takes the keyboard focus itself once the arrows move in it.
std::function<void()> chooseByKeys(QMenu *menu, Qt::Key accessKey)
{
    // Sends the item's access key to the open menu.
    return [menu, accessKey] { QTest::keyClick(menu, accessKey); };
}
// Moves down through the menu until the item is active, pressing at most as many times as the menu
// has actions, and fails if it is never reached. Return then chooses it.
std::function<void()> chooseByArrows(QMenu *menu, const char *name)
{
    return [menu, name] {
        QAction *item = MenuBar1::instance()->item(QString::fromLatin1(name));
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != item; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), item) << name << " cannot be reached with the arrows";
        QTest::keyClick(menu, Qt::Key_Return);
    };
}
} // namespace

// Alt+E puts the keyboard focus on the menu bar while its menu is open: the Edit items still act on
// the field that had the focus, as when the menu is opened with the mouse.
TEST(Shortcuts, TheEditMenuOpenedWithAltEOffersTheFieldsItems)
{
    numbering *w = mainWindow();
    QMenu *edit = MenuBar1::instance()->menu("EditMenu");
    struct Case {
        const char *label;
        std::function<void()> choose;   // in the open menu
        const char *clipboard, *field;
    } cases[] = {
        {"Copy", chooseByKeys(edit, Qt::Key_C), "No. ", "No. "},
        {"Cut", chooseByKeys(edit, Qt::Key_T), "No. ", ""},
        {"Paste", chooseByKeys(edit, Qt::Key_P), "Ticket ", "Ticket "},
        {"Clear", chooseByArrows(edit, "EditClear"), "Ticket ", ""},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(activate(w, w->prefacefield)) << c.label;
        // Every case starts with Ticket on the clipboard and No. in the field, all selected.
        QApplication::clipboard()->setText(QStringLiteral("Ticket "));
        w->prefacefield->setText("No. ");
        w->prefacefield->selectAll();
        // Alt+E opens the Edit menu. The Undo to Clear items must be enabled while it is open.
        QTest::keyClick(w->prefacefield, Qt::Key_E, Qt::AltModifier);
        QApplication::processEvents();
        ASSERT_TRUE(edit->isVisible()) << c.label;
        for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
            EXPECT_TRUE(MenuBar1::instance()->item(name)->isEnabled()) << c.label << " " << name;
        // After the choice, the menu has closed, the clipboard and field hold the expected texts,
        // and the focus is back in the field.
        c.choose();
        QApplication::processEvents();
        EXPECT_FALSE(edit->isVisible()) << c.label;
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.clipboard) << c.label;
        EXPECT_EQ(w->prefacefield->text().toStdString(), c.field) << c.label;
        EXPECT_EQ(QApplication::focusWidget(), w->prefacefield) << c.label;
    }
    w->prefacefield->clear();
}

// A positions-table cell open for editing: Alt+E and an item's letter (Clear, which has none, by
// the arrows) act on the text being edited, as the mouse's Edit menu does, and the cell stays open
// with the focus. Alt used to close the cell before the command ran, so Copy copied nothing. Cut,
// Paste and Clear are edits of the job; Copy is not.
TEST(Shortcuts, TheEditMenuOpenedWithAltEActsOnTheCellBeingEdited)
{
    namespace col = quintora::positionscolumn;
    numbering *w = mainWindow();
    App *app = App::instance();
    MenuBar1 *bar = MenuBar1::instance();
    QMenu *edit = bar->menu("EditMenu");
    struct Case {
        const char *label;
        std::function<void()> choose;   // in the open Edit menu
        const char *clipboard, *cell;
        bool edit;
    } cases[] = {
        {"Copy", chooseByKeys(edit, Qt::Key_C), "2.5", "2.5", false},
        {"Cut", chooseByKeys(edit, Qt::Key_T), "2.5", "", true},
        {"Paste", chooseByKeys(edit, Qt::Key_P), "1.25", "1.25", true},
        {"Clear", chooseByArrows(edit, "EditClear"), "1.25", "", true},
    };
    // Opens row 1's Left cell with its text selected, the job unchanged.
    const auto openCell = [w, app]() -> QLineEdit * {
        setCell(0, col::Left, "2.5");
        if (!activate(w, w->positionslistbox))
            return nullptr;
        w->openPositionCell(0, col::Left);
        QLineEdit *editor = w->positionsEditor();
        if (!editor || !QTest::qWaitFor([editor] { return QApplication::focusWidget() == editor; }))
            return nullptr;
        editor->selectAll();
        app->documentchange = 0;
        return editor;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // A QPointer, so that an editor closed and deleted during the menu command reads null and
        // fails the ASSERT below.
        QPointer<QLineEdit> editor = openCell();
        ASSERT_TRUE(editor);
        QApplication::clipboard()->setText(QStringLiteral("1.25"));
        QTest::keyClick(editor, Qt::Key_E, Qt::AltModifier);
        // The menu opens through the event loop, hence the wait.
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }));
        for (const char *name : {"EditCut", "EditCopy", "EditPaste", "EditClear"})
            EXPECT_TRUE(bar->item(name)->isEnabled()) << name;
        c.choose();
        EXPECT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }));
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.clipboard);
        ASSERT_TRUE(editor);
        EXPECT_EQ(w->positionsEditor(), editor.data());
        EXPECT_EQ(editor->text().toStdString(), c.cell);
        EXPECT_EQ(QApplication::focusWidget(), editor.data());
        // Cut, Paste and Clear mark the job as changed, Copy does not, and the window's modified
        // mark follows the flag.
        EXPECT_EQ(w->isWindowModified(), c.edit);
        EXPECT_EQ(app->documentchange != 0, c.edit);
        // Return moves the edit on, with the text in its cell.
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(cell(0, col::Left).toStdString(), c.cell);
    }

    // The menu closed with Escape, and the bar left with Escape: the cell is open as it was, with
    // the focus, and typing goes on in it.
    QPointer<QLineEdit> editor = openCell();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }));
    // The first Escape closes the menu, and the second is sent to the widget then focused to leave
    // the bar.
    QTest::keyClick(edit, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(editor);
    EXPECT_EQ(QApplication::focusWidget(), editor.data());
    EXPECT_EQ(w->positionsEditor(), editor.data());
    EXPECT_EQ(editor->text().toStdString(), "2.5");
    EXPECT_EQ(app->documentchange, 0);
    // Typing 5 at the end gives 2.55, so the editor still takes keys.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("5"));
    EXPECT_EQ(editor->text().toStdString(), "2.55");

    // A lone Alt, then a click in another field: the edit ends there, its text in the cell.
    QTest::keyClick(editor, Qt::Key_Alt, Qt::AltModifier);
    ASSERT_TRUE(qobject_cast<QMenuBar *>(QApplication::focusWidget()));
    EXPECT_EQ(w->positionsEditor(), editor.data());
    // Clicking another field ends the edit there, storing 2.55 in the cell and focusing start.
    QTest::mouseClick(w->start, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([w] { return !w->positionsEditor(); }));
    EXPECT_EQ(QApplication::focusWidget(), w->start);
    EXPECT_EQ(cell(0, col::Left).toStdString(), "2.55");
    // The cell is put back to 1 and the flag to clean.
    setCell(0, col::Left, "1");
    app->documentchange = 0;
}

TEST(LinuxDesktop, TheMainWindowHasTheIconAndNoTextNamesMacProgramsOrKeys)
{
    numbering *w = mainWindow();
    EXPECT_FALSE(w->windowIcon().isNull());
    // The application icon must come in at least seven sizes.
    EXPECT_GE(App::applicationIcon().availableSizes().size(), 7);
    // Every text, tool tip and message the windows built so far can show.
    QStringList texts{quintora::kPdfIssueMessage};
    // The preferences window is built first, so its widgets are among the top-level widgets
    // searched.
    prefwindow::instance();
    for (QWidget *top : QApplication::topLevelWidgets())
        for (QWidget *widget : top->findChildren<QWidget *>()) {
            texts << widget->toolTip();
            if (auto *label = qobject_cast<QLabel *>(widget))
                texts << label->text();
            if (auto *button = qobject_cast<QAbstractButton *>(widget))
                texts << button->text();
        }
    // Every collected text is checked against each listed word, ignoring case.
    for (const QString &text : texts)
        for (const char *word : {"option key", "Preview.app", "Finder", "on a Mac", "on a PC"})
            EXPECT_FALSE(text.contains(QLatin1String(word), Qt::CaseInsensitive)) << text.toStdString();
}
