/*
 * Tests how the main window's loadPrefs turns the preferences file into job settings,
 * preference-window controls and the App copies. The numbering and prefwindow singletons live
 * across tests, so SetUp deletes the file to start from the no-file case, and TearDown stops
 * Timer3 and hides the window that loadPrefs can leave behind. Each test writes a PrefsRecord with
 * writePrefsFile, calls loadPrefs, then checks widgets and fields; the job's font selection is
 * finished later by Timer3_Action. Missing files get the defaults written, damaged files get the
 * defaults without a write, and stored values outside their menus or too big for a page keep what
 * the previous load set.
 */
#include "job/fontlist.h"
#include "job/pagesetup.h"
#include "app/app.h"
#include "mainwindow/numbering.h"
#include "prefs/prefsfile.h"
#include "prefs/prefwindow.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace quintora;
using quintora::test::ScriptedDialogs;

namespace {

// Reads a whole file, or returns an empty array when it cannot be opened, so a missing file
// compares equal to no bytes.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LoadPrefs : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = numbering::instance();   // its opening loads (and so writes) the preferences
        p = prefwindow::instance();
        // The singletons outlive each test, so the file is removed here rather than the objects
        // rebuilt; a test that does not save first meets the no-file path.
        QFile::remove(prefsFilePath());
        // The stored digit count is applied as a row of this popup, which can be empty in a bare
        // test setup, so ten rows are added once to make rows 2 and 5 selectable.
        if (w->zeropopup->count() == 0)
            for (int i = 1; i <= 10; ++i)
                w->zeropopup->addItem(QString::number(i));
    }
    void TearDown() override
    {
        // loadPrefs leaves Timer3 running to finish the font choice; stopping it keeps a pending
        // tick from touching the next test's state.
        w->Timer3->stop();
        p->hide();
    }
    // The ASSERT returns only from this helper, but it still marks the test failed when the write
    // fails.
    void save(const PrefsRecord &r) { ASSERT_TRUE(writePrefsFile(r)); }

    ScriptedDialogs dialogs;
    numbering *w = nullptr;
    prefwindow *p = nullptr;
};

// Every field the tests inspect differs from its default, so each loaded value can be traced to
// the file; paper 3 gives a job page of 6.93 by 9.85 inches, 498.96 by 709.2 points.
PrefsRecord unusual()
{
    PrefsRecord r;
    r.checkUpdates = false;
    r.saveWhere = 1;
    r.specifyName = false;
    r.autoSave = true;
    r.launchPdf = false;
    r.timeStamp = true;
    r.paper = 3;            // "B5"
    r.font = 3.9f;
    r.fontSize = QStringLiteral("18");
    r.prefixOn = false;
    r.prefix = QStringLiteral("T-");
    r.suffixOn = true;
    r.suffix = QStringLiteral("/x");
    r.digits = 5;
    r.leadingZeros = false;
    r.folder = QStringLiteral("/tmp/out");
    r.alignment = 1;
    r.quality = 2;
    r.scrollWheel = 1;
    r.magnet = 4;
    return r;
}

} // namespace

