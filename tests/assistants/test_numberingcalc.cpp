// The arithmetic of the numbering wizard and the legacy assistant, as tables of answers and results.

#include "assistants/numberingcalc.h"
#include "job/jobmodel.h"
#include "ui/numberformat.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <set>

using namespace quintora;

namespace {

// Checks the numbering arithmetic as tables of answers against expected results, with no window
// involved. The wizard side goes through wizardCalculation (preview rows, summary, workability and
// heading), wizardSteppingValue and wizardInput, whose output is either the text and Add column
// the main window would receive or a refusal. The legacy side goes through legacyComputation, the
// per-step refusals, the variable-data warning and legacySummary. Small helpers turn results and
// expectations into comma-joined strings, so a failing row prints readably. One test rebuilds the
// printed numbers with NumberRun to prove that no number prints twice.
struct Row {
    const char *add, *startsAt, *endsAt;
};

// Joins each preview row as "Add,start,end", so a whole result compares in one EXPECT_EQ and a
// mismatch shows the row that differs.
QStringList rowTexts(const WizardResult &r)
{
    QStringList out;
    for (const WizardRow &row : r.rows)
        out << row.add + "," + row.startsAt + "," + row.endsAt;
    return out;
}

// Builds the same "Add,start,end" strings from literal triples. The first part goes through
// fromUtf8 so that the following + operators join QStrings instead of adding to a char pointer.
QStringList expected(std::initializer_list<Row> rows)
{
    QStringList out;
    for (const Row &row : rows)
        out << QString::fromUtf8(row.add) + "," + row.startsAt + "," + row.endsAt;
    return out;
}

// Argument order follows the WizardAnswers fields: start, end, ups, repeats, increment, pages per
// number, standard collating. The defaults give one repeat, increment 1, one page each and
// standard numbering.
WizardAnswers answers(double start, double end, int ups, int repeats = 1, int increment = 1, int pages = 1,
                      bool standard = true)
{
    return {start, end, ups, repeats, increment, pages, standard};
}

} // namespace

