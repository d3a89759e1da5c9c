// The variable-data page driven through the main window: CSV import, refusals, removal, the state
// table, the list, "Go to data entry #" and the stripes.
#include "app/app.h"
#include "app/menubar1.h"
#include "assistants/newnumberinghelp.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"
#include "ui/offthread.h"
#include "vardata/variabledatalist.h"
#include "vardatatestutil.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace quintora;
using namespace quintora::test;

namespace {

// Caption the import button carries while no data is imported; after an import it reads "Remove
// CSV Variable Data File".
const QString Import = QStringLiteral("Import CSV Variable Data File");

// Fixture on the shared main window. SetUp removes data left over from an earlier test, detected
// by the button's caption, then resets the number type, preface, page and change flag that an
// import alters.
class VariableDataPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = numbering::instance();
        if (w->importdatabutton->text() != Import)
            w->removeVariableData();
        w->numtype->setCurrentIndex(0);
        w->CheckBoxpreface->setChecked(true);
        w->PagePanel1->setCurrentIndex(0);
        App::instance()->documentchange = 0;
    }
    // The Features menu item that an import disables and removal enables again.
    QAction *datesItem() const { return MenuBar1::instance()->item("FeaturesPopulateVariableDatawithDates"); }
    // Imports bytes as name through the button and the dialog seam.
    void import(ScriptedDialogs &dialogs, const QString &name, const QByteArray &bytes)
    {
        dialogs.answerFile(writeFile(dir, name, bytes));
        dialogs.answerQuestion(Answer::Cancel);
        w->importdatabutton->click();
    }
    // Texts of the list's Data column, entry 1 first; entry 0 is not listed.
    QStringList rows() const { return listColumn(w->datalistbox, 1); }
    // A named pipe with no writer.
    QString fifo() const
    {
        const QString path = dir.filePath("pipe.csv");
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    numbering *w = nullptr;
    QTemporaryDir dir;
};

} // namespace

