// Loading the preferences: the file into the preferences window, the job's defaults into the main
// window, and the preferred font once the font menus are filled.
#include "mainwindow/numbering.h"

#include "app/app.h"
#include "job/pagesetup.h"
#include "job/textstyle.h"
#include "prefs/prefsfile.h"
#include "prefs/prefwindow.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"

#include <QAction>
#include <QSignalBlocker>

using namespace quintora;

namespace {

bool inRange(int value, int first, int last) { return value >= first && value <= last; }

// Selects a row only when the menu has it; anything else keeps the current row.
void selectRow(QComboBox *menu, int row)
{
    if (menu && inRange(row, 0, menu->count() - 1))
        menu->setCurrentIndex(row);
}

const char *const segmentPictures[3][3] = {
    {"leftjustificationlight", "centerjustificationdark", "rightjustificationdark"},
    {"leftjustificationdark", "centerjustificationlight", "rightjustificationdark"},
    {"leftjustificationdark", "centerjustificationdark", "rightjustificationlight"},
};

void applyAlignment(numbering *w, prefwindow *p, int a)
{
    if (!inRange(a, 0, 2))
        return;
    if (SegmentedControl *panel = w->AlignmentControlPanel) {
        panel->setSelectedIndex(-1);
        panel->setSelectedIndex(a);
        for (int i = 0; i < 3 && i < panel->count(); ++i)
            panel->setPicture(i, QLatin1String(segmentPictures[a][i]));
    }
    p->selectAlignment(a);
    w->textAlignment = a;
}

// The stored width and height in points, in the stored unit.
double storedSidePoints(const QString &text, const PrefsRecord &r)
{
    return textToNumber(text) * pageFieldPointsPerUnit(r.unit == centimetresUnit ? centimetresUnit : 0);
}

// A stored size no page can hold (none at all, or beyond what a PDF page takes) is ignored.
bool storedSizeFits(const PrefsRecord &r)
{
    return pageSideFits(storedSidePoints(r.width, r)) && pageSideFits(storedSidePoints(r.height, r));
}

// The job's page from the stored paper row and orientation. A "Custom" size is taken as the
// preferences window holds it: in the stored unit and already in the chosen orientation.
void applyPage(numbering *w, const PrefsRecord &r)
{
    float width = 0, height = 0;
    if (isPaperRow(r.paper)) {
        const float s = paperShortSide(r.paper);
        const float l = paperLongSide(r.paper);
        width = 72.0f * (r.tall ? s : l);
        height = 72.0f * (r.tall ? l : s);
    } else if (r.paper == customPaperRow && storedSizeFits(r)) {
        width = float(storedSidePoints(r.width, r));
        height = float(storedSidePoints(r.height, r));
    } else {
        return;
    }
    App::instance()->papertypeindex = r.paper;
    w->pageorientation_style = r.tall ? 1 : 0;
    w->QX_PageWidth = width;
    w->QX_PageHeight = height;
}

void applyMagnet(numbering *w, prefwindow *p, int m)
{
    if (!inRange(m, 0, 6))
        return;
    p->magPopUp->setCurrentIndex(m);
    for (int i = 0; i <= 6; ++i)
        if (QAction *item = w->MenuMagnetic(i))
            item->setChecked(i == m);
    static const float distances[7] = {0.0f, 0.10f, 0.25f, 0.50f, 1.00f, 1.50f, 2.00f};
    if (m == 0) {
        w->magnetValue = false;
    } else {
        w->magValue = distances[m];
        w->magnetValue = true;
    }
}

void applyRecord(numbering *w, prefwindow *p, const PrefsRecord &r)
{
    if (inRange(r.unit, 0, 1)) {
        p->scalepopup->setCurrentIndex(r.unit);
        // The job takes the preferred unit itself: at start-up the preferences window's change
        // finds no main window yet, and on New that window may already show the unit.
        if (w->newscale)
            w->newscale->setCurrentIndex(r.unit);
    }
    p->CheckBox1->setChecked(r.checkUpdates);
    selectRow(p->savewhere, r.saveWhere);
    prefwindow::setRadio(p->specifynamecheck, r.specifyName);
    prefwindow::setRadio(p->autosaveradial, r.autoSave);
    p->launchpdfcheck->setChecked(r.launchPdf);
    p->timestampcheck->setChecked(r.timeStamp);
    if (inRange(r.paper, 0, paperRowCount - 1))
        w->pagesetup_style = r.paper;
    if (const int font = prefsFontRow(r.font); font >= 0)
        w->pref_fontvalue = font;
    // A size no page can hold, written by hand or by an older version, is ignored.
    if (mainTextSizeFits(r.fontSize, w->sizePopupMenu->currentIndex())) {
        w->fontsize->setCurrentText(r.fontSize);
        p->preffontsize->setCurrentText(r.fontSize);
    }
    p->filepathname->setText(r.folder);
    applyAlignment(w, p, r.alignment);

    w->CheckBoxpreface->setChecked(r.prefixOn);
    w->prefacefield->setText(r.prefix);
    w->CheckBox2->setChecked(r.suffixOn);
    w->suffixfield->setText(r.suffix);
    selectRow(w->zeropopup, r.digits);
    w->zerobox->setChecked(r.leadingZeros);

    p->CheckBoxpreface->setChecked(r.prefixOn);
    p->prefacefield->setText(r.prefix);
    p->CheckBoxSuffix->setChecked(r.suffixOn);
    p->suffixfield->setText(r.suffix);
    selectRow(p->zeropopup, r.digits);
    p->zerobox->setChecked(r.leadingZeros);
    prefwindow::setRadio(p->tallbutton, r.tall);
    prefwindow::setRadio(p->widebutton, r.wide);
    if (storedSizeFits(r)) {
        p->pwidth->setText(r.width);
        p->pheight->setText(r.height);
    }

    applyPage(w, r);
    selectRow(p->defaultpapersize, r.paper);

    if (inRange(r.quality, 0, 2)) {
        // Loading is no change of the user's: the restart warning stays as it is.
        const QSignalBlocker quiet(p->ResolutionPopupMenu);
        p->ResolutionPopupMenu->setCurrentIndex(r.quality);
        w->layoutResolution = r.quality == 0 ? 1 : r.quality == 1 ? 2 : 4;
    }
    if (inRange(r.scrollWheel, 0, 1)) {
        p->scrollPopUp->setCurrentIndex(r.scrollWheel);
        w->quickLayoutScrollWheel = r.scrollWheel;
    }
    applyMagnet(w, p, r.magnet);
}

// No file yet: a few controls take the defaults, and the file gets the default record, which
// the next load applies in full.
void writeDefaultRecord(numbering *w, prefwindow *p)
{
    p->defaultpapersize->setCurrentIndex(letterPaperRow);
    App::instance()->papertypeindex = letterPaperRow;
    p->CheckBox1->setChecked(true);
    prefwindow::setRadio(p->specifynamecheck, true);
    prefwindow::setRadio(p->autosaveradial, false);
    w->pageorientation_style = 1;
    prefwindow::setRadio(p->tallbutton, true);
    prefwindow::setRadio(p->widebutton, false);
    w->QX_PageWidth = 612.0f;
    w->QX_PageHeight = 792.0f;
    // The first start shows exactly what it writes.
    const PrefsRecord record = defaultPrefsRecord();
    QString error;
    if (!writePrefsFile(record, prefsFilePath(), &error))
        dialogs::message(error, w);
    applyRecord(w, p, record);
    w->layoutResolution = 2;
    w->magValue = 0.25f;
    applyMagnet(w, p, defaultPrefsRecord().magnet);
}

} // namespace

void numbering::wirePreferences()
{
    connect(Timer3, &QTimer::timeout, this, &numbering::Timer3_Action);
}

void numbering::loadPrefs()
{
    prefwindow *p = prefwindow::instance();
    const PrefsFileRead read = readPrefsFile();
    p->storedFileUnreadable = read.state == PrefsFileState::Damaged;
    if (read.state == PrefsFileState::Missing)
        writeDefaultRecord(this, p);
    else
        // A damaged file gives the default record; it stays on disk until the next save.
        applyRecord(this, p, read.record);
    p->hide();
    Timer3->start();
    ResizingMethod();
}

void numbering::Timer3_Action()
{
    // The preferred font belongs to the start-up, New or Revert that armed the timer, each of which
    // leaves the job clean itself: its change handlers mark nothing, and an edit made meanwhile stays.
    App *app = App::instance();
    const int changed = app->documentchange;
    prefwindow *p = prefwindow::instance();
    selectRow(p->prefsfontmenu, pref_fontvalue);
    selectRow(fontpopup, pref_fontvalue);
    stepPastDotNames(fontpopup);
    app->documentchange = changed;
}
