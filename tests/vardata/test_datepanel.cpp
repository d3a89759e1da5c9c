// The date range window with today set through its seam: opening, formats, generation, the year
// mask, hiding and closing, and the import into the variable data.
#include "app/app.h"
#include "app/menubar1.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"
#include "vardata/datepanel.h"
#include "support/testhelpers.h"
#include "vardata/dates.h"
#include "vardatatestutil.h"

#include <QAction>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

using namespace quintora;
using namespace quintora::test;

namespace {

// SetUp sets today to 4 July 2025 and deletes any panel left over from an earlier test, so every
// test gets a newly built window. Unless the import button shows its no-data caption, it removes
// the loaded variable data first. It then opens the panel through the application's menu action,
// as a user would. The ASSERT in SetUp stops the test if no panel was created.
class DatePanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        setCurrentDateForTesting(QDate(2025, 7, 4));
        if (datepanel *old = datepanel::existing())
            delete old;
        w = numbering::instance();
        // The button shows this caption only while no variable data is loaded
        // (ImportIntoTheVariableData checks this after removal); anything loaded is removed so
        // each test starts empty.
        if (w->importdatabutton->text() != "Import CSV Variable Data File")
            w->removeVariableData();
        App::instance()->_FeaturesPopulateVariableDatawithDates_Action();
        d = datepanel::existing();
        ASSERT_NE(d, nullptr);
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing. Setting today back to std::nullopt keeps the fixed
        // date from reaching later tests.
        delete datepanel::existing();
        setCurrentDateForTesting(std::nullopt);
    }
    // Puts the six texts into the fields as typed text. There is no checking here, so invalid text
    // such as "abc" or "6.9" reaches generation unchanged.
    void range(const char *m1, const char *d1, const char *y1, const char *m2, const char *d2, const char *y2)
    {
        d->startmonth->setText(m1), d->startday->setText(d1), d->startyear->setText(y1);
        d->endmonth->setText(m2), d->endday->setText(d2), d->endyear->setText(y2);
    }
    // Column 1 is the "Date" column, as the header check below shows.
    QStringList dates() const { return listColumn(d->datebox, 1); }
    // The "#" of the list's last row shows whole in its column.
    ::testing::AssertionResult lastNumberShowsWhole() const
    {
        const QAbstractItemModel *m = d->datebox->model();
        const QString ordinal = m->index(m->rowCount() - 1, 0).data().toString();
        // The ordinal needs its text width plus the focus-frame margin and one more pixel on each
        // side, plus one pixel. With an advance of 40 and a margin of 3, it needs 40 + 6 + 1 = 47
        // px, which does not fit a 45 px column.
        const int margin = d->datebox->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, d->datebox) + 1;
        const int needs = d->datebox->fontMetrics().horizontalAdvance(ordinal) + 2 * margin + 1;
        if (needs <= d->datebox->columnWidth(0))
            return ::testing::AssertionSuccess();
        // The failure message gives the ordinal, the pixels it needs and the column width, so a
        // failing font shows by how much it failed.
        return ::testing::AssertionFailure() << '"' << ordinal.toStdString() << "\" needs " << needs << " px, has "
                                             << d->datebox->columnWidth(0);
    }
    numbering *w = nullptr;
    datepanel *d = nullptr;
};

} // namespace

// The start fields show today, while the end fields show 28 June 2022, which does not depend on
// today. The captions of formats 8 and 5 show today's date in those formats.
TEST_F(DatePanel, OpensWithTodayAndFormatFive)
{
    EXPECT_EQ(d->windowTitle(), "Generate Date Range");
    EXPECT_EQ(d->size(), QSize(796, 322));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(QStringList({d->startmonth->text(), d->startday->text(), d->startyear->text()}),
              QStringList({"7", "4", "2025"}));
    EXPECT_EQ(QStringList({d->endmonth->text(), d->endday->text(), d->endyear->text()}),
              QStringList({"6", "28", "2022"}));
    EXPECT_EQ(d->datebox->model()->rowCount(), 0);
    EXPECT_EQ(d->datebox->model()->headerData(0, Qt::Horizontal).toString(), "#");
    EXPECT_EQ(d->datebox->model()->headerData(1, Qt::Horizontal).toString(), "Date");
    EXPECT_EQ(d->datebox->columnWidth(0), 45);
    EXPECT_TRUE(d->datearray->isEmpty());
    EXPECT_EQ(d->selectedFormat(), 5);
    EXPECT_EQ(d->formatButton(8)->text(), "4 July 2025");
    EXPECT_EQ(d->formatButton(5)->text(), "7/4/25");

    // Captions of a window created on 5 July 2023.
    delete d;
    setCurrentDateForTesting(QDate(2023, 7, 5));
    d = datepanel::instance();
    const QDate day(2023, 7, 5);
    // Formats 6 and 7 come from the system locale, so their captions are computed here and not
    // written out; the other six are fixed text.
    const QStringList captions = {"7/5/2023", "5/7/2023", "5/7", "7/5", "7/5/23",
                                  QLocale().toString(day, QLocale::LongFormat),
                                  QLocale().toString(day, QLocale::ShortFormat), "5 July 2023"};
    for (int f = 1; f <= 8; ++f)
        EXPECT_EQ(d->formatButton(f)->text(), captions[f - 1]) << f;
    // PushButton2 copies today into the end fields.
    d->PushButton2->click();
    EXPECT_EQ(QStringList({d->endmonth->text(), d->endday->text(), d->endyear->text()}),
              QStringList({"7", "5", "2023"}));
}

