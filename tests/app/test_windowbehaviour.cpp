// How windows come up beside the main window: floating windows are tool windows of the main
// window, a chosen window comes to the front, windows open on the main window's screen, Escape
// closes dialogs, titles carry nothing of ours, and the window that asked a question is in front
// again after the answer.
#include "app/app.h"
#include "app/menubar1.h"
#include "app/quintoraapplication.h"
#include "assistants/numberinghelp.h"
#include "export/datawindow.h"
#include "help/aboutwindow.h"
#include "help/helppages.h"
#include "help/helpwindowprime.h"
#include "help/notewindows.h"
#include "help/quickstarttutorial.h"
#include "help/updatewindow.h"
#include "help/walkthroughwindow.h"
#include "jobfile/jobcommentswindow.h"
#include "mainwindow/numbering.h"
#include "prefs/prefwindow.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"
#include "tools/PositionIncrementer.h"
#include "tools/addnumberwindow.h"
#include "tools/deleteRowsWindow.h"
#include "tools/extropolate1.h"
#include "tools/fontbrowser.h"
#include "tools/fontwindow.h"
#include "tools/layoutwindow2.h"
#include "tools/micrwindow.h"
#include "tools/mrunit.h"
#include "tools/quickcalc.h"
#include "tools/roundwindow.h"
#include "ui/dialogs.h"
#include "ui/floatingwindow.h"
#include "ui/windowinstance.h"
#include "vardata/datepanel.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct Windows : ::testing::Test {
    void SetUp() override
    {
        w = numbering::instance();
        w->show();
        activate(w);
    }
    void TearDown() override
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible() && top->isWindow() && top->windowType() != Qt::Desktop)
                top->hide();
        w->hide();
    }
    // Brings the window to the front and waits until it is the active one: on a real display the
    // window manager answers later, after any activation asked for before.
    static bool activate(QWidget *window)
    {
        window->raise();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        return QTest::qWaitFor([window] { return isActive(window); });
    }
    // Active for Qt and for the window system alike.
    static bool isActive(QWidget *window)
    {
        return window && QApplication::activeWindow() == window && window->windowHandle()
            && window->windowHandle()->isActive();
    }
    static void choose(const char *item)
    {
        QAction *action = MenuBar1::instance()->item(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        MenuBar1::instance()->updateAvailability();
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        QApplication::processEvents();
    }
    numbering *w = nullptr;
};

// A window, how the user opens it, and the window once open.
struct ChosenWindow {
    const char *window;
    std::function<void()> open;
    std::function<QWidget *()> existing;
};

} // namespace

TEST_F(Windows, FloatingWindowsAreToolWindowsOfTheMainWindowAndComeToTheFrontWhenChosenAgain)
{
    quintora::test::ScriptedDialogs dialogs;
    dialogs.lenient = true;
    const ChosenWindow cases[] = {
        {"job comments", [] { choose("FeaturesJobComments"); }, [] { return jobcommentswindow::existing(); }},
        {"font override", [this] { w->PushButton15_Action(); }, [] { return fontwindow::existing(); }},
        {"QuickCalc", [] { choose("FeaturesQuickCalc"); }, [] { return quickcalc::existing(); }},
        {"unit converter", [] { choose("FeaturesUnitConverter"); }, [] { return mrunit::existing(); }},
        {"where is my PDF", [] { choose("HelpWhereismyPDF"); }, [] { return wherepdfwindow::existing(); }},
        {"note about PDFs", [] { choose("HelpNoteaboutQuarkgeneratedPDFs"); }, [] { return quark::existing(); }},
        {"inspector", [] { choose("inspectorshow"); }, [] { return layoutwindow2::existing(); }},
        {"delete rows", [] { choose("ClearCleardesignatedrows"); }, [] { return deleteRowsWindow::existing(); }},
        {"incrementer", [] { choose("FeaturesPositionIncrementer"); }, [] { return PositionIncrementer::existing(); }},
        {"add or subtract", [] { choose("FeaturesAddvaluetoeachAddPosition"); },
         [] { return addnumberwindow::existing(); }},
        {"quick start", [] { choose("HelpQuickStartTutorial"); }, [] { return quickstarttutorial::existing(); }},
        // Opened by the update check once it finds a newer version.
        {"update", [] { quintora::showFloating(updatewindow::instance()); }, [] { return updatewindow::existing(); }},
    };
    for (const ChosenWindow &c : cases) {
        c.open();
        QApplication::processEvents();
        QPointer<QWidget> window = c.existing();
        ASSERT_TRUE(window) << c.window;
        EXPECT_TRUE(window->isVisible()) << c.window;
        EXPECT_EQ(window->parentWidget(), w) << c.window;
        EXPECT_EQ(window->windowType(), Qt::Tool) << c.window;
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << c.window;
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << c.window;
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << c.window;
        // Above the main window as its tool window, never above the program's own questions.
        EXPECT_FALSE(flags & Qt::WindowStaysOnTopHint) << c.window;
        EXPECT_EQ(QApplication::activeWindow(), window.data()) << c.window;
        // Already open behind the main window: chosen again, it comes to the front, active.
        activate(w);
        ASSERT_EQ(QApplication::activeWindow(), w);
        c.open();
        QApplication::processEvents();
        EXPECT_TRUE(window && window->isVisible()) << c.window;
        EXPECT_EQ(QApplication::activeWindow(), window.data()) << c.window << " chosen again";
        if (window)
            window->hide();
        activate(w);
    }
}

