// Opening exported files and their folders with the desktop's programs, aloud when that fails.
#include "app/app.h"

#include "mainwindow/numbering.h"
#include "ui/appearance.h"
#include "ui/dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

namespace {
// An opener that ends with an error after this long is taken to be the program it started
// (a viewer run in the foreground) closing, not a failure to open.
constexpr qint64 kAnswerWithinMs = 15000;
} // namespace

QString App::openFailedMessage(const QUrl &url)
{
    if (url.scheme() == QLatin1String("mailto"))
        return QStringLiteral("No mail program on this computer could write to \u201C%1\u201D. Write to that address "
                              "from your mail account.")
            .arg(url.path());
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        return QStringLiteral("No web browser on this computer could open \u201C%1\u201D. Visit that address in "
                              "a web browser.")
            .arg(url.toString());
    if (!url.isLocalFile())
        return QStringLiteral("No program on this computer could open %1.").arg(url.toString());
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    if (QFileInfo(url.toLocalFile()).isDir())
        return QStringLiteral("Your file manager could not show the folder \u201C%1\u201D.").arg(path);
    // Only a PDF asks for a PDF viewer; a number list names itself and its way out.
    if (QFileInfo(url.toLocalFile()).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("No program on this computer could open \u201C%1\u201D. Open it from your file manager.")
            .arg(QFileInfo(url.toLocalFile()).fileName());
    return QStringLiteral("No program on this computer could open \u201C%1\u201D. Install a PDF viewer, or open the "
                          "file from your file manager.")
        .arg(path);
}

void App::openReporting(const QUrl &url)
{
    const QString message = openFailedMessage(url);
    auto fail = [message] { quintora::dialogs::message(message, numbering::existing()); };
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            fail();
        return;
    }
    // Qt's own call reports only that the opener started; its exit code says whether anything
    // opened the file, the page or the mail (no browser or mail program is a failure too).
    auto *process = new QProcess(this);
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto clock = std::make_shared<QElapsedTimer>();
    connect(process, &QProcess::finished, this, [process, clock, fail](int code, QProcess::ExitStatus status) {
        if ((status != QProcess::NormalExit || code != 0) && clock->elapsed() < kAnswerWithinMs)
            fail();
        process->deleteLater();
    });
    connect(process, &QProcess::errorOccurred, this, [process, fail](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            fail();
            process->deleteLater();
        }
    });
    clock->start();
    process->start();
}

QIcon App::applicationIcon()
{
    QIcon icon;
    const bool dark = quintora::isDarkMode();
    for (int px : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(quintora::pictureResource(QStringLiteral("appicon%1").arg(px), dark), QSize(px, px));
    return icon;
}
