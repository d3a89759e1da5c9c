#pragma once
// Where a line of text stands: one rule for the PDF export, the layout view and the preview.
// The baseline passes through the anchor; left, centre and right alignment put the start, the
// middle or the end of the baseline on the anchor, at every angle; the angle turns the text
// counter-clockwise about the anchor.

#include <QPointF>
#include <QTransform>

namespace quintora {

// Distance along the baseline from the anchor to the text's start: 0 for left, -width / 2 for
// centre, -width for right. An alignment outside 0..2 counts as left.
double alignmentShift(int alignment, double width);

// Maps text coordinates (origin at the start of the baseline, x along the baseline, y down)
// onto a y-down target where the anchor lies at `anchor`.
QTransform textPlacement(QPointF anchor, double angleDegrees, int alignment, double width);

} // namespace quintora
