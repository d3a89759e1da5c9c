// Loading an example replaces the job as New does: the save prompt first, then a new untitled job
// on the example's installed form, so that the next save never lands on the user's job file. An
// example whose form is missing is refused aloud.
#include "app/app.h"
#include "help/examplejobloader.h"
#include "help/examplejobs.h"
#include "help/helpwindowprime.h"
#include "job/positionstable.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"
#include "ui/offthread.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using quintora::Answer;
namespace help = quintora::help;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A form that takes a while to render: long antialiased strokes across a US Letter page, so
// its reading outlasts the moment the reading window appears.
void writeSlowForm(const QString &path, bool wide)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageOrientation(wide ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(47);
    const int width = writer.width(), height = writer.height();
    for (int i = 0; i < 150; ++i) {
        p.setPen(QPen(QColor::fromRgb(random.generate() | 0xff000000u), 3));
        p.drawLine(random.bounded(width), random.bounded(height), random.bounded(width), random.bounded(height));
    }
}

struct ExampleLoad : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        w = numbering::instance();
        w->newscale->setCurrentIndex(0);
        w->masterdpi = 300;   // as the program starts
        // A saved job, then changed.
        jobFile = QDir(temp.path()).filePath("MyJob.qx5");
        dialogs.answerFile(jobFile);
        w->save();
        ASSERT_EQ(w->jobTitle(), "MyJob.qx5");
        saved = contents(jobFile);
        ASSERT_FALSE(saved.isEmpty());
        w->start->setText("7");
        w->markJobChanged();
        dialogs.clear();
    }
    void TearDown() override
    {
        delete helpwindowprime::existing();
        delete numbering::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Clicks "Input Example Data" of example `n` on its help page.
    void click(int n)
    {
        helpwindowprime::showTopic(26 + n);
        helpwindowprime::existing()->PushButton[size_t(n - 1)]->click();
    }
    // The user's job as it stands: still the one they had, unsaved changes and all.
    void expectUsersJob()
    {
        EXPECT_EQ(w->start->text(), "7");
        EXPECT_EQ(w->jobTitle(), "MyJob.qx5");
        EXPECT_EQ(w->filesavename, "MyJob.qx5");
        EXPECT_EQ(App::instance()->documentchange, 1);
        EXPECT_TRUE(w->backimage.isNull());
    }
    // Example 4 as it comes in: an untitled, changed job on its wide form, its number on the page.
    void expectExampleFour()
    {
        EXPECT_EQ(w->start->text(), "1");
        EXPECT_EQ(w->copies->text(), "3");
        EXPECT_EQ(w->jobTitle(), "Quintora");
        EXPECT_TRUE(w->filesavename.isEmpty());
        EXPECT_EQ(App::instance()->documentchange, 1);
        EXPECT_TRUE(w->isWindowModified());
        EXPECT_FALSE(w->backimage.isNull());
        EXPECT_EQ(w->isPDF, 1);
        EXPECT_EQ(QFileInfo(w->pdfpath).canonicalFilePath(),
                  QFileInfo(QDir(help::exampleFilesFolder()).filePath(help::exampleFormPath(4))).canonicalFilePath());
        EXPECT_FLOAT_EQ(w->QX_PageWidth, 792);
        EXPECT_FLOAT_EQ(w->QX_PageHeight, 612);
        const double left = w->positionslistbox->item(0, quintora::positionscolumn::Left)->text().toDouble();
        EXPECT_EQ(left, 9.0);
        EXPECT_LT(left * 72, w->QX_PageWidth);
    }

    QTemporaryDir temp;
    QString jobFile;
    QByteArray saved;
    numbering *w = nullptr;
    quintora::test::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(ExampleLoad, CancelKeepsTheJob)
{
    dialogs.answerQuestion(Answer::Cancel);
    click(4);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, "Do you want to save your numbering settings?");
    expectUsersJob();
    EXPECT_EQ(contents(jobFile), saved);
}