// The whole file is split on commas. A line end stays with the entry before it, and the text
// before the first comma is entry 0, which is stored but not listed. So "alpha,bravo,charlie"
// gives entry 0 "alpha" and two listed entries, while ",first\n,second\n" gives "first\n" and
// "second\n". Quoted fields keep their commas and line breaks, a doubled quote becomes one, a
// quote inside an unquoted field stays, a leading UTF-8 mark is dropped, and bytes that are not
// UTF-8 are read as Windows-1252.
TEST_F(VariableDataPage, ImportTable)
{
    const struct {
        const char *name;
        QByteArray bytes;
        QStringList listed;      // entries 1..
        QString entry0;
    } cases[] = {
        {"prescribed layout", ",first\n,second\n,third\n", {"first\n", "second\n", "third\n"}, ""},
        {"one line of three words", "alpha,bravo,charlie", {"bravo", "charlie"}, "alpha"},
        {"quoted comma", ",\"Smith, John\"\n,x", {"Smith, John\n", "x"}, ""},
        {"quoted line break", ",\"a\r\nb\"", {"a\r\nb"}, ""},
        {"doubled quote", ",\"\"\"q\"\"\"", {"\"q\""}, ""},
        {"inch mark", ",5\" screw", {"5\" screw"}, ""},
        {"UTF-8 mark", "\xEF\xBB\xBF,x", {"x"}, ""},
        {"Windows-1252", ",caf\xE9\r,\x93quoted\x94\r",
         {QString::fromUtf8("caf\xC3\xA9\r"), QString::fromUtf8("\xE2\x80\x9Cquoted\xE2\x80\x9D\r")}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        import(dialogs, "data.csv", c.bytes);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(w->importdatabutton->text(), "Remove CSV Variable Data File");
        // varfieldcount counts entry 0 as well, so it is one more than the listed entries. The
        // "Data Entries" label counts only the listed ones.
        EXPECT_EQ(w->varfieldcount, c.listed.size() + 1);
        EXPECT_EQ(w->variabledata->size(), w->varfieldcount);
        EXPECT_EQ(w->variabledata->entry(0), c.entry0);
        EXPECT_EQ(rows(), c.listed);
        EXPECT_EQ(w->entrynumber->text(), QString::number(c.listed.size()) + " Data Entries");
        EXPECT_EQ(w->datafilename->text(), "File Name: data.csv");
        // A successful import switches the number type to row 5, clears the preface, turns to page
        // 1, disables the dates item and marks the job changed.
        EXPECT_EQ(w->numtype->currentIndex(), 5);
        EXPECT_FALSE(w->CheckBoxpreface->isChecked());
        EXPECT_EQ(w->PagePanel1->currentIndex(), 1);
        EXPECT_FALSE(menus::autoEnabled(datesItem()));
        EXPECT_EQ(App::instance()->documentchange, 1);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Number n prints entry n without its line end.
        const JobSnapshot job = w->jobSnapshot();
        EXPECT_TRUE(job.variableData.imported);
        // The snapshot holds the same list object as the window.
        EXPECT_EQ(job.variableData.entries.get(), w->variabledata.get());  // shared, not copied
        // The button now removes.
        App::instance()->documentchange = 0;
        // The same button now removes the data and undoes every change the import made. Removal
        // marks the job changed too.
        w->importdatabutton->click();
        EXPECT_EQ(w->importdatabutton->text(), Import);
        EXPECT_EQ(w->varfieldcount, 0);
        EXPECT_TRUE(w->variabledata->isEmpty());
        EXPECT_EQ(w->datafilename->text(), "There is no variable data imported");
        EXPECT_EQ(w->entrynumber->text(), "");
        EXPECT_EQ(w->numtype->currentIndex(), 0);
        EXPECT_EQ(w->datalistbox->model()->rowCount(), 0);
        EXPECT_TRUE(menus::autoEnabled(datesItem()));
        EXPECT_EQ(App::instance()->documentchange, 1);
    }
}

TEST_F(VariableDataPage, RefusedFilesChangeNothing)
{
    const struct {
        const char *name;
        QString path;  // empty: written from bytes
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"unreadable", dir.filePath("missing.csv"), {}, "The file “missing.csv” could not be read."},
        {"a FIFO", fifo(), {}, "The file “pipe.csv” could not be read."},   // reading it would wait for ever
        {"NUL bytes", {}, QByteArray(",a\0", 3), "The file “bad.csv” is not a text file."},
        {"unclosed quote", {}, ",a\n,\"b", "The file “bad.csv” ends inside a quoted field that begins on line 2."},
        {"separated by semicolons", {}, "Name;City\nAnn;Rome\n",
         QString::fromUtf8("The file \u201Cbad.csv\u201D holds no data entries that Quintora can read. Entries are "
                           "separated by commas, and the first column of each line is left empty.")},
        {"empty", {}, "", QString::fromUtf8("The file \u201Cbad.csv\u201D holds no data entries that Quintora can "
                                            "read. Entries are separated by commas, and the first column of each "
                                            "line is left empty.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        w->numtype->setCurrentIndex(2);
        const QString before = w->numberingdescription->text();
        App::instance()->documentchange = 0;
        // An empty path in the case means the bytes are first written to bad.csv.
        dialogs.answerFile(c.path.isEmpty() ? writeFile(dir, "bad.csv", c.bytes) : c.path);
        w->importdatabutton->click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(w->importdatabutton->text(), Import);
        EXPECT_EQ(w->numtype->currentIndex(), 2);
        EXPECT_EQ(w->datafilename->text().trimmed(), "There is no variable data imported");
        EXPECT_EQ(w->varfieldcount, 0);
        EXPECT_EQ(w->datalistbox->model()->rowCount(), 0);
        EXPECT_TRUE(menus::autoEnabled(datesItem()));
        EXPECT_EQ(App::instance()->documentchange, 0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// A large file is read off the window's thread: the window goes on meanwhile, the reading window
// with Stop appears once it takes long, and Stop leaves the job as it was.
TEST_F(VariableDataPage, LargeFileIsReadWithTheReadingWindowAndStop)
{
    // A delay of 0 lets the reading window appear as soon as reading starts.
    quintora::setOffThreadWindowDelay(0);
    QByteArray bytes;
    // 600000 lines, so a full read stores 600001 fields, counting entry 0.
    for (int i = 0; i < 600000; ++i)
        bytes += ",entry number " + QByteArray::number(i) + "\n";
    const QString path = writeFile(dir, "big.csv", bytes);
    w->show();
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "Stop" : "read to its end");
        ScriptedDialogs dialogs;
        dialogs.answerFile(path);
        dialogs.answerQuestion(Answer::Cancel);
        // The reading waits for the test: Stop comes before it can end, however fast the machine.
        quintora::test::HeldReading held;
        w->numtype->setCurrentIndex(2);
        App::instance()->documentchange = 0;
        QString shownText;
        int ticks = 0;
        QTimer watch;
        // Polled every 5 ms while the click is still running. Once the reading window is the
        // active modal dialog, the handler records its label, then presses Stop or releases the
        // reading. The non-empty check makes it act only once.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            ++ticks;
            auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!window || window->objectName() != "offthreadwindow" || !shownText.isEmpty())
                return;
            shownText = window->findChild<QLabel *>()->text();
            if (stop)
                QTest::mouseClick(window->findChild<QPushButton *>("StopButton"), Qt::LeftButton);
            else
                held.release();
        });
        watch.start(5);
        w->importdatabutton->click();
        watch.stop();
        EXPECT_EQ(shownText, "Reading “big.csv”…");
        // More than one tick shows that events kept being handled while the file was read.
        EXPECT_GT(ticks, 1);
        EXPECT_TRUE(dialogs.messages.empty());
        // Stop leaves everything as before; reading to the end imports as usual.
        if (stop) {
            EXPECT_EQ(w->importdatabutton->text(), Import);
            EXPECT_EQ(w->numtype->currentIndex(), 2);
            EXPECT_EQ(w->varfieldcount, 0);
            EXPECT_EQ(App::instance()->documentchange, 0);
        } else {
            EXPECT_EQ(w->varfieldcount, 600001);
            EXPECT_EQ(w->numtype->currentIndex(), 5);
            EXPECT_EQ(App::instance()->documentchange, 1);
        }
    }
    // Puts the reading window delay back to 1000 for the tests that follow.
    quintora::setOffThreadWindowDelay(1000);
    // The window's focus goes back where a started window has it (the reading window took it).
    w->start->setFocus();
    w->hide();
}

