// The rules of the position tools and font windows, each a table of cases.

#include "tools/toolrules.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace quintora;

namespace {
// Every case reads and writes numbers through the C locale, so a point is the decimal separator
// unless a case passes a locale of its own.
const QLocale c = QLocale::c();
}

TEST(ToolRules, RoundingByStepIndex)
{
    // Each case is a cell's text, a step index and the text expected back. A nullptr entry means
    // roundedCell gives no value, which the table expects for an empty cell, a cell already on the
    // step ("0" at 2), a negative, a non-number, a value as large as 1e300, and a step index past
    // those in use (9).
    const struct {
        const char *cell;
        int step;
        const char *expected;   // nullptr: unchanged
    } cases[] = {
        {"1.13", 0, "1.15"},  {"1.12", 2, "1"},     {"2.74", 4, "3"},   {"1.25", 3, "1.5"},
        {"1.125", 2, "1.25"}, {"1.25", 1, "1.2"},   {"0.35", 1, "0.3"}, {"1.125", 0, "1.1"},
        {"0.15", 1, "0.2"},   {"0.01", 0, "0"},     {"", 0, nullptr},   {"0", 2, nullptr},
        {"-1.3", 4, nullptr}, {"abc", 1, nullptr},  {"1e300", 4, nullptr}, {"7.5in", 4, "8"},
        {"3.3", 9, nullptr},
    };
    for (const auto &t : cases) {
        // Only the cell's leading number is read, so "7.5in" at step 4 becomes "8", like the other
        // whole-number results at that index.
        const auto result = roundedCell(QString::fromLatin1(t.cell), t.step, c);
        if (t.expected)
            EXPECT_EQ(result.value_or(QStringLiteral("unchanged")), QString::fromLatin1(t.expected))
                << t.cell << " at " << t.step;
        else
            EXPECT_FALSE(result.has_value()) << t.cell << " at " << t.step;
    }
    // A decimal comma in a locale that writes one, read and written.
    EXPECT_EQ(roundedCell(QStringLiteral("1,13"), 0, QLocale(QLocale::German)).value_or(QString()), "1,15");
}

TEST(ToolRules, AddingAndSubtractingStopAtZeroAndStayExact)
{
    // Each case adds the amount to the cell, or subtracts it. An empty or unreadable side counts
    // as 0 ("" + 5 = 5, 10 - "x" = 10), and subtracting a negative adds (4 - -3 = 7). A result
    // below zero becomes 0 (2 - 3, 4 + -6), and "07" and "-0" are written back as "7" and "0".
    const struct {
        const char *cell;
        const char *amount;
        bool subtract;
        const char *expected;
    } cases[] = {
        {"0", "5", false, "5"},          {"", "5", false, "5"},     {"2", "3", true, "0"},
        {"07", "", false, "7"},          {"", "", true, "0"},       {"1", "2.5", false, "3.5"},
        {"0", "2.5", false, "2.5"},      {"16777216", "1", false, "16777217"},
        {"4", "-3", true, "7"},          {"4", "-6", false, "0"},   {"10", "x", true, "10"},
        {"-0", "0", false, "0"},
    };
    // The case 16777216 + 1 = 16777217 lies past the whole numbers a float holds exactly, so it
    // shows that the sum keeps full precision.
    for (const auto &t : cases)
        EXPECT_EQ(shiftedAddCell(QString::fromLatin1(t.cell), QString::fromLatin1(t.amount), t.subtract, c)
                      .value_or(QStringLiteral("unchanged")),
                  QString::fromLatin1(t.expected))
            << t.cell << (t.subtract ? " - " : " + ") << t.amount;
    // Two values near the largest double overflow when added, and shiftedAddCell then gives no
    // result rather than writing an infinite number.
    EXPECT_FALSE(shiftedAddCell(QStringLiteral("1e308"), QStringLiteral("1e308"), false, c).has_value());
}

TEST(ToolRules, PairStepsInSinglePrecision)
{
    // Each case gives two positions, A (la, ta) and B (lb, tb), and the step between them: width =
    // lb - la and height = tb - ta, worked in float. So 1.3 - 1.1 comes out as 0.1999999, and an
    // empty or unreadable text counts as 0 ("" - 1 = -1, 2.25 - "x" = 2.25).
    const struct {
        const char *la, *ta, *lb, *tb;
        const char *width, *height;
    } cases[] = {
        {"1", "2", "1", "3.5", "0", "1.5"},
        {"1.1", "0", "1.3", "0", "0.1999999", "0"},
        {"1", "1", "", "", "-1", "-1"},
        {"x", "", "2.25", "-1", "2.25", "-1"},
    };
    for (const auto &t : cases) {
        const PatternSteps s = pairSteps(QString::fromLatin1(t.la), QString::fromLatin1(t.ta),
                                         QString::fromLatin1(t.lb), QString::fromLatin1(t.tb), c);
        EXPECT_EQ(stepText(s.width), QString::fromLatin1(t.width)) << t.la << " to " << t.lb;
        EXPECT_EQ(stepText(s.height), QString::fromLatin1(t.height)) << t.ta << " to " << t.tb;
    }
}

