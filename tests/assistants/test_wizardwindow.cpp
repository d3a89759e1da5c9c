// The numbering wizard, driven offscreen through its controls.

#include "assistanttest.h"

#include "mainwindow/numbering_formwidgets.h"
#include "ui/appearance.h"

#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace quintora::test;

namespace {

// Drives the numbering wizard window offscreen through its own widgets and checks both what it
// shows and what it writes into the main window's job. The Wizard fixture shows and activates the
// wizard before each test. Tests that need a fresh window delete the existing one, show it again
// and update w. Helpers read the four preview columns and the main window's Add column.
// waitForTimer lets the calculation queued behind the please-wait window finish.
class Wizard : public AssistantTest {
protected:
    // Activation matters here: several tests check ishelperopen, which activating the main window
    // instead resets to 0.
    void SetUp() override
    {
        AssistantTest::SetUp();
        w = newNumberingHelp::showWizard();
        activate(w);
    }
    // Reads preview columns 0 to 3 of row r: row number, Add, starts at, ends at. A missing item
    // reads as an empty string, so a short table compares unequal instead of dereferencing null.
    QStringList row(int r) const
    {
        QStringList out;
        for (int c = 0; c < 4; ++c)
            out << (w->previewBox->item(r, c) ? w->previewBox->item(r, c)->text() : QString());
        return out;
    }
    // Column 1 of the main window's positions table, the Add column the input fills, for the first
    // given number of rows.
    QStringList adds(int rows) const
    {
        QStringList out;
        for (int r = 0; r < rows; ++r)
            out << cell(main, r, 1);
        return out;
    }
    // A 30 ms wait and then an event pass, which is what these tests rely on for the queued
    // calculation to run and the wait window to close.
    void waitForTimer()
    {
        QTest::qWait(30);
        QCoreApplication::processEvents();
    }
    // Reassigned whenever a test shows a new wizard, because the window created by SetUp may have
    // been deleted by then.
    newNumberingHelp *w = nullptr;
};

} // namespace

