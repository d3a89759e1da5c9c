// The legacy numbering assistant, driven offscreen through its steps.

#include "assistanttest.h"

#include "mainwindow/numbering_formwidgets.h"
#include "prefs/prefwindow.h"
#include "ui/appearance.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

using namespace quintora::test;

namespace {

// Each test starts with the main window from AssistantTest shown, and the legacy assistant opened
// through numberinghelp::showAssistant and made active. a is the window the helpers drive, so
// tests reassign it whenever they delete or reopen the assistant.
class Legacy : public AssistantTest {
protected:
    void SetUp() override
    {
        AssistantTest::SetUp();
        a = numberinghelp::showAssistant();
        // The header's activate also processes events, so whatever the assistant does when it
        // becomes active has run before a test's first check.
        activate(a);
    }
    // Clicks PushButton1 as the user would, times times over. Every click passes through that
    // step's checks, so a refused step stays where it is and further clicks repeat the refusal
    // instead of skipping ahead.
    void next(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            a->PushButton1->click();
    }
    // From step 1 to step 5 and Done.
    void done()
    {
        // From index 0, four clicks reach index 4, step 5, where PushButton1 reads "Done". The
        // asserts catch a check that refused a step on the way, but an ASSERT in a void helper
        // returns only from done(), not from the calling test. The fifth click writes the job.
        next(4);
        ASSERT_EQ(a->PagePanel1->currentIndex(), 4);
        ASSERT_EQ(a->PushButton1->text(), "Done");
        next();
    }
    // Column 1 of the rows from to to, both included, read through cell so a missing item reads as
    // an empty string; adds(0, 9) gives ten texts.
    QStringList adds(int from, int to) const
    {
        QStringList out;
        for (int r = from; r <= to; ++r)
            out << cell(main, r, 1);
        return out;
    }
    numberinghelp *a = nullptr;
};

} // namespace

