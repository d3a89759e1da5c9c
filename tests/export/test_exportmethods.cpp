// The three exports driven through the main window and the dialog seam, read back from disk.
#include "app/app.h"
#include "app/menubar1.h"
#include "app/numbertoolbar.h"
#include "export/exportprogress.h"
#include "export/exportrun.h"
#include "export/pdflibrary.h"
#include "exportreadback.h"
#include "jobfile/jobfileformat.h"
#include "mainwindow/numbering.h"
#include "prefs/prefwindow.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using namespace quintora;
using namespace quintora::test;

namespace {

// These refusal texts are compared whole, spelling included, so they must match the export's
// strings character for character.
const QString kIncrement = QStringLiteral("Your increment must be equal or greater than one");
const QString kFont = QStringLiteral("You have chosen an incompatiable font. Choose another font that "
                                     "does not begin with a period from the font menu.");
const QString kBackground = QStringLiteral("The imported background has an issue. Go back to the original "
                                           "PDF and open it in a application like Adobe Acrobate Reader or "
                                           "your PDF viewer and re-save it. Once done, you can re-import the PDF.");

// A cell never filled has no item, because item() returns null for it, so one is created;
// otherwise the existing item's text is replaced.
void setCell(QTableWidget *table, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = table->item(row, column))
        item->setText(text);
    else
        table->setItem(row, column, new QTableWidgetItem(text));
}

// An unreadable job gives an empty list, so the size checks made on it fail plainly.
QStringList jobLines(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? splitJobLines(QString::fromUtf8(file.readAll())) : QStringList();
}

// A name missing from the menu is added first, so a font that is not installed, such as
// ".LastResort", can still be selected.
void selectFont(QComboBox *menu, const QString &name)
{
    if (menu->findText(name) < 0)
        menu->addItem(name);
    menu->setCurrentIndex(menu->findText(name));
}

// A main window holding a plain job: 1 to 3, one copy, "No. " and three digits, row 001 at one
// inch from the left and the top and row 002 two inches down with Add 100, DejaVu Sans 12 points
// on US Letter; the preferences write "Quintora_PDF.pdf" into Documents and open it afterwards.
class ExportMethods : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = numbering::instance();
        prefs = prefwindow::instance();
        opened.clear();
        savedOpen = App::instance()->openUrl;
        App::instance()->openUrl = [this](const QUrl &url) { opened << url.toLocalFile(); };
        // Documents and Desktop are whatever QStandardPaths reports. They are made if missing and
        // any Quintora_PDF.pdf in them is removed, so a read-back sees only the current run's
        // file.
        documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QDir().mkpath(documents);
        QDir().mkpath(desktop);
        QFile::remove(QDir(documents).filePath("Quintora_PDF.pdf"));
        QFile::remove(QDir(desktop).filePath("Quintora_PDF.pdf"));

        w->start->setText("1");
        w->endingpoint->setText("3");
        w->copies->setText("1");
        w->incrementnumber->setText("1");
        w->skipnumbering->setText("0");
        w->numtype->setCurrentIndex(0);
        w->zerobox->setChecked(true);
        w->zeropopup->setCurrentIndex(2);
        w->CheckBoxpreface->setChecked(true);
        w->prefacefield->setText("No. ");
        w->CheckBox2->setChecked(false);
        w->suffixfield->setText("");
        w->morefonts->setChecked(false);
        // Every one of the 128 rows is reset before rows 0 and 1 get theirs: Add 0, angle 0 in
        // column 5, no coordinates, and "No" in the font column.
        for (int row = 0; row < 128; ++row) {
            setCell(w->positionslistbox, row, 1, "0");
            setCell(w->positionslistbox, row, 4, "12");
            setCell(w->positionslistbox, row, 5, "0");
            setCell(w->positionslistbox, row, 6, "");
            setCell(w->positionslistbox, row, 7, "");
            setCell(w->positionslistbox, row, 8, "No");
        }
        // Row 0 sits at 1, 1 and row 1 at 1, 2 with Add 100, so the page of number 3 reads "No.
        // 003 No. 103".
        setCell(w->positionslistbox, 0, 6, "1");
        setCell(w->positionslistbox, 0, 7, "1");
        setCell(w->positionslistbox, 1, 1, "100");
        setCell(w->positionslistbox, 1, 6, "1");
        setCell(w->positionslistbox, 1, 7, "2");
        selectFont(w->fontpopup, "DejaVuSans");
        // Check mode, number type 6, prints its MICR line in micrfont, which is why that run
        // embeds DejaVuSansMono.
        w->micrfont = "DejaVu Sans Mono";
        w->maintextsize = 12;
        w->textAlignment = 0;
        w->textcolor = QColor(0, 0, 0);
        // 612 by 792 points is 8.5 by 11 inches at 72 points to the inch. With a scale of 72, a 1
        // in columns 6 and 7 puts row 0's anchor at 72, 72 points.
        w->QX_PageWidth = 612;
        w->QX_PageHeight = 792;
        w->scalenumber = 72;
        w->masterdpi = 300;
        w->pdfpath.clear();
        w->imagefilename.clear();
        w->imageFolderItem.clear();
        w->graphicleft->setText("0");
        w->graphicdown->setText("0");
        w->variabledata = quintora::VariableDataTable::empty();
        w->varfieldcount = 0;
        w->importdatabutton->setText("Import CSV Variable Data File");
        w->enclosedfolder.clear();

        // Autosave into row 0 of savewhere (Documents) with no time stamp makes every export write
        // documentsFile(). With launchpdfcheck on, each export ends by handing its file to
        // openUrl.
        prefs->autosaveradial->setChecked(true);
        prefs->savewhere->setCurrentIndex(0);
        prefs->timestampcheck->setChecked(false);
        prefs->launchpdfcheck->setChecked(true);
        prefs->filepathname->setText("");
    }

    // Only the opener needs putting back; the next SetUp sets everything else again.
    void TearDown() override { App::instance()->openUrl = savedOpen; }

    QString documentsFile() const { return QDir(documents).filePath("Quintora_PDF.pdf"); }

    // Saves `job` naming the one-page PDF background `background`, loaded.
    void saveJobWithBackground(const QString &background, const QString &job)
    {
        // The first queued answer goes to OpenForCanvas's file dialog and the second to save's.
        // The ASSERTs end only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ScriptedDialogs script;
        script.answerFile(writePdf(background, 1));
        w->OpenForCanvas();
        ASSERT_FALSE(w->backimage.isNull());
        script.answerFile(job);
        w->save();
        ASSERT_TRUE(QFile::exists(job));
    }

    // How a job's background comes to be not loaded: moved away (to "elsewhere.pdf" beside it)
    // and the locate question cancelled, or damaged in place.
    enum class Lost { Moved, Damaged };
    static const char *lostName(Lost lost) { return lost == Lost::Moved ? "moved" : "damaged"; }

    // Loses the background as `lost` says and opens `job` with Ctrl+O: the job keeps its name.
    void openWithBackgroundLost(Lost lost, const QString &background, const QString &job)
    {
        if (lost == Lost::Moved) {
            // QFile::rename does not overwrite, so a leftover elsewhere.pdf from an earlier pass
            // is removed first.
            const QString elsewhere = QFileInfo(background).dir().filePath("elsewhere.pdf");
            QFile::remove(elsewhere);
            ASSERT_TRUE(QFile::rename(background, elsewhere));
        } else {
            // WriteOnly truncates, so the file keeps only a PDF header followed by garbage.
            QFile damaged(background);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write("%PDF-1.4\ngarbage");
        }
        ScriptedDialogs script;
        script.answerFile(job);
        if (lost == Lost::Moved)
            script.answerQuestion(Answer::Cancel);   // the locate question
        pressCtrl(w, Qt::Key_O);
        ASSERT_EQ(script.files.size(), 1u);
        // A damaged background shows one message on opening; a moved one shows only the cancelled
        // question.
        EXPECT_EQ(script.messages.size(), lost == Lost::Damaged ? 1u : 0u);
        // The job opens with no background loaded, so pdfpath is empty, yet nameoffile keeps the
        // background's name. This is the state the callers start from.
        ASSERT_TRUE(w->pdfpath.isEmpty());
        ASSERT_EQ(w->nameoffile, QFileInfo(background).fileName());
    }

    // The words of each page, in reading order.
    std::vector<QStringList> pages(const QString &file) const
    {
        // Splitting on whitespace makes "No. 003" two words and turns a page with nothing printed
        // into an empty list.
        std::vector<QStringList> out;
        for (const QString &text : pageTexts(file))
            out.push_back(text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts));
        return out;
    }

    enum class StopBy { Escape, CloseBox, StopButton };
    // What the timer saw of the progress window at the moment it stopped the run.
    struct StopSeen {
        bool shown = false;
        QString text, title;
    };
    // Runs an export into Documents, over an earlier file, and stops it after ms through its
    // progress window; the run leaves the earlier file, no temporary, no message, nothing
    // opened and the last export's place as they were, and logs the stop.
    StopSeen exportAndStop(void (numbering::*run)(), int ms, StopBy how)
    {
        StopSeen seen;
        w->enclosedfolder = "/earlier/file.pdf";
        // The earlier file stands where the export will write, and a stopped run must leave its
        // content as it was.
        QFile earlier(documentsFile());
        EXPECT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the previous export");
        earlier.close();
        // Hidden files are listed too, so a temporary file left beside the target would change the
        // listing.
        const QStringList before = QDir(documents).entryList(QDir::Files | QDir::Hidden);
        exportprogress *progress = exportprogress::instance();
        ScriptedDialogs script;
        // The timer lives on the progress window and fires while run() is still working. The page
        // loop runs on another thread, so this one keeps taking events. The timer records what the
        // window showed and then stops the run the chosen way.
        QTimer::singleShot(ms, progress, [&] {
            seen.shown = progress->isVisible();
            seen.text = progress->pdfprogresstext->text();
            seen.title = progress->windowTitle();
            if (how == StopBy::Escape)
                QTest::keyClick(progress, Qt::Key_Escape);
            else if (how == StopBy::StopButton)
                QTest::mouseClick(progress->StopButton, Qt::LeftButton);
            else
                progress->close();
        });
        // std::invoke returns only once the run has ended, which here means once the timer has
        // stopped it.
        std::invoke(run, w);
        EXPECT_FALSE(progress->isVisible());
        QFile kept(documentsFile());
        EXPECT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("the previous export"));
        EXPECT_EQ(QDir(documents).entryList(QDir::Files | QDir::Hidden), before);  // no temporary left
        EXPECT_TRUE(script.messages.empty());
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(w->enclosedfolder, "/earlier/file.pdf");
        // The last log line tells how the run ended; if it says anything else, the stream operator
        // prints it.
        EXPECT_TRUE(w->errorstring.last().startsWith("Export stopped")) << w->errorstring.last().toStdString();
        return seen;
    }

    numbering *w = nullptr;
    prefwindow *prefs = nullptr;
    QString documents, desktop;
    QStringList opened;
    std::function<void(const QUrl &)> savedOpen;
};

} // namespace

