#include "app/app.h"
#include "jobfile/backgroundimport.h"
#include "jobfile/jobfileformat.h"
#include "mainwindow/numbering.h"
#include "prefs/sidefile.h"
#include "app/numbertoolbar.h"
#include "support/testhelpers.h"
#include "support/scripteddialogs.h"
#include "ui/offthread.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quintora;

namespace {

void fillMenu(QComboBox *menu, const QStringList &items)
{
    if (menu->count() == 0)
        menu->addItems(items);
}

QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return splitJobLines(QString::fromUtf8(f.readAll()));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using quintora::test::writePdf;

struct JobFileWindow : ::testing::Test {
    numbering *w = nullptr;
    App *app = App::instance();
    QTemporaryDir dir;
    test::ScriptedDialogs script;

    void SetUp() override
    {
        w = numbering::instance();
        fillMenu(w->typemenu, {"Up", "Down"});
        fillMenu(w->zeropopup, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
        fillMenu(w->stylepopup, {"Normal", "Italic", "Bold", "Bold Italic", "Underline"});
        fillMenu(w->sizePopupMenu, {"Points", "Picas", "Inches", "Cm"});
        fillMenu(w->colorpicker, {"Black", "Red", "Green", "Blue", "Custom"});
        fillMenu(w->newscale, {"Inches", "Centimeters"});
        fillMenu(w->numtype, {"Standard", "Shuffle", "Random", "ABCD", "abcd", "Variable Data", "Check Mode"});
        fillMenu(w->zoommenu, {"50%", "75%", "100%", "200%", "400%", "600%", "800%", "1000%", "1200%"});
        if (w->fontpopup->count() == 0) {
            const QStringList fonts{".Hidden-One", "Alpha-Regular", ".Dot-Two", ".Dot-Three", "Beta-Bold", "Gamma-Italic"};
            w->fontpopup->addItems(fonts);
            w->micrfontlist->addItems(fonts);
            w->fontlist = fonts;
        }
        if (w->rasterField->count() == 0)
            w->rasterField->addItems({"72", "144", "300", "600", "1200"});
        w->masterdpi = 300;
        w->layoutResolution = 1; // the layout picture at draft quality: one pixel per raster dot
        w->QX_PageWidth = 612;
        w->QX_PageHeight = 792;
        w->scaleval = 436;
        w->scalevalhor = 500;
        w->newscale->setCurrentIndex(0);
        w->setWindowTitle("Quintora");
        w->filesavename.clear();
        w->filesavepath.clear();
        w->backimage = QImage();
        w->picturebuffer = QImage();
        w->pdfpath.clear();
        w->nameoffile.clear();
        app->documentchange = 0;
        app->returnflag = false;
        app->openrevert = false;
        app->comments_string.clear();
        app->customfilepath = "/some/export folder";
    }

    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Puts a recognisable job into the controls.
    void setSampleJob()
    {
        w->start->setText("100");
        w->endingpoint->setText("20");
        w->copies->setText("3");
        w->incrementnumber->setText("2");
        w->typemenu->setCurrentIndex(1);
        w->zeropopup->setCurrentIndex(5);
        w->zerobox->setChecked(false);
        w->fontpopup->setCurrentIndex(4);
        w->stylepopup->setCurrentIndex(2);
        w->fontsize->setCurrentText("24");
        w->sizePopupMenu->setCurrentIndex(1);
        w->prefacefield->setText("No*, ");
        w->CheckBox2->setChecked(true);
        w->suffixfield->setText("-x");
        if (w->colorpicker->currentIndex() != 4)
            script.answerColor(QColor(12, 200, 255)); // choosing "Custom" opens the picker
        w->colorpicker->setCurrentIndex(4);
        w->textcolor = QColor(12, 200, 255);
        w->graphicleft->setText("0.25");
        w->graphicdown->setText("-1");
        w->rasterField->setCurrentText("600");
        w->numtype->setCurrentIndex(3);
        w->skipnumbering->setText("2");
        w->includebackgroundforskip->setChecked(false);
        for (int r = 0; r < 128; ++r)
            for (int c = 0; c < 9; ++c) {
                const QString text = c == 0 ? QString::asprintf("%03d", r + 1)
                                   : c == 8 ? QStringLiteral("No")
                                            : QString::number(r * 10 + c);
                w->positionslistbox->setItem(r, c, new QTableWidgetItem(text));
            }
        w->positionslistbox->item(3, 6)->setText("2.125");
        w->positionslistbox->item(5, 8)->setText("Beta-Bold");
        w->startendnumbers();   // the ranges its numbers print, as every save of this build stores
        w->customfontindex[5] = 4;
        w->micrfontlist->setCurrentIndex(5);
        app->papertypeindex = 15;
        w->QX_PageWidth = 842;
        w->QX_PageHeight = 600.5f;
        w->pageorientation_style = 0;
        w->morefonts->setChecked(true);
        app->comments_string = "two\nlines, with * and ,";
        w->AlignmentControlPanel->setSelectedIndex(2);
        w->textAlignment = 2;
        w->CheckBoxpreface->setChecked(false);
        app->documentchange = 0;
    }

    QString savedJob(const QString &name)
    {
        script.answerFile(dir.filePath(name));
        w->save();
        return dir.filePath(name);
    }
};

} // namespace

TEST_F(JobFileWindow, SaveWithDialogWritesTheJobAndNamesTheWindowAfterIt)
{
    app->documentchange = 1;
    w->setWindowModified(true);
    const QString path = savedJob("job one.qx5");
    ASSERT_EQ(script.files.size(), 1u);
    EXPECT_EQ(script.files[0].proposedName, "NumberingSettings.qx5");
    EXPECT_EQ(fileLines(path).size(), 45);
    EXPECT_EQ(fileLines(path).value(0), "Quintora 6.1 Settings File. Do not alter");
    EXPECT_EQ(w->jobTitle(), "job one.qx5");
    EXPECT_EQ(w->filesavename, "job one.qx5");
    EXPECT_EQ(QDir::fromNativeSeparators(w->filesavepath), path);
    EXPECT_FALSE(app->returnflag);
    EXPECT_EQ(w->dontcancelclose, 0);
    EXPECT_EQ(app->documentchange, 0);
    EXPECT_FALSE(w->isWindowModified());

    QFile side(sideFilePath());
    ASSERT_TRUE(side.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(side.readAll()), "/some/export folder*0" + QString(13, '*'));

    // The next "Save as" proposes the file's own name; the Save command writes without a dialog.
    script.answerFile("");
    w->save();
    EXPECT_EQ(script.files.back().proposedName, "job one.qx5");
    const size_t asked = script.files.size();
    w->button_save();
    EXPECT_EQ(script.files.size(), asked);
    EXPECT_FALSE(app->returnflag);
}

TEST_F(JobFileWindow, CancelledOrFailedSavesChangeNothingAndSaySo)
{
    app->documentchange = 1;
    script.answerFile("");
    w->save();
    EXPECT_TRUE(app->returnflag);
    EXPECT_EQ(w->dontcancelclose, 1);
    EXPECT_EQ(w->jobTitle(), "Quintora");
    EXPECT_TRUE(w->filesavename.isEmpty());
    EXPECT_EQ(app->documentchange, 1);

    // A folder that is gone: a message, nothing recorded.
    script.answerFile(dir.filePath("gone/job.qx5"));
    w->save();
    EXPECT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(app->returnflag);
    EXPECT_EQ(w->jobTitle(), "Quintora");
    EXPECT_TRUE(w->filesavename.isEmpty());

    // Quick save to a path whose folder has gone.
    w->filesavename = "job.qx5";
    w->filesavepath = dir.filePath("gone/job.qx5");
    app->returnflag = false;
    w->quick_save();
    EXPECT_EQ(script.messages.size(), 2u);
    EXPECT_TRUE(app->returnflag);
    EXPECT_EQ(w->dontcancelclose, 1);
    EXPECT_EQ(app->documentchange, 1);

    // A quick save re-creates a deleted file at its path.
    w->filesavepath = dir.filePath("again.qx5");
    w->quick_save();
    EXPECT_FALSE(app->returnflag);
    EXPECT_EQ(fileLines(dir.filePath("again.qx5")).size(), 45);
    EXPECT_EQ(w->jobTitle(), "Quintora");   // the quick save names nothing
}

TEST_F(JobFileWindow, PageSizeSeparatorFollowsTheSaveInACommaLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString path = savedJob("comma.qx5");
    EXPECT_EQ(fileLines(path).value(39), "8,5");
    w->quick_save();
    EXPECT_EQ(fileLines(path).value(39), "8.5");
    EXPECT_EQ(fileLines(path).value(38), "11");
}

// Save and open bring back every value the file carries, in a point and in a comma locale.
TEST_F(JobFileWindow, SaveThenOpenReproducesTheJob)
{
    for (bool comma : {false, true}) {
        QLocale::setDefault(comma ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        setSampleJob();
        if (comma)
            w->positionslistbox->item(3, 6)->setText("2,125");
        const QStringList before = jobFileLines(w->gatherJob(), JobLayout::Current, QLatin1Char('.'));
        const QString path = savedJob(comma ? "comma.qx5" : "point.qx5");

        // Another job in the window, then the file again.
        w->start->setText("7");
        w->prefacefield->setText("other");
        w->positionslistbox->item(3, 6)->setText("9");
        w->fontpopup->setCurrentIndex(1);
        w->CheckBoxpreface->setChecked(true);
        app->comments_string = "other";
        w->QX_PageWidth = 100;
        w->setWindowTitle("Quintora");
        app->documentchange = 1;
        script.answerFile(path);
        w->open();
        EXPECT_EQ(jobFileLines(w->gatherJob(), JobLayout::Current, QLatin1Char('.')), before) << comma;
        EXPECT_EQ(w->jobTitle(), QFileInfo(path).fileName());
        EXPECT_EQ(app->documentchange, 0);
        EXPECT_EQ(w->positionslistbox->item(5, 8)->text(), "Beta-Bold");
        EXPECT_EQ(w->zoommenu->currentIndex(), 2);
    }
}

// A file written before "Ends at" named the last number that prints stores the old ranges (1 to
// 200 by 3 ending at 198, where 199 prints): opening shows those that print, at once, and the job
// is not changed by it.
TEST_F(JobFileWindow, OpeningRecomputesTheStoredRanges)
{
    JobRecord old;
    old.start = "1";
    old.end = "200";
    old.increment = "3";
    old.cells[0] = {"001", "0", "1", "198", "16", "0", "1", "1"};
    old.cells[1] = {"002", "100", "101", "298", "16", "0", "2", "2"};
    const QStringList lines = jobFileLines(old, JobLayout::Current, QLatin1Char('.'));
    struct Case { const char *name; QStringList lines; };
    const Case cases[] = {{"full.qx5", lines}, {"fivefive.qx5", jobFileLines(old, JobLayout::V55, QLatin1Char('.'))},
                          {"short.qx5", lines.mid(0, 35)}};
    for (const Case &c : cases) {
        writeFile(dir.filePath(c.name), (c.lines.join('\n') + '\n').toUtf8());
        w->start->setText("7");
        app->documentchange = 0;
        script.answerFile(dir.filePath(c.name));
        w->open();
        EXPECT_EQ(w->positionslistbox->item(0, 2)->text(), "1") << c.name;
        EXPECT_EQ(w->positionslistbox->item(0, 3)->text(), "199") << c.name;
        EXPECT_EQ(w->positionslistbox->item(1, 2)->text(), "101") << c.name;
        EXPECT_EQ(w->positionslistbox->item(1, 3)->text(), "299") << c.name;
        if (QString(c.name) != "short.qx5") {
            // A short file leaves the job changed by its reading, as it always did.
            EXPECT_EQ(app->documentchange, 0) << c.name;
            EXPECT_FALSE(w->isWindowModified()) << c.name;
        }
    }
}

TEST_F(JobFileWindow, FontIndicesStepPastHiddenNames)
{
    QStringList l = jobFileLines(JobRecord(), JobLayout::Current, QLatin1Char('.'));
    l[11] = "2";   // ".Dot-Two", then ".Dot-Three": the next visible font is row 4
    writeFile(dir.filePath("dots.qx5"), (l.join('\n') + '\n').toUtf8());
    script.answerFile(dir.filePath("dots.qx5"));
    w->open();
    EXPECT_EQ(w->fontpopup->currentIndex(), 4);
}

TEST_F(JobFileWindow, FiveFiveSaveAndReadBack)
{
    setSampleJob();
    app->documentchange = 1;
    w->setWindowModified(true);
    script.answerFile(dir.filePath("old.qx5"));
    w->save5();
    const QStringList lines = fileLines(dir.filePath("old.qx5"));
    ASSERT_EQ(lines.size(), 44);
    EXPECT_EQ(lines[0], "Quintora 5.5 Settings File. Do not alter");
    EXPECT_TRUE(lines[33].startsWith(",001,"));
    EXPECT_EQ(app->documentchange, 0);
    EXPECT_FALSE(w->isWindowModified());   // the title's mark follows the change flag
    QFile side(sideFilePath());
    ASSERT_TRUE(side.open(QIODevice::ReadOnly));
    EXPECT_TRUE(side.readAll().endsWith(",,,"));

    // Read back: everything but the alignment, which the layout does not carry.
    const QStringList before = jobFileLines(w->gatherJob(), JobLayout::V55, QLatin1Char('.'));
    w->start->setText("9");
    app->openrevert = true;
    w->open();
    EXPECT_EQ(jobFileLines(w->gatherJob(), JobLayout::V55, QLatin1Char('.')), before);
    EXPECT_FALSE(app->openrevert);

    // The Save command then writes the current layout over it.
    w->button_save();
    EXPECT_EQ(fileLines(dir.filePath("old.qx5")).size(), 45);
}

TEST_F(JobFileWindow, ShortFileKeepsWhatItDoesNotCarry)
{
    setSampleJob();
    w->nameoffile = "previous background";
    QStringList l = jobFileLines(JobRecord(), JobLayout::Current, QLatin1Char('.'));
    writeFile(dir.filePath("short.qx5"), (l.mid(0, 35).join('\n') + '\n').toUtf8());
    script.answerFile(dir.filePath("short.qx5"));
    w->open();
    EXPECT_EQ(w->start->text(), "1");
    EXPECT_EQ(app->comments_string, "two\nlines, with * and ,");
    EXPECT_EQ(w->QX_PageWidth, 842.0f);
    EXPECT_TRUE(w->nameoffile.isEmpty());   // never the previous job's background
    EXPECT_FALSE(w->morefonts->isChecked());
    EXPECT_EQ(w->positionslistbox->item(5, 8)->text(), "No");
    EXPECT_EQ(w->jobTitle(), "short.qx5");
}

TEST_F(JobFileWindow, DamagedFilesAreRefusedBeforeAnythingChanges)
{
    setSampleJob();
    w->setWindowTitle("mine.qx5");
    w->filesavename = "mine.qx5";
    const QStringList before = jobFileLines(w->gatherJob(), JobLayout::Current, QLatin1Char('.'));
    const QStringList good = jobFileLines(JobRecord(), JobLayout::Current, QLatin1Char('.'));
    QByteArray binary = (good.join('\n') + '\n').toUtf8();
    binary[10] = '\0';
    struct Case { QString name; QByteArray bytes; };
    const Case cases[] = {
        {"cut.qx5", (good.mid(0, 34).join('\n') + '\n').toUtf8()},
        {"empty.qx5", QByteArray()},
        {"binary.qx5", binary},
    };
    for (const Case &c : cases) {
        writeFile(dir.filePath(c.name), c.bytes);
        script.answerFile(dir.filePath(c.name));
        w->open();
    }
    script.answerFile(dir.filePath("missing.qx5"));
    w->open();
    // A file past 64 MB is refused unread, and the message says why.
    const QString big = dir.filePath("big.qx5");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(kMaxJobFileBytes + 1));
    }
    script.answerFile(big);
    w->open();
    // Neither is a file that cannot be opened, nor a folder: the message gives the system's reason.
    script.answerFile(dir.path());
    w->open();
    ASSERT_EQ(script.messages.size(), 6u);
    const QString cannot = "The settings file could not be opened.\n\n";
    EXPECT_EQ(script.messages[3].text,
              cannot + QDir::toNativeSeparators(dir.filePath("missing.qx5")) + "\n\nNo such file or directory");
    EXPECT_EQ(script.messages[4].text, cannot + QDir::toNativeSeparators(big) +
                                           "\n\nIt is too large for a job file: larger than 64 MB.");
    EXPECT_EQ(script.messages[5].text, cannot + QDir::toNativeSeparators(dir.path()) + "\n\nIs a directory");
    EXPECT_EQ(jobFileLines(w->gatherJob(), JobLayout::Current, QLatin1Char('.')), before);
    EXPECT_EQ(w->jobTitle(), "mine.qx5");
    EXPECT_EQ(w->filesavename, "mine.qx5");
}

