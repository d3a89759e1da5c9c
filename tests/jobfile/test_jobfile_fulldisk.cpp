// Saving a job onto a full disk: the job file already there stays byte for byte, the save says
// why it failed ("No space left on device"), and the job stays marked changed, so that nothing
// that waits for the save (closing, a new job, opening another) goes on.
#include "app/app.h"
#include "mainwindow/numbering.h"
#include "support/fulldisk.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace quintora;
using quintora::test::FullDisk;
using quintora::test::readAll;

TEST(JobFileOnAFullDisk, SavesKeepTheOldFileAndTheChangedMarkAndSayWhy)
{
    numbering *w = numbering::instance();
    App *app = App::instance();
    const QByteArray old = "Quintora 6.1 Settings File. Do not alter.\nthe job saved before\n";
    enum class How { Quick, WithDialog };
    for (const How how : {How::Quick, How::WithDialog}) {
        SCOPED_TRACE(how == How::Quick ? "quick save" : "save with a dialog");
        FullDisk disk;
        QUINTORA_SKIP_WITHOUT_FULL_DISK(disk);
        const QString job = disk.filePath("job.qx5");
        {
            QFile f(job);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        // Full: not one byte of the new file fits.
        ASSERT_TRUE(disk.fill());

        w->setWindowTitle("job.qx5");
        w->filesavename = "job.qx5";
        w->filesavepath = job;
        app->documentchange = 1;
        app->returnflag = false;
        w->dontcancelclose = 0;
        test::ScriptedDialogs script;
        if (how == How::Quick) {
            w->quick_save();
        } else {
            script.answerFile(job);
            w->save();
        }

        EXPECT_EQ(readAll(job), old);
        EXPECT_EQ(disk.entries(), QStringList{"job.qx5"});
        EXPECT_EQ(script.messageTexts(),
                  QStringList{"The settings file could not be saved.\n\n" + QDir::toNativeSeparators(job)
                              + "\nNo space left on device"});
        EXPECT_EQ(app->documentchange, 1);
        EXPECT_TRUE(w->isWindowModified());
        EXPECT_TRUE(app->returnflag);
        EXPECT_EQ(w->dontcancelclose, 1);
        EXPECT_EQ(w->jobTitle(), "job.qx5");
    }
    app->documentchange = 0;
    app->returnflag = false;
    w->dontcancelclose = 0;
    w->filesavename.clear();
    w->filesavepath.clear();
    w->setWindowTitle("Quintora");
}
