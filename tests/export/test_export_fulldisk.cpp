// Exports and the console log onto a full disk, and an export whose file cannot be created: the
// file already there stays byte for byte, the message and the console log give the system's
// reason, nothing is opened, and a run that has no file to write ends before its first page.
#include "app/app.h"
#include "export/datawindow.h"
#include "export/exportprogress.h"
#include "mainwindow/numbering.h"
#include "prefs/prefwindow.h"
#include "support/fulldisk.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace quintora;
using namespace quintora::test;

namespace {

// QTableWidget::item returns null for a cell that was never filled, so the text goes into the
// existing item when there is one and into a new item otherwise; the table takes ownership of a
// new item.
void setCell(QTableWidget *table, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = table->item(row, column))
        item->setText(text);
    else
        table->setItem(row, column, new QTableWidgetItem(text));
}

// A main window with a plain job from 1 to `end`: one position, DejaVu Sans, US Letter; the
// export asks for its file by dialog and opens it afterwards.
class ExportOnAFullDisk : public ::testing::Test {
protected:
    // The windows come from instance() and keep their state from one test to the next, so every
    // field an export reads is set here rather than assumed. openUrl is swapped for a recorder: a
    // run that would open its PDF only appends the local path to `opened`. The previous opener is
    // kept for TearDown.
    void SetUp() override
    {
        w = numbering::instance();
        prefs = prefwindow::instance();
        savedOpen = App::instance()->openUrl;
        App::instance()->openUrl = [this](const QUrl &url) { opened << url.toLocalFile(); };
        w->start->setText("1");
        w->endingpoint->setText("1");
        w->copies->setText("1");
        w->incrementnumber->setText("1");
        w->skipnumbering->setText("0");
        w->numtype->setCurrentIndex(0);
        w->morefonts->setChecked(false);
        // Columns 6 and 7 are emptied on all 128 rows before row 0 gets 1 and 1. Row 0 is then the
        // only position with coordinates, so each page carries a single number.
        for (int row = 0; row < 128; ++row) {
            setCell(w->positionslistbox, row, 6, "");
            setCell(w->positionslistbox, row, 7, "");
        }
        setCell(w->positionslistbox, 0, 1, "0");
        setCell(w->positionslistbox, 0, 4, "12");
        setCell(w->positionslistbox, 0, 5, "0");
        setCell(w->positionslistbox, 0, 6, "1");
        setCell(w->positionslistbox, 0, 7, "1");
        setCell(w->positionslistbox, 0, 8, "No");
        if (w->fontpopup->findText("DejaVuSans") < 0)
            w->fontpopup->addItem("DejaVuSans");
        w->fontpopup->setCurrentIndex(w->fontpopup->findText("DejaVuSans"));
        w->maintextsize = 12;
        w->QX_PageWidth = 612;
        w->QX_PageHeight = 792;
        w->scalenumber = 72;
        w->pdfpath.clear();
        w->imagefilename.clear();
        w->imageFolderItem.clear();
        w->variabledata = quintora::VariableDataTable::empty();
        // A made-up earlier path. A failed export must leave it as it is, which the first test
        // checks.
        w->enclosedfolder = "/earlier/file.pdf";
        // With the name dialog chosen over autosave, each export asks ScriptedDialogs for its
        // target. That is how the runs below are pointed at the full disk or at a missing folder.
        prefwindow::setRadio(prefs->specifynamecheck, true);
        prefwindow::setRadio(prefs->autosaveradial, false);
        prefs->launchpdfcheck->setChecked(true);
        // Marks where the console log ends so far; newLogLines returns only the lines added after
        // it.
        logBefore = int(w->errorstring.size());
    }
    // Puts back the opener and the autosave choice, because the next test gets the same windows.
    void TearDown() override
    {
        App::instance()->openUrl = savedOpen;
        prefwindow::setRadio(prefs->specifynamecheck, false);
        prefwindow::setRadio(prefs->autosaveradial, true);
        w->endingpoint->setText("3");
    }
    QStringList newLogLines() const { return w->errorstring.mid(logBefore); }

    numbering *w = nullptr;
    prefwindow *prefs = nullptr;
    QStringList opened;
    std::function<void(const QUrl &)> savedOpen;
    int logBefore = 0;
};

} // namespace