// In the form's pixel sizes every text shows whole: the longest date caption, and the "#" of a
// list of 280 years of dates.
TEST_F(DatePanel, TextsShowWholeAtTheFormsSize)
{
    delete d;
    setCurrentDateForTesting(QDate(2026, 9, 30));   // "Wednesday, 30 September 2026"
    d = datepanel::instance();
    EXPECT_EQ(d->size(), QSize(796, 322));
    for (int f = 1; f <= 8; ++f) {
        const QRadioButton *b = d->formatButton(f);
        // Each caption's preferred width must fit the button's width, and each button must end
        // inside the group box's contents.
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
        EXPECT_LE(b->geometry().right(), d->GroupBox3->contentsRect().right()) << f;
    }
    // 1 January 1800 to 1 January 2080 is 280 × 365 days plus 68 leap days (69 multiples of 4 from
    // 1804 to 2076, minus 1900) = 102268, and the inclusive count is one more: 102269.
    range("1", "1", "1800", "1", "1", "2080");
    d->PushButton5_Action();
    ASSERT_EQ(d->datebox->model()->rowCount(), 102269);
    EXPECT_TRUE(lastNumberShowsWhole());
    // The dates keep the room they need beside it, in the longest format.
    d->formatButton(6)->setChecked(true);
    d->PushButton5_Action();
    const int margin = d->datebox->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, d->datebox) + 1;
    for (int row = 0; row < 400; ++row) {
        const QString date = d->datebox->model()->index(row, 1).data().toString();
        EXPECT_LE(d->datebox->fontMetrics().horizontalAdvance(date) + 2 * margin, d->datebox->columnWidth(1))
            << date.toStdString();
    }
    // A shorter list gives the column its form's width again.
    range("1", "1", "2000", "1", "5", "2000");
    d->PushButton5_Action();
    EXPECT_EQ(d->datebox->columnWidth(0), 45);
}

TEST_F(DatePanel, GenerateTable)
{
    // A day of "6.9" reads as 6 and "-2.5" as −2, and June −2 counts back through June 0 = 31 May
    // to 29 May: six June days plus three May days make 9 rows. "abc" reads as day 0, which is 31
    // May. Year 150 in format 5 shows "50".
    const struct {
        const char *m1, *d1, *y1, *m2, *d2, *y2;
        int format;
        int rows;
        QString first, last;
    } cases[] = {
        {"6", "28", "2012", "6", "28", "2022", 5, 3653, "6/28/12", "6/28/22"},
        {"3", "2", "2024", "2", "27", "2024", 1, 5, "3/2/2024", "2/27/2024"},
        {"3", "2", "2024", "2", "27", "2024", 8, 5, "2 March 2024", "27 February 2024"},
        {"12", "31", "2023", "1", "1", "2024", 1, 2, "12/31/2023", "1/1/2024"},
        {"1", "31", "2024", "1", "31", "2024", 1, 1, "1/31/2024", "1/31/2024"},
        {"6", "1", "150", "6", "2", "150", 5, 2, "6/1/50", "6/2/50"},
        {"6", "1", "1850", "6", "1", "1850", 1, 1, "6/1/1850", "6/1/1850"},
        {"6", "6.9", "2024", "6", "-2.5", "2024", 1, 9, "6/6/2024", "5/29/2024"},
        {"6", "abc", "2024", "6", "1", "2024", 1, 2, "5/31/2024", "6/1/2024"},
    };
    for (const auto &c : cases) {
        range(c.m1, c.d1, c.y1, c.m2, c.d2, c.y2);
        d->formatButton(c.format)->setChecked(true);
        // ScriptedDialogs records message boxes rather than showing them; the list of messages
        // must stay empty.
        ScriptedDialogs dialogs;
        d->PushButton5->click();
        EXPECT_TRUE(dialogs.messages.empty());
        const QStringList got = dates();
        ASSERT_EQ(got.size(), c.rows) << c.first.toStdString();
        EXPECT_EQ(got.first(), c.first);
        EXPECT_EQ(got.last(), c.last);
        EXPECT_EQ(d->datearray->size(), c.rows);
        EXPECT_EQ(d->datebox->model()->index(0, 0).data().toString(), "1");
        // The "#" column numbers the rows from 1 up to the row count.
        EXPECT_EQ(d->datebox->model()->index(c.rows - 1, 0).data().toString(), QString::number(c.rows));
    }
    // 1/31/2024 typed while today is 30 April gives 31 January.
    setCurrentDateForTesting(QDate(2024, 4, 30));
    range("1", "31", "2024", "1", "31", "2024");
    d->PushButton5->click();
    EXPECT_EQ(dates(), QStringList({"1/31/2024"}));
}

