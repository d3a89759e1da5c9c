// The application's menu handlers, one per menu item, registered under the item's name.
//
// Items whose command belongs to a window not built yet (the
// assistants, the help and tutorial windows, the calculators, the update check, the date range
// window) have no handler here, so the menu bar shows them unavailable.
#include "app/app.h"
#include "ui/floatingwindow.h"
#include "ui/tablecells.h"
#include "ui/windowinstance.h"

#include "app/menubar1.h"
#include "help/examplejobs.h"
#include "jobfile/jobcommentswindow.h"
#include "mainwindow/numbering.h"
#include "ui/dialogs.h"

#include "ui/numberformat.h"
#include "job/jobmodel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QUrl>

// Each table entry is registered under its item name. registerAppHandler stores it in a hash keyed
// by that name, so a repeated name replaces the earlier handler, and each registration refreshes
// the bar's enabled states. Items absent from the table have no handler, so canHandle finds none
// and updateAvailability disables them.
void App::registerMenuHandlers()
{
    const struct {
        const char *name;
        // Pointer to a member that takes no arguments. The bool it returns is never read, because
        // the registering lambda discards it.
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
        {"FileShowlastPDFinEnclosedFolder", &App::_FileShowlastPDFinEnclosedFolder_Action},
        {"FileExportPDF", &App::_FileExportPDF_Action},
        {"FileSamplePage", &App::_FileSamplePage_Action},
        {"FileReverttoSaved", &App::_FileReverttoSaved_Action},
        {"FileReverttoDefaultSettings", &App::_FileReverttoDefaultSettings_Action},
        {"GotoPositions116", &App::_GotoPositions116_Action},
        {"GotoQuickPreview", &App::_GotoQuickPreview_Action},
        {"GotoVariableData", &App::_GotoVariableData_Action},
        {"GotoTextOptions", &App::_GotoTextOptions_Action},
        {"ViewZoomIn", &App::_ViewZoomIn_Action},
        {"ViewZoomOut", &App::_ViewZoomOut_Action},
        {"ViewCenterQuickPreview", &App::_ViewCenterQuickPreview_Action},
        {"ViewShowGrid", &App::_ViewShowGrid_Action},
        {"ViewShowBackground", &App::_ViewShowBackground_Action},
        {"ConvertInches", &App::_ConvertInches_Action},
        {"ConvertCentimeters", &App::_ConvertCentimeters_Action},
        {"FeaturesEnableMultipleFonts", &App::_FeaturesEnableMultipleFonts_Action},
        {"PrintPageSetup", &App::_PrintPageSetup_Action},
        {"HelpSpecialnotetononUSkeyboardusers", &App::_HelpSpecialnotetononUSkeyboardusers_Action},
        {"InternetGotovelmorasoftware", &App::_InternetGotovelmorasoftware_Action},
        {"InternetMailsupportvelmorasoftware", &App::_InternetMailsupportvelmorasoftware_Action},
        {"InternetDownloadMICRFont", &App::_InternetDownloadMICRFont_Action},
        {"InternetGototheonlinePDFManual", &App::_InternetGototheonlinePDFManual_Action},
        {"InternetDownloadExampleFiles", &App::_InternetDownloadExampleFiles_Action},
        {"inspectorshow", &App::_inspectorshow_Action},
        {"ClearCleardesignatedrows", &App::_ClearCleardesignatedrows_Action},
        {"FeaturesPositionIncrementer", &App::_FeaturesPositionIncrementer_Action},
        // ---- numbering assistants ----
        {"HelpNumberingWizard", &App::_HelpNumberingWizard_Action},
        {"LegacyLegacyNumberingAssistant", &App::_LegacyLegacyNumberingAssistant_Action},
        // ---- graphical preview ----
        {"PreviewGraphicalPreview", &App::_PreviewGraphicalPreview_Action},
        // ---- position tools, fonts and MICR ----
        {"FeaturesRoundPositionValues", &App::_FeaturesRoundPositionValues_Action},
        {"FeaturesAddvaluetoeachAddPosition", &App::_FeaturesAddvaluetoeachAddPosition_Action},
        {"FeaturesPositionPatternMaker", &App::_FeaturesPositionPatternMaker_Action},
        {"FeaturesMICRCheckSettings", &App::_FeaturesMICRCheckSettings_Action},
        {"FeaturesFontBrowser", &App::_FeaturesFontBrowser_Action},
        // update check, about, calculators and notes
        {"InternetCheckforUpdates", &App::_InternetCheckforUpdates_Action},
        {"FileAbout", &App::_FileAbout_Action},
        {"FeaturesQuickCalc", &App::_FeaturesQuickCalc_Action},
        {"FeaturesUnitConverter", &App::_FeaturesUnitConverter_Action},
        {"HelpWhereismyPDF", &App::_HelpWhereismyPDF_Action},
        {"HelpNoteaboutQuarkgeneratedPDFs", &App::_HelpNoteaboutQuarkgeneratedPDFs_Action},
        // ---- help window and example jobs ----
        {"HelpHelpExamples", &App::_HelpHelpExamples_Action},
        {"FeaturesExamples", &App::_FeaturesExamples_Action},
        // ---- tutorials ----
        {"HelpQuickTutorial", &App::_HelpQuickTutorial_Action},
        {"HelpQuickStartTutorial", &App::_HelpQuickStartTutorial_Action},
        // ---- variable data and number list ----
        {"FileExportText", &App::_FileExportText_Action},
        {"FileImportVariableData", &App::_FileImportVariableData_Action},
        {"FeaturesPopulateVariableDatawithDates", &App::_FeaturesPopulateVariableDatawithDates_Action},
    };
    // The lambda captures this and the member pointer by value and ignores the menu index it
    // receives, so an item's index property has no effect on these commands.
    for (const auto &entry : handlers)
        quintora::menus::registerAppHandler(QString::fromLatin1(entry.name),
                                            [this, h = entry.handler](int) { (this->*h)(); });
    // Registered apart from the table because its member takes the int index. Its menu row is an
    // Element whose index property is 1, which the handler receives and ignores.
    quintora::menus::registerAppHandler(QStringLiteral("FeaturesClearAllPositionData"),
                                        [this](int index) { _FeaturesClearAllPositionData_Action(index); });
}

