/*
 * Holds the widget-free rules behind the position tools and font windows, working on texts and
 * numbers. Numbers are read with textToNumber in the given locale and written back with
 * defaultNumberText. Several rules narrow values to float before computing, so their results carry
 * single-precision rounding. The pattern functions share PatternParameters: patternParameters
 * builds it, patternFits and patternFitsPage check a run, and patternRows produces the texts.
 */
#include "tools/toolrules.h"
#include "job/jobmodel.h"

#include "job/textstyle.h"
#include "ui/numberformat.h"

#include <cmath>

namespace quintora {

namespace {
// patternFits and patternDoesNotFitMessage both take the table's size from this constant.
constexpr int TableRows = quintora::PositionCount;

// Narrowing to float turns a value beyond float's range into infinity.
float single(const QString &text, const QLocale &locale) { return float(textToNumber(text, locale)); }
} // namespace

float roundStep(int stepIndex)
{
    static const float steps[] = {0.05f, 0.1f, 0.25f, 0.5f, 1.0f};
    // Any index outside 0 to 4 gives 0, which roundedCell treats as "leave the cell alone".
    return stepIndex >= 0 && stepIndex < 5 ? steps[stepIndex] : 0.0f;
}

std::optional<QString> roundedCell(const QString &cell, int stepIndex, const QLocale &locale)
{
    const float s = roundStep(stepIndex);
    const double read = textToNumber(cell, locale);
    // The negated test also rejects NaN, so zero, negative and unreadable cells stay unchanged.
    if (!(read > 0) || s <= 0)
        return std::nullopt;
    const float v = float(read);
    // A positive value above float's range becomes infinite here and is left unrounded.
    if (!std::isfinite(v))
        return std::nullopt;
    // The quotient in double from the single-precision step and value, an exact half upward.
    const double q = (1.0 / double(s)) * double(v);
    // For example, 0.125 at step 0.25 gives q = 4 × 0.125 = 0.5, floor(1.0) = 1, so the text is
    // that of 0.25.
    const double whole = std::floor(q + 0.5);
    return defaultNumberText(whole * double(s), locale);
}

QString tooLargeForPageMessage() { return QStringLiteral("That value is too large for a page."); }

std::optional<QString> shiftedAddCell(const QString &cell, const QString &amount, bool subtract,
                                      const QLocale &locale)
{
    const double a = textToNumber(cell, locale);
    const double d = textToNumber(amount, locale);
    const double e = subtract ? -d : d;
    if (!sumFits(a, e))
        return std::nullopt;
    // Subtracting 5 from 3 gives -2, which is written as 0.
    double c = a + e;
    if (c < 0)
        c = 0;
    return defaultNumberText(c, locale);
}

PatternSteps pairSteps(const QString &leftA, const QString &topA, const QString &leftB, const QString &topB,
                       const QLocale &locale)
{
    PatternSteps steps;
    // Both operands are floats, so 1.3 - 1.1 yields a step of about 0.1999999 rather than 0.2.
    steps.height = single(topB, locale) - single(topA, locale);
    steps.width = single(leftB, locale) - single(leftA, locale);
    return steps;
}

QString stepText(float step) { return defaultNumberText(double(step), QLocale()); }

PatternParameters patternParameters(const QString &startLeft, const QString &startTop, const QString &stepWidth,
                                    const QString &stepHeight, int count, bool horizontalPattern,
                                    bool verticalPattern, const QLocale &locale)
{
    PatternParameters p;
    p.startLeft = single(startLeft, locale);
    p.startTop = single(startTop, locale);
    p.stepWidth = single(stepWidth, locale);
    p.stepHeight = single(stepHeight, locale);
    p.count = count;
    p.horizontalPattern = horizontalPattern;
    p.verticalPattern = verticalPattern;
    return p;
}

namespace {
// Row `steps` steps beyond the start; a "fixed" axis keeps its single-precision start.
PatternRow rowAt(const PatternParameters &p, int steps)
{
    // A pattern axis computes k × step + start in double from the float inputs. A fixed axis
    // writes the start unchanged for every row.
    auto axis = [steps](bool pattern, float start, float step) {
        return pattern ? defaultNumberText(double(steps) * double(step) + double(start), QLocale())
                       : defaultNumberText(double(start), QLocale());
    };
    return {axis(p.horizontalPattern, p.startLeft, p.stepWidth), axis(p.verticalPattern, p.startTop, p.stepHeight)};
}
} // namespace

std::vector<PatternRow> patternRows(const PatternParameters &p)
{
    std::vector<PatternRow> rows;
    // A count of 0 or below yields no rows.
    for (int k = 0; k < p.count; ++k)
        rows.push_back(rowAt(p, k));
    return rows;
}

bool patternFits(int targetRow, int count)
{
    // With 128 rows, a start at index 120 with a count of 8 ends at 127 and fits; a count of 9
    // does not. The target -1 is rejected.
    return targetRow >= 0 && count >= 1 && targetRow + count - 1 <= TableRows - 1;
}

bool patternFitsPage(const PatternParameters &p, const PageInUnits &page)
{
    for (int k = 0; k < p.count; ++k) {
        // Uses the same arithmetic as rowAt, so the values checked are the values patternRows
        // writes.
        const double left = p.horizontalPattern ? double(k) * double(p.stepWidth) + double(p.startLeft) : p.startLeft;
        const double top = p.verticalPattern ? double(k) * double(p.stepHeight) + double(p.startTop) : p.startTop;
        if (!page.leftFits(left) || !page.topFits(top))
            return false;
    }
    return true;
}

QString patternDoesNotFitMessage(int count)
{
    return QStringLiteral("The pattern does not fit: choose a row from 1 to %1 in \"What row do you want to "
                          "insert the data?\"")
        .arg(TableRows + 1 - count);
}

int firstChoiceRow(const QStringList &names)
{
    for (int row = 0; row < names.size(); ++row)
        if (!names[row].startsWith(QLatin1Char('.')))
            return row;
    // When every name begins with "." the last row is chosen; an empty list gives 0 - 1 = -1.
    return int(names.size()) - 1;
}

float fontBrowserSize(const QString &sizeText)
{
    const float size = float(textToNumber(sizeText));
    // The negated test maps NaN to 0 as well.
    if (!(size > 0))
        return 0;
    return size > 1000 ? 1000.0f : size;
}

// For example, a 40-high box and size 12 give 20 + 6 = 26.
double fontBrowserBaseline(double boxHeight, float size) { return boxHeight * 0.5 + double(size) * 0.5; }

FontSwitches fontSwitches(const QString &fontName)
{
    switch (fontstylecode(fontName)) {
    case StyleBoldItalic:
        return {true, true, false};
    case StyleUnderline:
        return {false, false, true};
    case StyleItalic:
        return {false, true, false};
    case StyleBold:
        return {true, false, false};
    default:
        // Any other style code gives all three switches off.
        return {};
    }
}

} // namespace quintora
