// The preview driven by keys with the main window and its menu bar up, as the program runs: the
// page view holds the focus, paging keys, Escape, the preview's own Ctrl+S, Ctrl+W, Ctrl+F over
// the main menu bar's same keys, and its help keys wherever its focus is.
#include "app/app.h"
#include "app/menubar1.h"
#include "assistants/newnumberinghelp.h"
#include "help/helpwindowprime.h"
#include "jobfile/jobfileformat.h"
#include "mainwindow/numbering.h"
#include "prefs/prefwindow.h"
#include "preview/previewmenubar.h"
#include "preview/previewwindow.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using quintora::test::LoggedMessages;
using quintora::test::ScriptedDialogs;

namespace {

struct PreviewKeys : ::testing::Test {
    void SetUp() override
    {
        w = numbering::instance();
        if (w->numtype->count() == 0)
            w->numtype->addItems({"Standard", "Shuffle", "Random", "ABCD", "abcd", "Variable Data", "Check Mode"});
        ASSERT_EQ(w->menuBar(), MenuBar1::instance());
        w->start->setText("1");
        w->endingpoint->setText("10");
        w->incrementnumber->setText("1");
        w->copies->setText("1");
        w->newscale->setCurrentIndex(0);
        w->show();
        App::instance()->documentchange = 0;
    }
    void TearDown() override
    {
        if (previewwindow *p = previewwindow::existing()) {
            p->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        w->hide();
    }
    // Opens the preview as the Features menu does and waits until it is the active window.
    previewwindow *open()
    {
        App::instance()->_PreviewGraphicalPreview_Action();
        previewwindow *p = previewwindow::existing();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p));
        QApplication::processEvents();
        return p;
    }
    void key(previewwindow *p, Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(p), k, m);
        QApplication::processEvents();
    }
    numbering *w = nullptr;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(PreviewKeys, ThePageViewHasTheFocusAndTurnsPages)
{
    previewwindow *p = open();
    ASSERT_EQ(p->ScrollBar1->maximum(), 10);
    EXPECT_EQ(QApplication::focusWidget(), p->Canvas1);
    EXPECT_NE(QApplication::focusWidget(), p->scalepop);
    struct Step {
        Qt::Key key;
        int page;
    } steps[] = {{Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_Down, 4}, {Qt::Key_Right, 5},
                 {Qt::Key_PageUp, 4},   {Qt::Key_Up, 3},       {Qt::Key_Left, 2},  {Qt::Key_End, 10},
                 {Qt::Key_PageDown, 10}, {Qt::Key_Home, 1},    {Qt::Key_PageUp, 1}};
    for (const Step &s : steps) {
        key(p, s.key);
        EXPECT_EQ(p->ScrollBar1->value(), s.page) << s.key;
    }
    // None of them reached the unit: the job stays in inches and unchanged.
    EXPECT_EQ(p->scalepop->currentIndex(), 0);
    EXPECT_EQ(w->newscale->currentIndex(), 0);
    EXPECT_EQ(App::instance()->documentchange, 0);

    // Shown again after Close Window, the page view has the focus again. (Offscreen does not
    // activate a window shown again; the window's focus widget is what activation focuses.)
    p->scalepop->setFocus();
    ASSERT_EQ(p->focusWidget(), p->scalepop);
    EXPECT_TRUE(quintora::menus::dispatch("FileCloseWindow", -1, p));
    App::instance()->_PreviewGraphicalPreview_Action();
    EXPECT_EQ(p->focusWidget(), p->Canvas1);
}