TEST(WizardCalculation, ExamplesGiveTheirRowsAndSummaries)
{
    // Each case names itself for SCOPED_TRACE. The summary is left empty for unworkable cases
    // because those are checked against one fixed failure sentence instead.
    const struct {
        const char *name;
        WizardAnswers in;
        QStringList rows;
        bool workable;
        QStringList summary; // empty: the failure text
    } cases[] = {
        {"opening answers", answers(1, 1000, 5),
         expected({{"0", "1", "200"}, {"200", "201", "400"}, {"400", "401", "600"}, {"600", "601", "800"},
                   {"800", "801", "1000"}}),
         true,
         {"200 pages, 5-up, 1000 individual cut documents", "Starts at 1 and ends at 1000",
          "There are 5 numbers per page"}},
        // Its job ends at 333.3333, so each row's last number is 333 plus the row's Add; the Adds keep
        // their fractions, the ranges name the whole numbers that print.
        {"3-up keeps its fractions", answers(1, 1000, 3),
         expected({{"0", "1", "333"}, {"333.3333", "334", "666"}, {"666.6667", "668", "1000"}}),
         false, {}},
        {"1000 to 1 two-up", answers(1000, 1, 2), expected({{"0", "500", "1"}, {"500", "1000", "501"}}), true,
         {"500 pages, 2-up, 1000 individual cut documents", "Starts at 1000 and ends at 1",
          "There are 2 numbers per page"}},
        {"two-up with two repeats", answers(1, 1000, 2, 2),
         expected({{"0", "1", "500"}, {"0", "1", "500"}, {"500", "501", "1000"}, {"500", "501", "1000"}}), true,
         {"500 pages, 2-up, 1000 individual cut documents", "Starts at 1 and ends at 1000",
          "There are 4 numbers per page"}},
        {"increment 3, three pages per number", answers(1, 1000, 5, 1, 3, 3),
         // Each row ends at the last number it prints, as the summary does.
         expected({{"0", "1", "199"}, {"200", "201", "399"}, {"400", "401", "599"}, {"600", "601", "799"},
                   {"800", "801", "999"}}),
         true,
         // 1, 4, ... 199 on each sheet position, three pages each: 201 pages, the last number 999.
         {"201 pages, 5-up, 1005 individual cut documents", "Starts at 1 and ends at 999",
          "There are 5 numbers per page"}},
        {"non-standard up", answers(1, 1000, 5, 1, 5, 1, false),
         expected({{"0", "1", "996"}, {"1", "2", "997"}, {"2", "3", "998"}, {"3", "4", "999"}, {"4", "5", "1000"}}),
         true,
         {"200 pages, 5-up, 1000 individual cut documents", "Starts at 1 and ends at 1000",
          "There are 5 numbers per page"}},
        {"non-standard down", answers(1000, 1, 5, 1, 5, 1, false),
         expected({{"0", "996", "1"}, {"1", "997", "2"}, {"2", "998", "3"}, {"3", "999", "4"}, {"4", "1000", "5"}}),
         true,
         {"200 pages, 5-up, 1000 individual cut documents", "Starts at 1000 and ends at 1",
          "There are 5 numbers per page"}},
        // 12 does not divide 1000: the rows print 1 to 997 plus their Add.
        {"non-standard 12-up", answers(1, 1000, 12, 1, 12, 1, false),
         expected({{"0", "1", "997"}, {"1", "2", "998"}, {"2", "3", "999"}, {"3", "4", "1000"}, {"4", "5", "1001"},
                   {"5", "6", "1002"}, {"6", "7", "1003"}, {"7", "8", "1004"}, {"8", "9", "1005"},
                   {"9", "10", "1006"}, {"10", "11", "1007"}, {"11", "12", "1008"}}),
         true,
         {"84 pages, 12-up, 1008 individual cut documents", "Starts at 1 and ends at 1008",
          "There are 12 numbers per page"}},
        {"7 to 7", answers(7, 7, 1), expected({{"0", "7", "7"}}), true,
         {"1 pages, 1-up, 1 individual cut documents", "Starts at 7 and ends at 7", "There are 1 numbers per page"}},
        {"letters read as 0", answers(0, 1000, 1), expected({{"0", "0", "1000"}}), true,
         {"1001 pages, 1-up, 1001 individual cut documents", "Starts at 0 and ends at 1000",
          "There are 1 numbers per page"}},
        {"16,777,217 stays exact", answers(16777217, 16777316, 1), expected({{"0", "16777217", "16777316"}}), true,
         {"100 pages, 1-up, 100 individual cut documents", "Starts at 16777217 and ends at 16777316",
          "There are 1 numbers per page"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Rows are compared even for unworkable answers, so the 3-up case also pins the fractional
        // Adds 333.3333 and 666.6667 to four decimals.
        const WizardResult r = wizardCalculation(c.in);
        EXPECT_EQ(rowTexts(r), c.rows);
        // Workability is checked separately from the rows, because the 3-up rows are still
        // produced while the job is refused.
        EXPECT_EQ(r.workable, c.workable);
        // An unworkable result must carry the single failure sentence whatever its answers were.
        if (c.workable)
            EXPECT_EQ(r.summary, c.summary);
        else
            EXPECT_EQ(r.summary,
                      QStringList{"The add numbers are coming out as a non-whole numbers. Change either the start "
                                  "number, end number, or the number up per page."});
    }
}

TEST(WizardCalculation, InfoHeadingAndLargestAnswers)
{
    // The stepping value past 1000 is 1001, the summary end 1000: the heading says "Adjusted".
    const WizardResult opening = wizardCalculation(answers(1, 1000, 5));
    // With the opening answers (1 to 1000, 5-up, increment 1), stepping past 1000 lands on 1001,
    // while the last printed number is 1000.
    EXPECT_EQ(opening.steppingValue, 1001);
    EXPECT_EQ(opening.summaryEnd, 1000);
    EXPECT_EQ(opening.infoHeading, "Numbering Info Preview (Adjusted)");
    // The 3-up case is the same one that is unworkable in the table above, so its heading switches
    // to the non-workable text.
    EXPECT_EQ(wizardCalculation(answers(1, 1000, 3)).infoHeading, "Non-workable Numbering Sequence");
    // Descending from 1000 to 1 steps below the end, so the stepping value is 0.
    EXPECT_EQ(wizardCalculation(answers(1000, 1, 1)).steppingValue, 0);

    // 128 ups with 8 repeats: 1,024 rows.
    EXPECT_EQ(wizardCalculation(answers(1, 1024000, 128, 8)).rows.size(), 1024u);

    // The widest range is calculated at once; the loop of old would take 10^12 steps.
    const auto begin = std::chrono::steady_clock::now();
    // 999999999999 sits below 2^53, so every number in the run is still exact as a double. The
    // timing bound on the next line is what fails if the calculation walks the range one number at
    // a time.
    const WizardResult wide = wizardCalculation(answers(1, 999999999999.0, 1));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    // One past the end: 999999999999 + 1.
    EXPECT_EQ(wide.steppingValue, 1000000000000);
    EXPECT_EQ(rowTexts(wide), expected({{"0", "1", "999999999999"}}));
    // A 1-up job of one copy each has as many pages as numbers, so pages and documents both equal
    // the end.
    EXPECT_EQ(wide.summary.value(0), "999999999999 pages, 1-up, 999999999999 individual cut documents");
}

TEST(WizardCalculation, SteppingValueInClosedForm)
{
    // The saturating cases need these limits: a stepping value near ±1e300 cannot be held, so the
    // result is clamped to max or min.
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    const struct {
        double start, end;
        int increment;
        std::int64_t value;
    } cases[] = {
        {1, 1000, 1, 1001},  {1, 1000, 3, 1003}, {1, 1000, 7, 1002}, {1.9, 1000.5, 1, 1001},
        {1000, 1, 1, 0},     {1000, 1, 3, -2},   {7, 7, 1, 6},       {-5, 5, 2, 7},
        {1e300, 2e300, 1, max}, {-1e300, -2e300, 1, min}, {1, 1e300, 100, max},
    };
    // Traced from the table: 1 to 1000 by 3 prints 1, 4, … 1000, and the next step is 1003. By 7
    // the last printed number is 995 and the next is 1002. 1000 down to 1 by 3 ends at 1 and steps
    // on to -2. 7 to 7 gives 6, one increment below. 1.9 to 1000.5 gives 1001, the same as 1 to
    // 1000.
    for (const auto &c : cases)
        EXPECT_EQ(wizardSteppingValue(c.start, c.end, c.increment), c.value) << c.start << " " << c.end;
}

TEST(WizardInput, WritesTheMainWindowValues)
{
    // startText is the start field's text. It is passed alongside the parsed start so that the
    // main window can receive the start as it was typed.
    const struct {
        const char *name;
        WizardAnswers in;
        QString startText;
        const char *increment, *copies, *start, *end;
        QStringList adds;
    } cases[] = {
        {"1 to 1000 standard", answers(1, 1000, 5), "1", "1", "1", "1", "200", {"0", "200", "400", "600", "800"}},
        {"1 to 1000 non-standard", answers(1, 1000, 5, 1, 5, 1, false), "1", "5", "1", "1", "1000",
         {"0", "1", "2", "3", "4"}},
        {"1000 to 1 standard", answers(1000, 1, 5), "1000", "1", "1", "200", "1", {"0", "200", "400", "600", "800"}},
        {"1000 to 1 non-standard", answers(1000, 1, 5, 1, 5, 1, false), "1000", "5", "1", "996", "1",
         {"0", "1", "2", "3", "4"}},
        {"start copied as typed", answers(1, 1000, 1), "0001", "1", "1", "0001", "1000", {"0"}},
        {"text after the number", answers(12, 1000, 1), "12abc", "1", "1", "12", "1000", {"0"}},
        {"letters", answers(0, 1000, 1), "NaN", "1", "1", "0", "1000", {"0"}},
        {"equal start and end", answers(100, 100, 1), "100", "1", "1", "100", "100", {"0"}},
        {"copies and increment", answers(1, 1000, 5, 1, 3, 3), "1", "3", "3", "1", "200",
         {"0", "200", "400", "600", "800"}},
        {"123,456,789 as typed", answers(123456789, 123457788, 1), "123456789", "1", "1", "123456789", "123457788",
         {"0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must be accepted; the refusal path is checked after the loop.
        const WizardInput in = wizardInput(c.in, c.startText);
        EXPECT_TRUE(in.refusal.isEmpty());
        EXPECT_EQ(in.increment, c.increment);
        EXPECT_EQ(in.copies, c.copies);
        // The start is written as typed when it reads as the number ("0001"). It is taken from the
        // parsed value when text follows the number ("12abc" gives 12) or when no number leads
        // ("NaN" with start 0 gives 0).
        EXPECT_EQ(in.start, c.start);
        // Standard numbering writes one up's block: 1 to 1000 at 5-up ends at 200, and 1000 down
        // to 1 runs from 200 to 1. Non-standard keeps the full end and sets the increment to the
        // ups, so 1000 down starts at 996 = 1000 - 5 + 1.
        EXPECT_EQ(in.end, c.end);
        // Every row beyond the preview's gets Add "0": no Add of an earlier job prints outside the run.
        QStringList adds = c.adds;
        // Pads to 128 entries, one for each position the table holds.
        while (adds.size() < 128)
            adds << "0";
        EXPECT_EQ(QStringList(in.adds.begin(), in.adds.end()), adds);
    }
    // More rows than the positions table holds: refused, nothing to write.
    const WizardInput refused = wizardInput(answers(1, 1000, 128, 2), "1");
    EXPECT_EQ(refused.refusal, legacyPositionsLimitMessage());
    EXPECT_TRUE(refused.adds.empty());
    EXPECT_TRUE(refused.start.isEmpty());
    // 64-up with 2 repeats needs exactly 128 rows and is accepted.
    EXPECT_TRUE(wizardInput(answers(1, 12800, 64, 2), "1").refusal.isEmpty());
}

TEST(WizardInput, RefusesNumbersBeyondExactness)
{
    // The limit is 2^53 = 9007199254740992. Reaching it as an end, reaching its negative as a
    // start, spanning beyond it (-5e15 to 5e15 spans 1e16) or a non-standard job ending just under
    // it is refused, as are infinity and NaN. 9007199254740000, just below the limit, passes, as
    // does a small range that crosses zero.
    const struct {
        const char *name;
        WizardAnswers in;
        bool refused;
    } cases[] = {
        {"20-digit end", answers(1, 99999999999999999999.0, 5), true},
        {"end of 2^53", answers(1, 9007199254740992.0, 1), true},
        {"start of -2^53", answers(-9007199254740992.0, 1, 1), true},
        {"a span beyond 2^53", answers(-5e15, 5e15, 1), true},
        {"non-standard positions past 2^53", answers(1, 9007199254740990.0, 5, 1, 5, 1, false), true},
        {"infinite", answers(1, std::numeric_limits<double>::infinity(), 1), true},
        {"not a number", answers(std::numeric_limits<double>::quiet_NaN(), 1000, 1), true},
        {"just below 2^53", answers(1, 9007199254740000.0, 1), false},
        {"negative to positive", answers(-1000, 999, 5), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The empty start text means only the numeric answers decide the refusal here.
        const WizardInput in = wizardInput(c.in, QString());
        EXPECT_EQ(in.refusal, c.refused ? QStringLiteral("That number is too large.") : QString());
        // A refusal leaves adds empty, so no partial column can be written.
        EXPECT_EQ(in.adds.empty(), c.refused);
    }
}

namespace {
// Argument order follows LegacyAnswers: ups, positions per up, increment and repeat as typed text,
// first number, number of documents, standard numbering.
LegacyAnswers legacy(int ups, int perUp, const char *increment, const char *repeat, double first, double documents,
                     bool standard = true)
{
    return {ups, perUp, increment, repeat, first, documents, standard};
}

// The result's Add column covers rows 1 to 127, so the expected list is the given leading Adds
// followed by zeros up to 127 entries.
QStringList addsWithZeros(std::initializer_list<const char *> leading)
{
    QStringList out;
    for (const char *a : leading)
        out << a;
    while (out.size() < 127)
        out << "0";
    return out;
}
} // namespace

TEST(LegacyComputation, DoneWritesTheFieldsAndTheAddColumn)
{
    // Traced: 4-up of 1000 gives 250 per up and Adds 250, 500, 750. 3-up rounds 1000/3 up to 334.
    // Repeat 3 of 500 rounds 166.7 up to 167. Non-standard 3-up from 101 needs 3 × 334 numbers,
    // ending at 1102. With 3 ups of 2 positions, first number 11 and 99 documents, 33 sheets
    // repeated twice need 17 numbers each (11 to 27), and each up's pair of positions shares an
    // Add of 0, 17 or 34.
    const struct {
        const char *name;
        LegacyAnswers in;
        const char *start, *end, *increment, *copies;
        QStringList adds; // rows 1..127
    } cases[] = {
        {"the form's answers", legacy(1, 1, "1", "1", 1, 500), "1", "500", "1", "1", addsWithZeros({})},
        {"4-up 1000", legacy(4, 1, "1", "1", 1, 1000), "1", "250", "1", "1", addsWithZeros({"250", "500", "750"})},
        {"5-up x2 5000", legacy(5, 2, "1", "1", 1, 5000), "1", "1000", "1", "1",
         addsWithZeros({"0", "1000", "1000", "2000", "2000", "3000", "3000", "4000", "4000"})},
        {"non-standard 5-up 5000", legacy(5, 1, "1", "1", 1, 5000, false), "1", "5000", "5", "1",
         addsWithZeros({"1", "2", "3", "4"})},
        {"3-up 1000 rounds up", legacy(3, 1, "1", "1", 1, 1000), "1", "334", "1", "1", addsWithZeros({"334", "668"})},
        {"non-standard 3-up from 101", legacy(3, 1, "1", "1", 101, 1000, false), "101", "1102", "3", "1",
         addsWithZeros({"1", "2"})},
        {"repeat 3 with 1500", legacy(1, 1, "1", "3", 1, 1500), "1", "500", "1", "3", addsWithZeros({})},
        {"repeat 3 with 500", legacy(1, 1, "1", "3", 1, 500), "1", "167", "1", "3", addsWithZeros({})},
        {"increment 2", legacy(1, 1, "2", "1", 1, 500), "1", "1000", "2", "1", addsWithZeros({})},
        // 125 sheets twice over: each up's block is 63 long, so ups 2 and 3 no longer share 126.
        {"4-up repeat 2 with 500", legacy(4, 1, "1", "2", 1, 500), "1", "63", "1", "2",
         addsWithZeros({"63", "126", "189"})},
        {"2 numbers an up, repeat 2", legacy(3, 2, "1", "2", 11, 99), "11", "27", "1", "2",
         addsWithZeros({"0", "17", "17", "34", "34"})},
        {"128 positions", legacy(128, 1, "1", "1", 1, 12800), "1", "100", "1", "1",
         [] {
             QStringList a;
             // 128 positions over 12800 documents gives 100 per position, so row r's Add is 100·r.
             for (int r = 1; r < 128; ++r)
                 a << QString::number(100 * r);
             return a;
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const LegacyResult r = legacyComputation(c.in);
        // Every case here must be accepted; refusals are covered in a test of their own.
        EXPECT_TRUE(r.refusal.isEmpty());
        EXPECT_EQ(r.start, c.start);
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(r.increment, c.increment);
        EXPECT_EQ(r.copies, c.copies);
        EXPECT_EQ(QStringList(r.adds.begin(), r.adds.end()), c.adds);
    }
}

// What Done's job prints: every number of the run on every position, each up plus its Add.
TEST(LegacyComputation, NoNumberPrintsTwice)
{
    // Sweeps ups, positions per up, repeat, increment and document counts. 7 and 1001 leave a
    // remainder for most of the ups, which is where rounding could make two ups overlap.
    for (int ups : {2, 3, 4, 5, 7}) {
        for (int perUp : {1, 2}) {
            for (const char *repeat : {"1", "2", "3"}) {
                for (const char *increment : {"1", "2"}) {
                    for (double documents : {7.0, 500.0, 1001.0}) {
                        const LegacyResult r = legacyComputation(legacy(ups, perUp, increment, repeat, 1, documents));
                        ASSERT_TRUE(r.refusal.isEmpty());
                        NumberingOptions o;
                        o.start = textToNumber(r.start);
                        o.end = textToNumber(r.end);
                        o.increment = textToNumber(r.increment);
                        // NumberRun yields the numbers that the start, end and increment written
                        // by Done would print, read back from Done's own text.
                        const NumberRun run(o);
                        std::set<double> printed;
                        double count = 0;
                        // One position of each up: the others of an up repeat its numbers on purpose.
                        for (int g = 0; g < ups; ++g) {
                            // Up g's first position is g·perUp. The adds list starts at row 1,
                            // hence the -1: with 2 positions per up, up 1 reads adds[1] and up 2
                            // reads adds[3]. Up 0 sits at row 0 and has no Add.
                            const double add = g == 0 ? 0 : textToNumber(r.adds[size_t(g * perUp - 1)]);
                            // k runs 1-based up to run.count(), which is the index form number()
                            // is called with here.
                            for (double k = 1; k <= run.count(); ++k, ++count)
                                printed.insert(run.number(k) + add);
                        }
                        // Every insertion also bumps count, so any number printed twice leaves the
                        // set smaller than count.
                        EXPECT_EQ(double(printed.size()), count)
                            << ups << "-up, " << perUp << " an up, repeat " << repeat << ", increment " << increment
                            << ", " << documents << " documents";
                    }
                }
            }
        }
    }
}

TEST(LegacyComputation, RefusalsAndWarnings)
{
    // Position limit: 43·3 = 129 exceeds 128, while 4·32 and 64·2 are exactly 128. The increment
    // is checked before the repeat, an empty increment is refused like 0, and a fractional
    // document count below one is refused like 0.
    const struct {
        LegacyAnswers in;
        QString refusal;
    } cases[] = {
        {legacy(43, 3, "1", "1", 1, 500), legacyPositionsLimitMessage()},
        {legacy(4, 32, "1", "1", 1, 500), QString()},
        {legacy(64, 2, "1", "1", 1, 500), QString()},
        {legacy(1, 1, "0", "1", 1, 500), "Your increment must be equal or greater than one"},
        {legacy(1, 1, "", "1", 1, 500), "Your increment must be equal or greater than one"},
        {legacy(1, 1, "1", "0", 1, 500), "Your repeat must be equal or greater than one"},
        {legacy(1, 1, "0", "0", 1, 500), "Your increment must be equal or greater than one"},
        {legacy(1, 1, "1", "1", 1, 0), "Your number of documents must be equal or greater than one"},
        {legacy(1, 1, "1", "1", 1, 0.5), "Your number of documents must be equal or greater than one"},
        {legacy(1, 1, "1", "1", 1, 1), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(legacyComputation(c.in).refusal, c.refusal);
    // Each step's refusal can be asked for on its own and matches what the full computation
    // reports for the same answers.
    EXPECT_EQ(legacyStep1Refusal(legacy(43, 3, "1", "1", 1, 500)), legacyPositionsLimitMessage());
    EXPECT_EQ(legacyStep2Refusal(legacy(1, 1, "1", "0", 1, 500)), legacyRepeatMessage());
    EXPECT_EQ(legacyStep3Refusal(legacy(1, 1, "1", "1", 1, 0)), legacyDocumentsMessage());

    const QString more = "You have specified more documents than available variable data entries. Duplicate variable "
                         "data may result.";
    const QString less = "You have specified less documents than available variable data entries. Your final job will "
                         "not contain all of your variable data.";
    // The warning compares documents with variable-data entries only when the first argument is
    // true. It gives "more" when documents exceed entries, "less" when they fall short, and
    // nothing when they are equal; 0 against -1 still counts as more.
    EXPECT_EQ(legacyVariableDataWarning(true, 101, 100), more);
    EXPECT_EQ(legacyVariableDataWarning(true, 99, 100), less);
    EXPECT_EQ(legacyVariableDataWarning(true, 100, 100), std::nullopt);
    EXPECT_EQ(legacyVariableDataWarning(false, 101, 100), std::nullopt);
    EXPECT_EQ(legacyVariableDataWarning(true, 0, -1), more);
}

TEST(LegacySummary, LinesOfTheJobInfoBox)
{
    // Traced: 3-up of 1000 rounds up to 334 pages, so 1002 documents ending at 1002. Repeat 3 of
    // 1500 keeps 1500 pages but the numbers end at 500. Increment 2 over 500 ends at 1 + 499·2 =
    // 999. 2-up, repeat 2, from 101 over 500 gives 125 numbers per up, ending at 350. 4-up, repeat
    // 2 gives 63 per up, 126 pages and 504 documents, ending at 252.
    const struct {
        LegacyAnswers in;
        const char *line1, *line2;
    } cases[] = {
        // What Done's job prints: its pages as the export counts them, its first and last number.
        {legacy(1, 1, "1", "1", 1, 500), "500 pages, 1-Up, 500 documents", "Starts at 1 and ends at 500"},
        {legacy(1, 1, "1", "1", 1, 10), "10 pages, 1-Up, 10 documents", "Starts at 1 and ends at 10"},
        {legacy(5, 1, "1", "1", 1, 5000, false), "1000 pages, 5-Up, 5000 documents", "Starts at 1 and ends at 5000"},
        {legacy(3, 1, "1", "1", 1, 1000), "334 pages, 3-Up, 1002 documents", "Starts at 1 and ends at 1002"},
        {legacy(1, 1, "1", "3", 1, 1500), "1500 pages, 1-Up, 1500 documents", "Starts at 1 and ends at 500"},
        {legacy(1, 1, "2", "1", 1, 500), "500 pages, 1-Up, 500 documents", "Starts at 1 and ends at 999"},
        {legacy(2, 1, "1", "2", 101, 500), "250 pages, 2-Up, 500 documents", "Starts at 101 and ends at 350"},
        {legacy(4, 1, "1", "2", 1, 500), "126 pages, 4-Up, 504 documents", "Starts at 1 and ends at 252"},
        // Below 1 counts as 1: never "inf" or "nan".
        {legacy(1, 1, "0", "", 1, 500), "500 pages, 1-Up, 500 documents", "Starts at 1 and ends at 500"},
        // No documents: Done refuses, so no job to tell of.
        {legacy(1, 1, "1", "1", 1, 0), "0 pages, 1-Up, 0 documents", ""},
    };
    for (const auto &c : cases) {
        // Both lines come from the answers alone. line2 is empty when Done would refuse.
        const LegacySummary s = legacySummary(c.in);
        EXPECT_EQ(s.line1, c.line1);
        EXPECT_EQ(s.line2, c.line2);
    }
}
