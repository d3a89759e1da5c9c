/*
 * Tests the preferences window on its own: each test builds a fresh prefwindow after removing the
 * preferences and side files, with ScriptedDialogs recording messages and answering file choosers.
 * Controls are driven as a user would, and the linked fields checked: the paper popup, orientation
 * buttons and unit popup rewrite the width and height fields, export choices are copied into App
 * at once, Save Settings validates then writes both files and hides, and the other closing routes
 * hide without writing. Further tests check limits enforced while typing and that every tab
 * renders in light and dark palettes.
 */
#include "app/app.h"
#include "ui/appearance.h"
#include "prefs/prefsfile.h"
#include "prefs/prefwindow.h"
#include "prefs/sidefile.h"
#include "support/scripteddialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quintora;
using quintora::test::ScriptedDialogs;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PrefWindow : public ::testing::Test {
protected:
    // The files are removed before the window is built, so nothing it reads at construction comes
    // from an earlier test.
    void SetUp() override
    {
        QFile::remove(prefsFilePath());
        QFile::remove(sideFilePath());
        w = std::make_unique<prefwindow>();
    }
    // The font menu starts empty; names with a leading period stand for fonts that cannot be
    // saved.
    void fillFonts(const QStringList &names) { w->prefsfontmenu->addItems(names); }

    // Declared before w, so the window is destroyed while the scripted dialogs are still in place.
    ScriptedDialogs dialogs;
    std::unique_ptr<prefwindow> w;
};

} // namespace

TEST_F(PrefWindow, FreshWindow)
{
    EXPECT_EQ(w->objectName(), QStringLiteral("prefwindow"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Preferences"));
    const QStringList tabs = {QStringLiteral("General "), QStringLiteral("Text"), QStringLiteral("Page Setup"),
                              QStringLiteral("PDF"), QStringLiteral("Quick Layout"), QStringLiteral("Other")};
    ASSERT_EQ(w->TabPanel1->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w->TabPanel1->tabText(i), tabs[i]);
    EXPECT_EQ(w->TabPanel1->currentIndex(), 0);

    // The paper choice ran with neither orientation selected: the long side goes across.
    EXPECT_EQ(w->defaultpapersize->currentText(), QStringLiteral("US Letter"));
    EXPECT_FALSE(w->tallbutton->isChecked());
    EXPECT_FALSE(w->widebutton->isChecked());
    // With no orientation checked, the longer US Letter side, 11, is the width.
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("11"));
    EXPECT_EQ(w->pheight->text(), QStringLiteral("8.5"));
    EXPECT_FALSE(w->pwidth->isEnabled());
    // The picture stays tall even though the fields show the wide page.
    EXPECT_EQ(w->orientbuttonPicture(), QStringLiteral("pagetall"));

    EXPECT_EQ(w->preffontsize->currentText(), QStringLiteral("13"));
    EXPECT_EQ(w->prefacefield->text(), QStringLiteral("No. "));
    EXPECT_EQ(w->zeropopup->currentText(), QStringLiteral("3"));
    EXPECT_EQ(w->scrollPopUp->currentIndex(), 1);
    EXPECT_EQ(w->ResolutionPopupMenu->currentText(), QStringLiteral("High"));
    // No fonts are loaded, so no font row is selected.
    EXPECT_EQ(w->prefsfontmenu->currentIndex(), -1);
    EXPECT_TRUE(w->specifynamecheck->isChecked());
    EXPECT_TRUE(w->launchpdfcheck->isChecked());
    EXPECT_FALSE(w->CheckBox1->isChecked());
    // The folder button is enabled only for save place 2.
    EXPECT_FALSE(w->PushButton2->isEnabled());
    EXPECT_TRUE(w->WarnLabel->isHidden());
    EXPECT_EQ(w->AlignmentPref, 0);
    EXPECT_EQ(w->alignmentSegmentPicture(0), QStringLiteral("leftjustificationlight"));
    EXPECT_EQ(w->size(), w->minimumSize());   // not resizable
    EXPECT_GE(w->width(), 530);
    EXPECT_TRUE(w->PushButton1->isDefault());
}

TEST_F(PrefWindow, PaperAndOrientation)
{
    // B5: the paper choice takes 9.83, the orientation choice 9.85.
    w->tallbutton->setChecked(true);
    w->defaultpapersize->setCurrentIndex(3);
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("6.93"));
    EXPECT_EQ(w->pheight->text(), QStringLiteral("9.83"));
    // Switching to wide and back runs the orientation choice, whose own table gives 9.85.
    w->widebutton->setChecked(true);
    w->tallbutton->setChecked(true);
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("6.93"));
    EXPECT_EQ(w->pheight->text(), QStringLiteral("9.85"));

    // The toggle button turns US Letter round and shows the matching picture.
    w->defaultpapersize->setCurrentIndex(13);
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("8.5"));
    // The toggle checks the other orientation button and rewrites the fields.
    w->orientbutton->click();
    EXPECT_TRUE(w->widebutton->isChecked());
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("11"));
    EXPECT_EQ(w->pheight->text(), QStringLiteral("8.5"));
    EXPECT_EQ(w->orientbuttonPicture(), QStringLiteral("pagewide"));

    // Custom keeps the table size, enables the fields and turns typed sizes round.
    w->defaultpapersize->setCurrentIndex(15);
    EXPECT_TRUE(w->pwidth->isEnabled());
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("11"));
    // Typed custom sides are swapped by orientation: tall puts the smaller across, 3 by 5, wide
    // the larger, 5 by 3.
    w->pwidth->setText(QStringLiteral("5"));
    w->pheight->setText(QStringLiteral("3"));
    w->tallbutton->setChecked(true);
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("3"));
    EXPECT_EQ(w->pheight->text(), QStringLiteral("5"));
    w->widebutton->setChecked(true);
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("5"));
    EXPECT_EQ(w->pheight->text(), QStringLiteral("3"));
    // A decimal comma is read as such; nonsense counts as 0.
    w->pwidth->setText(QStringLiteral("20,5"));
    w->pheight->setText(QStringLiteral("abc"));
    // "20,5" becomes 20.5 and "abc" 0; tall puts the 0 across and rewrites the other field with a
    // point.
    w->tallbutton->setChecked(true);
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("0"));
    EXPECT_EQ(w->pheight->text(), QStringLiteral("20.5"));

    // Back to a table paper: fields disabled and rewritten.
    w->defaultpapersize->setCurrentIndex(1);
    EXPECT_FALSE(w->pwidth->isEnabled());
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("8.26"));
    EXPECT_EQ(w->pheight->text(), QStringLiteral("11.69"));
}