// Like the File commands after it, this forwards to the main window object from
// numbering::instance() and reports true.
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

// The main window closes first so its close handling can veto the quit. Only after that are all
// other windows closed and the quit callback run.
bool App::_FileQuit_Action()
{
    // Closing the main window runs its save prompt; a refused close stops the quit.
    if (numbering *window = numbering::existing()) {
        // QWidget::close returns false when the close event was ignored, and the application then
        // keeps running with every window open.
        if (!window->close())
            return true;
    }
    QApplication::closeAllWindows();
    // quitApplication is a callable that may be empty, so it is tested before being called with
    // exit code 0.
    if (quitApplication)
        quitApplication(0);
    return true;
}

bool App::_FeaturesJobComments_Action()
{
    quintora::showFloating(jobcommentswindow::instance());
    return true;
}

bool App::_PrintPageSetup_Action()
{
    // Only informs the user; the repaint afterwards redraws the quick layout canvas.
    quintora::dialogs::message(
        QStringLiteral("The page setup is now in its own tab in the upper left hand side of the main window!"));
    numbering::instance()->quickcanvas->repaint();
    return true;
}

bool App::_HelpSpecialnotetononUSkeyboardusers_Action()
{
    quintora::dialogs::message(QStringLiteral(
        "Numbers can be entered with periods or commas: a comma is read as a decimal point. For example, "
        "5,4 and 5.4 are the same number."));
    return true;
}

bool App::_InternetGotovelmorasoftware_Action()
{
    // siteAddress turns the path into a full address, and openUrl then hands it to the desktop.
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
    // The example files come with the program: their folder opens in the file manager.
    const QString folder = quintora::help::exampleFilesFolder();
    // A missing folder gets a message with the native path as its detail text instead of a call to
    // the file manager. The message is parented to the main window if one exists.
    if (!QFileInfo(folder).isDir()) {
        quintora::dialogs::message(quintora::MessageRequest{QStringLiteral("The example files are missing. Reinstall "
                                                                           "Quintora to get them."),
                                                            QDir::toNativeSeparators(folder), QString()},
                                   numbering::existing());
        return true;
    }
    openUrl(QUrl::fromLocalFile(folder));
    return true;
}

// ---- export commands ----

