// Opening a job leaves the keyboard with the main window: whichever way the job comes in (the
// command line, a document handed over to the running program, Open, Open v2.X, an example), the
// first key typed into a field of the main window reaches it. Reading a job shows and hides no
// window on the way: a window activated and hidden within one opening leaves the keyboard nowhere
// on X11. Real modal dialogs, answered by a timer, stand where the user answers; the keys go to
// whatever widget has the application's focus, as typed keys do. Run these also on a real display
// (QT_QPA_PLATFORM=xcb with a window manager): offscreen, the keyboard cannot get lost in the window
// manager, only in the application.
#include "app/app.h"
#include "help/examplejobloader.h"
#include "mainwindowfixture.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"
#include "tools/fontwindow.h"
#include "ui/dialogs.h"
#include "ui/offthread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace quintora::test;

namespace {

// Records every showing and hiding of the Font Override window.
class FontOverrideWatch : public QObject {
public:
    FontOverrideWatch() { qApp->installEventFilter(this); }
    ~FontOverrideWatch() override { qApp->removeEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow() || window->objectName() != QLatin1String("fontwindow"))
            return false;
        if (event->type() == QEvent::Show)
            seen << (window->testAttribute(Qt::WA_ShowWithoutActivating) ? QStringLiteral("shown without the keyboard")
                                                                           : QStringLiteral("shown"));
        else if (event->type() == QEvent::Hide)
            seen << QStringLiteral("hidden");
        return false;
    }
};

// Types the whole path into the file name field, as a user may: the dialog's folder view fills in
// on a thread of its own, so selecting the file there depends on timing.
void chooseFile(QFileDialog *dialog, const QString &path)
{
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    static_cast<QDialog *>(dialog)->accept();   // as its Open button does
}

// Line 36 of a file in the current layout switches multiple fonts on; line 41 sets the job's own.
QString jobWithMultipleFonts(const QString &path, bool on)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    if (lines.size() < 45 || !lines[35].startsWith('*'))
        return {};
    lines[40] = on ? "true" : "false";
    const QString copy = path + (on ? ".on.qx5" : ".off.qx5");
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(lines.join('\n'));
    return copy;
}

struct OpeningKeyboard : ::testing::Test {
    numbering *w = nullptr;
    App *app = App::instance();
    QTemporaryDir dir;
    QString job;
    quintora::DialogAnswerer *installed = nullptr;

    void SetUp() override
    {
        w = mainWindow();
        // A job of its own: no background left by an earlier test to locate on opening.
        w->removeBackgroundMethod();
        w->showBackgroundState();
        w->morefonts->setChecked(false);
        w->start->setText("1");
        {
            ScriptedDialogs script;
            script.lenient = true;
            w->filesavepath = dir.filePath("job.qx5");
            w->quick_save();
        }
        job = jobWithMultipleFonts(dir.filePath("job.qx5"), false);
        ASSERT_FALSE(job.isEmpty());
        w->forgetJobFile();
        app->documentchange = 0;
        // Real dialogs from here on: they take the keyboard and give it back as the user sees.
        installed = quintora::dialogs::answerer();
        quintora::dialogs::setAnswerer(nullptr);
        // The example's form is read without the reading window, however busy the machine: that
        // window coming and going is a case of its own.
        quintora::setOffThreadWindowDelay(600000);
        // The main window in use, as it is when the user opens a job.
        ASSERT_TRUE(showActive(w));
    }
    void TearDown() override
    {
        quintora::dialogs::setAnswerer(installed);
        quintora::setOffThreadWindowDelay(1000);
        if (fontwindow *window = fontwindow::existing())
            delete window;
        w->morefonts->setChecked(false);
        w->hide();
        w->forgetJobFile();
        w->start->setText("1");
        app->documentchange = 0;
    }

    // As the user does after the opening: click "Start at:", select its text, type 58.
    void typeIntoStart()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w; }))
            << "the main window did not keep the keyboard";
        QTest::mouseClick(w->start, Qt::LeftButton);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_EQ(focus, w->start) << (focus ? focus->objectName().toStdString() : std::string("no widget"))
                                   << " has the keyboard";
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, "58");
        EXPECT_EQ(w->start->text(), QString("58"));
        EXPECT_EQ(app->documentchange, 1);
        EXPECT_TRUE(w->isWindowModified());
    }
};

struct OpeningPath {
    const char *name;
    // Opens `job` (a job file of the current layout) the way its name says.
    std::function<void(OpeningKeyboard &, const QString &job)> open;
};

