// File > Export Text and the text output page, driven through the main window.
#include "app/app.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"
#include "vardatatestutil.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

using namespace quintora;
using namespace quintora::test;

namespace {

class TextExport : public ::testing::Test {
protected:
    // Puts the shared window into the worked example: numbers 1 to 5 by 1, two copies, three-digit
    // zero padding with the "No. " preface, an audit line "A-" number "-B" after every third line,
    // comma delimiter, and opening the file after export. The table test calls it again before
    // each case, so one case's changes do not carry into the next.
    void SetUp() override
    {
        w = numbering::instance();
        withInstalledFonts(w);
        saved = App::instance()->openUrl;
        // Replaces the application's open hook, so the autolaunch step records the local path
        // instead of handing the file to the desktop. TearDown puts the saved hook back.
        App::instance()->openUrl = [this](const QUrl &url) { opened << url.toLocalFile(); };
        // The worked example's job and settings.
        w->start->setText("1");
        w->endingpoint->setText("5");
        w->incrementnumber->setText("1");
        w->copies->setText("2");
        w->numtype->setCurrentIndex(0);
        w->zerobox->setChecked(true);
        w->zeropopup->setCurrentIndex(2);
        w->CheckBoxpreface->setChecked(true);
        w->prefacefield->setText("No. ");
        w->CheckBox2->setChecked(false);
        w->audit_includeaudit->setChecked(true);
        w->audit_linenum->setText("3");
        w->audit_checkincbox->setChecked(true);
        w->audit_prefix->setText("A-");
        w->audit_suffix->setText("-B");
        w->audit_start->setText("1");
        w->audit_increment->setText("1");
        w->auditzerocheckbox->setChecked(true);
        w->audit_zerolist->setCurrentIndex(2);
        w->audit_filetype->setCurrentIndex(0);
        w->audit_delimitertype->setCurrentIndex(0);
        w->autolaunch->setChecked(true);
        // Cleared so the tests can check that exporting leaves the job unmarked.
        App::instance()->documentchange = 0;
    }
    void TearDown() override { App::instance()->openUrl = saved; }
    // Exports into name; returns the file's bytes.
    QByteArray exportTo(ScriptedDialogs &dialogs, const QString &name = "list.txt")
    {
        // Answers the save dialog with a path inside the temporary directory, runs the File menu
        // action, then reads the written bytes back. A file that was never written reads back as
        // empty bytes.
        const QString path = dir.filePath(name);
        dialogs.answerFile(path);
        App::instance()->_FileExportText_Action();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Not owned: the window is the shared instance.
    numbering *w = nullptr;
    QTemporaryDir dir;
    // Paths the open hook received, in call order.
    QStringList opened;
    std::function<void(const QUrl &)> saved;
};

} // namespace

// Each case applies one change to the worked example and compares the exported bytes exactly.
// Every entry, the last included, is followed by the delimiter. In the worked example, five
// numbers with two copies give ten lines, and an audit line follows every third line, so audits
// A-001-B to A-003-B make thirteen entries in all. "copies 3 every 2nd" gives six number lines and
// three audits. An empty or fractional interval adds no audits. "3 to 20 by 4" stops at 19 because
// 23 passes the end, and zero row 1 pads to two digits.
TEST_F(TextExport, WorkedExampleAndVariants)
{
    const struct {
        const char *name;
        std::function<void(numbering *)> change;
        QByteArray expected;
    } cases[] = {
        {"worked example", [](numbering *) {},
         "No. 001,No. 001,No. 002,A-001-B,No. 002,No. 003,No. 003,A-002-B,No. 004,No. 004,No. 005,A-003-B,No. 005,"},
        {"any number type", [](numbering *w) { w->numtype->setCurrentIndex(5); w->CheckBoxpreface->setChecked(true); },
         "No. 001,No. 001,No. 002,A-001-B,No. 002,No. 003,No. 003,A-002-B,No. 004,No. 004,No. 005,A-003-B,No. 005,"},
        {"copies 3 every 2nd", [](numbering *w) { w->endingpoint->setText("2"); w->copies->setText("3"); w->audit_linenum->setText("2"); },
         "No. 001,No. 001,A-001-B,No. 001,No. 002,A-002-B,No. 002,No. 002,A-003-B,"},
        {"L empty", [](numbering *w) { w->endingpoint->setText("2"); w->copies->setText("1"); w->audit_linenum->setText(""); },
         "No. 001,No. 002,"},
        {"L 2.5", [](numbering *w) { w->endingpoint->setText("2"); w->copies->setText("1"); w->audit_linenum->setText("2.5"); },
         "No. 001,No. 002,"},
        {"audit number off", [](numbering *w) { w->endingpoint->setText("1"); w->copies->setText("1"); w->audit_linenum->setText("1"); w->audit_checkincbox->setChecked(false); },
         "No. 001,A--B,"},
        {"audit digits 12", [](numbering *w) { w->endingpoint->setText("1"); w->copies->setText("1"); w->audit_linenum->setText("1"); w->audit_zerolist->setCurrentIndex(10); },
         "No. 001,A-000000000001-B,"},
        {"3 to 20 by 4", [](numbering *w) { w->start->setText("3"); w->endingpoint->setText("20"); w->incrementnumber->setText("4"); w->zeropopup->setCurrentIndex(1); w->CheckBoxpreface->setChecked(false); w->audit_includeaudit->setChecked(false); },
         "03,03,07,07,11,11,15,15,19,19,"},
        {"twelve digits", [](numbering *w) { w->start->setText("987654321012"); w->endingpoint->setText("987654321014"); w->copies->setText("1"); w->audit_includeaudit->setChecked(false); },
         "No. 987654321012,No. 987654321013,No. 987654321014,"},
        {"prefix N\xC2\xBA", [](numbering *w) { w->endingpoint->setText("1"); w->copies->setText("1"); w->prefacefield->setText(QString::fromUtf8("N\xC2\xBA ")); w->audit_includeaudit->setChecked(false); },
         "N\xC2\xBA 001,"},
        {"space", [](numbering *w) { w->endingpoint->setText("2"); w->copies->setText("1"); w->audit_includeaudit->setChecked(false); w->audit_delimitertype->setCurrentIndex(1); },
         "No. 001 No. 002 "},
        {"star", [](numbering *w) { w->endingpoint->setText("2"); w->copies->setText("1"); w->audit_includeaudit->setChecked(false); w->audit_delimitertype->setCurrentIndex(2); },
         "No. 001*No. 002*"},
    };
    for (const auto &c : cases) {
        // Restores the worked example before the case's change is applied.
        SetUp();
        c.change(w);
        // Reset after the change, so that the check below covers only what the export itself does.
        App::instance()->documentchange = 0;
        ScriptedDialogs dialogs;
        opened.clear();
        EXPECT_EQ(exportTo(dialogs), c.expected) << c.name;
        ASSERT_EQ(dialogs.files.size(), 1u);
        // The proposed name stays ExportedNumberList.txt whatever path the dialog is answered
        // with.
        EXPECT_EQ(dialogs.files[0].proposedName, "ExportedNumberList.txt");
        EXPECT_TRUE(dialogs.messages.empty()) << c.name;
        // With autolaunch on, exactly the written file is handed to the open hook, once.
        EXPECT_EQ(opened, QStringList({dir.filePath("list.txt")})) << c.name;
        EXPECT_EQ(App::instance()->documentchange, 0) << c.name;
        // No override cursor may be left behind after the export.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// Exports five thousand numbers with delimiter row 3, line space. Each entry ends with a bare LF,
// the last included, and a number wider than the three-digit padding, such as 5000, is written in
// full.
TEST_F(TextExport, LineSpaceFiveThousandNumbers)
{
    w->endingpoint->setText("5000");
    w->copies->setText("1");
    w->audit_includeaudit->setChecked(false);
    w->audit_delimitertype->setCurrentIndex(3);
    ScriptedDialogs dialogs;
    const QByteArray file = exportTo(dialogs);
    EXPECT_EQ(file.count('\n'), 5000);  // what wc -l counts
    EXPECT_EQ(file.count('\r'), 0);
    EXPECT_TRUE(file.startsWith("No. 001\nNo. 002\n"));
    EXPECT_TRUE(file.endsWith("No. 5000\n"));
}

TEST_F(TextExport, RefusalsCancelAndFailedWrites)
{
    // Empty, all-zero and fractional increments are each refused with one message before any save
    // dialog is shown.
    for (const char *increment : {"", "00", "0.5"}) {
        ScriptedDialogs dialogs;
        // Signals are blocked while the text is set, so only the export action reacts to it.
        w->incrementnumber->blockSignals(true);
        w->incrementnumber->setText(increment);
        w->incrementnumber->blockSignals(false);
        App::instance()->_FileExportText_Action();
        EXPECT_EQ(dialogs.messageTexts(), QStringList({"Your increment must be equal or greater than one"})) << increment;
        EXPECT_TRUE(dialogs.files.empty());
    }
    // Sets a valid increment again, so the rest of the test reaches the save dialog.
    w->incrementnumber->setText("1");
    {
        ScriptedDialogs dialogs;
        // An empty answer stands for Cancel: no message, no file in the directory, and the normal
        // arrow cursor.
        dialogs.answerFile("");
        App::instance()->_FileExportText_Action();
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // Targets that cannot be written (also as root): a message naming the file, what is there
    // stays, nothing is opened.
    writeFile(dir, "plain", "old");
    QDir().mkpath(dir.filePath("folder.txt"));
    for (const QString &target : {dir.filePath("plain/list.txt"), dir.filePath("folder.txt")}) {
        ScriptedDialogs dialogs;
        opened.clear();
        dialogs.answerFile(target);
        App::instance()->_FileExportText_Action();
        ASSERT_EQ(dialogs.messages.size(), 1u) << target.toStdString();
        // The message names only the file name, between curly quotes, not the whole path.
        EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8("The file \u201C") + QFileInfo(target).fileName() + QString::fromUtf8("\u201D could not be written."));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // The failed attempts leave the existing file's bytes and the directory as they were.
    QFile plain(dir.filePath("plain"));
    plain.open(QIODevice::ReadOnly);
    EXPECT_EQ(plain.readAll(), "old");
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.txt")).isDir());
}

// Choosing the second file type moves the delimiter from space to comma, and going back to the
// first type keeps comma. csv_exportup is then called directly, and its cancelled save dialog
// proposes the .csv name.
TEST_F(TextExport, FileTypeProposesTheNameAndTheDelimiter)
{
    w->audit_delimitertype->setCurrentIndex(1);
    w->audit_filetype->setCurrentIndex(1);
    EXPECT_EQ(w->audit_delimitertype->currentText(), "comma:  ,");
    w->audit_filetype->setCurrentIndex(0);
    EXPECT_EQ(w->audit_delimitertype->currentText(), "comma:  ,");
    w->audit_filetype->setCurrentIndex(1);
    ScriptedDialogs dialogs;
    dialogs.answerFile("");
    w->csv_exportup();
    ASSERT_EQ(dialogs.files.size(), 1u);
    EXPECT_EQ(dialogs.files[0].proposedName, "ExportedNumberList.csv");
}

// Uses a fresh window, not the shared instance, so the values checked are those set at
// construction.
TEST(TextOutputPage, InitialValuesAndSample)
{
    auto w = std::make_unique<numbering>();
    EXPECT_EQ(w->audit_samplestring->text(), "No Audit Data");
    EXPECT_EQ(w->audit_delimitertype->currentText(), "Line space");
    EXPECT_EQ(w->audit_filetype->currentText(), ".txt file");
    EXPECT_EQ(w->audit_zerolist->currentText(), "3");
    // There are eleven digit rows: row 2 is three digits, and the last row, row 10, is twelve.
    EXPECT_EQ(w->audit_zerolist->count(), 11);
    EXPECT_EQ(w->audit_zerolist->itemText(10), "12");

    w->audit_zerolist->setCurrentIndex(5);  // audits off: still "No Audit Data"
    EXPECT_EQ(w->audit_samplestring->text(), "No Audit Data");
    w->audit_zerolist->setCurrentIndex(2);
    // With audits included, the sample shows the first audit string: prefix, start number padded
    // to the chosen digits, suffix. With the number turned off, only prefix and suffix remain.
    w->audit_includeaudit->setChecked(true);
    EXPECT_EQ(w->audit_samplestring->text(), "A-001-B");
    w->audit_checkincbox->setChecked(false);
    EXPECT_EQ(w->audit_samplestring->text(), "A--B");
    w->audit_checkincbox->setChecked(true);
    const struct {
        const char *start;
        bool zeros;
        int digitsRow;
        const char *prefix, *suffix;
        const char *expected;
    } cases[] = {
        {"7", false, 2, "A-", "-B", "A-7-B"},          {"7", true, 9, "A-", "-B", "A-0000000007-B"},
        {"7", true, 10, "A-", "-B", "A-000000000007-B"}, {"250", true, 0, "A-", "-B", "A-250-B"},
        {"5", true, 2, "", "", "005"},                  {"abc", true, 2, "A-", "-B", "A-000-B"},
        {"", true, 2, "A-", "-B", "A-000-B"},           {"16777217", true, 2, "A-", "-B", "A-16777217-B"},
    };
    // Worked values: without padding, 7 stays "7". Row 9 pads to ten digits and row 10 to twelve.
    // 250 with row 0 keeps all three digits. A start that is not a number, or is empty, shows as
    // 000. 16777217 is printed in full.
    for (const auto &c : cases) {
        w->audit_start->setText(c.start);
        w->auditzerocheckbox->setChecked(c.zeros);
        w->audit_zerolist->setCurrentIndex(c.digitsRow);
        w->audit_prefix->setText(c.prefix);
        w->audit_suffix->setText(c.suffix);
        EXPECT_EQ(w->audit_samplestring->text(), c.expected) << c.start;
    }
    // Increment and interval do not enter the sample, which shows only the first audit line.
    const QString sample = w->audit_samplestring->text();
    w->audit_increment->setText("9");
    w->audit_linenum->setText("3");
    EXPECT_EQ(w->audit_samplestring->text(), sample);
    // Nothing of the page marks the job changed.
    App::instance()->documentchange = 0;
    w->audit_prefix->setText("Z");
    w->audit_delimitertype->setCurrentIndex(0);
    EXPECT_EQ(App::instance()->documentchange, 0);
    // The tab click rebuilds it.
    w->audit_samplestring->setText("stale");
    w->tab5_MouseDown(5, 5);
    EXPECT_EQ(w->audit_samplestring->text(), "Z16777217-B");
}

// Rectangle33's fill and edge colours are fixed when the window is built, checked once under each
// appearance.
TEST(TextOutputPage, FrameColoursAtCreation)
{
    for (bool dark : {false, true}) {
        AppearanceScope scope(dark);
        auto w = std::make_unique<numbering>();
        EXPECT_EQ(w->Rectangle33->fillColor, dark ? QColor(40, 36, 46) : QColor(229, 227, 232));
        EXPECT_EQ(w->Rectangle33->topLeftColor, dark ? QColor(67, 63, 72) : QColor(153, 153, 153));
        EXPECT_EQ(w->Rectangle33->bottomRightColor, dark ? QColor(67, 63, 72) : QColor(153, 153, 153));
    }
}
