// The eight example jobs loaded into a main window whose job differs from them everywhere: every
// cell of the 128 rows, every written setting, what the handlers derive, and what stays.

#include "app/app.h"
#include "help/helpwindowprime.h"
#include "job/positionstable.h"
#include "job/numbertext.h"
#include "mainwindow/numbering.h"
#include "prefs/prefsfile.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace col = quintora::positionscolumn;

namespace {

// Each Placed is one position row an example fills: its zero-based row, the Add text, and left and
// top in inches and in centimetres, of which the preferred unit picks one pair.
struct Placed {
    int row;
    const char *add;
    const char *leftIn, *topIn, *leftCm, *topCm;
    const char *angle = "0";
    const char *size = nullptr;   // the example's size when null
};

// Each Example is one example job as the main window should show it after loading: its number 1 to
// 8, ending number, copies, font size, number type index, prefix and whether its box is on, the
// page count, and the rows it places; each row not listed is expected blank.
struct Example {
    int number;
    const char *end, *copies, *size;
    int type;
    const char *prefix;
    bool prefixOn;
    const char *pages;
    std::vector<Placed> placed;
};

// Each entry's pages equal end times copies, e.g. example 4 gives 1000 × 3 = 3000, and each
// centimetre value is the inch value times 2.54 as shown, e.g. 6.35 gives 16.129, shown as 16.13.
const std::vector<Example> &examples()
{
    static const std::vector<Example> all = {
        {1, "1000", "1", "24", 0, "No. ", true, "1000", {{0, "0", "6.75", "0.85", "17.15", "2.16"}}},
        {2, "250", "1", "24", 0, "No. ", true, "250",
         {{0, "0", "6.35", "1.00", "16.13", "2.54"}, {1, "250", "6.35", "6.35", "16.13", "16.13"}}},
        {3, "250", "1", "14", 0, "", false, "250",
         {{0, "0", "2.10", "1.00", "5.334", "2.54"},     {1, "0", "2.10", "1.95", "5.334", "4.953"},
          {3, "250", "4.80", "1.00", "12.192", "2.54"},  {4, "250", "4.80", "1.95", "12.192", "4.953"},
          {6, "500", "7.50", "1.00", "19.05", "2.54"},   {7, "500", "7.50", "1.95", "19.05", "4.953"},
          {9, "750", "2.10", "6.25", "5.334", "15.875"}, {10, "750", "2.10", "7.20", "5.334", "18.288"},
          {12, "1000", "4.80", "6.25", "12.192", "15.875"}, {13, "1000", "4.80", "7.20", "12.192", "18.288"},
          {15, "1250", "7.50", "6.25", "19.05", "15.875"},  {16, "1250", "7.50", "7.20", "19.05", "18.288"}}},
        {4, "1000", "3", "24", 0, "No. ", true, "3000", {{0, "0", "9.00", "1.00", "22.86", "2.54"}}},
        {5, "250", "1", "20", 0, "No. ", true, "250",
         {{0, "0", "6.95", "2.45", "17.653", "6.223"},       {1, "0", "1.70", "0.87", "4.318", "2.2098", "-90"},
          {3, "250", "6.95", "4.95", "17.653", "12.573"},    {4, "250", "1.70", "3.40", "4.318", "8.636", "-90"},
          {6, "500", "6.95", "7.50", "17.653", "19.05"},     {7, "500", "1.70", "5.95", "4.318", "15.113", "-90"},
          {9, "750", "6.95", "10.00", "17.653", "25.4"},     {10, "750", "1.70", "8.50", "4.318", "21.59", "-90"}}},
        {6, "100", "1", "16", 5, "", false, "100",
         {{0, "0", "1.40", "1.90", "3.556", "4.826"},     {1, "100", "1.40", "3.95", "3.556", "10.033"},
          {2, "200", "1.40", "6.00", "3.556", "15.24"},   {3, "300", "1.40", "8.05", "3.556", "20.447"},
          {4, "400", "1.40", "10.10", "3.556", "25.654"}, {5, "500", "5.45", "1.90", "13.843", "4.826"},
          {6, "600", "5.45", "3.95", "13.843", "10.033"}, {7, "700", "5.45", "6.00", "13.843", "15.24"},
          {8, "800", "5.45", "8.05", "13.843", "20.447"}, {9, "900", "5.45", "10.10", "13.843", "25.654"}}},
        {7, "100", "1", "24", 0, "", false, "100", {{0, "0", "2.5", "3.0", "6.35", "7.62"}}},
        {8, "1000", "1", "14", 6, "A123456789A 000123456789C ", true, "1000",
         {{0, "0", "0.65", "3.25", "1.651", "8.255", "0", "12"},     {1, "0", "7.6", "0.80", "19.304", "2.032", "0", "14"},
          {2, "1000", "0.65", "6.80", "1.651", "17.272", "0", "12"}, {3, "1000", "7.6", "4.3", "19.304", "10.922", "0", "14"},
          {4, "2000", "0.65", "10.3", "1.651", "26.162", "0", "12"}, {5, "2000", "7.6", "7.8", "19.304", "19.812", "0", "14"}}},
    };
    return all;
}

class ExampleJobs : public ::testing::Test {
protected:
    // The preferred unit, which every new job takes.
    static void preferUnit(bool inches)
    {
        // Only the unit is changed from the defaults, 0 for inches and 1 for centimetres; an
        // ASSERT in a void helper leaves only this helper, so a failed write is recorded while the
        // caller goes on.
        quintora::PrefsRecord prefs = quintora::defaultPrefsRecord();
        prefs.unit = inches ? 0 : 1;
        ASSERT_TRUE(quintora::writePrefsFile(prefs));
    }
    // Inches are restored for later tests, any help or main window still open is deleted, and
    // posted deferred deletes are run so nothing scheduled with deleteLater outlives the test.
    void TearDown() override
    {
        preferUnit(true);
        delete helpwindowprime::existing();
        delete numbering::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A missing item reads as an empty string, so unfilled cells match the empty strings expected
    // for unplaced rows.
    QString cell(int r, int c) const
    {
        const QTableWidgetItem *item = w->positionslistbox->item(r, c);
        return item ? item->text() : QString();
    }
    // The table is read row by row as all 128 × 9 = 1152 cells, so two loads can be compared in
    // one check.
    QStringList table() const
    {
        QStringList cells;
        for (int r = 0; r < 128; ++r)
            for (int c = 0; c < 9; ++c)
                cells << cell(r, c);
        return cells;
    }
    // A job unlike every example: 128 placed rows, counting down, "Check Mode" with a suffix,
    // Picas, leading zeros, multiple fonts with an override, a background and variable data.
    void loadDifferentJob(bool inches)
    {
        w->masterdpi = 300;   // as the program starts: the example's form is imported at it
        // Index 0 is inches and 1 centimetres, the same coding as preferUnit.
        w->newscale->setCurrentIndex(inches ? 0 : 1);
        w->sizePopupMenu->setCurrentIndex(1);   // Picas
        // The values start at 5000, count down to 1 in steps of 3 with 2 copies, so none matches
        // an example, each of which starts at 1 with increment 1.
        w->start->setText(QStringLiteral("5000"));
        w->endingpoint->setText(QStringLiteral("1"));
        w->copies->setText(QStringLiteral("2"));
        w->incrementnumber->setText(QStringLiteral("3"));
        w->fontsize->setEditText(QStringLiteral("9"));
        w->numtype->setCurrentIndex(6);
        w->prefacefield->setText(QStringLiteral("PRE"));
        w->suffixfield->setText(QStringLiteral("SFX"));
        w->CheckBox2->setChecked(true);
        w->zerobox->setChecked(true);
        w->zeropopup->setCurrentIndex(2);
        w->morefonts->setChecked(true);
        // Each row gets Add r × 7, angle 45, left 1.5, top r % 10, an override naming the row and
        // font index r % 3, so any value this job leaves behind fails the row check.
        for (int r = 0; r < 128; ++r) {
            w->positionslistbox->item(r, col::Add)->setText(QString::number(r * 7));
            w->positionslistbox->item(r, col::Angle)->setText(QStringLiteral("45"));
            w->positionslistbox->item(r, col::Left)->setText(QStringLiteral("1.5"));
            w->positionslistbox->item(r, col::Top)->setText(QString::number(r % 10));
            w->positionslistbox->item(r, col::FontOverride)->setText(QStringLiteral("Override %1").arg(r));
            w->customfontindex[r] = r % 3;
        }
        // The background image is expected to stay after loading, and the variable data to be
        // emptied.
        w->backimage = QImage(20, 20, QImage::Format_RGB32);
        w->imageFolderItem = QStringLiteral("/tmp/background.png");
        w->variabledata = quintora::VariableDataTable::fromStrings({QString(), QStringLiteral("one"), QStringLiteral("two")});
        w->PagePanel1->setCurrentIndex(2);
        // The job is marked unchanged and unmodified, so the example's first load asks no
        // question.
        App::instance()->documentchange = 0;
        w->setWindowModified(false);
    }

    // The window under test, set anew for each pass; each pass deletes it and sets it back to
    // null.
    numbering *w = nullptr;
    // answerQuestion supplies the reply to the program's next question, and questions records the
    // ones asked.
    quintora::test::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(ExampleJobs, EveryExampleInInchesAndCentimetresOverADifferentJob)
{
    // The description each number type shows, read from the main window itself.
    QStringList descriptions(7);
    {
        // A separate window gives each type's description. Type 0 comes last: setCurrentIndex
        // signals no change when the index is already current, so on a fresh window 0 set first
        // might not run the handler that writes the text.
        numbering probe;
        for (const int t : {1, 2, 3, 4, 5, 6, 0}) {
            probe.numtype->setCurrentIndex(t);
            descriptions[t] = probe.numberingdescription->text();
        }
    }
    // Eight examples in two units make 16 passes, each over a freshly loaded different job.
    for (const Example &e : examples()) {
        for (const bool inches : {true, false}) {
            SCOPED_TRACE(testing::Message() << "example " << e.number << (inches ? " in inches" : " in centimetres"));
            preferUnit(inches);
            w = numbering::instance();
            loadDifferentJob(inches);
            // Help topic 26 + n holds example n, from 27 for example 1 to 34 for example 8, and
            // its button is at index n - 1.
            helpwindowprime::showTopic(26 + e.number);
            helpwindowprime *help = helpwindowprime::existing();
            QPushButton *button = help->PushButton[size_t(e.number - 1)];
            button->click();

            EXPECT_EQ(w->start->text(), "1");
            EXPECT_EQ(w->endingpoint->text(), e.end);
            EXPECT_EQ(w->copies->text(), e.copies);
            EXPECT_EQ(w->incrementnumber->text(), "1");
            EXPECT_EQ(w->fontsize->currentText(), e.size);
            // The stored size must follow the combo text, e.g. "24" gives 24.0.
            EXPECT_FLOAT_EQ(w->maintextsize, QString::fromLatin1(e.size).toFloat());
            EXPECT_EQ(w->typemenu->currentIndex(), 0);
            EXPECT_EQ(w->numtype->currentIndex(), e.type);
            EXPECT_EQ(w->numberingdescription->text(), descriptions[e.type]);
            EXPECT_EQ(w->prefacefield->text(), e.prefix);
            EXPECT_EQ(w->CheckBoxpreface->isChecked(), e.prefixOn);
            EXPECT_EQ(w->suffixfield->text(), "");
            // "Check Mode" (example 8) switches the suffix on.
            EXPECT_EQ(w->CheckBox2->isChecked(), e.number == 8);
            EXPECT_EQ(w->zeropopup->currentIndex(), e.number == 8 ? 3 : 2);
            EXPECT_EQ(w->pgnumbers->text(), QStringLiteral("Number of Pages: ") + e.pages);
            // Example 6 turns the main window's page afterwards, whose own handler writes the hints.
            if (e.number != 6) {
                EXPECT_EQ(w->remindertext->text(), "Click to specify the location of position #1");
                EXPECT_EQ(w->positionlargetext->text(), "Pos. 1");
            }
            EXPECT_EQ(w->cleardatabutton->text(), "Clear Row 1");

            // Nothing of the job before: the example starts from a new job. New over an unchanged
            // job leaves multiple fonts on, with "No" in every override cell. The page stays
            // (example 6 turns to the variable-data page).
            EXPECT_EQ(w->sizePopupMenu->currentIndex(), 0);
            EXPECT_TRUE(w->zerobox->isChecked());
            EXPECT_TRUE(w->morefonts->isChecked());
            EXPECT_FALSE(w->backimage.isNull());
            EXPECT_EQ(w->variabledata->size(), 0);
            EXPECT_EQ(w->newscale->currentIndex(), inches ? 0 : 1);
            EXPECT_EQ(w->PagePanel1->currentIndex(), e.number == 6 ? 1 : 2);

            // All 128 rows.
            const double endValue = QString::fromLatin1(e.end).toDouble();
            for (int r = 0; r < 128; ++r) {
                const Placed *p = nullptr;
                for (const Placed &candidate : e.placed)
                    if (candidate.row == r)
                        p = &candidate;
                const double add = p ? QString::fromLatin1(p->add).toDouble() : 0;
                // Each expected row holds the row number padded to three digits, the Add text, 1 +
                // Add, end + Add, the size, the angle, left and top in the chosen unit, and "No".
                // For example 2, row 1 gives "002", "250", "251", "500", "24", "0", "6.35", "6.35"
                // in inches.
                QStringList expected = {QStringLiteral("%1").arg(r + 1, 3, 10, QLatin1Char('0')),
                                        p ? QString::fromLatin1(p->add) : QString(),
                                        QString::number(1 + add, 'f', 0),
                                        QString::number(endValue + add, 'f', 0),
                                        QString::fromLatin1(p && p->size ? p->size : e.size),
                                        QString::fromLatin1(p ? p->angle : "0"),
                                        p ? QString::fromLatin1(inches ? p->leftIn : p->leftCm) : QString(),
                                        p ? QString::fromLatin1(inches ? p->topIn : p->topCm) : QString(),
                                        QStringLiteral("No")};
                QStringList actual;
                for (int c = 0; c < 9; ++c)
                    actual << cell(r, c);
                EXPECT_EQ(actual, expected) << "row " << r;
            }
            EXPECT_EQ(w->positionslistbox->currentRow(), 0);
            // A loaded example counts as a changed job, which is why loading it again below needs
            // an answer.
            EXPECT_EQ(App::instance()->documentchange, 1);
            EXPECT_TRUE(w->isWindowModified());

            // Loading again gives the same table; the help window stays on its page.
            const QStringList first = table();
            dialogs.answerQuestion(quintora::Answer::Alternate);   // the loaded example is a changed job
            button->click();
            // A second load over the first gives identical cells, and the help window stays on the
            // same topic.
            EXPECT_EQ(table(), first);
            EXPECT_TRUE(help->isVisible());
            EXPECT_EQ(help->helppanel->currentIndex(), 26 + e.number);

            delete help;
            delete w;
            w = nullptr;
        }
    }
}

TEST_F(ExampleJobs, AStandardJobKeepsThePrefixBoxOffWhereTheExampleSwitchesItOff)
{
    // Examples 3 and 7 switch the prefix off before choosing "Standard": over a "Standard" job the
    // choice changes nothing and the box stays off; over another type it comes on again.
    for (const int number : {3, 7}) {
        // Each pass sets Standard (type 0) and switches the prefix box on before loading example 3
        // or 7.
        w = numbering::instance();
        w->masterdpi = 300;
        w->numtype->setCurrentIndex(0);
        w->CheckBoxpreface->setChecked(true);
        helpwindowprime::showTopic(26 + number);
        // A question comes only if the job already counts as changed, so an answer is given only
        // then.
        if (App::instance()->documentchange != 0)
            dialogs.answerQuestion(quintora::Answer::Alternate);
        helpwindowprime::existing()->PushButton[size_t(number - 1)]->click();
        EXPECT_FALSE(w->CheckBoxpreface->isChecked()) << number;
        EXPECT_EQ(w->prefacefield->text(), "");
        delete w;
        w = nullptr;
    }
}

TEST_F(ExampleJobs, AnExampleAfterDontSaveKeepsNothingOfTheJobBefore)
{
    // Example 8 (cheques: four digits, "Check Mode"), then more of a job of the user's own, then
    // Don't Save and example 1, whose help page shows "No. 001".
    w = numbering::instance();
    w->masterdpi = 300;
    helpwindowprime::showTopic(34);
    // Button index 7 on topic 34 is example 8, which uses type 6 and zero-pad index 3.
    helpwindowprime::existing()->PushButton[7]->click();
    w->skipnumbering->setText(QStringLiteral("3"));
    w->sizePopupMenu->setCurrentIndex(1);
    w->zerobox->setChecked(true);
    w->morefonts->setChecked(true);
    w->positionslistbox->item(0, col::FontOverride)->setText(QStringLiteral("Override"));
    w->variabledata = quintora::VariableDataTable::fromStrings({QString(), QStringLiteral("one")});
    w->varfieldcount = 2;
    App::instance()->comments_string = QStringLiteral("the cheques");
    // This answer goes to the question asked when example 1 loads over the changed cheque job; it
    // acts as Don't Save, and exactly one question must have been asked.
    dialogs.answerQuestion(quintora::Answer::Alternate);
    helpwindowprime::showTopic(27);
    helpwindowprime::existing()->PushButton[0]->click();
    QTest::qWait(30);   // the preferred font arrives by a timer, which leaves the job changed
    ASSERT_EQ(dialogs.questions.size(), 1u);

    // The first number is rebuilt as printed: the prefix only when on, then the start masked by
    // the zero mask, so "No. 001" means example 1's prefix and three digits rather than example
    // 8's four.
    const quintora::NumberingOptions o = w->jobSnapshot().options;
    const QString first = (o.prefixOn ? o.prefix : QString()) + quintora::maskedNumber(o.start, quintora::zeromask(o));
    // A table of labelled checks reports every mismatch at once instead of stopping at the first.
    const struct {
        const char *what;
        QString actual, expected;
    } checks[] = {
        {"first number", first, QStringLiteral("No. 001")},
        {"skipped pages", w->skipnumbering->text(), QStringLiteral("0")},
        {"number type", QString::number(w->numtype->currentIndex()), QStringLiteral("0")},
        {"size unit", QString::number(w->sizePopupMenu->currentIndex()), QStringLiteral("0")},
        {"multiple fonts", QString::number(w->morefonts->isChecked()), QStringLiteral("0")},
        {"override", w->positionslistbox->item(0, col::FontOverride)->text(), QStringLiteral("No")},
        {"variable data", QString::number(w->variabledata->size()), QStringLiteral("0")},
        {"comments", App::instance()->comments_string, QString()},
        {"changed", QString::number(App::instance()->documentchange), QStringLiteral("1")},
    };
    for (const auto &c : checks)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}
