// The main window's variable data, its list and the number list export: the import button, the
// removal, the variable-data page's list and "Go to data entry #", the text output page and
// File > Export Text (on a worker thread with the export progress window).
#include "mainwindow/numbering.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "assistants/newnumberinghelp.h"
#include "export/exportprogress.h"
#include "export/exportrun.h"
#include "job/jobmodel.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"
#include "ui/offthread.h"
#include "ui/safefile.h"
#include "vardata/csvreader.h"
#include "vardata/numberlist.h"
#include "vardata/variabledatalist.h"

#include <QAction>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QUrl>

#include <cmath>
#include <memory>

using quintora::VariableDataTable;

namespace {

// The button's caption is also its state: importdatabutton_Action compares the caption with this
// text, ignoring case, to choose between importing and removing. Every place that sets the caption
// must use this constant or the other caption, or the button takes the wrong branch.
const QString ImportCaption = QStringLiteral("Import CSV Variable Data File");

// Looks the dates menu item up by its name each time; callers test the result before using it, so
// a menu without that item is simply passed over.
QAction *datesMenuItem()
{
    return MenuBar1::instance()->item(QStringLiteral("FeaturesPopulateVariableDatawithDates"));
}

// Fills a combo box and selects `selected` with exactly one change signal. Signals are blocked
// while it is refilled, and the index is set to -1 inside the block because adding to an empty box
// selects row 0. Without that reset, selecting row 0 afterwards would be no change and emit
// nothing.
void fillMenu(QComboBox *menu, const QStringList &items, int selected)
{
    {
        const QSignalBlocker block(menu);
        menu->clear();
        menu->addItems(items);
        menu->setCurrentIndex(-1);
    }
    menu->setCurrentIndex(selected);
}

} // namespace

// Fills the three menus before connecting the handlers below, so the change signal each fill emits
// reaches none of them. The selected rows match the NumberListSettings defaults: row 2 of the zero
// list reads "3" (auditDigits 3), and row 3 of the delimiter menu is the line end (delimiter 3).
// The zero list skips 11, so listSettings reads the row's text, not its index.
void numbering::wireVariableData()
{
    // Opening handlers of the text output page's menus and of the list.
    fillMenu(audit_zerolist,
             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
              QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
              QStringLiteral("12")},
             2);
    fillMenu(audit_delimitertype,
             {QStringLiteral("comma:  ,"), QStringLiteral("space"), QStringLiteral("star: *"),
              QStringLiteral("Line space")},
             3);
    fillMenu(audit_filetype, {QStringLiteral(".txt file"), QStringLiteral(".csv file")}, 0);
    datalistbox_Rebuild();

    // Choosing the .csv row forces the comma delimiter (see audit_filetype_Change).
    connect(audit_filetype, &QComboBox::currentIndexChanged, this, [this](int) { audit_filetype_Change(); });
    // Every audit option that changes the sample text refreshes it at once.
    for (QCheckBox *box : {audit_includeaudit, audit_checkincbox, auditzerocheckbox})
        connect(box, &QCheckBox::toggled, this, [this](bool) { csv_auditsampletext(); });
    connect(audit_zerolist, &QComboBox::currentIndexChanged, this, [this](int) { csv_auditsampletext(); });
    for (QLineEdit *field : {audit_prefix, audit_suffix, audit_start, audit_increment})
        connect(field, &QLineEdit::textChanged, this, [this](const QString &) { csv_auditsampletext(); });

    connect(importdatabutton, &QPushButton::clicked, this, [this] { importdatabutton_Action(); });
    connect(PushButton13, &QPushButton::clicked, this, [this] { PushButton13_Action(); });
}

// ---- variable-data page ----

void numbering::datalistbox_Rebuild()
{
    // Lists entries 1 to varfieldcount - 1, so entry 0 is never shown. For example, 501 entries
    // give 500 rows, row r showing entry r + 1. With 0 or 1 entries there are no rows.
    const qsizetype rows = std::max(0, varfieldcount - 1);
    datalistbox->listModel()->show(variabledata, 1, rows);
}

void numbering::datalistbox_DeleteAllRows()
{
    datalistbox->listModel()->clear();
}

void numbering::PushButton13_Action()
{
    // The typed number counts from 1 and list rows from 0, and fractions are cut: typing 7.9
    // selects row 6, which shows entry 7. A non-number, or a value of 1e15 or more in size,
    // becomes -1. Like 0 or a number past the end, it makes selectListRow clear the selection.
    const double n = std::trunc(quintora::textToNumber(gotoentry->text()) - 1);
    datalistbox->selectListRow(std::isfinite(n) && std::fabs(n) < 1e15 ? qsizetype(n) : -1);
}