TEST_F(JobFileWindow, OutOfRangeValuesKeepTheCurrentOnes)
{
    setSampleJob();
    QStringList l = jobFileLines(JobRecord(), JobLayout::Current, QLatin1Char('.'));
    l[7] = "5";       // direction
    l[11] = "9999";   // font
    l[19] = "300";    // red
    l[20] = "-5";     // green
    l[21] = "7";      // blue
    l[27] = "-1";     // unit
    l[29] = "12";     // number type
    l[34] = "1e300";  // MICR font
    l[35] = "*999" + QString("*No").repeated(127);
    l[36] = "99";     // paper
    l[38] = "0";      // page height
    l[39] = "-3";     // page width
    l[44] = "1.5";    // alignment
    writeFile(dir.filePath("odd.qx5"), (l.join('\n') + '\n').toUtf8());
    script.answerFile(dir.filePath("odd.qx5"));
    w->open();
    EXPECT_EQ(w->typemenu->currentIndex(), 0);   // as start and end of the file set it
    EXPECT_EQ(w->fontpopup->currentIndex(), 4);
    EXPECT_EQ(w->newscale->currentIndex(), 0);
    EXPECT_EQ(w->numtype->currentIndex(), 3);
    EXPECT_EQ(w->micrfontlist->currentIndex(), 5);
    EXPECT_EQ(w->customfontindex[0], 0);
    EXPECT_EQ(app->papertypeindex, 15);
    EXPECT_EQ(w->QX_PageHeight, 600.5f);
    EXPECT_EQ(w->QX_PageWidth, 842.0f);
    EXPECT_EQ(w->textAlignment, 2);
    EXPECT_EQ(w->textcolor, QColor(12, 200, 7));
    EXPECT_EQ(w->start->text(), "1");   // the rest of the file did apply
}

