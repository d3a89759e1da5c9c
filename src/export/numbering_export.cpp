#include "mainwindow/numbering.h"

#include "app/app.h"
#include "export/exportfile.h"
#include "export/exportprogress.h"
#include "export/exportrun.h"
#include "export/pdflibrary.h"
#include "prefs/prefwindow.h"
#include "job/jobmodel.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QPointer>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>
#include <thread>

using namespace quintora;

void numbering::pdfexportupmethod() { exportRun(ExportKind::Up); }
void numbering::pdfexportmethoddown() { exportRun(ExportKind::Down); }
void numbering::pdf_sample() { exportRun(ExportKind::Sample); }

int numbering::Event_Error(int, const QString &message, int kind)
{
    errorstring << errorLogLine(kind, message);
    return 0;
}

ExportSnapshot numbering::exportSnapshot()
{
    ExportSnapshot s;
    s.job = jobSnapshot();
    s.pageWidth = double(QX_PageWidth);
    s.pageHeight = double(QX_PageHeight);
    s.textColor = textcolor;
    s.alignment = textAlignment;
    s.background = backgroundKind(pdfpath, imagefilename);
    s.backgroundFile = imageFolderItem;
    const double scale = double(scalenumber);
    s.backgroundX = textToNumber(graphicleft->text()) * scale;
    s.backgroundY = textToNumber(graphicdown->text()) * scale;
    s.resolution = double(masterdpi);
    s.backgroundOnSkipped = includebackgroundforskip->isChecked();

    ExportTextStyle style;
    style.unitScale = scale;
    style.mainSize = double(maintextsize);
    style.mainFont = fontpopup->currentText();
    style.micrFont = micrfont;
    style.multipleFonts = morefonts->isChecked();
    placePositions(s, style);
    return s;
}

bool numbering::refuseMissingFonts()
{
    const std::vector<MissingFont> missing = missingFonts(exportSnapshot());
    for (const MissingFont &m : missing)
        errorstring << missingFontLogLine(m);
    for (const MissingFont &m : missing) {
        if (m.printed) {
            dialogs::message(missingFontMessage(m), this);
            return true;
        }
    }
    return false;
}

