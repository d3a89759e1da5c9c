// Job files on the main window: saving (with and without a dialog, current and 5.5 layouts),
// opening, the version-2 import, the background import and the new job. The layouts themselves
// are plain functions (jobfile/jobfileformat.h); here the job is gathered from the controls and
// a read job is applied through them, so that every control's change handling runs.
#include "mainwindow/numbering.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "jobfile/backgroundimport.h"
#include "jobfile/jobfileformat.h"
#include "job/pagesetup.h"
#include "prefs/sidefile.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"
#include "ui/offthread.h"
#include "ui/tablecells.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopedValueRollback>
#include <QThread>

#include <cmath>
#include <memory>

using namespace quintora;

namespace {

// Equals kJobRows (128), the row count of the positions table in a job file; every loop over the
// table below covers all 128 rows.
constexpr int kRows = 128;
// Title of a job that has no file; saveWithDialog compares the title to it case-insensitively and
// then proposes "NumberingSettings.qx5" instead of the title.
const QString kUntitled = QStringLiteral("Quintora");
// The same explanation text is used by all three save-before-leaving prompts in this file.
const QString kSavePromptExplanation = QStringLiteral("If you don't save, your changes will be lost. ");

// Saving offers only .qx5, while opening also accepts .qx3 and upper-case extensions and offers
// "All files".
QStringList jobSaveFilters() { return {QStringLiteral("Quintora settings (*.qx5)")}; }
QStringList jobOpenFilters()
{
    return {QStringLiteral("Quintora settings (*.qx5 *.qx3 *.QX5 *.QX3)"), QStringLiteral("All files (*)")};
}
// Each extension is listed in lower and upper case ("*.pdf *.PDF …"), so both spellings match
// whether or not the dialog compares case.
QStringList backgroundFilters()
{
    QStringList patterns;
    for (const char *ext : {"pdf", "jpg", "jpeg", "gif", "tiff", "bmp", "pic", "png", "eps"}) {
        patterns << QStringLiteral("*.") + QLatin1String(ext);
        patterns << QStringLiteral("*.") + QString::fromLatin1(ext).toUpper();
    }
    return {QStringLiteral("PDF or raster graphics (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
}

// Selects a row of a menu only when the menu has it; any other value keeps the current row.
bool selectRow(QComboBox *menu, long long index)
{
    // A null menu, a negative index, or an index past the last row returns false and leaves the
    // menu alone. This is how the unchecked indices a job file carries are validated: 20 for a
    // menu of 16 rows changes nothing.
    if (!menu || index < 0 || index >= menu->count())
        return false;
    menu->setCurrentIndex(int(index));
    return true;
}

// These setters skip a missing control and otherwise go through the control's own setter, so its
// change signals fire as if the user had edited it.
void setText(QLineEdit *field, const QString &text)
{
    if (field)
        field->setText(text);
}

void setComboText(QComboBox *box, const QString &text)
{
    if (box)
        box->setCurrentText(text);
}

void setChecked(QAbstractButton *box, bool on)
{
    if (box)
        box->setChecked(on);
}

// A snapshot of four App fields that the side file records.
SideFileContent sideFileContent()
{
    App *app = App::instance();
    return SideFileContent{app->customfilepath, app->fileinc, app->savedfilename, app->savedfilepath};
}

// The side file is never read back; a failure to write it does not undo a save or an opening.
void rewriteSideFile(QChar separator)
{
    // With no side file location there is nothing to write.
    if (sideFilePath().isEmpty())
        return;
    // The separator is '*' after a current-layout save and ',' after a 5.5 save or an opening. The
    // result of the write is ignored.
    writeSideFile(sideFileContent(), separator);
}

// Used only by saves with a dialog; the quick save writes '.' whatever the locale.
QChar localeDecimal() { return decimalSeparator(QLocale()); }

// The positions page in front, its tab marked current and the painted tabs redrawn.
void showPositionsPage(numbering *w)
{
    // Page 0 is the positions page, and tabinc is set to 1 along with it.
    w->PagePanel1->setCurrentIndex(0);
    w->clearToolbarHighlight();
    w->tabinc = 1;
    for (QWidget *tab : {static_cast<QWidget *>(w->tab1), static_cast<QWidget *>(w->tab3),
                         static_cast<QWidget *>(w->tab4), static_cast<QWidget *>(w->tab5)})
        if (tab)
            tab->update();
}

} // namespace

// ---- gathering and applying ----

JobRecord numbering::gatherJob() const
{
    // Every field of the record is overwritten from the window below, so none of JobRecord's
    // defaults reach a file saved from here.
    JobRecord j;
    j.start = start->text();
    j.end = endingpoint->text();
    j.copies = copies->text();
    j.increment = incrementnumber->text();
    // Menu indices are taken as they are; the reader and applyJobFile check them against the menus
    // when a file is opened again.
    j.countDirection = typemenu->currentIndex();
    j.digitsIndex = zeropopup->currentIndex();
    j.leadingZeros = zerobox->isChecked();
    j.fontIndex = fontpopup->currentIndex();
    j.styleIndex = stylepopup->currentIndex();
    j.fontSize = fontsize->currentText();
    j.sizeUnitIndex = sizePopupMenu->currentIndex();
    j.prefixOn = CheckBoxpreface->isChecked();
    j.prefix = prefacefield->text();
    j.suffixOn = CheckBox2->isChecked();
    j.suffix = suffixfield->text();
    // The colour is written as components of textcolor, and the colour menu's row is stored
    // separately beside it.
    j.red = textcolor.red();
    j.green = textcolor.green();
    j.blue = textcolor.blue();
    j.colorMenuIndex = colorpicker->currentIndex();
    j.graphicLeft = graphicleft->text();
    j.graphicDown = graphicdown->text();
    // The preview's resolution menu sets masterdpi alone; the field may not show it yet.
    j.rasterDpi = rasterDpiText(rasterField->currentText(), masterdpi);
    j.unitIndex = newscale->currentIndex();
    j.numberType = numtype->currentIndex();
    j.skipPages = skipnumbering->text();
    j.backgroundOnSkip = includebackgroundforskip->isChecked();
    // Columns 0..7 go into cells and column 8 goes into overrideCells as text ("No" or a font
    // name).
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kJobColumns; ++c)
            j.cells[r][c] = cellText(positionslistbox, r, c);
        j.overrideCells[r] = cellText(positionslistbox, r, 8);
        // customfontindex may have fewer than 128 entries; rows beyond its end are written as 0.
        j.customFontIndex[r] = r < customfontindex.size() ? customfontindex[r] : 0;
    }
    j.micrFontIndex = micrfontlist->currentIndex();
    // The paper index the page setup shows: the one opening and a new job set, so that a job
    // saved again names the paper it was opened with.
    j.paperIndex = App::instance()->papertypeindex;
    // Page sides are written in points as the window holds them; the defaults 612 × 792 are 8.5 ×
    // 11 inches at 72 points per inch.
    j.orientation = pageorientation_style;
    j.pageHeight = QX_PageHeight;
    j.pageWidth = QX_PageWidth;
    j.moreFonts = morefonts->isChecked();
    j.backgroundName = nameoffile;
    // When no background is loaded but a name remains (it was not found at opening), the stored
    // place kept in unfoundBackgroundPath is written. The saved job then still points where it
    // did, and the next opening tries that place again.
    j.backgroundPath = pdfpath.isEmpty() && !nameoffile.isEmpty() ? unfoundBackgroundPath : pdfpath;
    j.comments = App::instance()->comments_string;
    j.alignment = textAlignment;
    return j;
}