// ---- import and removal ----

void numbering::removeVariableData()
{
    // Puts the window back into its no-data state. The dates menu item is enabled again because
    // importing disables it.
    importdatabutton->setText(ImportCaption);
    variabledata = VariableDataTable::empty();
    varfieldcount = 0;
    datafilename->setText(QStringLiteral("There is no variable data imported"));
    numtype->setCurrentIndex(0);
    entrynumber->setText(QString());
    if (QAction *item = datesMenuItem())
        quintora::menus::setAutoEnabled(item, true);
    datalistbox_DeleteAllRows();
}

void numbering::importdatabutton_Action()
{
    // Any caption other than the import one means data is loaded, so a click removes it and marks
    // the job changed.
    if (importdatabutton->text().compare(ImportCaption, Qt::CaseInsensitive) != 0) {
        removeVariableData();
        markJobChanged();
        return;
    }
    const QString path = quintora::dialogs::openFile(quintora::dialogs::FileKind::Csv, ImportCaption,
                                                     {QStringLiteral("CSV files (*.csv)")}, this);
    if (path.isEmpty()) {
        // A cancelled dialog changes nothing in the job; the page still turns to the data.
        importdatabutton->setText(ImportCaption);
        variabledata = VariableDataTable::empty();
        varfieldcount = 0;
        PagePanel1->setCurrentIndex(1);
        return;
    }
    const QString name = QFileInfo(path).fileName();
    // The file is read and checked before anything changes: a refused file leaves the state none.
    // A large file takes seconds, so it is read on a thread of its own while the window goes on;
    // Stop leaves everything as it was.
    const auto reading = std::make_shared<quintora::CsvReadResult>();
    // runOffThread answering false (Stop) returns before anything changes. The worker writes only
    // into the shared `reading`, which is read after runOffThread has returned true.
    if (!quintora::runOffThread(this, QStringLiteral("Reading “%1”…").arg(name),
                                [reading, path, name] { *reading = quintora::readVariableDataFile(path, name); }))
        return;
    const quintora::CsvReadResult read = std::move(*reading);
    if (!read.ok()) {
        quintora::dialogs::message({read.message, read.explanation, QString()}, this);
        return;
    }
    // The dates menu item stays disabled for as long as a file's data is imported.
    if (QAction *item = datesMenuItem())
        quintora::menus::setAutoEnabled(item, false);
    importdatabutton->setText(QStringLiteral("Remove CSV Variable Data File"));
    // Setting the index the box already holds emits no change signal, so at row 5 numtype_Change
    // is called directly.
    if (numtype->currentIndex() == 5)
        numtype_Change();
    else
        numtype->setCurrentIndex(5);
    datafilename->setText(QStringLiteral("File Name: ") + name);
    // variabledata and varfieldcount must be set before datalistbox_Rebuild, which reads both to
    // choose the rows.
    variabledata = read.table;
    varfieldcount = int(variabledata->size());
    // One less than the table size, matching the rows datalistbox_Rebuild lists.
    entrynumber->setText(QString::number(varfieldcount - 1) + QStringLiteral(" Data Entries"));
    datalistbox_Rebuild();
    markJobChanged();
    quintora::QuestionRequest ask;
    ask.text = QStringLiteral("Do you want to use the Numbering Assistant?");
    ask.explanation = QStringLiteral("It is highly recommended that you use the numbering assistant to create the "
                                     "proper values for the add column. If done manually, duplicate variable data "
                                     "may result.");
    ask.actionCaption = QStringLiteral("OK");
    ask.cancelCaption = QStringLiteral("Cancel");
    if (quintora::dialogs::question(ask, this) == quintora::Answer::Action)
        newNumberingHelp::showWizard();
}

// ---- text output page ----