void App::shuffleCheck()
{
    // Swaps the range only for numbering type index 1, the shuffle option named in the message,
    // and only when the end is not above the start. Example: start 500 and end 1 become start 1
    // and end 500. Equal values such as 5 and 5 still show the message and rewrite the same
    // numbers.
    numbering *w = numbering::instance();
    const double start = quintora::textToNumber(w->start->text());
    const double end = quintora::textToNumber(w->endingpoint->text());
    if (end > start || w->numtype->currentIndex() != 1)
        return;
    quintora::dialogs::message(
        QStringLiteral("The start and end numbers will be swapped for you to proceed with the shuffle option."), w);
    // The end field first; each write runs the field's own change handling.
    w->endingpoint->setText(quintora::numberText(start));
    w->start->setText(quintora::numberText(end));
}

bool App::_FileExportPDF_Action()
{
    // Runs before the fields are read, so the export sees the swapped range.
    shuffleCheck();
    numbering *w = numbering::instance();
    // The direction is read after the check, which may have turned it.
    if (w->typemenu->currentIndex() == 0)
        w->pdfexportupmethod();
    else
        w->pdfexportmethoddown();
    return true;
}

bool App::_FileSamplePage_Action()
{
    // Same range check as the export, so a sample page uses the numbers the export would.
    shuffleCheck();
    numbering::instance()->pdf_sample();
    return true;
}

bool App::_FileShowlastPDFinEnclosedFolder_Action()
{
    numbering *w = numbering::instance();
    // enclosedfolder is empty when no PDF has been exported, and this message covers only that
    // case.
    if (w->enclosedfolder.isEmpty()) {
        quintora::dialogs::message(QStringLiteral(
            "The enclosed folder of the last PDF cannot be shown because you have not exported a PDF yet."), w);
        return true;
    }
    // absolutePath gives the directory that contains the stored path; a stored "/jobs/out.pdf"
    // opens "/jobs".
    const QString folder = QFileInfo(w->enclosedfolder).absolutePath();
    // Asked to show a missing folder, a file manager says only that nothing could open it.
    if (!QFileInfo(folder).isDir()) {
        quintora::dialogs::message(
            QStringLiteral("The folder \u201C%1\u201D no longer exists.").arg(QDir::toNativeSeparators(folder)), w);
        return true;
    }
    openUrl(QUrl::fromLocalFile(folder));
    return true;
}

// ---- file commands ----

bool App::_FileReverttoSaved_Action()
{
    numbering *w = numbering::instance();
    quintora::QuestionRequest request;
    request.text = QStringLiteral("Are you sure you want to revert to the last saved file?");
    request.explanation = QStringLiteral("You will lose all current changes if you click yes.");
    request.actionCaption = QStringLiteral("Yes");
    request.cancelCaption = QStringLiteral("Cancel");
    // The question comes before the file checks, so the user is asked even when there is nothing
    // to revert. Any answer other than the action button leaves the job untouched.
    if (quintora::dialogs::question(request, w) != quintora::Answer::Action)
        return true;
    if (w->filesavepath.isEmpty()) {
        quintora::dialogs::message(QStringLiteral("You do not have a file currently open"), w);
        return true;
    }
    if (!QFileInfo(w->filesavepath).isFile()) {
        quintora::dialogs::message(QStringLiteral("The file no longer exists"), w);
        return true;
    }
    // The flag is set before open() runs, so it is already in effect during the reopen.
    openrevert = true;
    w->open();
    return true;
}

// ---- go-to page commands ----

bool App::_GotoPositions116_Action()
{
    // The stack page index and tabinc differ. Position Data is page 0 with tabinc 1, Quick Layout
    // is page 3 with tabinc 3, Variable Data is page 1 with tabinc 4, and Text Options is page 2
    // with tabinc 5. repaintTabs follows each tabinc change.
    numbering *w = numbering::instance();
    w->PagePanel1->setCurrentIndex(0);
    w->tabinc = 1;
    w->repaintTabs();
    // Returning false has no effect, because the registered lambda drops every handler's result.
    return false;
}

bool App::_GotoQuickPreview_Action()
{
    numbering *w = numbering::instance();
    w->PagePanel1->setCurrentIndex(3);
    // The quick canvas is repainted on arrival so the layout is current when the page shows.
    w->quickcanvas->repaint();
    w->tabinc = 3;
    w->repaintTabs();
    return false;
}

bool App::_GotoVariableData_Action()
{
    numbering *w = numbering::instance();
    w->tabinc = 4;
    w->repaintTabs();
    w->PagePanel1->setCurrentIndex(1);
    return false;
}

bool App::_GotoTextOptions_Action()
{
    numbering *w = numbering::instance();
    w->tabinc = 5;
    w->PagePanel1->setCurrentIndex(2);
    w->repaintTabs();
    return true;
}

