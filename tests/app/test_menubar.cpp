// The menu bar as built, compared item by item with the menus the program must offer, and the
// routing of a chosen item to its handler.
#include "app/app.h"
#include "app/menubar1.h"
#include "app/numbertoolbar.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// One line per entry: "name|caption|shortcut", a separator as "-", a submenu's entries indented
// by two blanks under "name|caption >".
void dump(const QMenu *menu, const QString &indent, QStringList &out)
{
    // Each action of the menu is written in the order the menu holds it, so the dump records both
    // the items and their placement between separators.
    const auto actions = menu->actions();
    for (const QAction *action : actions) {
        // Separators are tested first; otherwise a separator would fall through to the last branch
        // and print as an item with an empty name.
        if (action->isSeparator()) {
            out << indent + QStringLiteral("-");
        } else if (action->menu()) {
            // A submenu's line takes its name from the submenu object, not from the action that
            // opens it, and ends in " >" with no shortcut column, as in "FileLegacy|Legacy >".
            out << indent + action->menu()->objectName() + QLatin1Char('|') + action->text() + QStringLiteral(" >");
            // Recursion adds two blanks per level, so entries of a submenu under a top-level menu
            // come out at four blanks, e.g. "    FileOpenv2XFile|Open v2.X File ...|".
            dump(action->menu(), indent + QStringLiteral("  "), out);
        } else {
            QString line = indent + action->objectName();
            // A missing property gives an invalid QVariant whose toInt() is 0, and 0 passes the
            // test below. For the plain lines of kExpected to match, those items must therefore
            // carry a negative "index". An array entry with index 4 prints as "MenuMagnetic[4]".
            const int index = action->property("index").toInt();
            if (index >= 0)
                line += QStringLiteral("[%1]").arg(index);
            // PortableText writes the shortcuts the same way on every platform, joined by "; ", as
            // in "Ctrl+H; F1". An item without shortcuts still gets the trailing "|", so its line
            // ends in "|".
            line += QLatin1Char('|') + action->text() + QLatin1Char('|')
                + QKeySequence::listToString(action->shortcuts(), QKeySequence::PortableText);
            out << line;
        }
    }
}

// Titles come out unindented and their entries at two blanks, matching the layout of kExpected.
QStringList dumpBar(const QMenuBar *bar)
{
    QStringList out;
    const auto menus = bar->actions();
    for (const QAction *title : menus) {
        // Each action of the bar is taken to carry a menu; the title line pairs that menu's object
        // name with the caption, ampersand included, e.g. "EditMenu|&Edit".
        out << title->menu()->objectName() + QLatin1Char('|') + title->text();
        dump(title->menu(), QStringLiteral("  "), out);
    }
    return out;
}