// Each case runs both the full export and the sample with the name dialog on. An empty files list
// shows that both were refused before asking for a file, and the two identical messages show that
// each was refused once. The cases are a font whose name starts with a period, an empty increment,
// and "00", neither of which is at least one.
TEST_F(ExportMethods, RefusedBeforeAnyDialog)
{
    struct Case {
        QString font, increment, message;
    } cases[] = {
        {".LastResort", "1", kFont},
        {"DejaVuSans", "", kIncrement},
        {"DejaVuSans", "00", kIncrement},
    };
    for (const Case &c : cases) {
        selectFont(w->fontpopup, c.font);
        w->incrementnumber->setText(c.increment);
        prefs->specifynamecheck->setChecked(true);
        w->enclosedfolder = "/earlier/Quintora_PDF.pdf";
        ScriptedDialogs script;
        w->pdfexportupmethod();
        w->pdf_sample();
        EXPECT_EQ(script.messageTexts(), QStringList({c.message, c.message}));
        EXPECT_TRUE(script.files.empty());
        EXPECT_EQ(w->enclosedfolder, "/earlier/Quintora_PDF.pdf");
        EXPECT_TRUE(opened.isEmpty());
    }
}

// A job file may carry an Add the cell refuses: 1 to 3 with row 002 at 10^16 would print
// ...000, ...002, ...004, ...004. Only a position that prints counts.
TEST_F(ExportMethods, AnAddBeyondExactNumbersIsRefusedBeforeAnyDialog)
{
    struct Case {
        int row;
        const char *add;
        bool refused;
    } cases[] = {
        {1, "10000000000000000", true},
        {1, "9007199254740990", true},   // 3 + Add is 2^53 + 1
        {1, "9007199254740989", false},  // 3 + Add is 2^53
        {4, "10000000000000000", false}, // row 005 has no coordinates
    };
    prefs->specifynamecheck->setChecked(true);
    // Each Add is tried with all three exports. A refusal shows as one message and no dialog. An
    // accepted Add reaches the save dialog exactly once, and the lenient script cancels it.
    for (const Case &c : cases) {
        setCell(w->positionslistbox, c.row, 1, c.add);
        for (void (numbering::*run)() : {&numbering::pdfexportupmethod, &numbering::pdf_sample, &numbering::csv_exportup}) {
            ScriptedDialogs script;
            script.lenient = true;  // the save dialog of a run that goes on is cancelled
            std::invoke(run, w);
            if (c.refused) {
                EXPECT_EQ(script.messageTexts(), QStringList{"That number is too large."}) << c.add;
                EXPECT_TRUE(script.files.empty()) << c.add;
            } else {
                EXPECT_TRUE(script.messages.empty()) << c.row << " " << c.add;
                EXPECT_EQ(script.files.size(), 1u) << c.row << " " << c.add;
            }
            EXPECT_TRUE(opened.isEmpty());
        }
        // Row 1 gets back its fixture Add of 100 and row 4 its 0, so the next case starts from the
        // fixture's job.
        setCell(w->positionslistbox, c.row, 1, c.row == 1 ? "100" : "0");
    }
}

