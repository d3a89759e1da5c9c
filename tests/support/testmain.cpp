// The main of every test executable: a QApplication under the offscreen platform, fixed
// Preferences/Documents folders in a temporary home, and a default dialog answerer that fails
// the running test on any dialog it did not expect, so no test ever blocks.
#include "scripteddialogs.h"

#include "app/app.h"
#include "mainwindow/numbering.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintora"));
    QApplication::setOrganizationName(QStringLiteral("Quintora"));
    quintora::useFormFont();
    // Test programs are offline: start-up's update check sends nothing unless a test says so.
    App::instance()->networkAvailable = [] { return false; };
    ::testing::InitGoogleTest(&argc, argv);
    quintora::test::ScriptedDialogs guard; // fails on unexpected dialogs
    const int result = RUN_ALL_TESTS();
    // As a quit does (tests run no event loop to quit): a background scaling left running by
    // the last test must not meet the process's exit.
    if (numbering *w = numbering::existing())
        w->endBackgroundScaling();
    return result;
}
