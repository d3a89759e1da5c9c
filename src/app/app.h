#pragma once
// The application object: application state and one handler per menu item.

#include <QByteArrayList>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// The job's unsaved-changes flag (0 or 1). Every assignment also sets the main window's changed
// mark, so the mark in the title and the flag the save prompts read never disagree.
class JobChangeFlag {
public:
    JobChangeFlag &operator=(int value);
    operator int() const { return value_; }

private:
    int value_ = 0;
};

class App : public QObject {
    Q_OBJECT
public:
    static App *instance();

    // ---- application state ----
    JobChangeFlag documentchange;    // unsaved changes of the job (0 or 1)
    bool openrevert = false;         // the next numbering.open reads numbering.filesavepath without a dialog
    bool returnflag = false;         // the last save dialog was cancelled (or the save failed)
    QString comments_string;         // job comments
    int papertypeindex = 13;         // paper size index of the job ("US Letter")
    int savelocationindex = 0;       // copies of the export-location preferences
    bool specifycustomlocation = false;
    QString customfilepath;          // the custom export folder, written to the side file
    QStringList savedfilename = QStringList(6, QString());
    QStringList savedfilepath = QStringList(6, QString());
    int fileinc = 0;

    // ---- start-up, documents, unhandled errors (app/app.cpp) ----
    // Version data.
    static constexpr int majorVersion = 8, minorVersion = 3, bugVersion = 0, nonReleaseVersion = 0;
    static QString shortVersion() { return QStringLiteral("8.23"); }
    static QString versionDescription()
    {
        return QStringLiteral("Professional Bates numbering software to number forms, tickets, NCR, raffles, and more");
    }
    // The maker's web site and support address.
    static QString siteHost() { return QStringLiteral("quintora.example"); }
    static QString siteAddress(const QString &path = QString())
    {
        return QStringLiteral("https://") + siteHost() + path;
    }
    static QString supportMail() { return QStringLiteral("support@quintora.example"); }

    void Event_Open();
    void Event_EnableMenuItems() {}
    // A document handed over by the system (a path given on the command line).
    void Event_OpenDocument(const QString &path);
    // The documents given on the command line, handed over once start-up is complete: after the
    // preferred-font timer and once the main window is on the screen. Names that cannot be spelled
    // as paths (`unnamed`, their bytes not UTF-8) are refused first, saying why.
    void openDocumentsAtStartUp(const QStringList &paths, const QStringList &unnamed = {});
    // The paths of file names given on the command line; names whose bytes are not UTF-8 go to
    // `unnamed` instead (Qt spells file names in UTF-8: such a name would name another file, or none).
    static QStringList documentPaths(const QByteArrayList &names, QStringList *unnamed);
    void Openmethod(const QString &path);
    // Shows the report of an error nothing handled, copies it to the clipboard and ends the
    // program through endProgram. An empty type name means no error: nothing happens.
    bool Event_UnhandledException(const QString &typeName, const QStringList &stack);
    // The report: the type name, an empty line, then the stack one frame a line.
    static QString unhandledReport(const QString &typeName, const QStringList &stack);
    // Reports the exception being handled (call inside a catch block).
    void reportCurrentException();
    void updatemethodsilent();

    // Seams: how the program ends after an unhandled error, how it quits when the main window
    // closes, and how addresses reach the browser or mail program. Tests replace them.
    std::function<void()> endProgram;
    std::function<void(int)> quitApplication;
    std::function<void(const QUrl &)> openUrl;

