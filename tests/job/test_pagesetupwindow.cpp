// The main window's page setup, units, text style and background settings, driven through its
// controls.
#include "app/app.h"
#include "job/fontlist.h"
#include "mainwindow/numbering.h"
#include "prefs/prefwindow.h"
#include "support/scripteddialogs.h"
#include "ui/numberformat.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quintora;
using quintora::test::ScriptedDialogs;

namespace {

// Each test gets the main numbering window with the job's change counter and the window's modified
// flag cleared, so it can check whether an action marks the job; TearDown deletes the window.
class PageSetupWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = numbering::instance();
        App::instance()->documentchange = 0;
        w->setWindowModified(false);
    }
    void TearDown() override { delete w; }

    // Returns a positions-table header text, or an empty string when the column has no header
    // item.
    QString heading(int column) const
    {
        auto *item = w->positionslistbox->horizontalHeaderItem(column);
        return item ? item->text() : QString();
    }
    // Selects a paper by its menu text, as a user would, so the combo box's signal runs the
    // window's handlers.
    void choosePaper(const QString &name) { w->papersize->setCurrentIndex(w->papersize->findText(name)); }
    // Sets the stored page directly without touching a control: size in points, paper row, and
    // orientation (1 tall, 0 wide, as the tests read it).
    void setPage(float width, float height, int row, int orientation)
    {
        w->QX_PageWidth = width;
        w->QX_PageHeight = height;
        App::instance()->papertypeindex = row;
        w->pageorientation_style = orientation;
    }

    numbering *w = nullptr;
    // Answers the colour dialogs the window opens and records each request.
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(PageSetupWindow, ANewWindowShowsLetterPortraitInInches)
{
    // The paper menu has 16 rows, as the paper table does, and opens on US Letter portrait with
    // the fixed-size fields disabled.
    ASSERT_EQ(w->papersize->count(), 16);
    EXPECT_EQ(w->papersize->currentText(), "US Letter");
    EXPECT_TRUE(w->tallbutton->isChecked());
    EXPECT_FALSE(w->widebutton->isChecked());
    EXPECT_EQ(w->pwidth->text(), "8.5");
    EXPECT_EQ(w->pheight->text(), "11");
    EXPECT_FALSE(w->pwidth->isEnabled());
    EXPECT_EQ(w->orientbutton->property("picture").toString(), "pagetall");
    EXPECT_FALSE(w->ApplyPageSetupButton->isEnabled());
    EXPECT_EQ(w->newscale->currentText(), "Inches");
    EXPECT_EQ(w->scalenumber, 72.0f);
    EXPECT_EQ(w->unitdisplay->text(), "inches");
    EXPECT_EQ(w->stylepopup->currentText(), "Normal");
    EXPECT_EQ(w->mainstyle, "Normal");
    EXPECT_EQ(w->sizePopupMenu->currentText(), "Points");
    // The first start (no preferences file) shows the text size it writes into the new file.
    EXPECT_EQ(w->fontsize->currentText(), "24");
    EXPECT_EQ(w->maintextsize, 24.0f);
    // The size is written into column 4 of the positions table; row 127 is checked here.
    EXPECT_EQ(w->positionslistbox->item(127, 4)->text(), "24");
    EXPECT_EQ(w->colorpicker->currentText(), "Black");
    // Black shows a light grey two-pixel border on the swatch; red gets a black one-pixel border.
    EXPECT_EQ(w->colorrectangle->borderWidth, 2);
    EXPECT_EQ(w->colorrectangle->borderColor, QColor(200, 200, 200));
    EXPECT_EQ(w->textAlignment, 0);
    EXPECT_FALSE(w->morefonts->isChecked());
    EXPECT_TRUE(w->micrfont.isEmpty());
    // The resolution field offers 5 choices.
    EXPECT_EQ(w->rasterField->count(), 5);
}

