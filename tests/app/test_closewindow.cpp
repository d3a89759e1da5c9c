// Ctrl+W closes the window in front, in every window that has a Close Window of its own, while the
// main window and its menu bar (whose Close Window reaches every window) are up: two shortcuts for
// one key would be ambiguous and run neither.
#include "assistants/newnumberinghelp.h"
#include "assistants/numberinghelp.h"
#include "export/datawindow.h"
#include "help/aboutwindow.h"
#include "help/helpwindowprime.h"
#include "help/notewindows.h"
#include "help/quickstarttutorial.h"
#include "help/updatewindow.h"
#include "help/walkthroughwindow.h"
#include "jobfile/jobcommentswindow.h"
#include "mainwindow/numbering.h"
#include "preview/previewwindow.h"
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
#include "vardata/datepanel.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

TEST(CloseWindowKey, CtrlWClosesTheWindowInFrontWithTheMainWindowUp)
{
    // Dialogs raised while the windows open and close go to this script; lenient lets through the
    // ones it has no answer for, which the other tests' notes show as cancelled.
    quintora::test::ScriptedDialogs dialogs;
    dialogs.lenient = true;
    // The main window is shown first because the clash described above exists only while it and
    // its menu bar are up. It is hidden again at the end.
    numbering::instance()->show();
    // Each case pairs a label, printed with any failure, with a function that returns the window's
    // instance. The window is fetched only when its own case runs.
    struct Case {
        const char *window;
        std::function<QWidget *()> open;
    } cases[] = {
        {"help", [] { return helpwindowprime::instance(); }},
        {"calculator", [] { return quickcalc::instance(); }},
        {"unit converter", [] { return mrunit::instance(); }},
        {"update", [] { return updatewindow::instance(); }},
        {"about", [] { return aboutwindow::instance(); }},
        {"job comments", [] { return jobcommentswindow::instance(); }},
        {"where is my PDF", [] { return wherepdfwindow::instance(); }},
        {"quark", [] { return quark::instance(); }},
        {"walkthrough", [] { return walkthroughwindow::instance(); }},
        {"quick start", [] { return quickstarttutorial::instance(); }},
        {"date range", [] { return datepanel::instance(); }},
        {"console log", [] { return datawindow::instance(); }},
        {"wizard", [] { return newNumberingHelp::instance(); }},
        {"legacy assistant", [] { return numberinghelp::instance(); }},
        {"delete rows", [] { return deleteRowsWindow::instance(); }},
        {"guides", [] { return layoutwindow2::instance(); }},
        {"incrementer", [] { return PositionIncrementer::instance(); }},
        {"add numbers", [] { return addnumberwindow::instance(); }},
        {"font override", [] { return fontwindow::instance(); }},
        {"font browser", [] { return FontBrowser::instance(); }},
        {"MICR", [] { return micrwindow::instance(); }},
        {"round", [] { return roundwindow::instance(); }},
        {"patterns", [] { return extropolate1::instance(); }},
        // A menu bar of its own with its own Close Window on the key.
        {"preview", [] { return previewwindow::instance(); }},
    };
    for (const Case &c : cases) {
        // A QPointer is used because a window with WA_DeleteOnClose may be deleted by the close.
        // The pointer then reads null instead of dangling, and the checks below count null as
        // closed.
        QPointer<QWidget> window = c.open();
        ASSERT_TRUE(window) << c.window;
        quintora::test::pressCtrlW(window);
        // Processing events lets the close, and the deferred deletion that WA_DeleteOnClose
        // queues, happen before the window is checked.
        QApplication::processEvents();
        // Passes when the window is either gone or merely hidden; both count as closed.
        EXPECT_TRUE(!window || !window->isVisible()) << c.window;
        // A window that is not deleted on close is hidden by hand, so it cannot stay in front of
        // the next case if the key failed to close it.
        if (window && window->testAttribute(Qt::WA_DeleteOnClose) == false)
            window->hide();
    }
    numbering::instance()->hide();
}

// Modal, as they open, with a pop-up menu focused: the pop-up would take the key as type-ahead, and
// the menu bar's Close Window cannot reach past the modal window.
TEST(CloseWindowKey, CtrlWClosesAModalWindowWhoseFocusIsInAPopUp)
{
    quintora::test::ScriptedDialogs dialogs;
    dialogs.lenient = true;
    numbering::instance()->show();
    struct Case {
        const char *window;
        std::function<QWidget *()> open;
        // popUp returns the pop-up widget inside the window that will hold the focus. For the
        // legacy assistant the window is opened through showAssistant, while its pop-up is read
        // through instance().
        std::function<QWidget *()> popUp;
    } cases[] = {
        {"round values", [] { return roundwindow::instance(); }, [] { return roundwindow::instance()->roundpop; }},
        {"legacy assistant on step 1", [] { return numberinghelp::showAssistant(); },
         [] { return numberinghelp::instance()->howmanyup1; }},
    };
    for (const Case &c : cases) {
        QPointer<QWidget> window = c.open();
        ASSERT_TRUE(window) << c.window;
        window->show();
        // Shown and made the active window, so that it is the modal widget in front when the key
        // arrives.
        QApplication::setActiveWindow(window);
        QWidget *popUp = c.popUp();
        popUp->setFocus();
        QApplication::processEvents();
        // These asserts stop the case if the setup did not put this modal window in front or the
        // focus in its pop-up. Without them, the key would be tested in some other state.
        ASSERT_EQ(QApplication::activeModalWidget(), window.data()) << c.window;
        ASSERT_EQ(QApplication::focusWidget(), popUp) << c.window;
        // The key is clicked straight on the pop-up, the widget that holds the focus, rather than
        // through the helper the first test uses.
        QTest::keyClick(popUp, Qt::Key_W, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(!window || !window->isVisible()) << c.window;
        // Hidden whether or not the key closed it, so the next case starts with no modal window; a
        // deleted window leaves the pointer null and is skipped.
        if (window)
            window->hide();
    }
    numbering::instance()->hide();
}