TEST_F(JobFileWindow, OpenAfterAFailedSaveStops)
{
    app->documentchange = 1;
    script.answerQuestion(Answer::Action);
    script.answerFile("");   // the save dialog is cancelled: no open dialog follows
    w->button_open();
    EXPECT_EQ(script.files.size(), 1u);
    EXPECT_EQ(script.questions.at(0).text, "Do you want to save changes to this document before closing?");

    script.answerQuestion(Answer::Cancel);
    w->button_open();
    EXPECT_EQ(script.files.size(), 1u);

    // "Don't Save", then the open dialog cancelled: nothing replaced the job, so it is still changed.
    script.answerQuestion(Answer::Alternate);
    script.answerFile("");
    w->button_open();
    EXPECT_EQ(script.files.size(), 2u);
    EXPECT_EQ(app->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());
}

// Typed edits, then Ctrl+O and "Don't Save": an open that replaces nothing (the dialog cancelled, a
// refused file) leaves the job marked, so its title shows the mark and Ctrl+Q still asks.
TEST_F(JobFileWindow, ACancelledOpenKeepsTheChangedMark)
{
    const auto oldQuit = app->quitApplication;
    int quits = 0;
    app->quitApplication = [&quits](int) { ++quits; };
    writeFile(dir.filePath("damaged.qx5"), "Quintora 6.1 Settings File. Do not alter\n1\n");
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto keyCtrl = [this](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(w), key,
                        Qt::ControlModifier);
    };
    struct Case {
        const char *what;
        QString answer;   // the open dialog's answer
        size_t messages;
    } cases[] = {
        {"open dialog cancelled", "", 0},
        {"refused file", dir.filePath("damaged.qx5"), 1},
    };
    for (const Case &c : cases) {
        script.clear();
        w->start->setFocus();
        w->start->clear();
        QTest::keyClicks(w->start, "77");
        ASSERT_EQ(app->documentchange, 1) << c.what;
        script.answerQuestion(Answer::Alternate);
        script.answerFile(c.answer);
        keyCtrl(Qt::Key_O);
        ASSERT_EQ(script.questions.size(), 1u) << c.what;
        EXPECT_EQ(script.questions[0].text, "Do you want to save changes to this document before closing?");
        EXPECT_EQ(script.files.size(), 1u) << c.what;
        EXPECT_EQ(script.messages.size(), c.messages) << c.what;
        EXPECT_EQ(w->start->text(), "77") << c.what;
        EXPECT_EQ(app->documentchange, 1) << c.what;
        EXPECT_TRUE(w->isWindowModified()) << c.what;
        EXPECT_TRUE(w->windowTitle().endsWith("[*]")) << c.what;
        script.answerQuestion(Answer::Cancel);
        keyCtrl(Qt::Key_Q);
        ASSERT_EQ(script.questions.size(), 2u) << c.what;
        EXPECT_EQ(script.questions[1].text, "Do you want to save changes to this document before quitting?");
        EXPECT_TRUE(w->isVisible()) << c.what;
    }
    EXPECT_EQ(quits, 0);
    w->hide();
    app->quitApplication = oldQuit;
}

