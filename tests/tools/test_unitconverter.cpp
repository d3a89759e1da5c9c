/*
 * Tests the length converter. convertAll reads a typed length and gives seven rows, in the order
 * inches, feet, millimetres, centimetres, metres, points and picas, each with three decimals;
 * otherwise it refuses with a hint. convertedLength converts a length already read by
 * parseTypedLength into a single unit. The cases fix how the leading number is read, where results
 * stay exact and how they round, the size limit, and which decimal separator the locale writes.
 */
#include "tools/unitconversion.h"

#include "support/testhelpers.h"
#include <gtest/gtest.h>

using namespace quintora;

namespace {
// German writes a decimal comma, so results in this locale come back as "0,000" and "63,500".
QLocale commaLocale() { return QLocale(QLocale::German, QLocale::Germany); }
}

TEST(UnitConverter, ExactFigures)
{
    const QLocale c = QLocale::c();
    // Each row follows from the inch: 10 in is 254 mm and 720 points, and 1 ft is 12 in, 864
    // points and 72 picas. The -2.5 in case gives -0.0635 m, which rounds away from zero to
    // -0.064.
    struct Case {
        const char *text;
        LengthUnit from;
        QStringList expected;
    } cases[] = {
        {"10", LengthUnit::Inches, {"10.000", "0.833", "254.000", "25.400", "0.254", "720.000", "60.000"}},
        {"1", LengthUnit::Feet, {"12.000", "1.000", "304.800", "30.480", "0.305", "864.000", "72.000"}},
        {"-2.5", LengthUnit::Inches, {"-2.500", "-0.208", "-63.500", "-6.350", "-0.064", "-180.000", "-15.000"}},
    };
    for (const Case &k : cases)
        EXPECT_EQ(convertAll(QString::fromLatin1(k.text), k.from, c), k.expected) << k.text;

    // On its own, convertedLength converts any parsed value, even the 2.8e15 points that
    // convertAll refuses below. Also, "-0.0001" rounds to "0.000" with no minus sign.
    struct One {
        const char *text;
        LengthUnit from, to;
        const char *expected;
    } ones[] = {
        {"120000", LengthUnit::Inches, LengthUnit::Feet, "10000.000"},   // the seven-digit factor gave 9999.996
        {"10000", LengthUnit::Centimetres, LengthUnit::Inches, "3937.008"},
        {"123456789", LengthUnit::Inches, LengthUnit::Inches, "123456789.000"},
        {"1", LengthUnit::Points, LengthUnit::Millimetres, "0.353"},
        {"1", LengthUnit::Picas, LengthUnit::Millimetres, "4.233"},
        {"999999999999.999999", LengthUnit::Metres, LengthUnit::Points, "2834645669291338.580"},
        {"-0.0001", LengthUnit::Inches, LengthUnit::Inches, "0.000"},
    };
    for (const One &k : ones) {
        const auto length = parseTypedLength(QString::fromLatin1(k.text), c);
        // ASSERT ends the case before *length is read when parsing fails.
        ASSERT_TRUE(length) << k.text;
        EXPECT_EQ(convertedLength(*length, k.from, k.to, c), QString::fromLatin1(k.expected)) << k.text;
    }
}