TEST_F(ExampleLoad, SaveFirstThenANewJobThatNeverSavesOverTheUsersFile)
{
    dialogs.answerQuestion(Answer::Action);
    click(4);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    // The user's changes went into their file before the example came in.
    const QByteArray withChanges = contents(jobFile);
    EXPECT_NE(withChanges, saved);
    expectExampleFour();
    // Ctrl+S asks where to put the example; cancelled, the user's file stays as it was.
    dialogs.answerFile(QString());
    w->button_save();
    EXPECT_EQ(dialogs.files.size(), 1u);
    EXPECT_EQ(contents(jobFile), withChanges);
}

TEST_F(ExampleLoad, DontSaveDiscardsTheChanges)
{
    dialogs.answerQuestion(Answer::Alternate);
    click(4);
    EXPECT_EQ(contents(jobFile), saved);
    expectExampleFour();
    // A second example over the first asks again, as over any changed job.
    dialogs.answerQuestion(Answer::Alternate);
    click(1);
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_FLOAT_EQ(w->QX_PageWidth, 612);
    EXPECT_FLOAT_EQ(w->QX_PageHeight, 792);
    EXPECT_TRUE(w->pdfpath.endsWith("Example1_Form_1Up.pdf"));
}

TEST_F(ExampleLoad, AMissingFormIsSaidAndNothingChanges)
{
    QTemporaryDir empty;
    EXPECT_FALSE(help::loadExampleJob(4, w, empty.path()));
    EXPECT_TRUE(dialogs.questions.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "The form of this example, “Example4_Form_1Up_3Part.pdf”, is missing, so the "
                                        "example cannot be loaded. Reinstall Quintora to get its example files.");
    EXPECT_EQ(dialogs.messages[0].explanation,
              QDir::toNativeSeparators(QDir(empty.path()).filePath("Example 4/Example4_Form_1Up_3Part.pdf")));
    expectUsersJob();
}

// The form that cannot be shown: its reading stopped (Stop, as Cancel for a job's background) or
// the file damaged (a message says so). The example still comes in, as a job that names its form
// as a background not loaded, so the export asks before writing pages without it.
TEST_F(ExampleLoad, AFormThatIsStoppedOrUnreadableLeavesTheExampleNamingIt)
{
    QTemporaryDir folder;
    const QString form = QDir(folder.path()).filePath(help::exampleFormPath(4));
    enum class How { Stopped, Damaged };
    for (const How how : {How::Stopped, How::Damaged}) {
        const char *what = how == How::Stopped ? "stopped" : "damaged";
        if (how == How::Stopped) {
            writeSlowForm(form, true);
        } else {
            QFile damaged(form);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write("%PDF-1.4\ngarbage");
        }
        w->start->setText("7");
        w->markJobChanged();
        dialogs.clear();
        dialogs.answerQuestion(Answer::Alternate);
        quintora::setOffThreadWindowDelay(how == How::Stopped ? 0 : 1000);
        bool loaded = false;
        {
            // The form's reading waits until its window has been stopped, however fast the machine.
            std::optional<quintora::test::HeldReading> held;
            if (how == How::Stopped)
                held.emplace();
            const quintora::test::OnReadingWindow stop(quintora::test::OnReadingWindow::pressStop);
            loaded = help::loadExampleJob(4, w, folder.path());
            EXPECT_EQ(stop.seen(), how == How::Stopped) << what;
        }
        quintora::setOffThreadWindowDelay(1000);
        EXPECT_TRUE(loaded) << what;
        if (how == How::Stopped) {
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, "The background “Example4_Form_1Up_3Part.pdf” could not be read. The "
                                                "job still names it: a save keeps it, and the next opening tries it "
                                                "again.");
        }
        // Example 4's own settings on its wide page, untitled and changed, naming its form.
        EXPECT_EQ(w->start->text(), "1") << what;
        EXPECT_EQ(w->copies->text(), "3") << what;
        EXPECT_FLOAT_EQ(w->QX_PageWidth, 792) << what;
        EXPECT_EQ(w->jobTitle(), "Quintora") << what;
        EXPECT_EQ(App::instance()->documentchange, 1) << what;
        EXPECT_TRUE(w->backimage.isNull()) << what;
        EXPECT_EQ(w->nameoffile, "Example4_Form_1Up_3Part.pdf") << what;
        EXPECT_TRUE(w->pdfpath.isEmpty()) << what;
        EXPECT_EQ(w->unfoundBackgroundPath, QDir::toNativeSeparators(form)) << what;
        EXPECT_EQ(w->nameofbackground->text(), "“Example4_Form_1Up_3Part.pdf” (not loaded)") << what;
        EXPECT_TRUE(quintora::test::shownWhole(w->nameofbackground)) << what;
        EXPECT_EQ(w->gatherJob().backgroundPath, QDir::toNativeSeparators(form)) << what;
    }
}