TEST_F(LoadPrefs, NoFileWritesTheDefaultRecord)
{
    // These edits must be overwritten, which shows the defaults are applied to the job and not
    // only written.
    w->prefacefield->setText(QStringLiteral("Changed"));
    w->fontsize->setCurrentText(QStringLiteral("13"));
    w->loadPrefs();
    // The default record with fontconfig's sans-serif face, written and shown at once.
    PrefsRecord expected = defaultPrefsRecord();
    // The default record names font row 0, but loadPrefs stores the sans-serif row when one is
    // found; with none, max(sans, 0) falls back to row 0.
    const int sans = sansSerifFontRow();
    if (sans >= 0)
        expected.font = float(sans);
    EXPECT_EQ(installedFonts()[size_t(std::max(sans, 0))].family, QStringLiteral("DejaVu Sans"));
    // Comparing bytes shows the file was written at once, with the adjusted font row, instead of
    // waiting for a save.
    EXPECT_EQ(fileBytes(prefsFilePath()), *encodePrefs(expected));
    EXPECT_EQ(w->pref_fontvalue, std::max(sans, 0));
    EXPECT_EQ(w->fontsize->currentText(), QStringLiteral("24"));
    // 36 fixed bytes plus the default texts "24", "No. ", "8.5" and "11" (2 + 4 + 3 + 2 bytes)
    // give 47.
    EXPECT_EQ(fileBytes(prefsFilePath()).size(), 47);
    // 8.5 by 11 inches at 72 points per inch is 612 by 792 points.
    EXPECT_EQ(w->QX_PageWidth, 612.0f);
    EXPECT_EQ(w->QX_PageHeight, 792.0f);
    EXPECT_EQ(w->pageorientation_style, 1);
    EXPECT_EQ(App::instance()->papertypeindex, 13);
    EXPECT_EQ(w->layoutResolution, 2);
    EXPECT_EQ(w->magValue, 0.25f);
    EXPECT_EQ(w->prefacefield->text(), QStringLiteral("No. "));
    EXPECT_TRUE(p->tallbutton->isChecked());
    EXPECT_TRUE(p->CheckBox1->isChecked());
    EXPECT_EQ(p->pwidth->text(), QStringLiteral("8.5"));
    EXPECT_EQ(p->pheight->text(), QStringLiteral("11"));
    EXPECT_FALSE(p->isVisible());
    // The job's font popup still has to be set, so the timer is left running.
    EXPECT_TRUE(w->Timer3->isActive());
}

TEST_F(LoadPrefs, SavedFileGivesTheJobItsDefaults)
{
    save(unusual());
    p->show();
    // Loading must hide a preferences window that was open.
    w->loadPrefs();
    EXPECT_FALSE(p->isVisible());

    // The job.
    EXPECT_EQ(w->fontsize->currentText(), QStringLiteral("18"));
    EXPECT_FALSE(w->CheckBoxpreface->isChecked());
    EXPECT_EQ(w->prefacefield->text(), QStringLiteral("T-"));
    EXPECT_TRUE(w->CheckBox2->isChecked());
    EXPECT_EQ(w->suffixfield->text(), QStringLiteral("/x"));
    // The stored digits value is used as a row index, so 5 selects row 5.
    EXPECT_EQ(w->zeropopup->currentIndex(), 5);
    EXPECT_FALSE(w->zerobox->isChecked());
    EXPECT_EQ(w->textAlignment, 1);
    EXPECT_EQ(w->AlignmentControlPanel->selectedIndex(), 1);
    // The selected segment shows its light picture and the others their dark ones.
    EXPECT_EQ(w->AlignmentControlPanel->picture(1), QStringLiteral("centerjustificationlight"));
    EXPECT_EQ(w->AlignmentControlPanel->picture(0), QStringLiteral("leftjustificationdark"));
    EXPECT_EQ(w->pagesetup_style, 3);
    EXPECT_EQ(App::instance()->papertypeindex, 3);
    EXPECT_EQ(w->pageorientation_style, 1);
    // The job takes B5's height from the orientation table, 9.85 inches, while the window below
    // keeps the paper choice's 9.83.
    EXPECT_EQ(w->QX_PageWidth, 72.0f * 6.93f);
    EXPECT_EQ(w->QX_PageHeight, 72.0f * 9.85f);
    EXPECT_EQ(w->pref_fontvalue, 3);
    EXPECT_EQ(w->layoutResolution, 4);
    EXPECT_EQ(w->quickLayoutScrollWheel, 1);
    EXPECT_TRUE(w->magnetValue);
    // Magnet 4 gives a magnification of 1.0, against 0.25 for the default record.
    EXPECT_EQ(w->magValue, 1.0f);
    // MenuMagnetic can return no action, so the menu checks run only when it exists.
    if (QAction *item = w->MenuMagnetic(4)) {
        EXPECT_TRUE(item->isChecked());
        EXPECT_FALSE(w->MenuMagnetic(0)->isChecked());
    }

    // The store, and the copies the export indicator shows.
    EXPECT_EQ(p->AlignmentPref, 1);
    EXPECT_EQ(p->alignmentSegmentPicture(1), QStringLiteral("centerjustificationlight"));
    EXPECT_TRUE(p->autosaveradial->isChecked());
    EXPECT_FALSE(p->specifynamecheck->isChecked());
    // autoSave on with specifyName off gives specifycustomlocation true, the same mapping the
    // window applies when its buttons change.
    EXPECT_EQ(App::instance()->specifycustomlocation, true);
    EXPECT_EQ(App::instance()->savelocationindex, 1);
    EXPECT_EQ(App::instance()->customfilepath, QStringLiteral("/tmp/out"));
    EXPECT_EQ(p->pwidth->text(), QStringLiteral("6.93"));   // the paper choice's own B5
    EXPECT_EQ(p->pheight->text(), QStringLiteral("9.83"));
    // A table paper disables the size fields; only the custom paper enables them.
    EXPECT_FALSE(p->pwidth->isEnabled());
    EXPECT_TRUE(p->WarnLabel->isHidden());

    // Saved again untouched, the record comes back but for the recomputed table size.
    PrefsRecord expected = unusual();
    expected.font = -1.0f;   // no font row until Timer3 has selected one
    // unusual() leaves width and height at their defaults, while the window now holds the paper
    // choice's B5 texts, so the expected record takes those.
    expected.width = QStringLiteral("6.93");
    expected.height = QStringLiteral("9.83");
    PrefsRecord actual = p->storeRecord();
    // With font rows present the selection depends on the installed fonts, so the font field is
    // left out of the comparison by copying it across.
    if (p->prefsfontmenu->count() > 0)
        actual.font = expected.font;
    EXPECT_EQ(actual, expected);
}