TEST(ToolRules, PatternRowsStartAtTheStart)
{
    // Each case builds parameters from a start, a step and a row count n, and hor and vert choose
    // whether the left and the top advance by the step. With both off, every row repeats the
    // start; with n = 1 only the start comes back; and an unreadable start such as "abc" reads as
    // 0.
    const struct {
        const char *startLeft, *startTop, *stepW, *stepH;
        int n;
        bool hor, vert;
        std::vector<std::pair<const char *, const char *>> done;
    } cases[] = {
        {"0", "0", "0", "1.5", 5, false, true, {{"0", "0"}, {"0", "1.5"}, {"0", "3"}, {"0", "4.5"}, {"0", "6"}}},
        {"1.2", "2", "0.5", "0.5", 2, false, false, {{"1.2", "2"}, {"1.2", "2"}}},
        {"1", "1", "0.25", "-0.5", 1, true, true, {{"1", "1"}}},
        {"abc", "1.3", "2", "0", 2, true, false, {{"0", "1.3"}, {"2", "1.3"}}},
    };
    for (const auto &t : cases) {
        const PatternParameters p =
            patternParameters(QString::fromLatin1(t.startLeft), QString::fromLatin1(t.startTop),
                              QString::fromLatin1(t.stepW), QString::fromLatin1(t.stepH), t.n, t.hor, t.vert, c);
        const auto done = patternRows(p);
        // ASSERT ends the case here, so done[k] is never read past the end of a result that is too
        // short.
        ASSERT_EQ(done.size(), t.done.size());
        for (size_t k = 0; k < done.size(); ++k) {
            EXPECT_EQ(done[k].left, QString::fromLatin1(t.done[k].first)) << k;
            EXPECT_EQ(done[k].top, QString::fromLatin1(t.done[k].second)) << k;
        }
    }
}

TEST(ToolRules, PatternFitsInsideTheTable)
{
    // By the table, a pattern fits when the target row is not negative and target + n is at most
    // 128. So 112 + 16 = 128 fits while 113 + 16 = 129 does not, and 123 + 5 fits while 124 + 5
    // does not.
    const struct {
        int target, n;
        bool fits;
    } cases[] = {{0, 1, true},  {112, 16, true},  {113, 16, false}, {127, 1, true},
                 {127, 2, false}, {-1, 5, false}, {0, 16, true},    {123, 5, true}, {124, 5, false}};
    for (const auto &t : cases)
        EXPECT_EQ(patternFits(t.target, t.n), t.fits) << t.target << " + " << t.n;
    // For n = 16 the message offers rows 1 to 113, which is one more than 112, the largest
    // zero-based target that fits.
    EXPECT_EQ(patternDoesNotFitMessage(16),
              "The pattern does not fit: choose a row from 1 to 113 in \"What row do you want to insert the data?\"");
}

TEST(ToolRules, FirstFontChoiceStepsPastDotNamesAndStopsAtTheEnd)
{
    // Names that start with a dot are passed over, so "Courier" at row 2 is chosen. A list of only
    // dot names gives its last row, and an empty list gives -1.
    EXPECT_EQ(firstChoiceRow({".A", ".B", "Courier", "Dot"}), 2);
    EXPECT_EQ(firstChoiceRow({"Arial", ".B"}), 0);
    EXPECT_EQ(firstChoiceRow({".A", ".B", ".C"}), 2);
    EXPECT_EQ(firstChoiceRow({}), -1);
}

TEST(ToolRules, FontBrowserStyleSizeAndBaseline)
{
    // The switches are judged from the name alone. The table also fixes that "Foo-Bold-Italic"
    // sets italic but not bold, and that "Normal Oblique" sets neither.
    const struct {
        const char *name;
        bool bold, italic, underline;
    } styles[] = {
        {"Helvetica-BoldOblique", true, true, false}, {"Foo-Bold-Italic", false, true, false},
        {"Normal Oblique", false, false, false},      {"Something-bold", true, false, false},
        {"Times-Oblique", false, true, false},         {"Sans Underline", false, false, true},
        {"Serif Bold Italic", true, true, false},      {"Courier", false, false, false},
    };
    for (const auto &t : styles) {
        const FontSwitches s = fontSwitches(QString::fromLatin1(t.name));
        EXPECT_EQ(s.bold, t.bold) << t.name;
        EXPECT_EQ(s.italic, t.italic) << t.name;
        EXPECT_EQ(s.underline, t.underline) << t.name;
    }
    const struct {
        const char *text;
        float size;
    } sizes[] = {{"36", 36}, {"12.5", 12.5f}, {"", 0}, {"abc", 0}, {"0", 0}, {"-5", 0}, {"1e9", 1000}, {"12,5", 12.5f}};
    for (const auto &t : sizes)
        EXPECT_FLOAT_EQ(fontBrowserSize(QString::fromLatin1(t.text)), t.size) << t.text;
    // Both cases agree with half the height plus half the size: 135 / 2 + 36 / 2 = 67.5 + 18 =
    // 85.5, and with size 0 the result is 67.5.
    EXPECT_DOUBLE_EQ(fontBrowserBaseline(135, 36), 85.5);
    EXPECT_DOUBLE_EQ(fontBrowserBaseline(135, 0), 67.5);
}