TEST_F(PageSetupWindow, PaperAndOrientationChoicesFillTheFields)
{
    // B5 is 9.83 long from the menu, 9.85 from an orientation choice.
    choosePaper("B5");
    EXPECT_EQ(w->pwidth->text(), "6.93");
    EXPECT_EQ(w->pheight->text(), "9.83");
    EXPECT_TRUE(w->ApplyPageSetupButton->isEnabled());
    w->widebutton->setChecked(true);
    EXPECT_EQ(w->pwidth->text(), "9.85");
    EXPECT_EQ(w->pheight->text(), "6.93");
    // pageorientation_style is 0 for wide and 1 for tall.
    EXPECT_EQ(w->pageorientation_style, 0);
    EXPECT_EQ(w->orientbutton->property("picture").toString(), "pagewide");
    w->tallbutton->setChecked(true);
    EXPECT_EQ(w->pwidth->text(), "6.93");
    EXPECT_EQ(w->pheight->text(), "9.85");
    EXPECT_EQ(w->pageorientation_style, 1);

    // Custom keeps the previous paper's numbers in enabled fields; a paper disables them again.
    choosePaper("A4");
    choosePaper("Custom");
    EXPECT_TRUE(w->pwidth->isEnabled());
    // Custom keeps A4's 8.26 by 11.69 in fields that are now editable.
    EXPECT_EQ(w->pwidth->text(), "8.26");
    EXPECT_EQ(w->pheight->text(), "11.69");
    w->widebutton->setChecked(true);
    w->pwidth->setText("5");
    w->pheight->setText("3");
    w->tallbutton->setChecked(true);
    // After the tall choice the smaller value, 3, becomes the width.
    EXPECT_EQ(w->pwidth->text(), "3");
    EXPECT_EQ(w->pheight->text(), "5");
    w->widebutton->setChecked(true);
    EXPECT_EQ(w->pwidth->text(), "5");
    EXPECT_EQ(w->pheight->text(), "3");
    // A comma-decimal size is read whole and written back with the locale's separator.
    w->pwidth->setText("20,5");
    w->pheight->setText("30");
    w->tallbutton->setChecked(true);
    EXPECT_EQ(w->pwidth->text(), "20.5");
    EXPECT_EQ(w->pheight->text(), "30");
    // A square keeps its texts; the orientation still follows the button.
    w->pwidth->setText("4");
    w->pheight->setText("4");
    w->tallbutton->setChecked(true);
    EXPECT_EQ(w->pwidth->text(), "4");
    EXPECT_EQ(w->pageorientation_style, 1);
    choosePaper("A4");
    EXPECT_FALSE(w->pwidth->isEnabled());
    EXPECT_EQ(w->pwidth->text(), "8.26");
}

TEST_F(PageSetupWindow, TheToggleTurnsLetterInCentimetres)
{
    // Index 1 of newscale is centimetres; choosing A4 and then Letter again refills the fields in
    // that unit: 8.5 * 2.54 = 21.59.
    w->newscale->setCurrentIndex(1);
    choosePaper("A4");
    choosePaper("US Letter");
    EXPECT_EQ(w->pwidth->text(), "21.59");
    EXPECT_EQ(w->pheight->text(), "27.94");
    // Apply is disabled first, so the click shows that the toggle itself enables it.
    w->ApplyPageSetupButton->setEnabled(false);
    // One click flips tall and wide, swaps the fields and changes the button picture.
    w->orientbutton->click();
    EXPECT_TRUE(w->widebutton->isChecked());
    EXPECT_EQ(w->pwidth->text(), "27.94");
    EXPECT_EQ(w->pheight->text(), "21.59");
    EXPECT_EQ(w->orientbutton->property("picture").toString(), "pagewide");
    EXPECT_EQ(w->pageorientation_style, 0);
    EXPECT_TRUE(w->ApplyPageSetupButton->isEnabled());
    w->orientbutton->click();
    EXPECT_TRUE(w->tallbutton->isChecked());
    EXPECT_EQ(w->pwidth->text(), "21.59");

    // A custom size stays in centimetres.
    choosePaper("Custom");
    w->pwidth->setText("20");
    w->pheight->setText("30");
    w->widebutton->setChecked(true);
    EXPECT_EQ(w->pwidth->text(), "30");
    EXPECT_EQ(w->pheight->text(), "20");
}

TEST_F(PageSetupWindow, ApplyTurnsTheFieldsIntoThePage)
{
    choosePaper("Custom");
    w->pwidth->setText("5");
    w->pheight->setText("7");
    w->ApplyPageSetupButton->click();
    // 5 by 7 inches become 360 by 504 points. Paper row 15 is stored in the app and in
    // pagesetup_style, and the inch values are kept as widthval and heightval.
    EXPECT_EQ(w->QX_PageWidth, 360.0f);
    EXPECT_EQ(w->QX_PageHeight, 504.0f);
    EXPECT_EQ(App::instance()->papertypeindex, 15);
    EXPECT_EQ(w->pagesetup_style, 15);
    EXPECT_EQ(w->pageorientation_style, 1);
    EXPECT_EQ(w->widthval, 5.0f);
    EXPECT_EQ(w->heightval, 7.0f);
    EXPECT_FALSE(w->ApplyPageSetupButton->isEnabled());
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());

    // Wide A4 applies its long side across: 11.69 * 72 = 841.68 points.
    choosePaper("A4");
    w->widebutton->setChecked(true);
    w->ApplyPageSetupButton->click();
    EXPECT_FLOAT_EQ(w->QX_PageWidth, 841.68f);
    EXPECT_FLOAT_EQ(w->QX_PageHeight, 594.72f);
    EXPECT_EQ(w->pageorientation_style, 0);
    EXPECT_EQ(App::instance()->papertypeindex, 1);
    EXPECT_EQ(w->pagesetup_style, 1);

    // Centimetres convert with 28.3464566929 points each.
    w->newscale->setCurrentIndex(1);
    choosePaper("Custom");
    w->pwidth->setText("20");
    w->pheight->setText("30");
    w->tallbutton->setChecked(true);
    w->ApplyPageSetupButton->click();
    // The product is computed in double and stored as float, so the expected value is cast the
    // same way.
    EXPECT_EQ(w->QX_PageWidth, float(20 * 28.3464566929));
    EXPECT_EQ(w->QX_PageHeight, float(30 * 28.3464566929));
}

