/*
 * Turns the preview's settings into page counts, captions, size labels and resolution menu rows
 * with plain arithmetic and no widgets. The twelve-entry kResolutions table supplies the fixed
 * rows of the resolution menu.
 */
#include "preview/previewpages.h"

#include "ui/numberformat.h"

#include <cmath>

namespace quintora {

namespace {
constexpr int kResolutions[] = {72, 150, 240, 300, 360, 600, 720, 1200, 1440, 1600, 1800, 2400};
constexpr int kResolutionCount = int(std::size(kResolutions));
} // namespace

int previewPageCount(double start, double end, double increment, CountDirection direction)
{
    const double step = displayIncrement(increment);
    // The span includes both ends: start 1 and end 10 counted upward give 10, and with a step of 3
    // the count is ceil(10/3) = 4. abs keeps the count positive when the run is counted the other
    // way.
    const double span = direction == CountDirection::Down ? start - end + 1 : end - start + 1;
    const double pages = std::ceil(std::abs(span / step));
    // A non-finite result or a count below 1 gives one page.
    if (!std::isfinite(pages) || pages < 1)
        return 1;
    if (pages >= double(MaxPreviewPages))
        return MaxPreviewPages;
    return int(pages);
}

QString previewPageCaption(double copies, int page)
{
    const double c = wholeCopies(copies);
    if (c > 1) {
        // With 3 copies, page 2 starts at 2*3-3+1 = 4 and ends at 4+3-1 = 6.
        const double first = double(page) * c - c + 1;
        return QStringLiteral("Page: ") + numberText(first) + QStringLiteral(" - ") + numberText(first + c - 1);
    }
    return QStringLiteral("Page: ") + QString::number(page);
}

double previewPageNumber(const NumberingOptions &options, int page)
{
    return NumberRun(options).number(double(page));
}

QString previewDocumentSize(float pageWidth, float pageHeight, int unitRow)
{
    const bool inches = unitRow == 0;
    // The divisor is 72 points per inch, or 28.346457 points per centimetre (72 / 2.54).
    const float divisor = inches ? 72.0f : 28.346457f;
    const QString unit = inches ? QStringLiteral(" inches, ") : QStringLiteral(" cm, ");
    const QString orientation = pageHeight > pageWidth ? QStringLiteral("tall") : QStringLiteral("wide");
    const QString pattern = QStringLiteral("#.0");
    return formatMask(double(pageWidth / divisor), pattern) + QStringLiteral(" x ")
        + formatMask(double(pageHeight / divisor), pattern) + unit + orientation;
}

QStringList previewResolutionRows(int masterdpi)
{
    QStringList rows;
    for (int dpi : kResolutions)
        rows << QString::number(dpi);
    rows << QString::number(masterdpi);
    return rows;
}

int previewResolutionRow(int masterdpi)
{
    for (int row = 0; row < kResolutionCount; ++row)
        if (kResolutions[row] == masterdpi)
            return row;
    // An unlisted resolution maps to row 12, the extra row that previewResolutionRows appends
    // holding that resolution itself; a resolution of 300 gives row 3.
    return kResolutionCount;
}

std::optional<int> previewResolutionOfRow(int row)
{
    if (row >= 0 && row < kResolutionCount)
        return kResolutions[row];
    return std::nullopt;
}

PreviewUnitTexts previewUnitTexts(bool inches)
{
    if (inches)
        return {QStringLiteral("Inches from top and bottom"), QStringLiteral("Inches from sides"),
                QStringLiteral("Rulers in inches"), QStringLiteral("0.5")};
    return {QStringLiteral("Centimeters from top and bottom"), QStringLiteral("Centimeters from sides"),
            QStringLiteral("Rulers in centimeters"), QStringLiteral("1.27")};
}

float previewScaleNumber(int unitRow) { return unitRow == 0 ? 72.0f : 28.346f; }

} // namespace quintora