// Cancelling the open dialog keeps the number type, still turns to page 1, and leaves the job
// unmarked.
TEST_F(VariableDataPage, CancelledDialogKeepsTheTypeAndTurnsThePage)
{
    ScriptedDialogs dialogs;
    w->numtype->setCurrentIndex(5);
    w->PagePanel1->setCurrentIndex(0);
    App::instance()->documentchange = 0;
    dialogs.answerFile("");
    w->importdatabutton->click();
    EXPECT_EQ(w->numtype->currentIndex(), 5);
    EXPECT_EQ(w->PagePanel1->currentIndex(), 1);
    EXPECT_EQ(w->importdatabutton->text(), Import);
    EXPECT_EQ(App::instance()->documentchange, 0);
}

// Through the File menu, answering the assistant question with the action button shows the
// numbering assistant and still imports ",a,b" as three fields: the empty entry 0, "a" and "b".
// Called again, the command removes the data at once, so the counts of questions and file dialogs
// stay at one.
TEST_F(VariableDataPage, MenuCommandImportsThenRemoves)
{
    ScriptedDialogs dialogs;
    dialogs.answerFile(writeFile(dir, "m.csv", ",a,b"));
    dialogs.answerQuestion(Answer::Action);
    App::instance()->_FileImportVariableData_Action();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "Do you want to use the Numbering Assistant?");
    EXPECT_EQ(dialogs.questions[0].explanation,
              "It is highly recommended that you use the numbering assistant to create the proper values for the "
              "add column. If done manually, duplicate variable data may result.");
    EXPECT_EQ(dialogs.questions[0].actionCaption, "OK");
    EXPECT_TRUE(dialogs.questions[0].alternateCaption.isEmpty());
    ASSERT_NE(newNumberingHelp::existing(), nullptr);  // "OK" shows the wizard
    // Closed so the wizard does not remain open after this test.
    newNumberingHelp::existing()->close();
    EXPECT_EQ(w->varfieldcount, 3);
    EXPECT_EQ(w->importdatabutton->text(), "Remove CSV Variable Data File");
    App::instance()->_FileImportVariableData_Action();  // removes at once: no question, no dialog
    EXPECT_EQ(w->varfieldcount, 0);
    EXPECT_EQ(w->importdatabutton->text(), Import);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.files.size(), 1u);
}

TEST_F(VariableDataPage, ListNumbersAndGoTo)
{
    ScriptedDialogs dialogs;
    QByteArray bytes;
    // A thousand entries, each ended by CRLF.
    for (int i = 1; i <= 1000; ++i)
        bytes += ",e" + QByteArray::number(i) + "\r\n";
    import(dialogs, "k.csv", bytes);
    const QAbstractItemModel *m = w->datalistbox->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "#");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Data");
    // Row 6 is entry 7, numbered with three digits; 1000 needs four digits and keeps them.
    EXPECT_EQ(m->index(6, 0).data().toString(), "007");
    EXPECT_EQ(m->index(999, 0).data().toString(), "1000");
    // The cell holds the entry as stored; it is drawn without its line end.
    EXPECT_EQ(m->index(6, 1).data(VariableDataListModel::StoredTextRole).toString(), "e7\r\n");
    EXPECT_EQ(m->index(6, 1).data().toString(), "e7");
    EXPECT_EQ(w->datalistbox->columnWidth(0), 55);

    const struct {
        const char *text;
        int row;
    } gotos[] = {{"3", 2}, {"2.9", 1}, {"0.5", 0}, {"12", 11}, {"0", -1}, {"", -1}, {"abc", -1}, {"1001", -1}, {"-4", -1}};
    for (const auto &g : gotos) {
        // Row 500 is selected first, so a refused number is seen to clear the selection rather
        // than keep it. Worked values: "3" selects row 2, "2.9" selects row 1 and "0.5" row 0. 0,
        // empty, text, 1001 and negative numbers select nothing. The field keeps what was typed.
        w->datalistbox->selectListRow(500);
        w->gotoentry->setText(g.text);
        w->PushButton13->click();
        EXPECT_EQ(w->datalistbox->selectedRow(), g.row) << g.text;
        EXPECT_EQ(w->gotoentry->text(), g.text);
    }
    // A tab click rebuilds from the model; the list shows what the model holds.
    w->datalistbox_DeleteAllRows();
    EXPECT_EQ(m->rowCount(), 0);
    w->tab4_MouseDown(5, 5);
    EXPECT_EQ(m->rowCount(), 1000);
    EXPECT_EQ(w->tabinc, 4);
}