// The cases are no copies with each method, a start above the end when counting up, and a start
// below the end when counting down. Every one gets the same message before any dialog or progress
// window.
TEST_F(ExportMethods, NothingToExportIsRefusedBeforeAnyDialog)
{
    using Export = void (numbering::*)();
    struct Case {
        const char *start, *end, *copies;
        Export method;
    } cases[] = {
        {"1", "3", "0", &numbering::pdfexportupmethod},
        {"1", "3", "0", &numbering::pdf_sample},
        {"3", "1", "0", &numbering::pdfexportmethoddown},
        {"5", "3", "1", &numbering::pdfexportupmethod},
        {"1", "3", "1", &numbering::pdfexportmethoddown},
    };
    // The name dialog is on, so a run that got past the check would ask for a file and
    // script.files would not be empty.
    prefs->specifynamecheck->setChecked(true);
    for (const Case &c : cases) {
        w->start->setText(c.start);
        w->endingpoint->setText(c.end);
        w->copies->setText(c.copies);
        w->enclosedfolder = "/earlier/Quintora_PDF.pdf";
        ScriptedDialogs script;
        // Through std::invoke: gcc 12's vptr check misreads `this` in (w->*c.method)() (clang's
        // sanitizers find nothing there).
        std::invoke(c.method, w);
        EXPECT_EQ(script.messageTexts(), QStringList{"There are no pages to export."}) << c.start << c.end;
        EXPECT_TRUE(script.files.empty());
        EXPECT_EQ(w->enclosedfolder, "/earlier/Quintora_PDF.pdf");
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_FALSE(exportprogress::instance()->isVisible());
    }
}

// A raster background that cannot be placed stops the export with its reason, naming the file.
TEST_F(ExportMethods, RasterBackgroundThatCannotBePlacedSaysWhy)
{
    QTemporaryDir dir;
    // The first case keeps a readable picture and sets masterdpi to 0, so only the missing
    // resolution can be at fault.
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString file = dir.filePath("scan.png");
    ASSERT_TRUE(picture.save(file));
    const QString gif = dir.filePath("scan.gif");
    const struct {
        const char *name;
        QString file;
        int dpi;
        QString message;
    } cases[] = {
        {"no resolution", file, 0, pictureIssueMessage()},
        // Imported when it was small, then replaced by 35 bytes that claim 20000 x 20000 pixels.
        {"replaced by a picture past the limits", gif, 300, "The background image is too large to be placed on the pages."},
    };
    // The GIF is copied before the loop, so the second case's file exists when that case runs.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUINTORA_FIXTURES "/pictures/screen-20000x20000.gif"), gif));
    for (const auto &c : cases) {
        w->pdfpath = c.file;
        w->imagefilename = QFileInfo(c.file).fileName();
        w->imageFolderItem = c.file;
        w->masterdpi = c.dpi;
        ScriptedDialogs script;
        w->pdfexportupmethod();
        EXPECT_EQ(script.messageTexts(), QStringList{c.message}) << c.name;
        ASSERT_EQ(script.messages.size(), 1u);
        // The message's explanation carries the background's full path, telling the user which
        // file it was.
        EXPECT_EQ(script.messages[0].explanation, c.file) << c.name;
        // No file appears in Documents: the run stops before it writes anything.
        EXPECT_FALSE(QFile::exists(documentsFile())) << c.name;
        EXPECT_TRUE(opened.isEmpty()) << c.name;
    }
    w->masterdpi = 300;
    w->pdfpath.clear();
}

TEST_F(ExportMethods, SaveDialogProposesItsNameAndCancelEndsSilently)
{
    prefs->specifynamecheck->setChecked(true);
    // The time stamp is switched on to show that the name the dialog proposes ignores it.
    prefs->timestampcheck->setChecked(true);  // no effect with the dialog
    QTemporaryDir dir;
    const QString chosen = dir.filePath("chosen.pdf");
    ScriptedDialogs script;
    // An empty answer is the dialog cancelled: there is no message, nothing is written, and
    // enclosedfolder stays empty.
    script.answerFile("");
    w->pdfexportupmethod();
    ASSERT_EQ(script.files.size(), 1u);
    EXPECT_EQ(script.files[0].kind, FileRequest::Save);
    // The dialog proposes "QuintoraPDF.pdf", without the underscore that the automatic name has.
    EXPECT_EQ(script.files[0].proposedName, "QuintoraPDF.pdf");
    EXPECT_TRUE(script.messages.empty());
    EXPECT_TRUE(w->enclosedfolder.isEmpty());

    script.answerFile(chosen);
    w->pdfexportupmethod();
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(qpdfProblems(chosen), QString());
    const std::vector<QStringList> written = pages(chosen);
    ASSERT_EQ(written.size(), 3u);
    // The third page carries 3 and 3 + 100, each in three digits.
    EXPECT_EQ(written[2], QStringList({"No.", "003", "No.", "103"}));
    // enclosedfolder keeps the written file's path, and that same path is what gets opened.
    EXPECT_EQ(w->enclosedfolder, chosen);
    EXPECT_EQ(opened, QStringList{chosen});
    EXPECT_FALSE(exportprogress::instance()->isVisible());
}

