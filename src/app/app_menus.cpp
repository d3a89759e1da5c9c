// The application's menu handlers, one per menu item, registered under the item's name.
//
// Items whose command belongs to a window not built yet (the layout inspector, the preview, the
// assistants, the help and tutorial windows, the calculators, the update check, the date range
// window) have no handler here, so the menu bar shows them unavailable.
#include "app/app.h"

#include "app/menubar1.h"
#include "jobfile/jobcommentswindow.h"
#include "mainwindow/numbering.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QUrl>


void App::registerMenuHandlers()
{
    const struct {
        const char *name;
        bool (App::*handler)();
    } handlers[] = {
        {"FileNew", &App::_FileNew_Action},
        {"FileOpen", &App::_FileOpen_Action},
        {"FileOpenv2XFile", &App::_FileOpenv2XFile_Action},
        {"FileSave", &App::_FileSave_Action},
        {"FileSaveas", &App::_FileSaveas_Action},
        {"LegacySaveaversion5060file", &App::_LegacySaveaversion5060file_Action},
        {"FileImportPDF", &App::_FileImportPDF_Action},
        {"FileQuit", &App::_FileQuit_Action},
        {"FeaturesJobComments", &App::_FeaturesJobComments_Action},
        {"PrintPageSetup", &App::_PrintPageSetup_Action},
        {"HelpSpecialnotetononUSkeyboardusers", &App::_HelpSpecialnotetononUSkeyboardusers_Action},
        {"InternetGotovelmorasoftware", &App::_InternetGotovelmorasoftware_Action},
        {"InternetMailsupportvelmorasoftware", &App::_InternetMailsupportvelmorasoftware_Action},
        {"InternetDownloadMICRFont", &App::_InternetDownloadMICRFont_Action},
        {"InternetGototheonlinePDFManual", &App::_InternetGototheonlinePDFManual_Action},
        {"InternetDownloadExampleFiles", &App::_InternetDownloadExampleFiles_Action},
    };
    for (const auto &entry : handlers)
        quintora::menus::registerAppHandler(QString::fromLatin1(entry.name),
                                            [this, h = entry.handler](int) { (this->*h)(); });
}

bool App::_FileNew_Action()
{
    numbering::instance()->button_new();
    return true;
}

bool App::_FileOpen_Action()
{
    numbering::instance()->button_open();
    return true;
}

bool App::_FileOpenv2XFile_Action()
{
    numbering::instance()->open2x();
    return true;
}

bool App::_FileSave_Action()
{
    numbering::instance()->button_save();
    return true;
}

bool App::_FileSaveas_Action()
{
    numbering::instance()->save();
    return true;
}

bool App::_LegacySaveaversion5060file_Action()
{
    numbering::instance()->save5();
    return true;
}

bool App::_FileImportPDF_Action()
{
    numbering::instance()->OpenForCanvas();
    return true;
}

bool App::_FileQuit_Action()
{
    // Closing the main window runs its save prompt; a refused close stops the quit.
    if (numbering *window = numbering::existing()) {
        if (!window->close())
            return true;
    }
    QApplication::closeAllWindows();
    if (quitApplication)
        quitApplication(0);
    return true;
}

namespace {
// Shows a window and brings it to the front.
void showWindow(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

bool App::_FeaturesJobComments_Action()
{
    showWindow(jobcommentswindow::instance());
    return true;
}

bool App::_PrintPageSetup_Action()
{
    quintora::dialogs::message(
        QStringLiteral("The page setup is now in its own tab in the upper left hand side of the main window!"));
    return true;
}

bool App::_HelpSpecialnotetononUSkeyboardusers_Action()
{
    quintora::dialogs::message(QStringLiteral(
        "Numbers must be entered with periods and not commas. For example, you must type 5.4 and not 5,4"));
    return true;
}

bool App::_InternetGotovelmorasoftware_Action()
{
    openUrl(QUrl(siteAddress(QStringLiteral("/"))));
    return true;
}

bool App::_InternetMailsupportvelmorasoftware_Action()
{
    openUrl(QUrl(QStringLiteral("mailto:") + supportMail()));
    return true;
}

bool App::_InternetDownloadMICRFont_Action()
{
    openUrl(QUrl(siteAddress(QStringLiteral("/download/MICR_Font/MICRFont.zip"))));
    return true;
}

bool App::_InternetGototheonlinePDFManual_Action()
{
    openUrl(QUrl(siteAddress(QStringLiteral("/numberingsoftware/files/quintoramanual.pdf"))));
    return true;
}

bool App::_InternetDownloadExampleFiles_Action()
{
    openUrl(QUrl(siteAddress(QStringLiteral("/numberingsoftware/files/ExampleFiles.zip"))));
    return true;
}
