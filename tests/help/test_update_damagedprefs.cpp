// Start-up with a preferences file that cannot be read: the file may have had "Check for app
// updates" off, so no request leaves; a file that reads says whether one does.
#include "app/app.h"
#include "help/updateclient.h"
#include "mainwindow/numbering.h"
#include "prefs/prefsfile.h"
#include "prefs/prefwindow.h"
#include "support/scripteddialogs.h"
#include "updateserver.h"

#include <QCheckBox>
#include <QFile>
#include <QSslConfiguration>
#include <QTest>

#include <gtest/gtest.h>

using namespace quintora;
using quintora::test::ScriptedDialogs;
using quintora::test::UpdateServer;

// Each case writes its bytes as the preferences file, loads them and runs the silent check. A file
// read with notices off, the same file cut by one byte, and bytes that are not a preferences file
// must all send no request; only the file written from a default PrefsRecord, labelled notices on,
// sends one. No case may show a message.
TEST(UpdateCheckAtStartUp, AnUnreadablePreferencesFileSendsNoRequest)
{
    UpdateServer server;
    server.version.body = "8.3";
    App *app = App::instance();
    const auto oldNetwork = app->networkAvailable;
    const QSslConfiguration oldTls = QSslConfiguration::defaultConfiguration();
    QSslConfiguration tls = oldTls;
    tls.addCaCertificates(UpdateServer::authority());
    QSslConfiguration::setDefaultConfiguration(tls);
    update::setServerBaseForTests(server.base());
    update::setTimeoutForTests(5000);
    app->networkAvailable = [] { return true; };

    PrefsRecord off;
    off.checkUpdates = false;
    // The encoding of a record with checkUpdates false; the second case cuts its last byte with
    // chopped(1).
    const QByteArray whole = *encodePrefs(off);
    struct Case {
        const char *name;
        QByteArray bytes;
        bool request;
    } cases[] = {
        {"notices off", whole, false},
        {"notices off, the file cut by one byte", whole.chopped(1), false},
        {"not a preferences file", "garbage", false},
        {"notices on", *encodePrefs(PrefsRecord{}), true},
    };
    numbering *w = numbering::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(prefsFilePath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        ScriptedDialogs script;
        w->loadPrefs();
        server.paths.clear();
        app->updatemethodsilent();
        // The check answers through the event loop.
        EXPECT_TRUE(QTest::qWaitFor([app] { return !app->updateCheckRunning(); }, 10000));
        // Gives a request that left just as the check ended a moment to reach the server's log
        // before the paths are compared.
        QTest::qWait(20);
        EXPECT_EQ(!server.paths.isEmpty(), c.request);
        EXPECT_TRUE(script.messages.empty());
    }

    // With no fixture, the test undoes everything by hand: the file, the main window's page state,
    // the test base, the time-out, the network hook and the TLS default.
    QFile::remove(prefsFilePath());
    w->tab6->setVisible(false);
    w->PagePanel1->setCurrentIndex(0);
    w->tabinc = 1;
    update::setServerBaseForTests(QString());
    update::setTimeoutForTests(0);
    app->networkAvailable = oldNetwork;
    QSslConfiguration::setDefaultConfiguration(oldTls);
}
