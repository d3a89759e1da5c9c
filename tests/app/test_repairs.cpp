// Start-up state, edits that must mark the job, the page-size text and the menu bar's keyboard
// access, driven through the windows as a user reaches them.
#include "app/app.h"
#include "app/menubar1.h"
#include "jobfile/jobcommentswindow.h"
#include "mainwindow/numbering.h"
#include "preview/previewmenubar.h"
#include "preview/previewwindow.h"
#include "job/pagesetup.h"
#include "job/positionstable.h"
#include "prefs/prefsfile.h"
#include "ui/numberformat.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QElapsedTimer>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>

using quintora::Answer;
using quintora::test::ScriptedDialogs;

namespace {

// Resets both flags that changed() reads, so each case starts from an unchanged job.
void clean(numbering *w)
{
    App::instance()->documentchange = 0;
    w->setWindowModified(false);
}

// Lets the page timers (Timer1, Timer2) run, however long a loaded machine makes them wait.
void settlePageTimers(numbering *w)
{
    // The first wait processes pending events before the timers are looked at at all.
    QTest::qWait(5);
    QElapsedTimer waited;
    waited.start();
    // Polls until both timers have stopped, giving up after 10 seconds so that a timer that keeps
    // restarting ends the wait instead of hanging the test.
    while ((w->Timer1->isActive() || w->Timer2->isActive()) && waited.elapsed() < 10000)
        QTest::qWait(5);
}

// Both the application's counter and the window's modified mark must agree; either one alone
// counts as unchanged.
bool changed(numbering *w)
{
    return App::instance()->documentchange == 1 && w->isWindowModified();
}

} // namespace

TEST(StartUp, EndsCleanWhicheverComesFirstTheWindowOrTheTimer)
{
    // Both orders of activation and the start-up timers are tried, each with a freshly built main
    // window.
    for (bool activateFirst : {true, false}) {
        // Deleting the existing window makes each pass build a new one through Event_Open;
        // deleting a null pointer does nothing.
        delete numbering::existing();
        App::instance()->Event_Open();
        numbering *w = numbering::instance();
        if (activateFirst)
            w->Event_Activate();
        QTest::qWait(60);  // Timer1 and the preferred font's Timer3
        if (!activateFirst)
            w->Event_Activate();
        // Lets the events caused by the late activation run before the flags are read.
        QTest::qWait(20);
        EXPECT_EQ(App::instance()->documentchange, 0) << activateFirst;
        EXPECT_FALSE(w->isWindowModified()) << activateFirst;
        // A fresh start shows 300 in the raster field.
        EXPECT_EQ(w->rasterField->currentText(), "300");
        // The first quit asks nothing.
        ScriptedDialogs dialogs;
        // false means the close goes ahead; the empty question list shows no save prompt was
        // raised.
        EXPECT_FALSE(w->Event_CancelClose());
        EXPECT_TRUE(dialogs.questions.empty());
    }
}

TEST(JobEdits, EveryEditMarksTheJobChanged)
{
    numbering *w = numbering::instance();
    ScriptedDialogs dialogs;
    struct Case {
        const char *what;
        std::function<void()> edit;
    } cases[] = {
        {"typing job comments",
         [] {
             jobcommentswindow *c = jobcommentswindow::instance();
             c->show();
             c->commentsfield->setPlainText("Print on blue stock");
             c->close();
         }},
        {"Remove Background from the menu",
         [] { quintora::menus::dispatch(QStringLiteral("FileRemoveBackground"), -1, numbering::instance()); }},
        {"Remove Background from the toolbar",
         [w] {
             // The item is given the caption "Remove Background" before the toolbar handler is
             // called with that same item.
             w->numberToolbar1->ImportItem->setText(QStringLiteral("Remove Background"));
             w->numberToolbar1_Action(w->numberToolbar1->ImportItem);
         }},
        {"Clear all position data",
         [&dialogs] {
             // Answers the confirmation with its action button so the clearing actually happens.
             dialogs.answerQuestion(Answer::Action);
             quintora::menus::dispatch(QStringLiteral("FeaturesClearAllPositionData"), -1, numbering::instance());
         }},
    };
    for (const Case &c : cases) {
        // Each case starts with a background image and its path loaded, so removing it has
        // something to remove.
        w->backimage = QImage(2, 2, QImage::Format_RGB32);
        w->pdfpath = QStringLiteral("/old/scan.pdf");
        w->nameoffile = QStringLiteral("scan.pdf");
        // Cleared after the setup so that only the edit itself can set the flags.
        clean(w);
        c.edit();
        EXPECT_TRUE(changed(w)) << c.what;
    }
    // Clearing the positions recomputes row 1's range instead of leaving "--".
    EXPECT_EQ(w->positionslistbox->item(0, 2)->text(), w->start->text());
    EXPECT_EQ(w->positionslistbox->item(0, 3)->text(), w->endingpoint->text());
    // Showing the job's own comments again is no edit.
    clean(w);
    jobcommentswindow::instance()->show();
    EXPECT_FALSE(changed(w));
    jobcommentswindow::instance()->close();
}