TEST_F(ExportMethods, AutomaticNamesAndFolders)
{
    // The custom folder exists, is left empty, or was never made; the last two fall back to the
    // desktop with their own message.
    QTemporaryDir custom;
    struct Case {
        int row;
        QString customText;
        QString folder;
        QString message;
    } cases[] = {
        {0, {}, documents, {}},
        {1, {}, desktop, {}},
        {2, custom.path(), custom.path(), {}},
        {2, {}, desktop,
         "You did not specify a custom location to save your file. You need to specify this location in "
         "preferences. The PDF will be saved to the desktop."},
        {2, custom.filePath("gone"), desktop,
         "The folder you chose to save your exported PDF has been moved or deleted. You need to specify the "
         "save location in preferences. The PDF will be saved to the desktop."},
    };
    // Launching is off, so `opened` stays empty throughout.
    prefs->launchpdfcheck->setChecked(false);
    for (const Case &c : cases) {
        prefs->savewhere->setCurrentIndex(c.row);
        prefs->filepathname->setText(c.customText);
        const QString expected = QDir(c.folder).filePath("Quintora_PDF.pdf");
        // The expected file is removed first, so reading it back proves this run wrote it. A
        // sample is the one page of the start number.
        QFile::remove(expected);
        ScriptedDialogs script;
        w->pdf_sample();
        EXPECT_EQ(script.messageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(pages(expected), std::vector<QStringList>{QStringList({"No.", "001", "No.", "101"})}) << c.row;
        EXPECT_EQ(w->enclosedfolder, expected);
    }
    EXPECT_TRUE(opened.isEmpty());

    prefs->savewhere->setCurrentIndex(0);
    // With the time stamp on, the name has the form the regex checks: time parts of one or two
    // digits, because they lose leading zeros, then a four-digit year with two-digit month and
    // day.
    prefs->timestampcheck->setChecked(true);
    ScriptedDialogs script;
    w->pdfexportupmethod();
    const QRegularExpression stamped("^Quintora_PDF_\\d{1,2}\\.\\d{1,2}\\.\\d{1,2}_on_\\d{4}-\\d\\d-\\d\\d\\.pdf$");
    EXPECT_TRUE(stamped.match(QFileInfo(w->enclosedfolder).fileName()).hasMatch()) << w->enclosedfolder.toStdString();
    EXPECT_EQ(QFileInfo(w->enclosedfolder).absolutePath(), QDir(documents).absolutePath());
    // An automatic full export of 1 to 3 gives three pages.
    EXPECT_EQ(pageTexts(w->enclosedfolder).size(), 3);
}

TEST_F(ExportMethods, AutomaticFoldersAreMadeWhenMissing)
{
    prefs->launchpdfcheck->setChecked(false);
    const QString unset = "You did not specify a custom location to save your file. You need to specify this "
                          "location in preferences. The PDF will be saved to the desktop.";
    struct Case {
        int row;
        QString folder, message;
    } cases[] = {{0, documents, {}}, {1, desktop, {}}, {2, desktop, unset}};
    for (const Case &c : cases) {
        // Both folders are removed before each case, and the export makes the one it needs. The
        // custom row with no custom folder set still falls back to the desktop and says so.
        QDir(documents).removeRecursively();
        QDir(desktop).removeRecursively();
        prefs->savewhere->setCurrentIndex(c.row);
        ScriptedDialogs script;
        w->pdf_sample();
        EXPECT_EQ(script.messageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        const QString expected = QDir(c.folder).filePath("Quintora_PDF.pdf");
        EXPECT_EQ(pages(expected).size(), 1u) << c.row;
        EXPECT_EQ(w->enclosedfolder, expected);
    }

    // A folder that cannot be made is named with the system's reason, and nothing else is tried.
    for (const Case &c : cases) {
        QDir(documents).removeRecursively();
        QDir(desktop).removeRecursively();
        // A plain file at the folder's path means the folder cannot be made. Both exports then
        // run. Each gives one failure message, and on the custom row the unset-folder message
        // comes before it, so there are 2 or 4 messages, alternating.
        QFile blocker(c.folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        prefs->savewhere->setCurrentIndex(c.row);
        w->enclosedfolder = "/earlier/file.pdf";
        ScriptedDialogs script;
        w->pdf_sample();
        w->pdfexportupmethod();
        const QString failure = QStringLiteral("The folder \u201c%1\u201d for your exported PDF could not be created: ")
                                    .arg(QDir::toNativeSeparators(c.folder));
        const QStringList texts = script.messageTexts();
        ASSERT_EQ(texts.size(), c.message.isEmpty() ? 2 : 4) << c.row;
        for (int i = 0; i < texts.size(); ++i) {
            if (!c.message.isEmpty() && i % 2 == 0) {
                EXPECT_EQ(texts[i], c.message);
                continue;
            }
            EXPECT_TRUE(texts[i].startsWith(failure)) << texts[i].toStdString();
            // More than two characters after the prefix shows that the system's reason is really
            // there and not empty.
            EXPECT_GT(texts[i].size(), failure.size() + 2) << texts[i].toStdString();
        }
        EXPECT_EQ(w->enclosedfolder, "/earlier/file.pdf");
        EXPECT_FALSE(exportprogress::instance()->isVisible());
        // The blocking file is removed. After the loop both folders are made again for the tests
        // that follow.
        QFile::remove(c.folder);
    }
    EXPECT_TRUE(opened.isEmpty());
    QDir().mkpath(documents);
    QDir().mkpath(desktop);
}

TEST_F(ExportMethods, APrintedPositionWhoseFontIsNotInstalledIsRefused)
{
    const QString noFont = QStringLiteral("The font \u201c%1\u201d of position %2 is not installed on this computer. "
                                          "Choose another font for it.");
    auto logLine = [](const QString &font, int position) {
        return QStringLiteral("TrueType font error!: The font \"%1\" of position %2 is not installed").arg(font).arg(position);
    };
    // Each case makes a position that prints name a font that is not installed: override fonts on
    // rows 0, 1 and 9; an empty override on row 1; or check mode with a missing MICR font. The
    // message names only the first such position, counting rows from 1. The log lists them in row
    // order.
    struct Case {
        const char *name;
        std::function<void()> set;
        QString message;
        QStringList logged;  // the first lines one run logs
        int loggedCount;
    } cases[] = {
        {"override", [&] { w->morefonts->setChecked(true); setCell(w->positionslistbox, 1, 8, "NoSuchSans");
                           setCell(w->positionslistbox, 0, 8, "NoSuchSerif"); setCell(w->positionslistbox, 9, 8, "Gone"); },
         noFont.arg("NoSuchSerif").arg(1), {logLine("NoSuchSerif", 1), logLine("NoSuchSans", 2), logLine("Gone", 10)}, 3},
        {"empty override", [&] { w->morefonts->setChecked(true); setCell(w->positionslistbox, 1, 8, ""); },
         noFont.arg("").arg(2), {logLine("", 2)}, 1},
        // Every MICR row names the font, printed or not.
        {"MICR", [&] { w->numtype->setCurrentIndex(6); w->micrfont = "NoSuchMicr"; },
         noFont.arg("NoSuchMicr").arg(1), {logLine("NoSuchMicr", 1), logLine("NoSuchMicr", 3)}, 64},
    };
    prefs->specifynamecheck->setChecked(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        w->enclosedfolder = "/earlier/file.pdf";
        // All three exports must refuse with that message before any file dialog, and each must
        // log exactly loggedCount lines.
        for (void (numbering::*run)() : {&numbering::pdfexportupmethod, &numbering::pdf_sample, &numbering::csv_exportup}) {
            const qsizetype logged = w->errorstring.size();
            ScriptedDialogs script;
            std::invoke(run, w);
            EXPECT_EQ(script.messageTexts(), QStringList{c.message});
            EXPECT_TRUE(script.files.empty());
            ASSERT_EQ(w->errorstring.size() - logged, c.loggedCount);
            EXPECT_EQ(w->errorstring.mid(logged, c.logged.size()), c.logged);
        }
        EXPECT_EQ(w->enclosedfolder, "/earlier/file.pdf");
        // Calling SetUp again undoes the case's changes to the font column, morefonts and number
        // type before the next case. The name dialog is then switched back on.
        SetUp();
        prefs->specifynamecheck->setChecked(true);
    }

    // A position without coordinates is only logged; the export goes on.
    prefs->autosaveradial->setChecked(true);
    prefs->launchpdfcheck->setChecked(false);
    w->morefonts->setChecked(true);
    // Row 4 has no coordinates, so its missing font is logged as position 5, and the sample still
    // writes its page without a message.
    setCell(w->positionslistbox, 4, 8, "NoSuchSans");
    ScriptedDialogs script;
    w->pdf_sample();
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(pages(documentsFile()).size(), 1u);
    EXPECT_TRUE(w->errorstring.contains(logLine("NoSuchSans", 5)));
    w->morefonts->setChecked(false);
}

TEST_F(ExportMethods, DownAndSampleAndTheProgressWindow)
{
    // Counting 10 down to 1 by 3 prints 10, 7, 4 and 1. Two copies, each followed by one skipped
    // page, give 4 x 2 x (1 + 1) = 16 pages. Numbered pages fall on even indices, and the number
    // changes every 4 pages.
    w->start->setText("10");
    w->endingpoint->setText("1");
    w->incrementnumber->setText("3");
    w->copies->setText("2");
    w->skipnumbering->setText("1");
    ScriptedDialogs script;
    w->pdfexportmethoddown();
    std::vector<QStringList> got = pages(documentsFile());
    ASSERT_EQ(got.size(), 16u);
    const char *numbers[] = {"010", "007", "004", "001"};
    for (int i = 0; i < 16; ++i) {
        if (i % 2)
            EXPECT_TRUE(got[size_t(i)].isEmpty()) << i;
        else
            EXPECT_EQ(got[size_t(i)], QStringList({"No.", numbers[i / 4], "No.", QString::number(100 + QString(numbers[i / 4]).toInt())})) << i;
    }
    exportprogress *progress = exportprogress::instance();
    // The window is gone once the run has ended, but its bar and text keep the last values they
    // were given.
    EXPECT_FALSE(progress->isVisible());
    // 10, 7, 4 and 1 stand at 0, 34, 67 and 100 percent: only the first is shown.
    EXPECT_EQ(progress->ProgressBar1->value(), 0);
    EXPECT_EQ(progress->pdfprogresstext->text(), "PDF Export Progress — 0%");

    // The sample neither shows nor changes the progress window: C x (1 + K) pages of the start.
    progress->ProgressBar1->setValue(77);
    w->copies->setText("3");
    w->skipnumbering->setText("2");
    w->pdf_sample();
    got = pages(documentsFile());
    // With 3 copies and 2 skipped pages each, the sample makes 3 x (1 + 2) = 9 pages. Every third
    // page carries start 10, with row 1 at 110.
    ASSERT_EQ(got.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(got[size_t(i)].isEmpty(), i % 3 != 0) << i;
    EXPECT_EQ(got[0], QStringList({"No.", "010", "No.", "110"}));
    EXPECT_EQ(progress->ProgressBar1->value(), 77);
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(ExportMethods, EveryNumberType)
{
    prefs->launchpdfcheck->setChecked(false);
    ScriptedDialogs script;

    // Sets the type and range, runs the full export into Documents, and reads every page's words
    // back.
    auto sheets = [&](int type, const QString &start, const QString &end) {
        w->numtype->setCurrentIndex(type);
        w->start->setText(start);
        w->endingpoint->setText(end);
        w->pdfexportupmethod();
        return pages(documentsFile());
    };

    // Standard, with the suffix on and leading zeros off.
    w->CheckBox2->setChecked(true);
    w->suffixfield->setText("-A");
    w->zerobox->setChecked(false);
    // With 7 and 8, no leading zeros and suffix "-A", row 1 prints 7 + 100 with the same suffix.
    std::vector<QStringList> got = sheets(0, "7", "8");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], QStringList({"No.", "7-A", "No.", "107-A"}));
    w->CheckBox2->setChecked(false);
    w->zerobox->setChecked(true);

    // Shuffle: every number once, in some order; the Add value rides along.
    got = sheets(1, "1", "5");
    ASSERT_EQ(got.size(), 5u);
    // A multiset is used so that a number printed twice shows as a duplicate rather than
    // vanishing.
    std::multiset<int> seen;
    for (const QStringList &page : got) {
        ASSERT_EQ(page.size(), 4);
        seen.insert(page[1].toInt());
        EXPECT_EQ(page[3].toInt(), page[1].toInt() + 100);
    }
    EXPECT_EQ(seen, (std::multiset<int>{1, 2, 3, 4, 5}));

    // Random: within the range, plus the Add value.
    got = sheets(2, "1", "6");
    for (const QStringList &page : got) {
        ASSERT_EQ(page.size(), 4);
        EXPECT_GE(page[1].toInt(), 1);
        EXPECT_LE(page[1].toInt(), 6);
        // Row 1's number lies within 101 to 106, so the Add is applied to the drawn number.
        EXPECT_GE(page[3].toInt(), 101);
        EXPECT_LE(page[3].toInt(), 106);
    }

    // Letters follow the place in the run; every row prints the same one.
    got = sheets(3, "1", "28");
    // 28 pages: A to Z on the first 26, then A again for number 27.
    ASSERT_EQ(got.size(), 28u);
    EXPECT_EQ(got[0], QStringList({"No.", "A", "No.", "A"}));
    EXPECT_EQ(got[25], QStringList({"No.", "Z", "No.", "Z"}));
    EXPECT_EQ(got[26], QStringList({"No.", "A", "No.", "A"}));
    got = sheets(4, "1", "2");
    EXPECT_EQ(got[1], QStringList({"No.", "b", "No.", "b"}));

    // Variable data (whose type switches the prefix off): nothing imported, then five entries.
    setCell(w->positionslistbox, 1, 6, "");
    got = sheets(5, "1", "1");
    EXPECT_FALSE(w->CheckBoxpreface->isChecked());
    EXPECT_EQ(got[0], QStringList({"No", "Variable", "Data", "Available"}));
    w->variabledata = quintora::VariableDataTable::fromStrings({"zero", "one\r\n", "two", "three", "four"});
    w->varfieldcount = 5;
    w->importdatabutton->setText("Remove CSV Variable Data File");
    // Entry 0 is never printed here. Number 1 prints "one" with its "\r\n" gone, number 4 prints
    // "four", and number 5, past the last entry, gives an empty page.
    got = sheets(5, "1", "5");
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0], QStringList({"one"}));
    EXPECT_EQ(got[3], QStringList({"four"}));
    EXPECT_EQ(got[4], QStringList());
    setCell(w->positionslistbox, 1, 6, "1");

    // Check mode: the MICR line with the prefix and suffix as typed, the cheque number bare.
    w->CheckBoxpreface->setChecked(false);
    w->prefacefield->setText("A");
    w->suffixfield->setText("C");
    got = sheets(6, "1", "1");
    EXPECT_EQ(got[0], QStringList({"A001C", "101"}));
    // embeddedFonts strips subset tags and sorts the names, so the list does not depend on
    // pdffonts' order.
    EXPECT_EQ(embeddedFonts(documentsFile()), QStringList({"DejaVuSans", "DejaVuSansMono"}));
    EXPECT_TRUE(script.messages.empty());
}

// "Starts at" and "Ends at" of a row read the first and the last number an export prints there,
// whichever edit wrote them last: the row's own Add cell, start, end, increment, direction, or an
// opening. A fractional Add prints rounded, so the cells name the rounded numbers.
TEST_F(ExportMethods, TheRangesNameTheNumbersThatPrint)
{
    prefs->launchpdfcheck->setChecked(false);
    QTemporaryDir dir;
    ScriptedDialogs script;
    QTableWidget *table = w->positionslistbox;
    // Edits row 1's Add cell as a user would: open the editor, select all, type, press Return,
    // then end the edit. The cell must then hold exactly the typed text.
    const auto typeAdd = [this, table](const QString &add) {
        w->openPositionCell(1, 1);
        QLineEdit *editor = w->positionsEditor();
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, add);
        QTest::keyClick(editor, Qt::Key_Return);
        w->endPositionsEdit();
        ASSERT_EQ(table->item(1, 1)->text(), add);
    };
    const struct Case {
        const char *label;
        std::function<void()> edit;
    } cases[] = {
        {"the Add cell's own edit", [&] { typeAdd("0.5"); }},
        {"start retyped", [this] { w->start->setText("2"); }},
        {"end retyped", [this] { w->endingpoint->setText("17"); }},
        {"increment changed", [this] { w->incrementnumber->setText("3"); }},
        {"counting down", [this] { w->start->setText("20"); w->endingpoint->setText("1"); }},
        {"down, a negative Add", [&] { typeAdd("-1.5"); }},
        {"an Add that rounds down", [&] { typeAdd("0.3"); }},
        {"an opening",
         [&] {
             // The job is saved, both range cells are spoiled with "?", and the job is opened
             // again, so the cells must be written anew from the opened job.
             typeAdd("0.5");
             script.answerFile(dir.filePath("ranges.qx5"));
             w->save();
             table->item(1, 2)->setText("?");
             table->item(1, 3)->setText("?");
             script.answerFile(dir.filePath("ranges.qx5"));
             w->open();
         }},
    };
    // Ending at 20 gives the first and last pages different numbers. The cases run in order, each
    // on top of the state the earlier ones left.
    w->endingpoint->setText("20");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        c.edit();
        // The range cells are read before exporting, so they must already be right straight after
        // the edit.
        const QString startsAt = table->item(1, 2)->text(), endsAt = table->item(1, 3)->text();
        QFile::remove(documentsFile());
        // The export goes through the menu command, as the menu item runs it.
        ASSERT_TRUE(quintora::menus::dispatch("FileExportPDF", -1, w));
        const std::vector<QStringList> got = pages(documentsFile());
        ASSERT_GE(got.size(), 2u);
        ASSERT_EQ(got.front().size(), 4);
        ASSERT_EQ(got.back().size(), 4);
        // The printed number goes through toInt and to_string, so leading zeros on the page do not
        // count: a page reading "002" must match a cell reading "2".
        EXPECT_EQ(startsAt.toStdString(), std::to_string(got.front()[3].toInt()));
        EXPECT_EQ(endsAt.toStdString(), std::to_string(got.back()[3].toInt()));
    }
    // The minus typed into the Add cell warns, as it always does; nothing else is said.
    EXPECT_EQ(script.messageTexts(), QStringList{"This value cannot be negative."});
    w->incrementnumber->setText("1");
}