TEST_F(PageSetupWindow, ASizeThatIsNoSizeIsRefusedButMarksTheJob)
{
    // Starts from an applied US Letter page (row 13), portrait.
    setPage(612, 792, 13, 1);
    choosePaper("Custom");
    // Unparsable, zero, negative and empty widths leave the page and the paper row as they were,
    // yet the job is still marked and Apply is disabled.
    for (const char *bad : {"abc", "0", "-5", ""}) {
        App::instance()->documentchange = 0;
        w->pwidth->setText(QString::fromLatin1(bad));
        w->pheight->setText("7");
        w->ApplyPageSetupButton->click();
        EXPECT_EQ(w->QX_PageWidth, 612.0f) << bad;
        EXPECT_EQ(w->QX_PageHeight, 792.0f) << bad;
        EXPECT_EQ(App::instance()->papertypeindex, 13) << bad;
        EXPECT_EQ(App::instance()->documentchange, 1) << bad;
        EXPECT_FALSE(w->ApplyPageSetupButton->isEnabled()) << bad;
    }
    // A zero height is refused the same way.
    w->pwidth->setText("5");
    w->pheight->setText("0");
    w->ApplyPageSetupButton->click();
    EXPECT_EQ(w->QX_PageWidth, 612.0f);
    // A typed height alone makes the page appliable again.
    w->pheight->setText("6");
    EXPECT_TRUE(w->ApplyPageSetupButton->isEnabled());
}

TEST_F(PageSetupWindow, TheDisplayShowsTheJobsPage)
{
    setPage(612, 792, 13, 1);
    // pageSetupMethod refills the controls from the stored page in the display's two-decimal
    // format: 612 / 72 = "8.50".
    w->pageSetupMethod();
    EXPECT_EQ(w->papersize->currentIndex(), 13);
    EXPECT_TRUE(w->tallbutton->isChecked());
    EXPECT_EQ(w->pwidth->text(), "8.50");
    EXPECT_EQ(w->pheight->text(), "11.00");
    EXPECT_EQ(w->unitdisplay->text(), "inches");
    EXPECT_EQ(w->widthval, 8.5f);
    EXPECT_EQ(w->heightval, 11.0f);

    // In centimetres: 612 / 72 * 2.54 = 21.59.
    w->newscale->setCurrentIndex(1);
    w->pageSetupMethod();
    EXPECT_EQ(w->pwidth->text(), "21.59");
    EXPECT_EQ(w->pheight->text(), "27.94");
    EXPECT_EQ(w->unitdisplay->text(), "cm");
    EXPECT_FLOAT_EQ(w->widthval, 21.59f);
    w->newscale->setCurrentIndex(0);

    // A square page leaves the stored width and height alone.
    setPage(36, 36, 15, 0);
    // 36 points is .50 inch. Orientation 0 checks the wide button, and widthval keeps 21.59 from
    // the centimetre pass above.
    w->pageSetupMethod();
    EXPECT_EQ(w->pwidth->text(), ".50");
    EXPECT_EQ(w->pheight->text(), ".50");
    EXPECT_TRUE(w->widebutton->isChecked());
    EXPECT_FLOAT_EQ(w->widthval, 21.59f);

    // A paper row from a damaged file selects nothing new.
    setPage(612, 792, 99, 1);
    // The menu is moved to row 2 first, so an unchanged index shows row 99 was ignored while the
    // fields still refresh.
    w->papersize->setCurrentIndex(2);
    w->pageSetupMethod();
    EXPECT_EQ(w->papersize->currentIndex(), 2);
    EXPECT_EQ(w->pwidth->text(), "8.50");
}

