// The Quick Layout Inspector: its switches and fields against the main window's guide members,
// the multiple-up rulers and the layout-ruler lists.

#include "positiontoolstest.h"

#include "app/menubar1.h"
#include "mainwindow/numbering_formwidgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// LayoutInspector builds on ToolWindowTest with three helpers: one opens the inspector the way the
// app does, one reads the View menu's background item, and one gives the main window a background
// image so the background switch has something to act on.
class LayoutInspector : public quintora::test::ToolWindowTest {
protected:
    // Calls the App's inspector-show handler and then returns layoutwindow2::existing(), so every
    // call returns the same window while it is alive; tests rely on this when they compare open()
    // with a window already held.
    layoutwindow2 *open()
    {
        App::instance()->_inspectorshow_Action();
        return layoutwindow2::existing();
    }
    // Reads the text of the main window's View-menu background action; the tests compare it with
    // the three states "No Background to Show or Hide", "Show Imported Background" and "Hide
    // Imported Background".
    QString viewBackgroundText() const { return w->ViewShowBackground()->text(); }
    // Sets a non-null 20×20 blue image and the tag. A null backimage is what leaves the
    // inspector's background switch disabled, as BackgroundSwitch shows. Tag 1 means shown and 0
    // hidden, judging by the backdrop names the tests check.
    void giveBackground(int tag)
    {
        w->backimage = QImage(20, 20, QImage::Format_RGB32);
        w->backimage.fill(Qt::blue);
        w->backgroundtag = tag;
    }
};

// LayoutRulers adds a way to open a ruler list's value editor by clicking, instead of calling the
// editing API directly.
class LayoutRulers : public LayoutInspector {
protected:
    // Opens column 1 of a row for editing, as a click on the row does.
    QLineEdit *editRow(layoutwindow2 *i, QTableWidget *list, int row)
    {
        // Scrolls first so the row's rect lies inside the viewport. Without it, a low row such as
        // row 15 of the vertical list could yield a rect the click misses.
        list->scrollToItem(list->item(row, 0));
        const QRect rect = list->visualItemRect(list->item(row, 0));
        // The click goes to column 0, the row-number cell. The returned editor comes from
        // rulerEditor(list), so callers ASSERT it is non-null before typing.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        return i->rulerEditor(list);
    }
};

} // namespace

// ---- Layout inspector ----

