/*
 * Tests the numbering arithmetic of the job model. It covers the count direction, the first and
 * last number a position prints, whether an Add value stays exact, the closed-form NumberRun, page
 * counts with their labels, and the end values proposed when the increment misses the end. The
 * closed forms are checked against steppedRun, which walks a run one number at a time. Most tests
 * are tables whose failure messages name the inputs.
 */
#include "job/jobmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quintora;

namespace {

// Sets only the fields the tests vary; type, skip and the rest keep the NumberingOptions defaults.
NumberingOptions options(double start, double end, double increment = 1, double copies = 1,
                         CountDirection direction = CountDirection::Up)
{
    NumberingOptions o;
    o.start = start;
    o.end = end;
    o.increment = increment;
    o.copies = copies;
    o.direction = direction;
    return o;
}

constexpr auto Up = CountDirection::Up;
constexpr auto Down = CountDirection::Down;

// The run as the page loop steps it, one number at a time.
std::vector<double> steppedRun(double start, double end, double inc, CountDirection dir, int limit = 10000)
{
    std::vector<double> out;
    // The start and every step are truncated toward 0, so 1.5 by 2.7 gives 1, 3 (from 3.7) and 5
    // (from 5.7). The limit stops a run that would never end.
    double n = std::trunc(start);
    while ((dir == Up ? n <= end : n >= end) && int(out.size()) < limit) {
        out.push_back(n);
        n = std::trunc(dir == Up ? n + inc : n - inc);
    }
    return out;
}

} // namespace

TEST(CountDirection, FollowsStartAndEnd)
{
    EXPECT_EQ(countDirection(1, 500), Up);
    EXPECT_EQ(countDirection(500, 1), Down);
    // Equal start and end give no direction. In the next case, 16777217 and 16777216 would be one
    // value in a float, and the expected Down shows the comparison keeps them apart.
    EXPECT_FALSE(countDirection(7, 7).has_value());
    // Exact numbers: neighbours above 2^24 still differ.
    EXPECT_EQ(countDirection(16777217, 16777216), Down);
}

// Each case gives the first and last number printed once Add is applied. For 1..200 by 3 the run
// is 1, 4, ..., 199, so Add 5 gives 6..204. A fractional Add rounds the sum: 1 + 0.5 = 1.5 prints
// 2, and 1 - 1.4 = -0.4 prints 0.
TEST(PositionRange, Table)
{
    struct Case {
        double start, end, inc;
        CountDirection dir;
        double add;
        double startsAt, endsAt;
    } cases[] = {
        {1, 500, 1, Up, 0, 1, 500},
        {1, 500, 1, Up, 10, 11, 510},
        {1, 500, 2, Up, 0, 1, 499},
        {1, 500, 2, Up, 1, 2, 500},
        {500, 1, 2, Down, 0, 500, 2},
        {500, 1, 2, Down, 1, 501, 3},
        {500, 1, 1, Down, 0, 500, 1},
        // "Ends at" is the last number that prints, also where the increment does not divide the span.
        {10, 10, 3, Up, 0, 10, 10},
        {10, 10, 3, Down, 0, 10, 10},
        {1, 500, 3, Up, 0, 1, 499},
        {1, 200, 3, Up, 0, 1, 199},
        {1, 200, 3, Up, 5, 6, 204},
        {200, 1, 3, Down, 0, 200, 2},
        {200, 1, 3, Down, 1, 201, 3},
        // A fractional Add names the numbers that print: rounded half away from 0, never a fraction
        // and never -0.
        {1, 500, 1, Up, 0.5, 2, 501},
        {1, 500, 1, Up, 2.5, 4, 503},
        {1, 200, 3, Up, 2.5, 4, 202},
        {1, 500, 1, Up, 0.3, 1, 500},
        {500, 1, 1, Down, 0.5, 501, 2},
        {500, 1, 1, Down, -0.5, 500, 1},
        {1, 9, 1, Up, -1.5, -1, 8},
        {1, 9, 1, Up, -1.4, 0, 8},
        // The direction kept "Up" while an assistant is open, start above end.
        {500, 1, 1, Up, 0, 500, 999},
        // An increment below 1 counts as 1.
        {1, 500, 0, Up, 0, 1, 500},
        // Exact above 2^24.
        {16777217, 16777219, 1, Up, 0, 16777217, 16777219},
    };
    for (const Case &c : cases) {
        const PositionRange r = positionRange(options(c.start, c.end, c.inc, 1, c.dir), c.add);
        EXPECT_EQ(r.startsAt, c.startsAt) << c.start << ".." << c.end << " add " << c.add;
        EXPECT_EQ(r.endsAt, c.endsAt) << c.start << ".." << c.end << " add " << c.add;
        // A negative zero compares equal to 0 and would pass both checks above, so its sign bit is
        // checked separately.
        EXPECT_FALSE(std::signbit(r.startsAt) && r.startsAt == 0) << "-0 for add " << c.add;
    }
}

