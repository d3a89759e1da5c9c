// The update check against a TLS server on loopback: the version rule, the check on demand and at
// start-up, certificates, being offline, and the update window.
#include "app/app.h"
#include "help/updateclient.h"
#include "help/updatewindow.h"
#include "help/versionrule.h"
#include "mainwindow/numbering.h"
#include "prefs/prefwindow.h"
#include "support/scripteddialogs.h"
#include "ui/safehtmlview.h"
#include "updateserver.h"

#include <QElapsedTimer>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QWindow>
#include <QTest>
#include "support/testhelpers.h"
#include <gtest/gtest.h>

using quintora::test::ScriptedDialogs;
using quintora::test::UpdateServer;

namespace {
// The three messages the checks are expected to show through ScriptedDialogs: kNoUpdates when the
// reply reads as no newer version, kFailed for an HTTP error, a refused certificate, a redirect or
// a time-out, and kOffline when networkAvailable reports no connection. Tests compare
// script.messageTexts() with these exactly, so any change of wording in the application must be
// matched here.
const QString kNoUpdates = QStringLiteral("No updates available.");
const QString kFailed = QStringLiteral("Quintora could not check for updates. Please try again later.");
const QString kOffline = QStringLiteral("Quintora can't check for updates because there is no internet connection");

// Points the update client at the server, trusts (or not) its authority, and restores everything.
struct UpdateCheck : ::testing::Test {
    // One server per fixture instance, so its logged paths, handshake count and reply settings
    // start fresh for each test.
    UpdateServer server;
    App *app = App::instance();
    // These three are saved when the fixture is built, before SetUp replaces them, so TearDown can
    // restore the application's hooks and the process-wide default TLS configuration for later
    // tests.
    std::function<bool()> oldNetwork = app->networkAvailable;
    std::function<void(const QUrl &)> oldOpen = app->openUrl;
    QSslConfiguration oldTls = QSslConfiguration::defaultConfiguration();
    // Every address the application asked to open, in order; the openUrl replacement in SetUp
    // records them instead of launching a browser.
    QList<QUrl> opened;

