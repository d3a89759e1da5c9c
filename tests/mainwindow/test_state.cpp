/*
 * Checks the main window's starting state when it is built with the FormOnly constructor. The
 * tests check that every control exists exactly once under its member name, that plain data
 * members start at their construction values, and that controls start checked, hidden, enabled,
 * filled and timed as the form sets them. They also check that the positions table is filled and
 * that the page panel switches pages and reports each change. Each test builds its own window in a
 * unique_ptr, so no state carries over between them. Only the last test shows the window, because
 * isVisible and visibleRegion depend on a shown top-level widget.
 */
#include "mainwindow/numbering.h"

#include <QHeaderView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Pairs the member's source name with the pointer read from the window, so a failure can report
// which control is wrong.
struct Member {
    const char *name;
    QObject *object;
};

// The macro turns its argument into a string and reads w->m from that same argument, so the label
// and the member it checks cannot drift apart; it only compiles where a variable named w is in
// scope.
#define MEMBER(m) Member{#m, w->m}

} // namespace

TEST(MainWindowState, EveryControlIsCreatedUnderItsName)
{
    auto w = std::make_unique<numbering>(numbering::FormOnly{});
    const Member members[] = {
        MEMBER(tab4), MEMBER(PagePanel1), MEMBER(Rectangle33), MEMBER(GroupBox1),
        MEMBER(audit_includeaudit), MEMBER(Label1), MEMBER(audit_linenum), MEMBER(Label2),
        MEMBER(Label3), MEMBER(audit_prefix), MEMBER(Label4), MEMBER(audit_suffix), MEMBER(Label5),
        MEMBER(audit_start), MEMBER(auditzerocheckbox), MEMBER(audit_zerolist), MEMBER(Label6),
        MEMBER(audit_increment), MEMBER(audit_checkincbox), MEMBER(Label7),
        MEMBER(audit_samplestring), MEMBER(Label13), MEMBER(GroupBox5), MEMBER(Label9),
        MEMBER(audit_delimitertype), MEMBER(Label10), MEMBER(Label11), MEMBER(audit_filetype),
        MEMBER(autolaunch), MEMBER(Label12), MEMBER(Canvas12), MEMBER(PushButton13),
        MEMBER(gotoentry), MEMBER(entrynumber), MEMBER(Canvas13), MEMBER(PushButton14),
        MEMBER(cleardatabutton), MEMBER(duplicatebutton), MEMBER(PushButton15),
        MEMBER(positionslistbox), MEMBER(ScrollBarTall), MEMBER(ScrollBarwide),
        MEMBER(HTMLViewer1), MEMBER(Canvas25), MEMBER(PushButton16), MEMBER(Canvas9),
        MEMBER(positionlargetext), MEMBER(yposition), MEMBER(xposition), MEMBER(Canvas18),
        MEMBER(Canvas17), MEMBER(zoomcanvasout), MEMBER(magnetCanvas), MEMBER(zoommenu),
        MEMBER(gridcanvas), MEMBER(backgroundcanvas), MEMBER(dragcanvas), MEMBER(zoomcanvasin),
        MEMBER(Canvas21), MEMBER(quickcanvas), MEMBER(datalistbox), MEMBER(Canvas15),
        MEMBER(importdatabutton), MEMBER(datafilename), MEMBER(ntop), MEMBER(tab1),
        MEMBER(Timer1), MEMBER(tab3), MEMBER(Timer2), MEMBER(importthread),
        MEMBER(numberingtabpanel), MEMBER(start), MEMBER(endingpoint), MEMBER(copies),
        MEMBER(incrementnumber), MEMBER(StaticText2), MEMBER(StaticText12), MEMBER(StaticText3),
        MEMBER(StaticText10), MEMBER(StaticText14), MEMBER(StaticText15), MEMBER(StaticText8),
        MEMBER(StaticText6), MEMBER(zeropopup), MEMBER(zerobox), MEMBER(StaticText1),
        MEMBER(StaticText40), MEMBER(StaticText35), MEMBER(StaticText34), MEMBER(skipnumbering),
        MEMBER(includebackgroundforskip), MEMBER(StaticText36), MEMBER(numberingdescription),
        MEMBER(Separator1), MEMBER(numtype), MEMBER(Label16), MEMBER(CountControl),
        MEMBER(pwidth), MEMBER(pheight), MEMBER(Label19), MEMBER(GroupBox2), MEMBER(tallbutton),
        MEMBER(widebutton), MEMBER(orientbutton), MEMBER(unitdisplay), MEMBER(papersize),
        MEMBER(Label18), MEMBER(ApplyPageSetupButton), MEMBER(PushButton17), MEMBER(TabPanel2),
        MEMBER(colorrectangle), MEMBER(StaticText4), MEMBER(StaticText5), MEMBER(colorpicker),
        MEMBER(StaticText18), MEMBER(CheckBox2), MEMBER(suffixfield), MEMBER(prefacefield),
        MEMBER(CheckBoxpreface), MEMBER(fontpopup), MEMBER(Separator2), MEMBER(StaticText42),
        MEMBER(UpDownArrows2), MEMBER(UpDownArrows1), MEMBER(graphicdown), MEMBER(StaticText31),
        MEMBER(graphicleft), MEMBER(newscale), MEMBER(StaticText43), MEMBER(StaticText44),
        MEMBER(micrfontlist), MEMBER(Separator3), MEMBER(morefonts), MEMBER(fontsize),
        MEMBER(AlignmentControlPanel), MEMBER(rasterField), MEMBER(scaletext1),
        MEMBER(scaletext2), MEMBER(CenterAllButton), MEMBER(Separator4),
        MEMBER(CenterHorizontalButton), MEMBER(CenterVerticalButton), MEMBER(Label17),
        MEMBER(TabPanel1), MEMBER(docinfo), MEMBER(pgnumbers), MEMBER(nameofbackground),
        MEMBER(alert), MEMBER(selecttexttimer), MEMBER(typemenu), MEMBER(fadetimer),
        MEMBER(sizePopupMenu), MEMBER(nleft), MEMBER(stylepopup), MEMBER(tab5), MEMBER(Timer3),
        MEMBER(remindertext), MEMBER(tab6), MEMBER(numberToolbar1), MEMBER(check1),
        MEMBER(check3), MEMBER(check2), MEMBER(PageWarningText),
    };
    for (const Member &m : members) {
        // ASSERT rather than EXPECT, because the next two lines dereference the pointer.
        ASSERT_NE(m.object, nullptr) << m.name;
        EXPECT_EQ(m.object->objectName(), QString::fromLatin1(m.name));
        // findChildren searches all descendants, so a count of exactly one rules out a second
        // object with the same name, which would make lookups by name such as findChild ambiguous.
        EXPECT_EQ(w->findChildren<QObject *>(QString::fromLatin1(m.name)).size(), 1) << m.name;
    }
}