TEST_F(JobFileWindow, VersionTwoFileFillsItsControls)
{
    QStringList l(142, QString());
    l[0] = "1";
    l[1] = "2";
    l[2] = "18";
    l[4] = "Nr ";
    l[6] = "!";
    l[7] = "5";
    l[8] = "50";
    l[9] = "5";
    l[10] = "2";
    l[11] = "1";
    l[13] = "3";
    for (int r = 0; r < 32; ++r) {
        l[46 + r] = QString::number(r + 0.5);
        l[78 + r] = QString::number(r + 0.25);
        l[110 + r] = QString::number(100 + r);
    }
    writeFile(dir.filePath("v2.txt"), l.join('\n').toUtf8());
    setSampleJob();
    w->filesavename = "mine.qx5";
    app->documentchange = 1;
    script.answerQuestion(Answer::Alternate);
    script.answerFile(dir.filePath("v2.txt"));
    w->open2x();
    EXPECT_EQ(w->fontpopup->currentIndex(), 1);
    EXPECT_EQ(w->stylepopup->currentIndex(), 2);
    EXPECT_EQ(w->fontsize->currentText(), "18");
    EXPECT_EQ(w->prefacefield->text(), "Nr ");
    EXPECT_EQ(w->suffixfield->text(), "!");
    EXPECT_EQ(w->start->text(), "5");
    EXPECT_EQ(w->endingpoint->text(), "50");
    EXPECT_EQ(w->incrementnumber->text(), "5");
    EXPECT_EQ(w->copies->text(), "2");
    EXPECT_EQ(w->typemenu->currentIndex(), 1);
    EXPECT_EQ(w->zeropopup->currentIndex(), 3);
    EXPECT_EQ(w->positionslistbox->item(0, 6)->text(), "0.5");
    EXPECT_EQ(w->positionslistbox->item(31, 7)->text(), "31.25");
    EXPECT_EQ(w->positionslistbox->item(0, 1)->text(), "1");   // the first add value stays
    EXPECT_EQ(w->positionslistbox->item(1, 1)->text(), "100");
    EXPECT_EQ(w->positionslistbox->item(32, 1)->text(), "131");
    EXPECT_EQ(w->positionslistbox->item(32, 6)->text(), "326");  // no distances beyond row 31
    // The ranges follow the add values the file brought: a recompute changes none of them.
    auto ranges = [this] {
        QStringList r;
        for (int row = 0; row < 33; ++row)
            r << w->positionslistbox->item(row, 2)->text() + "/" + w->positionslistbox->item(row, 3)->text();
        return r;
    };
    const QStringList shown = ranges();
    w->startendnumbers();
    EXPECT_EQ(shown, ranges());
    EXPECT_NE(shown[1], shown[0]);
    EXPECT_EQ(w->filesavename, "mine.qx5");

    // Cancel in the save-first prompt imports nothing.
    w->start->setText("77");
    script.answerQuestion(Answer::Cancel);
    w->open2x();
    EXPECT_EQ(w->start->text(), "77");
}

