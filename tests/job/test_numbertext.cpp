/*
 * Tests the text placed at each number position. Each case builds a JobSnapshot through a setup
 * callback and calls beginNumberText once for the run with one of three users: Export, Layout or
 * Preview. It then calls numbertext with a row, the number n and the sheet ordinal. Tables cover
 * every deterministic type; further tests cover shuffled runs and ShuffleList, random draws,
 * numberListText, and how long variable-data entries are cut for the screens. The default snapshot
 * already prints the "No. " prefix and a three-digit zero mask, as the first case shows.
 */
#include "job/numbertext.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

using namespace quintora;

namespace {

using JobSetup = std::function<void(JobSnapshot &)>;

JobSnapshot job(const JobSetup &setup = {})
{
    // Starts from a default snapshot, so each case states only what it changes.
    JobSnapshot j;
    if (setup)
        setup(j);
    return j;
}

void withData(JobSnapshot &j, QStringList entries)
{
    // count includes entry 0, which the ordinals never reach. With {"", "Ann", "Bob"}, sheet 1
    // prints Ann, sheet 2 prints Bob and sheet 3 is past the end.
    j.options.type = NumberType::VariableData;
    j.variableData.imported = true;
    j.variableData.count = int(entries.size());
    j.variableData.entries = VariableDataTable::fromStrings(entries);
}

constexpr auto Export = NumberTextUser::Export;
constexpr auto Layout = NumberTextUser::Layout;
constexpr auto Preview = NumberTextUser::Preview;

} // namespace

TEST(NumberText, ZeroMask)
{
    // With the mask on, zeromask(true, d) gives d + 1 zeros for d from 0 to 9. Off, or outside
    // that range, it gives a single "0".
    EXPECT_EQ(zeromask(true, 0), QStringLiteral("0"));
    EXPECT_EQ(zeromask(true, 2), QStringLiteral("000"));
    EXPECT_EQ(zeromask(true, 4), QStringLiteral("00000"));
    EXPECT_EQ(zeromask(true, 9), QStringLiteral("0000000000"));
    EXPECT_EQ(zeromask(false, 4), QStringLiteral("0"));
    EXPECT_EQ(zeromask(true, -1), QStringLiteral("0"));
    EXPECT_EQ(zeromask(true, 10), QStringLiteral("0"));
}