// Ctrl+E with a cell still being typed prints what is typed.
TEST_F(ExportMethods, CtrlEPrintsTheCellBeingTyped)
{
    prefs->launchpdfcheck->setChecked(false);
    ScriptedDialogs script;
    QTableWidget *table = w->positionslistbox;
    // The window must be shown and active for the click to open the editor and give it focus.
    ASSERT_TRUE(showActive(w));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1, 1)).center());
    QLineEdit *editor = w->positionsEditor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitFor([editor] { return QApplication::focusWidget() == editor; }));
    // Ctrl+A selects the cell's 100, which "200" replaces. Ctrl+E then exports without the edit
    // having been ended first.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "200");
    QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier);
    const std::vector<QStringList> got = pages(documentsFile());
    ASSERT_EQ(got.size(), 3u);
    // Row 1 prints 1 + 200 = 201. Afterwards the cell holds 200 and no editor is open.
    EXPECT_EQ(got[0], QStringList({"No.", "001", "No.", "201"}));
    EXPECT_EQ(table->item(1, 1)->text(), "200");
    EXPECT_EQ(w->positionsEditor(), nullptr);
    EXPECT_TRUE(script.messages.empty());
    w->hide();
}

// An export that leaves a position out says so at its end, then opens the file as usual.
TEST_F(ExportMethods, LeftOutPositionsAreToldAtTheEnd)
{
    // A string of 1 << 20 = 1048576 letters is more than a page can hold.
    const QString big(1 << 20, QLatin1Char('x'));
    // Entry 0 is never used. Numbers 1 and 3 get the long text and number 2 gets "two", so Up
    // leaves out 2 positions and the sample of number 1 leaves out 1, in the singular wording.
    w->variabledata = quintora::VariableDataTable::fromStrings({"", big, "two", big});
    w->varfieldcount = 4;
    w->importdatabutton->setText("Remove CSV Variable Data File");
    w->numtype->setCurrentIndex(5);
    setCell(w->positionslistbox, 1, 6, "");   // row 001 alone
    const struct {
        const char *what;
        void (numbering::*method)();
        QString message;
        std::vector<QStringList> pages;
    } cases[] = {
        {"Export PDF", &numbering::pdfexportupmethod,
         "2 positions were left out of “Quintora_PDF.pdf”: they lie beyond what a page can hold; the console log "
         "lists them.",
         {{}, {"two"}, {}}},
        {"Export One", &numbering::pdf_sample,
         "1 position was left out of “Quintora_PDF.pdf”: it lies beyond what a page can hold; the console log "
         "lists it.",
         {{}}},
    };
    for (const auto &c : cases) {
        opened.clear();
        const qsizetype logged = w->errorstring.size();
        ScriptedDialogs script;
        std::invoke(c.method, w);
        EXPECT_EQ(script.messageTexts(), QStringList{c.message}) << c.what;
        // The message does not stop the file from being opened afterwards.
        EXPECT_EQ(opened, QStringList{documentsFile()}) << c.what;
        EXPECT_TRUE(w->errorstring.mid(logged).join('\n').contains("Row 1 is left out of the page of number 1"))
            << c.what;
        EXPECT_EQ(pages(documentsFile()), c.pages) << c.what;
    }
    // A run that leaves nothing out ends as before, without a word.
    w->variabledata = quintora::VariableDataTable::fromStrings({"", "one", "two", "three"});
    ScriptedDialogs script;
    w->pdfexportupmethod();
    EXPECT_TRUE(script.messages.empty());
    setCell(w->positionslistbox, 1, 6, "1");
    w->numtype->setCurrentIndex(0);
}