TEST_F(JobFileWindow, BackgroundImportByDialogAndByReload)
{
    const QString pdf = writePdf(dir.filePath("form.pdf"), 2);
    script.answerFile(pdf);
    w->OpenForCanvas();
    EXPECT_EQ(w->pdfpagecount, 2);
    EXPECT_EQ(w->isPDF, 1);
    EXPECT_EQ(w->backimage.size(), QSize(2550, 3300));
    EXPECT_EQ(w->backgroundtag, 1);
    EXPECT_EQ(w->nameofbackground->text(), "form.pdf as background");
    EXPECT_EQ(QDir::fromNativeSeparators(w->pdfpath), pdf);
    EXPECT_EQ(app->documentchange, 1);

    // A refused file leaves the background as it was.
    writeFile(dir.filePath("bad.png"), "not a picture");
    script.answerFile(dir.filePath("bad.png"));
    w->OpenForCanvas();
    EXPECT_EQ(script.messageTexts().value(0), kPictureUnreadableMessage);
    EXPECT_EQ(w->backimage.size(), QSize(2550, 3300));
    EXPECT_EQ(QDir::fromNativeSeparators(w->pdfpath), pdf);

    // A cancelled dialog keeps it too.
    script.answerFile("");
    w->OpenForCanvas();
    EXPECT_EQ(w->isPDF, 1);
    EXPECT_FALSE(w->backimage.isNull());

    // A raster picture is scaled for the layout on the worker thread.
    QImage picture(2550, 3300, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dir.filePath("scan.png")));
    script.answerFile(dir.filePath("scan.png"));
    w->picturebuffer = QImage();
    w->OpenForCanvas();
    EXPECT_EQ(w->isPDF, 0);
    EXPECT_EQ(w->pdfpagecount, 2);
    QTRY_VERIFY(!w->picturebuffer.isNull());
    EXPECT_EQ(w->picturebuffer.size(), QSize(336, 435));

    // A job naming the picture reloads it without a dialog.
    const QString job = savedJob("with background.qx5");
    w->backimage = QImage();
    script.answerFile(job);
    w->open();
    EXPECT_EQ(script.files.size(), 6u);
    EXPECT_EQ(w->backimage.size(), QSize(2550, 3300));
    EXPECT_EQ(app->documentchange, 0);

    // Moved away (or a folder in its place): the user is asked to locate it.
    QFile::remove(dir.filePath("scan.png"));
    QDir(dir.path()).mkdir("scan.png");
    script.answerFile(job);
    script.answerQuestion(Answer::Cancel);
    w->open();
    ASSERT_EQ(script.questions.size(), 1u);
    EXPECT_EQ(script.questions[0].text, "Please locate the background image named scan.png");
    EXPECT_EQ(script.questions[0].actionCaption, "Locate File");
    EXPECT_TRUE(w->pdfpath.isEmpty());
    EXPECT_EQ(w->nameofbackground->text(), "“scan.png” (not loaded)");
    EXPECT_TRUE(w->backimage.isNull());

    script.answerFile(job);
    script.answerQuestion(Answer::Action);
    script.answerFile(pdf);
    w->open();
    EXPECT_EQ(w->nameoffile, "form.pdf");
    EXPECT_EQ(w->isPDF, 1);

    // A job naming no background leaves nothing of the previous one.
    w->picturebuffer = QImage(5, 5, QImage::Format_RGB32);
    writeFile(dir.filePath("plain.qx5"), jobFileBytes(JobRecord(), JobLayout::Current, QLatin1Char('.')));
    script.answerFile(dir.filePath("plain.qx5"));
    w->open();
    EXPECT_TRUE(w->backimage.isNull());
    EXPECT_TRUE(w->picturebuffer.isNull());
    EXPECT_TRUE(w->nameoffile.isEmpty());
    EXPECT_EQ(w->backgroundtag, 0);
}