// Every deterministic type, with each of its three users where they differ.
TEST(NumberText, Table)
{
    struct Case {
        const char *name;
        JobSetup setup;
        NumberTextUser user;
        int row;
        double n;
        double ordinal;
        QString expected;
    };
    // Turns off the prefix box and the zero mask so the bare number shows.
    auto noPrefix = [](JobSnapshot &j) { j.options.prefixOn = false; j.options.leadingZeros = false; };
    auto adds = [](JobSnapshot &j) {
        j.options.prefixOn = false;
        j.options.leadingZeros = false;
        // Different adds per row: with n 5, rows 0, 1 and 2 print 5, 105 and 205.
        j.positions[1].add = 100;
        j.positions[2].add = 200;
    };
    auto letters = [](NumberType t) {
        // Position 3 gets an add of 5, and the "ignores add" case shows that letter types do not
        // apply it.
        return [t](JobSnapshot &j) { j.options.type = t; j.positions[3].add = 5; };
    };
    // Prefix and suffix texts are set with their boxes off; MICR rows print them anyway, and
    // cheque-number rows do not.
    auto check = [](JobSnapshot &j) {
        j.options.type = NumberType::CheckMode;
        j.options.prefix = QStringLiteral("A");
        j.options.suffix = QStringLiteral("C");
        j.options.prefixOn = false;
        j.options.suffixOn = false;
    };
    const QStringList names = {QString(), QStringLiteral("Ann"), QStringLiteral("Bob")};
    // The number plus the row's add is rounded half away from 0, so 3 + 1.5 = 4.5 prints 5. Letter
    // types follow only the ordinal, wrapping after 26, and Layout always shows A. Shuffle and
    // random show the start plus add in Layout, so 1 + 5 prints 006. Variable data takes entry
    // ordinal + add and prints nothing past count on Export, or "Variable Data Unavailable" on
    // screens. Line ends and control characters are dropped from entries.
    const std::vector<Case> cases = {
        {"zeros and prefix", {}, Export, 0, 7, 1, "No. 007"},
        {"add value", [](JobSnapshot &j) { j.positions[4].add = 2; }, Export, 4, 7, 1, "No. 009"},
        {"wider than the mask", {}, Export, 0, 12345, 1, "No. 12345"},
        {"zeros off", [](JobSnapshot &j) { j.options.leadingZeros = false; }, Export, 0, 7, 1, "No. 7"},
        {"suffix on", [](JobSnapshot &j) { j.options.suffixOn = true; j.options.suffix = "-A"; }, Export, 0, 7, 1,
         "No. 007-A"},
        {"both boxes off, texts kept",
         [](JobSnapshot &j) { j.options.prefixOn = false; j.options.suffix = "-A"; }, Export, 0, 7, 1, "007"},
        {"ten digits", [](JobSnapshot &j) { j.options.digitsRow = 9; }, Export, 0, 7, 1, "No. 0000000007"},
        {"row 0 of three", adds, Export, 0, 5, 5, "5"},
        {"row 1 of three", adds, Export, 1, 5, 5, "105"},
        {"row 2 of three", adds, Export, 2, 5, 5, "205"},
        {"negative add", [&](JobSnapshot &j) { noPrefix(j); j.positions[0].add = -10; }, Export, 0, 3, 1, "-7"},
        {"fractional add rounds", [&](JobSnapshot &j) { noPrefix(j); j.positions[0].add = 1.5; }, Export, 0, 3, 1,
         "5"},
        {"above 2^24", noPrefix, Export, 0, 16777217, 1, "16777217"},
        {"above 2^24 next", noPrefix, Export, 0, 16777218, 2, "16777218"},
        {"ABCD first", letters(NumberType::UpperLetters), Export, 0, 1, 1, "No. A"},
        {"ABCD 26th", letters(NumberType::UpperLetters), Export, 0, 26, 26, "No. Z"},
        {"ABCD 27th loops", letters(NumberType::UpperLetters), Export, 0, 27, 27, "No. A"},
        {"ABCD 28th", letters(NumberType::UpperLetters), Export, 0, 28, 28, "No. B"},
        {"ABCD ignores add and number", letters(NumberType::UpperLetters), Export, 3, 400, 2, "No. B"},
        {"abcd first", letters(NumberType::LowerLetters), Export, 0, 1, 1, "No. a"},
        {"abcd preview page 27", letters(NumberType::LowerLetters), Preview, 3, 27, 27, "No. a"},
        {"ABCD layout is always A", letters(NumberType::UpperLetters), Layout, 0, 9, 9, "No. A"},
        {"check MICR line", check, Export, 0, 7, 1, "A007C"},
        {"check cheque number", check, Export, 1, 7, 1, "007"},
        {"check last row", check, Export, 127, 7, 1, "007"},
        {"check row 127 label 127 is MICR", check, Export, 126, 7, 1, "A007C"},
        {"check preview", check, Preview, 2, 8, 2, "A008C"},
        {"shuffle in layout shows the start", [](JobSnapshot &j) { j.options.type = NumberType::Shuffle; j.positions[0].add = 5; },
         Layout, 0, 1, 1, "No. 006"},
        {"random in layout shows the start", [](JobSnapshot &j) { j.options.type = NumberType::Random; }, Layout, 0,
         1, 1, "No. 001"},
        {"data not imported, export", [](JobSnapshot &j) { j.options.type = NumberType::VariableData; }, Export, 0, 1,
         1, "No. No Variable Data Available"},
        {"data not imported, preview", [](JobSnapshot &j) { j.options.type = NumberType::VariableData; }, Preview, 0,
         1, 1, "No. Variable Data Unavailable"},
        {"data not imported, layout", [](JobSnapshot &j) { j.options.type = NumberType::VariableData; }, Layout, 0, 1,
         1, "No. Variable Data Unavailable"},
        {"data sheet 1", [&](JobSnapshot &j) { withData(j, names); }, Export, 0, 1, 1, "No. Ann"},
        {"data sheet 2", [&](JobSnapshot &j) { withData(j, names); }, Export, 0, 2, 2, "No. Bob"},
        {"data past its end, export", [&](JobSnapshot &j) { withData(j, names); }, Export, 0, 3, 3, "No. "},
        {"data past its end, preview", [&](JobSnapshot &j) { withData(j, names); }, Preview, 0, 3, 3,
         "No. Variable Data Unavailable"},
        {"data below its start", [&](JobSnapshot &j) { withData(j, names); j.positions[0].add = -5; }, Preview, 0, 1,
         1, "No. Variable Data Unavailable"},
        {"data add as offset", [&](JobSnapshot &j) { withData(j, names); j.positions[1].add = 1; }, Export, 1, 1, 1,
         "No. Bob"},
        {"data no mask", [&](JobSnapshot &j) { withData(j, {"", "7"}); }, Export, 0, 1, 1, "No. 7"},
        {"data layout add 0", [&](JobSnapshot &j) { withData(j, names); j.options.start = 40; }, Layout, 0, 40, 1,
         "No. Ann"},
        {"data layout add 1", [&](JobSnapshot &j) { withData(j, names); j.positions[0].add = 1; }, Layout, 0, 1, 1,
         "No. Bob"},
        {"data layout add 2", [&](JobSnapshot &j) { withData(j, names); j.positions[0].add = 2; }, Layout, 0, 1, 1,
         "No. Variable Data Unavailable"},
        {"data layout empty entry 1", [&](JobSnapshot &j) { withData(j, {"x", "", "y"}); }, Layout, 0, 1, 1,
         "No. Variable Data Unavailable"},
        {"data count below the list", [&](JobSnapshot &j) { withData(j, names); j.variableData.count = 2; }, Export,
         0, 2, 2, "No. "},
        {"data count above the list", [&](JobSnapshot &j) { withData(j, names); j.variableData.count = 9; }, Export,
         0, 5, 5, "No. "},
        {"data line ends dropped", [&](JobSnapshot &j) { withData(j, {"", "Ann\r\n", "B\tob"}); }, Export, 0, 1, 1,
         "No. Ann"},
        {"data control characters dropped", [&](JobSnapshot &j) { withData(j, {"", "Ann\r\n", "B\tob"}); }, Export,
         0, 2, 2, "No. Bob"},
    };
    for (const Case &c : cases) {
        const JobSnapshot j = job(c.setup);
        const NumberTextRun run = beginNumberText(j, c.user);
        EXPECT_EQ(numbertext(j, run, c.row, c.n, c.ordinal), c.expected) << c.name;
    }
}

