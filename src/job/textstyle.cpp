/*
 * Reads a font's style from the words in its name, supplies the fixed rows of the style, size and
 * unit menus, and converts a typed size into points so the size check always works in one unit.
 */
#include "job/textstyle.h"

#include "job/pagesetup.h"

#include "ui/numberformat.h"

namespace quintora {

int fontstylecode(const QString &fontName)
{
    // The order matters: the combined words first, so "Bold Italic" is not taken for italic.
    static const struct {
        const char *word;
        int code;
    } tests[] = {
        {"BoldItalic", StyleBoldItalic}, {"Bold Italic", StyleBoldItalic},
        {"BoldOblique", StyleBoldItalic}, {"Bold Oblique", StyleBoldItalic},
        {"Underline", StyleUnderline}, {"Italic", StyleItalic}, {"Bold", StyleBold},
        {"Normal", StylePlain}, {"Oblique", StyleItalic},
    };
    // The first word found wins: "Arial Underline Bold" gives StyleUnderline, because Underline is
    // tested before Bold.
    for (const auto &test : tests) {
        if (fontName.contains(QLatin1String(test.word), Qt::CaseInsensitive))
            return test.code;
    }
    return StylePlain;
}

QStringList styleNames()
{
    return {QStringLiteral("Normal"), QStringLiteral("Italic"), QStringLiteral("Bold"),
            QStringLiteral("Bold Italic"), QStringLiteral("Underline")};
}

QStringList fontSizeRows()
{
    return {"9", "10", "11", "12", "13", "14", "18", "24", "36", "48", "64", "72", "96", "144", "288"};
}

QStringList sizeUnitNames()
{
    return {QStringLiteral("Points"), QStringLiteral("Picas"), QStringLiteral("Inches"),
            QStringLiteral("Cm")};
}

float mainTextSize(const QString &sizeText, int unitRow, const QLocale &locale)
{
    const float value = float(textToNumber(sizeText, locale));
    // Factors per row are points 1, picas 12, inches 72 and centimetres 28.346. For example, "2"
    // in row 2 gives 144 points.
    switch (unitRow) {
    case 0: return value;
    case 1: return value * 12.0f;
    case 2: return value * 72.0f;
    case 3: return float(double(value) * 28.346);
    default: return 0.0f;
    }
}

bool mainTextSizeFits(const QString &sizeText, int unitRow)
{
    // The size is converted to points first, so the same limit holds whatever unit row was picked.
    return textSizeFits(double(mainTextSize(sizeText, unitRow)));
}

} // namespace quintora