TEST_F(Legacy, FirstShowPresentsStepOne)
{
    EXPECT_EQ(a->windowTitle(), "Numbering Assistant");
    EXPECT_EQ(a->size(), QSize(552, 340));
    EXPECT_EQ(a->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(a->PagePanel1->currentIndex(), 0);
    EXPECT_EQ(a->StaticText1->text(), "Step 1 - How many numbers and what scale?");
    EXPECT_EQ(a->howmanyup1->currentText(), "English - Inches");
    EXPECT_EQ(a->howmanyup->currentText(), "1");
    EXPECT_EQ(a->howmanyup->count(), 128);
    EXPECT_EQ(a->numbersperup->count(), 32);
    EXPECT_EQ(a->gowhere->currentText(), "Position Data");
    EXPECT_FALSE(a->PushButton2->isEnabled());
    EXPECT_TRUE(a->PushButton1->isDefault());
    // One up with 500 documents puts one number on each of 500 pages.
    EXPECT_EQ(a->NumberLabel1->text(), "500 pages, 1-Up, 500 documents");
    EXPECT_EQ(a->NumberLabel2->text(), "Starts at 1 and ends at 500");
    // Set while the assistant is up over the main window; it drops back to 0 once another window
    // comes to the front.
    EXPECT_EQ(main->ishelperopen, 1);

    // The summary follows every answer, and tells what Done's job prints: 334 sheets of 3.
    a->howmanyup->setCurrentIndex(2);
    a->starthere->setText("1000");
    EXPECT_EQ(a->NumberLabel1->text(), "334 pages, 3-Up, 1002 documents");
    EXPECT_EQ(a->NumberLabel2->text(), "Starts at 1 and ends at 1002");
}

TEST_F(Legacy, DoneWritesTheAnswers)
{
    // ups and perUp are set as combo index plus one. increment, repeat, first and documents go
    // into the assistant's fields, and standard picks collating1 or collating2. start through adds
    // are what Done must leave in the main window. For 4-up 1000 there are 250 numbers per
    // position, so the end is 250 and the adds are 0, 250, 500, 750. For 4-up repeat 2 with 500,
    // 500 / 2 / 4 = 62.5 rounds up to 63. With increment 2 the end doubles from 500 to 1000.
    const struct {
        const char *name;
        int ups, perUp;
        const char *increment, *repeat, *first, *documents;
        bool standard;
        const char *start, *end, *mainIncrement, *copies;
        QStringList adds;   // rows 0 to 9
    } cases[] = {
        {"the form's answers", 1, 1, "1", "1", "1", "500", true, "1", "500", "1", "1",
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"4-up 1000", 4, 1, "1", "1", "1", "1000", true, "1", "250", "1", "1",
         {"0", "250", "500", "750", "0", "0", "0", "0", "0", "0"}},
        {"5-up x2 5000", 5, 2, "1", "1", "1", "5000", true, "1", "1000", "1", "1",
         {"0", "0", "1000", "1000", "2000", "2000", "3000", "3000", "4000", "4000"}},
        {"non-standard 5-up 5000", 5, 1, "1", "1", "1", "5000", false, "1", "5000", "5", "1",
         {"0", "1", "2", "3", "4", "0", "0", "0", "0", "0"}},
        {"3-up 1000", 3, 1, "1", "1", "1", "1000", true, "1", "334", "1", "1",
         {"0", "334", "668", "0", "0", "0", "0", "0", "0", "0"}},
        {"non-standard 3-up from 101", 3, 1, "1", "1", "101", "1000", false, "101", "1102", "3", "1",
         {"0", "1", "2", "0", "0", "0", "0", "0", "0", "0"}},
        {"repeat 3 with 1500", 1, 1, "1", "3", "1", "1500", true, "1", "500", "1", "3",
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"repeat 3 with 500", 1, 1, "1", "3", "1", "500", true, "1", "167", "1", "3",
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"4-up repeat 2 with 500", 4, 1, "1", "2", "1", "500", true, "1", "63", "1", "2",
         {"0", "63", "126", "189", "0", "0", "0", "0", "0", "0"}},
        {"increment 2", 1, 1, "2", "1", "1", "500", true, "1", "1000", "2", "1",
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh assistant for each case, so the answers left by the previous case do not carry
        // over.
        delete numberinghelp::existing();
        // Rows 1 to 127 get "9" so that a 0 read afterwards, as far down as row 127, proves Done
        // cleared every add it does not set.
        for (int r = 1; r < 128; ++r)
            main->positionslistbox->item(r, 1)->setText("9");
        main->typemenu->setCurrentIndex(1);   // a job that counted down
        // Reset so that the 1 expected afterwards proves Done itself marks the job changed.
        App::instance()->documentchange = 0;
        a = numberinghelp::showAssistant();
        a->howmanyup->setCurrentIndex(c.ups - 1);
        a->numbersperup->setCurrentIndex(c.perUp - 1);
        a->incrementt->setText(c.increment);
        a->repeatt->setText(c.repeat);
        a->addnumber->setText(c.first);
        a->starthere->setText(c.documents);
        (c.standard ? a->collating1 : a->collating2)->setChecked(true);
        done();
        EXPECT_FALSE(a->isVisible());
        EXPECT_EQ(main->start->text(), c.start);
        EXPECT_EQ(main->endingpoint->text(), c.end);
        EXPECT_EQ(main->incrementnumber->text(), c.mainIncrement);
        EXPECT_EQ(main->copies->text(), c.copies);
        EXPECT_EQ(adds(0, 9), c.adds);
        EXPECT_EQ(cell(main, 127, 1), "0");
        EXPECT_EQ(main->PagePanel1->currentIndex(), 0);
        EXPECT_EQ(main->tabinc, 1);
        EXPECT_EQ(main->ishelperopen, 0);
        EXPECT_EQ(main->typemenu->currentIndex(), 0);   // the direction of the new start and end
        EXPECT_EQ(App::instance()->documentchange, 1);
    }
    // The ranges are recomputed from the written start, end and "Add".
    EXPECT_EQ(cell(main, 0, 2), "1");
    EXPECT_EQ(cell(main, 0, 3), "999");
}

TEST_F(Legacy, NextRefusesWhatTheJobCannotTake)
{
    // Snapshot taken before any click, so the final comparison proves that neither the refusals
    // nor the accepted steps wrote to the job.
    const JobState before = jobState(main);
    // 43-up with 3 numbers per up: 129 positions.
    a->howmanyup->setCurrentIndex(42);
    a->numbersperup->setCurrentIndex(2);
    next();
    EXPECT_EQ(a->PagePanel1->currentIndex(), 0);
    EXPECT_EQ(dialogs.messageTexts().value(0),
              "You have exceeded the possible number of position locations. You need to decrease either the number up "
              "or how often you want each number to repeat");
    // Exactly 128 pass: 128 × 1, 64 × 2, 4 × 32.
    for (const auto &[ups, perUp] : {std::pair{128, 1}, {64, 2}, {4, 32}}) {
        // Steps back to step 1 before each combination, because the previous one moved on to step
        // 2.
        a->PushButton2_Action();
        a->howmanyup->setCurrentIndex(ups - 1);
        a->numbersperup->setCurrentIndex(perUp - 1);
        next();
        EXPECT_EQ(a->PagePanel1->currentIndex(), 1) << ups;
    }
    // Step 2: an increment or a repeat below 1.
    dialogs.clear();
    // Both are refused: empty text counts as below 1, just as "0" does.
    for (const char *increment : {"0", ""}) {
        a->incrementt->setText(increment);
        next();
        EXPECT_EQ(a->PagePanel1->currentIndex(), 1);
    }
    a->incrementt->setText("1");
    a->repeatt->setText("0");
    next();
    EXPECT_EQ(a->PagePanel1->currentIndex(), 1);
    EXPECT_EQ(dialogs.messageTexts(),
              QStringList({"Your increment must be equal or greater than one",
                           "Your increment must be equal or greater than one",
                           "Your repeat must be equal or greater than one"}));
    // The 4-up left over from the last accepted combination: 500 documents / 4 = 125 pages.
    EXPECT_EQ(a->NumberLabel1->text(), "125 pages, 4-Up, 500 documents");
    a->repeatt->setText("1");
    next();
    EXPECT_EQ(a->PagePanel1->currentIndex(), 2);
    // Step 3: no documents (once a job printing 1 and 0).
    dialogs.clear();
    // Step 3, index 2: empty text again counts as zero documents, so the summary below reads 0
    // pages.
    for (const char *documents : {"0", ""}) {
        a->starthere->setText(documents);
        next();
        EXPECT_EQ(a->PagePanel1->currentIndex(), 2);
    }
    EXPECT_EQ(dialogs.messageTexts(), QStringList(2, "Your number of documents must be equal or greater than one"));
    EXPECT_EQ(a->NumberLabel1->text(), "0 pages, 4-Up, 0 documents");
    a->starthere->setText("1");
    next();
    EXPECT_EQ(a->PagePanel1->currentIndex(), 3);
    // Nothing reached the job, and nothing counts as changed.
    EXPECT_EQ(jobState(main), before);
}

TEST_F(Legacy, EveryOtherWayOutLeavesTheJobAsItWas)
{
    // Values other than those Done writes, so any write by the assistant would show in jobState.
    main->tabinc = 5;
    main->PagePanel1->setCurrentIndex(2);
    const JobState before = jobState(main);
    a->howmanyup->setCurrentIndex(3);
    a->howmanyup1->setCurrentIndex(1);
    next(2);
    a->incrementt->setText("4");
    a->starthere->setText("2000");
    next();
    // A destination chosen on step 4 and a step back write nothing either.
    a->gowhere->setCurrentIndex(1);
    a->PushButton2->click();
    EXPECT_EQ(a->PagePanel1->currentIndex(), 2);
    EXPECT_EQ(jobState(main), before);

    // Another window comes to the front, then the assistant again: step 1, answers kept.
    activate(nullptr);
    EXPECT_EQ(main->ishelperopen, 0);
    EXPECT_EQ(jobState(main), before);
    activate(a);
    EXPECT_EQ(a->PagePanel1->currentIndex(), 0);
    EXPECT_EQ(a->StaticText1->text(), "Step 1 - How many numbers and what scale?");
    EXPECT_EQ(a->incrementt->text(), "4");
    EXPECT_TRUE(a->PushButton2->isEnabled());

    // Cancel (Escape) hides; showing again presents step 1 with the same answers.
    next(3);
    // Escape only hides the window; showAssistant then hands back the same object, still holding
    // "2000".
    QTest::keyClick(a, Qt::Key_Escape);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(jobState(main), before);
    EXPECT_EQ(numberinghelp::showAssistant(), a);
    activate(a);
    EXPECT_EQ(a->PagePanel1->currentIndex(), 0);
    EXPECT_EQ(a->starthere->text(), "2000");
    EXPECT_EQ(main->ishelperopen, 0);

    // Close Window discards it; a new one has the form's answers and holds the flag.
    QTest::keyClick(a, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(numberinghelp::existing(), nullptr);
    EXPECT_EQ(jobState(main), before);
    a = numberinghelp::showAssistant();
    EXPECT_EQ(a->starthere->text(), "500");
    EXPECT_EQ(a->howmanyup->currentText(), "1");
    EXPECT_EQ(main->ishelperopen, 1);
}

TEST_F(Legacy, ScaleAndDestination)
{
    // Created in a centimetre job: the scale matches it and nothing switches.
    delete a;
    // The assistant is created after the job switches to centimetres, so its scale is taken from
    // the job rather than pushed into it.
    main->newscale->setCurrentIndex(1);
    App::instance()->documentchange = 0;
    const JobState before = jobState(main);
    a = numberinghelp::showAssistant();
    EXPECT_EQ(a->howmanyup1->currentText(), "Metric - Centimeters");
    EXPECT_EQ(jobState(main), before);
    // Back to inches on Done, through the preferences' unit.
    a->howmanyup1->setCurrentIndex(0);
    // Changing the assistant's scale leaves the main window alone until Done.
    EXPECT_EQ(main->newscale->currentIndex(), 1);
    done();
    EXPECT_EQ(main->newscale->currentIndex(), 0);
    EXPECT_EQ(prefwindow::instance()->scalepopup->currentIndex(), 0);
    EXPECT_EQ(main->scalenumber, 72.0f);

    // "Metric - Centimeters" and "Quick Layout".
    a = numberinghelp::showAssistant();
    a->howmanyup1->setCurrentIndex(1);
    next(4);
    a->gowhere->setCurrentIndex(1);
    next();
    EXPECT_EQ(main->newscale->currentIndex(), 1);
    EXPECT_EQ(main->PagePanel1->currentIndex(), 3);
    EXPECT_EQ(main->tabinc, 3);
    a = numberinghelp::showAssistant();
    a->gowhere->setCurrentIndex(0);
    a->howmanyup1->setCurrentIndex(0);
    done();
    EXPECT_EQ(main->PagePanel1->currentIndex(), 0);
    EXPECT_EQ(main->tabinc, 1);
    EXPECT_EQ(main->newscale->currentIndex(), 0);
}

TEST_F(Legacy, VariableDataWarningAndFirstNumber)
{
    a->hide();
    // With 101 fields the entries run up to 100, which the three document counts below sit around.
    main->varfieldcount = 101;   // upper bound 100
    main->numtype->setCurrentIndex(5);
    a = numberinghelp::showAssistant();
    activate(a);
    a->addnumber->setText("7");
    // More documents than entries warns of duplicates, fewer warns of entries left out, and
    // exactly 100 shows no warning.
    for (const auto &[documents, text] :
         {std::pair<const char *, const char *>{"101", "You have specified more documents than available variable data "
                                                       "entries. Duplicate variable data may result."},
          {"99", "You have specified less documents than available variable data entries. Your final job will not "
                 "contain all of your variable data."},
          {"100", nullptr}}) {
        a->starthere->setText(documents);
        // isVisibleTo asks about visibility within page 2 itself, so the answer does not depend on
        // which page is showing.
        EXPECT_EQ(a->varwarming->isVisibleTo(a->PagePanel1->widget(2)), text != nullptr) << documents;
        if (text)
            EXPECT_EQ(a->varwarming->text(), text);
    }
    // Every activation puts "1" into the first number and disables it while the type is "Variable Data".
    activate(nullptr);
    activate(a);
    EXPECT_EQ(a->addnumber->text(), "1");
    EXPECT_FALSE(a->addnumber->isEnabled());

    // With the type back at index 0 the warning disappears, even at 101 documents.
    main->numtype->setCurrentIndex(0);
    a->starthere->setText("101");
    EXPECT_FALSE(a->varwarming->isVisibleTo(a->PagePanel1->widget(2)));
    // Reset so later tests do not see variable data entries.
    main->varfieldcount = 0;
}

// Opening the list's popup moves activation to the popup. Choosing from it must not count as
// leaving the assistant, so the step and the flag both stay.
TEST_F(Legacy, AChoiceInAListIsNoDeactivation)
{
    next(4);
    ASSERT_EQ(a->PagePanel1->currentIndex(), 4);
    activate(a);
    a->gowhere->showPopup();
    QCoreApplication::processEvents();
    // Without a real popup the key presses below would reach the wrong widget.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(a->gowhere->view(), Qt::Key_Down);
    QTest::keyClick(a->gowhere->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(a->gowhere->currentText(), "Quick Layout");
    EXPECT_EQ(a->PagePanel1->currentIndex(), 4);
    EXPECT_EQ(main->ishelperopen, 1);
}

TEST_F(Legacy, LooksInLightAndDark)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // Deleted so the new assistant is built under the palette just set.
        delete numberinghelp::existing();
        QApplication::setPalette(dark ? quintora::darkDesktopPalette() : QApplication::style()->standardPalette());
        a = numberinghelp::showAssistant();
        const QImage image = grabAndKeep(a, dark ? "legacy_dark" : "legacy_light");
        // The first probe follows the palette, while the second must show the same colour in light
        // and dark.
        EXPECT_EQ(image.pixelColor(540, 30), dark ? QColor(0x22, 0x1E, 0x29) : QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(image.pixelColor(540, 110), QColor(0x00, 0x40, 0x80));
        EXPECT_EQ(a->NumberLabel1->palette().color(QPalette::WindowText), dark ? QColor(Qt::white) : QColor(Qt::black));
        // Grabs steps 2 to 5, named step2 to step5, so every page can be inspected in both
        // palettes.
        for (int step = 1; step < 5; ++step) {
            next();
            grabAndKeep(a, QStringLiteral("legacy_step%1_%2").arg(step + 1).arg(dark ? "dark" : "light"));
        }
    }
}