TEST(MainWindowState, PropertiesStartWithTheirConstructionValues)
{
    auto w = std::make_unique<numbering>(numbering::FormOnly{});
    // ASSERT on the size first, so the zero check below covers exactly 129 entries; 320 does the
    // same with 37.
    ASSERT_EQ(w->customfontindex.size(), 129);
    for (int v : w->customfontindex)
        EXPECT_EQ(v, 0);
    ASSERT_EQ(w->rulerlayoutval.size(), 37);
    for (float v : w->rulerlayoutval)
        EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(w->fontlist.isEmpty());
    EXPECT_TRUE(w->fontnumber.isEmpty());
    // variabledata is dereferenced here, so construction must leave it non-null as well as empty.
    EXPECT_TRUE(w->variabledata->isEmpty());
    EXPECT_TRUE(w->errorstring.isEmpty());
    EXPECT_EQ(w->layoutResolution, 1);
    // 0.25 uses a float tolerance, while the zero members below are compared exactly.
    EXPECT_FLOAT_EQ(w->magValue, 0.25f);
    EXPECT_FALSE(w->magnetValue);
    EXPECT_EQ(w->textcolor, QColor(0, 0, 0));
    EXPECT_TRUE(w->backimage.isNull());
    EXPECT_TRUE(w->picturebuffer.isNull());
    EXPECT_TRUE(w->pdfpath.isEmpty());
    EXPECT_TRUE(w->filesavename.isEmpty());
    EXPECT_TRUE(w->filesavepath.isEmpty());
    EXPECT_TRUE(w->enclosedfolder.isEmpty());
    EXPECT_EQ(w->scaleval, 0.0f);
    EXPECT_EQ(w->scalevalhor, 0.0f);
    EXPECT_EQ(w->gridtag, 0);
    EXPECT_EQ(w->backgroundtag, 0);
    EXPECT_EQ(w->import_savedbackground, 0);
    EXPECT_EQ(w->varfieldcount, 0);
    EXPECT_EQ(w->dragHover, 0);
}