TEST_F(PageSetupWindow, DefaultPaperSetsThePageAtOnce)
{
    prefwindow *prefs = prefwindow::instance();
    // The preferred row is 13 with the wide button set, yet Defaultpapersize applies the page
    // portrait.
    prefs->defaultpapersize->setCurrentIndex(13);
    prefs->widebutton->setChecked(true);
    setPage(100, 100, 2, 0);
    w->newscale->setCurrentIndex(1);
    w->Defaultpapersize();
    EXPECT_EQ(App::instance()->papertypeindex, 13);
    EXPECT_EQ(w->papersize->currentIndex(), 13);
    EXPECT_EQ(w->pageorientation_style, 1);
    EXPECT_TRUE(w->tallbutton->isChecked());
    EXPECT_EQ(w->QX_PageWidth, 612.0f);
    EXPECT_EQ(w->QX_PageHeight, 792.0f);
    // The fields speak the job's unit.
    EXPECT_EQ(w->pwidth->text(), "21.59");
    EXPECT_EQ(w->pheight->text(), "27.94");

    // "Default" takes the preferred paper and orientation, saved or not.
    w->newscale->setCurrentIndex(0);
    setPage(100, 100, 2, 1);
    prefs->defaultpapersize->setCurrentIndex(1);
    // PushButton17 applies the preferred paper in the preferred orientation: A4 wide is 841.68 by
    // 594.72, and Apply ends disabled.
    w->PushButton17->click();
    EXPECT_FLOAT_EQ(w->QX_PageWidth, 841.68f);
    EXPECT_FLOAT_EQ(w->QX_PageHeight, 594.72f);
    EXPECT_EQ(App::instance()->papertypeindex, 1);
    EXPECT_EQ(w->pageorientation_style, 0);
    EXPECT_FALSE(w->ApplyPageSetupButton->isEnabled());
    // With the preference on tall, A4 comes out 594.72 wide.
    prefs->tallbutton->setChecked(true);
    w->PushButton17->click();
    EXPECT_FLOAT_EQ(w->QX_PageWidth, 594.72f);
    EXPECT_EQ(w->pageorientation_style, 1);

    // A default paper of A4: portrait at once, the fields in inches.
    prefs->defaultpapersize->setCurrentIndex(1);
    setPage(100, 100, 2, 0);
    w->Defaultpapersize();
    EXPECT_FLOAT_EQ(w->QX_PageWidth, 594.72f);
    EXPECT_FLOAT_EQ(w->QX_PageHeight, 841.68f);
    EXPECT_EQ(w->pwidth->text(), "8.26");
    EXPECT_EQ(w->pheight->text(), "11.69");
    // Sets the preference back to row 13, the value chosen at the start of this test.
    prefs->defaultpapersize->setCurrentIndex(13);
}

TEST_F(PageSetupWindow, ChangingTheUnitConvertsTheFieldsAndRelabels)
{
    // Puts "1" in row 0, column 6, creating the item if the table has none there.
    w->positionslistbox->item(0, 6) ? w->positionslistbox->item(0, 6)->setText("1")
                                    : w->positionslistbox->setItem(0, 6, new QTableWidgetItem("1"));
    w->graphicleft->setText("2");
    App::instance()->documentchange = 0;
    // Switching to centimetres converts the page fields and relabels the offsets and the table's
    // column 6 and 7 headings. It also sets scalenumber to 72 / 2.54, moves the preference
    // window's unit menu with it, marks the job and enables Apply.
    w->newscale->setCurrentIndex(1);
    EXPECT_EQ(w->pwidth->text(), "21.59");
    EXPECT_EQ(w->pheight->text(), "27.94");
    EXPECT_EQ(w->unitdisplay->text(), "cm");
    EXPECT_EQ(w->scaletext1->text(), "cm to the left");
    EXPECT_EQ(w->scaletext2->text(), "cm down");
    EXPECT_EQ(heading(6), "cm from Left");
    EXPECT_EQ(heading(7), "cm from Top");
    EXPECT_EQ(w->scalenumber, float(72 / 2.54));
    EXPECT_EQ(prefwindow::instance()->scalepopup->currentIndex(), 1);
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_TRUE(w->ApplyPageSetupButton->isEnabled());
    // Coordinates and offsets keep their numbers.
    EXPECT_EQ(w->positionslistbox->item(0, 6)->text(), "1");
    EXPECT_EQ(w->graphicleft->text(), "2");

    App::instance()->documentchange = 0;
    w->newscale->setCurrentIndex(1); // the unit it already has
    EXPECT_EQ(App::instance()->documentchange, 0);

    // Back to inches: 21.59 / 2.54 = 8.5.
    w->newscale->setCurrentIndex(0);
    EXPECT_EQ(w->pwidth->text(), "8.5");
    EXPECT_EQ(w->pheight->text(), "11");
    EXPECT_EQ(w->unitdisplay->text(), "inches");
    EXPECT_EQ(w->scaletext1->text(), "inches to the left");
    EXPECT_EQ(heading(6), "inches from Left");
    EXPECT_EQ(w->scalenumber, 72.0f);

    // An emptied width converts as 0.
    w->pwidth->setText("");
    w->newscale->setCurrentIndex(1);
    EXPECT_EQ(w->pwidth->text(), "0");
}

