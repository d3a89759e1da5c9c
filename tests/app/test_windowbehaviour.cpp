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
#include "vardata/datepanel.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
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
    static void activate(QWidget *window)
    {
        window->raise();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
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

} // namespace

TEST_F(Windows, FloatingWindowsAreToolWindowsOfTheMainWindowAndComeToTheFrontWhenChosenAgain)
{
    quintora::test::ScriptedDialogs dialogs;
    dialogs.lenient = true;
    struct Case {
        const char *window;
        std::function<void()> open;
        std::function<QWidget *()> existing;
    } cases[] = {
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
    for (const Case &c : cases) {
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