TEST_F(DatePanel, RefusedYearsAndRangesKeepTheList)
{
    // Three dates are generated first, so each refusal can be checked to leave both the visible
    // list and datearray unchanged.
    range("1", "1", "2024", "1", "3", "2024");
    d->formatButton(1)->setChecked(true);
    d->PushButton5->click();
    const QStringList kept = dates();
    ASSERT_EQ(kept.size(), 3);
    const struct {
        const char *y1, *y2, *d2;
        QString message;
    } cases[] = {
        {"99", "2024", "3", "The year must be between 1900 and 2100"},
        {"2024", "", "3", "The year must be between 1900 and 2100"},
        {"2024", "2024", "99999999", "The date range is too long: at most 20,000,000 dates."},
    };
    // An empty end year gives the same refusal as a year out of range. With day 99999999 the range
    // would pass the 20,000,000 date limit and is refused before anything is built.
    for (const auto &c : cases) {
        ScriptedDialogs dialogs;
        d->startyear->setText(c.y1);
        d->endyear->setText(c.y2);
        d->endday->setText(c.d2);
        d->PushButton5->click();
        EXPECT_EQ(dialogs.messageTexts(), QStringList({c.message}));
        EXPECT_EQ(dates(), kept);
        EXPECT_EQ(d->datearray->size(), 3);
    }
}