TEST_F(PageSetupWindow, FontMenusHoldEveryInstalledFontOneToOne)
{
    // EnumHostFonts fills the style menu with PostScript names and the MICR menu with family
    // names, row for row in installedFonts() order; fontlist and fontnumber mirror the two menus.
    w->EnumHostFonts();
    const auto &fonts = installedFonts();
    ASSERT_EQ(w->fontpopup->count(), int(fonts.size()));
    ASSERT_EQ(w->micrfontlist->count(), int(fonts.size()));
    ASSERT_EQ(w->fontlist.size(), qsizetype(fonts.size()));
    ASSERT_EQ(w->fontnumber.size(), qsizetype(fonts.size()));
    for (size_t i = 0; i < fonts.size(); ++i) {
        EXPECT_EQ(w->fontpopup->itemText(int(i)), fonts[i].postscriptName);
        EXPECT_EQ(w->fontlist[qsizetype(i)], fonts[i].postscriptName);
        EXPECT_EQ(w->micrfontlist->itemText(int(i)), fonts[i].family);
        EXPECT_EQ(w->fontnumber[qsizetype(i)], fonts[i].family);
    }
    // The preference window's font menu is filled in the same pass, with PostScript names.
    QComboBox *prefsMenu = prefwindow::instance()->prefsfontmenu;
    ASSERT_EQ(prefsMenu->count(), int(fonts.size()));
    for (size_t i = 0; i < fonts.size(); ++i)
        EXPECT_EQ(prefsMenu->itemText(int(i)), fonts[i].postscriptName);
    // Filled once.
    w->EnumHostFonts();
    EXPECT_EQ(w->fontpopup->count(), int(fonts.size()));
    EXPECT_EQ(prefsMenu->count(), int(fonts.size()));

    // Fails rather than skips when the font is absent, because the style check below needs this
    // name.
    const int row = fontRowByPostscriptName("NimbusSans-BoldItalic");
    if (row < 0)
        FAIL() << "Nimbus Sans is missing: the setup script installs it (Debian package fonts-urw-base35)";
    App::instance()->documentchange = 0;
    // Choosing a font reads its style from the name, sets mainstyle and marks the job.
    w->fontpopup->setCurrentIndex(row);
    EXPECT_EQ(w->stylepopup->currentText(), "Bold Italic");
    EXPECT_EQ(w->mainstyle, "Bold Italic");
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());

    // The MICR choice stores the family, not the PostScript name.
    w->micrfontlist->setCurrentIndex(row);
    EXPECT_EQ(w->micrfont, "Nimbus Sans");
}

TEST_F(PageSetupWindow, ThePreferredFontStepsPastHiddenNames)
{
    // Replaces the menu with four names, two of them starting with a dot.
    w->fontpopup->clear();
    w->fontpopup->addItems({"Alpha", ".Hidden", ".Hidden2", "Beta-Bold"});
    w->pref_fontvalue = 1;
    App::instance()->documentchange = 0;
    // Timer3_Action selects the preferred row and moves forward past names that start with ".";
    // row 1 steps over rows 1 and 2 to "Beta-Bold", whose name sets the Bold style.
    w->Timer3_Action();
    EXPECT_EQ(w->fontpopup->currentIndex(), 3);
    EXPECT_EQ(w->stylepopup->currentText(), "Bold");
    EXPECT_EQ(App::instance()->documentchange, 0);  // the preferred font is no edit
    EXPECT_FALSE(w->isWindowModified());

    // Only hidden names left: the step stops at the last row.
    w->fontpopup->clear();
    w->fontpopup->addItems({"Alpha", ".Hidden"});
    w->pref_fontvalue = 1;
    w->Timer3_Action();
    EXPECT_EQ(w->fontpopup->currentIndex(), 1);

    // A row past the list keeps the current font.
    w->fontpopup->setCurrentIndex(0);
    w->pref_fontvalue = 7;
    w->Timer3_Action();
    EXPECT_EQ(w->fontpopup->currentIndex(), 0);
}

