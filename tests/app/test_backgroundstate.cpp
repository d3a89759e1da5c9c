// What the main window shows about the job's background and variable data after each command
// that may change them: every indicator agrees with the job as it now is.
#include "app/app.h"
#include "app/menubar1.h"
#include "app/numbertoolbar.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"
#include "mainwindowfixture.h"
#include "support/testhelpers.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using quintora::Answer;
using quintora::test::ScriptedDialogs;
using quintora::test::choose;
using quintora::test::mainWindow;

namespace {

// Finds a menu bar item by its name.
QAction *menuItem(const char *name) { return MenuBar1::instance()->item(QString::fromLatin1(name)); }

// A fresh, unchanged job without a background, its window in front.
void freshJob(numbering *w)
{
    ScriptedDialogs script;
    script.lenient = true;
    // The change mark is cleared first so New finds an unchanged job. The saved name and path are
    // cleared so no file is tied to the fresh job. The window is then shown and made active.
    App::instance()->documentchange = 0;
    w->button_new();
    w->filesavename.clear();
    w->filesavepath.clear();
    w->show();
    QApplication::setActiveWindow(w);
}

struct Files {
    // Members are initialised in declaration order, so dir exists before the paths are built from
    // it.
    QTemporaryDir dir;
    QString picture = dir.filePath("back.png");
    QString plainJob = dir.filePath("plain.qx5");
    QString job = dir.filePath("job.qx5");
    QString csv = dir.filePath("data.csv");
    Files()
    {
        // The constructor writes a 600 by 900 green picture and a three-line CSV file into the
        // temporary directory.
        QImage image(600, 900, QImage::Format_RGB32);
        image.fill(Qt::green);
        image.save(picture);
        QFile data(csv);
        if (data.open(QIODevice::WriteOnly))
            data.write(",first\n,second\n,third\n");
    }
};

using Command = std::function<void(ScriptedDialogs &)>;

// The toolbar's New, the save question (when the job is changed) answered as given.
Command toolbarNew(Answer answer)
{
    return [answer](ScriptedDialogs &s) {
        numbering *w = mainWindow();
        // The job is marked as changed so New asks its save question, which the script answers as
        // given.
        App::instance()->documentchange = 1;
        s.answerQuestion(answer);
        w->numberToolbar1_Action(w->numberToolbar1->newButton);
    };
}

// Saves the job to `path`, then File > Revert to Saved.
Command revertToSaved(const QString &path)
{
    return [path](ScriptedDialogs &s) {
        // Saving first gives Revert to Saved a file to go back to. The question Revert asks is
        // answered with Action.
        s.answerFile(path);
        mainWindow()->save();
        s.answerQuestion(Answer::Action);
        choose("FileReverttoSaved");
    };
}

// File > Import Background, the dialog answered with `path` ("" cancels).
Command importBackground(const QString &path)
{
    return [path](ScriptedDialogs &s) {
        // An empty path answers the file dialog with nothing, which cancels the import.
        s.answerFile(path);
        choose("FileImportPDF");
    };
}

void revertToDefaults(ScriptedDialogs &s)
{
    s.answerQuestion(Answer::Action);
    choose("FileReverttoDefaultSettings");
}

} // namespace

