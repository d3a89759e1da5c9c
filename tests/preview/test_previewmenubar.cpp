// The preview's own menu bar against its tables: names, captions, shortcuts, separators, order,
// the help icon; built once; the Edit items follow the focused field.
#include "app/app.h"
#include "app/menubar1.h"
#include "mainwindow/numbering.h"
#include "preview/previewmenubar.h"
#include "preview/previewwindow.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One line per item: "name|caption|shortcut", separators "name|-", menus "[name|caption]".
QStringList describe(const QMenuBar *bar)
{
    QStringList lines;
    for (QAction *top : bar->actions()) {
        // Each top-level action is expected to carry a menu; its object name and the action's
        // caption make the bracket line, for example "[FileMenu|&File]" for the File menu.
        QMenu *menu = top->menu();
        lines << QStringLiteral("[%1|%2]").arg(menu->objectName(), top->text());
        for (QAction *a : menu->actions()) {
            // Separators print only their object name, so a renamed or moved separator still shows
            // up as a difference even though it has no caption.
            if (a->isSeparator())
                lines << a->objectName() + "|-";
            else
                lines << QStringLiteral("%1|%2|%3").arg(a->objectName(), a->text(),
                                                        a->shortcut().toString(QKeySequence::PortableText));
        }
    }
    return lines;
}

} // namespace

// The whole bar is compared as one ordered table, so an added, missing or reordered item fails the
// test as well as a changed caption or shortcut.
TEST(PreviewMenuBar, MatchesItsTables)
{
    numbering::instance();
    previewwindow *p = previewwindow::instance();
    // The full-screen item reads "Full Screen" until the preview first enters full screen.
    const QString fullScreenCaption = InteractivePreviewMenuBar::instance()->item("GotoFullScreen")->text();
    // The caption depends on whether the preview has already been in full screen in this process,
    // so both spellings are accepted and the one read is spliced into the expected table below.
    EXPECT_TRUE(fullScreenCaption == "Full Screen" || fullScreenCaption == "Fullscreen");
    const QStringList expected = {
        "[FileMenu|&File]",
        "FileAbout|About Quintora|",
        "UntitledSeparator21|-",
        "FileCloseWindow|Close Window|Ctrl+W",
        "UntitledSeparator0|-",
        "PrintPageSetup|Page Setup ...|Ctrl+Shift+P",
        "FileQuit|Quit|Ctrl+Q",
        "[EditMenu|&Edit]",
        "EditUndo|&Undo|Ctrl+Z",
        "UntitledMenu9|-",
        "EditCut|Cu&t|Ctrl+X",
        "EditCopy|&Copy|Ctrl+C",
        "EditPaste|&Paste|Ctrl+V",
        "EditClear|Clear|",
        "UntitledSeparator3|-",
        "FileReverttoDefaultSettings|Revert to Default Settings|Ctrl+Shift+R",
        "[GoMenu|&Go to]",
        "GoToPreviousPage|Previous Page|Ctrl+A",
        "GoToNextPage|Next Page|Ctrl+S",
        "UntitledSeparator|-",
        "GotoFullScreen|" + fullScreenCaption + "|Ctrl+F",
        "[InternetMenu|&Internet]",
        "InternetGotovelmorasoftware|Go to " + App::siteHost() + "|",
        "InternetGototheonlinePDFManual|Go to online PDF manual|",
        "InternetMailsupportvelmorasoftware|E-mail Velmora Support|",
        "UntitledSeparator7|-",
        "InternetCheckforUpdates|Check for Updates|",
        "[HelpMenu|&Help]",
        "HelpWhereismyPDF|Where is my PDF?|",
        "HelpNoteaboutQuarkgeneratedPDFs|Imported PDF not working right? Click Here.|",
        "HelpSpecialnotetononUSkeyboardusers|Special note to non-U.S. keyboard users|",
        "UntitledSeparator11|-",
        "HelpNumberingWizard|Numbering Assistant ...|Ctrl+B",
        "UntitledSeparator10|-",
        "HelpQuickStartTutorial|Quick Start Tutorial ...|",
        "HelpQuickTutorial|Explore the Interface ...|",
        "HelpHelpExamples|Help and Examples ...|Ctrl+H",
    };
    InteractivePreviewMenuBar *bar = InteractivePreviewMenuBar::instance();
    // Joining both sides with newlines and comparing them as strings lets gtest print a
    // line-by-line difference on failure.
    EXPECT_EQ(describe(bar).join('\n').toStdString(), expected.join('\n').toStdString());
    // These roles let Qt move About and Quit into the application menu on platforms that have one,
    // so they are checked apart from the captions.
    EXPECT_EQ(bar->item("FileAbout")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(bar->item("FileQuit")->menuRole(), QAction::QuitRole);
    EXPECT_FALSE(bar->item("HelpHelpExamples")->icon().isNull());

    // Opening, closing and reopening adds nothing.
    p->close();
    // Deferred deletions are flushed so that anything scheduled by closing the preview is gone
    // before instance() is asked for a preview again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    p = previewwindow::instance();
    // The reopened preview gets the same bar object back, and the second description proves that
    // building it again appended no duplicate items.
    EXPECT_EQ(p->menuBar(), bar);
    EXPECT_EQ(describe(bar).join('\n').toStdString(), expected.join('\n').toStdString());
    p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(PreviewMenuBar, AvailabilityAndPageSetup)
{
    // Message boxes are recorded by the scripted dialogs rather than shown, which is what
    // messageTexts() reads at the end.
    quintora::test::ScriptedDialogs dialogs;
    numbering::instance();
    previewwindow *p = previewwindow::instance();
    p->show();
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    InteractivePreviewMenuBar *bar = InteractivePreviewMenuBar::instance();
    p->Canvas1->setFocus();
    // Availability is recomputed explicitly after each focus change, before any isEnabled() is
    // read.
    bar->updateAvailability();
    for (const char *name : {"FileCloseWindow", "GoToNextPage", "GoToPreviousPage", "GotoFullScreen", "PrintPageSetup",
                             "FileQuit", "FileReverttoDefaultSettings"})
        EXPECT_TRUE(bar->item(name)->isEnabled()) << name;
    // With the page view focused there is no text field to act on, so every Edit item stays off.
    for (const char *name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"})
        EXPECT_FALSE(bar->item(name)->isEnabled()) << name;
    // The Edit items follow the focused field.
    p->tlength->setFocus();
    // Selecting the text is what enables Copy; Clear, dispatched by name with -1, then empties the
    // field.
    p->tlength->selectAll();
    bar->updateAvailability();
    EXPECT_TRUE(bar->item("EditCopy")->isEnabled());
    EXPECT_TRUE(quintora::menus::dispatch("EditClear", -1, p));
    EXPECT_EQ(p->tlength->text(), "");
    // A length is put back so the field is not left empty for the rest of the test.
    p->tlength->setText("0.5");

    // In the preview, Page Setup opens no setup window and only points the user to the main
    // window's tab.
    bar->item("PrintPageSetup")->trigger();
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{"The page setup is now in its own tab in the upper left hand side of the main window!"});
    // Closing and flushing deletions leaves no preview behind for the next test.
    p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