TEST_F(Wizard, FirstShowPresentsTheOpeningAnswers)
{
    EXPECT_EQ(w->windowTitle(), "Numbering Assistant");
    EXPECT_EQ(w->size(), QSize(934, 562));
    EXPECT_TRUE(w->collating1->isChecked());
    EXPECT_EQ(w->startField->text(), "1");
    EXPECT_EQ(w->endField->text(), "1000");
    EXPECT_EQ(w->upPopUp->currentText(), "5");
    EXPECT_EQ(w->upPopUp->count(), 128);
    EXPECT_EQ(w->repeatPopUp->currentText(), "1");
    EXPECT_EQ(w->repeatPopUp->count(), 8);
    EXPECT_EQ(w->incPopUp->currentText(), "1");
    EXPECT_EQ(w->incPopUp->count(), 100);
    EXPECT_EQ(w->printPop->currentText(), "1");
    EXPECT_EQ(w->printPop->count(), 10);
    EXPECT_EQ(w->printeachlabel->text(), "page");
    ASSERT_EQ(w->previewBox->rowCount(), 5);
    EXPECT_EQ(w->previewBox->horizontalHeaderItem(2)->text(), "Starts at");
    // The preview rows match the calculation test's opening answers, with a 1-based row number in
    // front.
    EXPECT_EQ(row(0), QStringList({"1", "0", "1", "200"}));
    EXPECT_EQ(row(4), QStringList({"5", "800", "801", "1000"}));
    EXPECT_EQ(w->NumberLabel->text(), "200 pages, 5-up, 1000 individual cut documents\nStarts at 1 and ends at 1000\n"
                                      "There are 5 numbers per page");
    EXPECT_EQ(w->NumberingInfoLabel->text(), "Numbering Info Preview (Adjusted)");
    EXPECT_TRUE(w->InputButton->isEnabled());
    EXPECT_FALSE(w->minusButtonA->isVisible());
    EXPECT_FALSE(w->CalcSequenceButton->isVisible());
    // The helper flag is set while the wizard is in front, and no document change is recorded
    // until an input.
    EXPECT_EQ(main->ishelperopen, 1);
    EXPECT_EQ(App::instance()->documentchange, 0);

    // Unworkable: the failure state in red, the step buttons shown, the input disabled.
    w->upPopUp->setCurrentIndex(2);
    // Index 2 is 3-up, whose fractional Adds make the job unworkable.
    EXPECT_EQ(row(1), QStringList({"2", "333.3333", "334", "666"}));
    EXPECT_FALSE(w->InputButton->isEnabled());
    EXPECT_TRUE(w->plusButtonB->isVisible());
    EXPECT_EQ(w->NumberLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(w->NumberingInfoLabel->text(), "Non-workable Numbering Sequence");
}

TEST_F(Wizard, AutomaticRecalculationStopsAboveARangeOf999999)
{
    // Index 0 is 1-up, so the preview's single row ends at the end field's value.
    w->upPopUp->setCurrentIndex(0);
    // 1 to 1000000 is a range of 999999, the largest that is still recalculated on each edit.
    w->endField->setText("1000000");
    EXPECT_EQ(row(0).value(3), "1000000");
    EXPECT_FALSE(w->AutoCalcLabel->isVisible());

    // A range of 1000000 shows the notice and the button, and leaves the preview at the last
    // calculated end.
    w->endField->setText("1000001");
    EXPECT_TRUE(w->AutoCalcLabel->isVisible());
    EXPECT_TRUE(w->CalcSequenceButton->isVisible());
    EXPECT_EQ(row(0).value(3), "1000000");

    // A pop-up still recalculates, and the notice stays.
    w->upPopUp->setCurrentIndex(1);
    // Index 1 is 2-up; this recalculation uses the current end of 1000001.
    EXPECT_EQ(w->previewBox->rowCount(), 2);
    EXPECT_TRUE(w->AutoCalcLabel->isVisible());
    w->upPopUp->setCurrentIndex(0);

    // "Calculate Sequence" behind the please-wait window.
    w->endField->setText("999999999999");
    QTest::keyClick(w->endField, Qt::Key_Return);   // Return presses the visible button
    EXPECT_EQ(w->CalcSequenceButton->text(), "Please wait ...");
    EXPECT_TRUE(w->ProgressWheel1->isVisible());
    waitNumberingWindow *wait = waitNumberingWindow::existing();
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->isVisible());
    EXPECT_EQ(wait->windowModality(), Qt::WindowModal);
    EXPECT_EQ(wait->Label1->text(), "Generating and analyzing numbering sequence. Please wait.");
    EXPECT_EQ(wait->ProgressBar1->value(), 0);
    // Until the queued calculation runs, the preview still holds the 1-up result computed for end
    // 1000001.
    EXPECT_EQ(row(0).value(3), "1000001");
    waitForTimer();
    // Once it has run, the button text and wheel are restored. The button stays visible because
    // the range is still over the limit.
    EXPECT_EQ(w->CalcSequenceButton->text(), "Calculate Sequence");
    EXPECT_FALSE(wait->isVisible());
    EXPECT_FALSE(w->ProgressWheel1->isVisible());
    EXPECT_TRUE(w->CalcSequenceButton->isVisible());
    EXPECT_EQ(row(0).value(3), "999999999999");

    // Back within the range: hidden again and recalculated.
    w->endField->setText("1000000");
    EXPECT_FALSE(w->AutoCalcLabel->isVisible());
    EXPECT_FALSE(w->CalcSequenceButton->isVisible());
    EXPECT_EQ(row(0).value(3), "1000000");
    // Whole parts count: 0.9 to 1,000,000.9 is a range of 1,000,000.
    w->startField->setText("0.9");
    w->endField->setText("1000000.9");
    EXPECT_TRUE(w->AutoCalcLabel->isVisible());
}