    void SetUp() override
    {
        // Base and time-out must be set before any check starts; TearDown resets both with an
        // empty string and zero.
        quintora::update::setServerBaseForTests(server.base());
        quintora::update::setTimeoutForTests(5000);
        app->networkAvailable = [] { return true; };
        app->openUrl = [this](const QUrl &url) { opened << url; };
        trust(true);
        // A window left open by an earlier test would make existing() non-null and change what the
        // next check shows.
        closeUpdateWindow();
    }
    void TearDown() override
    {
        closeUpdateWindow();
        quintora::update::setServerBaseForTests(QString());
        quintora::update::setTimeoutForTests(0);
        app->networkAvailable = oldNetwork;
        app->openUrl = oldOpen;
        QSslConfiguration::setDefaultConfiguration(oldTls);
    }
    void trust(bool on)
    {
        // Built from the saved configuration each time, so trust(false) really drops an authority
        // added by an earlier trust(true) instead of keeping it.
        QSslConfiguration conf = oldTls;
        if (on)
            conf.addCaCertificates(UpdateServer::authority());
        QSslConfiguration::setDefaultConfiguration(conf);
    }
    static void closeUpdateWindow()
    {
        if (updatewindow *w = updatewindow::existing()) {
            w->close();
            // close() only schedules deletion; flushing deferred deletes makes existing() return
            // null at once, which the following assertions and the next loop round rely on.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The main window as start-up leaves it, before the silent check.
    static numbering *freshMainWindow(bool notices)
    {
        // Hides tab6, shows the first page and sets tabinc to 1 so revealed() is false before the
        // check; the notices flag sets the preferences check box that the silent check reads.
        numbering *w = numbering::instance();
        w->tab6->setVisible(false);
        w->PagePanel1->setCurrentIndex(0);
        w->tabinc = 1;
        prefwindow::instance()->CheckBox1->setChecked(notices);
        return w;
    }
    // True only when all three marks appear together: tabinc 6, page index 4 and tab6 shown.
    static bool revealed(numbering *w) { return w->tabinc == 6 && w->PagePanel1->currentIndex() == 4 && !w->tab6->isHidden(); }
    // Lets a check run to its end: its answer arrives through the event loop.
    void finish()
    {
        // Waits up to 15 seconds, longer than any time-out the tests set, so a check stuck past
        // its time-out fails here instead of hanging.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !app->updateCheckRunning(); }, 15000));
    }
    // The update requests under way, of the application and of every window: a request is there
    // from its start until its answer has reached whoever asked.
    static int requestsUnderWay()
    {
        // A set, because a request can be found twice: a window parented to the preferences is
        // itself a top-level widget and also a descendant of the preferences.
        QSet<QObject *> requests;
        QObjectList owners{App::instance()};
        for (QWidget *top : QApplication::topLevelWidgets())
            owners << top;
        // findChildren searches recursively, so requests owned by nested objects are counted too;
        // requests are recognised only by the object name kRequestName.
        for (QObject *owner : owners)
            for (QObject *request : owner->findChildren<QObject *>(QString::fromLatin1(quintora::update::kRequestName)))
                requests.insert(request);
        return int(requests.size());
    }
    // Lets the server see `count` requests, and their answers reach the windows that asked.
    void served(int count)
    {
        // Both conditions are needed: the server may have logged a path while its answer is still
        // on the way back, and a request object goes away only after its answer has arrived.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.paths.size() >= count && requestsUnderWay() == 0; }, 15000));
    }
};
} // namespace

// Each body is parsed by versionNumber and compared with the running version, which the window
// shows as 8.23: 8.2 and 8.100 read as 8.2 and 8.1, both below it, while 8.24 and 8.3 are above.
// Text before the number, as in abc8.5, or no digits at all give no newer version, and text after
// the number is ignored, as the last two checks show.
TEST(VersionRule, LeadingDecimalInSinglePrecision)
{
    struct Case {
        const char *body;
        bool newer;
    } cases[] = {
        {"8.23", false}, {"8.2", false}, {"8.100", false}, {"abc8.5", false}, {"", false}, {".", false},
        {"8.24", true},  {"8.3", true},  {"8.3\n", true},  {"10001", true},   {"9", true},  {"8.3<b>x</b>", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(quintora::isNewerVersion(quintora::versionNumber(c.body), quintora::kRunningVersionNumber), c.newer) << c.body;
    EXPECT_FLOAT_EQ(quintora::versionNumber("8.3 beta"), 8.3f);
    EXPECT_FLOAT_EQ(quintora::versionNumber("12abc"), 12.0f);
}

// A case with a message expects exactly that message and no window; an empty message expects no
// message and a visible update window. The last case is a server that never replies, ended by a
// 300 ms time-out, which yields kFailed like the 404 and 503 replies.
TEST_F(UpdateCheck, OnDemandAnswersEveryReply)
{
    struct Case {
        int status;
        QByteArray body;
        bool silent;
        QString message;   // empty: the update window shows
    } cases[] = {
        {200, "8.23", false, kNoUpdates}, {200, "8.2", false, kNoUpdates},    {200, "8.100", false, kNoUpdates},
        {200, "abc8.5", false, kNoUpdates}, {200, "", false, kNoUpdates},     {200, "8.24", false, {}},
        {200, "8.3", false, {}},          {200, "8.3\n", false, {}},          {200, "10001", false, {}},
        {404, "404 Not Found", false, kFailed}, {503, "8.3", false, kFailed}, {200, "8.3", true, kFailed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString() + " " + std::to_string(c.status));
        server.version = {c.status, c.body, c.silent};
        quintora::update::setTimeoutForTests(c.silent ? 300 : 5000);
        // A new ScriptedDialogs in each round, so messages from the previous case are not counted.
        ScriptedDialogs script;
        app->updatemethod();
        finish();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(script.messages.empty());
            ASSERT_TRUE(updatewindow::existing());
            EXPECT_TRUE(updatewindow::existing()->isVisible());
        } else {
            EXPECT_EQ(script.messageTexts(), QStringList{c.message});
            EXPECT_FALSE(updatewindow::existing());
        }
        // Closed each round, or the next case would find this one's window.
        closeUpdateWindow();
    }
}

// The redirect leads to plain http; the check must refuse it and report kFailed well inside the 20
// second time-out, which is checked as under 10 seconds.
TEST_F(UpdateCheck, ARedirectToPlainHttpFailsWithoutWaitingForTheTimeOut)
{
    server.version = {302, "", false, "http://127.0.0.1:9/quintora8mac.text"};
    quintora::update::setTimeoutForTests(20000);
    ScriptedDialogs script;
    QElapsedTimer clock;
    clock.start();
    app->updatemethod();
    finish();
    EXPECT_EQ(script.messageTexts(), QStringList{kFailed});
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST_F(UpdateCheck, RequestsTheExactPathsOverTls)
{
    server.version.body = "8.3";
    ScriptedDialogs script;
    app->updatemethod();
    finish();
    // Three paths are expected: the check's fetch of the version text, then the window's own fetch
    // of the same text and its fetch of the description page.
    served(3);
    ASSERT_TRUE(updatewindow::existing());
    EXPECT_EQ(updatewindow::existing()->StaticText1->text(), QStringLiteral("Quintora v8.3 is now available"));
    EXPECT_EQ(updatewindow::existing()->Label1->text(), QStringLiteral("You are currently using Quintora v8.23"));
    ASSERT_EQ(server.paths.size(), 3);
    // The doubled slash is part of the expected path, so any change in how the base and file name
    // are joined fails here.
    EXPECT_EQ(server.paths[0], QStringLiteral("/download/autoupdate/quintora//quintora8mac.text"));
    // The window fetches the heading itself, and the page beside it, in either order.
    const QString second = server.paths[1] == server.paths[0] ? server.paths[2] : server.paths[1];
    EXPECT_TRUE(server.paths.mid(1).contains(server.paths[0]));
    // The Rand value is 0 or 0 followed by a fraction, optionally with a negative exponent, such
    // as Rand=0.42 or Rand=0.42e-05.
    const QRegularExpression page(QStringLiteral("^/download/autoupdate/quintora/version8macdescription\\.html\\?Rand=0(\\.\\d+(e-\\d+)?)?$"));
    EXPECT_TRUE(page.match(second).hasMatch()) << second.toStdString();
    EXPECT_TRUE(updatewindow::existing()->HTMLViewer1->toPlainText().contains(QStringLiteral("New in this version")));
}

TEST_F(UpdateCheck, ALongVersionTextKeepsTheHeadingWhole)
{
    // The body has 34 characters; the heading keeps the first 32, so the four characters "9.0 "
    // leave room for 28 of the 30 M's.
    server.version.body = "9.0 MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM";   // wide letters, cut to 32 characters
    ScriptedDialogs script;
    app->updatemethod();
    finish();
    served(3);
    ASSERT_TRUE(updatewindow::existing());
    const QLabel *heading = updatewindow::existing()->StaticText1;
    EXPECT_EQ(heading->text(), QStringLiteral("Quintora v9.0 MMMMMMMMMMMMMMMMMMMMMMMMMMMM is now available"));
    // The cut heading must fit inside its label's content width at a pixel size of no less than
    // 11.
    EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->text()), heading->contentsRect().width());
    EXPECT_GE(heading->font().pixelSize(), 11);
}

// updatemethodsilent never shows a message and never opens the update window. Only a newer version
// with notices on reveals the page, and served(2) then waits for the version text and for the
// description page loaded into the main window's HTMLViewer1.
TEST_F(UpdateCheck, StartUpRevealsTheUpdatePageOnlyForANewerVersionWithNoticesOn)
{
    struct Case {
        int status;
        QByteArray body;
        bool notices;
        bool reveal;
    } cases[] = {
        {200, "8.23", true, false}, {200, "abc8.5", true, false}, {200, "8.3", true, true},
        {200, "10001", true, true}, {404, "404 Not Found", true, false}, {503, "9", true, false},
        // With notices off, start-up sends nothing at all.
        {200, "8.3", false, false}, {200, "10001", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString() + (c.notices ? " on" : " off"));
        server.version = {c.status, c.body, false};
        // Cleared in each round, so the empty-paths check for notices off sees only this case's
        // requests.
        server.paths.clear();
        numbering *w = freshMainWindow(c.notices);
        ScriptedDialogs script;
        app->updatemethodsilent();
        finish();
        if (c.reveal)
            served(2);
        EXPECT_TRUE(script.messages.empty());
        EXPECT_EQ(revealed(w), c.reveal);
        EXPECT_FALSE(updatewindow::existing());
        if (!c.notices)
            EXPECT_TRUE(server.paths.isEmpty());
        if (c.reveal)
            EXPECT_TRUE(w->HTMLViewer1->toPlainText().contains(QStringLiteral("New in this version")));
    }
    // Leaves the main window in its start-up state with notices on, for later tests.
    freshMainWindow(true);
}

// Once the authority is dropped from the default configuration, the handshake fails before any
// HTTP request, so the server logs no path for the on-demand check or the start-up check.
// Restoring trust afterwards shows that the same server then answers, so the failure came from the
// certificate alone.
TEST_F(UpdateCheck, UntrustedCertificateIsRefused)
{
    server.version.body = "8.3";
    trust(false);
    {
        ScriptedDialogs script;
        app->updatemethod();
        finish();
        EXPECT_EQ(script.messageTexts(), QStringList{kFailed});
        EXPECT_FALSE(updatewindow::existing());
        numbering *w = freshMainWindow(true);
        app->updatemethodsilent();
        finish();
        EXPECT_FALSE(revealed(w));
    }
    EXPECT_TRUE(server.paths.isEmpty());   // nothing crossed the refused handshake
    trust(true);
    ScriptedDialogs script;
    app->updatemethod();
    finish();
    EXPECT_TRUE(script.messages.empty());
    EXPECT_TRUE(updatewindow::existing());
    // Resets the main window state that the silent check above may have touched.
    freshMainWindow(true);
}

// A false networkAvailable stops both checks before any connection: kOffline is expected straight
// after the call, with no wait on the event loop, and the server records neither a handshake nor a
// path.
TEST_F(UpdateCheck, OfflineSendsNothing)
{
    server.version.body = "8.3";
    app->networkAvailable = [] { return false; };
    ScriptedDialogs script;
    app->updatemethod();
    EXPECT_EQ(script.messageTexts(), QStringList{kOffline});
    numbering *w = freshMainWindow(true);
    app->updatemethodsilent();
    finish();
    EXPECT_FALSE(revealed(w));
    EXPECT_EQ(requestsUnderWay(), 0);
    EXPECT_EQ(server.handshakes, 0);
    EXPECT_TRUE(server.paths.isEmpty());
}

TEST_F(UpdateCheck, UpdateWindowFetchesOncePerCreation)
{
    server.version.body = "8.3";
    // instance() creates the window, and creating it starts the fetch of the heading and the page;
    // served(2) waits for both.
    updatewindow *w = updatewindow::instance();
    w->show();
    served(2);
    EXPECT_EQ(server.paths.size(), 2);
    // The heading and the page are asked for side by side, in either order.
    auto lastPage = [this] {
        const QStringList pages = server.paths.filter(QStringLiteral("version8macdescription"));
        return pages.isEmpty() ? QString() : pages.last();
    };
    const QString firstPage = lastPage();

    // Escape hides; showing again asks nothing.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    updatewindow::instance()->show();
    EXPECT_EQ(updatewindow::instance(), w);
    // A request object exists from the moment it starts, so zero straight after show() proves that
    // showing again started none.
    EXPECT_EQ(requestsUnderWay(), 0);   // a request would be there from its start
    EXPECT_EQ(server.paths.size(), 2);

    // Ctrl+W closes for good; the next window asks again, with another random number.
    w->_FileCloseWindow_Action();
    // Flushes the deferred delete, so existing() is null and instance() builds a new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(updatewindow::existing());
    // With a 404 for the version text, the new window's heading carries no version, as the
    // expected "Quintora v is now available" shows.
    server.version = {404, "gone", false};
    updatewindow *again = updatewindow::instance();
    served(4);
    EXPECT_EQ(server.paths.size(), 4);
    // Each window's page request carries its own Rand value, so the two page paths differ.
    EXPECT_NE(lastPage(), firstPage);
    EXPECT_EQ(again->StaticText1->text(), QStringLiteral("Quintora v is now available"));
}

TEST_F(UpdateCheck, ServerTextStaysPlainAndLinksStayInTheBrowser)
{
    server.version.body = "8.3<b>x</b>\nsecond line that is not shown";
    server.page.body = "<html><body><script>document.write('ran')</script>"
                       "<a href=\"https://quintora.example/new\">new</a> <a href=\"file:///etc/passwd\">f</a> "
                       "<a href=\"javascript:alert(1)\">j</a><img src=\"file:///etc/hostname\"></body></html>";
    updatewindow *w = updatewindow::instance();
    served(2);
    // Only the first line of the version text is kept, and its markup stays literal because the
    // label's format is plain text.
    EXPECT_EQ(w->StaticText1->text(), QStringLiteral("Quintora v8.3<b>x</b> is now available"));
    EXPECT_EQ(w->StaticText1->textFormat(), Qt::PlainText);
    // Any version text is cut to 32 characters: 40 nines give 32.
    EXPECT_EQ(updatewindow::headingFor(QByteArray(40, '9')), QStringLiteral("Quintora v") + QString(32, QLatin1Char('9'))
                                                                     + QStringLiteral(" is now available"));
    // The script's output must not appear in the view, and the file image must not be loaded.
    EXPECT_FALSE(w->HTMLViewer1->toPlainText().contains(QStringLiteral("ran")));
    EXPECT_FALSE(w->HTMLViewer1->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname"))).isValid());
    // Clicks are simulated by emitting the signal; of the three links, only the https one is
    // expected to reach openUrl.
    for (const char *link : {"https://quintora.example/new", "file:///etc/passwd", "javascript:alert(1)"})
        emit w->HTMLViewer1->anchorClicked(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://quintora.example/new"))});

    // Return reaches "Download"; the web-site button opens the site.
    opened.clear();
    w->show();
    // Return is expected to trigger the button that opens downloadAddress(), and PushButton3 then
    // opens the site address, in that order.
    QTest::keyClick(w, Qt::Key_Return);
    w->PushButton3->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], quintora::update::downloadAddress());
    EXPECT_EQ(opened[1], QUrl(App::siteAddress()));
}

// "Check Now" in the modal preferences: the update window opens above them and takes input (a
// click on its "Close Window" closes it), where a window of the main window would be blocked.
// Once the preferences close, it belongs to the main window, in its place and still open.
TEST_F(UpdateCheck, CheckNowOpensTheUpdateWindowAboveThePreferencesAndUsable)
{
    server.version.body = "8.3";
    ScriptedDialogs script;
    numbering::instance()->show();
    prefwindow *prefs = prefwindow::instance();
    prefs->show();
    // Made active so that activeModalWidget reports the preferences before PushButton5 starts the
    // check.
    QApplication::setActiveWindow(prefs);
    ASSERT_EQ(QApplication::activeModalWidget(), prefs);
    prefs->PushButton5->click();
    QTRY_VERIFY(updatewindow::existing() && updatewindow::existing()->isVisible());
    updatewindow *update = updatewindow::existing();
    EXPECT_EQ(update->parentWidget(), prefs);
    QTRY_COMPARE(QApplication::activeWindow(), update);
    const QPoint place = update->pos();
    prefs->close();
    // Lets the reparenting that follows the close take effect before the checks below.
    QApplication::processEvents();
    ASSERT_EQ(updatewindow::existing(), update);
    EXPECT_TRUE(update->isVisible());
    EXPECT_EQ(update->parentWidget(), numbering::instance());
    // After the move, the window is a Tool window whose native handle has the main window's handle
    // as its transient parent.
    EXPECT_EQ(update->windowType(), Qt::Tool);
    ASSERT_TRUE(update->windowHandle());
    EXPECT_EQ(update->windowHandle()->transientParent(), numbering::instance()->windowHandle());
    EXPECT_EQ(update->pos(), place);
    QTest::mouseClick(update->PushButton1, Qt::LeftButton);
    EXPECT_FALSE(updatewindow::existing() && updatewindow::existing()->isVisible());
    numbering::instance()->hide();
}

TEST_F(UpdateCheck, ASilentServerHoldsNoWindow)
{
    // The server accepts every request and never answers; the time-out ends each check.
    server.version.silent = true;
    server.page.silent = true;
    // With a 1500 ms time-out, each start must return within 500 ms and finish no sooner than 1400
    // ms, so the waiting happens in the event loop and not inside the call.
    quintora::update::setTimeoutForTests(1500);
    numbering *w = freshMainWindow(true);
    prefwindow *prefs = prefwindow::instance();
    QLineEdit *field = w->start;
    struct Case {
        const char *name;
        std::function<void()> start;
        QStringList said;   // once the time-out has passed
    } cases[] = {
        {"start-up", [this] { app->updatemethodsilent(); }, {}},
        {"Check Now", [prefs] { prefs->PushButton5->click(); }, {kFailed}},
        {"Check for Updates", [this] { app->_InternetCheckforUpdates_Action(); }, {kFailed}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs script;
        field->setText(QString());
        QElapsedTimer clock;
        clock.start();
        c.start();
        EXPECT_LT(clock.elapsed(), 500);
        // The server has the request, and typing still reaches the window meanwhile.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !server.paths.isEmpty(); }, 5000));
        EXPECT_TRUE(app->updateCheckRunning());
        // Typing into w->start while the check waits shows that the main window still takes input.
        QTest::keyClicks(field, QStringLiteral("42"));
        EXPECT_EQ(field->text(), QStringLiteral("42"));
        finish();
        EXPECT_GE(clock.elapsed(), 1400);
        // After the time-out, the start-up check says nothing, while both on-demand ways show
        // kFailed.
        EXPECT_EQ(script.messageTexts(), c.said);
        EXPECT_FALSE(revealed(w));
        server.paths.clear();
    }

    // While a check runs, "Check Now" reads "Stop Checking" and stops it without a word.
    ScriptedDialogs script;
    prefs->PushButton5->click();
    EXPECT_EQ(prefs->PushButton5->text(), QStringLiteral("Stop Checking"));
    // Called while the check started by PushButton5 is still running; the server therefore logs
    // only one path.
    app->updatemethod();   // a second request meanwhile is no second check
    EXPECT_TRUE(QTest::qWaitFor([&] { return !server.paths.isEmpty(); }, 5000));
    prefs->PushButton5->click();
    EXPECT_FALSE(app->updateCheckRunning());
    EXPECT_EQ(prefs->PushButton5->text(), QStringLiteral("Check Now"));
    // Nothing is left under way that could answer later, after the time-out.
    EXPECT_EQ(requestsUnderWay(), 0);
    QApplication::processEvents();
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(server.paths.size(), 1);
    // Pins the time-out used outside these tests at 30000 ms, so any change to it fails here.
    EXPECT_EQ(quintora::update::kTimeoutMs, 30000);
}
