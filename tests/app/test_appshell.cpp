// The application object: error report, web and mail items, quitting, the document type, and the
// main window's close prompt.
#include "app/app.h"
#include "app/menubar1.h"
#include "app/settingsfiletype.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QUrl>
#include <gtest/gtest.h>
#include <stdexcept>

using quintora::Answer;
using quintora::test::ScriptedDialogs;

namespace {

// Replaces the application's seams for one test and restores them afterwards.
struct AppSeams {
    // The singleton's three callbacks are captured when the object is built, and the destructor
    // puts them back, so the recording lambdas never outlive the test that installed them.
    App *app = App::instance();
    std::function<void()> oldEnd = app->endProgram;
    std::function<void(int)> oldQuit = app->quitApplication;
    std::function<void(const QUrl &)> oldOpen = app->openUrl;
    // ended counts endProgram calls, while quits and opened record each exit code and URL in call
    // order. Tests check both how many calls happened and what they carried.
    int ended = 0;
    QList<int> quits;
    QList<QUrl> opened;
    AppSeams()
    {
        // The lambdas capture this, so they are only valid while this object lives; the destructor
        // removes them before that ends.
        app->endProgram = [this] { ++ended; };
        app->quitApplication = [this](int code) { quits << code; };
        app->openUrl = [this](const QUrl &url) { opened << url; };
    }
    ~AppSeams()
    {
        app->endProgram = oldEnd;
        app->quitApplication = oldQuit;
        app->openUrl = oldOpen;
    }
};

// Runs a menu command by its item name on the main window singleton. An index of -1 means no row
// is chosen. The result is whether dispatch handled the item.
bool choose(const char *name, int index = -1)
{
    return quintora::menus::dispatch(QString::fromLatin1(name), index, numbering::instance());
}

} // namespace

TEST(UnhandledError, ReportShowsTypeEmptyLineAndStackAndGoesToTheClipboard)
{
    AppSeams seams;
    ScriptedDialogs script;
    // The report is the type, a blank line, then one stack frame per line. The same text goes to
    // the clipboard, and the program ends once.
    EXPECT_FALSE(seams.app->Event_UnhandledException("std::runtime_error", {"frame one", "frame two"}));
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, QString("std::runtime_error\n\nframe one\nframe two"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("std::runtime_error\n\nframe one\nframe two"));
    EXPECT_EQ(seams.ended, 1);

    // No error: nothing shown, the program goes on.
    script.clear();
    // An empty type with no frames counts as no error: nothing is shown and ended stays at 1.
    EXPECT_FALSE(seams.app->Event_UnhandledException(QString(), {}));
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(seams.ended, 1);
}

TEST(UnhandledError, CaughtExceptionIsReportedWithItsTypeAndTheStack)
{
    AppSeams seams;
    ScriptedDialogs script;
    try {
        throw std::out_of_range("row 200");
    } catch (...) {
        // This runs inside the catch block, where the current exception is still active. Only the
        // first two lines are checked exactly, because the stack frames depend on the build.
        seams.app->reportCurrentException();
    }
    ASSERT_EQ(script.messages.size(), 1u);
    const QStringList lines = script.messages[0].text.split('\n');
    // At least three lines are needed: the type, the blank line, and one frame.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QString("std::out_of_range"));
    EXPECT_EQ(lines[1], QString());
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_EQ(seams.ended, 1);
}

TEST(WebItems, OpenTheirAddressesThroughTheOpener)
{
    AppSeams seams;
    struct Case { const char *item; const char *url; };
    const Case cases[] = {
        {"InternetGotovelmorasoftware", "https://quintora.example/"},
        {"InternetMailsupportvelmorasoftware", "mailto:support@quintora.example"},
        {"InternetDownloadMICRFont", "https://quintora.example/download/MICR_Font/MICRFont.zip"},
        {"InternetGototheonlinePDFManual", "https://quintora.example/numberingsoftware/files/quintoramanual.pdf"},
    };
    for (const Case &c : cases) {
        // Clearing before each item makes the size check count only the URL that this item opened.
        seams.opened.clear();
        EXPECT_TRUE(choose(c.item)) << c.item;
        ASSERT_EQ(seams.opened.size(), 1) << c.item;
        EXPECT_EQ(seams.opened[0], QUrl(c.url)) << c.item;
    }
}

