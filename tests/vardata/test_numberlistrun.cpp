// File > Export Text as a run: off the user-interface thread with the progress window, stopped
// by its Stop button, Escape or its close box, refused when it has no number, and reported when
// no program opens the list.
#include "app/app.h"
#include "export/exportprogress.h"
#include "mainwindow/numbering.h"
#include "support/fulldisk.h"
#include "support/scripteddialogs.h"
#include "vardata/numberlist.h"
#include "vardatatestutil.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

using namespace quintora;
using namespace quintora::test;

namespace {

// SetUp stores App::openUrl and replaces it with a recorder, so a finished run records its file
// and opens nothing; TearDown puts the stored function back. The fields ask for 1 to 999999999999
// with one copy, a list long enough that a run is still going when it is stopped. Delimiter type 3
// ends each entry with a line feed, and autolaunch makes a finished run open the list.
class NumberListRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = numbering::instance();
        withInstalledFonts(w);
        saved = App::instance()->openUrl;
        App::instance()->openUrl = [this](const QUrl &url) { opened << url.toLocalFile(); };
        w->start->setText("1");
        w->endingpoint->setText("999999999999");
        w->incrementnumber->setText("1");
        w->copies->setText("1");
        w->numtype->setCurrentIndex(0);
        w->zerobox->setChecked(false);
        w->CheckBoxpreface->setChecked(false);
        w->CheckBox2->setChecked(false);
        w->audit_includeaudit->setChecked(false);
        w->audit_filetype->setCurrentIndex(0);
        w->audit_delimitertype->setCurrentIndex(3);
        w->autolaunch->setChecked(true);
        target = dir.filePath("list.txt");
    }
    void TearDown() override { App::instance()->openUrl = saved; }
    QByteArray targetBytes() const
    {
        QFile f(target);
        // "(none)" stands for a missing target, so it cannot be mistaken for an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    // Hidden files are listed as well, so a dot-named leftover file would change the listing.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    numbering *w = nullptr;
    QTemporaryDir dir;
    QString target;
    QStringList opened;
    std::function<void(const QUrl &)> saved;
};

} // namespace

TEST_F(NumberListRun, StopEscapeOrTheCloseBoxLeaveTheTargetAlone)
{
    exportprogress *progress = exportprogress::instance();
    enum How { StopButton, Escape, CloseBox };
    for (How how : {StopButton, Escape, CloseBox}) {
        SCOPED_TRACE(int(how));
        // The target already holds text, so the test can show that a stopped run leaves the old
        // file in place.
        writeFile(dir, "list.txt", "the previous list");
        const QStringList before = files();
        ScriptedDialogs dialogs;
        dialogs.answerFile(target);
        bool shown = false, stopEnabled = false;
        QString title, text, location;
        // The timer fires 400 ms into the run, while the export action has not yet returned. It
        // records the window's state and then stops the run in the chosen way.
        QTimer::singleShot(400, progress, [&] {
            // The list is written elsewhere: this thread still paints the window and takes input.
            shown = progress->isVisible();
            title = progress->windowTitle();
            text = progress->pdfprogresstext->text();
            location = progress->DIsplayDropText->text();
            stopEnabled = progress->StopButton->isVisible() && progress->StopButton->isEnabled();
            if (how == StopButton)
                QTest::mouseClick(progress->StopButton, Qt::LeftButton);
            else if (how == Escape)
                QTest::keyClick(progress, Qt::Key_Escape);
            else
                progress->close();
        });
        App::instance()->_FileExportText_Action();
        EXPECT_TRUE(shown);
        EXPECT_EQ(title, "Text Export Progress");
        EXPECT_EQ(text, "Text Export Progress — 0%");
        EXPECT_EQ(location, "You chose the save location");
        EXPECT_TRUE(stopEnabled);
        EXPECT_FALSE(progress->isVisible());
        EXPECT_FALSE(progress->StopButton->isEnabled());
        // A stopped run leaves the old contents and the directory listing unchanged, shows no
        // message and opens nothing.
        EXPECT_EQ(targetBytes(), "the previous list");
        EXPECT_EQ(files(), before);  // no temporary file left
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(w->errorstring.last(), "Export stopped: nothing was written to " + QDir::toNativeSeparators(target));
    }
    // A run that ends says where its list went, and a PDF export shows its own caption again.
    w->endingpoint->setText("3");
    ScriptedDialogs dialogs;
    dialogs.answerFile(target);
    App::instance()->_FileExportText_Action();
    EXPECT_EQ(targetBytes(), "1\n2\n3\n");
    EXPECT_EQ(w->errorstring.last(), "Exported number list: " + QDir::toNativeSeparators(target));
    EXPECT_EQ(opened, QStringList({target}));
    // The same progress window is used for PDF export; setSubject sets its title and caption back
    // to the PDF wording.
    progress->setSubject(exportprogress::Subject::Pdf);
    progress->show();
    EXPECT_EQ(progress->windowTitle(), "PDF Export Progress");
    EXPECT_EQ(progress->pdfprogresstext->text(), "PDF Export Progress");
    progress->hide();
}

