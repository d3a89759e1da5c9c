/*
 * Checks the page-setup helpers that work without a window: the paper table and its sides, how
 * orientation orders them, and conversion between field text, inches, centimetres and points. It
 * also covers offset arrow steps, background centring, and reading a style from a font name and a
 * text size from its unit. Helpers that parse or write numbers with a locale get one of the two
 * fixed locales below, so point and comma separators are checked without touching the default
 * locale.
 */
#include "job/pagesetup.h"
#include "job/textstyle.h"
#include "ui/numberformat.h"

#include <gtest/gtest.h>

using namespace quintora;

namespace {
// US English reads and writes a decimal point, German a decimal comma.
const QLocale point(QLocale::English, QLocale::UnitedStates);
const QLocale comma(QLocale::German, QLocale::Germany);
} // namespace

TEST(PaperTable, SixteenRowsWithTheirSides)
{
    const QStringList names = paperNames();
    ASSERT_EQ(names.size(), 16);
    EXPECT_EQ(names[0], "A3");
    EXPECT_EQ(names[letterPaperRow], "US Letter");
    EXPECT_EQ(names[customPaperRow], "Custom");
    EXPECT_EQ(names[5], "Envelope #10");
    EXPECT_EQ(names[9], "Super B/A3");
    // A4 portrait in points, single precision.
    EXPECT_FLOAT_EQ(72.0f * paperShortSide(1), 594.72f);
    EXPECT_FLOAT_EQ(72.0f * paperLongSide(1), 841.68f);
    // B5 is shorter when chosen from the menu.
    EXPECT_FLOAT_EQ(paperLongSide(3), 9.85f);
    EXPECT_FLOAT_EQ(paperLongSide(3, true), 9.83f);
    EXPECT_FLOAT_EQ(float(72.0 * paperLongSide(3, true)), 707.76f);
    EXPECT_FLOAT_EQ(72.0f * paperShortSide(14), 72.0f * 12.6f);
    // No size outside the table.
    for (int row : {-1, 15, 16, 1000}) {
        EXPECT_EQ(paperLongSide(row), 0.0f) << row;
        EXPECT_EQ(paperShortSide(row), 0.0f) << row;
    }
}

TEST(PaperTable, OrientationArrangesTheSides)
{
    // arrangePaper takes the long side first: tall puts the short side across, wide the long one.
    // arrangeCustom orders by value instead, so (5, 3) and (3, 5) both come out 3 wide when tall
    // and 5 wide when wide, and a square stays as given.
    PageSides s = arrangePaper(11, 8.5f, true);
    EXPECT_EQ(s.width, 8.5f);
    EXPECT_EQ(s.height, 11.0f);
    s = arrangePaper(11, 8.5f, false);
    EXPECT_EQ(s.width, 11.0f);
    s = arrangeCustom(5, 3, true);
    EXPECT_EQ(s.width, 3.0f);
    EXPECT_EQ(s.height, 5.0f);
    s = arrangeCustom(3, 5, false);
    EXPECT_EQ(s.width, 5.0f);
    EXPECT_EQ(s.height, 3.0f);
    s = arrangeCustom(4, 4, false);
    EXPECT_EQ(s.width, 4.0f);
    EXPECT_EQ(s.height, 4.0f);
}