TEST_F(PrefWindow, UnitChangeConvertsTheSizeFields)
{
    w->tallbutton->setChecked(true);
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("8.5"));
    // The unit popup converts the fields: 8.5 and 11 inches times 2.54 are 21.59 and 27.94 cm, and
    // back again.
    w->scalepopup->setCurrentIndex(1);
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("21.59"));
    EXPECT_EQ(w->pheight->text(), QStringLiteral("27.94"));
    EXPECT_EQ(w->unitdisplay->text(), QStringLiteral("cm"));
    w->scalepopup->setCurrentIndex(0);
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("8.5"));
    EXPECT_EQ(w->pheight->text(), QStringLiteral("11"));
    EXPECT_EQ(w->unitdisplay->text(), QStringLiteral("inches"));
}

TEST_F(PrefWindow, ExportChoicesReachTheApplicationCopies)
{
    App *app = App::instance();
    // Each change reaches App at once, without Save Settings.
    w->savewhere->setCurrentIndex(2);
    EXPECT_TRUE(w->PushButton2->isEnabled());
    EXPECT_EQ(app->savelocationindex, 2);
    w->savewhere->setCurrentIndex(1);
    EXPECT_FALSE(w->PushButton2->isEnabled());
    EXPECT_EQ(app->savelocationindex, 1);   // also while "Specify" is chosen
    EXPECT_FALSE(app->specifycustomlocation);
    // The autosave radio sets specifycustomlocation and checking the name box clears it.
    w->autosaveradial->setChecked(true);
    EXPECT_TRUE(app->specifycustomlocation);
    w->specifynamecheck->setChecked(true);
    EXPECT_FALSE(app->specifycustomlocation);

    // Folder choice: a chosen folder is taken, a cancel keeps it, a path too long for the file
    // is refused with a message.
    dialogs.answerFile(QStringLiteral("/tmp/exports"));
    // Save place 1 disables the button, so it is enabled by hand to reach the folder chooser.
    w->PushButton2->setEnabled(true);
    w->PushButton2->click();
    EXPECT_EQ(w->filepathname->text(), QStringLiteral("/tmp/exports"));
    EXPECT_EQ(app->customfilepath, QStringLiteral("/tmp/exports"));
    // An empty answer stands for a cancelled chooser.
    dialogs.answerFile(QString());
    w->PushButton2->click();
    EXPECT_EQ(w->filepathname->text(), QStringLiteral("/tmp/exports"));
    // A 301-byte path cannot fit the record's 255-byte limit, so it is refused with one message.
    dialogs.answerFile(QLatin1Char('/') + QString(300, QLatin1Char('d')));
    w->PushButton2->click();
    EXPECT_EQ(w->filepathname->text(), QStringLiteral("/tmp/exports"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(PrefWindow, AlignmentAndQualityStayInTheWindow)
{
    // Clicking a segment sets AlignmentPref and gives it the light picture, the rest dark.
    w->alignmentSegment(1)->click();
    EXPECT_EQ(w->AlignmentPref, 1);
    EXPECT_TRUE(w->alignmentSegment(1)->isChecked());
    EXPECT_EQ(w->alignmentSegmentPicture(0), QStringLiteral("leftjustificationdark"));
    EXPECT_EQ(w->alignmentSegmentPicture(1), QStringLiteral("centerjustificationlight"));
    EXPECT_EQ(w->alignmentSegmentPicture(2), QStringLiteral("rightjustificationdark"));
    w->selectAlignment(7);   // not a segment: nothing changes
    EXPECT_EQ(w->AlignmentPref, 1);

    // Rows 2 and 1 of the quality popup both show the warning, while the fresh window's "High"
    // leaves it hidden.
    w->ResolutionPopupMenu->setCurrentIndex(2);
    EXPECT_FALSE(w->WarnLabel->isHidden());
    w->ResolutionPopupMenu->setCurrentIndex(1);
    EXPECT_FALSE(w->WarnLabel->isHidden());
}

TEST_F(PrefWindow, SaveSettingsChecksWritesAndHides)
{
    // ".Hidden" at row 0 is a name that Save Settings refuses.
    fillFonts({QStringLiteral(".Hidden"), QStringLiteral("Serif-Bold")});
    w->show();
    w->prefsfontmenu->setCurrentIndex(0);
    w->PushButton1->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral(
        "You have chosen an incompatiable font. Choose another font that does not begin with a period from the font menu.")});
    EXPECT_TRUE(w->isVisible());
    // A refused save leaves the window open and writes no file.
    EXPECT_FALSE(QFile::exists(prefsFilePath()));

    w->prefsfontmenu->setCurrentIndex(1);
    w->defaultpapersize->setCurrentIndex(15);
    // Each pair uses custom paper: empty or unreadable sides count as zero, "5,0" equals 5 once
    // the comma is read, 500 or 200.1 inches exceed the page limit, and 0.01 and -5 are too small.
    const struct {
        const char *width, *height, *message;
    } refused[] = {
        {"", "11", "The page width or height cannot be zero."},
        {"8.5", "x", "The page width or height cannot be zero."},
        {"5", "5", "The page width and page height cannot be exactly equal."},
        {"5,0", "5", "The page width and page height cannot be exactly equal."},
        {"500", "700", "That value is too large for a page."},
        {"8.5", "200.1", "That value is too large for a page."},
        {"0.01", "11", "The page width or height is too small for a page."},
        {"-5", "11", "The page width or height is too small for a page."},
    };
    for (const auto &c : refused) {
        dialogs.clear();
        w->pwidth->setText(QString::fromUtf8(c.width));
        w->pheight->setText(QString::fromUtf8(c.height));
        w->PushButton1->click();
        EXPECT_EQ(dialogs.messageTexts(), QStringList{QString::fromUtf8(c.message)}) << c.width << " x " << c.height;
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(QFile::exists(prefsFilePath()));
    }

    dialogs.clear();
    w->pwidth->setText(QStringLiteral("5"));
    w->pheight->setText(QStringLiteral("7"));
    // Alignment and prefix are changed so the saved record shows they reach the file.
    w->alignmentSegment(2)->click();
    w->prefacefield->setText(QStringLiteral("Ticket "));
    w->PushButton1->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(w->isVisible());
    const PrefsFileRead read = readPrefsFile();
    ASSERT_EQ(read.state, PrefsFileState::Read);
    // The saved record equals what the window reports, with font row 1 stored as a float.
    EXPECT_EQ(read.record, w->storeRecord());
    EXPECT_EQ(read.record.font, 1.0f);
    EXPECT_EQ(read.record.alignment, 2);
    EXPECT_EQ(read.record.prefix, QStringLiteral("Ticket "));
    EXPECT_EQ(read.record.width, QStringLiteral("5"));
    EXPECT_EQ(read.record.scrollWheel, 1);
    // With no custom folder chosen, the side file holds only fileinc 0 and empty entries.
    EXPECT_EQ(fileBytes(sideFilePath()), QByteArray(",0,,,,,,,,,,,,,"));
}

TEST_F(PrefWindow, DontSaveAndCloseKeepEditsAndWriteNothing)
{
    w->show();
    w->TabPanel1->setCurrentIndex(3);
    w->savewhere->setCurrentIndex(1);
    // Don't Save hides the window but keeps the edits in its controls.
    w->PushButton4->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(QFile::exists(prefsFilePath()));
    EXPECT_EQ(w->savewhere->currentIndex(), 1);

    w->show();
    // Reopening keeps the tab that was shown.
    EXPECT_EQ(w->TabPanel1->currentIndex(), 3);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    w->show();
    w->close();   // the window manager's close only hides
    EXPECT_FALSE(w->isVisible());
    w->show();
    // The menu's close action also only hides.
    w->_FileCloseWindow_Action();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->savewhere->currentIndex(), 1);
    EXPECT_FALSE(QFile::exists(prefsFilePath()));
}