const OpeningPath kPaths[] = {
    {"CommandLine",
     [](OpeningKeyboard &t, const QString &job) {
         t.app->openDocumentsAtStartUp({job});
         ASSERT_TRUE(QTest::qWaitFor([&] { return t.w->filesavepath == job; }));
     }},
    {"HandedOverToAChangedJob",
     [](OpeningKeyboard &t, const QString &job) {
         t.w->markJobChanged();
         ModalAnswer<QMessageBox> dontSave([](QMessageBox *box) { pressButton(box, "Don't Save"); });
         t.app->Event_OpenDocument(job);
         EXPECT_TRUE(dontSave.answered);
         EXPECT_EQ(t.w->filesavepath, job);
     }},
    {"Open",
     [](OpeningKeyboard &t, const QString &job) {
         ModalAnswer<QFileDialog> file([job](QFileDialog *dialog) { chooseFile(dialog, job); });
         ASSERT_TRUE(choose("FileOpen"));
         EXPECT_TRUE(file.answered);
         EXPECT_EQ(t.w->filesavepath, job);
     }},
    {"OpenV2",
     [](OpeningKeyboard &t, const QString &) {
         QStringList lines(142, QStringLiteral("0"));
         lines[7] = "5";     // start
         lines[8] = "50";    // end
         lines[9] = "1";     // increment
         lines[10] = "1";    // copies
         const QString v2 = t.dir.filePath("old.txt");
         QFile file(v2);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(lines.join('\n').toUtf8());
         file.close();
         ModalAnswer<QFileDialog> answer([v2](QFileDialog *dialog) { chooseFile(dialog, v2); });
         ASSERT_TRUE(choose("FileOpenv2XFile"));
         EXPECT_TRUE(answer.answered);
         EXPECT_EQ(t.w->start->text(), QString("5"));
     }},
    {"Example",
     [](OpeningKeyboard &t, const QString &) {
         ASSERT_TRUE(quintora::help::loadExampleJob(1, t.w));
         EXPECT_EQ(t.w->jobTitle(), QString("Quintora"));
     }},
};

void PrintTo(const OpeningPath &path, std::ostream *os) { *os << path.name; }

class EveryOpening : public OpeningKeyboard, public ::testing::WithParamInterface<OpeningPath> {};

} // namespace

// The job file has multiple fonts switched on by line 36 and off by line 41, as every job saved
// without them: Font Override never comes up, and the first key typed reaches the main window.
TEST_P(EveryOpening, TheFirstKeyTypedReachesTheMainWindow)
{
    FontOverrideWatch watch;
    GetParam().open(*this, job);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(watch.seen, QStringList());
    EXPECT_FALSE(w->morefonts->isChecked());
    typeIntoStart();
}

INSTANTIATE_TEST_SUITE_P(OpeningKeyboard, EveryOpening, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<OpeningPath> &info) { return std::string(info.param.name); });

// A job that keeps multiple fonts opens Font Override once, at the end, in front of the main
// window; the keyboard stays with the main window (Return and Escape in Font Override would
// change the job), and the window takes it when the user goes there.
TEST_F(OpeningKeyboard, AJobWithMultipleFontsOpensFontOverrideOnceWithoutTakingTheKeyboard)
{
    const QString withFonts = jobWithMultipleFonts(dir.filePath("job.qx5"), true);
    ASSERT_FALSE(withFonts.isEmpty());
    {
        FontOverrideWatch watch;
        app->openDocumentsAtStartUp({withFonts});
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->filesavepath == withFonts; }));
        EXPECT_EQ(watch.seen, QStringList{"shown without the keyboard"});
        ASSERT_TRUE(fontwindow::existing());
        EXPECT_TRUE(fontwindow::existing()->isVisible());
        EXPECT_TRUE(w->morefonts->isChecked());
        // The offscreen platform activates every window it shows; a window manager leaves it.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QApplication::setActiveWindow(w);
        typeIntoStart();
    }
    {
        // Another job without them, by Open: the window goes, once.
        FontOverrideWatch watch;
        app->documentchange = 0;
        ModalAnswer<QFileDialog> file([this](QFileDialog *dialog) { chooseFile(dialog, job); });
        ASSERT_TRUE(choose("FileOpen"));
        EXPECT_EQ(w->filesavepath, job);
        EXPECT_EQ(watch.seen, QStringList{"hidden"});
        EXPECT_FALSE(fontwindow::existing()->isVisible());
        typeIntoStart();
    }
    // Chosen by the user, the window comes to the front and takes the keyboard.
    w->morefonts->setChecked(true);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == fontwindow::existing(); }));
}