TEST(NumberText, MicrRowsAreTheEvenIndices)
{
    // Check mode marks the even rows as MICR lines, so rows 0 and 126 carry prefix and suffix;
    // other types mark no row.
    EXPECT_TRUE(isMicrLineRow(NumberType::CheckMode, 0));
    EXPECT_FALSE(isMicrLineRow(NumberType::CheckMode, 1));
    EXPECT_TRUE(isMicrLineRow(NumberType::CheckMode, 126));
    EXPECT_FALSE(isMicrLineRow(NumberType::Standard, 0));
}

TEST(NumberText, FirstSheetNumberIsExact)
{
    NumberingOptions o;
    o.start = 16777217;
    // A start above 2^24 is kept exactly.
    EXPECT_EQ(firstSheetNumber(o), 16777217.0);
    // A fractional start is truncated, so 12.9 gives 12.
    o.start = 12.9;
    EXPECT_EQ(firstSheetNumber(o), 12.0);
}

namespace {

// The numbers the sheets of a shuffle run print at row 0, ordinals 1..count+extra.
std::vector<QString> shuffledSheets(const JobSnapshot &j, int sheets)
{
    // n is passed as 0 and the sheets still print run numbers, so a shuffled sheet takes its entry
    // from the ordinal. One run serves every sheet, so they share one order.
    const NumberTextRun run = beginNumberText(j, Export);
    std::vector<QString> out;
    for (int k = 1; k <= sheets; ++k)
        out.push_back(numbertext(j, run, 0, 0, k));
    return out;
}

JobSnapshot shuffleJob(double start, double end, double inc = 1, double copies = 1,
                       CountDirection dir = CountDirection::Up)
{
    // The prefix and mask are off so that the sheets print bare numbers that texts() can match.
    return job([=](JobSnapshot &j) {
        j.options.type = NumberType::Shuffle;
        j.options.start = start;
        j.options.end = end;
        j.options.increment = inc;
        j.options.copies = copies;
        j.options.direction = dir;
        j.options.prefixOn = false;
        j.options.leadingZeros = false;
    });
}

std::multiset<QString> texts(std::initializer_list<int> numbers)
{
    std::multiset<QString> out;
    for (int n : numbers)
        out.insert(QString::number(n));
    return out;
}

} // namespace