TEST_F(PageSetupWindow, SizeTextAndItsUnit)
{
    // The size is first set to 12 and the flags cleared, so the change to 24 is a real edit that
    // marks the job.
    w->fontsize->setEditText("12");
    App::instance()->documentchange = 0;
    w->setWindowModified(false);
    // The text reaches column 4 in both row 0 and row 127.
    w->fontsize->setEditText("24");
    EXPECT_EQ(w->maintextsize, 24.0f);
    EXPECT_EQ(w->positionslistbox->item(0, 4)->text(), "24");
    EXPECT_EQ(w->positionslistbox->item(127, 4)->text(), "24");
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());

    // With picas selected, "2" gives 2 * 12 = 24 points while the column keeps the typed "2".
    w->sizePopupMenu->setCurrentIndex(1);
    w->fontsize->setEditText("2");
    EXPECT_EQ(w->maintextsize, 24.0f);
    EXPECT_EQ(w->positionslistbox->item(5, 4)->text(), "2");

    // The unit alone recomputes the size and leaves the column.
    w->sizePopupMenu->setCurrentIndex(3);
    // Centimetres: 2 * 28.346 is computed in double and cast to float.
    EXPECT_EQ(w->maintextsize, float(2 * 28.346));
    EXPECT_EQ(w->positionslistbox->item(5, 4)->text(), "2");

    w->sizePopupMenu->setCurrentIndex(0);
    // Unparsable text makes the size 0 but still reaches the column as typed.
    w->fontsize->setEditText("abc");
    EXPECT_EQ(w->maintextsize, 0.0f);
    EXPECT_EQ(w->positionslistbox->item(9, 4)->text(), "abc");
}

// Typed as a user types them, "20,5" and "20.5" read alike in every number field of the window.
TEST_F(PageSetupWindow, ACommaIsADecimalSeparatorInEveryField)
{
    // Replaces the field's text by typing key events, so the field's own input handling runs as it
    // would for a user; the text must arrive unchanged.
    auto typeInto = [](QLineEdit *field, const char *text) {
        field->selectAll();
        QTest::keyClicks(field, text);
        EXPECT_EQ(field->text(), text);
    };
    for (const char *size : {"20,5", "20.5"}) {
        typeInto(w->fontsize->lineEdit(), size);
        EXPECT_EQ(w->maintextsize, 20.5f) << size;
    }

    choosePaper("Custom");
    // 7.5 by 10.25 inches apply as 7.5 * 72 = 540 and 10.25 * 72 = 738 points.
    typeInto(w->pwidth, "7,5");
    typeInto(w->pheight, "10,25");
    w->ApplyPageSetupButton->click();
    EXPECT_EQ(w->QX_PageWidth, 540.0f);
    EXPECT_EQ(w->QX_PageHeight, 738.0f);

    typeInto(w->graphicleft, "0,5");
    // The up arrow adds 0.25 to the comma-typed 0.5 and writes the result with the default
    // locale's separator, a point here.
    emit w->UpDownArrows2->up();
    EXPECT_EQ(w->graphicleft->text(), "0.75");
}

// In a decimal-comma locale the window writes commas, and reads them back as written.
TEST_F(PageSetupWindow, FieldsTheWindowFillsUseTheLocalesSeparator)
{
    // Keeps the default locale so it can be restored at the end; the checks are EXPECTs, so a
    // failure still reaches the restore.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    choosePaper("Custom");
    w->pwidth->setText("20.5");
    w->pheight->setText("30");
    // Choosing wide swaps the fields and writes 20.5 as "20,5".
    w->widebutton->setChecked(true);
    EXPECT_EQ(w->pwidth->text(), "30");
    EXPECT_EQ(w->pheight->text(), "20,5");
    // 20.5 * 2.54 = 52.07, written "52,07"; switching back to inches gives "20,5" again.
    w->newscale->setCurrentIndex(1);
    EXPECT_EQ(w->pheight->text(), "52,07");
    w->newscale->setCurrentIndex(0);
    EXPECT_EQ(w->pheight->text(), "20,5");

    w->graphicleft->setText("0,5");
    // The arrow reads "0,5" and writes "0,75".
    emit w->UpDownArrows2->up();
    EXPECT_EQ(w->graphicleft->text(), "0,75");
    QLocale::setDefault(before);
}