TEST(BackgroundState, EveryIndicatorFollowsWhetherTheJobHasABackground)
{
    numbering *w = mainWindow();
    Files files;
    freshJob(w);
    {
        ScriptedDialogs script;
        // The job is saved while it has no background, so the Open case always loads a job without
        // one.
        script.answerFile(files.plainJob);
        w->save();
        ASSERT_TRUE(QFile::exists(files.plainJob));
    }

    // None expects no background afterwards. Background expects one. AsBefore expects whatever the
    // job had before the command ran.
    enum class After { None, Background, AsBefore };
    struct Case {
        const char *command;
        Command run;
        After after;
    };
    const Case cases[] = {
        {"New, job unchanged", [w](ScriptedDialogs &) { w->numberToolbar1_Action(w->numberToolbar1->newButton); },
         After::None},
        {"New, Don't Save", toolbarNew(Answer::Alternate), After::None},
        {"New, Cancel", toolbarNew(Answer::Cancel), After::AsBefore},
        {"Revert to Saved", revertToSaved(files.job), After::AsBefore},
        {"Revert to Default Settings", revertToDefaults, After::None},
        {"Open a job without a background",
         [w, &files](ScriptedDialogs &s) {
             s.answerFile(files.plainJob);
             w->open();
         },
         After::None},
        {"drop a picture", [w, &files](ScriptedDialogs &) { w->quickcanvas_DropObject(files.picture); },
         After::Background},
        {"Import Background", importBackground(files.picture), After::Background},
        {"Import Background, cancelled", importBackground(QString()), After::AsBefore},
        {"the toolbar's background item",
         [w](ScriptedDialogs &s) {
             s.lenient = true;   // without a background it imports: cancelled
             w->numberToolbar1_Action(w->numberToolbar1->ImportItem);
         },
         After::None},
        {"File > Remove Background", [](ScriptedDialogs &) { choose("FileRemoveBackground"); }, After::None},
    };
    for (const Case &c : cases) {
        // Every command runs twice: once from a job without a background and once from a job with
        // one.
        for (bool before : {false, true}) {
            const std::string what = std::string(c.command) + (before ? ", with a background" : ", without");
            freshJob(w);
            if (before) {
                // The test waits until the worker's halvings carry the image's cacheKey, so they
                // belong to this picture. It then builds the scaled copy at zoom row 2 and clears
                // the change mark, so commands that ask about unsaved changes find none.
                ASSERT_TRUE(w->importBackgroundFile(files.picture)) << what;
                // The worker's chain of halvings and the scaled copy are held too.
                QTRY_COMPARE(w->backgroundLevels.key(), w->backimage.cacheKey());
                w->zoommenu->setCurrentIndex(2);
                w->UpdatePicBuffer();
                ASSERT_FALSE(w->picturebuffer.isNull()) << what;
                App::instance()->documentchange = 0;
            }
            {
                ScriptedDialogs script;
                c.run(script);
            }
            // For example, "New, Cancel" started with a background gives AsBefore and before true,
            // so has is true.
            const bool has = c.after == After::Background || (c.after == After::AsBefore && before);
            ASSERT_EQ(!w->backimage.isNull(), has) << what;
            // A background that goes leaves no copy behind: the picture may take gigabytes.
            if (!has) {
                EXPECT_TRUE(w->backgroundLevels.isNull()) << what;
                EXPECT_TRUE(w->picturebuffer.isNull()) << what;
            }
            // The toolbar item's text and picture, the View item, the background canvas, the name
            // label and the Remove Background menu item must all agree with has.
            QAction *item = w->numberToolbar1->ImportItem;
            EXPECT_EQ(item->text(), has ? "Remove Background" : "Import Background") << what;
            EXPECT_EQ(numberToolbar::pictureName(item),
                      has ? "toolbar_removeBackground_set" : "toolbar_importBackground_set")
                << what;
            QAction *view = w->ViewShowBackground();
            EXPECT_EQ(view->isVisible(), has) << what;
            if (has)
                EXPECT_EQ(view->text(), w->backgroundtag ? "Hide Imported Background" : "Show Imported Background")
                    << what;
            else
                EXPECT_EQ(view->text(), "No Background to Show or Hide") << what;
            EXPECT_EQ(!w->backgroundcanvas->isHidden(), has) << what;
            EXPECT_EQ(w->nameofbackground->text(), has ? "back.png as background" : "No Background Selected") << what;
            // The window is made active and menu availability is recomputed before the Remove
            // Background item's enabled state is read.
            QApplication::setActiveWindow(w);
            MenuBar1::instance()->updateAvailability();
            EXPECT_EQ(menuItem("FileRemoveBackground")->isEnabled(), has) << what;
        }
    }
    // The test ends with a fresh job and a hidden window, so later tests do not inherit this
    // background.
    freshJob(w);
    w->hide();
}

TEST(VariableDataState, ThePageDescribesTheDataThatIsThere)
{
    numbering *w = mainWindow();
    Files files;
    struct Case {
        const char *command;
        Command run;
        bool kept;
    };
    // The expectation is that Revert to Saved keeps the imported data and Revert to Default
    // Settings drops it.
    const Case cases[] = {
        {"Revert to Saved", revertToSaved(files.job), true},
        {"Revert to Default Settings", revertToDefaults, false},
    };
    for (const Case &c : cases) {
        freshJob(w);
        {
            ScriptedDialogs script;
            script.answerFile(files.csv);
            script.answerQuestion(Answer::Cancel);   // no assistant
            w->importdatabutton_Action();
            // varfieldcount 4 confirms the CSV was taken in before the command runs.
            ASSERT_EQ(w->varfieldcount, 4) << c.command;
        }
        {
            ScriptedDialogs script;
            c.run(script);
        }
        // A click on the page's tab lists the data again: it must list what the page says.
        w->datalistbox_Rebuild();
        const int rows = w->datalistbox->model()->rowCount();
        QAction *populate = menuItem("FeaturesPopulateVariableDatawithDates");
        if (c.kept) {
            EXPECT_EQ(w->datafilename->text(), "File Name: data.csv") << c.command;
            EXPECT_EQ(w->importdatabutton->text(), "Remove CSV Variable Data File") << c.command;
            EXPECT_EQ(rows, 3) << c.command;
            // Populating with dates is disabled while variable data is present and enabled once it
            // is gone.
            EXPECT_FALSE(quintora::menus::autoEnabled(populate)) << c.command;
        } else {
            EXPECT_EQ(w->datafilename->text(), "There is no variable data imported") << c.command;
            EXPECT_EQ(w->importdatabutton->text(), "Import CSV Variable Data File") << c.command;
            EXPECT_EQ(rows, 0) << c.command;
            EXPECT_EQ(w->varfieldcount, 0) << c.command;
            EXPECT_TRUE(quintora::menus::autoEnabled(populate)) << c.command;
        }
    }
    freshJob(w);
    w->hide();
}