// Lists the whole bar in order: each top-level menu, its entries, separators and submenus, in the
// format dump writes.
const char *const kExpected[] = {
    "FileMenu|&File",
    "  FileNew|New|Ctrl+N",
    "  FileOpen|Open ...|Ctrl+O",
    "  FileSave|Save|Ctrl+S",
    "  FileSaveas|Save as ...|Ctrl+Shift+S",
    "  -",
    "  FileAbout|About Quintora|",
    "  -",
    "  FileReverttoSaved|Revert to Saved|",
    "  -",
    "  FileCloseWindow|Close Window|Ctrl+W",
    "  -",
    "  FileLegacy|Legacy >",
    "    FileOpenv2XFile|Open v2.X File ...|",
    "    LegacySaveaversion5060file|Save as v5.5 file format...|",
    "    LegacyLegacyNumberingAssistant|Legacy Numbering Assistant|",
    "  -",
    "  FileImportPDF|Import Background|Ctrl+I",
    "  FileRemoveBackground|Remove Background|Ctrl+R",
    "  -",
    "  FileImportVariableData|Import Variable Data|Ctrl+D",
    "  -",
    "  FileShowlastPDFinEnclosedFolder|Show Enclosed Folder of Last Exported PDF|",
    "  -",
    "  PrintPageSetup|Page Setup ...|Ctrl+Shift+P",
    "  -",
    "  Preferences|Preferences ...|Ctrl+,",
    "  -",
    "  FileExportText|Export Text|Ctrl+Alt+T",
    "  -",
    "  FileSamplePage|Sample Page|Ctrl+P",
    "  FileExportPDF|Export PDF|Ctrl+E",
    "  FileQuit|Quit|Ctrl+Q",
    "EditMenu|&Edit",
    "  EditUndo|&Undo|Ctrl+Z",
    "  -",
    "  EditCut|Cu&t|Ctrl+X",
    "  EditCopy|&Copy|Ctrl+C",
    "  EditPaste|&Paste|Ctrl+V",
    "  EditClear|Clear|",
    "  -",
    "  FileReverttoDefaultSettings|Revert to Default Settings|Ctrl+Shift+R",
    "ViewMenu|&View",
    "  ViewZoomIn|Zoom In|Ctrl+=",
    "  ViewZoomOut|Zoom Out|Ctrl+-",
    "  -",
    "  ViewShowGrid|Show Grid|",
    "  ViewShowBackground|No Background to Show or Hide|",
    "  ViewCenterQuickPreview|Center Quick Layout|",
    "  -",
    "  inspectorshow|Quick Layout Inspector|Ctrl+L",
    "GotoMenu|&Go to",
    "  GotoPositions116|Position Data|Ctrl+1",
    "  GotoQuickPreview|Quick Layout|Ctrl+2",
    "  GotoVariableData|Variable Data|Ctrl+3",
    "  GotoTextOptions|Text Options|Ctrl+4",
    "  -",
    "  GotoToggleBetweenPreviewandPosition116|Toggle between Position Data and Quick Layout|Ctrl+`",
    "  -",
    "  GotoFullScreen|Full Screen|Ctrl+Shift+F",
    "PreviewMenu|Fea&tures",
    "  PreviewGraphicalPreview|Interactive Preview ... |Ctrl+G",
    "  -",
    "  FeaturesUnitConverter|Unit Converter ...|Ctrl+U",
    "  FeaturesQuickCalc|QuickCalc ...|",
    "  -",
    "  FeaturesExamples|Numbered Jobs Examples ...|",
    "  -",
    "  FeaturesMICRCheckSettings|MICR Check Settings ...|Ctrl+M",
    "  -",
    "  FeaturesPopulateVariableDatawithDates|Populate Variable Data with Dates ...|",
    "  -",
    "  FeaturesPositionIncrementer|Position Incrementer Tool|Ctrl+T",
    "  FeaturesPositionPatternMaker|Position Pattern Maker ...|",
    "  FeaturesRoundPositionValues|Round Position Values ...|",
    "  FeaturesConvert|Convert >",
    "    ConvertInches|Convert Position Data from Inches to Centimeters|",
    "    ConvertCentimeters|Convert Position Data from Centimeters to Inches|",
    "  FeaturesAddvaluetoeachAddPosition|Add value to each \"Add Position\" ...|",
    "  -",
    "  magSubMenu|Magnetic Alignment >",
    "    MenuMagnetic[0]|No magnetic alignment|",
    "    -",
    "    MenuMagnetic[1]|Snap to 0.10|",
    "    MenuMagnetic[2]|Snap to 0.25|",
    "    MenuMagnetic[3]|Snap to 0.50|",
    "    MenuMagnetic[4]|Snap to 1.00|",
    "    MenuMagnetic[5]|Snap to 1.50|",
    "    MenuMagnetic[6]|Snap to 2.00|",
    "  -",
    "  FeaturesClear|Clear >",
    "    FeaturesClearAllPositionData[1]|Clear all posiition data|",
    "    ClearCleardesignatedrows|Clear position data between certain rows|",
    "  -",
    "  FeaturesJobComments|Job Comments ...|",
    "  -",
    "  FeaturesFontBrowser|Font Browser|",
    "  FeaturesEnableMultipleFonts|Show Font Override Window|Ctrl+F",
    "InternetMenu|&Internet",
    "  InternetGotovelmorasoftware|Go to quintora.example|",
    "  InternetMailsupportvelmorasoftware|E-mail Velmora Support|",
    "  -",
    "  InternetDownloadMICRFont|Download MICR Font|",
    "  InternetGototheonlinePDFManual|Go to online PDF manual|",
    "  InternetDownloadExampleFiles|Download Example Files|",
    "  -",
    "  InternetCheckforUpdates|Check for Updates|",
    "HelpMenu|&Help",
    "  HelpWhereismyPDF|Where is my PDF?|",
    "  HelpNoteaboutQuarkgeneratedPDFs|Imported PDF not working right? Click Here.|",
    "  HelpSpecialnotetononUSkeyboardusers|Special note to non-U.S. keyboard users|",
    "  -",
    "  HelpNumberingWizard|Numbering Assistant ...|Ctrl+B",
    "  -",
    "  HelpQuickStartTutorial|Quick Start Tutorial ...|",
    "  HelpQuickTutorial|Explore the Interface ...|",
    "  HelpHelpExamples|Help and Examples ...|Ctrl+H; F1",
};

} // namespace