TEST_F(PageSetupWindow, ColourMenuAndSwatch)
{
    // Menu row 1 is red: the swatch fills red with a one-pixel black border and the job is marked.
    // Row 0 restores the grey two-pixel border.
    w->colorpicker->setCurrentIndex(1);
    EXPECT_EQ(w->textcolor, QColor(255, 0, 0));
    EXPECT_EQ(w->colorrectangle->fillColor, QColor(255, 0, 0));
    EXPECT_EQ(w->colorrectangle->borderColor, QColor(0, 0, 0));
    EXPECT_EQ(w->colorrectangle->borderWidth, 1);
    EXPECT_EQ(App::instance()->documentchange, 1);
    w->colorpicker->setCurrentIndex(0);
    EXPECT_EQ(w->colorrectangle->borderColor, QColor(200, 200, 200));
    EXPECT_EQ(w->colorrectangle->borderWidth, 2);

    // "Custom" cancelled: black, not the previous colour.
    w->colorpicker->setCurrentIndex(3);
    // The answer is queued before Custom (row 4) is chosen, so the dialog that choice opens is
    // cancelled. The dialog starts from black, and the colour ends black.
    dialogs.answerColor(std::nullopt);
    w->colorpicker->setCurrentIndex(4);
    ASSERT_EQ(dialogs.colors.size(), 1u);
    EXPECT_EQ(dialogs.colors[0].title, "Select a Color");
    EXPECT_EQ(dialogs.colors[0].initial, QColor(0, 0, 0));
    EXPECT_EQ(w->textcolor, QColor(0, 0, 0));

    // The swatch opens one picker and leaves the menu on "Custom".
    dialogs.clear();
    // From row 2, one swatch click opens one picker, switches the menu to Custom without a second
    // dialog, and leaves clickyme at 0.
    w->colorpicker->setCurrentIndex(2);
    dialogs.answerColor(QColor(10, 20, 30));
    w->colorrectangle_MouseDown();
    EXPECT_EQ(dialogs.colors.size(), 1u);
    EXPECT_EQ(w->colorpicker->currentIndex(), 4);
    EXPECT_EQ(w->textcolor, QColor(10, 20, 30));
    EXPECT_EQ(w->colorrectangle->fillColor, QColor(10, 20, 30));
    EXPECT_EQ(w->clickyme, 0);

    // Again while the menu shows "Custom": one picker, the job marked.
    App::instance()->documentchange = 0;
    dialogs.answerColor(QColor(1, 2, 3));
    w->colorrectangle_MouseDown();
    EXPECT_EQ(dialogs.colors.size(), 2u);
    EXPECT_EQ(w->textcolor, QColor(1, 2, 3));
    EXPECT_EQ(w->clickyme, 0);
    EXPECT_EQ(App::instance()->documentchange, 1);
}

TEST_F(PageSetupWindow, AlignmentAndMultipleFonts)
{
    // Action 2 selects right alignment: the chosen picture turns light and the others dark. Action
    // 7 is outside 0..2 and changes nothing.
    emit w->AlignmentControlPanel->action(2);
    EXPECT_EQ(w->textAlignment, 2);
    EXPECT_EQ(w->AlignmentControlPanel->picture(0), "leftjustificationdark");
    EXPECT_EQ(w->AlignmentControlPanel->picture(1), "centerjustificationdark");
    EXPECT_EQ(w->AlignmentControlPanel->picture(2), "rightjustificationlight");
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());
    emit w->AlignmentControlPanel->action(7);
    EXPECT_EQ(w->textAlignment, 2);

    // Centimetres are chosen first, so the headings rewritten by the multiple-fonts switch are
    // seen to keep the unit.
    w->newscale->setCurrentIndex(1);
    w->positionslistbox->setItem(3, 8, new QTableWidgetItem("DejaVuSans"));
    // Checking morefonts shows column 8, "Font Override", and PushButton15, selects row 0 and sets
    // column 0 to 55 pixels.
    w->morefonts->setChecked(true);
    EXPECT_FALSE(w->positionslistbox->isColumnHidden(8));
    EXPECT_EQ(heading(6), "cm from Left");
    EXPECT_EQ(heading(7), "cm from Top");
    EXPECT_EQ(heading(8), "Font Override");
    EXPECT_FALSE(w->PushButton15->isHidden());
    EXPECT_EQ(w->positionslistbox->currentRow(), 0);
    EXPECT_EQ(w->positionslistbox->columnWidth(0), 55);
    // Unchecking hides them again and sets column 7 to 128 pixels, while overrides already typed
    // stay in the table.
    w->morefonts->setChecked(false);
    EXPECT_TRUE(w->positionslistbox->isColumnHidden(8));
    EXPECT_TRUE(w->PushButton15->isHidden());
    EXPECT_EQ(w->positionslistbox->columnWidth(7), 128);
    EXPECT_EQ(w->positionslistbox->item(3, 8)->text(), "DejaVuSans");
}