// After "Input Example Data" the help window is in front on the example's page, also when the
// form's reading window came and went. Offscreen, the window manager's part (activating the
// reading window's parent, the main window, as it goes) is played here.
TEST_F(ExampleLoad, TheHelpWindowStaysInFrontAfterTheReadingWindow)
{
    QTemporaryDir folder;
    writeSlowForm(QDir(folder.path()).filePath(help::exampleFormPath(1)), false);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    helpwindowprime::showTopic(27);
    helpwindowprime *helpWindow = helpwindowprime::existing();
    ASSERT_TRUE(helpWindow);
    helpWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(helpWindow));

    struct WindowManager : QObject {
        bool seen = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *reading = qobject_cast<QDialog *>(o);
            if (e->type() == QEvent::Hide && reading && reading->objectName() == "offthreadwindow" &&
                reading->parentWidget()) {
                seen = true;
                QWidget *parent = reading->parentWidget()->window();
                parent->activateWindow();
                QApplication::setActiveWindow(parent);
            }
            return false;
        }
    } windowManager;
    qApp->installEventFilter(&windowManager);
    quintora::setOffThreadWindowDelay(0);
    dialogs.answerQuestion(Answer::Alternate);
    const bool loaded = help::loadExampleJob(1, w, folder.path());
    quintora::setOffThreadWindowDelay(1000);
    qApp->removeEventFilter(&windowManager);
    EXPECT_TRUE(loaded);
    ASSERT_TRUE(windowManager.seen);
    EXPECT_FALSE(w->backimage.isNull());
    auto front = [] {
        return QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none";
    };
    EXPECT_EQ(front(), "helpwindowprime");
    // And once the window system has delivered every activation asked for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == helpWindow->windowHandle(); }));
    EXPECT_EQ(front(), "helpwindowprime");
    EXPECT_EQ(helpWindow->helppanel->currentIndex(), 27);
    w->hide();
}

TEST(ExampleFiles, EveryFormAndTheDataLieInTheFolderTheProgramUses)
{
    // Run from the build: the build tree's folder.
    const QString folder = help::exampleFilesFolder();
    EXPECT_TRUE(folder.endsWith("/src/resources/examples")) << folder.toStdString();
    for (int n = 1; n <= help::kExampleCount; ++n) {
        const QString form = QDir(folder).filePath(help::exampleFormPath(n));
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(form), QPdfDocument::Error::None) << form.toStdString();
        EXPECT_EQ(pdf.pageCount(), n == 7 ? 5 : 1) << n;
        const QSizeF page = pdf.pagePointSize(0);
        EXPECT_EQ(page.width() > page.height(), help::exampleFormIsWide(n)) << n;
    }
    EXPECT_TRUE(help::exampleFormPath(0).isEmpty());
    EXPECT_TRUE(help::exampleFormPath(9).isEmpty());
    const QByteArray csv = contents(QDir(folder).filePath(help::exampleDataPath()));
    EXPECT_TRUE(csv.startsWith(",SN-48001\n"));
    EXPECT_EQ(csv.count('\n'), 1000);
}