TEST_F(Wizard, CollatingTiesTheIncrementToTheUps)
{
    // collating2 selects non-standard numbering, and index 11 is 12-up. Together they force the
    // increment to 12 and disable the increment controls.
    w->collating2->click();
    w->upPopUp->setCurrentIndex(11);
    EXPECT_EQ(w->incPopUp->currentText(), "12");
    for (QWidget *q : {static_cast<QWidget *>(w->Label12), static_cast<QWidget *>(w->Label14),
                       static_cast<QWidget *>(w->incPopUp), static_cast<QWidget *>(w->StaticText8)})
        EXPECT_FALSE(q->isEnabled());
    // This is the same row as the calculation test's non-standard 12-up case.
    EXPECT_EQ(row(11), QStringList({"12", "11", "12", "1008"}));
    w->collating1->click();
    // Returning to standard numbering restores increment 1 and re-enables its controls.
    EXPECT_EQ(w->incPopUp->currentText(), "1");
    EXPECT_TRUE(w->incPopUp->isEnabled());
    EXPECT_TRUE(w->Label14->isEnabled());

    // Index 2 is three pages per number, which switches the label to the plural.
    w->printPop->setCurrentIndex(2);
    EXPECT_EQ(w->printeachlabel->text(), "pages");
    w->printPop->setCurrentIndex(0);
    EXPECT_EQ(w->printeachlabel->text(), "page");
}

TEST_F(Wizard, SwapAndStepButtons)
{
    // The swap reads "12abc" as 12, so the fields become 7 and 12.
    w->startField->setText("12abc");
    w->endField->setText("7");
    QTest::keyClick(w->startField, Qt::Key_Escape);   // Escape presses "<>"
    EXPECT_EQ(w->startField->text(), "7");
    EXPECT_EQ(w->endField->text(), "12");

    w->startField->setText("0");
    // Each step button moves its field by one, so plus followed by minus returns both fields to
    // where they were.
    w->minusButtonA_Action();
    EXPECT_EQ(w->startField->text(), "-1");
    w->endField->setText("999");
    w->plusButtonB_Action();
    EXPECT_EQ(w->endField->text(), "1000");
    w->plusButtonA_Action();
    w->minusButtonB_Action();
    EXPECT_EQ(w->startField->text(), "0");
    EXPECT_EQ(w->endField->text(), "999");
}

