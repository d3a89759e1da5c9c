// Start-up state, edits that must mark the job, the page-size text and the menu bar's keyboard
// access, driven through the windows as a user reaches them.
#include "app/app.h"
#include "app/menubar1.h"
#include "jobfile/jobcommentswindow.h"
#include "mainwindow/numbering.h"
#include "prefs/prefsfile.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>

using quintora::Answer;
using quintora::test::ScriptedDialogs;

namespace {

void clean(numbering *w)
{
    App::instance()->documentchange = 0;
    w->setWindowModified(false);
}

bool changed(numbering *w)
{
    return App::instance()->documentchange == 1 && w->isWindowModified();
}

} // namespace

TEST(StartUp, EndsCleanWhicheverComesFirstTheWindowOrTheTimer)
{
    for (bool activateFirst : {true, false}) {
        delete numbering::existing();
        App::instance()->Event_Open();
        numbering *w = numbering::instance();
        if (activateFirst)
            w->Event_Activate();
        QTest::qWait(60);  // Timer1 and the preferred font's Timer3
        if (!activateFirst)
            w->Event_Activate();
        QTest::qWait(20);
        EXPECT_EQ(App::instance()->documentchange, 0) << activateFirst;
        EXPECT_FALSE(w->isWindowModified()) << activateFirst;
        EXPECT_EQ(w->rasterField->currentText(), "300");
        // The first quit asks nothing.
        ScriptedDialogs dialogs;
        EXPECT_FALSE(w->Event_CancelClose());
        EXPECT_TRUE(dialogs.questions.empty());
    }
}

TEST(JobEdits, EveryEditMarksTheJobChanged)
{
    numbering *w = numbering::instance();
    ScriptedDialogs dialogs;
    struct Case {
        const char *what;
        std::function<void()> edit;
    } cases[] = {
        {"typing job comments",
         [] {
             jobcommentswindow *c = jobcommentswindow::instance();
             c->show();
             c->commentsfield->setPlainText("Print on blue stock");
             c->close();
         }},
        {"Remove Background from the menu",
         [] { quintora::menus::dispatch(QStringLiteral("FileRemoveBackground"), -1, numbering::instance()); }},
        {"Remove Background from the toolbar",
         [w] {
             w->numberToolbar1->ImportItem->setText(QStringLiteral("Remove Background"));
             w->numberToolbar1_Action(w->numberToolbar1->ImportItem);
         }},
        {"Clear all position data",
         [&dialogs] {
             dialogs.answerQuestion(Answer::Action);
             quintora::menus::dispatch(QStringLiteral("FeaturesClearAllPositionData"), -1, numbering::instance());
         }},
    };
    for (const Case &c : cases) {
        w->pdfpath = QStringLiteral("/old/scan.pdf");
        w->nameoffile = QStringLiteral("scan.pdf");
        clean(w);
        c.edit();
        EXPECT_TRUE(changed(w)) << c.what;
    }
    // Clearing the positions recomputes row 1's range instead of leaving "--".
    EXPECT_EQ(w->positionslistbox->item(0, 2)->text(), w->start->text());
    EXPECT_EQ(w->positionslistbox->item(0, 3)->text(), w->endingpoint->text());
    // Showing the job's own comments again is no edit.
    clean(w);
    jobcommentswindow::instance()->show();
    EXPECT_FALSE(changed(w));
    jobcommentswindow::instance()->close();
}

TEST(DocumentSize, TheTextFollowsApplyUnitNewAndOpen)
{
    numbering *w = numbering::instance();
    ScriptedDialogs dialogs;
    dialogs.lenient = true;
    const auto settle = [] { QTest::qWait(40); };
    w->newscale->setCurrentIndex(0);
    w->papersize->setCurrentIndex(w->papersize->findText("A4"));
    w->ApplyPageSetupButton_Action();
    settle();
    EXPECT_EQ(w->docinfo->text(), "8.3 x 11.7 inches, tall");

    w->newscale->setCurrentIndex(1);
    settle();
    EXPECT_EQ(w->docinfo->text(), "21.0 x 29.7 cm, tall");

    // New on a centimetre job: the fields show US Letter in the job's unit, nothing left to apply.
    clean(w);
    w->docinfo->setText(QString());
    w->button_new();
    settle();
    EXPECT_EQ(w->pwidth->text(), w->newscale->currentIndex() == 1 ? "21.59" : "8.50");
    EXPECT_FALSE(w->ApplyPageSetupButton->isEnabled());
    EXPECT_EQ(w->docinfo->text().right(4), "tall");
    EXPECT_TRUE(w->docinfo->text().startsWith(w->newscale->currentIndex() == 1 ? "21.6 x 27.9" : "8.5 x 11.0"));

    // Open: a saved job comes back with its page in the text and the fields.
    w->newscale->setCurrentIndex(0);
    w->papersize->setCurrentIndex(w->papersize->findText("US Letter"));
    w->ApplyPageSetupButton_Action();
    QTemporaryDir dir;
    const QString path = dir.filePath("letter.qx5");
    dialogs.answerFile(path);
    w->save();
    ASSERT_TRUE(QFile::exists(path));
    w->docinfo->setText(QString());
    w->pwidth->setText("1");
    dialogs.answerFile(path);
    w->open();
    settle();
    EXPECT_EQ(w->pwidth->text(), "8.50");
    EXPECT_EQ(w->docinfo->text(), "8.5 x 11.0 inches, tall");
}

TEST(Revert, LeavesTheJobWithoutAFileName)
{
    numbering *w = numbering::instance();
    ScriptedDialogs dialogs;
    w->filesavename = QStringLiteral("last.qx5");
    dialogs.answerQuestion(Answer::Action);
    quintora::menus::dispatch(QStringLiteral("FileReverttoDefaultSettings"), -1, w);
    EXPECT_TRUE(w->filesavename.isEmpty());
}

TEST(FirstStart, ChecksTheDefaultMagnetItem)
{
    numbering *w = numbering::instance();
    QFile::remove(quintora::prefsFilePath());
    for (int i = 0; i <= 6; ++i)
        if (QAction *item = w->MenuMagnetic(i))
            item->setChecked(false);
    w->loadPrefs();
    const int magnet = quintora::defaultPrefsRecord().magnet;
    ASSERT_NE(w->MenuMagnetic(magnet), nullptr);
    EXPECT_TRUE(w->MenuMagnetic(magnet)->isChecked());
}

TEST(MenuBar, EveryMenuTitleHasAnAltKey)
{
    QStringList keys;
    for (QAction *title : MenuBar1::instance()->actions()) {
        const QString text = title->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << text.toStdString();
        keys << text.mid(amp + 1, 1).toLower();
    }
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), MenuBar1::instance()->actions().size());
}