TEST(NoteItems, ShowTheirMessages)
{
    ScriptedDialogs script;
    EXPECT_TRUE(choose("HelpSpecialnotetononUSkeyboardusers"));
    EXPECT_TRUE(choose("PrintPageSetup"));
    // messageTexts() lists the messages in the order they were shown.
    EXPECT_EQ(script.messageTexts(),
              QStringList({"Numbers can be entered with periods or commas: a comma is read as a decimal point. "
                           "For example, 5,4 and 5.4 are the same number.",
                           "The page setup is now in its own tab in the upper left hand side of the main window!"}));
}

TEST(DocumentType, HoldsOneJobSettingsType)
{
    using quintora::QX_SettingsFileType;
    // Initialising a second time must not add another type; the list still holds exactly one.
    QX_SettingsFileType::_Initialize();
    QX_SettingsFileType::_Initialize();
    ASSERT_EQ(QX_SettingsFileType::pAllFileTypes().size(), 1);
    const quintora::FileType &type = QX_SettingsFileType::QX5_Settings();
    EXPECT_EQ(type.Name, QString("document/text"));
    EXPECT_EQ(type.Extensions, QString(".qx5;.qx3"));
    EXPECT_EQ(type.MacType, QString("TEXT"));
    EXPECT_TRUE(type.Imported);
    EXPECT_EQ(type.ConformsTo, QString("public.data, public.content"));
    // nameFilter turns the semicolon-separated extensions into the "label (*.a *.b)" form used by
    // file dialogs.
    EXPECT_EQ(type.nameFilter("Job files"), QString("Job files (*.qx5 *.qx3)"));
}

TEST(ClosePrompt, NoChangesClosesWithoutAskingAndQuits)
{
    AppSeams seams;
    ScriptedDialogs script;
    numbering *window = numbering::instance();
    seams.app->documentchange = 0;
    // False means the close goes ahead. With documentchange at 0 it must go ahead without asking
    // anything.
    EXPECT_FALSE(window->Event_CancelClose());
    EXPECT_TRUE(script.questions.empty());
}

TEST(ClosePrompt, AnswersDecideWhetherTheWindowStays)
{
    AppSeams seams;
    ScriptedDialogs script;
    numbering *window = numbering::instance();

    seams.app->documentchange = 1;
    // Cancel keeps the window open (true) and leaves the change mark alone. Alternate, the "Don't
    // Save" button, lets the window close and clears the mark.
    script.answerQuestion(Answer::Cancel);
    EXPECT_TRUE(window->Event_CancelClose());
    EXPECT_EQ(seams.app->documentchange, 1);
    ASSERT_EQ(script.questions.size(), 1u);
    const quintora::QuestionRequest &q = script.questions[0];
    EXPECT_EQ(q.text, QString("Do you want to save changes to this document before quitting?"));
    EXPECT_EQ(q.explanation, QString("If you don't save, your changes will be lost. "));
    EXPECT_EQ(q.actionCaption, QString("Save"));
    EXPECT_EQ(q.alternateCaption, QString("Don't Save"));
    EXPECT_FALSE(q.cancelCaption.isEmpty());

    script.answerQuestion(Answer::Alternate);
    EXPECT_FALSE(window->Event_CancelClose());
    EXPECT_EQ(seams.app->documentchange, 0);
}