TEST(DocumentSize, TheTextFollowsApplyUnitNewAndOpen)
{
    numbering *w = numbering::instance();
    ScriptedDialogs dialogs;
    dialogs.lenient = true;
    const auto settle = [w] { settlePageTimers(w); };
    // Index 0 is inches and index 1 centimetres, as the expected texts show. A4 is 210 x 297 mm,
    // that is 8.27 x 11.69 inches, written to one decimal as "8.3 x 11.7".
    w->newscale->setCurrentIndex(0);
    w->papersize->setCurrentIndex(w->papersize->findText("A4"));
    w->ApplyPageSetupButton_Action();
    settle();
    EXPECT_EQ(w->docinfo->text(), "8.3 x 11.7 inches, tall");

    // Changing the unit alone rewrites the text once the timers have run, with no Apply: 210 x 297
    // mm reads "21.0 x 29.7 cm".
    w->newscale->setCurrentIndex(1);
    settle();
    EXPECT_EQ(w->docinfo->text(), "21.0 x 29.7 cm, tall");

    // New on a centimetre job: the fields show US Letter in the job's unit, nothing left to apply.
    clean(w);
    // Emptied first so the checks below prove that New writes the text itself.
    w->docinfo->setText(QString());
    w->button_new();
    settle();
    // US Letter is 8.5 x 11 inches, which is 21.59 x 27.94 cm in the fields and "21.6 x 27.9" in
    // the one-decimal text.
    EXPECT_EQ(w->pwidth->text(), w->newscale->currentIndex() == 1 ? "21.59" : "8.50");
    EXPECT_FALSE(w->ApplyPageSetupButton->isEnabled());
    EXPECT_EQ(w->docinfo->text().right(4), "tall");
    EXPECT_TRUE(w->docinfo->text().startsWith(w->newscale->currentIndex() == 1 ? "21.6 x 27.9" : "8.5 x 11.0"));

    // Open: a saved job comes back with its page in the text and the fields.
    w->newscale->setCurrentIndex(0);
    w->papersize->setCurrentIndex(w->papersize->findText("US Letter"));
    w->ApplyPageSetupButton_Action();
    QTemporaryDir dir;
    const QString path = dir.filePath("letter.qx5");
    // The scripted dialog hands this path to the save dialog; the same is scripted again before
    // Open.
    dialogs.answerFile(path);
    w->save();
    ASSERT_TRUE(QFile::exists(path));
    // The text and the width are spoiled so that only the opening can restore them to "8.50" and
    // the full text.
    w->docinfo->setText(QString());
    w->pwidth->setText("1");
    dialogs.answerFile(path);
    w->open();
    settle();
    EXPECT_EQ(w->pwidth->text(), "8.50");
    EXPECT_EQ(w->docinfo->text(), "8.5 x 11.0 inches, tall");
}

TEST(Revert, LeavesTheJobWithoutAFileName)
{
    numbering *w = numbering::instance();
    ScriptedDialogs dialogs;
    w->filesavename = QStringLiteral("last.qx5");
    // Confirms the revert so it runs instead of being cancelled.
    dialogs.answerQuestion(Answer::Action);
    quintora::menus::dispatch(QStringLiteral("FileReverttoDefaultSettings"), -1, w);
    EXPECT_TRUE(w->filesavename.isEmpty());
}

TEST(FirstStart, ChecksTheDefaultMagnetItem)
{
    numbering *w = numbering::instance();
    // With no prefs file, loadPrefs has to fall back to the default record.
    QFile::remove(quintora::prefsFilePath());
    // All seven magnetic entries are unchecked first, so any checked entry afterwards comes from
    // loadPrefs.
    for (int i = 0; i <= 6; ++i)
        if (QAction *item = w->MenuMagnetic(i))
            item->setChecked(false);
    w->loadPrefs();
    const int magnet = quintora::defaultPrefsRecord().magnet;
    ASSERT_NE(w->MenuMagnetic(magnet), nullptr);
    EXPECT_TRUE(w->MenuMagnetic(magnet)->isChecked());
}