TEST_F(LoadPrefs, OrientationAndCustomPages)
{
    // Only the orientation flags differ from the defaults, so US Letter comes back turned to 792
    // by 612 with orientation style 0.
    PrefsRecord wide;
    wide.tall = false;
    wide.wide = true;
    save(wide);
    w->loadPrefs();
    EXPECT_EQ(w->QX_PageWidth, 792.0f);
    EXPECT_EQ(w->QX_PageHeight, 612.0f);
    EXPECT_EQ(w->pageorientation_style, 0);
    EXPECT_TRUE(p->widebutton->isChecked());

    // A custom size is taken as the window holds it, with a point or a comma.
    PrefsRecord custom;
    custom.paper = 15;
    custom.width = QStringLiteral("5");
    // The comma is read as a decimal point: 5 by 7.5 inches times 72 gives 360 by 540 points.
    custom.height = QStringLiteral("7,5");
    save(custom);
    w->loadPrefs();
    EXPECT_EQ(w->QX_PageWidth, 360.0f);
    EXPECT_EQ(w->QX_PageHeight, 540.0f);
    EXPECT_EQ(App::instance()->papertypeindex, 15);
    EXPECT_TRUE(p->pwidth->isEnabled());
    EXPECT_EQ(p->pwidth->text(), QStringLiteral("5"));
    EXPECT_EQ(p->pheight->text(), QStringLiteral("7,5"));

    // A custom size of nothing keeps the page.
    custom.width = QStringLiteral("x");
    save(custom);
    w->loadPrefs();
    EXPECT_EQ(w->QX_PageWidth, 360.0f);
    EXPECT_EQ(w->QX_PageHeight, 540.0f);
}