TEST(PageFields, SidesAsTextInEitherUnit)
{
    // Unit 0 writes inches with no trailing zeros and unit 1 writes centimetres: 8.5 * 2.54 =
    // 21.59.
    EXPECT_EQ(paperSideText(8.5f, 0, point), "8.5");
    EXPECT_EQ(paperSideText(11, 0, point), "11");
    EXPECT_EQ(paperSideText(8.5f, 1, point), "21.59");
    EXPECT_EQ(paperSideText(11, 1, point), "27.94");
    EXPECT_EQ(paperSideText(8.26f, 0, point), "8.26");
    EXPECT_EQ(paperSideText(8.5f, 1, comma), "21,59");
    // The page as the display shows it: two decimals, no leading zero.
    EXPECT_EQ(pageSideText(612, 0, point), "8.50");
    EXPECT_EQ(pageSideText(792, 0, point), "11.00");
    EXPECT_EQ(pageSideText(36, 0, point), ".50");
    EXPECT_EQ(pageSideText(612, 1, point), "21.59");
    EXPECT_EQ(pageSideText(792, 1, comma), "27,94");
    // Field text to points.
    EXPECT_DOUBLE_EQ(pageSideFromText("5", 0, point), 360);
    EXPECT_DOUBLE_EQ(pageSideFromText("7", 0, point), 504);
    EXPECT_DOUBLE_EQ(pageSideFromText("20", 1, point), 20 * 28.3464566929);
    EXPECT_DOUBLE_EQ(pageSideFromText("8,5", 0, comma), 612);
    EXPECT_DOUBLE_EQ(pageSideFromText("abc", 0, point), 0);
}

TEST(Units, PageFieldsConvertBothWays)
{
    // The flag converts inches to centimetres when true and back when false: 8.5 * 2.54 = 21.59
    // and 21.59 / 2.54 = 8.5.
    EXPECT_EQ(convertPageFieldText("8.5", true), "21.59");
    EXPECT_EQ(convertPageFieldText("11", true), "27.94");
    EXPECT_EQ(convertPageFieldText("21.59", false), "8.5");
    EXPECT_EQ(convertPageFieldText("27.94", false), "11");
    // A4's width keeps seven digits, and comes back as it was.
    EXPECT_EQ(convertPageFieldText("8.26", true), "20.9804");
    EXPECT_EQ(convertPageFieldText("20.9804", false), "8.26");
    // Empty or unparsable text converts as 0.
    EXPECT_EQ(convertPageFieldText("", true), "0");
    EXPECT_EQ(convertPageFieldText("abc", false), "0");
    // A comma is a decimal separator in every locale.
    EXPECT_EQ(convertPageFieldText("8,5", true), "21.59");
    // Unit 1 gives points per centimetre, 72 / 2.54 in single precision; unit 0 and the
    // out-of-range -1 both give 72.
    EXPECT_FLOAT_EQ(scaleNumberForUnit(1), 28.346457f);
    EXPECT_EQ(scaleNumberForUnit(1), float(72 / 2.54));
    EXPECT_EQ(scaleNumberForUnit(0), 72.0f);
    EXPECT_EQ(scaleNumberForUnit(-1), 72.0f);
}

TEST(Background, ArrowStepsInSinglePrecision)
{
    // Each press adds the float step to the parsed text, so "1.1" plus 0.25 gives the digits of
    // 1.1f + 0.25f; unparsable text counts as 0.
    EXPECT_EQ(steppedOffsetText("0", 0.25f, point), "0.25");
    EXPECT_EQ(steppedOffsetText(steppedOffsetText("0.25", -0.25f, point), -0.25f, point), "-0.25");
    EXPECT_EQ(steppedOffsetText("abc", -0.25f, point), "-0.25");
    EXPECT_EQ(steppedOffsetText("1.1", 0.25f, point), floatText(1.1f + 0.25f));
    EXPECT_EQ(steppedOffsetText("1,5", 0.25f, comma), "1,75");
}

