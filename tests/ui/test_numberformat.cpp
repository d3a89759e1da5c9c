/*
 * Tests the number text helpers. textToNumber reads the leading number of a text and takes a point
 * or a comma as the decimal separator in every locale, while pointTextToNumber takes only a point.
 * numberText and floatText write the shortest text in a locale, and formatMask, formatMaskPoint
 * and zeroPadded write through a digit mask or to a width. The read-back cases check that
 * textToNumber returns the value of any text numberText writes.
 */
#include "ui/numberformat.h"

#include <gtest/gtest.h>

using namespace quintora;

namespace {
const QLocale comma(QLocale::German, QLocale::Germany);
const QLocale point(QLocale::English, QLocale::UnitedStates);
} // namespace

TEST(TextToNumber, ReadsTheLeadingNumber)
{
    struct Case { const char *text; double value; };
    // Anything after the leading number is ignored ("1.5.6" gives 1.5 and "2e" gives 2), and a
    // text with no digits, such as "-" or "--", reads as 0.
    const Case cases[] = {
        {"12", 12}, {"  12abc", 12}, {"-3.5", -3.5}, {"+4", 4}, {".5", 0.5}, {"5.", 5},
        {"abc", 0}, {"", 0}, {"-", 0}, {".", 0}, {"1e3", 1000}, {"2e", 2}, {"16777217", 16777217},
        {"999999999999", 999999999999.0}, {"1.5.6", 1.5}, {"--", 0}, {" --", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(textToNumber(QString::fromLatin1(c.text), point), c.value) << c.text;
}

TEST(TextToNumber, PointAndCommaAreDecimalSeparatorsInEveryLocale)
{
    struct Case { const char *text; double value; };
    // Digit grouping is not read: "1,234" and "1,234,567" both give 1.234, and in "1.234,5" the
    // second separator ends the number.
    const Case cases[] = {
        {"8,5", 8.5}, {"8.5", 8.5}, {"20,5", 20.5}, {",25", 0.25}, {"-2,5", -2.5}, {"5,", 5},
        {"1,234", 1.234}, {"1.234,5", 1.234}, {"1,234,567", 1.234}, {"2,5e1", 25}, {"2;5", 2}, {"2 5", 2},
    };
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    for (const QLocale &locale : {point, comma, QLocale::c(), arabic})
        for (const auto &c : cases)
            EXPECT_DOUBLE_EQ(textToNumber(QString::fromLatin1(c.text), locale), c.value)
                << c.text << " in " << locale.name().toStdString();
    // What the program writes in a locale is read back as written.
    for (const QLocale &locale : {point, comma, arabic})
        EXPECT_DOUBLE_EQ(textToNumber(numberText(8.25, locale), locale), 8.25) << locale.name().toStdString();
    // In the Arabic locale, the locale's own decimal separator is accepted as well as the point
    // and the comma.
    for (QChar c : {QChar(u'.'), QChar(u','), decimalSeparator(arabic)})
        EXPECT_TRUE(isDecimalSeparator(c, arabic)) << int(c.unicode());
    EXPECT_FALSE(isDecimalSeparator(QChar(u';'), arabic));
    EXPECT_FALSE(isDecimalSeparator(QChar(u'\''), point));

    // File formats keep their point.
    EXPECT_DOUBLE_EQ(pointTextToNumber("8,5"), 8.0);
    // pointTextToNumber stops at a comma, so "8,5" reads as 8.
    EXPECT_DOUBLE_EQ(pointTextToNumber("8.5"), 8.5);
}

TEST(NumberText, WholeNumbersHaveNoFractionAndFractionsAreShortest)
{
    EXPECT_EQ(numberText(500), "500");
    EXPECT_EQ(numberText(16777217), "16777217");
    // 9007199254740992 is 2^53, and it is still written as a whole number with no exponent.
    EXPECT_EQ(numberText(9007199254740992.0), "9007199254740992");
    EXPECT_EQ(numberText(-2), "-2");
    EXPECT_EQ(numberText(8.5), "8.5");
    EXPECT_EQ(numberText(8.5, comma), "8,5");
    EXPECT_EQ(floatText(8.26f), "8.26");
    EXPECT_EQ(floatText(11.69f, comma), "11,69");
    EXPECT_EQ(numberText(double(8.5f) * 2.54), "21.59");
}

TEST(FormatMask, FollowsDigitPlaceholders)
{
    struct Case { double value; const char *mask; const char *text; };
    // A '0' always writes a digit and a '#' writes one only when needed, so 0.5 with "####.00"
    // loses its leading zero (".50"). Extra fraction digits round (0.25 to ".3", 1.23456 to
    // "1.235"), unneeded '#' decimals are dropped ("2"), and a number wider than the mask is not
    // cut ("12345").
    const Case cases[] = {
        {8.5, "####.00", "8.50"}, {0.5, "####.00", ".50"}, {11, "####.00", "11.00"},
        {21.59, "####.00", "21.59"}, {8.5, "#.0", "8.5"}, {11, "#.0", "11.0"}, {0.25, "#.0", ".3"},
        {2.54, "##.###", "2.54"}, {21.59, "##.###", "21.59"}, {1.23456, "##.###", "1.235"},
        {2, "##.###", "2"}, {0, "##.###", "0"}, {0.5, "##.###", ".5"}, {7, "0000", "0007"},
        {12345, "000", "12345"}, {-2.5, "#.0", "-2.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatMaskPoint(c.value, QString::fromLatin1(c.mask)), QString::fromLatin1(c.text))
            << c.value << " " << c.mask;
    EXPECT_EQ(formatMask(8.5, "####.00", comma), "8,50");
}

TEST(ZeroPadded, IsExactForLargeWholeNumbers)
{
    EXPECT_EQ(zeroPadded(7, 4), "0007");
    EXPECT_EQ(zeroPadded(16777217, 1), "16777217");
    EXPECT_EQ(zeroPadded(999999999999.0, 12), "999999999999");
    EXPECT_EQ(zeroPadded(5, 0), "5");
    // The sign goes before the padding and the width counts digits only, so -5 at width 3 gives
    // "-005"; a width of 0 adds nothing.
    EXPECT_EQ(zeroPadded(-5, 3), "-005");
}
