// The update check and the menu commands of the small windows around the job.
#include "app/app.h"
#include "ui/floatingwindow.h"
#include "ui/windowinstance.h"

#include "help/aboutwindow.h"
#include "help/notewindows.h"
#include "help/updateclient.h"
#include "help/updatewindow.h"
#include "help/versionrule.h"
#include "mainwindow/numbering.h"
#include "prefs/prefwindow.h"
#include "tools/mrunit.h"
#include "tools/quickcalc.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QTimer>

namespace {
// Asks the server for its version text; `done` gets its number, or nothing after any failure.
QObject *fetchVersion(QObject *context, std::function<void(std::optional<float>)> done)
{
    return quintora::update::fetch(quintora::update::versionTextAddress(), quintora::update::kVersionTextLimit, context,
                                   [done = std::move(done)](const std::optional<QByteArray> &body) {
                                       done(body ? std::optional<float>(quintora::versionNumber(*body)) : std::nullopt);
                                   });
}
} // namespace

void App::updatemethod()
{
    if (updateRequest)
        return;
    if (!networkAvailable()) {
        quintora::dialogs::message(QStringLiteral("Quintora can't check for updates because there is no internet connection"));
        return;
    }
    // The windows stay answerable meanwhile; the busy cursor says a check is under way.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    updateRequest = fetchVersion(this, [this](std::optional<float> version) {
        updateRequest = nullptr;
        QApplication::restoreOverrideCursor();
        emit updateCheckBusy(false);
        if (!version) {
            // A failed request is not a missing update: say that the check itself failed.
            quintora::dialogs::message(QStringLiteral("Quintora could not check for updates. Please try again later."));
            return;
        }
        if (quintora::isNewerVersion(*version, quintora::kRunningVersionNumber))
            quintora::showFloating(updatewindow::instance());
        else
            quintora::dialogs::message(QStringLiteral("No updates available."));
    });
    emit updateCheckBusy(true);
}

bool App::updateCheckRunning() const { return updateRequest || startupUpdateRequest || startupUpdatePending; }

void App::cancelUpdateCheck()
{
    if (!updateRequest)
        return;
    delete updateRequest;
    updateRequest = nullptr;
    QApplication::restoreOverrideCursor();
    emit updateCheckBusy(false);
}

void App::updatemethodsilent()
{
    // With update notices off, start-up sends nothing at all; nor with a preferences file that
    // could not be read, which may have had them off.
    prefwindow *prefs = prefwindow::existing();
    if (prefs && (!prefs->CheckBox1->isChecked() || prefs->storedFileUnreadable))
        return;
    if (!networkAvailable() || startupUpdatePending || startupUpdateRequest)
        return;
    // Asked once the event loop runs, that is after the main window is shown; the answer may take
    // up to the time-out and holds nothing meanwhile.
    startupUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        startupUpdatePending = false;
        startupUpdateRequest = fetchVersion(this, [this](std::optional<float> version) {
            startupUpdateRequest = nullptr;
            if (!version || !quintora::isNewerVersion(*version, quintora::kRunningVersionNumber))
                return;
            numbering *window = numbering::instance();
            window->tabinc = 6;
            window->PagePanel1->setCurrentIndex(4);
            window->tab6->setVisible(true);
            // The description page is fetched once the page is revealed, never for a start-up
            // that has nothing to announce.
            quintora::update::loadDescriptionPage(window->HTMLViewer1);
        });
    });
}

bool App::_InternetCheckforUpdates_Action()
{
    updatemethod();
    return false;
}

bool App::_FileAbout_Action()
{
    quintora::showInFront(aboutwindow::instance());
    return false;
}

bool App::_FeaturesQuickCalc_Action()
{
    quintora::showFloating(quickcalc::instance());
    return true;
}

bool App::_FeaturesUnitConverter_Action()
{
    quintora::showFloating(mrunit::instance());
    return false;
}

bool App::_HelpWhereismyPDF_Action()
{
    quintora::showFloating(wherepdfwindow::instance());
    return true;
}

bool App::_HelpNoteaboutQuarkgeneratedPDFs_Action()
{
    quintora::showFloating(quark::instance());
    return false;
}
