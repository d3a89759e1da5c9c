#include "mainwindow/numbering.h"

#include "app/app.h"
#include "export/exportfile.h"
#include "export/exportprogress.h"
#include "export/exportrun.h"
#include "export/pdflibrary.h"
#include "prefs/prefwindow.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProgressBar>
#include <QStandardPaths>
#include <QUrl>

using namespace quintora;

void numbering::pdfexportupmethod() { exportRun(ExportKind::Up); }
void numbering::pdfexportmethoddown() { exportRun(ExportKind::Down); }
void numbering::pdf_sample() { exportRun(ExportKind::Sample); }

int numbering::Event_Error(int, const QString &message, int kind)
{
    errorstring << errorLogLine(kind, message);
    return 0;
}

void numbering::connectPdfMessages(PdfLibrary &pdf)
{
    pdf.onError = [this](int code, const QString &message, int kind) {
        return Event_Error(code, message, kind);
    };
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

void numbering::exportRun(ExportKind kind)
{
    // An increment below 1 would never reach the end.
    if (!(textToNumber(incrementnumber->text()) >= 1)) {
        dialogs::message(incrementTooSmallMessage(), this);
        return;
    }
    if (fontpopup->currentText().startsWith(QLatin1Char('.'))) {
        dialogs::message(incompatibleFontMessage(), this);
        return;
    }
    // A run of no page (no copies, or a direction that yields no number) writes no file.
    if (!(exportPageTotal(jobSnapshot().options, kind) > 0)) {
        dialogs::message(noPagesMessage(), this);
        return;
    }

    prefwindow *prefs = prefwindow::instance();
    const QString name = automaticExportName(QDateTime::currentDateTime(),
                                             prefs->timestampcheck->isChecked());
    QString output;
    if (prefs->specifynamecheck->isChecked()) {
        output = dialogs::saveFile(QStringLiteral("Export PDF"), QStringLiteral("QuintoraPDF.pdf"),
                                   {QStringLiteral("PDF (*.pdf)")}, this);
        if (output.isEmpty())
            return;
    } else {
        const AutomaticExportTarget target = automaticExportTarget(
            prefs->savewhere->currentIndex(), prefs->filepathname->text(), name,
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        if (!target.message.isEmpty())
            dialogs::message(target.message, this);
        output = target.path;
    }

    const ExportSnapshot snapshot = exportSnapshot();

    // The export holds the event loop until it ends: the progress window is repainted by hand,
    // and only non-input events pass while it appears.
    exportprogress *progressWindow = nullptr;
    ExportProgress progress;
    if (kind != ExportKind::Sample) {
        progressWindow = exportprogress::instance();
        progressWindow->show();
        progressWindow->ProgressBar1->setValue(1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        progress.started = [progressWindow] { progressWindow->showStart(); };
        progress.percent = [progressWindow](int percent) { progressWindow->showPercent(percent); };
    }

    PdfLibrary pdf;
    connectPdfMessages(pdf);
    const ExportOutcome outcome = writeNumberedPdf(pdf, snapshot, kind, output, progress);

    switch (outcome) {
    case ExportOutcome::BackgroundIssue:
    case ExportOutcome::PictureIssue:
        dialogs::message(outcome == ExportOutcome::PictureIssue ? pictureIssueMessage() : backgroundIssueMessage(),
                         this);
        if (progressWindow)
            progressWindow->hide();
        return;
    case ExportOutcome::WriteFailed:
        if (progressWindow)
            progressWindow->hide();
        dialogs::message(QStringLiteral("The PDF could not be written to \"%1\". Check that the folder "
                                        "exists and that you may write to it.")
                             .arg(QDir::toNativeSeparators(output)),
                         this);
        return;
    case ExportOutcome::Written:
        break;
    }
    enclosedfolder = output;
    if (progressWindow)
        progressWindow->hide();
    if (prefs->launchpdfcheck->isChecked())
        App::instance()->openUrl(QUrl::fromLocalFile(output));
}

void numbering::wireExport() {}