// ---- view commands ----

bool App::_ViewZoomIn_Action()
{
    // The zoom menu's own change handling applies the new zoom.
    numbering *w = numbering::instance();
    // The index climbs only from 7 or below, so 8 is the highest this command reaches; at 8 the
    // command does nothing.
    if (w->zoommenu->currentIndex() <= 7)
        w->zoommenu->setCurrentIndex(w->zoommenu->currentIndex() + 1);
    return true;
}

bool App::_ViewZoomOut_Action()
{
    numbering *w = numbering::instance();
    // Stops at index 0, the lowest entry; from 0 the command does nothing.
    if (w->zoommenu->currentIndex() >= 1)
        w->zoommenu->setCurrentIndex(w->zoommenu->currentIndex() - 1);
    return true;
}

bool App::_ViewCenterQuickPreview_Action()
{
    numbering *w = numbering::instance();
    // Both scroll bars go back to value 0.
    w->ScrollBarwide->setValue(0);
    w->ScrollBarTall->setValue(0);
    return true;
}

bool App::_ViewShowGrid_Action()
{
    numbering *w = numbering::instance();
    QAction *item = MenuBar1::instance()->item(QStringLiteral("ViewShowGrid"));
    // gridtag acts as an on/off flag, and any nonzero value counts as shown. The backdrop name and
    // the item caption change together, with the caption naming the next action.
    if (w->gridtag != 0) {
        w->gridtag = 0;
        w->gridcanvas->setBackdrop(QStringLiteral("gridoff"));
        item->setText(QStringLiteral("Show Grid"));
    } else {
        w->gridtag = 1;
        w->gridcanvas->setBackdrop(QStringLiteral("gridon"));
        item->setText(QStringLiteral("Hide Grid"));
    }
    w->quickcanvas->repaint();
    return true;
}

bool App::_ViewShowBackground_Action()
{
    numbering *w = numbering::instance();
    // Without an imported background image, the command only shows a message and the flag stays as
    // it is.
    if (w->backimage.isNull()) {
        quintora::dialogs::message(QStringLiteral("There is no background to show or hide in the Quick Layout"), w);
        return true;
    }
    // This item comes from the main window's own accessor, not from MenuBar1 as the grid item
    // does.
    QAction *item = w->ViewShowBackground();
    if (w->backgroundtag != 0) {
        w->backgroundtag = 0;
        w->backgroundcanvas->setBackdrop(QStringLiteral("backgroundoff"));
        item->setText(QStringLiteral("Show Imported Background"));
    } else {
        w->backgroundtag = 1;
        w->backgroundcanvas->setBackdrop(QStringLiteral("backgroundon"));
        item->setText(QStringLiteral("Hide Imported Background"));
    }
    w->quickcanvas->repaint();
    return true;
}

// ---- position data commands ----

namespace {
// Converts the left and top columns of every row by the factor (cells that are empty stay so).
void convertCoordinates(numbering *w, bool toCentimetres)
{
    QTableWidget *table = w->positionslistbox;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column : {6, 7}) {
            QTableWidgetItem *cell = table->item(row, column);
            if (!cell || cell->text().isEmpty())
                continue;
            const float value = float(quintora::textToNumber(cell->text()));
            // Inches to centimetres multiplies by 2.54, and the reverse divides. So 2 becomes
            // 5.08, and 5.08 comes back as 2. The result passes through float and is written with
            // the mask "##.###".
            const float converted = toCentimetres ? float(value * 2.54) : float(value / 2.54);
            cell->setText(quintora::formatMask(converted, QStringLiteral("##.###")));
        }
    }
}
} // namespace

// Converts centimetres to inches (toCentimetres false) and then sets newscale to 0. Index 0 means
// inches and 1 means centimetres, so a table already in the target unit is left untouched and a
// message is shown.
bool App::_ConvertCentimeters_Action()
{
    numbering *w = numbering::instance();
    if (w->newscale->currentIndex() == 0) {
        quintora::dialogs::message(QStringLiteral("The position data values are already in inches."), w);
        return false;
    }
    convertCoordinates(w, false);
    w->newscale->setCurrentIndex(0);
    return true;
}

// The opposite direction: multiplies by 2.54 and moves newscale to 1. Both converters return false
// when they refuse, a value that nothing reads.
bool App::_ConvertInches_Action()
{
    numbering *w = numbering::instance();
    if (w->newscale->currentIndex() == 1) {
        quintora::dialogs::message(QStringLiteral("The position data values are already in centimeters."), w);
        return false;
    }
    convertCoordinates(w, true);
    w->newscale->setCurrentIndex(1);
    return true;
}