TEST_F(PrefWindow, ActivationStepsPastHiddenFonts)
{
    // Activation moves a selected period name on to the next usable row: from 1, past .B and .C,
    // to 3.
    fillFonts({QStringLiteral("A"), QStringLiteral(".B"), QStringLiteral(".C"), QStringLiteral("D"), QStringLiteral(".E")});
    w->prefsfontmenu->setCurrentIndex(1);
    w->Event_Activate();
    EXPECT_EQ(w->prefsfontmenu->currentIndex(), 3);
    w->prefsfontmenu->setCurrentIndex(4);   // only hidden names to the end: stays on the last
    w->Event_Activate();
    EXPECT_EQ(w->prefsfontmenu->currentIndex(), 4);

    // With no fonts at all the selection stays -1.
    prefwindow empty;
    empty.Event_Activate();
    EXPECT_EQ(empty.prefsfontmenu->currentIndex(), -1);
}

TEST_F(PrefWindow, RestoreDefaultsResetsMostAndSavesAtOnce)
{
    fillFonts({QStringLiteral(".Sys"), QStringLiteral(".Sys2"), QStringLiteral("Mono")});
    w->show();
    w->prefsfontmenu->setCurrentIndex(2);
    w->defaultpapersize->setCurrentIndex(15);
    w->pwidth->setText(QStringLiteral("5"));
    w->pheight->setText(QStringLiteral("7"));
    w->widebutton->setChecked(true);
    w->alignmentSegment(2)->click();
    w->preffontsize->setCurrentText(QStringLiteral("99"));
    w->prefacefield->setText(QStringLiteral("X"));
    w->autosaveradial->setChecked(true);
    w->savewhere->setCurrentIndex(1);
    w->timestampcheck->setChecked(true);
    w->ResolutionPopupMenu->setCurrentIndex(2);
    w->magPopUp->setCurrentIndex(3);
    w->launchpdfcheck->setChecked(false);

    // The button writes the file at once and keeps the window open without a message.
    w->restorebutton->click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(w->defaultpapersize->currentIndex(), 13);
    EXPECT_TRUE(w->tallbutton->isChecked());
    EXPECT_FALSE(w->widebutton->isChecked());
    EXPECT_EQ(w->pwidth->text(), QStringLiteral("8.5"));
    EXPECT_EQ(w->pheight->text(), QStringLiteral("11"));
    EXPECT_FALSE(w->pwidth->isEnabled());
    // The font row is kept, not reset.
    EXPECT_EQ(w->prefsfontmenu->currentIndex(), 2);
    EXPECT_EQ(w->AlignmentPref, 0);
    EXPECT_EQ(w->alignmentSegmentPicture(0), QStringLiteral("leftjustificationlight"));

    const PrefsFileRead read = readPrefsFile();
    ASSERT_EQ(read.state, PrefsFileState::Read);
    PrefsRecord expected;          // the default record where the button resets ...
    expected.font = 2.0f;
    expected.saveWhere = 1;        // ... and what the window held where it does not
    expected.timeStamp = true;
    expected.quality = 2;
    expected.magnet = 3;
    expected.scrollWheel = 1;
    // The record is compared whole, so any field reset or kept unexpectedly fails.
    EXPECT_EQ(read.record, expected);
    EXPECT_TRUE(QFile::exists(sideFilePath()));
}