// Each title of the main bar and of the preview's own bar has a letter of its own, and Alt with that
// letter opens its menu in that window.
TEST(MenuBar, EveryMenuTitleHasAnAltKey)
{
    numbering *w = numbering::instance();
    previewwindow *preview = previewwindow::instance();
    const struct {
        const char *label;
        QWidget *window;
        QMenuBar *bar;
    } bars[] = {
        {"main", w, MenuBar1::instance()},
        {"preview", preview, InteractivePreviewMenuBar::instance()},
    };
    for (const auto &b : bars) {
        b.window->show();
        QApplication::setActiveWindow(b.window);
        QApplication::processEvents();
        QStringList keys;
        for (QAction *title : b.bar->actions()) {
            const QString text = title->text();
            // Each title must contain an ampersand; ASSERT stops the test at the first title that
            // has none.
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            ASSERT_GE(amp, 0) << b.label << " " << text.toStdString();
            // The letter after the ampersand is kept lowercased for the duplicate check, e.g.
            // "Fea&tures" gives "t".
            keys << text.mid(amp + 1, 1).toLower();
            // Qt's key codes for letters are the uppercase character codes, so "t" becomes
            // Qt::Key_T.
            QTest::keyClick(b.window, Qt::Key(keys.last().toUpper().at(0).unicode()), Qt::AltModifier);
            QApplication::processEvents();
            EXPECT_TRUE(title->menu()->isVisible()) << b.label << " " << text.toStdString();
            // Closing the menu and pressing Escape on the bar leave the bar's keyboard mode before
            // the next title's key is sent.
            title->menu()->close();
            QTest::keyClick(b.bar, Qt::Key_Escape);
        }
        // Removing duplicates keeps the count equal to the number of titles only if every letter
        // differs.
        keys.removeDuplicates();
        EXPECT_EQ(keys.size(), b.bar->actions().size()) << b.label;
    }
    preview->close();
    // Runs any deletion the close posted, before the main window is hidden and the next test
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w->hide();
}

TEST(PageSetup, NewOnACentimetreJobShowsTheNewPageInTheJobsUnit)
{
    numbering *w = numbering::instance();
    ScriptedDialogs dialogs;
    dialogs.lenient = true;
    // The job is in centimetres with A4 applied, so New has to convert Letter into that unit.
    w->newscale->setCurrentIndex(1);
    w->papersize->setCurrentIndex(w->papersize->findText("A4"));
    w->ApplyPageSetupButton_Action();
    settlePageTimers(w);
    clean(w);
    w->button_new();
    settlePageTimers(w);
    const int unit = w->newscale->currentIndex();
    EXPECT_EQ(w->pwidth->text(), unit == 1 ? "21.59" : "8.50") << unit;
    EXPECT_EQ(w->pheight->text(), unit == 1 ? "27.94" : "11.00") << unit;
    // The page width is kept in points: 8.5 inches times 72 is 612.
    EXPECT_EQ(w->QX_PageWidth, 612.0f);
    EXPECT_FALSE(w->ApplyPageSetupButton->isEnabled());
    // Applying what the fields show keeps the page.
    w->ApplyPageSetupButton_Action();
    // 21.59 cm / 2.54 * 72 gives 612 and 27.94 cm gives 792, so applying the fields' own values
    // keeps the page within float rounding.
    EXPECT_NEAR(w->QX_PageWidth, 612.0f, 0.01f);
    EXPECT_NEAR(w->QX_PageHeight, 792.0f, 0.01f);
}