// A window that is open, behind the main window or minimised, comes back when it is chosen again:
// restored, shown and active (the keys as the user presses them where the item has one).
TEST_F(Windows, AWindowBehindOrMinimisedComesBackWhenChosen)
{
    quintora::test::ScriptedDialogs dialogs;
    dialogs.lenient = true;
    const auto help = [] { return helpwindowprime::existing(); };
    const ChosenWindow cases[] = {
        {"help by F1", [this] { QTest::keyClick(w, Qt::Key_F1); }, help},
        {"help by Numbered Jobs Examples", [] { choose("FeaturesExamples"); }, help},
        {"MICR by Ctrl+M", [this] { QTest::keyClick(w, Qt::Key_M, Qt::ControlModifier); },
         [] { return micrwindow::existing(); }},
        {"font browser", [] { choose("FeaturesFontBrowser"); }, [] { return FontBrowser::existing(); }},
        {"walkthrough", [] { choose("HelpQuickTutorial"); }, [] { return walkthroughwindow::existing(); }},
    };
    for (const ChosenWindow &c : cases) {
        c.open();
        QPointer<QWidget> window = c.existing();
        ASSERT_TRUE(window && window->isVisible()) << c.window;
        // In front before it goes behind: an activation still on its way would take the front
        // from the main window again.
        ASSERT_TRUE(QTest::qWaitFor([&window] { return isActive(window); })) << c.window;
        for (const bool minimise : {false, true}) {
            const char *how = minimise ? " minimised" : " behind";
            if (minimise)
                window->showMinimized();
            ASSERT_TRUE(activate(w)) << c.window << how;
            ASSERT_EQ(window->isMinimized(), minimise) << c.window;
            c.open();
            ASSERT_TRUE(QTest::qWaitFor([&window] { return !window || isActive(window); })) << c.window << how;
            ASSERT_TRUE(window) << c.window;
            EXPECT_FALSE(window->windowState() & Qt::WindowMinimized) << c.window << how;
            EXPECT_TRUE(window->isVisible()) << c.window << how;
        }
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(activate(w)) << c.window;
    }
}

TEST_F(Windows, EscapeClosesAboutAndTheWindowsWithACloseOrCancelButton)
{
    quintora::test::ScriptedDialogs dialogs;
    dialogs.lenient = true;
    struct Case {
        const char *window;
        std::function<QWidget *()> open;
    } cases[] = {
        {"about", [] { return aboutwindow::instance(); }},
        {"date range", [] { return datepanel::instance(); }},
        {"inspector", [] { return layoutwindow2::instance(); }},
        {"update", [] { return updatewindow::instance(); }},
        {"add or subtract", [] { return addnumberwindow::instance(); }},
        {"delete rows", [] { return deleteRowsWindow::instance(); }},
        {"round values", [] { return roundwindow::instance(); }},
        {"legacy assistant", [] { return numberinghelp::instance(); }},
        {"pattern maker", [] { return extropolate1::instance(); }},
    };
    for (const Case &c : cases) {
        QPointer<QWidget> window = c.open();
        ASSERT_TRUE(window) << c.window;
        window->show();
        activate(window);
        ASSERT_EQ(QApplication::activeWindow(), window.data()) << c.window;
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window.data(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(!window || !window->isVisible()) << c.window;
        if (window)
            window->hide();
    }
}

TEST(WindowTitles, NothingIsAppendedAndAWindowWithoutTitleShowsTheProgramsName)
{
    quintora::nameApplication();
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Quintora"));
    // Qt appends a display name that was set to every title on X11, and puts the program's name
    // on a window without a title when none was set: then the display name follows the name.
    QApplication::setApplicationName(QStringLiteral("Probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Probe"));
    QApplication::setApplicationName(QStringLiteral("Quintora"));
}

// The main window asks about its changed job before an example replaces it (its "Input Example
// Data" in the help window); the box belongs to the main window, which comes up with it. The help
// window is in front again after the answer. A real box, answered by a timer.
TEST_F(Windows, TheWindowThatWasInFrontIsInFrontAgainAfterTheSaveQuestion)
{
    helpwindowprime *help = helpwindowprime::instance();
    helpwindowprime::showTopic(quintora::help::kFirstExampleRow);
    activate(help);
    ASSERT_EQ(QApplication::activeWindow(), help);
    w->markJobChanged();
    quintora::DialogAnswerer *installed = quintora::dialogs::answerer();
    quintora::dialogs::setAnswerer(nullptr);
    QStringList asked;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&asked] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked << box->text();
        for (QAbstractButton *button : box->buttons())
            if (button->text() == QStringLiteral("Don't Save"))
                return button->click();
        box->accept();
    });
    answer.start(20);
    EXPECT_EQ(w->offerToSaveChangedJob(), numbering::SaveFirst::Discarded);
    answer.stop();
    QApplication::processEvents();
    quintora::dialogs::setAnswerer(installed);
    EXPECT_EQ(asked, QStringList{"Do you want to save your numbering settings?"});
    EXPECT_EQ(QApplication::activeWindow(), help);
    App::instance()->documentchange = 0;
    help->close();
}