QString numbering::applyJobFile(const JobFileContents &c, const QString &displayName)
{
    // applyingJobFile stays true for the whole application, and the rollback restores its previous
    // value on both return paths.
    const QScopedValueRollback applying(applyingJobFile, true);
    setText(start, c.start);
    setText(endingpoint, c.end);
    setText(copies, c.copies);
    setText(incrementnumber, c.increment);
    selectRow(typemenu, c.countDirection);
    selectRow(zeropopup, c.digitsIndex);
    setChecked(zerobox, c.leadingZeros);
    // The font index is checked here rather than by selectRow because of the stepping below. For
    // example, index 3 naming ".Hidden" with a regular font at 4 selects 4; a dot font in the last
    // row stays selected.
    if (c.fontIndex >= 0 && c.fontIndex < fontpopup->count()) {
        // Names beginning with "." are stepped past; the step stops at the last font.
        int index = int(c.fontIndex);
        while (fontpopup->itemText(index).startsWith(QLatin1Char('.')) && index + 1 < fontpopup->count())
            ++index;
        fontpopup->setCurrentIndex(index);
    }
    selectRow(stylepopup, c.styleIndex);
    // Font size and raster resolution are set as combo text rather than as a row, so a value the
    // list lacks still arrives as written.
    setComboText(fontsize, c.fontSize);
    selectRow(sizePopupMenu, c.sizeUnitIndex);
    // Only the prefix text is applied here. The prefix switch is returned to the caller, which
    // sets CheckBoxpreface after the background has been handled.
    setText(prefacefield, c.prefix);
    setChecked(CheckBox2, c.suffixOn);
    setText(suffixfield, c.suffix);
    // A component outside 0..255 keeps the current one.
    textcolor = QColor(c.red >= 0 ? c.red : textcolor.red(), c.green >= 0 ? c.green : textcolor.green(),
                       c.blue >= 0 ? c.blue : textcolor.blue());
    // The swatch holds its own copy of the colour, so it is assigned and repainted here.
    if (colorrectangle) {
        colorrectangle->fillColor = textcolor;
        colorrectangle->update();
    }
    setText(graphicleft, c.graphicLeft);
    setText(graphicdown, c.graphicDown);
    setComboText(rasterField, c.rasterDpi);
    // The unit menu is selected before the page sides are converted further down, because that
    // conversion reads newscale's current row. A unit index the menu refuses leaves the previous
    // unit in force.
    selectRow(newscale, c.unitIndex);
    selectRow(numtype, c.numberType);
    setText(skipnumbering, c.skipPages);
    setChecked(includebackgroundforskip, c.backgroundOnSkip);
    // Only columns 0..7 are written here; column 8 depends on whether the file reached the full
    // path.
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kJobColumns; ++col)
            setCellText(positionslistbox, r, col, c.cells[r][col]);
    // Files of earlier builds store ranges that are not the numbers that print.
    startendnumbers();
    selectRow(micrfontlist, c.micrFontIndex);
    setWindowTitle(displayName);

    // A short file sets more fonts off and every override to "No". It leaves paper, page size,
    // background name, comments and alignment as they were.
    if (!c.fullPath) {
        setChecked(morefonts, false);
        for (int r = 0; r < kRows; ++r)
            setCellText(positionslistbox, r, 8, QStringLiteral("No"));
        return c.prefixSwitch;
    }

    // A '*' file sets more fonts on here, and the file's own moreFonts value is applied again
    // further down, which decides the final state.
    if (c.separator == QLatin1Char('*'))
        setChecked(morefonts, true);
    // An override row that is neither "No" nor a usable index changes nothing. For example, index
    // 5 with only 3 fonts in fontlist, or a row beyond customfontindex's size, keeps the row's
    // column 8 as it was.
    for (int r = 0; r < kRows; ++r) {
        if (c.overrideNo[r]) {
            setCellText(positionslistbox, r, 8, QStringLiteral("No"));
        } else if (c.overrideIndex[r] >= 0 && c.overrideIndex[r] < fontlist.size() && r < customfontindex.size()) {
            customfontindex[r] = int(c.overrideIndex[r]);
            setCellText(positionslistbox, r, 8, fontlist[int(c.overrideIndex[r])]);
        }
    }
    // Paper indices 0..15 are accepted; any other value keeps the current papertypeindex.
    if (c.paperIndex >= 0 && c.paperIndex <= 15)
        App::instance()->papertypeindex = int(c.paperIndex);
    // The file stores the sides in the job unit, so they are multiplied by 72 for inches or
    // 28.3464566929 for centimetres. For example, 11 inches gives 792 points and 27.94 cm gives
    // about 792 points.
    const double perUnit = jobFileUnitPoints(newscale->currentIndex());
    auto pageSide = [&](double units, float &side) {
        const double points = units * perUnit;
        // A side that is not positive, or that overflows or is NaN as a float (1e40 units becomes
        // infinity), keeps the current side.
        if (points > 0 && std::isfinite(float(points)))
            side = float(points);
    };
    pageSide(c.pageHeightUnits, QX_PageHeight);
    pageSide(c.pageWidthUnits, QX_PageWidth);
    // Orientation is derived from the sides rather than read from the file, and equal sides count
    // as wide. A width of 612 and a height of 792 give tall, style 1.
    const bool tall = QX_PageWidth < QX_PageHeight;
    pageorientation_style = tall ? 1 : 0;
    setChecked(tallbutton, tall);
    setChecked(widebutton, !tall);
    setChecked(morefonts, c.moreFonts);
    nameoffile = c.backgroundName;
    pdfpath = c.backgroundPath;
    App::instance()->comments_string = c.comments;
    // Only a whole alignment 0, 1 or 2 applies; anything else keeps the current one.
    if (c.alignment == 0.0 || c.alignment == 1.0 || c.alignment == 2.0) {
        const int a = int(c.alignment);
        AlignmentControlPanel->setSelectedIndex(a);
        textAlignment = a;
        emit AlignmentControlPanel->action(a);
    }
    return c.prefixSwitch;
}