TEST(TypedGeometry, NumbersNoPageCanHoldAreRefusedAsTheyAreTyped)
{
    numbering *w = numbering::instance();
    ScriptedDialogs dialogs;
    dialogs.lenient = true;
    w->newscale->setCurrentIndex(0);
    w->papersize->setCurrentIndex(w->papersize->findText("US Letter"));
    w->ApplyPageSetupButton_Action();
    namespace col = quintora::positionscolumn;
    // Opens the cell in row 1 of the given column and returns its editor.
    const auto cellEditor = [w](int column) {
        w->openPositionCell(1, column);
        return w->positionsEditor();
    };
    struct Case {
        const char *what;
        std::function<QLineEdit *()> field;
        // Fields in inches are multiplied by 72 to compare points with the page side in points.
        std::function<bool(const QString &)> fits;
    } cases[] = {
        {"background offset across", [w] { return w->graphicleft; },
         [w](const QString &t) { return quintora::anchorFits(quintora::textToNumber(t) * 72, w->QX_PageWidth); }},
        {"background offset down", [w] { return w->graphicdown; },
         [w](const QString &t) { return quintora::anchorFits(quintora::textToNumber(t) * 72, w->QX_PageHeight); }},
        {"text size", [w] { return w->fontsize->lineEdit(); },
         [](const QString &t) { return quintora::textSizeFits(quintora::textToNumber(t)); }},
        {"cell from Left", [=] { return cellEditor(col::Left); },
         [w](const QString &t) { return quintora::anchorFits(quintora::textToNumber(t) * 72, w->QX_PageWidth); }},
        {"cell from Top", [=] { return cellEditor(col::Top); },
         [w](const QString &t) { return quintora::anchorFits(quintora::textToNumber(t) * 72, w->QX_PageHeight); }},
        {"cell text size", [=] { return cellEditor(col::TextSize); },
         [](const QString &t) { return quintora::textSizeFits(quintora::textToNumber(t)); }},
    };
    for (const Case &c : cases) {
        // Overflowing, over-long and huge negative input, plus a plain number too large for a
        // Letter page.
        for (const char *typed : {"1e300", "99999999999999999999", "-1e308", "5000"}) {
            QLineEdit *field = c.field();
            ASSERT_NE(field, nullptr) << c.what;
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(typed));
            EXPECT_TRUE(c.fits(field->text())) << c.what << " typed " << typed << " kept " << field->text().toStdString();
            field->selectAll();
            // insert() stands for a paste, which arrives as one edit instead of key by key; it has
            // to be refused too.
            field->insert(QString::fromLatin1(typed));   // a paste
            EXPECT_TRUE(c.fits(field->text())) << c.what << " pasted " << typed;
        }
        // Ordinary values still go in.
        QLineEdit *field = c.field();
        field->selectAll();
        QTest::keyClicks(field, "2.5");
        // After the refusals, an ordinary value such as 2.5 still goes in unchanged.
        EXPECT_EQ(field->text(), "2.5") << c.what;
    }
    w->positionslistbox->setCurrentCell(0, 0);

    // A custom page: far too large is refused while typing, too small by Apply Changes.
    w->papersize->setCurrentIndex(w->papersize->findText("Custom"));
    w->pwidth->selectAll();
    QTest::keyClicks(w->pwidth, "1e30");
    // A typed 1e30 must not survive as a page side; whatever text is kept has to fit.
    EXPECT_TRUE(quintora::pageSideFits(quintora::textToNumber(w->pwidth->text()) * 72)) << w->pwidth->text().toStdString();
    // A width of 0.01 gets through typing but is refused by Apply, so the page stays at 612 points
    // and the field goes back to 8.50.
    w->pwidth->setText("0.01");
    w->pheight->setText("11");
    w->ApplyPageSetupButton_Action();
    EXPECT_EQ(w->QX_PageWidth, 612.0f);
    EXPECT_EQ(w->pwidth->text(), "8.50");
    // The minus keys' messages come once their keys have been delivered: answer them here.
    QCoreApplication::processEvents();
}

TEST(Prompts, QuestionsShowTheCautionIconMessagesNone)
{
    numbering *w = numbering::instance();
    {
        ScriptedDialogs dialogs;
        // A changed job makes the close ask whether to save; Cancel answers it.
        w->markJobChanged();
        dialogs.answerQuestion(Answer::Cancel);
        w->Event_CancelClose();
        ASSERT_EQ(dialogs.questions.size(), 1u);
        // The question carries the caution icon.
        EXPECT_EQ(dialogs.questions[0].icon, quintora::DialogIcon::Caution);
    }
    // The platform box itself carries the icon.
    quintora::DialogAnswerer *installed = quintora::dialogs::answerer();
    // Without an answerer, the platform's real box is shown.
    quintora::dialogs::setAnswerer(nullptr);
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    // A zero-delay timer fires once the modal box's own event loop runs; it reads the icon and
    // dismisses the box.
    QTimer::singleShot(0, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->icon();
            box->reject();
        }
    });
    quintora::dialogs::question(quintora::QuestionRequest{"Delete?", {}, "Delete", {}, "Cancel", {}}, w);
    EXPECT_EQ(shown, QMessageBox::Warning);
    // Preset to Warning so that reading NoIcon proves the message box itself had no icon.
    shown = QMessageBox::Warning;
    QTimer::singleShot(0, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->icon();
            box->accept();
        }
    });
    quintora::dialogs::message(QStringLiteral("Done."), w);
    EXPECT_EQ(shown, QMessageBox::NoIcon);
    // Restores the answerer taken above for the tests that follow.
    quintora::dialogs::setAnswerer(installed);
    clean(w);
}