namespace {

// Reads the export settings from the widgets. With the zero box on, zeropopup row i gives i + 1
// digits; with it off the mask is 1 digit. The audit digits come from the zero list's text, so
// "12" gives 12, and never fewer than 1. Prefix and suffix are empty while their boxes are off,
// but the audit prefix and suffix are always taken.
quintora::NumberListSettings listSettings(const numbering *w)
{
    using quintora::textToNumber;
    quintora::NumberListSettings s;
    s.start = textToNumber(w->start->text());
    s.end = textToNumber(w->endingpoint->text());
    s.increment = textToNumber(w->incrementnumber->text());
    s.copies = textToNumber(w->copies->text());
    s.digits = w->zerobox->isChecked() ? std::max(0, w->zeropopup->currentIndex()) + 1 : 1;
    s.prefix = w->CheckBoxpreface->isChecked() ? w->prefacefield->text() : QString();
    s.suffix = w->CheckBox2->isChecked() ? w->suffixfield->text() : QString();
    s.delimiter = w->audit_delimitertype->currentIndex();
    s.audit = w->audit_includeaudit->isChecked();
    s.auditEvery = textToNumber(w->audit_linenum->text());
    s.auditNumber = w->audit_checkincbox->isChecked();
    s.auditStart = textToNumber(w->audit_start->text());
    s.auditStep = textToNumber(w->audit_increment->text());
    s.auditDigits = w->auditzerocheckbox->isChecked() ? std::max(1, int(textToNumber(w->audit_zerolist->currentText()))) : 1;
    s.auditPrefix = w->audit_prefix->text();
    s.auditSuffix = w->audit_suffix->text();
    return s;
}

} // namespace

void numbering::csv_auditsampletext()
{
    audit_samplestring->setText(quintora::auditSample(listSettings(this)));
}

void numbering::audit_filetype_Change()
{
    // Row 1 is ".csv file"; it forces delimiter row 0, the comma.
    if (audit_filetype->currentIndex() == 1)
        audit_delimitertype->setCurrentIndex(0);
}

void numbering::csv_exportup()
{
    // An increment below 1 would never end the list.
    const double increment = quintora::textToNumber(incrementnumber->text());
    // Written as !(x >= 1) so that a non-number (NaN) is refused too.
    if (!(increment >= 1)) {
        quintora::dialogs::message(QStringLiteral("Your increment must be equal or greater than one"), this);
        return;
    }
    if (!quintora::printedNumbersFit(exportSnapshot())) {
        quintora::dialogs::message(quintora::numberTooLargeMessage(), this);
        return;
    }
    if (refuseMissingFonts())
        return;
    const quintora::NumberListSettings settings = listSettings(this);
    // The same negated test refuses a count of 0 and a NaN count alike.
    if (!(quintora::numberListEntries(settings) > 0)) {
        quintora::dialogs::message(QStringLiteral("There are no numbers to export."), this);
        return;
    }
    const QString proposed = audit_filetype->currentIndex() == 0 ? QStringLiteral("ExportedNumberList.txt")
                                                                 : QStringLiteral("ExportedNumberList.csv");
    const QString path = quintora::dialogs::saveFile(quintora::dialogs::FileKind::TextExport,
                                                     QStringLiteral("Export Text"), proposed, {}, this);
    if (path.isEmpty()) {
        unsetCursor();
        return;
    }
    const QString name = QFileInfo(path).fileName();

    // Written on a worker thread, as the PDF export is: a list of a trillion numbers can be
    // stopped, and stopping leaves the target as it was.
    exportprogress *window = exportprogress::instance();
    window->setSubject(exportprogress::Subject::NumberList);
    window->show();
    quintora::NumberListResult result;
    bool written = false;
    QString reason;
    // The worker sets result, written and reason through references, and they are read only after
    // runInBackground returns.
    runInBackground(
        [&](const quintora::ExportProgress &progress) {
            quintora::SafeFile file(path);
            if (!file.open()) {
                reason = file.errorString();
                return;
            }
            result = quintora::writeNumberList(settings, file.device(), progress);
            // The file is committed only when the run was neither stopped nor refused a write. Any
            // other outcome cancels it.
            if (!result.stopped && result.ok && file.commit()) {
                written = true;
                return;
            }
            // A stopped run leaves reason empty. Otherwise the failure is taken from SafeFile when
            // it failed itself, and from the device when a write failed.
            if (!result.stopped)
                reason = file.failed() ? file.errorString() : file.device().errorString();
            file.cancel();
        },
        window);
    window->hide();
    unsetCursor();
    // A stopped export is logged only, with no dialog and no auto-launch.
    if (result.stopped) {
        errorstring << quintora::exportStoppedLogLine(path);
        return;
    }
    if (!written) {
        quintora::dialogs::message({QStringLiteral("The file \u201C%1\u201D could not be written.").arg(name),
                                    reason, QString()},
                                   this);
        return;
    }
    errorstring << quintora::numberListWrittenLogLine(path);
    if (autolaunch->isChecked())
        App::instance()->openUrl(QUrl::fromLocalFile(path));
}