// ---- saving ----

bool numbering::writeJobTo(const QString &path, bool v55, QChar pageSizeDecimal)
{
    // The job is gathered from the controls at the moment of saving; v55 chooses the 5.5 layout
    // with its ',' table separator.
    const QByteArray bytes = jobFileBytes(gatherJob(), v55 ? JobLayout::V55 : JobLayout::Current, pageSizeDecimal);
    QString error;
    // On failure the old file stays whole, and the message shows the native path followed by the
    // system's reason.
    if (writeJobFileAtomically(path, bytes, &error))
        return true;
    dialogs::message(QStringLiteral("The settings file could not be saved.\n\n") + QDir::toNativeSeparators(path) +
                         QStringLiteral("\n") + error,
                     this);
    return false;
}

// A job with a file name is written in place without a dialog; otherwise the dialog asks for a
// name.
void numbering::button_save()
{
    if (!filesavename.isEmpty())
        quick_save();
    else
        save();
}

void numbering::save() { saveWithDialog(false); }

void numbering::save5() { saveWithDialog(true); }

// Both failure paths set returnflag, which button_open, open2x and offerToSaveChangedJob test
// after calling a save so that they stop what would follow it.
void numbering::saveWithDialog(bool v55)
{
    App *app = App::instance();
    const QString title = jobTitle();
    // A title of "Quintora" or "QUINTORA" proposes NumberingSettings.qx5; any other title, such as
    // "Job.qx5", is proposed as it stands.
    const QString proposed = title.compare(kUntitled, Qt::CaseInsensitive) == 0 ? QStringLiteral("NumberingSettings.qx5")
                                                                                 : title;
    const QString path = dialogs::saveFile(QStringLiteral("Save Job"), proposed, jobSaveFilters(), this);
    // A cancelled dialog and a failed write are handled alike. Dialog saves write page sides with
    // the locale's decimal separator.
    if (path.isEmpty() || !writeJobTo(path, v55, localeDecimal())) {
        dontcancelclose = 1;
        app->returnflag = true;
        return;
    }
    // filesavepath is kept as an absolute native path; quick_save writes to it and the file
    // dialogs start in its folder.
    const QFileInfo info(path);
    setWindowTitle(info.fileName());
    filesavename = info.fileName();
    filesavepath = QDir::toNativeSeparators(info.absoluteFilePath());
    // The side file is rewritten only after a write that succeeded, with the separator of the
    // layout just written.
    rewriteSideFile(v55 ? QLatin1Char(',') : QLatin1Char('*'));
    dontcancelclose = 0;
    app->returnflag = false;
    // The job counts as unchanged only once the file has actually been written.
    app->documentchange = 0;
}

