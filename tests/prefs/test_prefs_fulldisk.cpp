// "Save Settings" onto a full disk: the preferences file and the side file already there stay
// byte for byte, the message gives the system's reason, and the window stays open with the
// settings the user made.
#include "app/app.h"
#include "prefs/prefsfile.h"
#include "prefs/prefsfolder.h"
#include "prefs/prefwindow.h"
#include "prefs/sidefile.h"
#include "support/fulldisk.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quintora;
using quintora::test::FullDisk;
using quintora::test::kNoSpace;
using quintora::test::readAll;
using quintora::test::writePlain;

TEST(PrefsOnAFullDisk, SaveSettingsKeepsBothFilesAndSaysWhy)
{
    // The Preferences folder itself is the small disk (its own files come back after).
    FullDisk disk(preferencesFolder(), FullDisk::kDefaultSize);
    QUINTORA_SKIP_WITHOUT_FULL_DISK(disk);
    App *app = App::instance();
    const QStringList savedPaths = app->savedfilepath;
    PrefsRecord oldRecord;
    oldRecord.prefix = QStringLiteral("Old ");
    const QByteArray oldPrefs = *encodePrefs(oldRecord);
    const QByteArray oldSide = "old side file,";
    writePlain(prefsFilePath(), oldPrefs);
    writePlain(sideFilePath(), oldSide);
    const QStringList both{"QX_PDF_FilePath", "QuintoraPrefs8"};

    auto w = std::make_unique<prefwindow>();
    w->prefacefield->setText("New ");
    w->show();
    {
        // Full: the preferences file cannot be written, and the side file is not tried.
        ASSERT_TRUE(disk.fill());
        test::ScriptedDialogs script;
        w->PushButton1->click();
        EXPECT_EQ(script.messageTexts(),
                  QStringList{"The preferences could not be saved to \u201C" + QDir::toNativeSeparators(prefsFilePath())
                              + "\u201D: " + kNoSpace});
        EXPECT_EQ(readAll(prefsFilePath()), oldPrefs);
        EXPECT_EQ(readAll(sideFilePath()), oldSide);
        EXPECT_EQ(disk.entries(), both);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->prefacefield->text(), "New ");
    }
    {
        // Room for the preferences record, not for a side file with long recent paths.
        disk.release();
        ASSERT_TRUE(disk.fill(::sysconf(_SC_PAGESIZE)));
        app->savedfilepath = QStringList(6, QString(3000, QLatin1Char('p')));
        test::ScriptedDialogs script;
        w->PushButton1->click();
        EXPECT_EQ(script.messageTexts(),
                  QStringList{"The file “QX_PDF_FilePath” could not be written in the Preferences folder: " + kNoSpace});
        EXPECT_EQ(decodePrefs(readAll(prefsFilePath()))->prefix, "New ");
        EXPECT_EQ(readAll(sideFilePath()), oldSide);
        EXPECT_EQ(disk.entries(), both);
    }
    app->savedfilepath = savedPaths;
}