TEST_F(LayoutInspector, OpensAsOneFloatingWindowOnTop)
{
    // Brings the main window to the front so the grid-button click and the menu action are
    // received there.
    frontMainWindow();
    // "inspectorshow" names the same action whose App handler open() calls, and its shortcut is
    // checked as Ctrl+L.
    QAction *item = MenuBar1::instance()->item("inspectorshow");
    EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+L"));
    // The layout toolbar's grid button shows it, the View menu item brings the same one forward.
    QTest::mouseClick(w->gridcanvas, Qt::LeftButton);
    layoutwindow2 *i = layoutwindow2::existing();
    ASSERT_TRUE(i);
    // Hides it and triggers the menu item, so the following checks prove the item re-shows the
    // existing window rather than making a second one.
    i->hide();
    item->trigger();
    EXPECT_EQ(layoutwindow2::existing(), i);
    EXPECT_TRUE(i->isVisible());
    // The window has a fixed initial size of 470×487 and is a Qt::Tool window without the
    // stays-on-top hint.
    EXPECT_EQ(i->size(), QSize(470, 487));
    EXPECT_EQ(i->windowTitle(), "Quick Layout Inspector");
    EXPECT_TRUE(i->windowFlags() & Qt::Tool);
    EXPECT_FALSE(i->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(i->TabPanel1->currentIndex(), 0);
    EXPECT_EQ(i->TabPanel1->tabText(2), "Layout Rulers");
    // In front, it leaves the main window's menu shortcuts working.
    activate(i);
    QTest::keyClick(i, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(PositionIncrementer::existing());
    // Triggering while already visible must not replace the window either.
    item->trigger();
    EXPECT_EQ(layoutwindow2::existing(), i);
    // The count menus store 0 when they are made.
    EXPECT_EQ(i->hrulers->count(), 32);
    EXPECT_EQ(i->vrulers->itemText(31), "31");
    EXPECT_EQ(w->leftrulerval, 0.0f);
    EXPECT_EQ(i->horpos->text(), "0");
    // The margin field starts at "0.25" (inches) in a new window.
    EXPECT_EQ(i->marginsize->text(), "0.25");
}

// Four cases cover each switch on and off and both units; newscale index 0 is inches and 1 is cm,
// as the label texts show.
TEST_F(LayoutInspector, ActivationMirrorsTheMainWindow)
{
    layoutwindow2 *i = open();
    struct Case {
        int grid, margin, bounds, unit;
    };
    const Case cases[] = {{1, 0, 1, 1}, {0, 1, 0, 0}, {1, 1, 1, 0}, {0, 0, 0, 1}};
    for (const Case &c : cases) {
        // On failure the trace prints the four flags run together, e.g. "1011" for grid, no
        // margin, bounds, cm.
        SCOPED_TRACE(testing::Message() << c.grid << c.margin << c.bounds << c.unit);
        w->gridtag = c.grid;
        w->margincheck = c.margin;
        w->marginboundscheck = c.bounds;
        w->newscale->setCurrentIndex(c.unit);
        // Event_Activate is called directly to stand for the window coming to the front; it copies
        // the members into the switches and relabels the unit texts.
        i->Event_Activate();
        EXPECT_EQ(i->CheckBox1->isChecked(), c.grid == 1);
        EXPECT_EQ(i->margincheck->isChecked(), c.margin == 1);
        EXPECT_EQ(i->marginbounds->isChecked(), c.bounds == 1);
        EXPECT_EQ(i->inchlabel1->text(), c.unit == 0 ? "inches" : "cm");
        EXPECT_EQ(i->inchlabel3->text(), c.unit == 0 ? "inches from the left" : "cm from the left");
        EXPECT_EQ(i->inchlabel5->text(), c.unit == 0 ? "inches from the top" : "cm from the top");
        // The switches' handlers leave the members as they were.
        EXPECT_EQ(w->gridtag, c.grid);
        EXPECT_EQ(w->margincheck, c.margin);
        EXPECT_EQ(w->marginboundscheck, c.bounds);
    }
}

// The switch is enabled only while an image exists, and it is ticked when backgroundtag is 1.
TEST_F(LayoutInspector, BackgroundSwitch)
{
    layoutwindow2 *i = open();
    // No background was given yet, so the switch is disabled and the View item says there is
    // nothing to show.
    EXPECT_FALSE(i->backgroundcheck->isEnabled());
    EXPECT_FALSE(i->backgroundcheck->isChecked());
    EXPECT_EQ(viewBackgroundText(), "No Background to Show or Hide");

    giveBackground(1);
    i->Event_Activate();
    EXPECT_TRUE(i->backgroundcheck->isEnabled());
    EXPECT_TRUE(i->backgroundcheck->isChecked());

    // Unticking hides it; ticking shows it again.
    i->backgroundcheck->setChecked(false);
    // Unticking writes the tag and also switches the layout toolbar's backdrop and the View menu
    // text, so all three views agree.
    EXPECT_EQ(w->backgroundtag, 0);
    EXPECT_EQ(w->backgroundcanvas->backdrop(), "backgroundoff");
    EXPECT_EQ(viewBackgroundText(), "Show Imported Background");
    i->backgroundcheck->setChecked(true);
    EXPECT_EQ(w->backgroundtag, 1);
    EXPECT_EQ(w->backgroundcanvas->backdrop(), "backgroundon");
    EXPECT_EQ(viewBackgroundText(), "Hide Imported Background");

    // Hidden elsewhere (the toolbar button): enabled and unticked at the next activation.
    w->backgroundtag = 0;
    // Activation reads the tag afresh. A background hidden from elsewhere therefore shows as
    // enabled but unticked, not as the switch's last state.
    i->Event_Activate();
    EXPECT_TRUE(i->backgroundcheck->isEnabled());
    EXPECT_FALSE(i->backgroundcheck->isChecked());

    // Removed while ticked: disabled and unticked, and the View menu keeps saying so.
    giveBackground(1);
    i->Event_Activate();
    // The View text is captured after removal, and the following activation must leave it as
    // removeBackgroundMethod set it.
    w->removeBackgroundMethod();
    ASSERT_TRUE(w->backimage.isNull());
    const QString removedText = viewBackgroundText();
    i->Event_Activate();
    EXPECT_FALSE(i->backgroundcheck->isEnabled());
    EXPECT_FALSE(i->backgroundcheck->isChecked());
    EXPECT_EQ(w->backgroundtag, 0);
    EXPECT_EQ(viewBackgroundText(), removedText);
}

// Every textChanged of the margin field writes marginval and repaints, with no need for Return or
// focus loss.
TEST_F(LayoutInspector, MarginFieldStoresEveryKeystroke)
{
    layoutwindow2 *i = open();
    i->marginsize->selectAll();
    // paints.count counts layout repaints. Typing "0.5" over the selection gives "0", "0." and
    // "0.5", one repaint each, so the difference is 3.
    const int before = paints.count;
    QTest::keyClicks(i->marginsize, "0.5");
    EXPECT_FLOAT_EQ(w->marginval, 0.5f);
    EXPECT_EQ(paints.count - before, 3);   // one repaint a keystroke
    struct Case {
        const char *text;
        float stored;
    };
    // The cases run in order, so each depends on the one before. Letters and empty text store 0,
    // "-0.5" is kept, and "1.75in" stores its leading number. "1e300" and "99999" are rejected as
    // too large and leave the 1.75 stored by the previous case.
    const Case cases[] = {{"abc", 0.0f}, {"", 0.0f}, {"-0.5", -0.5f}, {"1.75in", 1.75f},
                          // A typo far beyond any page keeps the width before it.
                          {"1e300", 1.75f}, {"99999", 1.75f}};
    for (const Case &c : cases) {
        i->marginsize->setText(c.text);
        EXPECT_FLOAT_EQ(w->marginval, c.stored) << c.text;
    }
    // The margin switch only switches the box.
    i->margincheck->setChecked(true);
    EXPECT_EQ(w->margincheck, 1);
    EXPECT_FLOAT_EQ(w->marginval, 1.75f);
    i->margincheck->setChecked(false);
    EXPECT_EQ(w->margincheck, 0);
}

// layoutShows takes page points, 72 to the inch, on an 8.5 in (612 pt) wide page. A 0.25 in margin
// lies at x = 18 and x = 612 − 18 = 594; 0.5 in moves it to 36.
TEST_F(LayoutInspector, GuidesAppearOnTheLayoutView)
{
    layoutwindow2 *i = open();
    // gridBlue is the grid line colour; 144 pt and 216 pt are the 2 in and 3 in lines.
    const QColor red(255, 0, 0), gridBlue(217, 217, 255);
    // The margin box moves with every keystroke of its width.
    EXPECT_FALSE(layoutShows(red, {18, 300}));
    i->margincheck->setChecked(true);
    EXPECT_TRUE(layoutShows(red, {18, 300}));
    EXPECT_TRUE(layoutShows(red, {594, 300}));
    i->marginsize->selectAll();
    QTest::keyClicks(i->marginsize, "0.5");
    EXPECT_TRUE(layoutShows(red, {36, 300}));
    EXPECT_FALSE(layoutShows(red, {18, 300}));
    // Letters give a width of 0: the box lies on the page's edges, under the frame.
    i->marginsize->setText("abc");
    EXPECT_FALSE(layoutShows(red, {36, 300}));
    // The grid at every whole inch.
    EXPECT_FALSE(layoutShows(gridBlue, {144, 300}));
    i->CheckBox1->setChecked(true);
    EXPECT_TRUE(layoutShows(gridBlue, {144, 300}));
    EXPECT_TRUE(layoutShows(gridBlue, {300, 216}));
}

// Ticking the grid here sets gridtag and turns the Layout Rulers label red with a warning,
// repainting once. It leaves the View grid item's text and the toolbar grid button's backdrop as
// they were.
TEST_F(LayoutInspector, GridSwitchWarnsOnTheRulersTab)
{
    layoutwindow2 *i = open();
    QAction *viewGrid = MenuBar1::instance()->item("ViewShowGrid");
    const QString menuText = viewGrid->text();
    const QString backdrop = w->gridcanvas->backdrop();
    const int before = paints.count;
    i->CheckBox1->setChecked(true);
    EXPECT_EQ(w->gridtag, 1);
    EXPECT_EQ(i->LayoutLabel->text(), "You must turn off the ruler grid in the basic tab to use layout rulers.");
    EXPECT_EQ(i->LayoutLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(paints.count - before, 1);
    EXPECT_EQ(viewGrid->text(), menuText);
    EXPECT_EQ(w->gridcanvas->backdrop(), backdrop);
    // The lists stay usable.
    EXPECT_TRUE(i->horizontalrulerbox->isEnabled());

    // Unticking restores the explanatory text and resets the label colour to the application
    // palette's WindowText, not to a fixed black.
    i->CheckBox1->setChecked(false);
    EXPECT_EQ(w->gridtag, 0);
    EXPECT_EQ(i->LayoutLabel->text(), "Define your own layout rulers either horizontally or vertically. You can use "
                                      "these rulers to help place your positions.");
    EXPECT_EQ(i->LayoutLabel->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
}

// Runs once without and once with an image; the window is deleted at the end of each pass, so the
// second pass's open() makes a new one.
TEST_F(LayoutInspector, ResetAll)
{
    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "with a background" : "without a background");
        layoutwindow2 *i = open();
        // Tag 0 is an image present but hidden, so Reset All is seen to switch it on.
        if (background)
            giveBackground(0);
        i->Event_Activate();
        i->CheckBox1->setChecked(true);
        i->margincheck->setChecked(true);
        i->marginbounds->setChecked(true);
        i->hrulers->setCurrentIndex(3);
        i->vrulers->setCurrentIndex(5);
        i->horpos->setText("0.5");
        i->vertpos->setText("-1");
        i->marginsize->setText("0.4");
        i->TabPanel1->setCurrentIndex(2);
        // Elements 0–15 belong to the horizontal list and 16–31 to the vertical list (row r of the
        // vertical list is element 16 + r). Element 33 lies outside both and must survive the
        // reset.
        for (int k = 0; k < 32; ++k)
            w->rulerlayoutval[k] = float(k + 1);
        w->rulerlayoutval[33] = 7;

        // PushButton1 is Reset All: it clears every switch, count, offset and both lists, leaving
        // the margin width and the current tab.
        i->PushButton1->click();
        EXPECT_EQ(w->gridtag, 0);
        EXPECT_EQ(w->margincheck, 0);
        EXPECT_EQ(w->marginboundscheck, 0);
        EXPECT_EQ(w->leftrulerval, 0.0f);
        EXPECT_EQ(w->toprulerval, 0.0f);
        EXPECT_EQ(w->hor_ruleroffset, 0.0f);
        EXPECT_EQ(w->vert_ruleroffset, 0.0f);
        EXPECT_EQ(i->horpos->text(), "");
        EXPECT_EQ(i->vertpos->text(), "");
        // Both lists are rebuilt as 16 rows numbered 1–16 with empty value cells.
        for (QTableWidget *list : {i->horizontalrulerbox, i->verticalrulerbox}) {
            ASSERT_EQ(list->rowCount(), 16);
            for (int r = 0; r < 16; ++r) {
                EXPECT_EQ(list->item(r, 0)->text(), QString::number(r + 1));
                EXPECT_EQ(list->item(r, 1)->text(), "");
            }
        }
        for (int k = 0; k < 32; ++k)
            EXPECT_EQ(w->rulerlayoutval[k], 0.0f) << k;
        EXPECT_EQ(w->rulerlayoutval[33], 7.0f);
        // Left as they were: the margin width, the tab shown.
        EXPECT_FLOAT_EQ(w->marginval, 0.4f);
        EXPECT_EQ(i->TabPanel1->currentIndex(), 2);
        // The background switch is ticked, even while disabled for want of a background.
        EXPECT_EQ(w->backgroundtag, 1);
        EXPECT_TRUE(i->backgroundcheck->isChecked());
        // The tick is set regardless, but enabled still follows whether an image exists.
        EXPECT_EQ(i->backgroundcheck->isEnabled(), background);
        EXPECT_EQ(viewBackgroundText(), QString("Hide Imported Background"));
        // Destroying the window here makes the next pass start from a freshly built form.
        delete i;
    }
}

// "Close" hides and keeps the window's texts and tab. Ctrl+W destroys it, and the next window
// shows the form's defaults.
TEST_F(LayoutInspector, CloseHidesTheCloseBoxDiscards)
{
    layoutwindow2 *i = open();
    i->marginsize->setText("0.5");
    i->TabPanel1->setCurrentIndex(1);
    i->PushButton2->click();
    EXPECT_FALSE(i->isVisible());
    // open() returns the hidden window itself, with the typed "0.5" and tab 1 still in place.
    EXPECT_EQ(open(), i);
    EXPECT_EQ(i->marginsize->text(), "0.5");
    EXPECT_EQ(i->TabPanel1->currentIndex(), 1);
    // Return presses "Close".
    QTest::keyClick(i->marginsize, Qt::Key_Return);
    EXPECT_FALSE(i->isVisible());

    // Ctrl+W closes for good: a new window shows the form, the guides keep their values.
    open();
    // A guide value set before Ctrl+W shows that destroying the window leaves the main window's
    // members alone.
    w->rulerlayoutval[0] = 2;
    activate(i);
    QTest::keyClick(i, Qt::Key_W, Qt::ControlModifier);
    // settle() lets the deferred deletion run, after which existing() is null.
    settle();
    EXPECT_FALSE(layoutwindow2::existing());
    layoutwindow2 *again = open();
    // The new field reads "0.25" while marginval is still 0.5, so a new window does not load
    // marginval into its field.
    EXPECT_EQ(again->marginsize->text(), "0.25");
    EXPECT_FLOAT_EQ(w->marginval, 0.5f);
    EXPECT_EQ(again->TabPanel1->currentIndex(), 0);
    EXPECT_EQ(again->horizontalrulerbox->item(0, 1)->text(), "");
    EXPECT_EQ(w->rulerlayoutval[0], 2.0f);
}

// ---- Multiple-up rulers and layout rulers ----

TEST_F(LayoutRulers, CountsOffsetsAndClearAll)
{
    // The count menus store their index as a float: index 3 gives 3.0 and 31 gives 31.0, with one
    // repaint each.
    layoutwindow2 *i = open();
    int before = paints.count;
    i->hrulers->setCurrentIndex(3);
    i->vrulers->setCurrentIndex(31);
    EXPECT_EQ(w->leftrulerval, 3.0f);
    EXPECT_EQ(w->toprulerval, 31.0f);
    EXPECT_EQ(paints.count - before, 2);
    i->marginbounds->setChecked(true);
    EXPECT_EQ(w->marginboundscheck, 1);

    // The arrows step by a quarter and write plain decimal text.
    i->horpos->setText("");
    // The arrows read the field's text, with empty taken as 0, add or subtract 0.25 and write the
    // result. 0.1 + 0.25 shows as "0.35", without float noise.
    i->UpDownArrows1->upButton()->click();
    EXPECT_EQ(i->horpos->text(), "0.25");
    EXPECT_FLOAT_EQ(w->hor_ruleroffset, 0.25f);
    i->vertpos->setText("0");
    i->UpDownArrows2->downButton()->click();
    EXPECT_EQ(i->vertpos->text(), "-0.25");
    i->UpDownArrows2->downButton()->click();
    EXPECT_EQ(i->vertpos->text(), "-0.5");
    EXPECT_FLOAT_EQ(w->vert_ruleroffset, -0.5f);
    i->vertpos->setText("0.1");
    i->UpDownArrows2->upButton()->click();
    EXPECT_EQ(i->vertpos->text(), "0.35");

    // "Clear all Rulers" resets this tab and leaves the layout rulers alone.
    w->rulerlayoutval[3] = 1.5f;
    w->rulerlayoutval[20] = 2.5f;
    // PushButton5 is "Clear all Rulers"; it resets only this tab's switches, counts and offsets,
    // leaving elements 3 and 20 of rulerlayoutval as set.
    i->PushButton5->click();
    EXPECT_FALSE(i->marginbounds->isChecked());
    EXPECT_EQ(w->marginboundscheck, 0);
    EXPECT_EQ(i->hrulers->currentText(), "0");
    EXPECT_EQ(w->leftrulerval, 0.0f);
    EXPECT_EQ(w->toprulerval, 0.0f);
    EXPECT_EQ(i->horpos->text(), "");
    EXPECT_EQ(i->vertpos->text(), "");
    EXPECT_EQ(w->hor_ruleroffset, 0.0f);
    EXPECT_EQ(w->vert_ruleroffset, 0.0f);
    EXPECT_EQ(w->rulerlayoutval[3], 1.5f);
    EXPECT_EQ(w->rulerlayoutval[20], 2.5f);
}

// Multiple-up rulers are drawn in green at equal divisions of the page width, or of the width
// inside the margins.
TEST_F(LayoutRulers, MultipleUpRulersOnTheLayoutView)
{
    layoutwindow2 *i = open();
    const QColor green(0, 128, 64);
    struct Case {
        int count;
        bool withinMargins;
        std::vector<double> at;   // points from the left edge of an 8.5 in page
    };
    // Three rulers split 612 pt into quarters: 153, 306 and 459. Within 0.25 in margins the usable
    // width is 8 in from 18 pt, so one ruler lies at 18 + 4 × 72 = 306 and two at 18 + 192 = 210
    // and 18 + 384 = 402.
    const Case cases[] = {
        {3, false, {153, 306, 459}},                 // the quarters
        {1, true, {306}},                            // 0.25 + 8 / 2 in
        {2, true, {18 + 8.0 / 3 * 72, 18 + 16.0 / 3 * 72}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << (c.withinMargins ? " within margins" : ""));
        i->marginbounds->setChecked(c.withinMargins);
        i->hrulers->setCurrentIndex(c.count);
        for (double x : c.at)
            EXPECT_TRUE(layoutShows(green, {x, 100})) << x;
        i->hrulers->setCurrentIndex(0);
        for (double x : c.at)
            EXPECT_FALSE(layoutShows(green, {x, 100})) << x;
    }
    // Horizontal rulers at the quarters of the page height, moved by the offset.
    i->marginbounds->setChecked(false);
    // Three rulers on an 11 in (792 pt) height put the middle one at 396.
    i->vrulers->setCurrentIndex(3);
    EXPECT_TRUE(layoutShows(green, {100, 396}));
    i->vertpos->setText("0");
    // Two down clicks make the offset −0.5 in, which is −36 pt, moving that ruler from 396 to 360.
    i->UpDownArrows2->downButton()->click();
    i->UpDownArrows2->downButton()->click();
    EXPECT_TRUE(layoutShows(green, {100, 360}));
    EXPECT_FALSE(layoutShows(green, {100, 396}));
}

// The headings take the unit in force when the lists are built, here cm, and are not rebuilt
// later.
TEST_F(LayoutRulers, ListsAreBuiltOnceWithTheirHeadings)
{
    w->newscale->setCurrentIndex(1);
    layoutwindow2 *i = open();
    EXPECT_EQ(i->horizontalrulerbox->columnCount(), 2);
    EXPECT_EQ(i->horizontalrulerbox->horizontalHeaderItem(0)->text(), "Ruler #");
    EXPECT_EQ(i->horizontalrulerbox->horizontalHeaderItem(1)->text(), "Place a horizontal ruler from the left in cm");
    EXPECT_EQ(i->verticalrulerbox->horizontalHeaderItem(1)->text(), "Place a vertical ruler from the top in cm");
    // Column 0, the ruler number, is 65 px wide.
    EXPECT_EQ(i->horizontalrulerbox->columnWidth(0), 65);
    // A later change of unit leaves the headings.
    w->newscale->setCurrentIndex(0);
    // Activation relabels the inchlabel texts for inches but leaves the list headings in cm.
    i->Event_Activate();
    EXPECT_EQ(i->verticalrulerbox->horizontalHeaderItem(1)->text(), "Place a vertical ruler from the top in cm");
    EXPECT_EQ(i->inchlabel3->text(), "inches from the left");
}

TEST_F(LayoutRulers, TypingStoresEveryKeystroke)
{
    layoutwindow2 *i = open();
    i->TabPanel1->setCurrentIndex(2);
    QLineEdit *editor = editRow(i, i->horizontalrulerbox, 0);
    ASSERT_TRUE(editor);
    EXPECT_EQ(i->rulerEditorRow(i->horizontalrulerbox), 0);
    // "2" and "2." both parse as 2, and "2.5" as 2.5; each keystroke stores and repaints once.
    const float expected[] = {2.0f, 2.0f, 2.5f};
    const QString keys = "2.5";
    for (int k = 0; k < 3; ++k) {
        const int before = paints.count;
        QTest::keyClick(editor, keys[k].toLatin1());
        EXPECT_EQ(w->rulerlayoutval[0], expected[k]) << k;
        EXPECT_EQ(paints.count - before, 1) << k;
    }
    const QColor darkBlue(0, 64, 128);
    // The dark blue layout ruler for element 0 at 2.5 in lies at 180 pt.
    EXPECT_TRUE(layoutShows(darkBlue, {180, 100}));
    // Letters or an empty cell remove the ruler.
    editor->setText("abc");
    EXPECT_FALSE(layoutShows(darkBlue, {180, 100}));
    EXPECT_EQ(w->rulerlayoutval[0], 0.0f);
    editor->setText("3");
    editor->clear();
    EXPECT_EQ(w->rulerlayoutval[0], 0.0f);

    // Both lists read numbers alike: in a decimal-comma locale 1,5 is 1.5 in each.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        QTableWidget *list;
        int row, element;
    };
    // Horizontal row 4 is element 4 and vertical row 15 is element 31. A 1.5 in ruler lies at 108
    // pt, on x for the first list and on y for the second.
    for (const Case &c : {Case{i->horizontalrulerbox, 4, 4}, Case{i->verticalrulerbox, 15, 31}}) {
        QLineEdit *e = editRow(i, c.list, c.row);
        ASSERT_TRUE(e);
        QTest::keyClicks(e, "1,5");
        EXPECT_EQ(w->rulerlayoutval[c.element], 1.5f) << c.element;
        EXPECT_TRUE(layoutShows(QColor(0, 64, 128), c.element < 16 ? QPointF(108, 300) : QPointF(300, 108)));
        // A dot decimal is still accepted under the comma locale.
        e->setText("1.25");
        EXPECT_EQ(w->rulerlayoutval[c.element], 1.25f) << c.element;
    }
    // Element 0 stays at the 0 left by clearing the editor earlier.
    EXPECT_EQ(w->rulerlayoutval[0], 0.0f);
}

TEST_F(LayoutRulers, UpAndDownMoveBetweenRows)
{
    layoutwindow2 *i = open();
    i->TabPanel1->setCurrentIndex(2);
    QTableWidget *list = i->verticalrulerbox;
    QLineEdit *e = editRow(i, list, 0);
    ASSERT_TRUE(e);
    // Up on the first row keeps the editor on row 0, and Down moves it to row 1, which is element
    // 17 of this vertical list.
    QTest::keyClick(e, Qt::Key_Up);
    EXPECT_EQ(i->rulerEditorRow(list), 0);
    QTest::keyClick(i->rulerEditor(list), Qt::Key_Down);
    EXPECT_EQ(i->rulerEditorRow(list), 1);
    QTest::keyClicks(i->rulerEditor(list), "3");
    EXPECT_EQ(w->rulerlayoutval[17], 3.0f);
    // Twenty Downs stop at the last row, 15, rather than wrapping.
    for (int k = 0; k < 20; ++k)
        QTest::keyClick(i->rulerEditor(list), Qt::Key_Down);
    EXPECT_EQ(i->rulerEditorRow(list), 15);
    QTest::keyClick(i->rulerEditor(list), Qt::Key_Up);
    EXPECT_EQ(i->rulerEditorRow(list), 14);
    // The value typed in row 2 stays in its cell.
    QCoreApplication::processEvents();
    EXPECT_EQ(list->item(1, 1)->text(), "3");
}

TEST_F(LayoutRulers, EachListClearsOnlyItself)
{
    layoutwindow2 *i = open();
    i->TabPanel1->setCurrentIndex(2);
    for (int k = 0; k < 32; ++k)
        w->rulerlayoutval[k] = 1.0f;
    // The cell is written directly so the vertical list has text that the horizontal clear must
    // leave.
    i->verticalrulerbox->item(2, 1)->setText("1");
    // A cell still being edited is cleared with its list.
    QLineEdit *e = editRow(i, i->horizontalrulerbox, 2);
    ASSERT_TRUE(e);
    QTest::keyClicks(e, "4");
    EXPECT_EQ(w->rulerlayoutval[2], 4.0f);
    // PushButton3 clears the horizontal list, elements 0–15, including a cell still open for
    // editing. The editor is closed, so the typed 4 does not come back, and the row count stays
    // 16. PushButton4 does the same for elements 16–31.
    i->PushButton3->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(i->rulerEditor(i->horizontalrulerbox));
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(w->rulerlayoutval[k], 0.0f);
        EXPECT_EQ(w->rulerlayoutval[16 + k], 1.0f);
    }
    EXPECT_EQ(i->horizontalrulerbox->item(2, 1)->text(), "");
    EXPECT_EQ(i->verticalrulerbox->item(2, 1)->text(), "1");
    EXPECT_EQ(i->horizontalrulerbox->rowCount(), 16);
    i->PushButton4->click();
    for (int k = 16; k < 32; ++k)
        EXPECT_EQ(w->rulerlayoutval[k], 0.0f);
    EXPECT_EQ(i->verticalrulerbox->item(2, 1)->text(), "");
}