TEST_F(LoadPrefs, ValuesOutsideTheirMenusAreIgnored)
{
    // The first load sets known values; each wild field below must then leave its control where
    // this load put it.
    save(unusual());
    w->loadPrefs();
    PrefsRecord wild = unusual();
    // Each value lies outside its popup's rows or allowed range, and none of them may move a
    // control.
    wild.unit = 5;
    wild.saveWhere = 9;
    wild.paper = 40;
    wild.font = -1.0f;
    wild.digits = 12;
    wild.alignment = 5;
    wild.quality = -2;
    wild.scrollWheel = 3;
    wild.magnet = 9;
    save(wild);
    w->loadPrefs();
    // The unit popup keeps the row the first load gave it.
    EXPECT_EQ(p->scalepopup->currentIndex(), 0);
    EXPECT_EQ(p->savewhere->currentIndex(), 1);
    EXPECT_EQ(p->defaultpapersize->currentIndex(), 3);
    EXPECT_EQ(w->pagesetup_style, 3);
    EXPECT_EQ(w->QX_PageWidth, 72.0f * 6.93f);
    // A font of -1 names no row, so the earlier row 3 stays.
    EXPECT_EQ(w->pref_fontvalue, 3);
    EXPECT_EQ(w->zeropopup->currentIndex(), 5);
    EXPECT_EQ(p->zeropopup->currentIndex(), 5);
    EXPECT_EQ(w->textAlignment, 1);
    EXPECT_EQ(p->AlignmentPref, 1);
    EXPECT_EQ(w->layoutResolution, 4);
    EXPECT_EQ(p->scrollPopUp->currentIndex(), 1);
    EXPECT_EQ(p->magPopUp->currentIndex(), 4);
    EXPECT_EQ(w->magValue, 1.0f);
}