TEST_F(JobFileWindow, NewJobAnswersAndResets)
{
    // No unsaved changes: no prompt, the unchanged-job reset.
    setSampleJob();
    w->widthval = 11;
    w->heightval = 8.5f;
    w->filesavename = "mine.qx5";
    w->setWindowTitle("mine.qx5");
    w->PagePanel1->setCurrentIndex(3);
    w->button_new();
    EXPECT_TRUE(script.questions.empty());
    EXPECT_EQ(w->jobTitle(), "Quintora");
    EXPECT_TRUE(w->filesavename.isEmpty());
    EXPECT_TRUE(app->comments_string.isEmpty());
    EXPECT_EQ(w->start->text(), "1");
    EXPECT_EQ(w->prefacefield->text(), "No. ");
    EXPECT_EQ(w->positionslistbox->item(0, 6)->text(), "1");
    EXPECT_EQ(w->positionslistbox->item(1, 2)->text(), "--");
    EXPECT_EQ(w->positionslistbox->item(1, 6)->text(), "");
    EXPECT_EQ(w->positionslistbox->item(5, 8)->text(), "No");
    EXPECT_EQ(w->pwidth->text(), "11");
    EXPECT_TRUE(w->widebutton->isChecked());
    EXPECT_EQ(app->papertypeindex, 13);
    EXPECT_EQ(w->QX_PageWidth, 612.0f);
    EXPECT_EQ(w->PagePanel1->currentIndex(), 3);   // this road leaves the page shown
    EXPECT_TRUE(w->morefonts->isChecked());         // and the multiple-fonts mode
    EXPECT_EQ(app->documentchange, 0);

    // Cancel: nothing changes.
    setSampleJob();
    app->documentchange = 1;
    script.answerQuestion(Answer::Cancel);
    w->button_new();
    EXPECT_EQ(script.questions.at(0).text, "Do you want to save your numbering settings?");
    EXPECT_EQ(w->start->text(), "100");
    EXPECT_EQ(w->PagePanel1->currentIndex(), 3);

    // Save with the dialog cancelled: no reset, positions page shown.
    script.answerQuestion(Answer::Action);
    script.answerFile("");
    w->button_new();
    EXPECT_EQ(w->start->text(), "100");
    EXPECT_EQ(w->PagePanel1->currentIndex(), 0);
    EXPECT_EQ(app->documentchange, 1);

    // Save completed: the job is in its file, then the reset after saving.
    w->PagePanel1->setCurrentIndex(3);
    w->backimage = QImage(10, 10, QImage::Format_RGB32);
    w->pdfpath = "/x.pdf";
    script.answerQuestion(Answer::Action);
    script.answerFile(dir.filePath("saved first.qx5"));
    w->button_new();
    EXPECT_EQ(fileLines(dir.filePath("saved first.qx5")).value(3), "100");
    EXPECT_EQ(w->start->text(), "1");
    EXPECT_EQ(w->jobTitle(), "Quintora");
    EXPECT_FALSE(w->morefonts->isChecked());
    EXPECT_TRUE(w->positionslistbox->isColumnHidden(8));
    EXPECT_TRUE(w->backimage.isNull());
    EXPECT_TRUE(w->pdfpath.isEmpty());
    EXPECT_EQ(w->nameofbackground->text(), "No Background Selected");
    EXPECT_EQ(w->zoommenu->currentIndex(), 2);
    EXPECT_EQ(app->documentchange, 0);

    // Don't Save: the reset after discarding, grid and background switch off.
    setSampleJob();
    app->documentchange = 1;
    w->gridtag = 1;
    w->backgroundtag = 1;
    w->PagePanel1->setCurrentIndex(3);
    w->ScrollBarwide->setMaximum(50);
    w->ScrollBarwide->setValue(20);
    script.answerQuestion(Answer::Alternate);
    w->button_new();
    EXPECT_EQ(w->start->text(), "1");
    EXPECT_EQ(w->gridtag, 0);
    EXPECT_EQ(w->gridcanvas->backdrop(), "gridoff");
    EXPECT_EQ(w->backgroundtag, 0);
    EXPECT_EQ(w->PagePanel1->currentIndex(), 0);
    EXPECT_EQ(w->ScrollBarwide->value(), 0);
    EXPECT_EQ(w->tabinc, 1);
    EXPECT_EQ(w->datafilename->text(), "There is no variable data imported");
    EXPECT_EQ(app->documentchange, 0);
    EXPECT_EQ(script.files.size(), 2u);   // nothing saved
}

