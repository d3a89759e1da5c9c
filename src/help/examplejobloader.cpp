#include "help/examplejobloader.h"

#include "help/examplejobs.h"
#include "job/positionstable.h"
#include "mainwindow/numbering.h"
#include "ui/tablecells.h"

#include "job/pagesetup.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace quintora::help {

namespace {
namespace col = quintora::positionscolumn;

void writeText(numbering *main, const char *name, const QString &text)
{
    QWidget *control = main->findChild<QWidget *>(QString::fromLatin1(name));
    if (auto *field = qobject_cast<QLineEdit *>(control)) {
        if (field->text() != text)
            field->setText(text);
    } else if (auto *box = qobject_cast<QComboBox *>(control)) {
        if (box->currentText() != text)
            box->setEditText(text);
    }
}

void writeCheck(numbering *main, const char *name, bool on)
{
    if (auto *box = main->findChild<QAbstractButton *>(QString::fromLatin1(name)))
        box->setChecked(on);
}

void writeRow(numbering *main, const char *name, int row)
{
    auto *menu = main->findChild<QComboBox *>(QString::fromLatin1(name));
    if (menu && row >= 0 && row < menu->count())
        menu->setCurrentIndex(row);
}

void resetPositions(numbering *main)
{
    QTableWidget *table = main->positionslistbox;
    for (int r = 0; r < table->rowCount(); ++r) {
        setCellText(table, r, col::Add, QString());
        setCellText(table, r, col::StartsAt, QStringLiteral("--"));
        setCellText(table, r, col::EndsAt, QStringLiteral("--"));
        setCellText(table, r, col::TextSize, main->fontsize->currentText());
        setCellText(table, r, col::Angle, QStringLiteral("0"));
        setCellText(table, r, col::Left, QString());
        setCellText(table, r, col::Top, QString());
    }
    setCellText(table, 0, col::Add, QStringLiteral("0"));
}

void hideLegacyClear()
{
    // No window of that kind is ever created here; hide one only if it exists.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("deletealldata"))
            window->hide();
}

// The example's form at the page's corner, on US Letter, tall or wide as the form is.
void formPage(numbering *main, bool wide)
{
    main->graphicleft->setText(QStringLiteral("0"));
    main->graphicdown->setText(QStringLiteral("0"));
    main->papersize->setCurrentIndex(letterPaperRow);
    (wide ? main->widebutton : main->tallbutton)->setChecked(true);
    main->papersize_Change();   // the fields show the sides, whatever the rows were before
    main->ApplyPageSetupButton_Action();
}
} // namespace

bool loadExampleJob(int number, numbering *main, const QString &folder)
{
    const std::vector<ExampleStep> &steps = exampleSteps(number);
    if (steps.empty() || !main)
        return false;
    // Without its form an example is no job to print: numbers beyond a page of the wrong shape,
    // no form to place them on.
    const QFileInfo form(QDir(folder).filePath(exampleFormPath(number)));
    if (!form.isFile()) {
        dialogs::message(MessageRequest{QStringLiteral("The form of this example, “%1”, is missing, so the example "
                                                       "cannot be loaded. Reinstall Quintora to get its example files.")
                                            .arg(form.fileName()),
                                        QDir::toNativeSeparators(form.absoluteFilePath()), QString()},
                         main);
        return false;
    }
    // The job a save would keep is the one the table shows, the cell being typed included; an
    // editor left open would also write its text over the example's cell when it closes.
    main->endPositionsEdit();
    // The example replaces the job, as New does, and starts from New's values: nothing of the
    // job before it (skipped pages, digits, fonts, data, comments) prints in it.
    const numbering::SaveFirst answer = main->offerToSaveChangedJob();
    if (answer == numbering::SaveFirst::Cancelled)
        return false;
    main->startNewJob(answer);
    // The preferred font now, not by New's timer, which would put it over the example's own font.
    if (main->Timer3->isActive()) {
        main->Timer3->stop();
        main->Timer3_Action();
    }
    // A form whose reading was stopped, or that cannot be read, is kept as a job's background
    // is: the example comes in naming it, and the export asks before printing without it.
    const QString formPath = QDir::toNativeSeparators(form.absoluteFilePath());
    if (!main->importBackgroundFile(formPath, numbering::BackgroundRefusal::JobKeepsIt))
        main->keepBackgroundUnloaded(form.fileName(), formPath);
    formPage(main, exampleFormIsWide(number));
    const bool inches = main->newscale->currentIndex() == 0;
    using K = ExampleStep::Kind;
    for (const ExampleStep &s : steps) {
        switch (s.kind) {
        case K::Text:
            writeText(main, s.control, s.text);
            break;
        case K::Check:
            writeCheck(main, s.control, s.value != 0);
            break;
        case K::Row:
            writeRow(main, s.control, s.value);
            break;
        case K::Cell:
            setCellText(main->positionslistbox, s.row, s.column, s.text);
            break;
        case K::Coordinate:
            setCellText(main->positionslistbox, s.row, s.column,
                      inches ? s.text : s.centimetres.isEmpty() ? inchTextToCentimetres(s.text) : s.centimetres);
            break;
        case K::ResetPositions:
            resetPositions(main);
            break;
        case K::RefreshLayout:
            main->quickcanvas->update();
            break;
        case K::SelectFirstRow:
            main->selectFirstPositionWithHints();
            break;
        case K::HideLegacyClear:
            hideLegacyClear();
            break;
        case K::DeriveRanges:
            main->startendnumbers();
            break;
        }
    }
    // A new job, not the file the last one came from: the next save asks where to put it.
    main->forgetJobFile();
    // The cells written above are edits of the job too.
    main->markJobChanged();
    return true;
}

} // namespace quintora::help