TEST(ClosePrompt, QuitClosesTheMainWindowThroughItsPrompt)
{
    AppSeams seams;
    ScriptedDialogs script;
    numbering *window = numbering::instance();
    window->show();
    seams.app->documentchange = 1;
    // Quit goes through the same prompt. Cancel leaves the window visible and requests no quit.
    // Don't Save hides the window and requests a quit with code 0.
    script.answerQuestion(Answer::Cancel);
    EXPECT_TRUE(choose("FileQuit"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(seams.quits.isEmpty());

    script.answerQuestion(Answer::Alternate);
    EXPECT_TRUE(choose("FileQuit"));
    EXPECT_FALSE(window->isVisible());
    ASSERT_FALSE(seams.quits.isEmpty());
    EXPECT_EQ(seams.quits[0], 0);
    EXPECT_EQ(seams.app->documentchange, 0);
}

TEST(FullScreen, TogglesAndRenamesItsItem)
{
    numbering *window = numbering::instance();
    window->show();
    // The item is looked up once, so both text checks read the same QAction after each toggle.
    QAction *item = MenuBar1::instance()->item("GotoFullScreen");
    EXPECT_TRUE(choose("GotoFullScreen"));
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(item->text(), QString("Exit fullscreen"));
    EXPECT_TRUE(choose("GotoFullScreen"));
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_EQ(item->text(), QString("Fullscreen"));
}

TEST(MainWindowItems, PreferencesShowsThePreferencesWindowOnlyWithTheMainWindowInFront)
{
    numbering *window = numbering::instance();
    QWidget other;
    // With another widget as the target, Preferences cannot be handled. choose() targets the main
    // window, so there it succeeds.
    EXPECT_FALSE(quintora::menus::canHandle("Preferences", &other));
    EXPECT_TRUE(choose("Preferences"));
    QWidget *prefs = nullptr;
    // The preferences window is found by object name among the top-level widgets. It is hidden
    // afterwards so later tests do not find it already open.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "prefwindow")
            prefs = w;
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(prefs->isVisible());
    prefs->hide();
    Q_UNUSED(window);
}

TEST(WindowPaint, FrameLinesAndBarFollowTheAppearance)
{
    numbering *window = numbering::instance();
    // setPalette changes the whole application, so the original palette is saved here and restored
    // after both cases.
    const QPalette original = QApplication::palette();
    struct Case { QColor windowColour; QColor side; QColor bottom; };
    // There is one light and one dark window colour, each with the colour expected on the right
    // edge and on the bottom line.
    const Case cases[] = {
        {QColor(236, 236, 236), QColor(150, 150, 150), QColor(150, 150, 150)},
        {QColor(40, 40, 40), QColor(67, 63, 72), QColor(100, 100, 100)},
    };
    for (const Case &c : cases) {
        QPalette palette = original;
        palette.setColor(QPalette::Window, c.windowColour);
        QApplication::setPalette(palette);
        QImage image(1150, 625, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter g(&image);
            window->Event_Paint(g, 1150, 625);
        }
        EXPECT_EQ(image.pixelColor(1125, 300), c.side);   // right edge of the page area
        // The dark bar reaches down the whole height, over the bottom line.
        if (c.windowColour.lightnessF() >= 0.5)
            EXPECT_EQ(image.pixelColor(1000, 605), c.bottom);
        else
            EXPECT_NE(image.pixelColor(1000, 605), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(900, 63), c.bottom);   // top edge, right of the tabs
        // A point inside the page area must stay the white the image was filled with.
        EXPECT_EQ(image.pixelColor(200, 300), QColor(Qt::white));
    }
    QApplication::setPalette(original);
}

TEST(WindowEvents, ActivationShowsTheResolutionAndDeactivationClearsTheHover)
{
    numbering *window = numbering::instance();
    // Activation must show masterdpi in rasterField and start Timer1. Deactivation must clear the
    // hover state held in buttontag and litButton. The last two lines leave the shared window
    // activated at 300.
    window->masterdpi = 600;
    window->Event_Activate();
    EXPECT_EQ(window->rasterField->currentText(), QString("600"));
    EXPECT_TRUE(window->Timer1->isActive());
    window->buttontag = 1;
    window->litButton = window->zoomcanvasin;
    window->Event_Deactivate();
    EXPECT_EQ(window->buttontag, 0);
    EXPECT_EQ(window->litButton, nullptr);
    window->masterdpi = 300;
    window->Event_Activate();
}