TEST(Background, CentringOnTheLetterPage)
{
    CentringInput in;
    in.pageWidth = 612;
    in.pageHeight = 792;
    in.scaleNumber = 72;
    in.pixelWidth = 1275;
    in.pixelHeight = 1650;
    in.masterDpi = 300;
    auto c = centreBackground(in);
    // At 300 dpi the 1275 by 1650 image is 4.25 by 5.5 inches. Centred on 8.5 by 11, it sits (8.5
    // - 4.25) / 2 = 2.125 in from the left and (11 - 5.5) / 2 = 2.75 down.
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->left, 2.125);
    EXPECT_DOUBLE_EQ(c->down, 2.75);

    // In centimetres the same offsets scale by 2.54.
    in.unitIndex = 1;
    in.scaleNumber = scaleNumberForUnit(1);
    c = centreBackground(in);
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->left, 2.125 * 2.54, 1e-4);
    EXPECT_NEAR(c->down, 2.75 * 2.54, 1e-4);

    // A Letter PDF page rendered at the layout's resolution fills the page at every resolution.
    in.unitIndex = 0;
    in.scaleNumber = 72;
    in.isPdf = true;
    // Each resolution r makes a 2550r by 3300r image; the layout resolution divides it back to the
    // page size, so both offsets are 0.
    for (int r : {1, 2, 4}) {
        in.layoutResolution = r;
        in.pixelWidth = 612 * r * 300 / 72;
        in.pixelHeight = 792 * r * 300 / 72;
        c = centreBackground(in);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->left, 0) << r;
        EXPECT_EQ(c->down, 0) << r;
    }

    // Larger than the page: negative offsets.
    in.isPdf = false;
    // 3000 pixels at 300 dpi is 10 inches, wider than 8.5: (8.5 - 10) / 2 = -0.75.
    in.pixelWidth = 3000;
    in.pixelHeight = 3000;
    c = centreBackground(in);
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->left, -0.75);
}

TEST(Background, CentringNeverDividesByAResolutionBelowOne)
{
    CentringInput in;
    in.pageWidth = 612;
    in.pageHeight = 792;
    in.pixelWidth = 100;
    in.pixelHeight = 100;
    // Zero or negative master dpi, a scale number of 0, and a PDF with layout resolution 0 each
    // give an empty result; a resolution of 1 succeeds.
    in.masterDpi = 0;
    EXPECT_FALSE(centreBackground(in));
    in.masterDpi = -5;
    EXPECT_FALSE(centreBackground(in));
    in.masterDpi = 300;
    in.scaleNumber = 0;
    EXPECT_FALSE(centreBackground(in));
    in.scaleNumber = 72;
    in.isPdf = true;
    in.layoutResolution = 0;
    EXPECT_FALSE(centreBackground(in));
    in.layoutResolution = 1;
    EXPECT_TRUE(centreBackground(in));
}

TEST(TextStyle, StyleFromTheFontName)
{
    struct Case { const char *name; int code; };
    const Case cases[] = {
        {"Helvetica-BoldOblique", 3}, {"Arial-BoldItalicMT", 3}, {"Times-Italic", 1},
        {"Helvetica-Bold", 2}, {"Avenir-Oblique", 1}, {"Courier", 0}, {"Helvetica-Light", 0},
        {"SomeSans-SemiBOLD", 2}, {"Foo Bold Italic", 3}, {"Foo Bold Oblique", 3},
        {"Foo-Bold-Italic", 1}, {"Foo-UnderlineBold", 4}, {"Foo-NormalOblique", 0},
        {"DejaVuSans-BoldOblique", 3}, {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fontstylecode(QString::fromLatin1(c.name)), c.code) << c.name;
    // styleNames has five entries, and code 3 is named "Bold Italic".
    EXPECT_EQ(styleNames().value(3), "Bold Italic");
    EXPECT_EQ(styleNames().size(), 5);
}

TEST(TextStyle, SizeInItsUnit)
{
    // Units 0 to 3 are points, picas (2 = 24 points), inches (1 = 72) and centimetres (28.346);
    // units 4 and -1 and unparsable text give 0.
    EXPECT_EQ(mainTextSize("24", 0, point), 24.0f);
    EXPECT_EQ(mainTextSize("2", 1, point), 24.0f);
    EXPECT_EQ(mainTextSize("1", 2, point), 72.0f);
    EXPECT_EQ(mainTextSize("1", 3, point), float(28.346));
    EXPECT_EQ(mainTextSize("abc", 0, point), 0.0f);
    EXPECT_EQ(mainTextSize("12", 4, point), 0.0f);
    EXPECT_EQ(mainTextSize("12", -1, point), 0.0f);
    EXPECT_EQ(mainTextSize("10,5", 0, comma), 10.5f);
    EXPECT_EQ(fontSizeRows().size(), 15);
    EXPECT_EQ(sizeUnitNames(), QStringList({"Points", "Picas", "Inches", "Cm"}));
}
