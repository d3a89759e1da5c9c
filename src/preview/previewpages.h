#pragma once
// The preview's pages as plain values: how many there are, which number a page carries, the
// caption that names its printed pages, the document size label and the resolution rows.
// The preview window reads its controls into these; nothing here touches a widget.

#include "job/jobmodel.h"

#include <QString>
#include <QStringList>

namespace quintora {

// A scroll bar holds at most this many pages; a longer run shows its first pages.
constexpr int MaxPreviewPages = 2147483647;

// Preview pages of a run: the span between start and end, both included, divided by the
// increment and rounded up; the direction menu decides which way the span is taken. An
// increment below 1 counts as 1; copies and skipped pages do not enter. At least 1.
int previewPageCount(double start, double end, double increment, CountDirection direction);

// "Page: v", or with more than one copy the range of printed pages that carry page v's number,
// "Page: 4 - 6". Copies are a whole number of at least 0.
QString previewPageCaption(double copies, int page);

// The number that preview page v carries (v = 1 for the first number of the run).
double previewPageNumber(const NumberingOptions &options, int page);

// The document size label: "8.5 x 11.0 inches, tall" (unit row 0) or in centimetres (any other
// row); a square page is "wide".
QString previewDocumentSize(float pageWidth, float pageHeight, int unitRow);

// Rows of the resolution menu: the twelve fixed resolutions, then the current one.
QStringList previewResolutionRows(int masterdpi);
// The row that shows a resolution: its fixed row, else the last row (12).
int previewResolutionRow(int masterdpi);
// The resolution a row sets, or nothing for the last row (which keeps the current one).
std::optional<int> previewResolutionOfRow(int row);

// The unit texts of the options: the margin labels, the rulers' box, the margin fields' reset.
struct PreviewUnitTexts {
    QString topBottom;   // "Inches from top and bottom"
    QString sides;       // "Inches from sides"
    QString rulers;      // "Rulers in inches"
    QString margin;      // "0.5"
};
PreviewUnitTexts previewUnitTexts(bool inches);

// Points per unit that the preview's unit menu writes: 72, or 28.346 for centimetres.
float previewScaleNumber(int unitRow);

} // namespace quintora