TEST_F(LoadPrefs, DamagedFileGivesTheDefaultRecordAndIsLeftAlone)
{
    // A valid file is loaded first, so the defaults that follow can only come from the damaged
    // read.
    save(unusual());
    w->loadPrefs();
    QFile f(prefsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garbage");
    f.close();
    w->loadPrefs();
    // The damaged bytes decode to nothing, so every field takes the default record's value in
    // place of the earlier unusual one.
    EXPECT_EQ(w->prefacefield->text(), QStringLiteral("No. "));
    EXPECT_TRUE(w->CheckBoxpreface->isChecked());
    EXPECT_EQ(w->fontsize->currentText(), QStringLiteral("24"));
    EXPECT_EQ(w->zeropopup->currentIndex(), 2);
    EXPECT_EQ(w->textAlignment, 0);
    EXPECT_EQ(w->QX_PageWidth, 612.0f);
    EXPECT_EQ(w->layoutResolution, 2);
    EXPECT_FALSE(w->magnetValue);
    EXPECT_EQ(p->storeRecord().scrollWheel, 0);
    // Unlike the missing-file case, the damaged file is not rewritten with the defaults, and no
    // message is shown.
    EXPECT_EQ(fileBytes(prefsFilePath()), QByteArray("garbage"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LoadPrefs, UnsavedEditsGiveWayToTheFile)
{
    save(unusual());
    w->loadPrefs();
    // Edits made in the window but never saved.
    p->prefacefield->setText(QStringLiteral("Edited"));
    p->savewhere->setCurrentIndex(2);
    w->loadPrefs();
    // loadPrefs replaces the window's contents with the file's, and the job gets the same values.
    EXPECT_EQ(p->prefacefield->text(), QStringLiteral("T-"));
    EXPECT_EQ(w->prefacefield->text(), QStringLiteral("T-"));
    EXPECT_EQ(p->savewhere->currentIndex(), 1);
}

TEST_F(LoadPrefs, PreferredFontAfterStartUp)
{
    // Rows 1 and 2 are period names, which cannot be chosen, so a stored row 1 has to move the
    // job's popup on to row 3.
    const QStringList fonts = {QStringLiteral("Alpha"), QStringLiteral(".Beta"), QStringLiteral(".Gamma"),
                               QStringLiteral("Delta")};
    // The popups are filled only when empty, and the row checks run only then, because installed
    // fonts would otherwise decide the rows.
    const int before = w->fontpopup->count();
    if (before == 0) {
        w->fontpopup->addItems(fonts);
        p->prefsfontmenu->addItems(fonts);
    }
    PrefsRecord r;
    r.font = 1.0f;
    save(r);
    w->loadPrefs();
    EXPECT_EQ(w->pref_fontvalue, 1);
    // Selecting the preferred font is no edit, and a timer never marks an edited job clean.
    for (int changed : {0, 1}) {
        w->fontpopup->setCurrentIndex(0);
        App::instance()->documentchange = changed;
        w->Timer3_Action();
        if (before == 0) {
            EXPECT_EQ(p->prefsfontmenu->currentIndex(), 1);   // the window keeps the stored row
            EXPECT_EQ(w->fontpopup->currentIndex(), 3);
        }
        EXPECT_EQ(App::instance()->documentchange, changed);
        EXPECT_EQ(w->isWindowModified(), changed == 1);
    }

    // A stored row past the end of the list changes no selection.
    r.font = 1e6f;
    save(r);
    w->loadPrefs();
    const int popupRow = w->fontpopup->currentIndex();
    w->Timer3_Action();
    EXPECT_EQ(w->fontpopup->currentIndex(), popupRow);
    if (before == 0) {
        // The added rows are removed again because the popups belong to shared singletons.
        w->fontpopup->clear();
        p->prefsfontmenu->clear();
    }
}

TEST_F(LoadPrefs, PreferredUnitIsTheJobsFromStartUpAndOnNew)
{
    PrefsRecord r;
    r.unit = 1;
    save(r);
    // The job counts as in centimetres only when its unit popup, scale factor, unit label and
    // positions table heading all agree.
    auto inCentimetres = [](numbering *job) {
        return job->newscale->currentIndex() == 1 && job->scalenumber == scaleNumberForUnit(1)
            && job->unitdisplay->text() == QStringLiteral("cm")
            && job->positionslistbox->horizontalHeaderItem(6)->text() == QStringLiteral("cm from Left");
    };

    // Start-up reads the preferences while the main window is still being made.
    delete numbering::existing();
    // Deleting the main window and opening again runs loadPrefs during construction, the start-up
    // path.
    App::instance()->Event_Open();
    w = numbering::instance();
    EXPECT_TRUE(inCentimetres(w));
    EXPECT_EQ(p->scalepopup->currentIndex(), 1);
    w->Event_Activate();
    // Activation shows the page width in the job's unit: 8.5 inches times 2.54 is 21.59 cm.
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("21.59"));
    // Applying the preferred unit at start-up is not counted as an edit.
    EXPECT_EQ(App::instance()->documentchange, 0);

    // New gives the job the preferred unit, also where the preferences already show it.
    w->newscale->setCurrentIndex(0);
    {
        // Blocking signals sets the window's popup to 1 without its change handler, so button_new
        // has to apply the unit itself.
        const QSignalBlocker quiet(p->scalepopup);
        p->scalepopup->setCurrentIndex(1);
    }
    App::instance()->documentchange = 0;
    w->button_new();
    EXPECT_TRUE(inCentimetres(w));
    EXPECT_EQ(App::instance()->documentchange, 0);

    r.unit = 0;
    save(r);
    // button_new reads the file again, so the saved unit 0 reaches both the job and the
    // preferences window.
    w->button_new();
    EXPECT_EQ(w->newscale->currentIndex(), 0);
    EXPECT_EQ(p->scalepopup->currentIndex(), 0);
}

TEST_F(LoadPrefs, EveryWayToTheDefaultsGivesTheSansSerifFont)
{
    // Filling the font list from the host makes sansSerifFontRow meaningful here.
    w->EnumHostFonts();
    const int sans = sansSerifFontRow();
    ASSERT_GT(sans, 0);   // DejaVu Sans, not the first row of the sorted list
    ASSERT_GT(p->prefsfontmenu->count(), sans);
    // Each case reaches the defaults one way; loads says whether loadPrefs must run afterwards or
    // the button has already written the file.
    struct Case {
        const char *what;
        std::function<void()> reach;
        bool loads;
    } cases[] = {
        {"first start", [] { QFile::remove(prefsFilePath()); }, true},
        {"damaged file",
         [] {
             QFile f(prefsFilePath());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("garbage");
         },
         true},
        {"Restore Defaults", [this] { p->restorebutton->click(); }, false},
    };
    for (const Case &c : cases) {
        // Every round starts from row 3 and a Timer3 pass, so reaching the sans-serif row proves
        // the route changed it.
        save(unusual());   // font row 3
        w->loadPrefs();
        w->Timer3_Action();
        c.reach();
        if (c.loads) {
            w->loadPrefs();
            w->Timer3_Action();
            EXPECT_EQ(w->pref_fontvalue, sans) << c.what;
            EXPECT_EQ(w->fontpopup->currentIndex(), sans) << c.what;
        } else {
            // Restore Defaults writes the file itself, so the stored font row is read back in
            // place of a load.
            EXPECT_EQ(prefsFontRow(readPrefsFile().record.font), sans) << c.what;
        }
        EXPECT_EQ(p->prefsfontmenu->currentIndex(), sans) << c.what;
    }
}

// A size above what the main Size field takes (5,000 points would give every row 5,000 and an
// export of blank pages) is ignored: both fields and every row keep what they had.
TEST_F(LoadPrefs, AStoredTextSizeNoPageCanHoldIsIgnored)
{
    // Each case pairs a stored size with the text that must remain: sizes above 1,000 points,
    // fractions past it and exponent forms are refused, while exactly 1000 is taken.
    const struct {
        const char *stored, *kept;
    } cases[] = {
        {"5000", "18"},
        {"1000.5", "18"},
        {"1e9", "18"},
        {"1000", "1000"},
    };
    for (const auto &c : cases) {
        PrefsRecord good;
        good.fontSize = QStringLiteral("18");
        // A valid 18 is loaded first, so a refused size visibly keeps 18.
        save(good);
        w->loadPrefs();
        PrefsRecord bad = good;
        bad.fontSize = QString::fromUtf8(c.stored);
        save(bad);
        w->loadPrefs();
        EXPECT_EQ(w->fontsize->currentText(), QString::fromUtf8(c.kept)) << c.stored;
        EXPECT_EQ(p->preffontsize->currentText(), QString::fromUtf8(c.kept)) << c.stored;
        // maintextsize is the job's numeric size, compared here against the kept text.
        EXPECT_EQ(w->maintextsize, QString::fromUtf8(c.kept).toFloat()) << c.stored;
        // Column 4 of a positions table row carries the size, showing the refused value reached no
        // row.
        EXPECT_EQ(w->positionslistbox->item(127, 4)->text(), QString::fromUtf8(c.kept)) << c.stored;
    }
}

TEST_F(LoadPrefs, AStoredPageNoPageCanHoldIsIgnored)
{
    PrefsRecord good;
    good.width = QStringLiteral("5");
    good.height = QStringLiteral("7,5");
    // Sides are in the case's unit: 500 by 700 inches, 1300 cm, 0.01 inches, -5 and "x" are all
    // refused for the custom paper 15.
    const struct {
        qint16 unit, paper;
        const char *width, *height;
    } cases[] = {
        {0, 15, "500", "700"},
        {1, 15, "20", "1300"},
        {0, 15, "0.01", "11"},
        {0, 15, "-5", "7"},
        {0, 15, "x", "7"},
        {0, 13, "500", "700"},   // a table paper keeps its size and the fields their texts
    };
    for (const auto &c : cases) {
        good.paper = c.paper;
        save(good);
        w->loadPrefs();
        PrefsRecord bad = good;
        bad.unit = c.unit;
        bad.paper = c.paper;
        bad.width = QString::fromUtf8(c.width);
        bad.height = QString::fromUtf8(c.height);
        save(bad);
        w->loadPrefs();
        // Paper 13 ignores the stored sides and keeps its 612 by 792 table page; a refused custom
        // size keeps the 360 by 540 page from the good save.
        const bool table = c.paper != 15;
        EXPECT_EQ(w->QX_PageWidth, table ? 612.0f : 360.0f) << c.width << " x " << c.height;
        EXPECT_EQ(w->QX_PageHeight, table ? 792.0f : 540.0f) << c.width << " x " << c.height;
        EXPECT_EQ(App::instance()->papertypeindex, c.paper);
        // Neither refused text reaches the window's fields.
        EXPECT_NE(p->pwidth->text(), bad.width);
        EXPECT_NE(p->pheight->text(), bad.height);
    }
}