// With three entries shown, the stripes keep alternating below the last entry, and every row shows
// the divider line at the right edge of the number column.
TEST_F(VariableDataPage, StripesAndLinesInBothAppearances)
{
    ScriptedDialogs dialogs;
    import(dialogs, "s.csv", ",one,two,three");
    w->resize(1150, 700);
    w->PagePanel1->setCurrentIndex(1);
    for (bool dark : {false, true}) {
        AppearanceScope scope(dark);
        w->show();
        QApplication::processEvents();
        const QImage image = w->datalistbox->viewport()->grab().toImage();
        const int h = w->datalistbox->rowHeight();
        const int right = w->datalistbox->columnWidth(0) - 1;
        for (int row : {0, 1, 2, 5, 6}) {  // 5 and 6 lie below the last entry
            // Sampled 30 pixels in, halfway down the row.
            const QColor probe = image.pixelColor(30, row * h + h / 2);
            EXPECT_EQ(probe, stripeColor(row, dark)) << dark << " row " << row;
            EXPECT_EQ(image.pixelColor(right, row * h + 2), stripeLineColor(dark)) << dark << " row " << row;
        }
        // The two stripe colours for each appearance: row 0 takes the tinted one, row 1 the plain
        // one.
        EXPECT_EQ(stripeColor(0, dark), dark ? QColor(0, 13, 32) : QColor(238, 243, 254));
        EXPECT_EQ(stripeColor(1, dark), dark ? QColor(0, 0, 0) : QColor(255, 255, 255));
    }
    w->hide();
}

// NewJobReset::Unchanged still drops the imported data and enables the dates item again.
TEST_F(VariableDataPage, NewJobResetEmptiesTheData)
{
    ScriptedDialogs dialogs;
    import(dialogs, "n.csv", ",a,b");
    w->newJobReset(numbering::NewJobReset::Unchanged);
    EXPECT_EQ(w->importdatabutton->text(), Import);
    EXPECT_EQ(w->varfieldcount, 0);
    EXPECT_EQ(w->datalistbox->model()->rowCount(), 0);
    EXPECT_TRUE(menus::autoEnabled(datesItem()));
}

// A long entry imports whole; the list gives the style only what one row can show, so a paint
// does not lay out megabytes; a short entry is shown whole.
TEST_F(VariableDataPage, LongEntryIsListedAsTheStartOfOneLine)
{
    ScriptedDialogs dialogs;
    // The entry after "short" is "a" followed by 1999999 x's and a CRLF, hence length + 2 once
    // stored.
    const qsizetype length = 2'000'000;
    QByteArray longEntry(length, 'x');
    longEntry[0] = 'a';
    import(dialogs, "long.csv", ",short," + longEntry + "\r\n,\"two\r\nlines\"");
    ASSERT_EQ(w->variabledata->entry(2).size(), length + 2);
    const QAbstractItemModel *m = w->datalistbox->model();
    EXPECT_EQ(m->index(0, 1).data().toString(), "short");
    // The quoted entry's line break is shown as one space.
    EXPECT_EQ(m->index(2, 1).data().toString(), "two lines");
    const QString shown = m->index(1, 1).data().toString();
    // The listed text is cut to ListEntryChars characters plus one ellipsis character.
    EXPECT_EQ(shown.size(), VariableDataListModel::ListEntryChars + 1);
    EXPECT_TRUE(shown.startsWith("axxx"));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    // The page draws it.
    w->resize(1150, 700);
    w->PagePanel1->setCurrentIndex(1);
    w->show();
    QApplication::processEvents();
    // A grab that is not null shows the page was painted with the long entry present.
    EXPECT_FALSE(w->datalistbox->viewport()->grab().isNull());
    w->hide();
}