TEST_F(PrefWindow, TextsLongerThanTheLengthByteAreRefusedWhileTyping)
{
    // 255 characters fill the length byte, so the next key press must be refused.
    w->prefacefield->setText(QString(255, QLatin1Char('p')));
    w->prefacefield->setFocus();
    w->prefacefield->end(false);
    QTest::keyClick(w->prefacefield, Qt::Key_Q);
    EXPECT_EQ(w->prefacefield->text().size(), 255);
    EXPECT_TRUE(encodePrefs(w->storeRecord()).has_value());
}

TEST_F(PrefWindow, PageSidesNoPageCanHoldAreRefusedWhileTyping)
{
    w->defaultpapersize->setCurrentIndex(15);
    // The limit is 200 inches or 508 cm; a key that would pass it is refused and the text before
    // it stays.
    const struct {
        int unit;
        const char *typed, *kept;
    } cases[] = {
        {0, "200", "200"},   // 14,400 points
        {0, "201", "20"},
        {0, "200,5", "200,"},
        {1, "508", "508"},
        {1, "509", "50"},
    };
    for (const auto &c : cases) {
        w->scalepopup->setCurrentIndex(c.unit);
        // Both size fields keep the same limit in each unit.
        for (QLineEdit *field : {w->pwidth, w->pheight}) {
            field->clear();
            field->setFocus();
            QTest::keyClicks(field, QString::fromUtf8(c.typed));
            EXPECT_EQ(field->text(), QString::fromUtf8(c.kept)) << field->objectName().toStdString() << " " << c.typed;
        }
    }
}