TEST(UnitConverter, ReadsTheNumberAtTheStartOfTheText)
{
    const QLocale c = QLocale::c();
    // Texts that do not begin with a number, such as a lone sign, a lone separator or a bare
    // exponent, are refused. The refusal text is exactly the locale's input hint.
    for (const char *bad : {"abc", "in 12", "--1", "-", ".", ",", "e3", "+"}) {
        QString refusal;
        EXPECT_FALSE(convertAll(QString::fromLatin1(bad), LengthUnit::Inches, c, &refusal)) << bad;
        EXPECT_EQ(refusal, lengthInputHint(c)) << bad;
    }
    // Numbers of any length convert, exactly, below 10^15 in every unit.
    struct Length {
        // Worked figures: "1E3mm" in feet is 1000 ft, or 12000 in, and "127e-4" mm is 0.0005 in,
        // which rounds up to 0.001, while a value just under that half gives 0.000. An exponent
        // with no digits ("1e") is dropped. A zero, or a hugely negative exponent, gives 0 instead
        // of a refusal. 999999999999999 points / 72 = 13888888888888.875 in.
        const char *text;
        LengthUnit from;
        const char *inches;   // the inches row, or the refusal
    } lengths[] = {
        // Any other character ends the number, as in every number field.
        {"12abc", LengthUnit::Inches, "12.000"},
        {"12 in", LengthUnit::Inches, "12.000"},
        {"1 2", LengthUnit::Inches, "1.000"},
        {"1.2.3", LengthUnit::Inches, "1.200"},
        {"1,2,3", LengthUnit::Inches, "1.200"},
        {"+5", LengthUnit::Inches, "5.000"},
        {"1e3", LengthUnit::Inches, "1000.000"},
        {"1E3mm", LengthUnit::Feet, "12000.000"},
        {"2,5e1", LengthUnit::Inches, "25.000"},
        {"-1.5e-2", LengthUnit::Inches, "-0.015"},
        {"0.0127e0", LengthUnit::Millimetres, "0.001"},
        {"127e-4", LengthUnit::Millimetres, "0.001"},                      // exact through the exponent
        {"1e", LengthUnit::Inches, "1.000"},
        {"000.0012e3", LengthUnit::Inches, "1.200"},
        {"1e12", LengthUnit::Inches, "1000000000000.000"},
        {"1e15", LengthUnit::Inches, "Result too large"},
        {"1e999999999999", LengthUnit::Inches, "Result too large"},
        {"0e999999999999", LengthUnit::Inches, "0.000"},
        {"5e-999999999999", LengthUnit::Inches, "0.000"},
        {"1234567890123", LengthUnit::Inches, "1234567890123.000"},
        {" 1 ", LengthUnit::Inches, "1.000"},
        {"1.1234567", LengthUnit::Inches, "1.123"},
        {"2,5", LengthUnit::Inches, "2.500"},        // a comma is a decimal separator in every locale
        {"0.0005", LengthUnit::Inches, "0.001"},
        {"-0.0005", LengthUnit::Inches, "-0.001"},
        {"0.000499999999999999999999999999", LengthUnit::Inches, "0.000"},
        {"0.0127", LengthUnit::Millimetres, "0.001"},                       // exactly half a thousandth
        {"0.012699999999999999999999999999", LengthUnit::Millimetres, "0.000"},
        {"00012", LengthUnit::Feet, "144.000"},
        {"999999999999999", LengthUnit::Points, "13888888888888.875"},
        {"1000000000000000", LengthUnit::Inches, "Result too large"},
        {"999999999999.999999", LengthUnit::Metres, "Result too large"},   // 2.8e15 points
    };
    for (const Length &k : lengths) {
        QString refusal;
        const auto values = convertAll(QString::fromLatin1(k.text), k.from, c, &refusal);
        // A refused text gives no values, so the comparison then uses the refusal text, which is
        // "Result too large" for the oversized cases.
        EXPECT_EQ(values ? values->at(0) : refusal, QString::fromLatin1(k.inches)) << k.text;
    }
    // A cleared field reads 0.000 in every row, with the locale's separator.
    for (const char *empty : {"", "  "})
        EXPECT_EQ(convertAll(QString::fromLatin1(empty), LengthUnit::Feet, c), QStringList(7, "0.000")) << empty;
    // An empty QString reads like a cleared field and gives seven zero rows, written with the
    // locale's comma.
    EXPECT_EQ(convertAll(QString(), LengthUnit::Inches, commaLocale()), QStringList(7, "0,000"));
    EXPECT_EQ(lengthInputHint(c), QStringLiteral("Type a number, such as 12 or 2.5"));

    // Results use the locale's separator.
    const QLocale comma = commaLocale();
    // In German, "2,5" reads as 2.5 in, which is 63.5 mm, and it is written back with a comma.
    const auto values = convertAll(QStringLiteral("2,5"), LengthUnit::Inches, comma);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->at(2), QStringLiteral("63,500"));
    // A point is still read as a decimal separator in a locale that writes a comma.
    EXPECT_TRUE(convertAll(QStringLiteral("2.5"), LengthUnit::Inches, comma));
    // The example number in the hint uses the locale's own separator.
    EXPECT_EQ(lengthInputHint(comma), QStringLiteral("Type a number, such as 12 or 2,5"));
}