namespace {
// Writes a cell from code; the table's handlers are not run.
void writeCell(QTableWidget *table, int row, int column, const QString &text)
{
    // The blocker stops the table's signals until it goes out of scope, so no cell change handler
    // sees this write.
    const QSignalBlocker quiet(table);
    quintora::setCellText(table, row, column, text);
}
} // namespace

// The menu index is not used, and a refused confirmation returns before anything is cleared.
bool App::_FeaturesClearAllPositionData_Action(int)
{
    numbering *w = numbering::instance();
    quintora::QuestionRequest request;
    request.text = QStringLiteral("Do you want to delete all of your position data?");
    request.explanation = QStringLiteral("This action cannot be undone.");
    request.actionCaption = QStringLiteral("Delete all Data");
    request.cancelCaption = QStringLiteral("Cancel");
    if (quintora::dialogs::question(request, w) != quintora::Answer::Action)
        return false;
    // After the rows are cleared, the canvas is repainted and then the first position is selected.
    w->clearPositionRows();
    w->quickcanvas->repaint();
    w->selectFirstPositionWithHints();
    return false;
}

bool App::_FeaturesEnableMultipleFonts_Action()
{
    numbering *w = numbering::instance();
    // Flips the check box. setChecked emits its toggled signal, so connected handling runs as it
    // would for a click.
    w->morefonts->setChecked(!w->morefonts->isChecked());
    return true;
}

// ---- revert to default settings ----

bool App::_FileReverttoDefaultSettings_Action()
{
    // The position table is reset first, then the fields and check boxes, then the background,
    // title, save name and variable data, with preferences loaded near the end. documentchange is
    // reset last, after every change handler has fired.
    numbering *w = numbering::instance();
    quintora::QuestionRequest request;
    request.text = QStringLiteral("Are you sure you want to revert to the default settings?");
    request.explanation = QStringLiteral("All of your current data will be lost.");
    request.actionCaption = QStringLiteral("Revert");
    request.cancelCaption = QStringLiteral("Cancel");
    if (quintora::dialogs::question(request, w) != quintora::Answer::Action)
        return true;

    w->clearPositionRows();
    // Row 0 gets a left and top of 1 with the table's signals blocked, so no cell handler sees
    // these defaults.
    writeCell(w->positionslistbox, 0, 6, QStringLiteral("1"));
    writeCell(w->positionslistbox, 0, 7, QStringLiteral("1"));
    w->quickcanvas->repaint();
    w->selectFirstPositionWithHints();

    // Each setText here emits textChanged when the text differs, so the field's own change
    // handling runs with the default value.
    w->start->setText(QStringLiteral("1"));
    w->endingpoint->setText(QStringLiteral("500"));
    w->copies->setText(QStringLiteral("1"));
    w->incrementnumber->setText(QStringLiteral("1"));
    w->fontsize->setCurrentText(QStringLiteral("24"));
    w->prefacefield->setText(QStringLiteral("No. "));
    w->suffixfield->setText(QString());
    w->graphicleft->setText(QStringLiteral("0"));
    w->graphicdown->setText(QStringLiteral("0"));
    w->rasterField->setCurrentText(QStringLiteral("300"));
    w->skipnumbering->setText(QStringLiteral("0"));
    w->zerobox->setChecked(true);
    w->CheckBoxpreface->setChecked(true);
    w->CheckBox2->setChecked(false);
    w->numtype->setCurrentIndex(0);
    w->includebackgroundforskip->setChecked(true);
    w->colorpicker->setCurrentIndex(0);
    w->Defaultpapersize();

    // Single shot is set before start, so Timer1 fires once with its existing interval.
    w->Timer1->setSingleShot(true);
    w->Timer1->start();
    // The background goes as a whole, scaled copy, name and menu item included, so that the layout
    // shows none and a later save names none.
    w->removeBackgroundMethod();
    w->setWindowTitle(QStringLiteral("Quintora"));
    // As after New: the next save asks for a name instead of overwriting the last saved job.
    w->filesavename.clear();
    // "All of your current data will be lost": the variable data goes as a whole, not only its list.
    w->removeVariableData();
    // Preferences load after every job default has been written.
    w->loadPrefs();
    // The defaults ran the controls' change handlers; the reverted job starts clean.
    documentchange = 0;
    return true;
}