TEST_F(ExportMethods, PerPositionFontsOnlyWithMultipleFontsOn)
{
    prefs->launchpdfcheck->setChecked(false);
    ScriptedDialogs script;
    // Row 1 names DejaVuSerif, and row 2, placed at 3, 3, names "nO". With morefonts off both
    // names are ignored and only DejaVuSans is embedded.
    setCell(w->positionslistbox, 1, 8, "DejaVuSerif");
    setCell(w->positionslistbox, 2, 6, "3");
    setCell(w->positionslistbox, 2, 7, "3");
    setCell(w->positionslistbox, 2, 8, "nO");
    w->endingpoint->setText("1");
    w->pdfexportupmethod();
    EXPECT_EQ(embeddedFonts(documentsFile()), QStringList({"DejaVuSans"}));
    w->morefonts->setChecked(true);
    // With morefonts on, row 1 prints in serif. "nO" brings in no third font, and row 2 prints 1
    // plus its Add of 0 as "001".
    w->pdfexportupmethod();
    EXPECT_EQ(embeddedFonts(documentsFile()), QStringList({"DejaVuSans", "DejaVuSerif"}));
    EXPECT_EQ(pages(documentsFile())[0], QStringList({"No.", "001", "No.", "101", "No.", "001"}));
    w->morefonts->setChecked(false);
}

TEST_F(ExportMethods, AlignedAndTurnedTextAtItsAnchor)
{
    prefs->launchpdfcheck->setChecked(false);
    ScriptedDialogs script;
    setCell(w->positionslistbox, 1, 6, "");  // one position, anchor at 72, 72 points
    w->endingpoint->setText("1");
    // Each angle is tried with alignment 0 (left), 1 (centre) and 2 (right), judged on the joined
    // box of "No." and "001".
    for (int angle : {0, 90}) {
        setCell(w->positionslistbox, 0, 5, QString::number(angle));
        for (int align : {0, 1, 2}) {
            w->textAlignment = align;
            w->pdfexportupmethod();
            const std::vector<Word> words = pageWords(documentsFile());
            ASSERT_EQ(words.size(), 2u);
            const QRectF box = words[0].box.united(words[1].box);
            // Word boxes are measured from the page's top-left, so at 90 degrees the text runs up
            // the page. Its start is the box's bottom and its end the top: left-aligned turned
            // text starts at y = 72 and rises from there.
            const double along = angle == 0 ? (align == 0 ? box.left() : align == 1 ? box.center().x() : box.right())
                                            : (align == 0 ? box.bottom() : align == 1 ? box.center().y() : box.top());
            EXPECT_NEAR(along, 72, 1.5) << angle << " " << align;
            // The baseline passes through the anchor: the descent lies beyond it, the rest before.
            const double beyond = angle == 0 ? box.bottom() - 72 : box.right() - 72;
            const double before = angle == 0 ? 72 - box.top() : 72 - box.left();
            // For 12-point text, the descent below the baseline is between 0.5 and 5 points, and
            // the rest rises more than 7 points above it.
            EXPECT_GT(beyond, 0.5) << angle << " " << align;
            EXPECT_LT(beyond, 5) << angle << " " << align;
            EXPECT_GT(before, 7) << angle << " " << align;
        }
    }
    w->textAlignment = 0;
}