TEST(MainWindowState, ControlsStartInTheirFormState)
{
    auto w = std::make_unique<numbering>(numbering::FormOnly{});
    // check boxes
    EXPECT_FALSE(w->audit_includeaudit->isChecked());
    EXPECT_TRUE(w->audit_checkincbox->isChecked());
    EXPECT_TRUE(w->auditzerocheckbox->isChecked());
    EXPECT_TRUE(w->autolaunch->isChecked());
    EXPECT_TRUE(w->zerobox->isChecked());
    EXPECT_TRUE(w->includebackgroundforskip->isChecked());
    EXPECT_TRUE(w->CheckBoxpreface->isChecked());
    EXPECT_FALSE(w->CheckBox2->isChecked());
    EXPECT_FALSE(w->morefonts->isChecked());
    // both orientation buttons off, in one exclusive group
    EXPECT_FALSE(w->tallbutton->isChecked());
    EXPECT_FALSE(w->widebutton->isChecked());
    w->tallbutton->setChecked(true);
    w->widebutton->setChecked(true);
    // Checking widebutton after tallbutton must clear tallbutton; if both buttons kept their
    // check, the group would not be exclusive.
    EXPECT_FALSE(w->tallbutton->isChecked());
    // hidden and disabled controls
    EXPECT_TRUE(w->PushButton15->isHidden());
    EXPECT_TRUE(w->backgroundcanvas->isHidden());
    EXPECT_TRUE(w->tab6->isHidden());
    EXPECT_TRUE(w->remindertext->isHidden());
    EXPECT_TRUE(w->check1->isHidden());
    EXPECT_TRUE(w->check2->isHidden());
    EXPECT_TRUE(w->check3->isHidden());
    EXPECT_FALSE(w->stylepopup->isEnabled());
    EXPECT_TRUE(w->ApplyPageSetupButton->isEnabled());
    // alert is the one control in this group that must not start hidden.
    EXPECT_FALSE(w->alert->isHidden());
    // pop-up menus the Open handlers fill stay empty in the form
    for (QComboBox *menu : {w->fontpopup, w->micrfontlist, w->rasterField, w->typemenu,
                            w->stylepopup, w->sizePopupMenu})
        EXPECT_EQ(menu->count(), 0) << menu->objectName().toStdString();
    // the size box has its rows, the fifth selected
    ASSERT_EQ(w->fontsize->count(), 15);
    EXPECT_EQ(w->fontsize->itemText(0), QStringLiteral("9"));
    EXPECT_EQ(w->fontsize->itemText(14), QStringLiteral("288"));
    EXPECT_EQ(w->fontsize->currentIndex(), 4);
    EXPECT_TRUE(w->fontsize->isEditable());
    // With no completer, typed text is not auto-completed against the size rows.
    EXPECT_EQ(w->fontsize->completer(), nullptr);
    EXPECT_TRUE(w->rasterField->isEditable());
    // scroll bars: the ranges of the "100%" zoom
    EXPECT_EQ(w->ScrollBarTall->minimum(), -21);
    EXPECT_EQ(w->ScrollBarTall->maximum(), 21);
    EXPECT_EQ(w->ScrollBarwide->minimum(), -25);
    EXPECT_EQ(w->ScrollBarwide->maximum(), 25);
    EXPECT_EQ(w->ScrollBarTall->value(), 0);
    EXPECT_EQ(w->ScrollBarwide->pageStep(), 20);
    // timers are off, with their periods
    const std::pair<QTimer *, int> timers[] = {{w->Timer1, 1}, {w->Timer2, 10}, {w->Timer3, 10},
                                               {w->selecttexttimer, 0}, {w->fadetimer, 500}};
    for (const auto &[timer, period] : timers) {
        EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
        EXPECT_EQ(timer->interval(), period) << timer->objectName().toStdString();
    }
    // segmented controls
    ASSERT_EQ(w->CountControl->count(), 2);
    EXPECT_EQ(w->CountControl->caption(0), QStringLiteral("Up"));
    EXPECT_EQ(w->CountControl->caption(1), QStringLiteral("Down"));
    EXPECT_EQ(w->CountControl->width(), 100);
    ASSERT_EQ(w->AlignmentControlPanel->count(), 3);
    // The alignment control is picture-based: an item has a picture name but no caption, and the
    // first item starts selected.
    EXPECT_EQ(w->AlignmentControlPanel->selectedIndex(), 0);
    EXPECT_EQ(w->AlignmentControlPanel->picture(1), QStringLiteral("centerjustificationlight"));
    EXPECT_TRUE(w->AlignmentControlPanel->caption(2).isEmpty());
    EXPECT_EQ(w->AlignmentControlPanel->width(), 228);
    // tab panels and pages
    EXPECT_EQ(w->numberingtabpanel->count(), 3);
    EXPECT_EQ(w->numberingtabpanel->tabText(2), QStringLiteral("Page Setup"));
    EXPECT_EQ(w->TabPanel1->tabText(1), QStringLiteral("Background Info"));
    EXPECT_EQ(w->TabPanel2->tabText(1), QStringLiteral("Background Settings"));
    for (quintora::TabPanel *panel : {w->numberingtabpanel, w->TabPanel1, w->TabPanel2})
        EXPECT_EQ(panel->currentIndex(), 0);
    // Five pages, matching the five page indices the appearance test visits.
    EXPECT_EQ(w->PagePanel1->count(), 5);
    EXPECT_EQ(w->PagePanel1->currentIndex(), 0);
    // painted tabs carry their backdrops
    EXPECT_EQ(w->tab1->backdrop(), QStringLiteral("tab1light"));
    EXPECT_EQ(w->tab3->backdrop(), QStringLiteral("previewdark2"));
    EXPECT_EQ(w->tab4->backdrop(), QStringLiteral("tab3dark"));
    EXPECT_EQ(w->tab5->backdrop(), QStringLiteral("textoutputdark"));
    EXPECT_EQ(w->tab6->backdrop(), QStringLiteral("rtab6light"));
    EXPECT_EQ(w->gridcanvas->backdrop(), QStringLiteral("gridoff"));
    // help tags
    EXPECT_EQ(w->magnetCanvas->toolTip(),
              QStringLiteral("Magnetically \"snaps\" numbers to the closest desired increment"));
    EXPECT_TRUE(w->dragcanvas->toolTip().endsWith(QLatin1Char('\r')));
    EXPECT_EQ(w->Canvas21->toolTip(), QStringLiteral("Deletes the most recently placed position"));
    EXPECT_TRUE(w->Label16->toolTip().isEmpty());
    EXPECT_EQ(w->StaticText10->toolTip(),
              QStringLiteral("Start at Number 1\n\nThis is the starting number for your first "
                             "numbering location."));
}