TEST(Shuffle, EachNumberOfTheRunOnceInANewOrder)
{
    struct Case {
        JobSnapshot j;
        int sheets;
        std::multiset<QString> expected;
    } cases[] = {
        {shuffleJob(1, 10), 10, texts({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        // Increment 2: the five numbers of the run, no blanks among them.
        {shuffleJob(1, 10, 2), 5, texts({1, 3, 5, 7, 9})},
        // Copies share their sheet's entry; the list does not repeat numbers.
        {shuffleJob(1, 3, 1, 2), 3, texts({1, 2, 3})},
        {shuffleJob(10, 1, 3, 1, CountDirection::Down), 4, texts({10, 7, 4, 1})},
    };
    for (const Case &c : cases) {
        // One sheet past the run is requested; it must be empty, since the prefix and mask are off
        // and no entry remains.
        const std::vector<QString> sheets = shuffledSheets(c.j, c.sheets + 1);
        EXPECT_EQ(std::multiset<QString>(sheets.begin(), sheets.end() - 1), c.expected);
        EXPECT_EQ(sheets.back(), QString()) << "past the run: prefix and suffix only";
    }

    // Counting up with the end below the start: nothing to shuffle.
    EXPECT_EQ(shuffledSheets(shuffleJob(5, 3), 1).front(), QString());

    // A new order for every run.
    const JobSnapshot big = shuffleJob(1, 1000);
    const std::vector<QString> first = shuffledSheets(big, 1000);
    const std::vector<QString> second = shuffledSheets(big, 1000);
    // Two independent orders of 1000 numbers practically never coincide, so equal lists mean the
    // order was not redrawn for the second run.
    EXPECT_NE(first, second);
    // All 1000 sheets differ, so the shuffle repeats no number.
    EXPECT_EQ(std::set<QString>(first.begin(), first.end()).size(), 1000u);

    // Add values apply to the shared entry.
    JobSnapshot withAdd = shuffleJob(1, 5);
    withAdd.positions[1].add = 100;
    const NumberTextRun run = beginNumberText(withAdd, Export);
    // Row 1 shows row 0's shuffled value plus 100 on every sheet, so all rows of a sheet share one
    // drawn entry.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(numbertext(withAdd, run, 1, 0, k).toInt(), numbertext(withAdd, run, 0, 0, k).toInt() + 100);
}

TEST(Shuffle, LargeRunsNeedNoList)
{
    // The seed fixes the order. at() is 0-based and returns an optional that is empty at size().
    const ShuffleList list(shuffleJob(1, 999999999999).options, 42);
    EXPECT_EQ(list.size(), 999999999999.0);
    std::set<double> seen;
    // Five spread indices, up to the last one, 999999999998, give five distinct numbers inside the
    // run without any stored list.
    for (double i : {0.0, 1.0, 2.0, 500000000000.0, 999999999998.0}) {
        const auto v = list.at(i);
        ASSERT_TRUE(v.has_value());
        EXPECT_GE(*v, 1);
        EXPECT_LE(*v, 999999999999.0);
        seen.insert(*v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_FALSE(list.at(999999999999.0).has_value());
    // A run too long to count exactly still shuffles within its numbers.
    const ShuffleList absurd(shuffleJob(0, 1e300).options, 7);
    ASSERT_TRUE(absurd.at(5).has_value());
    EXPECT_GE(*absurd.at(5), 0);
    // Every order a small list is a permutation for any seed.
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        // For each of 50 seeds, 37 distinct run numbers with minimum 1 and maximum 37 can only be
        // 1..37, each once.
        const ShuffleList small(shuffleJob(1, 37).options, seed);
        std::set<double> values;
        for (int i = 0; i < 37; ++i)
            values.insert(*small.at(i));
        ASSERT_EQ(values.size(), 37u);
        EXPECT_EQ(*values.begin(), 1);
        EXPECT_EQ(*values.rbegin(), 37);
    }
}

TEST(Random, WithinItsRange)
{
    auto randomJob = [](double start, double end) {
        return job([=](JobSnapshot &j) {
            j.options.type = NumberType::Random;
            j.options.start = start;
            j.options.end = end;
            j.options.prefixOn = false;
            j.options.leadingZeros = false;
            j.positions[1].add = 10;
        });
    };
    // Start 5, end 5: the start plus the add value.
    JobSnapshot fixed = randomJob(5, 5);
    NumberTextRun run = beginNumberText(fixed, Export);
    // Start equal to end leaves one value, so row 0 prints 5 and row 1 adds its 10.
    EXPECT_EQ(numbertext(fixed, run, 0, 5, 1), QStringLiteral("5"));
    EXPECT_EQ(numbertext(fixed, run, 1, 5, 1), QStringLiteral("15"));

    // Both directions draw from the lower to the higher bound, both included.
    for (auto [s, e] : {std::pair{1.0, 6.0}, std::pair{6.0, 1.0}}) {
        const JobSnapshot j = randomJob(s, e);
        for (NumberTextUser user : {Export, Preview}) {
            const NumberTextRun r = beginNumberText(j, user);
            std::set<int> seen;
            // The identical call repeats 600 times and must produce all six values, so each
            // numbertext call draws afresh. Missing a value by chance has odds near 6 × (5/6)^600.
            for (int i = 0; i < 600; ++i) {
                const int v = numbertext(j, r, 0, 1, 1).toInt();
                ASSERT_GE(v, 1);
                ASSERT_LE(v, 6);
                seen.insert(v);
                // Row 1 draws on its own, and its add shifts the range to 11 through 16.
                const int w = numbertext(j, r, 1, 1, 1).toInt();
                ASSERT_GE(w, 11);
                ASSERT_LE(w, 16);
            }
            EXPECT_EQ(seen.size(), 6u);
        }
    }
}

TEST(NumberList, MaskPrefixAndSuffixOnly)
{
    JobSnapshot j = job([](JobSnapshot &s) {
        s.options.type = NumberType::CheckMode;
        s.options.suffixOn = true;
        s.options.suffix = QStringLiteral("-X");
        s.positions[0].add = 50;
    });
    const NumberTextRun run = beginNumberText(j, Export);
    // numberListText applies only the mask, prefix and suffix. The add of 50 is left out, so 7
    // prints "No. 007-X".
    EXPECT_EQ(numberListText(run, 7), QStringLiteral("No. 007-X"));
    j.options.prefixOn = false;
    j.options.leadingZeros = false;
    // numberListText takes only the run, so the run is rebuilt after the prefix and mask are
    // turned off.
    EXPECT_EQ(numberListText(beginNumberText(j, Export), 16777217), QStringLiteral("16777217-X"));
}

// A long entry: the export prints all of it; the screens get a bounded part around the anchor
// of the alignment, decoded from that part alone.
TEST(NumberText, LongEntryOnScreensIsTheVisiblePart)
{
    // The angle brackets mark the two ends, so the first and last characters show which part was
    // kept. The entry is longer than three screen parts.
    const qsizetype length = 3 * ScreenEntryChars + 7;
    const QString entry = QStringLiteral("<") + QString(length - 2, QLatin1Char('x')) + QStringLiteral(">");
    JobSnapshot j;
    withData(j, {"", entry});
    j.options.prefixOn = false;
    struct Case {
        NumberTextUser user;
        int alignment;
        bool whole;
        QChar first, last;
    };
    const Case cases[] = {
        {Export, 0, true, '<', '>'},        {Export, 2, true, '<', '>'},
        {Layout, 0, false, '<', 'x'},       {Layout, 1, false, 'x', 'x'},
        {Layout, 2, false, 'x', '>'},       {Preview, 0, false, '<', 'x'},
        {Preview, 2, false, 'x', '>'},
    };
    for (const Case &c : cases) {
        NumberTextRun run = beginNumberText(j, c.user);
        // Alignment is set on the run after beginNumberText: 0 keeps the start, 1 the middle and 2
        // the end on the screens. Export prints all length characters whatever the alignment.
        run.entryAlignment = c.alignment;
        const QString text = numbertext(j, run, 0, 1, 1);
        const std::string what = std::to_string(int(c.user)) + " aligned " + std::to_string(c.alignment);
        ASSERT_FALSE(text.isEmpty()) << what;
        EXPECT_EQ(text.size(), c.whole ? length : ScreenEntryChars) << what;
        EXPECT_EQ(text.front(), c.first) << what;
        EXPECT_EQ(text.back(), c.last) << what;
    }
}

TEST(VariableDataTable, EntryPartCutsAtWholeCharacters)
{
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // one character, two UTF-16 units
    const auto table = VariableDataTable::fromStrings({QStringLiteral("abcdef"), QString::fromUtf8("ééééé"),
                                                       clef + clef + clef, QString()});
    using Part = VariableDataTable::Part;
    struct Case {
        qsizetype entry, chars;
        Part part;
        QString expected;
        bool whole;
    };
    // Middle centres the cut, so two units of "abcdef" give "cd". whole is true only when the
    // entire entry fits, and an empty or missing entry counts as whole.
    const Case cases[] = {
        {0, 6, Part::Start, "abcdef", true},   {0, 9, Part::End, "abcdef", true},
        {0, 2, Part::Start, "ab", false},      {0, 2, Part::Middle, "cd", false},
        {0, 2, Part::End, "ef", false},        {0, 0, Part::Start, "", false},
        {1, 2, Part::Start, "éé", false},      {1, 3, Part::End, "ééé", false},
        {1, 1, Part::Middle, "é", false},      {2, 1, Part::Start, "", false},
        {2, 2, Part::Start, clef, false},      {2, 3, Part::End, clef, false},
        {2, 6, Part::Middle, clef + clef + clef, true}, {3, 4, Part::End, "", true},
        {9, 4, Part::Start, "", true},
    };
    for (const Case &c : cases) {
        // whole starts opposite to the expected value, so a call that never writes it fails the
        // check.
        bool whole = !c.whole;
        EXPECT_EQ(table->entryPart(c.entry, c.chars, c.part, &whole), c.expected) << c.entry << " " << c.chars;
        EXPECT_EQ(whole, c.whole) << c.entry << " " << c.chars;
    }
}