// Each window opens wholly on the main window's screen (its top-left corner there when it is
// larger), the first time and again after it was left partly off the screen.
TEST_F(Windows, EveryWindowOpensWhollyOnTheMainWindowsScreen)
{
    quintora::test::ScriptedDialogs dialogs;
    dialogs.lenient = true;
    const QRect area = w->screen()->availableGeometry();
    const ChosenWindow cases[] = {
        {"about", [] { choose("FileAbout"); }, [] { return aboutwindow::existing(); }},
        {"date range", [] { App::instance()->_FeaturesPopulateVariableDatawithDates_Action(); },
         [] { return datepanel::existing(); }},
        {"help", [] { choose("HelpHelpExamples"); }, [] { return helpwindowprime::existing(); }},
        {"walkthrough", [] { choose("HelpQuickTutorial"); }, [] { return walkthroughwindow::existing(); }},
        {"MICR", [] { choose("FeaturesMICRCheckSettings"); }, [] { return micrwindow::existing(); }},
        {"font browser", [] { choose("FeaturesFontBrowser"); }, [] { return FontBrowser::existing(); }},
        {"QuickCalc", [] { choose("FeaturesQuickCalc"); }, [] { return quickcalc::existing(); }},
        {"job comments", [] { choose("FeaturesJobComments"); }, [] { return jobcommentswindow::existing(); }},
        {"inspector", [] { choose("inspectorshow"); }, [] { return layoutwindow2::existing(); }},
        {"incrementer", [] { choose("FeaturesPositionIncrementer"); }, [] { return PositionIncrementer::existing(); }},
        {"where is my PDF", [] { choose("HelpWhereismyPDF"); }, [] { return wherepdfwindow::existing(); }},
        {"console log", [] { quintora::showInFront(datawindow::instance()); }, [] { return datawindow::existing(); }},
    };
    const auto onScreen = [&area](QWidget *window) {
        const QRect frame = window->frameGeometry();
        if (frame.width() > area.width() || frame.height() > area.height())
            return area.contains(frame.topLeft());
        return area.contains(frame);
    };
    for (const ChosenWindow &c : cases) {
        c.open();
        QApplication::processEvents();
        QPointer<QWidget> window = c.existing();
        ASSERT_TRUE(window && window->isVisible()) << c.window;
        EXPECT_TRUE(onScreen(window)) << c.window << " at " << window->frameGeometry().x() << ", "
                                      << window->frameGeometry().y();
        window->move(area.right() - 40, area.bottom() - 40);
        window->hide();
        c.open();
        QApplication::processEvents();
        window = c.existing();
        ASSERT_TRUE(window && window->isVisible()) << c.window;
        EXPECT_TRUE(onScreen(window)) << c.window << " opened again at " << window->frameGeometry().x() << ", "
                                      << window->frameGeometry().y();
        window->hide();
    }
}

// A question asked while a job named on the command line opens, the background to locate, opens
// centred over the main window: a real box, answered by a timer. (The documents wait until the
// window manager has put the main window on the screen; offscreen it is there at once.)
TEST_F(Windows, AQuestionWhileAStartUpJobOpensIsCentredOverTheMainWindow)
{
    QTemporaryDir dir;
    const QString job = dir.filePath("job.qx5");
    {
        quintora::test::ScriptedDialogs script;
        script.lenient = true;
        w->filesavepath = job;
        w->quick_save();
    }
    QFile file(job);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    ASSERT_GT(lines.size(), 43);
    lines[41] = "scan.png";
    lines[42] = dir.filePath("gone/scan.png").toUtf8();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n'));
    file.close();

    const QRect place = w->geometry();
    w->hide();
    w->setGeometry(60, 40, 640, 480);
    quintora::DialogAnswerer *installed = quintora::dialogs::answerer();
    quintora::dialogs::setAnswerer(nullptr);
    QStringList asked;
    QRect box;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!question)
            return;
        asked << question->text();
        box = question->frameGeometry();
        question->reject();
    });
    answer.start(20);
    w->show();
    App::instance()->openDocumentsAtStartUp({job});
    QTRY_COMPARE(asked, QStringList{"Please locate the background image named scan.png"});
    answer.stop();
    quintora::dialogs::setAnswerer(installed);
    EXPECT_LE((box.center() - w->frameGeometry().center()).manhattanLength(), 40)
        << box.center().x() << ", " << box.center().y();
    App::instance()->documentchange = 0;
    w->setGeometry(place);
}