TEST_F(DatePanel, YearMaskReturnEscapeCancelAndClose)
{
    d->startyear->setText("2025");
    d->startyear->setFocus();
    d->startyear->end(false);
    // The year field takes digits only: "x" typed at the end does nothing.
    QTest::keyClicks(d->startyear, "x");
    EXPECT_EQ(d->startyear->text(), "2025");
    d->startyear->setText("202");
    d->startyear->end(false);
    // After "202" only one more character fits, so the "4" is kept and the "5" is dropped.
    QTest::keyClicks(d->startyear, "45");
    EXPECT_EQ(d->startyear->text(), "2024");
    d->startmonth->setText("abc");  // months take any text
    EXPECT_EQ(d->startmonth->text(), "abc");

    range("1", "1", "2024", "1", "2", "2024");
    // Return in the end-day field generates the list, here the two dates 1 and 2 January.
    QTest::keyClick(d->endday, Qt::Key_Return);
    EXPECT_EQ(d->datebox->model()->rowCount(), 2);
    // Escape is Cancel.
    QTest::keyClick(d->endday, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    d->show();

    // Cancel hides and keeps everything; the menu item shows it again as it was.
    d->formatButton(3)->setChecked(true);
    d->PushButton4->click();
    EXPECT_FALSE(d->isVisible());
    // Today changes before the window reopens, to show that reopening keeps the old fields and
    // does not refill them with today.
    setCurrentDateForTesting(QDate(2025, 7, 9));
    App::instance()->_FeaturesPopulateVariableDatawithDates_Action();
    EXPECT_EQ(datepanel::existing(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->startday->text(), "1");
    EXPECT_EQ(d->selectedFormat(), 3);
    EXPECT_EQ(d->datearray->size(), 2);

    // Ctrl+W (the window's own Close Window) discards it; the next opening starts afresh.
    quintora::test::pressCtrlW(d);
    // Processes pending events so the close started by Ctrl+W is finished before existing() is
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(datepanel::existing(), nullptr);
    App::instance()->_FeaturesPopulateVariableDatawithDates_Action();
    d = datepanel::existing();
    // The newly built window takes its start day from the new today, 9 July, and its end year from
    // the fixed 2022 default.
    EXPECT_EQ(d->startday->text(), "9");
    EXPECT_EQ(d->endyear->text(), "2022");
    EXPECT_EQ(d->selectedFormat(), 5);
    EXPECT_TRUE(d->datearray->isEmpty());
}

TEST_F(DatePanel, ImportIntoTheVariableData)
{
    // Before any generation: the state dates with no entries.
    w->PagePanel1->setCurrentIndex(0);
    w->numtype->setCurrentIndex(0);
    // Importing with no dates still switches the numbering type to index 5 and gives one
    // variable-data field.
    d->PushButton3->click();
    EXPECT_EQ(w->varfieldcount, 1);
    EXPECT_EQ(w->importdatabutton->text(), "Remove Dates");
    EXPECT_EQ(w->numtype->currentIndex(), 5);
    EXPECT_FALSE(d->isVisible());

    App::instance()->_FeaturesPopulateVariableDatawithDates_Action();
    // 27 February to 2 March 2024 is five dates. Together with the empty entry 0 that gives
    // varfieldcount 6, with 27 February as entry 1, so entry 3 is 29 February.
    range("2", "27", "2024", "3", "2", "2024");
    d->formatButton(1)->setChecked(true);
    d->PushButton5->click();
    // documentchange is cleared so that the check below shows the import itself marks the document
    // as changed.
    App::instance()->documentchange = 0;
    d->PushButton3->click();
    EXPECT_EQ(w->varfieldcount, 6);
    EXPECT_EQ(w->variabledata->entry(0), "");
    EXPECT_EQ(w->variabledata->entry(3), "2/29/2024");
    EXPECT_EQ(listColumn(w->datalistbox, 1).first(), "2/27/2024");
    EXPECT_EQ(w->datafilename->text(), "Imported Dates");
    EXPECT_EQ(w->entrynumber->text(), "5 Data Entries");
    EXPECT_EQ(w->tabinc, 4);
    EXPECT_EQ(w->PagePanel1->currentIndex(), 1);
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->datearray->size(), 5);  // hidden, not closed

    // A second import replaces the first.
    App::instance()->_FeaturesPopulateVariableDatawithDates_Action();
    range("1", "1", "2025", "1", "2", "2025");
    d->PushButton5->click();
    d->PushButton3->click();
    EXPECT_EQ(listColumn(w->datalistbox, 1), QStringList({"1/1/2025", "1/2/2025"}));

    // Removal as for CSV data.
    w->importdatabutton->click();
    EXPECT_EQ(w->importdatabutton->text(), "Import CSV Variable Data File");
    EXPECT_EQ(w->varfieldcount, 0);
    EXPECT_EQ(w->numtype->currentIndex(), 0);
}

TEST_F(DatePanel, DatesWhileCsvDataIsLoaded)
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // The file dialog is answered with a one-line CSV file, and the question the import asks is
    // answered with Cancel.
    dialogs.answerFile(writeFile(dir, "c.csv", ",a,b"));
    dialogs.answerQuestion(Answer::Cancel);
    w->importdatabutton->click();
    QAction *item = MenuBar1::instance()->item("FeaturesPopulateVariableDatawithDates");
    // While CSV data is loaded, the date menu item is disabled.
    EXPECT_FALSE(menus::autoEnabled(item));
    d->PushButton5->click();
    d->PushButton3->click();  // the window was left open: the dates replace the CSV data
    EXPECT_EQ(w->importdatabutton->text(), "Remove Dates");
    // The item stays disabled while imported dates are loaded, and is enabled again only once they
    // are removed.
    EXPECT_FALSE(menus::autoEnabled(item));
    w->importdatabutton->click();
    EXPECT_TRUE(menus::autoEnabled(item));
}

TEST_F(DatePanel, MillionsOfDatesShowTheirLastRowAtOnce)
{
    // 1 January 100 to 31 December 9999 is about 3.6 million dates, below the 20,000,000 limit.
    range("1", "1", "100", "12", "31", "9999");
    d->formatButton(5)->setChecked(true);
    QElapsedTimer timer;
    timer.start();
    d->PushButton5->click();
    const qint64 ms = timer.elapsed();
    ASSERT_EQ(d->datearray->size(), QDate(100, 1, 1).daysTo(QDate(9999, 12, 31)) + 1);
    EXPECT_EQ(d->datearray->entry(d->datearray->size() - 1), "12/31/99");
    d->datebox->scrollToBottom();
    QApplication::processEvents();
    // The row under a point 2 px above the bottom of the viewport is the last visible row; after
    // scrolling it must be the model's last row, so the view reaches all of the millions of rows.
    const int lastRow = d->datebox->rowAt(d->datebox->viewport()->height() - 2);
    EXPECT_EQ(lastRow, d->datebox->model()->rowCount() - 1);
    EXPECT_TRUE(lastNumberShowsWhole());
    // The generation time is only recorded as a test property; no time limit is asserted.
    RecordProperty("generate_ms", int(ms));
}