void numbering::quick_save()
{
    App *app = App::instance();
    // A missing folder is reported without attempting the write. A write that fails for another
    // reason is reported by writeJobTo instead.
    const QFileInfo info(filesavepath);
    if (filesavepath.isEmpty() || !info.absoluteDir().exists()) {
        dialogs::message(QStringLiteral("The settings file could not be saved because its folder no longer exists.\n\n") +
                             filesavepath,
                         this);
        dontcancelclose = 1;
        app->returnflag = true;
        return;
    }
    // The quick save always writes the current layout with '.' in the page size lines, even for a
    // job saved before as 5.5 or opened from it.
    if (!writeJobTo(filesavepath, false, QLatin1Char('.'))) {
        dontcancelclose = 1;
        app->returnflag = true;
        return;
    }
    rewriteSideFile(QLatin1Char('*'));
    dontcancelclose = 0;
    app->documentchange = 0;
    app->returnflag = false;
}

// ---- opening ----

void numbering::button_open()
{
    App *app = App::instance();
    // An unchanged job goes straight to the open dialog.
    if (app->documentchange == 0) {
        open();
        return;
    }
    const Answer answer = dialogs::question({QStringLiteral("Do you want to save changes to this document before closing?"),
                                             kSavePromptExplanation, QStringLiteral("Save"),
                                             QStringLiteral("Don't Save"), QStringLiteral("Cancel"), QString()},
                                            this);
    // Action is Save and Alternate is Don't Save; Cancel or a closed prompt does nothing.
    if (answer == Answer::Action) {
        if (!filesavename.isEmpty())
            quick_save();
        else
            save();
        // Nothing replaces a job whose save did not complete.
        if (app->returnflag)
            return;
        open();
    } else if (answer == Answer::Alternate) {
        // Cleared before the opening so that a completed opening decides the flag itself.
        app->documentchange = 0;
        // The changes are still there when no file replaces them (a cancelled dialog, a refused file).
        if (open() != OpenResult::Opened)
            app->documentchange = 1;
    }
}

numbering::OpenResult numbering::open()
{
    App *app = App::instance();
    QString path;
    // openrevert asks once to reopen the current job's file without a dialog and is cleared on
    // use. An empty filesavepath then counts as a cancel.
    if (app->openrevert) {
        path = filesavepath;
        app->openrevert = false;
    } else {
        path = dialogs::openFile(dialogs::FileKind::OpenJob, QStringLiteral("Open Job"), jobOpenFilters(), this);
    }
    if (path.isEmpty())
        return OpenResult::Cancelled;
    return openJobFile(path);
}

void numbering::refuseJobFile(const QString &path, const QString &reason)
{
    // The reason is appended after a blank line only when there is one.
    dialogs::message(QStringLiteral("The settings file could not be opened.\n\n") + QDir::toNativeSeparators(path) +
                         (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason),
                     this);
}

