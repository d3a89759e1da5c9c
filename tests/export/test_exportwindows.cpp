/*
 * Tests the two singleton windows of the PDF export: the progress window and the console log
 * window. The progress window must reset its bar and text each time it is shown. It must also
 * build its location line from the preferences window's radio buttons and save-location combo when
 * it appears. The console log window must mirror the main window's errorstring list, paint striped
 * rows, save the list through scripted file dialogs, and rebuild its list after being hidden or
 * deleted. The singletons outlive each test, so every test restores the errorstring and preference
 * state it changed.
 */
#include "export/datawindow.h"
#include "export/exportprogress.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"
#include "prefs/prefwindow.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

TEST(ExportProgressWindow, ShowingResetsTheBarAndTheText)
{
    exportprogress *w = exportprogress::instance();
    EXPECT_EQ(w->windowTitle(), "PDF Export Progress");
    EXPECT_EQ(w->size(), QSize(350, 123));
    w->show();
    // At 40 the bar reads 40 and the text gains the suffix " — 40%".
    w->showPercent(40);
    EXPECT_EQ(w->ProgressBar1->value(), 40);
    EXPECT_EQ(w->pdfprogresstext->text(), "PDF Export Progress — 40%");
    w->hide();
    EXPECT_EQ(w->ProgressBar1->value(), 40);  // hidden, it keeps its last state
    // The reset happens on show, not on hide, so the last value survives hiding and is cleared
    // only by the next show.
    w->show();
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    EXPECT_EQ(w->pdfprogresstext->text(), "PDF Export Progress");
    // Closing does not hide this window, so it is hidden explicitly to leave the next test with a
    // hidden window.
    w->close();  // no close box: it stays
    EXPECT_TRUE(w->isVisible());
    w->hide();
}

TEST(ExportProgressWindow, LocationLineFollowsThePreferencesAsTheyStand)
{
    prefwindow *prefs = prefwindow::instance();
    exportprogress *w = exportprogress::instance();
    // Each case ticks either the auto-save radio or the specify-name check, then picks a savewhere
    // row. The row -1 case follows row 2 to show that no row leaves the line as it was.
    struct Case {
        bool autoSave;
        int row;
        QString line;
    } cases[] = {
        {true, 1, "Export Location: Your Desktop"},
        {true, 2, "Export Location: Custom Location"},
        {true, -1, "Export Location: Custom Location"},  // no row: the line keeps its text
        {true, 0, "Export Location: Documents Folder"},
        {false, 1, "You chose the save location"},
    };
    for (const Case &c : cases) {
        (c.autoSave ? prefs->autosaveradial : prefs->specifynamecheck)->setChecked(true);
        // The row is set before show because the line is read from the preferences as the window
        // appears.
        prefs->savewhere->setCurrentIndex(c.row);
        w->show();
        EXPECT_EQ(w->DIsplayDropText->text(), c.line) << c.row;
        w->hide();
    }
    // Puts the preferences back to specify-name and row 0 for the tests that follow.
    prefs->specifynamecheck->setChecked(true);
    prefs->savewhere->setCurrentIndex(0);
}

namespace {
// Open failures are not checked: a file that does not exist reads back as an empty string.
QString readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}
} // namespace

TEST(ConsoleLogWindow, ListsTheMessagesInStripedRowsAndSavesThem)
{
    numbering *main = numbering::instance();
    // errorstring belongs to the shared main window, so a copy is kept and restored at the end.
    const QStringList before = main->errorstring;
    main->errorstring << "Warning: first" << "File error: second" << "third";
    datawindow *w = datawindow::instance();
    EXPECT_EQ(w->windowTitle(), "PDF Export Console Log");
    EXPECT_EQ(w->size(), QSize(899, 515));
    QStringList rows;
    for (int i = 0; i < w->consolelist->count(); ++i)
        rows << w->consolelist->item(i)->text();
    // The rows match errorstring item for item, so messages appended before instance() are listed
    // when the window is made.
    EXPECT_EQ(rows, main->errorstring);

    // Every band is striped by its row, filled or not, with a grey rule at the right edge.
    w->show();
    const QImage list = w->consolelist->viewport()->grab().toImage();
    const int h = w->consolelist->rowHeight();
    const int n = int(main->errorstring.size());
    // Rows n-2 and n-1 hold the last two messages, while n and n+1 are empty bands below them, so
    // striping covers unfilled space too.
    for (int row : {n - 2, n - 1, n, n + 1}) {
        const QColor band = list.pixelColor(list.width() - 10, row * h + h / 2);
        // Rows count from 0, so the first message's band is tinted and odd rows are white, e.g.
        // row 2 tinted and row 3 white.
        EXPECT_EQ(band, row % 2 == 0 ? QColor(238, 243, 254) : QColor(255, 255, 255)) << row;
        EXPECT_EQ(list.pixelColor(list.width() - 1, row * h + h / 2), QColor(230, 230, 230)) << row;
    }

    QTemporaryDir dir;
    const QString log = dir.filePath("ExportLog");
    {
        quintora::test::ScriptedDialogs script;
        // An empty answer plays a cancelled dialog.
        script.answerFile("");  // cancelled: nothing written, nothing said
        w->PushButton1->click();
        EXPECT_TRUE(script.messages.empty());
        ASSERT_EQ(script.files.size(), 1u);
        // The dialog proposes "ExportLog", the same name the second save writes to.
        EXPECT_EQ(script.files[0].proposedName, "ExportLog");
        EXPECT_FALSE(QFile::exists(log));

        // "Close Window" hides it; messages logged meanwhile are saved, and listed when it shows.
        EXPECT_TRUE(w->_FileCloseWindow_Action());
        EXPECT_FALSE(w->isVisible());
        main->errorstring << "fourth";
        EXPECT_EQ(datawindow::instance(), w);
        // The target is pre-filled with longer text, so the check below shows the save replaces
        // the whole file instead of writing over its start.
        QFile old(log);
        old.open(QIODevice::WriteOnly);
        old.write("older contents that are longer than the log\n");
        old.close();
        script.answerFile(log);
        w->PushButton1->click();
        EXPECT_TRUE(script.messages.empty());
    }
    // One message a line with a trailing newline, including "fourth", which was logged while the
    // window was hidden.
    EXPECT_EQ(readAll(log), main->errorstring.join('\n') + '\n');
    w->show();
    EXPECT_EQ(w->consolelist->count(), n + 1);

    // Closed with its close box, it lists everything when it is next made.
    w->close();
    // The close box schedules deletion; flushing DeferredDelete events makes existing() return
    // null, and instance() then builds a new window that lists all n+1 lines.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(datawindow::existing(), nullptr);
    EXPECT_EQ(datawindow::instance()->consolelist->count(), n + 1);
    datawindow::instance()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->errorstring = before;
}