TEST_F(PageSetupWindow, OffsetArrowsAndResolution)
{
    w->graphicleft->setText("0");
    App::instance()->documentchange = 0;
    // Each arrow press moves the offset by 0.25 and marks the job.
    emit w->UpDownArrows2->up();
    EXPECT_EQ(w->graphicleft->text(), "0.25");
    EXPECT_EQ(App::instance()->documentchange, 1);
    emit w->UpDownArrows2->down();
    emit w->UpDownArrows2->down();
    EXPECT_EQ(w->graphicleft->text(), "-0.25");
    // graphicdown steps in float, so the expected texts are built from 1.1f + 0.25f and then minus
    // 0.25f.
    w->graphicdown->setText("1.1");
    emit w->UpDownArrows1->up();
    EXPECT_EQ(w->graphicdown->text(), floatText(1.1f + 0.25f));
    emit w->UpDownArrows1->down();
    EXPECT_EQ(w->graphicdown->text(), floatText(1.1f + 0.25f - 0.25f));

    App::instance()->documentchange = 0;
    w->setWindowModified(false);
    // Each typed text sets masterdpi ("3", "30", "300"), and menu row 1 gives 144.
    w->rasterField->setEditText("3");
    EXPECT_EQ(w->masterdpi, 3);
    w->rasterField->setEditText("30");
    EXPECT_EQ(w->masterdpi, 30);
    w->rasterField->setEditText("300");
    EXPECT_EQ(w->masterdpi, 300);
    w->rasterField->setCurrentIndex(1);
    EXPECT_EQ(w->masterdpi, 144);
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());
    // Unparsable text gives 0, and a number too large for an int still gives a positive
    // resolution.
    w->rasterField->setEditText("none");
    EXPECT_EQ(w->masterdpi, 0);
    w->rasterField->setEditText("99999999999999");
    EXPECT_GT(w->masterdpi, 0);
}

TEST_F(PageSetupWindow, CentringAndRemoval)
{
    setPage(612, 792, 13, 1);
    w->masterdpi = 300;
    w->graphicleft->setText("1");
    w->graphicdown->setText("1");
    // Without a background image the centring buttons change nothing.
    w->CenterAllButton->click(); // no background: nothing
    EXPECT_EQ(w->graphicleft->text(), "1");

    w->backimage = QImage(1275, 1650, QImage::Format_RGB32);
    w->isPDF = 0;
    // At 300 dpi, 1275 by 1650 pixels on Letter centre at 2.125 and 2.75 inches; the horizontal
    // button sets down to 0 and the vertical button sets left to 0.
    w->CenterAllButton->click();
    EXPECT_EQ(w->graphicleft->text(), "2.125");
    EXPECT_EQ(w->graphicdown->text(), "2.75");
    w->CenterHorizontalButton->click();
    EXPECT_EQ(w->graphicleft->text(), "2.125");
    EXPECT_EQ(w->graphicdown->text(), "0");
    w->CenterVerticalButton->click();
    EXPECT_EQ(w->graphicleft->text(), "0");
    EXPECT_EQ(w->graphicdown->text(), "2.75");

    // The offsets are written in the default number text, not the single-precision value's digits.
    const QLocale before;
    // In centimetres, 2.125 * 2.54 = 5.3975 and 2.75 * 2.54 = 6.985, each written with the default
    // locale's separator.
    const struct {
        int unit;
        QLocale locale;
        const char *left, *down;
    } units[] = {
        {1, QLocale::c(), "5.3975", "6.985"},
        {1, QLocale(QLocale::German, QLocale::Germany), "5,3975", "6,985"},
        {0, QLocale(QLocale::German, QLocale::Germany), "2,125", "2,75"},
    };
    for (const auto &u : units) {
        QLocale::setDefault(u.locale);
        w->newscale->setCurrentIndex(u.unit);
        w->CenterAllButton->click();
        EXPECT_EQ(w->graphicleft->text(), u.left);
        EXPECT_EQ(w->graphicdown->text(), u.down);
    }
    QLocale::setDefault(before);
    w->newscale->setCurrentIndex(0);

    // A resolution below 1 is never divided by.
    w->graphicleft->setText("1");
    w->masterdpi = 0;
    w->CenterAllButton->click();
    EXPECT_EQ(w->graphicleft->text(), "1");

    w->pdfpath = "/tmp/x.pdf";
    w->nameoffile = "x.pdf";
    w->backgroundtag = 1;
    w->picturebuffer = QImage(10, 10, QImage::Format_RGB32);
    App::instance()->documentchange = 0;
    // Removing the background clears the image, the buffer, the PDF path, the file name and the
    // tag, resets the label and hides the canvas. The offsets stay, and the job is not marked.
    w->removeBackgroundMethod();
    EXPECT_TRUE(w->backimage.isNull());
    EXPECT_TRUE(w->picturebuffer.isNull());
    EXPECT_TRUE(w->pdfpath.isEmpty());
    EXPECT_TRUE(w->nameoffile.isEmpty());
    EXPECT_EQ(w->backgroundtag, 0);
    EXPECT_EQ(w->nameofbackground->text(), "No Background Selected");
    EXPECT_TRUE(w->backgroundcanvas->isHidden());
    EXPECT_EQ(w->graphicleft->text(), "1");
    EXPECT_EQ(App::instance()->documentchange, 0);
}