// Compares line by line rather than as whole lists, so a failure names the first lines that differ
// instead of printing both lists.
TEST(MenuBar, HasEveryMenuItemSeparatorAndShortcutInOrder)
{
    QStringList expected;
    for (const char *line : kExpected)
        expected << QString::fromUtf8(line);
    const QStringList built = dumpBar(MenuBar1::instance());
    // Runs to the longer of the two lists; QStringList::value returns an empty string past the
    // end. A missing or extra line therefore shows up as a mismatch against "" at its index,
    // without any out-of-range access.
    for (int i = 0; i < std::max(expected.size(), built.size()); ++i)
        EXPECT_EQ(built.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i;
}

TEST(MenuBar, ItemsAreFoundByNameAndArraysByIndex)
{
    MenuBar1 *bar = MenuBar1::instance();
    // item(name, index) picks one entry of an array item; index 4 of MenuMagnetic is the entry
    // dumped as "MenuMagnetic[4]|Snap to 1.00|".
    EXPECT_EQ(bar->item("MenuMagnetic", 4)->text(), QString("Snap to 1.00"));
    EXPECT_EQ(bar->item("FeaturesClearAllPositionData", 1)->text(), QString("Clear all posiition data"));
    // The clear-all array has only its entry 1 on the bar, so asking for entry 0 gives null rather
    // than another item.
    EXPECT_EQ(bar->item("FeaturesClearAllPositionData", 0), nullptr);
    // The magnetic entries are checkable, and entry 0 starts unchecked here.
    EXPECT_TRUE(bar->item("MenuMagnetic", 0)->isCheckable());
    EXPECT_FALSE(bar->item("MenuMagnetic", 0)->isChecked());
    EXPECT_EQ(bar->menu("HelpMenu")->title(), QString("&Help"));
    // Only About, Preferences and Quit carry a role; Qt on macOS moves items with these roles into
    // the application menu. The help item keeps NoRole so it stays in the Help menu.
    EXPECT_EQ(bar->item("HelpHelpExamples")->menuRole(), QAction::NoRole);
    EXPECT_EQ(bar->item("FileAbout")->menuRole(), QAction::AboutRole);
    EXPECT_EQ(bar->item("Preferences")->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(bar->item("FileQuit")->menuRole(), QAction::QuitRole);
}

TEST(MenuRouting, FrontWindowFirstThenApplicationAndArraysGetTheirIndex)
{
    MenuBar1 *bar = MenuBar1::instance();
    // Handlers are registered for front only; other stands for a window that has none of its own.
    QWidget front;
    QWidget other;
    QStringList calls;
    quintora::menus::registerAppHandler("FeaturesQuickCalc", [&](int i) { calls << QString("app %1").arg(i); });
    quintora::menus::registerWindowHandler(&front, "FeaturesQuickCalc", [&](int i) { calls << QString("window %1").arg(i); });
    quintora::menus::registerWindowHandler(&front, "MenuMagnetic", [&](int i) { calls << QString("magnet %1").arg(i); });

    // front has its own handler, so it runs instead of the application's, recording "window -1".
    EXPECT_TRUE(quintora::menus::dispatch("FeaturesQuickCalc", -1, &front));
    // other has no handler for this item, so the call falls back to the application's, recording
    // "app -1".
    EXPECT_TRUE(quintora::menus::dispatch("FeaturesQuickCalc", -1, &other));
    // The array index reaches the handler: dispatching entry 4 records "magnet 4".
    EXPECT_TRUE(quintora::menus::dispatch("MenuMagnetic", 4, &front));
    // No application handler exists for MenuMagnetic, so a window without one gets false and
    // nothing runs; the list below holds three calls, not four.
    EXPECT_FALSE(quintora::menus::dispatch("MenuMagnetic", 4, &other));
    EXPECT_EQ(calls, QStringList({"window -1", "app -1", "magnet 4"}));

    // An item without any handler is unavailable; registering one makes it available.
    QAction *examples = bar->item("FeaturesExamples");
    quintora::menus::unregisterAppHandler("FeaturesExamples");   // the application's own handler
    // Brings the item's enabled state in line with the handlers now registered before the first
    // check.
    bar->updateAvailability();
    EXPECT_FALSE(examples->isEnabled());
    // Registering enables the item at once, with no further updateAvailability call.
    quintora::menus::registerAppHandler("FeaturesExamples", [](int) {});
    EXPECT_TRUE(examples->isEnabled());
    // Turning automatic enabling off disables the item even though a handler exists; turning it on
    // again restores the enabled state.
    quintora::menus::setAutoEnabled(examples, false);
    EXPECT_FALSE(examples->isEnabled());
    quintora::menus::setAutoEnabled(examples, true);
    EXPECT_TRUE(examples->isEnabled());
    quintora::menus::unregisterAppHandler("FeaturesExamples");
    EXPECT_FALSE(examples->isEnabled());
    // The application handler registered above captures the local list by reference, so it is
    // removed before that list goes out of scope.
    quintora::menus::unregisterAppHandler("FeaturesQuickCalc");
}

TEST(MenuRouting, EditItemsActOnTheFocusedTextField)
{
    QWidget window;
    // The window owns the field and deletes it when it is destroyed at the end of the test.
    auto *field = new QLineEdit("abc", &window);
    window.show();
    // Activating the window and processing events lets the focus change actually arrive before it
    // is checked.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QApplication::processEvents();
    // Some platforms give no window the keyboard; the test is skipped there instead of failing.
    if (QApplication::focusWidget() != field)
        GTEST_SKIP() << "no keyboard focus on this platform";
    // With all three letters selected, Cut empties the field and Copy counts as available.
    field->selectAll();
    EXPECT_TRUE(quintora::menus::editCommandAvailable("EditCopy"));
    // The Edit commands act on the widget holding the application's focus, here the field inside
    // the window passed in.
    EXPECT_TRUE(quintora::menus::dispatch("EditCut", -1, &window));
    EXPECT_EQ(field->text(), QString());
    EXPECT_TRUE(quintora::menus::dispatch("EditPaste", -1, &window));
    EXPECT_EQ(field->text(), QString("abc"));
    // Undo takes back the paste, leaving the field empty again after cut and paste.
    EXPECT_TRUE(quintora::menus::dispatch("EditUndo", -1, &window));
    EXPECT_EQ(field->text(), QString());
}

TEST(Toolbar, HasFourteenItemsWithCaptionsStylesAndPictures)
{
    numberToolbar toolbar;
    // Entries with style 5 or 6 have the caption "Untitled" and no picture, unlike the named
    // buttons with style 0.
    struct Expected { const char *name, *caption; int style; const char *picture; };
    const Expected expected[] = {
        {"newButton", "New", 0, "toolbar_new_set"},
        {"openButton", "Open", 0, "toolbar_open_set"},
        {"ToolItem3", "Save", 0, "toolbar_save_set"},
        {"ToolItem10", "Untitled", 5, ""},
        {"prefsButton", "Preferences", 0, "toolbar_preferences_set"},
        {"ToolItem11", "Untitled", 5, ""},
        {"ImportItem", "Import Background", 0, "toolbar_importBackground_set"},
        {"ToolItem13", "Untitled", 5, ""},
        {"assistantButton", "Numbering Assistant", 0, "toolbar_assistant_set"},
        {"ToolItem5", "Untitled", 5, ""},
        {"previewButton", "Interactive Preview", 0, "toolbar_preview_set"},
        {"ToolItem7", "Untitled", 6, ""},
        {"exportoneButton", "Export One", 0, "toolbar_onePDF_set"},
        {"exportButton", "Export PDF", 0, "toolbar_pdfexport"},
    };
    const auto items = toolbar.actions();
    // ASSERT rather than EXPECT, so that the loop's indexing up to 13 never runs on a shorter
    // list.
    ASSERT_EQ(items.size(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(items[i]->objectName(), QString(expected[i].name));
        EXPECT_EQ(items[i]->text(), QString(expected[i].caption));
        EXPECT_EQ(items[i]->property("style").toInt(), expected[i].style) << expected[i].name;
        EXPECT_EQ(numberToolbar::pictureName(items[i]), QString(expected[i].picture));
        EXPECT_TRUE(items[i]->isEnabled());
        // A tooltip is either absent or equal to the caption.
        EXPECT_TRUE(items[i]->toolTip().isEmpty() || items[i]->toolTip() == items[i]->text());
    }
    // The named members point to the very actions at positions 6 and 13, not to copies.
    EXPECT_EQ(toolbar.ImportItem, items[6]);
    EXPECT_EQ(toolbar.exportButton, items[13]);
}