numbering::OpenResult numbering::openJobFile(const QString &path)
{
    App *app = App::instance();
    // The locale test is taken once here and passed to the reader, so one opening reads every
    // decimal line the same way.
    const bool decimalComma = isDecimalCommaLocale();
    // The whole file is read and checked before anything of the job changes.
    QByteArray bytes;
    QString error;
    if (!readJobFileBytes(path, &bytes, &error)) {
        refuseJobFile(path, error);
        return OpenResult::Refused;
    }
    const JobFileContents contents = readJobFile(bytes, decimalComma);
    if (!contents.ok) {
        dialogs::message(contents.error + QStringLiteral("\n\n") + QDir::toNativeSeparators(path), this);
        return OpenResult::Refused;
    }

    // Only from here does the window's job change. The previous background picture is released and
    // both of its paths are cleared, so nothing of it survives into the opened job.
    releaseBackgroundPicture();
    pdfpath.clear();
    unfoundBackgroundPath.clear();
    backgroundtag = 0;

    // The name and path are set before applying, so the job counts as this file's while the change
    // handlers run.
    const QFileInfo info(path);
    filesavename = info.fileName();
    filesavepath = QDir::toNativeSeparators(info.absoluteFilePath());
    setWindowTitle(info.fileName());

    // Everything the file holds goes through the controls; the prefix switch comes back as text to
    // be applied last.
    const QString prefixSwitch = applyJobFile(contents, info.fileName());

    // A short file names no background: the previous job's goes completely.
    backgroundLocated = false;
    // The flag puts OpenForCanvas in reload mode, in which it tries the stored place or asks for
    // the file. The flag is reset at once so that the toolbar's import shows its own dialog.
    if (contents.fullPath && !nameoffile.isEmpty()) {
        import_savedbackground = 1;
        OpenForCanvas();
        import_savedbackground = 0;
    } else {
        removeBackgroundMethod();
    }
    showBackgroundState();
    // An opening rewrites the side file with ',' whatever layout the file had.
    rewriteSideFile(QLatin1Char(','));
    // The switch is compared case-insensitively: "TRUE" checks the box, "False" clears it, and any
    // other text leaves it as the file's controls left it.
    if (prefixSwitch.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        CheckBoxpreface->setChecked(false);
    else if (prefixSwitch.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        CheckBoxpreface->setChecked(true);
    // Every opened job starts at zoom row 2, scrolled to its top left corner.
    selectRow(zoommenu, 2);
    ScrollBarwide->setValue(0);
    ScrollBarTall->setValue(0);
    // Cleared last, so that the prefix switch applied above does not leave a freshly opened job
    // marked as changed.
    refreshPageDisplays();
    // A full file counts as changed only when its background was located at a new place, so that
    // Quit offers to save that place. After a short file the flag stays as the change handlers
    // left it.
    if (contents.fullPath)
        app->documentchange = backgroundLocated ? 1 : 0;
    quickcanvas->update();
    showJobFontOverride();
    return OpenResult::Opened;
}

// The same save prompt as button_open, except that Don't Save goes straight on to the dialog
// without clearing the changed flag.
void numbering::open2x()
{
    App *app = App::instance();
    if (app->documentchange != 0) {
        const Answer answer = dialogs::question({QStringLiteral("Do you want to save changes to this document before closing?"),
                                                 kSavePromptExplanation, QStringLiteral("Save"),
                                                 QStringLiteral("Don't Save"), QStringLiteral("Cancel"), QString()},
                                                this);
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Action) {
            if (!filesavename.isEmpty())
                quick_save();
            else
                save();
            if (app->returnflag)
                return;
        }
    }
    // The dialog is given no filters, so any file can be chosen.
    const QString path =
        dialogs::openFile(dialogs::FileKind::OpenJob, QStringLiteral("Open v2.X File"), {}, this);
    if (path.isEmpty())
        return;
    QByteArray bytes;
    V2JobContents v;
    QString error;
    // The reason is shown only for a failed byte read; data that is not text shows just the path.
    if (!readJobFileBytes(path, &bytes, &error) || !readV2JobFile(bytes, &v)) {
        dialogs::message(QStringLiteral("The file could not be read as a settings file.\n\n") + QDir::toNativeSeparators(path) +
                             (error.isEmpty() ? QString() : QStringLiteral("\n\n") + error),
                         this);
        return;
    }
    // Row values from a version-2 file go through selectRow, so values outside the menus change
    // nothing.
    selectRow(fontpopup, v.fontRow);
    selectRow(stylepopup, v.styleRow);
    setComboText(fontsize, v.fontSize);
    setText(prefacefield, v.prefix);
    setText(suffixfield, v.suffix);
    setText(start, v.start);
    setText(endingpoint, v.end);
    setText(incrementnumber, v.increment);
    setText(copies, v.copies);
    selectRow(typemenu, v.countDirection);
    selectRow(zeropopup, v.digitsRow);
    // A version-2 file carries 32 positions: left goes into column 6 and top into column 7 of rows
    // 0..31. The add values go into column 1 one row lower, so add[0] lands in row 1 and add[31]
    // in row 32.
    for (int r = 0; r < 32; ++r)
        setCellText(positionslistbox, r, 6, v.left[r]);
    for (int r = 0; r < 32; ++r)
        setCellText(positionslistbox, r, 7, v.top[r]);
    for (int r = 0; r < 32; ++r)
        setCellText(positionslistbox, r + 1, 1, v.add[r]);
    // The add values were written after the ranges were computed.
    positionsTableEdited();
}

// ---- background ----

void numbering::OpenForCanvas()
{
    // There are two modes: reloading the background an opened job names (import_savedbackground
    // set), or importing one chosen from the toolbar or menu.
    QString path;
    if (import_savedbackground) {
        // Only a regular file reloads by itself; anything else counts as missing.
        bool locating = false;
        // An existing regular file at the stored place reloads without asking; a missing path, a
        // folder or anything else leads to the locate prompt.
        if (!pdfpath.isEmpty() && QFileInfo(pdfpath).isFile()) {
            path = pdfpath;
        } else {
            const Answer answer = dialogs::question({QStringLiteral("Please locate the background image named ") + nameoffile,
                                                     QString(), QStringLiteral("Locate File"), QString(),
                                                     QStringLiteral("Cancel"), QString()},
                                                    this);
            // Cancel leaves path empty, so the import below is skipped and the background is kept
            // unloaded.
            if (answer == Answer::Action) {
                path = dialogs::openFile(dialogs::FileKind::Background, QStringLiteral("Import Background"),
                                         backgroundFilters(), this);
                locating = true;
            }
        }
        // A file the user picked that cannot be read is refused as an import would be; the job
        // keeps the background it names either way.
        const bool imported =
            !path.isEmpty() &&
            importBackgroundFile(path, locating ? BackgroundRefusal::Import : BackgroundRefusal::JobKeepsIt);
        if (!imported) {
            // Not located, not readable, or its reading stopped: the job keeps naming its
            // background where it was stored, so that a save keeps it and the next opening reads
            // it again.
            keepBackgroundUnloaded(nameoffile, pdfpath);
        } else if (locating) {
            // Found at a new place: the job's stored place changed, so Quit asks to keep it.
            backgroundLocated = true;
            markJobChanged();
        }
        showBackgroundState();
        return;
    }
    // A cancelled dialog keeps the current background whole.
    path = dialogs::openFile(dialogs::FileKind::Background, QStringLiteral("Import Background"), backgroundFilters(),
                             this);
    if (!path.isEmpty() && importBackgroundFile(path))
        markJobChanged();
    showBackgroundState();
}

// After this, pdfpath is empty while nameoffile is not, which is the state in which gatherJob
// saves unfoundBackgroundPath as the background's place.
void numbering::keepBackgroundUnloaded(const QString &name, const QString &storedPath)
{
    releaseBackgroundPicture();
    nameoffile = name;
    unfoundBackgroundPath = storedPath;
    pdfpath.clear();
    backgroundtag = 0;
    showBackgroundState();
}

void numbering::showBackgroundState()
{
    // The import button becomes Remove Background and the view menu item appears only while the
    // window has a background.
    const bool has = hasBackground();
    if (numberToolbar1 && numberToolbar1->ImportItem) {
        numberToolbar1->ImportItem->setText(has ? QStringLiteral("Remove Background") : QStringLiteral("Import Background"));
        numberToolbar::setPicture(numberToolbar1->ImportItem, has ? QStringLiteral("toolbar_removeBackground_set")
                                                                  : QStringLiteral("toolbar_importBackground_set"));
    }
    if (QAction *item = ViewShowBackground()) {
        // The item text follows backgroundtag: 1 offers to hide the background and 0 offers to
        // show it.
        item->setText(!has ? QStringLiteral("No Background to Show or Hide")
                      : backgroundtag != 0 ? QStringLiteral("Hide Imported Background")
                                           : QStringLiteral("Show Imported Background"));
        item->setVisible(has);
    }
    if (backgroundcanvas) {
        // The canvas backdrop follows backgroundtag, while the canvas itself is shown only when
        // there is a background.
        backgroundcanvas->setBackdrop(backgroundtag != 0 ? QStringLiteral("backgroundon") : QStringLiteral("backgroundoff"));
        backgroundcanvas->setVisible(has);
    }
    // The label has three states: a loaded background, a named background that could not be
    // loaded, or none.
    if (nameofbackground) {
        if (has)
            nameofbackground->setText(nameoffile + QStringLiteral(" as background"));
        else if (backgroundNotLoaded())
            nameofbackground->setText(QStringLiteral("“%1” (not loaded)").arg(nameoffile));
        else
            nameofbackground->setText(QStringLiteral("No Background Selected"));
    }
    // Menu availability is recomputed after every background change, so menu items match the state
    // just shown.
    MenuBar1::instance()->updateAvailability();
    if (numberToolbar1)
        numberToolbar1->update();
}

bool numbering::importBackgroundFile(const QString &path, BackgroundRefusal refusal)
{
    // Read on a thread of its own: a large picture or PDF takes seconds, and the window keeps
    // painting meanwhile (Stop keeps the current background).
    struct Reading {
        BackgroundLoad load;
        QStringList messages;
    };
    const auto reading = std::make_shared<Reading>();
    // The worker gets the path and these two values captured by value and touches no member of the
    // window.
    const int resolution = layoutResolution, dpi = masterdpi;
    const bool finished = runOffThread(this, QStringLiteral("Reading the background “%1”…").arg(QFileInfo(path).fileName()),
                                       [reading, path, resolution, dpi] {
                                           reading->load = loadBackground(path, resolution, dpi, [&](const QString &m) {
                                               reading->messages << m;
                                           });
                                       });
    // A reading that did not finish changes nothing in the window and drops its messages.
    if (!finished)
        return false;
    // Messages from the worker are added to errorstring only here, back on the window's thread.
    errorstring << reading->messages;
    BackgroundLoad load = std::move(reading->load);
    // On failure the window keeps its current background state; only the message differs with the
    // refusal kind.
    if (!load.ok) {
        // The message names the file it could not read.
        if (refusal == BackgroundRefusal::JobKeepsIt)
            dialogs::message(MessageRequest{QStringLiteral("The background “%1” could not be read. The job still names "
                                                           "it: a save keeps it, and the next opening tries it again.")
                                                .arg(QFileInfo(path).fileName()),
                                            QDir::toNativeSeparators(path) + QStringLiteral("\n\n") + load.message,
                                            QString()},
                             this);
        else
            dialogs::message(MessageRequest{load.message, QDir::toNativeSeparators(path), QString()}, this);
        return false;
    }
    // Only a successful reading replaces the background: its name, native absolute path, picture,
    // PDF flag and rendering resolution.
    const QFileInfo info(path);
    nameoffile = info.fileName();
    imagefilename = info.fileName();
    pdfpath = QDir::toNativeSeparators(info.absoluteFilePath());
    imageFolderItem = pdfpath;
    unfoundBackgroundPath.clear();
    backimage = load.image;
    isPDF = load.isPdf ? 1 : 0;
    backimageDpi = load.renderDpi;
    // Levels from the previous background are discarded before the new scaling starts.
    backgroundLevels = BackgroundLevels();
    if (load.isPdf)
        pdfpagecount = load.pageCount;
    // The worker makes the chain of halvings; a PDF is also rescaled here at once.
    startBackgroundScaling();
    if (load.isPdf)
        UpdatePicBuffer();
    // A newly read background is shown at once.
    backgroundtag = 1;
    showBackgroundState();
    quickcanvas->update();
    return true;
}

// ---- new job ----

numbering::SaveFirst numbering::offerToSaveChangedJob()
{
    // Returns to startNewJob what happened: nothing to save, saved, discarded or cancelled.
    App *app = App::instance();
    if (app->documentchange == 0)
        return SaveFirst::Unchanged;
    const Answer answer = dialogs::question({QStringLiteral("Do you want to save your numbering settings?"),
                                             kSavePromptExplanation, QStringLiteral("Save"),
                                             QStringLiteral("Don't Save"), QStringLiteral("Cancel"), QString()},
                                            this);
    // Any answer other than Save or Don't Save, a closed prompt included, cancels the new job.
    if (answer == Answer::Alternate)
        return SaveFirst::Discarded;
    if (answer != Answer::Action)
        return SaveFirst::Cancelled;
    // The wait cursor stays on after a successful save; newJobReset with AfterSaving removes it.
    // Only a failed save removes it here.
    setCursor(Qt::WaitCursor);
    showPositionsPage(this);
    // The quick save is used only when the title equals the file name ignoring case ("Job.qx5" and
    // "job.qx5" match); otherwise the save dialog asks.
    if (jobTitle().compare(filesavename, Qt::CaseInsensitive) == 0)
        quick_save();
    else
        save();
    if (app->returnflag) {
        unsetCursor();
        return SaveFirst::Cancelled;
    }
    return SaveFirst::Saved;
}

// After this the job has no file: button_save shows the dialog and the dialogs no longer start in
// the old folder.
void numbering::forgetJobFile()
{
    filesavename.clear();
    filesavepath.clear();
    setWindowTitle(kUntitled);
}

void numbering::button_new() { startNewJob(offerToSaveChangedJob()); }

// Cancelled only repaints. Every other answer resets the job, loads the preferences and refreshes
// the page displays before clearing the changed flag.
void numbering::startNewJob(SaveFirst answer)
{
    App *app = App::instance();
    switch (answer) {
    case SaveFirst::Unchanged:
        newJobReset(NewJobReset::Unchanged);
        loadPrefs();
        refreshPageDisplays();
        app->documentchange = 0; // the preferences' defaults ran the change handlers
        update();
        return;
    case SaveFirst::Saved:
        newJobReset(NewJobReset::AfterSaving);
        break;
    case SaveFirst::Discarded:
        newJobReset(NewJobReset::AfterDiscarding);
        break;
    case SaveFirst::Cancelled:
        update();
        return;
    }
    loadPrefs();
    refreshPageDisplays();
    // The preferences' defaults ran the controls' change handlers; a new job still starts clean.
    app->documentchange = 0;
    update();
}

// The steps of a reset are built as lambdas, and each variant runs its own selection of them in
// its own order.
void numbering::newJobReset(NewJobReset variant)
{
    App *app = App::instance();
    // The values match JobRecord's defaults: 1 to 500, one copy, step 1, three digits with leading
    // zeros, size 16, and the "No. " prefix on.
    auto fieldSet = [this] {
        setText(start, QStringLiteral("1"));
        setText(endingpoint, QStringLiteral("500"));
        setText(copies, QStringLiteral("1"));
        setText(incrementnumber, QStringLiteral("1"));
        selectRow(typemenu, 0);
        selectRow(zeropopup, 2);
        setChecked(zerobox, true);
        selectRow(fontpopup, 0);
        selectRow(stylepopup, 0);
        setComboText(fontsize, QStringLiteral("16"));
        selectRow(sizePopupMenu, 0);
        setChecked(CheckBoxpreface, true);
        setText(prefacefield, QStringLiteral("No. "));
        setChecked(CheckBox2, false);
        setText(suffixfield, QString());
        selectRow(numtype, 0);
        setText(skipnumbering, QStringLiteral("0"));
        setChecked(includebackgroundforskip, true);
        setText(graphicleft, QStringLiteral("0"));
        setText(graphicdown, QStringLiteral("0"));
        setComboText(rasterField, QStringLiteral("300"));
        selectRow(colorpicker, 0);
    };
    // Column 4 of every row takes the font size field's text at the moment rows runs, so its value
    // depends on whether fieldSet ran first.
    auto rows = [this] {
        const QString size = fontsize->currentText();
        for (int r = 0; r < kRows; ++r) {
            setCellText(positionslistbox, r, 1, QStringLiteral("0"));
            setCellText(positionslistbox, r, 2, QStringLiteral("--"));
            setCellText(positionslistbox, r, 3, QStringLiteral("--"));
            setCellText(positionslistbox, r, 4, size);
            setCellText(positionslistbox, r, 5, QStringLiteral("0"));
            setCellText(positionslistbox, r, 6, QString());
            setCellText(positionslistbox, r, 7, QString());
            setCellText(positionslistbox, r, 8, QStringLiteral("No"));
        }
        // Row 0 gets the range 1 to 500 after the loop has set "--" in every row.
        setCellText(positionslistbox, 0, 2, QStringLiteral("1"));
        setCellText(positionslistbox, 0, 3, QStringLiteral("500"));
    };
    // The first position is placed at 1, 1 in columns 6 and 7.
    auto firstRowPlace = [this] {
        setCellText(positionslistbox, 0, 6, QStringLiteral("1"));
        setCellText(positionslistbox, 0, 7, QStringLiteral("1"));
    };
    auto selectFirstRow = [this] {
        setCellText(positionslistbox, 0, 1, QStringLiteral("0"));
        quickcanvas->update();
        positionslistbox->selectRow(0);
    };
    // Each variant calls this after row 0 has been selected, so the labels read position #1.
    auto hints = [this] {
        // The labels name the selected row, as every other writer of them does.
        const int n = positionslistbox->currentRow() + 1;
        remindertext->setText(QStringLiteral("Click to specify the location of position #") + QString::number(n));
        positionlargetext->setText(QStringLiteral("Position ") + QString::number(n));
    };
    // A new job has no background at all, its name and scaled copy included.
    auto backgroundGroup = [this] { removeBackgroundMethod(); };
    auto variableData = [this] { removeVariableData(); };
    // Column 8 is hidden and more fonts is switched off together.
    auto singleColumnSet = [this] {
        positionslistbox->setColumnHidden(8, true);
        setChecked(morefonts, false);
    };
    // The single shot timer is started with whatever interval it already has.
    auto layoutView = [this] {
        ScrollBarwide->setValue(0);
        ScrollBarTall->setValue(0);
        selectRow(zoommenu, 2);
        Timer1->setSingleShot(true);
        Timer1->start();
    };
    // The file name and the changed flag are cleared, while filesavepath is left as it was.
    auto clearIdentity = [this, app] {
        filesavename.clear();
        app->documentchange = 0;
    };

    switch (variant) {
    // With nothing to save, the page fields show widthval and heightval in the locale's format,
    // and wide is set only when the width exceeds the height.
    case NewJobReset::Unchanged: {
        clearToolbarHighlight();
        fieldSet();
        setCellText(positionslistbox, 0, 2, QStringLiteral("1"));
        setCellText(positionslistbox, 0, 3, QStringLiteral("500"));
        setText(pwidth, numberText(widthval, QLocale()));
        setText(pheight, numberText(heightval, QLocale()));
        const bool wide = widthval > heightval;
        setChecked(tallbutton, !wide);
        setChecked(widebutton, wide);
        rows();
        app->comments_string.clear();
        setWindowTitle(kUntitled);
        setCellText(positionslistbox, 0, 1, QStringLiteral("0"));
        firstRowPlace();
        quickcanvas->update();
        positionslistbox->selectRow(0);
        hints();
        backgroundGroup();
        variableData();
        // The page is then set to 612 × 792 points, portrait.
        app->papertypeindex = 13;
        pageorientation_style = 1;
        QX_PageHeight = 792.0f;
        QX_PageWidth = 612.0f;
        clearIdentity();
        break;
    }
    // After a save, the paper size comes from Defaultpapersize instead of the explicit values.
    case NewJobReset::AfterSaving:
        rows();
        app->comments_string.clear();
        singleColumnSet();
        firstRowPlace();
        fieldSet();
        selectFirstRow();
        backgroundGroup();
        variableData();
        hints();
        filesavename.clear();
        setWindowTitle(kUntitled);
        app->documentchange = 0;
        Defaultpapersize();
        layoutView();
        unsetCursor();
        break;
    // Discarding also turns the grid off and renames its menu item to match.
    case NewJobReset::AfterDiscarding:
        setCursor(Qt::WaitCursor);
        showPositionsPage(this);
        fieldSet();
        rows();
        positionslistbox->setColumnHidden(8, true);
        app->comments_string.clear();
        setWindowTitle(kUntitled);
        setChecked(morefonts, false);
        firstRowPlace();
        selectFirstRow();
        hints();
        backgroundGroup();
        variableData();
        clearIdentity();
        Defaultpapersize();
        gridtag = 0;
        gridcanvas->setBackdrop(QStringLiteral("gridoff"));
        if (QAction *item = MenuBar1::instance()->item(QStringLiteral("ViewShowGrid")))
            item->setText(QStringLiteral("Show Grid"));
        layoutView();
        unsetCursor();
        break;
    }
    // Whichever variant ran, the window ends unmarked as modified.
    setWindowModified(false);
}

void numbering::wireJobFiles()
{
    // File dialogs start beside the current job, else in Documents.
    dialogs::setStartingFolderProvider([] {
        // There may be no window yet, and a job without a file gives an empty folder, so the
        // dialogs fall back to Documents.
        const numbering *w = numbering::existing();
        return w && !w->filesavepath.isEmpty() ? QFileInfo(w->filesavepath).absolutePath() : QString();
    });
    // Background scaling is ended when the application is about to quit.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &numbering::endBackgroundScaling);
}
