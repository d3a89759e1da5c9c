#include "app/app.h"

#include "app/menubar1.h"
#include "app/stacktrace.h"
#include "help/updateclient.h"
#include "mainwindow/numbering.h"
#include "ui/dialogs.h"
#include "ui/safefile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <utility>

JobChangeFlag &JobChangeFlag::operator=(int value)
{
    value_ = value;
    if (numbering *w = numbering::existing())
        w->setWindowModified(value != 0);
    return *this;
}

App *App::instance()
{
    static App *app = new App();
    return app;
}

App::App()
{
    setObjectName(QStringLiteral("App"));
    // After an unhandled error the state of the program is unknown: leave the event loop at once.
    endProgram = [] { QCoreApplication::exit(1); };
    quitApplication = [](int code) { QCoreApplication::exit(code); };
    openUrl = [this](const QUrl &url) { openReporting(url); };
    QGuiApplication::setWindowIcon(applicationIcon());
    networkAvailable = [] { return quintora::update::networkIsUp(); };
    registerMenuHandlers();
}

void App::Event_Open()
{
    numbering *window = numbering::instance();
    window->masterdpi = 300;
    window->EnumHostFonts();

    // Enabled items; automatic enabling still withholds those without a handler.
    static const char *const enabled[] = {
        "HelpHelpExamples", "FileAbout", "PrintPageSetup", "FileReverttoDefaultSettings",
        "FileOpen", "FileSave", "FileNew", "PreviewGraphicalPreview", "FileImportPDF",
        "HelpNumberingWizard", "FeaturesUnitConverter", "LegacySaveaversion5060file",
    };
    MenuBar1 *bar = MenuBar1::instance();
    for (const char *name : enabled) {
        if (QAction *item = bar->item(QString::fromLatin1(name)))
            item->setEnabled(true);
    }
    bar->updateAvailability();

    window->tabinc = 1;
    documentchange = 0;
    window->zoommenu->setCurrentIndex(2);
    if (QAction *item = bar->item(QStringLiteral("ViewShowBackground")))
        item->setVisible(false);
    updatemethodsilent();
}

namespace {
// Runs `then` once the window is on the screen, from the event loop: before the window manager
// has mapped and placed it, Qt still has it at its first place, and a message box parented to it
// would be centred over that place instead of the window. A window that never shows (started
// minimised) holds it two seconds at most.
class WhenOnScreen : public QObject {
public:
    WhenOnScreen(QWindow *window, std::function<void()> then) : QObject(window), then(std::move(then))
    {
        window->installEventFilter(this);
        QTimer::singleShot(2000, this, [this] { run(); });
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
            run();
        return false;
    }

private:
    void run()
    {
        if (!then)
            return;
        QTimer::singleShot(0, qApp, std::exchange(then, nullptr));
        deleteLater();
    }
    std::function<void()> then;
};
} // namespace

QStringList App::documentPaths(const QByteArrayList &names, QStringList *unnamed)
{
    QStringList paths;
    for (const QByteArray &name : names) {
        const QString path = QFile::decodeName(name);
        (QFile::encodeName(path) == name ? paths : *unnamed) << path;
    }
    return paths;
}

void App::openDocumentsAtStartUp(const QStringList &paths, const QStringList &unnamed)
{
    if (paths.isEmpty() && unnamed.isEmpty())
        return;
    auto open = [this, paths, unnamed] {
        numbering *window = numbering::instance();
        auto openAll = [this, paths, unnamed] {
            for (const QString &name : unnamed)
                numbering::instance()->refuseJobFile(name, quintora::systemReason(EILSEQ));
            for (const QString &path : paths)
                Event_OpenDocument(QFileInfo(path).absoluteFilePath());
        };
        QWindow *handle = window->windowHandle();
        if (!handle || handle->isExposed() || !window->isVisible())
            openAll();
        else
            new WhenOnScreen(handle, openAll);
    };
    // The preferred-font timer would otherwise override the opened job's font.
    QTimer *preferredFont = numbering::instance()->Timer3;
    if (preferredFont && preferredFont->isActive())
        connect(preferredFont, &QTimer::timeout, this, open, Qt::SingleShotConnection);
    else
        open();
}

void App::Event_OpenDocument(const QString &path)
{
    if (documentchange == 1) {
        Openmethod(path);
        return;
    }
    numbering::instance()->openJobFile(path);
}

void App::Openmethod(const QString &path)
{
    quintora::QuestionRequest request;
    request.text = QStringLiteral("Before opening a new document, do you want to save changes to the current document?");
    request.explanation = QStringLiteral("If you don't save, your changes will be lost. ");
    request.actionCaption = QStringLiteral("Save");
    request.alternateCaption = QStringLiteral("Don't Save");
    request.cancelCaption = QStringLiteral("Cancel");
    numbering *window = numbering::instance();
    switch (quintora::dialogs::question(request, window)) {
    case quintora::Answer::Action:
    {
        bool completed = false;
        if (!window->filesavename.isEmpty()) {
            window->quick_save();
            completed = window->dontcancelclose == 0;
        } else {
            window->save();
            completed = !returnflag && window->dontcancelclose == 0;
        }
        // The handed-over document replaces the job only after a completed save.
        if (!completed || documentchange != 0)
            return;
        break;
    }
    case quintora::Answer::Alternate:
        break;
    case quintora::Answer::Cancel:
        return;
    }
    // The job's own file stays its file until the handed-over one has been read; a refused file
    // leaves the job as it was, its changes included.
    const int before = documentchange;
    documentchange = 0;
    if (window->openJobFile(path) == numbering::OpenResult::Refused)
        documentchange = before;
}

QString App::unhandledReport(const QString &typeName, const QStringList &stack)
{
    return typeName + QStringLiteral("\n\n") + stack.join(QLatin1Char('\n'));
}

bool App::Event_UnhandledException(const QString &typeName, const QStringList &stack)
{
    if (typeName.isEmpty())
        return false;
    const QString report = unhandledReport(typeName, stack);
    quintora::dialogs::message(report);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(report);
    if (endProgram)
        endProgram();
    return false;
}

void App::reportCurrentException()
{
    Event_UnhandledException(quintora::currentExceptionTypeName(), quintora::stackFrames(1));
}
