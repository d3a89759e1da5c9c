/*
 * Tests of the window helpers shared by src/ui: WindowInstance makes one window on first use and
 * hands out a new one once the old one has closed and been deleted, isDarkPalette judges by the
 * window colour, and the dialog seam returns scripted answers in order and records each call. The
 * last test reads every header and source file of src/ui as text and fails on any include of a
 * mainwindow/ or app/ header.
 */
#include "support/scripteddialogs.h"
#include "ui/appearance.h"
#include "ui/dialogs.h"
#include "ui/windowinstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

using namespace quintora;

namespace {
class ProbeWindow : public QWidget {
public:
    // The first test relies on this call: after the window is closed and its deferred deletion has
    // run, existing() is null again.
    ProbeWindow() { forgetOnClose(this); }
};
} // namespace

TEST(WindowInstance, CreatesOnFirstUseAndForgetsAClosedWindow)
{
    EXPECT_EQ(WindowInstance<ProbeWindow>::existing(), nullptr);
    ProbeWindow *first = WindowInstance<ProbeWindow>::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(WindowInstance<ProbeWindow>::instance(), first);
    first->show();
    first->close();
    // Deletions queued with deleteLater only run when DeferredDelete events are delivered, so they
    // are flushed here before existing() is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowInstance<ProbeWindow>::existing(), nullptr);
    ProbeWindow *second = WindowInstance<ProbeWindow>::instance();
    EXPECT_NE(second, nullptr);
    // The second window is never closed, so it is deleted directly and no window is left over for
    // later tests.
    delete second;
}

TEST(Appearance, DarkWhenTheWindowColourIsDarkerThanHalf)
{
    QPalette light;
    // A grey of 236 out of 255 lies above half and 40 lies below it, so the test has one colour on
    // each side of the threshold its name gives.
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    EXPECT_FALSE(isDarkPalette(light));
    EXPECT_TRUE(isDarkPalette(dark));
}

TEST(DialogSeam, ScriptedAnswersAreReturnedInOrderAndRecorded)
{
    test::ScriptedDialogs script;
    // Each kind of answer is queued separately and used by the matching call below: the question,
    // the file name and the colour.
    script.answerQuestion(Answer::Alternate);
    script.answerFile("/tmp/x.qx5");
    script.answerColor(QColor(255, 0, 0));
    dialogs::message("Hello");
    EXPECT_EQ(dialogs::question({"Save?", "", "Save", "Don't Save", "Cancel", ""}), Answer::Alternate);
    EXPECT_EQ(dialogs::saveFile("Save", "Untitled.qx5", {}), "/tmp/x.qx5");
    EXPECT_EQ(dialogs::chooseColor(Qt::black).value(), QColor(255, 0, 0));
    EXPECT_EQ(script.messageTexts(), QStringList{"Hello"});
    ASSERT_EQ(script.files.size(), 1u);
    EXPECT_EQ(script.files[0].proposedName, "Untitled.qx5");
}

// The windows' shared floor reaches no window above it: nothing of the main window or the
// application is included by a file of src/ui.
TEST(SharedFloor, IncludesNoHeaderOfTheWindowsAboveIt)
{
    const QDir ui(QStringLiteral(QUINTORA_SOURCE_DIR "/ui"));
    const QStringList files = ui.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    // MultilineOption lets ^ match at the start of every line, and the pattern allows blanks
    // before and after the #. Only quoted includes whose path starts with mainwindow/ or app/
    // match, so angle-bracket includes are not counted.
    const QRegularExpression upward(QStringLiteral(R"(^[ \t]*#[ \t]*include[ \t]*"(mainwindow|app)/[^"]*")"),
                                    QRegularExpression::MultilineOption);
    for (const QString &name : files) {
        QFile file(ui.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QRegularExpressionMatch found = upward.match(QString::fromUtf8(file.readAll()));
        EXPECT_FALSE(found.hasMatch()) << name.toStdString() << ": " << found.captured(0).toStdString();
    }
}