TEST_F(NumberListRun, NoNumberIsRefusedBeforeAnyDialog)
{
    // Copies of 0, 0.9, −2 and empty text all give zero entries, so the refusal comes before the
    // file dialog, which the empty dialogs.files list shows.
    for (const char *copies : {"0", "0.9", "-2", ""}) {
        SCOPED_TRACE(copies);
        w->copies->setText(copies);
        ScriptedDialogs dialogs;
        App::instance()->_FileExportText_Action();
        EXPECT_EQ(dialogs.messageTexts(), QStringList({"There are no numbers to export."}));
        EXPECT_TRUE(dialogs.files.empty());
        EXPECT_TRUE(files().isEmpty());
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(NumberListRun, AListNoProgramOpensIsReportedByName)
{
    App *app = App::instance();
    // openReporting is used with the opener command "false", which exits with failure, so opening
    // the list fails and is reported.
    app->openUrl = [app](const QUrl &url) { app->openReporting(url); };
    const QString savedOpener = app->opener;
    app->opener = "false";
    w->endingpoint->setText("5");
    ScriptedDialogs dialogs;
    dialogs.answerFile(target);
    App::instance()->_FileExportText_Action();
    // The report has not arrived by the time the action returns, so the test waits up to 5 s for
    // the message before reading it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages.empty(); }, 5000));
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8("No program on this computer could open \u201Clist.txt\u201D. "
                                                          "Open it from your file manager."));
    // A PDF still asks for a PDF viewer.
    EXPECT_TRUE(App::openFailedMessage(QUrl::fromLocalFile(dir.filePath("a.pdf"))).contains("PDF viewer"));
    app->opener = savedOpener;
}

TEST_F(NumberListRun, AFullDiskKeepsTheOldListAndSaysWhy)
{
    FullDisk disk;
    // The test is skipped where no small full-disk volume can be set up.
    QUINTORA_SKIP_WITHOUT_FULL_DISK(disk);
    const QString list = disk.filePath("list.txt");
    {
        QFile old(list);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the previous list");
    }
    ASSERT_TRUE(disk.fill(8192));
    w->endingpoint->setText("100000");  // about 590 KB: runs out part way
    ScriptedDialogs dialogs;
    dialogs.answerFile(list);
    App::instance()->_FileExportText_Action();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8("The file \u201Clist.txt\u201D could not be written."));
    // The explanation carries the system's text for the write error.
    EXPECT_EQ(dialogs.messages[0].explanation, "No space left on device");
    QFile kept(list);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the previous list");
    // Only the old list remains on the disk, with no partly written file beside it.
    EXPECT_EQ(disk.entries(), QStringList({"list.txt"}));  // no temporary file left
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(exportprogress::instance()->isVisible());
}

TEST(NumberListProgress, TenthsInOrderAndAStopEndsAtOnce)
{
    NumberListSettings s;
    s.start = 1, s.end = 1000, s.digits = 1, s.delimiter = 3;
    std::atomic<bool> stop{false};
    QList<int> percents;
    int started = 0;
    ExportProgress progress;
    progress.stop = &stop;
    // started is called once. percent reports, in tenths, the share of numbers begun before each
    // one: number 501 begins at 500/1000 = 50%, and that report raises stop.
    progress.started = [&] { ++started; };
    progress.percent = [&](int p) {
        percents << p;
        if (p == 50)
            stop = true;
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const NumberListResult r = writeNumberList(s, buffer, progress);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(percents, QList<int>({0, 10, 20, 30, 40, 50}));
    EXPECT_TRUE(r.stopped);
    // 501 numbers were counted, but only the first 500 were written, so fewer than 501 entries
    // were written.
    EXPECT_EQ(r.numbers, 501);  // the number begun when the stop came is not written
    EXPECT_LT(r.entries, 501);

    stop = false;
    percents.clear();
    progress.percent = [&](int p) { percents << p; };
    s.end = 3;
    QBuffer small;
    small.open(QIODevice::WriteOnly);
    const NumberListResult whole = writeNumberList(s, small, progress);
    EXPECT_FALSE(whole.stopped);
    EXPECT_EQ(small.data(), "1\n2\n3\n");
    // With 3 numbers, the reports before each one are 0/3 = 0%, then 1/3 and 2/3 rounded down to
    // tenths: 30 and 60.
    EXPECT_EQ(percents, QList<int>({0, 30, 60}));
    EXPECT_EQ(numberListEntries(s), 3);
    s.copies = 4;
    // numberListEntries is numbers times copies: 3 × 4 = 12. Copies of 0.5 give 0 entries, the
    // same count that makes the export refuse.
    EXPECT_EQ(numberListEntries(s), 12);
    s.copies = 0.5;
    EXPECT_EQ(numberListEntries(s), 0);
}