TEST_F(JobFileWindow, ABackgroundThatFailsOnOpenOrIsNotLocatedIsKeptByNameAndPlace)
{
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dir.filePath("scan.png")));
    script.answerFile(dir.filePath("scan.png"));
    w->OpenForCanvas();
    ASSERT_EQ(w->nameoffile, "scan.png");
    const QString job = savedJob("damaged background.qx5");
    const QStringList saved = fileLines(job);
    ASSERT_EQ(saved.value(41), "scan.png");
    ASSERT_EQ(QDir::fromNativeSeparators(saved.value(42)), dir.filePath("scan.png"));
    writeFile(dir.filePath("scan.png"), "no longer a picture");

    // Found but unreadable: a message that says so. Missing, with "Cancel" in the locate question
    // or in the open dialog after "Locate File": no message. Either way the job still names it, a
    // save keeps its lines, and the next opening reads it (or asks for it) again.
    struct Case { const char *what; bool missing; Answer locate; };
    const Case cases[] = {
        {"unreadable", false, Answer::Cancel},
        {"missing, locate cancelled", true, Answer::Cancel},
        {"missing, locate dialog cancelled", true, Answer::Action},
    };
    const QString unreadable = "The background “scan.png” could not be read. The job still names it: a save keeps "
                               "it, and the next opening tries it again.";
    for (const Case &c : cases) {
        if (c.missing)
            QFile::remove(dir.filePath("scan.png"));
        script.clear();
        script.answerFile(job);
        if (c.missing) {
            script.answerQuestion(c.locate);
            if (c.locate == Answer::Action)
                script.answerFile("");
        }
        w->open();
        if (c.missing) {
            EXPECT_TRUE(script.messages.empty()) << c.what;
        } else {
            ASSERT_EQ(script.messages.size(), 1u) << c.what;
            EXPECT_EQ(script.messages[0].text, unreadable);
            EXPECT_TRUE(script.messages[0].explanation.startsWith(QDir::toNativeSeparators(dir.filePath("scan.png"))));
        }
        EXPECT_TRUE(w->backimage.isNull()) << c.what;
        EXPECT_TRUE(w->pdfpath.isEmpty()) << c.what;   // the export places no background
        EXPECT_EQ(w->numberToolbar1->ImportItem->text(), "Import Background") << c.what;
        EXPECT_EQ(w->nameofbackground->text(), "“scan.png” (not loaded)") << c.what;
        EXPECT_EQ(app->documentchange, 0) << c.what;
        EXPECT_EQ(w->nameoffile, "scan.png") << c.what;
        const QStringList again = fileLines(savedJob("again.qx5"));
        EXPECT_EQ(again.value(41), saved.value(41)) << c.what;
        EXPECT_EQ(again.value(42), saved.value(42)) << c.what;
        script.clear();
        script.answerFile(dir.filePath("again.qx5"));
        if (c.missing)
            script.answerQuestion(Answer::Cancel);
        w->open();
        if (c.missing) {
            ASSERT_EQ(script.questions.size(), 1u) << c.what;
            EXPECT_EQ(script.questions[0].text, "Please locate the background image named scan.png") << c.what;
        } else {
            EXPECT_EQ(script.messageTexts(), QStringList{unreadable}) << c.what;
        }
    }
    // The toolbar's import offers its dialog again; cancelled, the job still names its background
    // and the label says so.
    script.clear();
    w->nameofbackground->setText("No Background Imported");
    script.answerFile("");
    w->numberToolbar1_Action(w->numberToolbar1->ImportItem);
    ASSERT_EQ(script.files.size(), 1u);
    EXPECT_EQ(script.files[0].title, "Import Background");
    EXPECT_EQ(w->nameofbackground->text(), "“scan.png” (not loaded)");
}