TEST_F(Wizard, InputWritesTheMainWindow)
{
    const struct {
        const char *name;
        const char *start, *end;
        bool standard;
        const char *increment, *copies, *mainStart, *mainEnd;
        QStringList adds;
        int direction;
    } cases[] = {
        {"1 to 1000 standard", "1", "1000", true, "1", "1", "1", "200", {"0", "200", "400", "600", "800"}, 0},
        {"1 to 1000 non-standard", "1", "1000", false, "5", "1", "1", "1000", {"0", "1", "2", "3", "4"}, 0},
        {"1000 to 1 standard", "1000", "1", true, "1", "1", "200", "1", {"0", "200", "400", "600", "800"}, 1},
        {"start copied as typed", "0001", "1000", true, "1", "1", "0001", "200", {"0", "200", "400", "600", "800"}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new wizard each time: the first input after creation already sets the direction.
        delete newNumberingHelp::existing();
        main->start->setText("1");
        main->endingpoint->setText("500");
        // The main window's direction starts opposite the expected one, so the check after input
        // proves that the input set it.
        main->typemenu->setCurrentIndex(c.direction == 0 ? 1 : 0);
        // Reset so that the input's own mark of a change can be seen.
        App::instance()->documentchange = 0;
        w = newNumberingHelp::showWizard();
        EXPECT_EQ(main->ishelperopen, 1);
        w->startField->setText(c.start);
        w->endField->setText(c.end);
        (c.standard ? w->collating1 : w->collating2)->click();
        w->InputButton->click();
        EXPECT_FALSE(w->isVisible());
        // Standard input writes increment 1 and one up's block as the end. Non-standard input
        // writes increment 5 and the full end. A descending job writes 200 to 1 and direction
        // index 1.
        EXPECT_EQ(main->incrementnumber->text(), c.increment);
        EXPECT_EQ(main->copies->text(), c.copies);
        EXPECT_EQ(main->start->text(), c.mainStart);
        EXPECT_EQ(main->endingpoint->text(), c.mainEnd);
        EXPECT_EQ(adds(5), c.adds);
        EXPECT_EQ(main->typemenu->currentIndex(), c.direction);
        EXPECT_EQ(main->ishelperopen, 0);
        EXPECT_EQ(App::instance()->documentchange, 1);
        EXPECT_TRUE(main->isWindowModified());
    }
    // The ranges follow the main window's own start, end and "Add".
    EXPECT_EQ(cell(main, 1, 2), "201");
    EXPECT_EQ(cell(main, 1, 3), "400");
}

TEST_F(Wizard, InputGivesRowsBeyondThePreviewAddZeroAndUsesTheCurrentAnswers)
{
    // A 5-up input, then a 2-up one: positions 3 to 5 keep their places but print nothing of
    // the earlier job (once position 6 printed 1001-1200 in a 1-1000 job).
    main->positionslistbox->item(5, 1)->setText("1000");
    main->positionslistbox->item(4, 6)->setText("2.5");
    w->InputButton->click();
    // The 5-up input covers rows 0 to 4 and sets row 5's old Add to 0.
    EXPECT_EQ(adds(6), QStringList({"0", "200", "400", "600", "800", "0"}));
    w = newNumberingHelp::showWizard();
    w->upPopUp->setCurrentIndex(1);
    w->InputButton->click();
    // The 2-up input zeroes rows 2 to 4 left from the 5-up job but keeps row 4's column 6. That
    // row ends at 500, the main window's end with no Add.
    EXPECT_EQ(adds(6), QStringList({"0", "500", "0", "0", "0", "0"}));
    EXPECT_EQ(cell(main, 4, 6), "2.5");
    EXPECT_EQ(cell(main, 4, 3), "500");

    w = newNumberingHelp::showWizard();
    w->upPopUp->setCurrentIndex(3);          // 4 up: 1000 / 4 = 250
    w->upPopUp->setCurrentIndex(2);          // 3 up, unworkable for 1 to 1000
    w->endField->setText("3000000");         // beyond the cut-off: the preview stays as it was, unworkable
    EXPECT_TRUE(w->AutoCalcLabel->isVisible());
    EXPECT_FALSE(w->InputButton->isEnabled());
    // The input calculates afresh: the button's state from before the edit does not hold it back.
    w->InputButton->setEnabled(true);
    w->InputButton->click();
    // 3-up of 1 to 3000000 splits evenly into blocks of 1000000, so the input is workable although
    // the stale preview said otherwise.
    EXPECT_EQ(adds(5), QStringList({"0", "1000000", "2000000", "0", "0"}));
    EXPECT_EQ(main->endingpoint->text(), "1000000");
}

TEST_F(Wizard, NumbersBeyondExactnessAreRefusedWhereTyped)
{
    // Typed or pasted into either field, in the wizard and in the legacy assistant: the field
    // keeps its value.
    numberinghelp *legacy = numberinghelp::instance();
    // Typing stops before the character that would pass the limit: 20 digits keep 15, 2^53 itself
    // keeps its first 15 digits, and 2^53 - 1 is accepted whole. The legacy fields allow 6 digits.
    // Pasting 24 digits over the full selection leaves the text unchanged.
    const struct {
        QLineEdit *field;
        const char *typed, *kept;
    } cases[] = {
        {w->endField, "99999999999999999999", "999999999999999"},
        {w->startField, "-99999999999999999999", "-999999999999999"},
        {w->endField, "9007199254740992", "900719925474099"},
        {w->endField, "9007199254740991", "9007199254740991"},
        {legacy->starthere, "99999999999999999999", "999999"},
        {legacy->addnumber, "99999999999999999999", "999999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        c.field->clear();
        QTest::keyClicks(c.field, c.typed);
        EXPECT_EQ(c.field->text(), c.kept);
        c.field->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("123456789012345678901234"));
        c.field->paste();
        EXPECT_EQ(c.field->text(), c.kept);
    }

    // A number set from elsewhere is refused by the input, which writes nothing.
    w->startField->setText("1");
    // setText bypasses the typing limit, so only the input's own check stands in the way.
    w->endField->setText("99999999999999999999");
    // Calculate, then run the timer step directly, so the preview is current before the button is
    // forced on.
    w->CalcSequenceButton_Action();
    w->TimerSheet_Action();
    const JobState before = jobState(main);
    w->InputButton->setEnabled(true);
    w->InputButton->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList({"That number is too large."}));
    EXPECT_EQ(jobState(main), before);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Wizard, InputRefusals)
{
    const JobState before = jobState(main);
    // Unworkable: the failure state shows again and nothing is written.
    w->upPopUp->setCurrentIndex(2);
    // Forcing the button on lets the click reach the input's own workability check.
    w->InputButton->setEnabled(true);
    w->InputButton->click();
    EXPECT_EQ(jobState(main), before);
    EXPECT_FALSE(w->InputButton->isEnabled());
    EXPECT_TRUE(w->isVisible());

    // More rows than the positions table holds.
    w->endField->setText("128000");
    // 1 to 128000 at 128-up (index 127) with 2 repeats (index 1) is workable at 1000 per up, but
    // needs 256 rows.
    w->upPopUp->setCurrentIndex(127);
    w->repeatPopUp->setCurrentIndex(1);
    ASSERT_EQ(w->previewBox->rowCount(), 256);
    ASSERT_TRUE(w->InputButton->isEnabled());
    w->InputButton->click();
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList({"You have exceeded the possible number of position locations. You need to decrease either "
                           "the number up or how often you want each number to repeat"}));
    EXPECT_EQ(jobState(main), before);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(Wizard, DeactivationCloseWindowAndCloseBox)
{
    // Activating the main window clears the helper flag and replaces the stale start cell with 1.
    main->positionslistbox->item(0, 2)->setText("stale");
    activate(main);
    EXPECT_EQ(main->ishelperopen, 0);
    EXPECT_EQ(cell(main, 0, 2), "1");
    // Activating the wizard again does not set the flag back; only a newly created window does, as
    // the close-box case below shows.
    activate(newNumberingHelp::showWizard());
    EXPECT_EQ(main->ishelperopen, 0);

    // Close Window hides and keeps everything.
    w->endField->setText("2000");
    // Ctrl+W is Close Window: the wizard is hidden, not deleted, so showWizard returns the same
    // object with its edits.
    QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(newNumberingHelp::showWizard(), w);
    EXPECT_EQ(w->endField->text(), "2000");
    EXPECT_EQ(main->ishelperopen, 0);

    // The close box discards it; the next show starts afresh.
    w->close();
    // close() defers the deletion. Flushing deferred deletes lets existing() report that the
    // window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(newNumberingHelp::existing(), nullptr);
    w = newNumberingHelp::showWizard();
    EXPECT_EQ(w->endField->text(), "1000");
    EXPECT_EQ(main->ishelperopen, 1);
    EXPECT_EQ(App::instance()->documentchange, 0);
}