TEST_F(LayoutRulers, StripedCellsAndGreyTextsInLightAndDark)
{
    layoutwindow2 *i = open();
    i->TabPanel1->setCurrentIndex(2);
    QTableWidget *list = i->horizontalrulerbox;
    // Clearing the selection and current item makes the grabbed pixels show stripe colours rather
    // than the highlight.
    list->clearSelection();
    list->setCurrentItem(nullptr);
    for (bool dark : {false, true}) {
        QPalette palette = QApplication::palette();
        // The Window colour stands for the appearance: (30, 30, 30) for dark and (240, 240, 240)
        // for light.
        palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(240, 240, 240));
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();
        const QImage image = list->viewport()->grab().toImage();
        // The pixel 4 px inside the cell's right edge samples the fill, and the pixel on the right
        // edge itself samples the grid line.
        auto pixel = [&](int r, int c, bool rightEdge) {
            const QRect rect = list->visualItemRect(list->item(r, c));
            return QColor(image.pixel(rightEdge ? rect.right() : rect.right() - 4, rect.center().y()));
        };
        // Row 0 has the tinted stripe and row 1 the plain base, and column 0's right edge is the
        // grid line colour.
        EXPECT_EQ(pixel(0, 1, false), dark ? QColor(0, 13, 32) : QColor(238, 243, 254)) << dark;
        EXPECT_EQ(pixel(1, 1, false), dark ? QColor(0, 0, 0) : QColor(255, 255, 255)) << dark;
        EXPECT_EQ(pixel(1, 0, true), dark ? QColor(75, 75, 75) : QColor(230, 230, 230)) << dark;
        // The grey explanations stay readable.
        EXPECT_EQ(i->Label10->palette().color(QPalette::WindowText), dark ? QColor(205, 205, 205) : QColor(102, 102, 102));
    }
}