    // ---- menu handlers (app/app_menus.cpp) ----
    void registerMenuHandlers();
    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _FileOpenv2XFile_Action();
    bool _FileSave_Action();
    bool _FileSaveas_Action();
    bool _LegacySaveaversion5060file_Action();
    bool _FileImportPDF_Action();
    bool _FileQuit_Action();
    bool _FeaturesJobComments_Action();
    // The check of the export commands: with "Shuffle" and the end not above the start, the two
    // fields exchange their values (end field first) after a notice.
    void shuffleCheck();
    bool _FileShowlastPDFinEnclosedFolder_Action();
    bool _FileExportPDF_Action();
    bool _FileSamplePage_Action();
    bool _FileReverttoSaved_Action();
    bool _FileReverttoDefaultSettings_Action();
    bool _GotoPositions116_Action();
    bool _GotoQuickPreview_Action();
    bool _GotoVariableData_Action();
    bool _GotoTextOptions_Action();
    bool _ViewZoomIn_Action();
    bool _ViewZoomOut_Action();
    bool _ViewCenterQuickPreview_Action();
    bool _ViewShowGrid_Action();
    bool _ViewShowBackground_Action();
    bool _ConvertInches_Action();
    bool _ConvertCentimeters_Action();
    bool _FeaturesClearAllPositionData_Action(int index);
    bool _FeaturesEnableMultipleFonts_Action();
    bool _HelpSpecialnotetononUSkeyboardusers_Action();
    bool _PrintPageSetup_Action();
    bool _InternetGotovelmorasoftware_Action();
    bool _InternetMailsupportvelmorasoftware_Action();
    bool _InternetDownloadMICRFont_Action();
    bool _InternetGototheonlinePDFManual_Action();
    bool _InternetDownloadExampleFiles_Action();
    // ---- numbering assistants (assistants/app_assistants.cpp) ----
    bool _HelpNumberingWizard_Action();
    bool _LegacyLegacyNumberingAssistant_Action();
    // ---- variable data and number list (vardata/app_vardata.cpp) ----
    bool _FileExportText_Action();
    bool _FileImportVariableData_Action();
    bool _FeaturesPopulateVariableDatawithDates_Action();

    // ---- position tools and layout inspector (tools/app_positiontools.cpp) ----
    bool _inspectorshow_Action();
    bool _ClearCleardesignatedrows_Action();
    bool _FeaturesPositionIncrementer_Action();
    // ---- position tools, fonts and MICR (tools/app_tools.cpp) ----
    bool _FeaturesRoundPositionValues_Action();
    bool _FeaturesAddvaluetoeachAddPosition_Action();
    bool _FeaturesPositionPatternMaker_Action();
    bool _FeaturesMICRCheckSettings_Action();
    bool _FeaturesFontBrowser_Action();

    // ---- graphical preview (preview/app_preview.cpp) ----
    bool _PreviewGraphicalPreview_Action();

    // ---- update check and the small windows around the job (help/app_update.cpp) ----
    // The check on demand: a message, or the update window, once the server has answered (at
    // most after the time-out). It never holds a window; a second request while one runs is
    // ignored.
    void updatemethod();
    // Whether a check is under way, on demand or at start-up.
    bool updateCheckRunning() const;
    // Stops the check on demand; nothing is said.
    void cancelUpdateCheck();
    // The network test (is a connection up?). Tests replace it; test programs start offline.
    std::function<bool()> networkAvailable;
    bool _InternetCheckforUpdates_Action();
    bool _FileAbout_Action();
    bool _FeaturesQuickCalc_Action();
    bool _FeaturesUnitConverter_Action();
    bool _HelpWhereismyPDF_Action();
    bool _HelpNoteaboutQuarkgeneratedPDFs_Action();

    // ---- help window and example jobs (help/app_help.cpp) ----
    bool _HelpHelpExamples_Action();
    bool _FeaturesExamples_Action();

    // ---- tutorials (help/app_tutorials.cpp) ----
    bool _HelpQuickTutorial_Action();
    bool _HelpQuickStartTutorial_Action();

    // ---- opening results (app/app_open.cpp) ----
    // Opens a file, folder or address with the program the desktop names for it (the default
    // openUrl). When nothing opens it, a message names the file: the answer of the desktop's
    // opener comes later, so the message does too.
    void openReporting(const QUrl &url);
    // The desktop's opener for local files ("xdg-open"); empty: Qt's own.
    QString opener = QStringLiteral("xdg-open");
    // What the failure message says.
    static QString openFailedMessage(const QUrl &url);
    // The application icon (a numbered ticket) at every size, dark in the dark appearance.
    static QIcon applicationIcon();

signals:
    // The check on demand started (true) or ended, answered, failed or stopped (false).
    void updateCheckBusy(bool busy);

private:
    App();
    QObject *updateRequest = nullptr;          // the check on demand under way
    QObject *startupUpdateRequest = nullptr;   // the start-up check under way
    bool startupUpdatePending = false;         // the start-up check waits for the window
};