TEST_F(ExportOnAFullDisk, TheOldPdfStaysAndTheMessageAndLogSayWhy)
{
    // The room left on the disk is counted in memory pages. With 4096-byte pages, the third case
    // leaves 16 x 4096 = 65536 bytes, so 5000 sheets start writing and run out part way. The first
    // two cases leave nothing and fail at once.
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    struct Case {
        const char *name;
        int sheets;
        bool sample;
        qint64 room;   // left on the disk: a long run fills it part way through its pages
    } cases[] = {
        {"one sheet", 1, false, 0},
        {"sample", 1, true, 0},
        {"five thousand sheets", 5000, false, 16 * page},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own FullDisk, so the room one case leaves does not carry into the
        // next.
        FullDisk disk;
        QUINTORA_SKIP_WITHOUT_FULL_DISK(disk);
        const QString target = disk.filePath("numbered.pdf");
        const QByteArray old = "%PDF-1.7\nthe earlier export\n%%EOF\n";
        // The earlier export is written while there is still room, before fill() takes the rest.
        // Its bytes are what the failed run must leave behind.
        writePlain(target, old);
        ASSERT_TRUE(disk.fill(c.room));
        w->endingpoint->setText(QString::number(c.sheets));
        // Earlier passes of the loop logged lines of their own, so the mark is taken again here.
        logBefore = int(w->errorstring.size());
        opened.clear();

        ScriptedDialogs script;
        script.answerFile(target);
        if (c.sample)
            w->pdf_sample();
        else
            w->pdfexportupmethod();

        // Together these show that the failure left the disk as it found it and reported once in
        // each place: the old bytes are intact, the folder holds only numbered.pdf with no
        // temporary beside it, one message gives the native path and the system's reason, and one
        // log line gives the path as given.
        EXPECT_EQ(readAll(target), old);
        EXPECT_EQ(disk.entries(), QStringList{"numbered.pdf"});
        EXPECT_EQ(script.messageTexts(),
                  QStringList{"The PDF could not be written to \u201C" + QDir::toNativeSeparators(target) + "\u201D: " + kNoSpace});
        EXPECT_EQ(newLogLines(), QStringList{"File error: Cannot write the file " + target + ": " + kNoSpace});
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(w->enclosedfolder, "/earlier/file.pdf");
        EXPECT_FALSE(exportprogress::instance()->isVisible());
    }
}

// The folder "gone" does not exist inside the temporary folder, so creating the file fails. With
// 10000 sheets, any page that was tried would add log lines of its own, and the single expected
// line rules that out.
TEST_F(ExportOnAFullDisk, AFileThatCannotBeCreatedEndsTheRunBeforeItsFirstPage)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("gone/numbered.pdf");
    w->endingpoint->setText("10000");
    ScriptedDialogs script;
    script.answerFile(target);
    w->pdfexportupmethod();
    const QString reason = QStringLiteral("No such file or directory");
    EXPECT_EQ(script.messageTexts(),
              QStringList{"The PDF could not be written to \u201C" + QDir::toNativeSeparators(target) + "\u201D: " + reason});
    // One line says why; no page of the run is tried without a document.
    EXPECT_EQ(newLogLines(), QStringList{"File error: Cannot create the file " + target + ": " + reason});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(exportprogress::instance()->isVisible());
}

// Twenty thousand lines of about 35 bytes each make some 700 KB of log. That is against 0 bytes or
// 8 x 4096 = 32768 bytes of room, so the save fails either at its first write or part way through.
TEST(ConsoleLogOnAFullDisk, TheOldLogStaysAndTheMessageSaysWhy)
{
    numbering *main = numbering::instance();
    const QStringList before = main->errorstring;
    for (int i = 0; i < 20000; ++i)
        main->errorstring << QStringLiteral("Value error: line %1 of a long log").arg(i);
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    for (const qint64 room : {qint64(0), 8 * page}) {
        SCOPED_TRACE(room);
        FullDisk disk;
        QUINTORA_SKIP_WITHOUT_FULL_DISK(disk);
        const QString log = disk.filePath("ExportLog");
        writePlain(log, "the log saved before\n");
        ASSERT_TRUE(disk.fill(room));
        ScriptedDialogs script;
        script.answerFile(log);
        // Clicking PushButton1 saves the console log. The save dialog is answered with the old
        // log's path, and the checks show the old content kept and no second file left beside it.
        datawindow::instance()->PushButton1->click();
        EXPECT_EQ(script.messageTexts(),
                  QStringList{"The console log could not be saved to \u201C" + QDir::toNativeSeparators(log) + "\u201D: " + kNoSpace});
        EXPECT_EQ(readAll(log), "the log saved before\n");
        EXPECT_EQ(disk.entries(), QStringList{"ExportLog"});
    }
    // The data window is closed and pending deleteLater calls are delivered. The log gets back
    // what it held before, so the 20000 lines do not reach later tests.
    datawindow::instance()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->errorstring = before;
}