TEST_F(ExportMethods, BackgroundThatCannotBeMeasuredStopsWithItsMessage)
{
    // The file starts like a PDF and has the upper-case extension ".PDF", yet holds no PDF body.
    // The export stops with kBackground before its progress window opens or any file is written.
    QTemporaryDir dir;
    const QString junk = dir.filePath("Scan.PDF");
    QFile f(junk);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4 this is not a PDF");
    f.close();
    w->pdfpath = junk;
    w->imagefilename = "Scan.PDF";
    w->imageFolderItem = junk;
    w->enclosedfolder = "/earlier/file.pdf";
    ScriptedDialogs script;
    w->pdfexportupmethod();
    EXPECT_EQ(script.messageTexts(), QStringList{kBackground});
    EXPECT_FALSE(exportprogress::instance()->isVisible());
    EXPECT_FALSE(QFile::exists(documentsFile()));
    EXPECT_EQ(w->enclosedfolder, "/earlier/file.pdf");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(w->errorstring.isEmpty());

    // A file that cannot be written is reported, not remembered and not opened.
    w->pdfpath.clear();
    prefs->specifynamecheck->setChecked(true);
    // The name dialog gets a path inside a folder that does not exist. clear() only drops what was
    // recorded: the run below still receives that path and produces exactly one message.
    script.answerFile(dir.filePath("missing/out.pdf"));
    script.clear();
    w->pdfexportupmethod();
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(script.messages[0].text.startsWith("The PDF could not be written"));
    EXPECT_EQ(w->enclosedfolder, "/earlier/file.pdf");
    EXPECT_TRUE(opened.isEmpty());
}

// A job whose background is not loaded (moved and not located, or damaged) opened with Ctrl+O:
// Ctrl+E and Ctrl+P ask first. Cancel writes nothing and asks for no file; "Export Anyway" writes
// the pages with the numbers alone.
TEST_F(ExportMethods, AJobWhoseBackgroundIsNotLoadedAsksBeforeExporting)
{
    QTemporaryDir dir;
    const QString background = dir.filePath("bg.pdf");
    // ASSERT_NO_FATAL_FAILURE carries a failure inside the helper out to this test.
    ASSERT_NO_FATAL_FAILURE(saveJobWithBackground(background, dir.filePath("job.qx5")));
    const QString asked = "The background “bg.pdf” is not loaded: the pages will carry the numbers alone.";
    w->show();
    auto keyCtrl = [this](Qt::Key key) { pressCtrl(w, key); };
    for (const Lost lost : {Lost::Moved, Lost::Damaged}) {
        const char *what = lostName(lost);
        {
            SCOPED_TRACE(what);
            ASSERT_NO_FATAL_FAILURE(openWithBackgroundLost(lost, background, dir.filePath("job.qx5")));
        }
        w->incrementnumber->setText("1");
        w->copies->setText("1");
        for (const Qt::Key key : {Qt::Key_E, Qt::Key_P}) {
            SCOPED_TRACE(std::string(what) + (key == Qt::Key_E ? ", Ctrl+E" : ", Ctrl+P"));
            // The target is removed, so its absence after Cancel shows that nothing was written.
            QFile::remove(documentsFile());
            opened.clear();
            ScriptedDialogs script;
            // Cancel answers the question. script.files and script.messages staying empty show
            // that no file dialog or message followed.
            script.answerQuestion(Answer::Cancel);
            keyCtrl(key);
            ASSERT_EQ(script.questions.size(), 1u);
            EXPECT_EQ(script.questions[0].text, asked);
            EXPECT_EQ(script.questions[0].actionCaption, "Export Anyway");
            EXPECT_TRUE(script.questions[0].alternateCaption.isEmpty());
            EXPECT_EQ(script.questions[0].cancelCaption, "Cancel");
            EXPECT_TRUE(script.files.empty());
            EXPECT_TRUE(script.messages.empty());
            EXPECT_FALSE(QFile::exists(documentsFile()));
            EXPECT_TRUE(opened.isEmpty());

            // With the save dialog on, the question still comes first and "Export Anyway" writes.
            prefs->specifynamecheck->setChecked(true);
            script.clear();
            script.answerQuestion(Answer::Action);
            script.answerFile(documentsFile());
            keyCtrl(key);
            prefs->specifynamecheck->setChecked(false);
            EXPECT_EQ(script.questions.size(), 1u);
            EXPECT_EQ(script.files.size(), 1u);
            EXPECT_TRUE(script.messages.empty());
            const std::vector<QStringList> got = pages(documentsFile());
            // Ctrl+E writes the whole run 1 to 3 and Ctrl+P the one page of the start number, each
            // with the numbers and no background.
            const std::vector<QStringList> expected =
                key == Qt::Key_E ? std::vector<QStringList>{{"No.", "001", "No.", "101"},
                                                            {"No.", "002", "No.", "102"},
                                                            {"No.", "003", "No.", "103"}}
                                 : std::vector<QStringList>{{"No.", "001", "No.", "101"}};
            EXPECT_EQ(got, expected);
            EXPECT_EQ(opened, QStringList{documentsFile()});
        }
        // The moved background is put back, so the damaged pass has a file to overwrite.
        if (lost == Lost::Moved)
            ASSERT_TRUE(QFile::rename(dir.filePath("elsewhere.pdf"), background));
    }
    w->hide();
    // The background is removed so that later tests start without one.
    w->removeBackgroundMethod();
}