// An Add fits while every number of the run plus it stays within 2^53 either side of 0.
TEST(AddFits, Table)
{
    constexpr double top = 9007199254740992.0;  // 2^53
    // A random run draws up to its end, so its largest number is 500 even though stepping by 7
    // stops at 498.
    NumberingOptions random = options(1, 500, 7);
    random.type = NumberType::Random;
    const struct {
        const char *name;
        NumberingOptions o;
        double add;
        bool fits;
    } cases[] = {
        {"1 to 4 at 10^16", options(1, 4), 1e16, false},
        {"the last number at 2^53", options(1, 4), top - 4, true},
        {"the last number at 2^53 + 1", options(1, 4), top - 3, false},
        {"counting down, the start is the largest", options(4, 1, 1, 1, Down), top - 3, false},
        {"counting down to 2^53", options(4, 1, 1, 1, Down), top - 4, true},
        {"by 3 the last number is 7, not 8", options(1, 8, 3), top - 7, true},
        {"below -2^53", options(-4, 1), -top + 3, false},
        {"at -2^53", options(-4, 1), -top + 4, true},
        {"by 7 the last number is 498", options(1, 500, 7), top - 498, true},
        {"random draws up to 500 itself", random, top - 498, false},
        {"random at 2^53", random, top - 500, true},
        {"not a number", options(1, 4), std::nan(""), false},
        {"infinite", options(1, 4), INFINITY, false},
        {"an ordinal Add", options(1, 500), 100, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(addFits(c.o, c.add), c.fits) << c.name;
}

TEST(NumberRun, MatchesSteppingOneNumberAtATime)
{
    const double increments[] = {1, 1.5, 2, 2.7, 3, 0.4};
    for (double inc : increments) {
        // The start steps by 1.5, so half the starts are fractional and exercise the truncation.
        for (double start = -12; start <= 12; start += 1.5) {
            for (double end : {-20.0, -3.5, 0.0, 4.0, 9.5, 25.0}) {
                for (CountDirection dir : {Up, Down}) {
                    // An increment below 1 behaves as 1, so the reference steps by max(inc, 1)
                    // while NumberRun gets the raw value, such as 0.4.
                    const std::vector<double> expected = steppedRun(start, end, std::max(inc, 1.0), dir);
                    const NumberRun run(start, end, inc, dir);
                    // count() is a double and number() is 1-based, so the stepped value at index k
                    // is number(k + 1).
                    ASSERT_EQ(run.count(), double(expected.size()))
                        << start << ".." << end << " by " << inc << (dir == Up ? " up" : " down");
                    for (size_t k = 0; k < expected.size(); ++k)
                        ASSERT_EQ(run.number(double(k + 1)), expected[k]) << start << " by " << inc << " #" << k;
                }
            }
        }
    }
}

TEST(NumberRun, HugeRunsAreCountedWithoutStepping)
{
    // A trillion-number run is checked without any loop.
    const NumberRun run(1, 999999999999, 1, Up);
    EXPECT_EQ(run.count(), 999999999999.0);
    EXPECT_EQ(run.number(999999999999), 999999999999.0);
    // By 7 from 1 the last number is 1 + 7 × 142857142856 = 999999999993, which makes 142857142857
    // numbers.
    EXPECT_EQ(NumberRun(1, 999999999999, 7, Up).count(), 142857142857.0);
    // Counting down by 2, the second number is one step below the start.
    EXPECT_EQ(NumberRun(999999999999, 0, 2, Down).number(2), 999999999997.0);
}

TEST(PageCount, Table)
{
    struct Case {
        NumberingOptions o;
        double count;
        bool whole;
    };
    // Skip 2 puts two pages after each printed page, so 500 numbers give 500 × 3 = 1500.
    NumberingOptions skipping = options(1, 500);
    skipping.skip = 2;
    // Copies are truncated, so 2.7 copies count as 2 and give 1000. A start of 1.5 still prints
    // 500 pages but marks the span as not whole. By 3 from 1 the run ends at 499, which makes 167,
    // and 0..800 by 2 counts both ends for 401.
    const Case cases[] = {
        {options(1, 500), 500, true},
        {options(1, 500, 1, 3), 1500, true},
        {options(1, 500, 2), 250, true},
        {options(500, 1, 1, 1, Down), 500, true},
        {options(500, 1), 0, true},  // counting up from 500 to 1 prints nothing
        {options(7, 7, 1, 2), 2, true},
        // Whole pages: the numbers the run prints, never a fraction.
        {options(1, 500, 3), 167, true},
        {options(0, 800, 2), 401, true},
        {options(1.5, 500), 500, false},
        {options(1, 500, 1, 0), 0, true},
        // Copies are whole and never negative; an increment below 1 counts as 1.
        {options(1, 500, 1, 2.7), 1000, true},
        {options(1, 500, 1, -4), 0, true},
        {options(1, 500, 0), 500, true},
        {options(500, 1, 0, 1, Down), 500, true},
        {options(1, 500, -3), 500, true},
        // Each page is followed by its skipped pages.
        {skipping, 1500, true},
    };
    for (const Case &c : cases) {
        const PageCount pc = pageCount(c.o);
        EXPECT_DOUBLE_EQ(pc.count, c.count) << c.o.start << ".." << c.o.end << " by " << c.o.increment;
        EXPECT_EQ(pc.spanIsWhole, c.whole) << c.o.start << ".." << c.o.end;
    }
    EXPECT_EQ(pageCountText(pageCount(options(1, 500))), QStringLiteral("Number of Pages: 500"));
    EXPECT_EQ(pageCountText(pageCount(options(1, 500, 3))), QStringLiteral("Number of Pages: 167"));
    // The label writes a 12-digit count in full, with no exponent.
    EXPECT_EQ(pageCountText(pageCount(options(1, 999999999999))), QStringLiteral("Number of Pages: 999999999999"));
}

TEST(PageCount, TheLabelIsExactBeyondExactDoubles)
{
    NumberingOptions hugeSkip = options(1, 1);
    hugeSkip.skip = 9007199254740992;  // 2^53: one more page is beyond a double
    const struct {
        NumberingOptions o;
        const char *text;
    } cases[] = {
        {options(1, 999999999999, 1, 999999), "999998999999000001"},
        {options(1, 999999999999, 1, 1), "999999999999"},
        {options(1, 3, 1, 1152921504606846976.0), "3458764513820540928"},  // 3 x 2^60
        {hugeSkip, "9007199254740993"},
        {options(1, 999999999999, 1, 1e30), "999999999999000019884624838636115375161344"},
        {options(1, 500, 1, 0), "0"},
        {options(1, 500, 1, -4), "0"},
    };
    // The label is built exactly, not from the double product. 999999999999 × 999999 =
    // 999998999999000001 is odd and above 2^53, so no double holds it. With 1e30 copies, the label
    // multiplies the exact value of that double.
    for (const auto &c : cases)
        EXPECT_EQ(pageCountText(pageCount(c.o)), QStringLiteral("Number of Pages: ") + QLatin1String(c.text))
            << c.o.end << " x " << c.o.copies;
}

TEST(EndProposal, Table)
{
    // first and second are the two end values endProposal offers for a start, end and increment.
    struct Case {
        double start, end, inc, first, second;
    } cases[] = {
        {1, 500, 3, 502, 499},
        {500, 1, 3, 5, 2},
        {500, 2, 3, 8, 5},
        {1.5, 500, 1, 500, 499},
        {1, 999999999999, 7, 1000000000000, 999999999993},
    };
    for (const Case &c : cases) {
        // options always passes direction Up, yet the expected pair follows the downward grid
        // whenever the end is below the start.
        const auto p = endProposal(options(c.start, c.end, c.inc));
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->first, c.first) << c.start << ".." << c.end << " by " << c.inc;
        EXPECT_EQ(p->second, c.second) << c.start << ".." << c.end << " by " << c.inc;
    }
    // Never a loop that cannot end: no proposal below an increment of 1.
    EXPECT_FALSE(endProposal(options(1, 500.5, 0)).has_value());
    EXPECT_FALSE(endProposal(options(1, 500.5, -2)).has_value());
    EXPECT_FALSE(endProposal(options(1, 500.5, 0.5)).has_value());
}

TEST(EndProposal, AgreesWithTheSteppedGrid)
{
    for (double inc : {1.0, 1.5, 3.0, 4.25}) {
        for (double s = -9.5; s <= 9.5; s += 0.75) {
            for (double e : {-15.5, -2.25, 0.5, 7.5, 30.25}) {
                double w;
                EndProposal expected;
                // Counting up, the reference walks from one step below the start until it reaches
                // or passes the end, and expects that value and the one before it. Counting down,
                // it walks from one step above the start until it is at or below the end, and
                // expects the two grid values above that point. For example, 500 down to 1 by 3
                // stops at -1, giving 5 and 2.
                if (e > s) {
                    w = std::trunc(s - inc);
                    while (e > w)
                        w = std::trunc(w + inc);
                    expected = {w, w - inc};
                } else {
                    w = std::trunc(s + inc);
                    while (w > e)
                        w = std::trunc(w - inc);
                    expected = {w + 2 * inc, w + inc};
                }
                const auto p = endProposal(options(s, e, inc));
                ASSERT_TRUE(p.has_value());
                EXPECT_EQ(p->first, expected.first) << s << ".." << e << " by " << inc;
                EXPECT_EQ(p->second, expected.second) << s << ".." << e << " by " << inc;
            }
        }
    }
}

// Extreme values and 1e300 copies must still yield a label, a finite last number and a finite
// proposal, and positionRange must return. No exact values are checked here.
TEST(JobModel, AbsurdValuesStayFiniteAndEnd)
{
    for (auto [s, e, inc] : {std::tuple{1e300, -1e300, 1.0}, std::tuple{-1e300, 1e300, 3.0},
                             std::tuple{0.0, 1e300, 1e-300}, std::tuple{5.0, 7.0, 1e300}}) {
        // Taking the direction from start and end keeps each run non-empty, which the count check
        // below relies on.
        const NumberingOptions o = options(s, e, inc, 1e300, e > s ? Up : Down);
        const PageCount pc = pageCount(o);
        EXPECT_FALSE(pageCountText(pc).isEmpty());
        const NumberRun run(o);
        EXPECT_GE(run.count(), 1);
        EXPECT_TRUE(std::isfinite(run.number(run.count())));
        const auto proposal = endProposal(o);
        if (proposal) {
            EXPECT_TRUE(std::isfinite(proposal->first));
        }
        positionRange(o, 1e300);
    }
}
