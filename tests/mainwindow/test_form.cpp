/*
 * Checks that a numbering window built with the FormOnly tag starts with the expected text in each
 * named control. The Window holder owns that instance. The test looks up each control by object
 * name through it, reads the control's text with shownText whatever the widget kind, and compares
 * it with a table of TextCase rows. One test runs the whole table, and each failure is labelled
 * with the control's name.
 */
#include "mainwindow/numbering.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Owns one numbering for the life of a test. The unique_ptr deletes it when the holder goes out of
// scope, so each test starts from a freshly built instance.
struct Window {
    std::unique_ptr<numbering> w{new numbering(numbering::FormOnly{})};
    // Lets test code call numbering members such as findChild directly on the holder, written as
    // w->findChild.
    numbering *operator->() const { return w.get(); }
};

// The text a control shows, whatever its kind.
QString shownText(const QWidget *c)
{
    // Each qobject_cast yields null unless the control is of that kind or derives from it. A check
    // box or push button therefore falls to the QAbstractButton branch, and its label is read.
    if (auto *e = qobject_cast<const QLineEdit *>(c))
        return e->text();
    if (auto *l = qobject_cast<const QLabel *>(c))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(c))
        return b->text();
    // For a combo box the text is that of the current item, so a box with no items gives an empty
    // string.
    if (auto *m = qobject_cast<const QComboBox *>(c))
        return m->currentText();
    // Any other widget kind yields this marker instead of an empty string, so a control of an
    // unexpected kind fails against a row that expects no text rather than passing silently.
    return QStringLiteral("<no text>");
}

struct TextCase {
    // Object name of the control, matched exactly by findChild.
    const char *name;
    // Expected text as UTF-8. An empty string means the control must show nothing at all.
    const char *text;
};

} // namespace

TEST(MainWindowForm, ControlsStartWithTheirFormTexts)
{
    // A single window serves every row, and reading text does not change the controls, so each row
    // sees the state right after construction.
    Window w;
    const TextCase cases[] = {
        // text output page
        {"audit_includeaudit", "Include Audit Data"},
        {"Label1", "Include audit data every"},
        {"audit_linenum", "100"},
        {"Label2", "th line"},
        {"Label3", "Prefix:"},
        {"audit_prefix", "A-"},
        {"Label4", "Suffix:"},
        {"audit_suffix", "-B"},
        {"Label5", "Audit Start Value:"},
        {"audit_start", "1"},
        {"auditzerocheckbox", "Include this number of leading zeros:"},
        {"Label6", "Audit Increment Value:"},
        {"audit_increment", "1"},
        {"audit_checkincbox", "Increment Audit Data"},
        {"Label7", "Sample Audit String:"},
        {"audit_samplestring", "No Audit Data"},
        {"Label13", "Insert audit data into the numbered list at specifiec intervals for calibration"},
        {"Label9", "Data is delimited by"},
        {"Label10", "between every data point"},
        {"Label11", "File Type:"},
        {"autolaunch", "Open file automatically after exporting \u2014 previous file must be closed "
                       "for changes to take place"},
        {"Label12", "Define your properties for an exported .csv or .txt file. The numbered list "
                    "is based on position #1 data. These properties are for text export only and "
                    "not for pdf export."},
        // positions page, variable data bars, update page, layout tool bar
        {"PushButton13", "Go to data entry #"},
        {"gotoentry", ""},
        {"entrynumber", "No Entries"},
        {"PushButton14", "Clear all Data"},
        {"cleardatabutton", "Clear Row 1"},
        {"duplicatebutton", "Duplicate Row 1"},
        {"PushButton15", " Override Font"},
        {"PushButton16", "Download New Version"},
        {"positionlargetext", "P1"},
        {"xposition", "--"},
        {"yposition", "--"},
        {"importdatabutton", "Import CSV Variable Data File"},
        {"datafilename", " There is no variable data imported"},
        {"ntop", ""},
        // "Basic Numbering"
        {"StaticText10", "Start at:"},
        {"start", "1"},
        {"StaticText6", "for Position 1"},
        {"Label16", "End at:"},
        {"endingpoint", "500"},
        {"StaticText8", "for Position 1"},
        {"StaticText3", "Print each Number:"},
        {"copies", "1"},
        {"StaticText15", "times"},
        {"StaticText12", "Increment:"},
        {"incrementnumber", "1"},
        {"StaticText14", "every page"},
        {"StaticText2", "Count:"},
        {"StaticText1", "Number of Digits:"},
        {"zerobox", "Include Leading Zeros"},
        // "Advanced"
        {"StaticText40", "Type of Numbering"},
        {"numberingdescription", "Standard numbering uses numeral values that are either "
                                 "incremented and/or duplicated.\n"},
        {"StaticText34", "Skip"},
        {"skipnumbering", "0"},
        {"StaticText35", "page(s) between numbering"},
        {"StaticText36", "The above feature allows numbering on every page, every other page, "
                         "every third page, and so on."},
        {"includebackgroundforskip", "Include Background images on skipped pages"},
        // "Page Setup"
        {"Label18", "Paper Size"},
        {"pwidth", ""},
        {"Label19", "by"},
        {"pheight", ""},
        {"unitdisplay", "inches"},
        {"tallbutton", "Tall (Portrait)"},
        {"widebutton", "Wide (Landscape)"},
        {"PushButton17", "Default"},
        {"ApplyPageSetupButton", "Apply Changes"},
        // "Text Settings", "Background Settings", "Other"
        {"StaticText4", "Font:"},
        {"StaticText5", "Size:"},
        {"StaticText18", "Text Color:"},
        {"fontsize", "13"},
        {"CheckBoxpreface", "Include Prefix:"},
        {"prefacefield", "No. "},
        {"CheckBox2", "Include Suffix:"},
        {"suffixfield", ""},
        {"StaticText31", "Move the background image by"},
        {"graphicleft", "0"},
        {"scaletext1", "inches to the left"},
        {"graphicdown", "0"},
        {"scaletext2", "inches down"},
        {"Label17", "Center Background"},
        {"StaticText42", "Raster Image DPI"},
        {"StaticText43", "Scale"},
        {"StaticText44", "MICR Font (Check Mode Only)"},
        {"morefonts", "Enable Multiple Fonts in Position Data"},
        // information panel and state controls
        {"pgnumbers", "Number of Pages: n/a"},
        {"alert", "!"},
        {"docinfo", "Document DImensions"},
        {"nameofbackground", "No Background Imported"},
        {"remindertext", "Click to load the position data into the table"},
        {"nleft", ""},
        {"check1", "1"},
        {"check3", "1"},
        {"check2", "0"},
        {"PageWarningText", "All is well"},
    };
    // Rows are checked in table order against the same window.
    for (const TextCase &c : cases) {
        // findChild searches all descendants, not only direct children. It returns a widget with
        // that object name, or null if none exists.
        auto *control = w->findChild<QWidget *>(QString::fromUtf8(c.name));
        // ASSERT ends the test at the first missing name, so later rows go unchecked. The streamed
        // name tells which control was absent.
        ASSERT_NE(control, nullptr) << c.name;
        // EXPECT lets the loop go on after a mismatch, so one run reports every wrong text, each
        // tagged with its control's name.
        EXPECT_EQ(shownText(control), QString::fromUtf8(c.text)) << c.name;
    }
}