void numbering::exportRun(ExportKind kind)
{
    // An increment below 1 would never reach the end.
    if (!(textToNumber(incrementnumber->text()) >= 1)) {
        dialogs::message(incrementTooSmallMessage(), this);
        return;
    }
    // An Add beyond what numbers hold exactly would print neighbours as one number.
    if (!printedNumbersFit(exportSnapshot())) {
        dialogs::message(numberTooLargeMessage(), this);
        return;
    }
    if (fontpopup->currentText().startsWith(QLatin1Char('.'))) {
        dialogs::message(incompatibleFontMessage(), this);
        return;
    }
    if (refuseMissingFonts())
        return;
    // A run of no page (no copies, or a direction that yields no number) writes no file.
    if (!(exportPageTotal(jobSnapshot().options, kind) > 0)) {
        dialogs::message(noPagesMessage(), this);
        return;
    }
    if (const std::optional<QString> refusal = unprintableTextMessage(exportSnapshot())) {
        dialogs::message(*refusal, this);
        return;
    }
    // Asked after the refusals, which need no answer, and before the file is chosen: pages
    // without the documents they number (a Bates run) must not go out unnoticed.
    if (backgroundNotLoaded()) {
        const Answer answer = dialogs::question(
            {QStringLiteral("The background “%1” is not loaded: the pages will carry the numbers alone.").arg(nameoffile),
             QString(), QStringLiteral("Export Anyway"), QString(), QStringLiteral("Cancel"), QString()},
            this);
        if (answer != Answer::Action)
            return;
    }

    prefwindow *prefs = prefwindow::instance();
    const QString name = automaticExportName(QDateTime::currentDateTime(),
                                             prefs->timestampcheck->isChecked());
    QString output;
    if (prefs->specifynamecheck->isChecked()) {
        output = dialogs::saveFile(dialogs::FileKind::PdfExport, QStringLiteral("Export PDF"),
                                   QStringLiteral("QuintoraPDF.pdf"), {QStringLiteral("PDF (*.pdf)")}, this);
        if (output.isEmpty())
            return;
    } else {
        const AutomaticExportTarget target = automaticExportTarget(
            prefs->savewhere->currentIndex(), prefs->filepathname->text(), name,
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        if (!target.message.isEmpty())
            dialogs::message(target.message, this);
        // A fresh account may have no Desktop or Documents yet; a folder that cannot be made
        // ends the run, since any other place would surprise the user.
        if (const std::optional<QString> failure = makeExportFolder(target.folder)) {
            dialogs::message(*failure, this);
            return;
        }
        output = target.path;
    }

    const ExportSnapshot snapshot = exportSnapshot();

    // Every export runs on a worker thread while this thread keeps the progress window painted;
    // the window is application-modal, so no other input reaches the job meanwhile. The sample
    // shows it only once it has run for a second: most samples are done before then.
    exportprogress *progressWindow = exportprogress::instance();
    progressWindow->setSubject(exportprogress::Subject::Pdf);
    if (kind != ExportKind::Sample) {
        progressWindow->show();
        progressWindow->ProgressBar1->setValue(1);
    }
    QString fileFailure;
    std::int64_t leftOut = 0;
    const ExportOutcome outcome = runExportInBackground(snapshot, kind, output, progressWindow, &fileFailure,
                                                        kind == ExportKind::Sample ? 1000 : 0, &leftOut);

    switch (outcome) {
    case ExportOutcome::BackgroundIssue:
    case ExportOutcome::PictureIssue:
    case ExportOutcome::PictureTooLarge:
        dialogs::message(MessageRequest{outcome == ExportOutcome::PictureIssue      ? pictureIssueMessage()
                                        : outcome == ExportOutcome::PictureTooLarge ? pictureTooLargeMessage()
                                                                                    : backgroundIssueMessage(),
                                        QDir::toNativeSeparators(snapshot.backgroundFile), QString()},
                         this);
        progressWindow->hide();
        return;
    case ExportOutcome::WriteFailed:
        progressWindow->hide();
        // The system's reason where there is one ("No space left on device").
        if (fileFailure.isEmpty())
            dialogs::message(QStringLiteral("The PDF could not be written to \u201C%1\u201D. Check that the folder "
                                            "exists and that you may write to it.")
                                 .arg(QDir::toNativeSeparators(output)),
                             this);
        else
            dialogs::message(QStringLiteral("The PDF could not be written to \u201C%1\u201D: %2")
                                 .arg(QDir::toNativeSeparators(output), fileFailure),
                             this);
        return;
    case ExportOutcome::Stopped:
        progressWindow->hide();
        errorstring << exportStoppedLogLine(output);
        return;
    case ExportOutcome::Written:
        break;
    }
    enclosedfolder = output;
    errorstring << exportWrittenLogLine(output);
    progressWindow->hide();
    // Written, but not all of it: the user hears of it here, not only in the console log.
    if (leftOut > 0)
        dialogs::message(MessageRequest{leftOutMessage(leftOut, QFileInfo(output).fileName()),
                                        QStringLiteral("Preferences > Other > Show PDF Console Log shows it."),
                                        QString()},
                         this);
    if (prefs->launchpdfcheck->isChecked())
        App::instance()->openUrl(QUrl::fromLocalFile(output));
}

// The page loop on a thread of its own. The PDF layer's messages are kept and added to the
// console log, in their order, when it ends.
ExportOutcome numbering::runExportInBackground(const ExportSnapshot &snapshot, ExportKind kind,
                                               const QString &output, exportprogress *window,
                                               QString *fileFailure, int showAfterMs, std::int64_t *leftOut)
{
    struct Message {
        int code, kind;
        QString text;
    };
    std::vector<Message> messages;
    ExportOutcome outcome = ExportOutcome::WriteFailed;
    runInBackground(
        [&](const ExportProgress &progress) {
            PdfLibrary pdf;
            pdf.onError = [&messages](int code, const QString &message, int kind) {
                messages.push_back({code, kind, message});
                return 0;
            };
            ExportProgress told = progress;
            told.leftOut = leftOut;
            outcome = writeNumberedPdf(pdf, snapshot, kind, output, told);
            if (fileFailure)
                *fileFailure = pdf.fileFailureReason();
        },
        window, showAfterMs);
    for (const Message &m : messages)
        Event_Error(m.code, m.text, m.kind);
    return outcome;
}

// The one way a long export leaves this thread: work runs on a thread of its own while this one
// waits in a local event loop, so the progress window keeps painting; progress reaches it
// through queued calls, and its Stop (or close box, or Escape) sets the run's stop flag.
// With showAfterMs the window is hidden at first and shown once the work has run that long;
// until then this thread takes no user input (it stays queued), as if the window were up.
void numbering::runInBackground(const std::function<void(const ExportProgress &)> &work, exportprogress *window,
                                int showAfterMs)
{
    std::atomic<bool> stop{false};
    QPointer<exportprogress> shown(window);
    // The last percentage told, shown when a late window appears; a hidden window is left alone.
    auto lastPercent = std::make_shared<int>(-1);
    ExportProgress progress;
    progress.stop = &stop;
    progress.started = [shown] {
        QMetaObject::invokeMethod(shown.data(), [shown] { if (shown) shown->showStart(); }, Qt::QueuedConnection);
    };
    progress.percent = [shown, lastPercent](int percent) {
        QMetaObject::invokeMethod(shown.data(),
                                  [shown, lastPercent, percent] {
                                      *lastPercent = percent;
                                      if (shown && shown->isVisible())
                                          shown->showPercent(percent);
                                  },
                                  Qt::QueuedConnection);
    };
    const QMetaObject::Connection stopping =
        connect(window, &exportprogress::stopRequested, this, [&stop] { stop = true; });
    window->setRunning(true);

    QEventLoop wait;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        work(progress);
        finished = true;
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (showAfterMs > 0) {
        QTimer late;
        late.setSingleShot(true);
        connect(&late, &QTimer::timeout, &wait, &QEventLoop::quit);
        late.start(showAfterMs);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        if (!finished) {
            window->show();
            if (*lastPercent >= 0)
                window->showPercent(*lastPercent);
            // The worker's quit, whenever it comes, ends this one.
            wait.exec();
        }
    } else {
        wait.exec();
    }
    worker.join();

    window->setRunning(false);
    disconnect(stopping);
}

void numbering::wireExport() {}