TEST_F(PreviewKeys, ItsOwnMenuKeysWinOverTheMainMenuBar)
{
    previewwindow *p = open();
    QAction *full = InteractivePreviewMenuBar::instance()->item("GotoFullScreen");
    // Ctrl+S is Next Page here, not the main menu's Save.
    key(p, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(p->ScrollBar1->value(), 2);
    EXPECT_TRUE(dialogs.files.empty());
    key(p, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(p->ScrollBar1->value(), 1);

    // Ctrl+F is Full Screen here, not the main menu's font override window.
    key(p, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(p->isFullScreen());
    EXPECT_EQ(full->text(), "Exit fullscreen");
    // Ctrl+W in full screen points at the way out, by the item's caption of the moment.
    key(p, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList{"You cannot close this window via the File menu. Leave full screen first (Go to > Exit fullscreen)."});
    EXPECT_TRUE(p->isVisible());
    // Escape leaves full screen, then closes.
    key(p, Qt::Key_Escape);
    EXPECT_FALSE(p->isFullScreen());
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(full->text(), "Fullscreen");
    key(p, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());

    // Ctrl+W closes it; the main window in front has its own keys back.
    p = open();
    key(p, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(App::instance()->documentchange, 0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(MenuBar1::instance()->item("FileSave")->shortcuts().contains(QKeySequence("Ctrl+S")));
    EXPECT_TRUE(MenuBar1::instance()->item("FileCloseWindow")->shortcuts().contains(QKeySequence("Ctrl+W")));
}

// The preview offers only its own bar's commands: the main bar's others (New, the inspector, the
// tool windows, the main window's pages) neither run by their keys nor count as available there.
TEST_F(PreviewKeys, TheMainBarsOtherCommandsAreNotOfferedThere)
{
    previewwindow *p = open();
    App::instance()->documentchange = 1;   // New would ask to save first
    const int page = w->PagePanel1->currentIndex();
    auto shownWindows = [] {
        QStringList names;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                names << top->objectName();
        names.sort();
        return names;
    };
    const QStringList before = shownWindows();
    const struct {
        const char *name;
        QKeyCombination keys;
    } notOffered[] = {
        {"FileNew", Qt::ControlModifier | Qt::Key_N},
        {"FileOpen", Qt::ControlModifier | Qt::Key_O},
        {"FileExportPDF", Qt::ControlModifier | Qt::Key_E},
        {"inspectorshow", Qt::ControlModifier | Qt::Key_L},
        {"FeaturesUnitConverter", Qt::ControlModifier | Qt::Key_U},
        {"FeaturesMICRCheckSettings", Qt::ControlModifier | Qt::Key_M},
        {"GotoQuickPreview", Qt::ControlModifier | Qt::Key_2},
        {"PreviewGraphicalPreview", Qt::ControlModifier | Qt::Key_G},
    };
    for (const auto &c : notOffered) {
        key(p, c.keys.key(), c.keys.keyboardModifiers());
        EXPECT_FALSE(quintora::menus::canHandle(c.name, p)) << c.name;
        EXPECT_FALSE(MenuBar1::instance()->item(c.name)->isEnabled()) << c.name;
        EXPECT_TRUE(MenuBar1::instance()->item(c.name)->shortcuts().isEmpty()) << c.name;
        EXPECT_EQ(shownWindows(), before) << c.name;
        EXPECT_EQ(QApplication::activeWindow(), p) << c.name;
    }
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(dialogs.files.empty());
    EXPECT_EQ(w->PagePanel1->currentIndex(), page);
    EXPECT_EQ(App::instance()->documentchange, 1);
    // What its bar lists is offered, the application's commands among them.
    for (const char *name : {"FileAbout", "FileQuit", "PrintPageSetup", "FileReverttoDefaultSettings",
                             "InternetCheckforUpdates", "HelpNumberingWizard", "HelpHelpExamples", "GoToNextPage"})
        EXPECT_TRUE(quintora::menus::canHandle(name, p)) << name;
    // Its own Help items hold their keys there, in place of ours.
    EXPECT_TRUE(InteractivePreviewMenuBar::instance()->item("HelpHelpExamples")->shortcuts().contains(QKeySequence("Ctrl+H")));
    EXPECT_TRUE(MenuBar1::instance()->item("HelpHelpExamples")->shortcuts().isEmpty());

    // The main window in front has them back.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    App::instance()->documentchange = 0;
    QApplication::processEvents();
    for (const auto &c : notOffered)
        EXPECT_TRUE(quintora::menus::canHandle(c.name, w)) << c.name;
    EXPECT_TRUE(MenuBar1::instance()->item("FileNew")->isEnabled());
    EXPECT_TRUE(MenuBar1::instance()->item("inspectorshow")->shortcuts().contains(QKeySequence("Ctrl+L")));
    EXPECT_TRUE(MenuBar1::instance()->item("HelpHelpExamples")->shortcuts().contains(QKeySequence("Ctrl+H")));
}

// The resolution chosen in the preview is part of the job whichever window asks for the save:
// Ctrl+Q in the preview, Save, and the file carries it, though the main window was never
// activated in between to show it.
TEST_F(PreviewKeys, QuitFromThePreviewSavesItsResolution)
{
    App *app = App::instance();
    const auto oldQuit = app->quitApplication;
    app->quitApplication = [](int) {};
    QTemporaryDir dir;
    w->filesavename = "dpi.qx5";
    w->filesavepath = dir.filePath("dpi.qx5");
    w->rasterField->setCurrentText("300");
    ASSERT_EQ(w->masterdpi, 300);
    app->documentchange = 0;
    previewwindow *p = open();
    ASSERT_EQ(p->PopupMenu1->currentText(), "300");
    p->PopupMenu1->setFocus();
    while (p->PopupMenu1->currentText() != "1600" && p->PopupMenu1->currentIndex() < p->PopupMenu1->count() - 1)
        key(p, Qt::Key_Down);
    ASSERT_EQ(p->PopupMenu1->currentText(), "1600");
    EXPECT_EQ(w->masterdpi, 1600);
    EXPECT_TRUE(w->isWindowModified());
    dialogs.answerQuestion(quintora::Answer::Action);
    key(p, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "Do you want to save changes to this document before quitting?");
    QFile saved(dir.filePath("dpi.qx5"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const quintora::JobFileContents job = quintora::readJobFile(saved.readAll(), false);
    ASSERT_TRUE(job.ok);
    EXPECT_EQ(job.rasterDpi, "1600");
    EXPECT_EQ(app->documentchange, 0);
    app->quitApplication = oldQuit;
}

// The preview's help keys reach one item wherever its focus is: its page view, its menu bar after
// a lone Alt or after its Help menu was closed with Escape, and after a real message box of its
// Help menu was answered. The main bar's items and the preview's copies of them both matched while
// the preview's bar had the focus: Qt called the key ambiguous and opened nothing.
TEST_F(PreviewKeys, ItsHelpKeysOpenTheirWindowWhereverItsFocusIs)
{
    LoggedMessages ambiguous(QStringLiteral("Ambiguous shortcut"));
    InteractivePreviewMenuBar *bar = InteractivePreviewMenuBar::instance();
    QMenu *helpMenu = bar->findChild<QMenu *>(QStringLiteral("HelpMenu"));
    ASSERT_TRUE(helpMenu);
    const auto openHelpMenu = [this, helpMenu](previewwindow *p) {
        key(p, Qt::Key_H, Qt::AltModifier);
        return QTest::qWaitFor([helpMenu] { return helpMenu->isVisible(); });
    };
    // A real box, answered by its keys once it has the keyboard: first Ctrl+H, which must open
    // nothing under a modal window, then Return.
    bool helpUnderTheBox = false;
    QString boxText;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QWidget *focus = QApplication::focusWidget();
        if (!box || !focus || focus->window() != box)
            return;
        QTest::keyClick(focus, Qt::Key_H, Qt::ControlModifier);
        helpUnderTheBox = helpwindowprime::existing() != nullptr;
        boxText = box->text();
        QTest::keyClick(focus, Qt::Key_Return);
    });

    struct Focus {
        const char *label;
        std::function<bool(previewwindow *)> move;   // false: the focus could not be put there
        bool onBar;
    } ways[] = {
        {"the page view", [](previewwindow *) { return true; }, false},
        {"a lone Alt", [this](previewwindow *p) { key(p, Qt::Key_Alt, Qt::AltModifier); return true; }, true},
        {"its Help menu closed with Escape", [&](previewwindow *p) {
             if (!openHelpMenu(p))
                 return false;
             QTest::keyClick(helpMenu, Qt::Key_Escape);
             return QTest::qWaitFor([helpMenu] { return !helpMenu->isVisible(); });
         }, true},
        {"a real message box answered, then a lone Alt", [&](previewwindow *p) {
             if (!openHelpMenu(p))
                 return false;
             QAction *note = bar->item(QStringLiteral("HelpSpecialnotetononUSkeyboardusers"));
             for (int i = 0; i < helpMenu->actions().size() && helpMenu->activeAction() != note; ++i)
                 QTest::keyClick(helpMenu, Qt::Key_Down);
             if (helpMenu->activeAction() != note)
                 return false;
             quintora::DialogAnswerer *installed = quintora::dialogs::answerer();
             quintora::dialogs::setAnswerer(nullptr);
             boxText.clear();
             answer.start(10);
             QTest::keyClick(helpMenu, Qt::Key_Return);   // returns once the box is answered
             answer.stop();
             quintora::dialogs::setAnswerer(installed);
             if (boxText.isEmpty() || !QTest::qWaitFor([p] { return QApplication::activeWindow() == p; }))
                 return false;
             key(p, Qt::Key_Alt, Qt::AltModifier);
             return true;
         }, true},
    };
    struct Key {
        const char *label;
        QKeyCombination keys;
        std::function<QWidget *()> opened;
    } keys[] = {
        {"Ctrl+H", Qt::ControlModifier | Qt::Key_H, [] { return helpwindowprime::existing(); }},
        {"F1", QKeyCombination(Qt::Key_F1), [] { return helpwindowprime::existing(); }},
        {"Ctrl+B", Qt::ControlModifier | Qt::Key_B, [] { return newNumberingHelp::existing(); }},
    };
    for (const Focus &way : ways) {
        for (const Key &k : keys) {
            SCOPED_TRACE(std::string(k.label) + " after " + way.label);
            previewwindow *p = open();
            ASSERT_TRUE(way.move(p));
            ASSERT_EQ(QApplication::focusWidget(), way.onBar ? static_cast<QWidget *>(bar) : p->Canvas1);
            key(p, k.keys.key(), k.keys.keyboardModifiers());
            QWidget *opened = k.opened();
            ASSERT_TRUE(opened);
            EXPECT_TRUE(opened->isVisible());
            EXPECT_TRUE(QTest::qWaitForWindowActive(opened));
            EXPECT_EQ(ambiguous.seen.join('\n').toStdString(), "");
            ambiguous.seen.clear();
            delete opened;
            QApplication::processEvents();
        }
    }
    EXPECT_FALSE(helpUnderTheBox);
}