TEST_F(Wizard, OpenersAndTheLegacyButton)
{
    // Deleting the fixture's wizard proves that the toolbar button creates a new one.
    delete w;
    main->numberToolbar1->assistantButton->trigger();
    w = newNumberingHelp::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    w->hide();
    App::instance()->_HelpNumberingWizard_Action();
    EXPECT_TRUE(w->isVisible());
    // PushButton5 switches to the legacy assistant, hiding the wizard and showing the legacy
    // window.
    w->PushButton5->click();
    EXPECT_FALSE(w->isVisible());
    ASSERT_NE(numberinghelp::existing(), nullptr);
    EXPECT_TRUE(numberinghelp::existing()->isVisible());
}

TEST_F(Wizard, InputButtonStaysCentredInTheBar)
{
    // At width 934 the 415-wide bar puts the input button at x 562, and the bar reaches the
    // window's bottom edge.
    w->resize(934, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Rectangle4->width(), 415);
    EXPECT_EQ(w->InputButton->x(), 562);
    EXPECT_EQ(w->Rectangle4->y() + w->Rectangle4->height(), 700);
    w->resize(1034, 700);
    QCoreApplication::processEvents();
    // 100 more pixels of width move the button by 50, to 612, and widen the preview to 515.
    EXPECT_EQ(w->InputButton->x(), 612);
    EXPECT_EQ(w->previewBox->width(), 515);
}

