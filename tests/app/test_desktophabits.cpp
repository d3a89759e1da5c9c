// Linux desktop habits of the main window: F1 for help, the help window brought to the front by
// every opener, every built window reachable from the menus, and the example files offline.
#include "app/app.h"
#include "app/menubar1.h"
#include "help/examplejobs.h"
#include "help/helppages.h"
#include "help/helpwindowprime.h"
#include "help/quickstarttutorial.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"
#include "tools/extropolate1.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Each test starts with the main window shown and active, and TearDown deletes every help, quick
// start and pattern maker window, so existing() returns null again at the start of the next test.
struct DesktopHabits : ::testing::Test {
    void SetUp() override
    {
        w = numbering::instance();
        w->show();
        w->activateWindow();
        // An ASSERT here stops the test when the main window never gets focus, because the key
        // clicks and activation checks below depend on it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so a window that was never opened needs no check.
        delete helpwindowprime::existing();
        delete quickstarttutorial::existing();
        delete extropolate1::existing();
        w->hide();
    }
    // The main window in front of an open help window.
    helpwindowprime *helpBehind()
    {
        helpwindowprime *help = helpwindowprime::instance();
        help->show();
        // Setting row 9 lets later checks tell whether an opener kept the topic the window already
        // showed or moved it.
        help->selectbox->setCurrentRow(9);
        w->activateWindow();
        // EXPECT rather than ASSERT, because gtest allows ASSERT only in functions that return
        // void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return help;
    }
    numbering *w = nullptr;
    // The messages recorded here are read by the example-file tests, where an empty list means no
    // message appeared.
    quintora::test::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(DesktopHabits, F1OpensHelpAndExamples)
{
    // This holds only because TearDown deleted any help window left by an earlier test.
    EXPECT_FALSE(helpwindowprime::existing());
    QTest::keyClick(w, Qt::Key_F1);
    helpwindowprime *help = helpwindowprime::existing();
    ASSERT_TRUE(help);
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    // Behind the main window, it comes to the front on F1 too, at its topic.
    helpBehind();
    QTest::keyClick(w, Qt::Key_F1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(help->selectbox->currentRow(), 9);
    // The list is compared in order: Ctrl+H first, then F1, both on the same menu item.
    EXPECT_EQ(MenuBar1::instance()->item("HelpHelpExamples")->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+H"), QKeySequence(Qt::Key_F1)}));
}

TEST_F(DesktopHabits, TheHelpWindowBehindComesToTheFront)
{
    // Features > "Numbered Jobs Examples ...": the first example, in front.
    helpwindowprime *help = helpBehind();
    MenuBar1::instance()->item("FeaturesExamples")->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(QApplication::activeWindow(), help);
    // Unlike F1, this opener replaces the kept row 9 with the first example's row.
    EXPECT_EQ(help->selectbox->currentRow(), quintora::help::kFirstExampleRow);

    // The quick start's "Show more Help Files and Examples": in front, at its topic.
    helpBehind();
    App::instance()->_HelpQuickStartTutorial_Action();
    quickstarttutorial *t = quickstarttutorial::existing();
    ASSERT_TRUE(t);
    t->PushButton3->click();
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(QApplication::activeWindow(), help);
    // The quick start's button keeps the topic the help window already had.
    EXPECT_EQ(help->selectbox->currentRow(), 9);
}

TEST_F(DesktopHabits, ThePatternMakerHasItsMenuItem)
{
    QAction *item = MenuBar1::instance()->item("FeaturesPositionPatternMaker");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), "Position Pattern Maker ...");
    EXPECT_TRUE(item->isEnabled());
    // Right after the Position Incrementer's item.
    const auto items = MenuBar1::instance()->menu("PreviewMenu")->actions();
    // indexOf gives -1 when the item is missing, and the ASSERT stops there. If the incrementer is
    // the last action, value(at + 1) returns null and the comparison fails without going out of
    // range.
    const qsizetype at = items.indexOf(MenuBar1::instance()->item("FeaturesPositionIncrementer"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(items.value(at + 1), item);
    item->trigger();
    ASSERT_TRUE(extropolate1::existing());
    EXPECT_TRUE(extropolate1::existing()->isVisible());
}

TEST_F(DesktopHabits, DownloadExampleFilesOpensTheirFolder)
{
    App *app = App::instance();
    // openUrl is swapped for a recorder so nothing is launched. It is restored before the first
    // ASSERT, which returns early, so the stub never outlives the test.
    const auto oldOpen = app->openUrl;
    QList<QUrl> opened;
    app->openUrl = [&](const QUrl &url) { opened << url; };
    MenuBar1::instance()->item("InternetDownloadExampleFiles")->trigger();
    app->openUrl = oldOpen;
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), quintora::help::exampleFilesFolder());
    EXPECT_TRUE(QFileInfo(opened[0].toLocalFile()).isDir());
    // A folder that opens produces no message.
    EXPECT_TRUE(dialogs.messages.empty());
}

// With no program to open it, "Download Example Files" names the folder, in the quotes every
// message puts around a name.
TEST_F(DesktopHabits, ExampleFilesWithNoFileManagerNameTheirFolder)
{
    App *app = App::instance();
    const auto oldOpen = app->openUrl;
    const QString oldOpener = app->opener;
    // Calls go through openReporting with the opener set to "false", so the open fails and the
    // failure message is produced.
    app->openUrl = [app](const QUrl &url) { app->openReporting(url); };
    app->opener = QStringLiteral("false");
    MenuBar1::instance()->item("InternetDownloadExampleFiles")->trigger();
    // The message can arrive after trigger() returns, so events are processed until one appears or
    // 5000 ms pass.
    const bool answered = QTest::qWaitFor([&] { return !dialogs.messages.empty(); }, 5000);
    app->openUrl = oldOpen;
    app->opener = oldOpener;
    ASSERT_TRUE(answered);
    // The folder is shown with native separators in place of %1.
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8("Your file manager could not show the folder \u201C%1\u201D.")
                                            .arg(QDir::toNativeSeparators(quintora::help::exampleFilesFolder())));
}

TEST(OpenFailures, NameWhatDidNotOpenInCurlyQuotes)
{
    const QString folder = QDir::tempPath();
    const QString pdf = QDir::temp().filePath(QStringLiteral("job.pdf"));
    // The message depends on the kind of URL: a folder, a PDF, another file or a web address. The
    // PDF case quotes the full path, while the list.txt case quotes only the file name.
    const struct {
        QUrl url;
        QString message;
    } cases[] = {
        {QUrl::fromLocalFile(folder), "Your file manager could not show the folder \u201C" + folder + "\u201D."},
        {QUrl::fromLocalFile(pdf), "No program on this computer could open \u201C" + pdf +
                                       "\u201D. Install a PDF viewer, or open the file from your file manager."},
        {QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("list.txt"))),
         QString::fromUtf8("No program on this computer could open \u201Clist.txt\u201D. Open it from your file manager.")},
        {QUrl(QStringLiteral("https://quintora.example/")),
         QString::fromUtf8("No web browser on this computer could open \u201Chttps://quintora.example/\u201D. Visit that "
                           "address in a web browser.")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(App::openFailedMessage(c.url), c.message) << c.url.toString().toStdString();
}