// The preferred size obeys the main Size field's limit of 1,000 points where it is typed.
TEST_F(PrefWindow, TextSizesNoPageCanHoldAreRefusedWhileTyping)
{
    w->show();
    // The combo box's editor is typed into directly, as a user would.
    QLineEdit *field = w->preffontsize->lineEdit();
    const struct {
        const char *typed, *kept;
    } cases[] = {
        {"1000", "1000"},
        {"1001", "100"},
        {"5000", "500"},
        {"999,5", "999,5"},
        {"1e9", "1e"},
    };
    // Each rejected key leaves the text before it: "1001" stops at "100", "5000" at "500", and
    // "1e9" at "1e".
    for (const auto &c : cases) {
        field->clear();
        field->setFocus();
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(w->preffontsize->currentText(), QString::fromUtf8(c.kept)) << c.typed;
    }
    // "1e" is accepted as partly typed text, and storeRecord saves it as it stands.
    EXPECT_EQ(w->storeRecord().fontSize, "1e");
}

TEST(PrefWindowLook, EveryTabRendersInLightAndDark)
{
    // Set QUINTORA_SCREENSHOTS to a folder to keep the pictures.
    const QString folder = qEnvironmentVariable("QUINTORA_SCREENSHOTS");
    // Style and palette are application-wide, so the palette is kept to be restored at the end.
    const QPalette original = QApplication::palette();
    for (bool dark : {false, true}) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // The dark case uses the app's own dark palette, the light case Fusion's standard one.
        QApplication::setPalette(dark ? quintora::darkDesktopPalette() : QApplication::style()->standardPalette());
        prefwindow w;
        // Names without a leading period, so a row can be selected.
        w.prefsfontmenu->addItems({QStringLiteral("DejaVuSans"), QStringLiteral("DejaVuSans-Bold")});
        w.prefsfontmenu->setCurrentIndex(0);
        w.show();
        for (int i = 0; i < w.TabPanel1->count(); ++i) {
            w.TabPanel1->setCurrentIndex(i);
            const QImage image = w.grab().toImage();
            // Each tab is grabbed as an image, and a null image fails the test.
            ASSERT_FALSE(image.isNull());
            // Pictures are saved only when the variable names a folder, one per tab and palette.
            if (!folder.isEmpty())
                image.save(QDir(folder).filePath(QStringLiteral("prefs_%1_%2.png").arg(i).arg(dark ? "dark" : "light")));
        }
    }
    QApplication::setPalette(original);
}