TEST(ConsoleLogWindow, EmptyLogSavesAnEmptyFileAndAFailedSaveIsReported)
{
    numbering *main = numbering::instance();
    const QStringList before = main->errorstring;
    main->errorstring.clear();
    datawindow *w = datawindow::instance();
    EXPECT_EQ(w->consolelist->count(), 0);
    QTemporaryDir dir;
    quintora::test::ScriptedDialogs script;
    // Both answers are queued and consumed in order; the second names a file in a directory that
    // does not exist, so that write fails.
    script.answerFile(dir.filePath("log.txt"));
    script.answerFile(dir.filePath("missing/log.txt"));
    w->PushButton1_Action();
    EXPECT_TRUE(QFile::exists(dir.filePath("log.txt")));
    // An empty log writes an empty file, not a lone newline.
    EXPECT_EQ(readAll(dir.filePath("log.txt")), QString());
    w->PushButton1_Action();
    // Across both saves exactly one message appears, from the failed one.
    EXPECT_EQ(script.messages.size(), 1u);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->errorstring = before;
}

TEST(ConsoleLogWindow, ShownByThePreferencesButton)
{
    numbering::instance();
    // The preferences button shows the console log, creating it if no window exists.
    prefwindow::instance()->PushButton3->click();
    ASSERT_NE(datawindow::existing(), nullptr);
    EXPECT_TRUE(datawindow::existing()->isVisible());
    datawindow::existing()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ConsoleLogWindow, ListsEveryLineTheLogHoldsWheneverItIsShown)
{
    numbering *main = numbering::instance();
    const QStringList before = main->errorstring;
    // Reads through existing(), so it sees whichever window is current, including one rebuilt
    // after deletion.
    auto rows = [] {
        QStringList texts;
        const QListWidget *list = datawindow::existing()->consolelist;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    };
    auto showByButton = [] {
        prefwindow::instance()->PushButton3->click();
        return datawindow::existing();
    };
    struct Case {
        const char *away;
        std::function<void(datawindow *)> leave;
    } cases[] = {
        {"Close Window", [](datawindow *w) { w->_FileCloseWindow_Action(); }},
        {"close box",
         [](datawindow *w) {
             w->close();
             QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
    };
    for (const Case &c : cases) {
        // A fresh line tagged with the case is added so each first show has something new to list.
        main->errorstring << QStringLiteral("before %1").arg(c.away);
        datawindow *w = showByButton();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(rows(), main->errorstring) << c.away;
        c.leave(w);
        // Three lines logged while the window is hidden or deleted must all appear on the next
        // show.
        for (int run = 1; run <= 3; ++run)
            main->errorstring << QStringLiteral("Exported PDF: /tmp/run%1.pdf").arg(run);
        showByButton();
        EXPECT_EQ(rows(), main->errorstring) << c.away;

        // Lines logged while it is shown appear too.
        main->errorstring << QStringLiteral("while shown");
        // qWait runs the event loop for 400 ms, giving the visible window time to pick up the line
        // appended while it is shown.
        QTest::qWait(400);
        EXPECT_EQ(rows(), main->errorstring) << c.away;
        // The preferences window is hidden and the log window deleted, so the next case starts
        // with no window.
        prefwindow::instance()->hide();
        datawindow::existing()->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    main->errorstring = before;
}
