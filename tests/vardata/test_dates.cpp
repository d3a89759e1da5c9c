// Dates: building from three numbers, the eight formats and ranges in both directions.
#include "vardata/dates.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace quintora;

// Fields outside their range roll over into the next unit. Day 30 of February 2024, which has 29
// days, becomes 1 March; month 13 becomes January of the next year; day 0 becomes the previous
// month's last day. Month −13 of 2024 counts back 14 months from January, to November 2022, and
// day −2 of January 2024 counts back from 31 December (day 0) to 29 December.
TEST(Dates, BuiltFromThreeNumbersAtOnce)
{
    const struct {
        int y, m, d;
        QDate expected;
    } cases[] = {
        {2024, 1, 31, QDate(2024, 1, 31)},   // whatever month today is
        {2024, 2, 30, QDate(2024, 3, 1)},
        {2023, 13, 1, QDate(2024, 1, 1)},
        {2024, 3, 0, QDate(2024, 2, 29)},
        {2024, 0, 1, QDate(2023, 12, 1)},
        {2024, -13, 1, QDate(2022, 11, 1)},
        {2024, 1, -2, QDate(2023, 12, 29)},
        {150, 6, 28, QDate(150, 6, 28)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dateFromFields(c.y, c.m, c.d), c.expected) << c.y << "/" << c.m << "/" << c.d;
    // The same fields give the same date whatever today is.
    setCurrentDateForTesting(QDate(2025, 4, 30));
    EXPECT_EQ(dateFromFields(2024, 1, 31), QDate(2024, 1, 31));
    setCurrentDateForTesting(std::nullopt);
}

TEST(Dates, EightFormats)
{
    const QDate d(2023, 7, 5);
    const QStringList expected = {"7/5/2023", "5/7/2023", "5/7", "7/5", "7/5/23",
                                  QLocale().toString(d, QLocale::LongFormat),
                                  QLocale().toString(d, QLocale::ShortFormat), "5 July 2023"};
    for (int f = 1; f <= 8; ++f)
        EXPECT_EQ(dateText(d, f), expected[f - 1]) << f;
    // Format 5 writes the year modulo 100 as two digits: 2005 gives "05", 2100 gives "00" and 150
    // gives "50". Format 1 writes the full year without padding, so 150 stays "150".
    EXPECT_EQ(dateText(QDate(2005, 1, 2), 5), "1/2/05");
    EXPECT_EQ(dateText(QDate(2100, 12, 9), 5), "12/9/00");
    EXPECT_EQ(dateText(QDate(150, 3, 4), 5), "3/4/50");
    EXPECT_EQ(dateText(QDate(150, 3, 4), 1), "3/4/150");
    EXPECT_EQ(dateText(QDate(2024, 2, 29), 8), "29 February 2024");
}

TEST(Dates, RangesUpAndDown)
{
    // Copies the range's entries in order; it needs a non-null dates table.
    auto texts = [](const DateRange &r) {
        QStringList out;
        for (qsizetype i = 0; i < r.dates->size(); ++i)
            out << r.dates->entry(i);
        return out;
    };
    const QDate from(2024, 3, 2), to(2024, 2, 27);
    // When the first date is later than the last, the dates run downward, one day at a time.
    EXPECT_EQ(texts(generateDates(from, to, 1)),
              QStringList({"3/2/2024", "3/1/2024", "2/29/2024", "2/28/2024", "2/27/2024"}));
    EXPECT_EQ(texts(generateDates(from, to, 5)), QStringList({"3/2/24", "3/1/24", "2/29/24", "2/28/24", "2/27/24"}));
    EXPECT_EQ(texts(generateDates(from, to, 8)),
              QStringList({"2 March 2024", "1 March 2024", "29 February 2024", "28 February 2024", "27 February 2024"}));
    EXPECT_EQ(texts(generateDates(QDate(2023, 12, 30), QDate(2024, 1, 1), 1)),
              QStringList({"12/30/2023", "12/31/2023", "1/1/2024"}));
    EXPECT_EQ(texts(generateDates(from, from, 1)), QStringList({"3/2/2024"}));

    const DateRange decade = generateDates(QDate(2012, 6, 28), QDate(2022, 6, 28), 5);
    ASSERT_EQ(decade.dates->size(), 3653);
    EXPECT_EQ(decade.dates->entry(0), "6/28/12");
    EXPECT_EQ(decade.dates->entry(3652), "6/28/22");

    // Too long a range is refused before anything is built.
    const DateRange refused = generateDates(QDate(2024, 1, 1), QDate(2024, 1, 11), 1, 10);
    EXPECT_EQ(refused.dates, nullptr);
    EXPECT_EQ(refused.message, "The date range is too long: at most 10 dates.");
    // Without a fourth argument the cap is 20,000,000. Day 99999999 rolls far beyond that, so this
    // range is refused as well.
    const DateRange huge = generateDates(QDate(2024, 1, 1), dateFromFields(2024, 1, 99999999), 5);
    EXPECT_EQ(huge.dates, nullptr);
    EXPECT_EQ(huge.message, "The date range is too long: at most 20,000,000 dates.");
}