// Such a job names its background on the Background Info page, and Ctrl+R forgets it: the job is
// marked changed, Ctrl+S writes lines 42 and 43 empty, and Ctrl+E and Ctrl+P ask nothing more.
TEST_F(ExportMethods, RemovingABackgroundThatIsNotLoadedForgetsItsName)
{
    QTemporaryDir dir;
    const QString background = dir.filePath("bg.pdf");
    const QString job = dir.filePath("job.qx5");
    // The remove action must be enabled while the job names a background, even though none is
    // loaded, and disabled afterwards.
    QAction *remove = MenuBar1::instance()->item("FileRemoveBackground");
    w->show();
    auto keyCtrl = [this](Qt::Key key) { pressCtrl(w, key); };
    for (const Lost lost : {Lost::Moved, Lost::Damaged}) {
        SCOPED_TRACE(lostName(lost));
        ASSERT_NO_FATAL_FAILURE(saveJobWithBackground(background, job));
        // The saved job's line count is taken now, so the rewritten job can be checked to keep the
        // same number of lines.
        const qsizetype lines = jobLines(job).size();
        ASSERT_NO_FATAL_FAILURE(openWithBackgroundLost(lost, background, job));
        EXPECT_EQ(w->nameofbackground->text(), "“bg.pdf” (not loaded)");
        EXPECT_TRUE(remove->isEnabled());
        // Nothing to show: the toolbar offers an import in its place.
        EXPECT_EQ(w->numberToolbar1->ImportItem->text(), "Import Background");
        EXPECT_FALSE(w->ViewShowBackground()->isVisible());
        // Opening leaves the job unchanged, with documentchange 0. Ctrl+R marks it changed (1),
        // and Ctrl+S clears the mark again.
        EXPECT_EQ(App::instance()->documentchange, 0);

        ScriptedDialogs script;
        keyCtrl(Qt::Key_R);
        EXPECT_TRUE(w->nameoffile.isEmpty());
        EXPECT_TRUE(w->unfoundBackgroundPath.isEmpty());
        EXPECT_EQ(App::instance()->documentchange, 1);
        EXPECT_TRUE(w->isWindowModified());
        EXPECT_EQ(w->nameofbackground->text(), "No Background Selected");
        EXPECT_FALSE(remove->isEnabled());

        QFile::remove(job);   // so that what is read back is what Ctrl+S wrote
        keyCtrl(Qt::Key_S);
        const QStringList saved = jobLines(job);
        ASSERT_EQ(saved.size(), lines);
        EXPECT_EQ(saved.value(41), "");
        EXPECT_EQ(saved.value(42), "");
        EXPECT_EQ(App::instance()->documentchange, 0);

        // With the name forgotten, both exports write straight to Documents with no question,
        // message or file dialog.
        for (const Qt::Key key : {Qt::Key_E, Qt::Key_P}) {
            QFile::remove(documentsFile());
            keyCtrl(key);
            EXPECT_TRUE(QFile::exists(documentsFile())) << (key == Qt::Key_E ? "Ctrl+E" : "Ctrl+P");
        }
        EXPECT_TRUE(script.questions.empty());
        EXPECT_TRUE(script.messages.empty());
        EXPECT_TRUE(script.files.empty());
    }
    w->hide();
    w->removeBackgroundMethod();
}

TEST_F(ExportMethods, StopEscapeOrTheCloseBoxStopsALongRunAndLeavesTheTargetAlone)
{
    // Ten million pages cannot finish in 400 ms, so the stop always lands mid-run while the window
    // still shows 0%.
    w->endingpoint->setText("10000000");
    for (StopBy how : {StopBy::Escape, StopBy::CloseBox, StopBy::StopButton}) {
        SCOPED_TRACE(int(how));
        // The page loop runs elsewhere: this thread still paints the window and takes keys.
        const StopSeen seen = exportAndStop(&numbering::pdfexportupmethod, 400, how);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.text, "PDF Export Progress — 0%");
    }
    // The next run goes to its end and says where its file went.
    w->endingpoint->setText("2");
    ScriptedDialogs script;
    w->pdfexportupmethod();
    EXPECT_EQ(pages(documentsFile()).size(), 2u);
    // The last log line names the written file with native separators.
    EXPECT_EQ(w->errorstring.last(), "Exported PDF: " + QDir::toNativeSeparators(documentsFile()));
}

TEST_F(ExportMethods, ALongSampleRunsBehindALateProgressWindowAndStops)
{
    exportprogress *progress = exportprogress::instance();
    // Ten million pages: 999,999 copies of the first number, each followed by nine skipped
    // pages; or one copy followed by a billion.
    struct Case {
        const char *copies, *skip;
        // The first two cases make 999999 x (1 + 9) = 9999990 pages; the third makes 1 x (1 +
        // 999999999).
        StopBy how;
    } cases[] = {{"999999", "9", StopBy::Escape}, {"999999", "9", StopBy::CloseBox}, {"1", "999999999", StopBy::StopButton}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.skip);
        w->copies->setText(c.copies);
        w->skipnumbering->setText(c.skip);
        // This thread is free while the sample runs: at first without the window, then with it.
        bool runningEarly = false, shownEarly = true;
        // At 300 ms the run is under way with its window still hidden. At 1600 ms exportAndStop
        // finds the window shown and stops the run.
        QTimer::singleShot(300, progress, [&] {
            runningEarly = progress->isRunning();
            shownEarly = progress->isVisible();
        });
        const StopSeen seen = exportAndStop(&numbering::pdf_sample, 1600, c.how);
        EXPECT_TRUE(runningEarly);
        EXPECT_FALSE(shownEarly);
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, "PDF Export Progress");
        // After the stop nothing is left running, so the next case starts a fresh run.
        EXPECT_FALSE(progress->isRunning());
    }
}

TEST_F(ExportMethods, TenThousandSheetsOnEveryCoreAsOnOne)
{
    // The window's run makes its pages on every core; the same job on one thread gives the
    // same bytes.
    w->endingpoint->setText("10000");
    // Row 2 is turned 90 degrees and placed at 7, 3, so the pages hold turned text as well.
    setCell(w->positionslistbox, 2, 5, "90");
    setCell(w->positionslistbox, 2, 6, "7");
    setCell(w->positionslistbox, 2, 7, "3");
    ScriptedDialogs script;
    w->pdfexportupmethod();
    EXPECT_TRUE(script.messages.empty());
    const QString oneThread = QDir(documents).filePath("one thread.pdf");
    PdfLibrary pdf;
    // exportSnapshot gives the job as the window exports it. The call writes that job to a second
    // file and must report Written.
    ASSERT_EQ(writeNumberedPdf(pdf, w->exportSnapshot(), ExportKind::Up, oneThread, {}, 1), ExportOutcome::Written);
    EXPECT_EQ(qpdfProblems(documentsFile()), QString());
    EXPECT_EQ(qpdfProblems(oneThread), QString());
    // bytesWithoutId blanks the time-stamped document ID, which would otherwise differ between the
    // two writes.
    const QByteArray window = bytesWithoutId(documentsFile());
    // More than 100 bytes per sheet on average, so an almost empty pair of files cannot pass the
    // comparison.
    EXPECT_GT(window.size(), 10000 * 100);
    EXPECT_TRUE(window == bytesWithoutId(oneThread));
    QFile::remove(oneThread);
}

TEST_F(ExportMethods, AResultNoProgramOpensIsReportedByName)
{
    App *app = App::instance();
    // openUrl now goes through openReporting, which starts app->opener on the file and reports
    // when that fails.
    app->openUrl = [app](const QUrl &url) { app->openReporting(url); };
    const QString savedOpener = app->opener;
    struct Case {
        QString opener;
        bool fails;
    } cases[] = {{"false", true}, {"/nonexistent/opener", true}, {"true", false}};
    for (const Case &c : cases) {
        app->opener = c.opener;
        ScriptedDialogs script;
        w->pdf_sample();
        if (c.fails) {
            // The report arrives after the export returns, so it is waited for for up to five
            // seconds. Its text must name the file in native form.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !script.messages.empty(); }, 5000)) << c.opener.toStdString();
            EXPECT_TRUE(script.messages[0].text.contains(QDir::toNativeSeparators(documentsFile())))
                << script.messages[0].text.toStdString();
        } else {
            // With a working opener, half a second passes with no message.
            QTest::qWait(500);
            EXPECT_TRUE(script.messages.empty());
        }
    }
    // The opener is restored so that later tests launch through the usual program.
    app->opener = savedOpener;
}