// A job's background that takes long to read: Stop, Escape or the close box of the real reading
// window are Cancel in the locate question. The job keeps naming it where it was stored, unmarked,
// and Ctrl+S writes lines 42 and 43 as they were. A background found again with "Locate File"
// changes the stored place: the job is marked and Ctrl+Q asks to keep it.
TEST_F(JobFileWindow, StoppingTheBackgroundsReadingKeepsItAndLocatingItMarksTheJob)
{
    const auto oldQuit = app->quitApplication;
    app->quitApplication = [](int) {};
    setOffThreadWindowDelay(0);
    QDir(dir.path()).mkdir("moved");
    // Large enough that its reading outlasts the moment the window appears and is stopped.
    QImage big(6000, 6000, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    ASSERT_TRUE(big.save(dir.filePath("big.png")));
    big = QImage();
    w->nameoffile = "big.png";
    w->pdfpath = QDir::toNativeSeparators(dir.filePath("big.png"));
    const QString job = savedJob("big background.qx5");
    const QStringList stored = fileLines(job);
    ASSERT_EQ(stored.value(41), "big.png");

    w->show();
    // The window manager gives the main window back the focus once the reading window goes;
    // offscreen, pressCtrl does that.
    auto keyCtrl = [this](Qt::Key key) { test::pressCtrl(w, key); };
    enum class StopBy { Button, Escape, CloseBox };
    struct Case {
        const char *what;
        StopBy how;
        bool moved;   // found again through "Locate File" at a new place, then stopped
    } cases[] = {
        {"Stop", StopBy::Button, false},
        {"Escape", StopBy::Escape, false},
        {"close box", StopBy::CloseBox, false},
        {"Stop after Locate File", StopBy::Button, true},
    };
    for (const Case &c : cases) {
        script.clear();
        app->documentchange = 0;
        if (c.moved) {
            ASSERT_TRUE(QFile::rename(dir.filePath("big.png"), dir.filePath("moved/big.png")));
            script.answerQuestion(Answer::Action);
        }
        script.answerFile(job);
        if (c.moved)
            script.answerFile(dir.filePath("moved/big.png"));
        // The reading waits until its window has been stopped, however fast the machine reads.
        const test::HeldReading held;
        const test::OnReadingWindow stop([&](QDialog *reading) {
            if (c.how == StopBy::Button)
                test::OnReadingWindow::pressStop(reading);
            else if (c.how == StopBy::Escape)
                QTest::keyClick(reading, Qt::Key_Escape);
            else
                reading->close();
        });
        keyCtrl(Qt::Key_O);

        ASSERT_TRUE(stop.seen()) << c.what;
        EXPECT_EQ(script.files.size(), c.moved ? 2u : 1u) << c.what;
        EXPECT_TRUE(script.messages.empty()) << c.what;
        EXPECT_EQ(w->nameoffile, "big.png") << c.what;
        EXPECT_TRUE(w->backimage.isNull()) << c.what;
        EXPECT_EQ(w->nameofbackground->text(), "“big.png” (not loaded)") << c.what;
        EXPECT_EQ(app->documentchange, 0) << c.what;
        EXPECT_FALSE(w->isWindowModified()) << c.what;
        QFile::remove(job);   // so that what is read back is what Ctrl+S wrote
        keyCtrl(Qt::Key_S);
        const QStringList again = fileLines(job);
        ASSERT_EQ(again.size(), stored.size()) << c.what;
        EXPECT_EQ(again.value(41), stored.value(41)) << c.what;
        EXPECT_EQ(again.value(42), stored.value(42)) << c.what;
        if (c.moved)
            ASSERT_TRUE(QFile::rename(dir.filePath("moved/big.png"), dir.filePath("big.png")));
    }

    // Found again at a new place: the job is marked, Ctrl+Q asks, and Ctrl+S stores the new place.
    QImage small(300, 300, QImage::Format_RGB32);
    small.fill(Qt::blue);
    ASSERT_TRUE(small.save(dir.filePath("moved/big.png")));
    ASSERT_TRUE(QFile::remove(dir.filePath("big.png")));
    script.clear();
    app->documentchange = 0;
    script.answerFile(job);
    script.answerQuestion(Answer::Action);
    script.answerFile(dir.filePath("moved/big.png"));
    keyCtrl(Qt::Key_O);
    ASSERT_EQ(script.questions.size(), 1u);
    EXPECT_EQ(script.questions[0].text, "Please locate the background image named big.png");
    EXPECT_EQ(w->backimage.size(), QSize(300, 300));
    EXPECT_EQ(app->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());
    script.answerQuestion(Answer::Cancel);
    keyCtrl(Qt::Key_Q);
    ASSERT_EQ(script.questions.size(), 2u);
    EXPECT_EQ(script.questions[1].text, "Do you want to save changes to this document before quitting?");
    EXPECT_TRUE(w->isVisible());
    keyCtrl(Qt::Key_S);
    EXPECT_EQ(QDir::fromNativeSeparators(fileLines(job).value(42)), dir.filePath("moved/big.png"));
    EXPECT_EQ(app->documentchange, 0);

    w->hide();
    setOffThreadWindowDelay(1000);
    app->quitApplication = oldQuit;
}

// A job's PDF background replaced on disk by a damaged one: opened with Ctrl+O, the message says
// it could not be read, and Ctrl+S writes lines 42 and 43 as they were, not empty.
TEST_F(JobFileWindow, ADamagedBackgroundKeepsItsLinesThroughCtrlOAndCtrlS)
{
    const QString background = writePdf(dir.filePath("bg.pdf"), 1);
    script.answerFile(background);
    w->OpenForCanvas();
    ASSERT_EQ(w->isPDF, 1);
    const QString job = savedJob("with bg.qx5");
    const QStringList stored = fileLines(job);
    ASSERT_EQ(stored.value(41), "bg.pdf");
    ASSERT_EQ(QDir::fromNativeSeparators(stored.value(42)), background);
    writeFile(background, "%PDF-1.4\n\x01\x02 garbage \xff\xfe no objects, no trailer\n");

    w->show();
    script.clear();
    script.answerFile(job);
    test::pressCtrl(w, Qt::Key_O);
    ASSERT_EQ(script.files.size(), 1u);
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_EQ(script.messages[0].text, "The background “bg.pdf” could not be read. The job still names it: a save "
                                       "keeps it, and the next opening tries it again.");
    EXPECT_TRUE(script.messages[0].explanation.contains(kPdfIssueMessage));
    EXPECT_TRUE(script.questions.empty());
    EXPECT_EQ(w->jobTitle(), "with bg.qx5");
    EXPECT_TRUE(w->backimage.isNull());
    EXPECT_EQ(w->nameoffile, "bg.pdf");
    EXPECT_EQ(app->documentchange, 0);

    QFile::remove(job);   // so that what is read back is what Ctrl+S wrote
    test::pressCtrl(w, Qt::Key_S);
    const QStringList again = fileLines(job);
    ASSERT_EQ(again.size(), stored.size());
    EXPECT_EQ(again.value(41), "bg.pdf");
    EXPECT_EQ(again.value(42), stored.value(42));
    w->hide();
}

TEST_F(JobFileWindow, SavedNamesGetTheFilterExtensionAndDialogsStartBesideTheJob)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);   // the test home starts without one, as a fresh account does
    script.answerFile("");
    w->open();
    ASSERT_EQ(script.files.size(), 1u);
    EXPECT_EQ(script.files[0].directory, documents);
    EXPECT_TRUE(script.files[0].nameFilters.contains("All files (*)"));

    // "myjob" is saved as "myjob.qx5", so Open's job filter finds it.
    script.answerFile(dir.filePath("myjob"));
    w->save();
    EXPECT_TRUE(QFile::exists(dir.filePath("myjob.qx5")));
    EXPECT_FALSE(QFile::exists(dir.filePath("myjob")));
    EXPECT_EQ(w->jobTitle(), "myjob.qx5");
    // A name with an extension of its own keeps it.
    script.answerFile(dir.filePath("copy.txt"));
    w->save();
    EXPECT_TRUE(QFile::exists(dir.filePath("copy.txt")));

    script.clear();
    script.answerFile("");
    w->open();
    ASSERT_EQ(script.files.size(), 1u);
    EXPECT_EQ(QDir(script.files[0].directory), QDir(dir.path()));
}

TEST_F(JobFileWindow, TheTitleCarriesTheChangedMark)
{
    QStringList warnings;
    static QStringList *sink = nullptr;
    sink = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        if (text.contains("setWindowModified"))
            *sink << text;
    });
    w->start->setText("5");   // an edit
    EXPECT_TRUE(w->windowTitle().endsWith("[*]"));
    EXPECT_TRUE(w->isWindowModified());
    script.answerFile(dir.filePath("marked.qx5"));
    w->save();
    EXPECT_EQ(w->windowTitle(), "marked.qx5[*]");
    EXPECT_FALSE(w->isWindowModified());
    w->start->setText("6");
    EXPECT_TRUE(w->isWindowModified());
    // Opened: clean, whatever the job before was.
    script.answerQuestion(Answer::Alternate);
    script.answerFile(dir.filePath("marked.qx5"));
    w->open();
    EXPECT_EQ(app->documentchange, 0);
    EXPECT_FALSE(w->isWindowModified());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}
