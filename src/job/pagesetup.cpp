/*
 * Holds the paper table and converts page lengths between the job's points and the fields' inches
 * or centimetres, as numbers and as text. Paper rows give inch sides that arrangePaper() or
 * arrangeCustom() orient. centreBackground() offsets a raster background to the page's centre, and
 * the fit checks bound what a PDF page may hold.
 */
#include "job/pagesetup.h"

#include "ui/numberformat.h"

#include <array>
#include <cmath>

namespace quintora {

namespace {

struct Paper {
    const char *name;
    float longSide;
    float shortSide;
};

// Long and short sides in inches, in paper menu order; the Custom row has no size and isPaperRow()
// leaves it out.
constexpr std::array<Paper, paperRowCount> papers = {{
    {"A3", 16.54f, 11.69f},
    {"A4", 11.69f, 8.26f},
    {"A5", 8.26f, 5.83f},
    {"B5", 9.85f, 6.93f},
    {"B5 JIS", 10.12f, 7.17f},
    {"Envelope #10", 9.5f, 4.12f},
    {"Envelope Choukei 3", 9.25f, 4.72f},
    {"Envelope DL", 8.67f, 4.33f},
    {"ROC 16k", 10.75f, 7.75f},
    {"Super B/A3", 19.0f, 13.0f},
    {"Tabloid", 17.0f, 11.0f},
    {"Tabloid Extra", 18.0f, 12.0f},
    {"US Legal", 14.0f, 8.5f},
    {"US Letter", 11.0f, 8.5f},
    {"SRA3", 17.7f, 12.6f},
    {"Custom", 0.0f, 0.0f},
}};

constexpr int b5Row = 3;

} // namespace

QStringList paperNames()
{
    QStringList names;
    for (const auto &paper : papers)
        names << QString::fromLatin1(paper.name);
    return names;
}

bool isPaperRow(int row) { return row >= 0 && row < customPaperRow; }

float paperLongSide(int row, bool fromPaperMenu)
{
    if (!isPaperRow(row))
        return 0.0f;
    if (row == b5Row && fromPaperMenu)
        return 9.83f;
    return papers[size_t(row)].longSide;
}

float paperShortSide(int row) { return isPaperRow(row) ? papers[size_t(row)].shortSide : 0.0f; }

PageSides arrangePaper(float longSide, float shortSide, bool tall)
{
    return tall ? PageSides{shortSide, longSide} : PageSides{longSide, shortSide};
}

PageSides arrangeCustom(float width, float height, bool tall)
{
    const float smaller = std::min(width, height);
    const float larger = std::max(width, height);
    return tall ? PageSides{smaller, larger} : PageSides{larger, smaller};
}

float scaleNumberForUnit(int unitIndex)
{
    // Centimetres give 72 / 2.54, about 28.35 points per unit; every other row, inches included,
    // gives 72.
    return unitIndex == centimetresUnit ? float(72.0 / 2.54) : 72.0f;
}

// Here only row 0 is inches and any other row counts as centimetres, with 72 / 2.54 written out to
// double precision.
double pageFieldPointsPerUnit(int unitIndex) { return unitIndex == 0 ? 72.0 : 28.3464566929; }

QString lengthText(double value, const QLocale &locale) { return defaultNumberText(value, locale); }

QString paperSideText(float inches, int unitIndex, const QLocale &locale)
{
    if (unitIndex == 0)
        return floatText(inches, locale);
    return lengthText(double(inches) * 2.54, locale);
}

QString pageSideText(float points, int unitIndex, const QLocale &locale)
{
    return formatMask(double(points) / pageFieldPointsPerUnit(unitIndex), QStringLiteral("####.00"), locale);
}

double pageSideFromText(const QString &text, int unitIndex, const QLocale &locale)
{
    return textToNumber(text, locale) * pageFieldPointsPerUnit(unitIndex);
}

QString convertPageFieldText(const QString &text, bool toCentimetres, const QLocale &locale)
{
    // The typed value is cut to single precision before the conversion in double. For example,
    // "8.5" inches becomes 21.59 centimetres, and centimetres go back by dividing by 2.54.
    const float value = float(textToNumber(text, locale));
    return lengthText(toCentimetres ? double(value) * 2.54 : double(value) / 2.54, locale);
}

QString steppedOffsetText(const QString &text, float step, const QLocale &locale)
{
    const float value = float(textToNumber(text, locale));
    return floatText(value + step, locale);
}

int rasterDpiFromText(const QString &text, const QLocale &locale)
{
    const double value = std::trunc(textToNumber(text, locale));
    // Only the whole part counts, held to plus or minus a billion before the int cast: "300.9"
    // gives 300 and "-2.5" gives -2.
    return value > 1e9 ? 1000000000 : value < -1e9 ? -1000000000 : int(value);
}

QString rasterDpiText(const QString &fieldText, int masterdpi, const QLocale &locale)
{
    // A field that parses to the job's resolution keeps its own text, so "300.0" stays as typed
    // while the job is at 300.
    return rasterDpiFromText(fieldText, locale) == masterdpi ? fieldText : QString::number(masterdpi);
}

std::optional<CentreOffsets> centreBackground(const CentringInput &in)
{
    // A resolution of 0 is allowed in the field while typing; never divide by it.
    if (in.masterDpi < 1 || in.scaleNumber <= 0 || (in.isPdf && in.layoutResolution < 1))
        return std::nullopt;
    // A PDF background's pixel size is divided by layoutResolution as well as by masterDpi.
    const float r = in.isPdf ? float(in.layoutResolution) : 1.0f;
    const float pageW = in.pageWidth / in.scaleNumber;
    const float pageH = in.pageHeight / in.scaleNumber;
    const double perPixel = in.unitIndex == 0 ? (1.0 / r) : (1.0 / r) * 2.54;
    // Pixels over dots per inch give inches, times 2.54 for centimetres. For example, 1500 x 1500
    // pixels at 300 dpi on a 612 x 792-point page in inches make a 5-inch square, so left is (8.5
    // - 5) / 2 = 1.75 and down is (11 - 5) / 2 = 3. A larger picture gives negative offsets.
    const float w = float(in.pixelWidth * perPixel / in.masterDpi);
    const float h = float(in.pixelHeight * perPixel / in.masterDpi);
    return CentreOffsets{double(pageW - w) * 0.5, double(pageH - h) * 0.5};
}

// ---- what a PDF page can hold ----

bool pageSideFits(double points)
{
    return points >= minPageSidePoints && points <= maxPageSidePoints;
}

bool anchorFits(double points, double pageSide)
{
    return std::isfinite(points) && points >= -maxOutsidePagePoints && points <= pageSide + maxOutsidePagePoints;
}

bool textSizeFits(double points)
{
    // There is no lower bound: zero and negative sizes pass.
    return std::isfinite(points) && points <= maxTextSizePoints;
}

bool placedTextFits(double x, double y, double size, double angle, double pageWidth, double pageHeight)
{
    return anchorFits(x, pageWidth) && anchorFits(y, pageHeight) && textSizeFits(size) && std::isfinite(angle);
}

bool distanceFits(double points)
{
    return std::isfinite(points) && std::fabs(points) <= maxPageSidePoints;
}

} // namespace quintora