TEST_F(Wizard, LooksInLightAndDark)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // The wizard is deleted before each palette change so that the new window builds its
        // panels in that palette.
        delete newNumberingHelp::existing();
        QApplication::setPalette(dark ? quintora::darkDesktopPalette() : QApplication::style()->standardPalette());
        ASSERT_EQ(quintora::isDarkMode(), dark);
        w = newNumberingHelp::showWizard();
        const QImage image = grabAndKeep(w, dark ? "wizard_dark" : "wizard_light");
        // The top-left sample is expected to match in both appearances.
        EXPECT_EQ(image.pixelColor(5, 5), QColor(0x00, 0x40, 0x80));
        EXPECT_EQ(image.pixelColor(900, 5), dark ? QColor(0x18, 0x14, 0x1D) : QColor(0x6A, 0x6A, 0x6A));
        EXPECT_EQ(image.pixelColor(925, 60), dark ? QColor(0x22, 0x1D, 0x29) : QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(image.pixelColor(540, 540), dark ? QColor(0x22, 0x1D, 0x29) : QColor(0xAF, 0xAF, 0xAF));
        // Stripes: the first row tinted, the second plain, a line at each cell's right edge.
        const QRect first = w->previewBox->visualItemRect(w->previewBox->item(0, 1));
        const QRect second = w->previewBox->visualItemRect(w->previewBox->item(1, 1));
        const QPoint origin = w->previewBox->viewport()->mapTo(w, QPoint(0, 0));
        EXPECT_EQ(image.pixelColor(origin + QPoint(first.right() - 5, first.top() + 2)),
                  dark ? QColor(0x00, 0x0D, 0x20) : QColor(0xEE, 0xF3, 0xFE));
        EXPECT_EQ(image.pixelColor(origin + QPoint(second.right() - 5, second.top() + 2)),
                  dark ? QColor(0, 0, 0) : QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(image.pixelColor(origin + QPoint(first.right(), first.top() + 2)),
                  dark ? QColor(0x4B, 0x4B, 0x4B) : QColor(0xE6, 0xE6, 0xE6));
        EXPECT_EQ(w->NumberLabel->palette().color(QPalette::WindowText), dark ? QColor(Qt::white) : QColor(Qt::black));

        // The please-wait window, for the eye.
        w->endField->setText("5000000");
        w->CalcSequenceButton_Action();
        grabAndKeep(waitNumberingWindow::existing(), dark ? "wait_dark" : "wait_light");
        grabAndKeep(w, dark ? "wizard_notice_dark" : "wizard_notice_light");
        w->TimerSheet_Action();
    }
    // A change of appearance reaches the header band at once, the panels only in a new window.
    QApplication::setPalette(QApplication::style()->standardPalette());
    const QImage image = grabAndKeep(w, "wizard_switched");
    EXPECT_EQ(image.pixelColor(900, 5), QColor(0x6A, 0x6A, 0x6A));
    EXPECT_EQ(image.pixelColor(925, 60), QColor(0x22, 0x1D, 0x29));
}

TEST_F(Wizard, AbsurdNumbersNeitherHangNorReachTheJobAsInfOrNan)
{
    w->upPopUp->setCurrentIndex(0);
    // Exponents, signed zero, NaN, infinity and 20 digits each go through calculate, timer and
    // input, whether or not the input then refuses.
    for (const char *typed : {"1e300", "-1e300", "-0", "NaN", "inf", "12345678901234567890", "1e-300"}) {
        SCOPED_TRACE(typed);
        // The wizard is shown again in case the previous input hid it.
        w = newNumberingHelp::showWizard();
        w->startField->setText(typed);
        w->endField->setText("1000");
        w->CalcSequenceButton_Action();
        w->TimerSheet_Action();
        w->InputButton->click();
        // Neither the job's start and end, row 0's range nor the summary may show inf or nan in
        // any letter case.
        for (const QString &text : {main->start->text(), main->endingpoint->text(), cell(main, 0, 2), cell(main, 0, 3),
                                    w->NumberLabel->text()}) {
            EXPECT_FALSE(text.contains("inf", Qt::CaseInsensitive)) << text.toStdString();
            EXPECT_FALSE(text.contains("nan", Qt::CaseInsensitive)) << text.toStdString();
        }
    }
}