TEST(MainWindowState, PositionsTableHasItsRowsAndColumns)
{
    auto w = std::make_unique<numbering>(numbering::FormOnly{});
    QTableWidget *t = w->positionslistbox;
    // The first column numbers rows with three zero-padded digits from 1, so row index 41 reads
    // "042".
    ASSERT_EQ(t->rowCount(), 128);
    ASSERT_EQ(t->columnCount(), 9);
    EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("001"));
    EXPECT_EQ(t->item(41, 0)->text(), QStringLiteral("042"));
    EXPECT_EQ(t->item(127, 0)->text(), QStringLiteral("128"));
    for (int c = 1; c < 9; ++c)
        EXPECT_NE(t->item(127, c), nullptr) << c; // every cell can be written as text
    EXPECT_EQ(t->horizontalHeaderItem(6)->text(), QStringLiteral("Inches from Left"));
    EXPECT_EQ(t->horizontalHeaderItem(8)->text(), QStringLiteral("Font Override"));
    // The last column, "Font Override", starts hidden while the column before it is shown.
    EXPECT_TRUE(t->isColumnHidden(8));
    EXPECT_FALSE(t->isColumnHidden(7));
    EXPECT_EQ(t->columnWidth(6), 128);
    EXPECT_EQ(t->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(t->isSortingEnabled());
    // The data list has one column and starts with no rows.
    EXPECT_EQ(w->datalistbox->model()->columnCount(), 1);
    EXPECT_EQ(w->datalistbox->model()->rowCount(), 0);
}

TEST(MainWindowState, PagePanelShowsOnePageAtATime)
{
    auto w = std::make_unique<numbering>(numbering::FormOnly{});
    // Showing the window is required here, because isVisible is only true for widgets whose
    // ancestors are shown.
    w->show();
    QList<int> changes;
    // Records every index the panel reports, so the test can prove which calls emitted a change.
    QObject::connect(w->PagePanel1, &quintora::PagePanel::currentChanged,
                     [&changes](int page) { changes.append(page); });
    EXPECT_TRUE(w->positionslistbox->isVisible());
    EXPECT_FALSE(w->quickcanvas->isVisible());
    w->PagePanel1->setCurrentIndex(3);
    EXPECT_TRUE(w->quickcanvas->isVisible());
    EXPECT_TRUE(w->zoommenu->isVisible());
    EXPECT_FALSE(w->positionslistbox->isVisible());
    w->PagePanel1->setCurrentIndex(3); // the same page: no change
    w->PagePanel1->setCurrentIndex(9); // no such page: ignored
    w->PagePanel1->setCurrentIndex(2);
    EXPECT_TRUE(w->audit_prefix->isVisible());
    // Only 3 and 2 appear, so the repeated index and the out-of-range index emitted nothing.
    EXPECT_EQ(changes, (QList<int>{3, 2}));
    // controls below the panel's lower edge are still shown (the foot bars)
    w->PagePanel1->setCurrentIndex(0);
    // A non-empty visible region means part of each foot-bar control is actually on screen, not
    // just flagged visible.
    EXPECT_FALSE(w->Canvas13->visibleRegion().isEmpty());
    EXPECT_FALSE(w->PushButton14->visibleRegion().isEmpty());
}
