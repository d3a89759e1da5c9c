#include "job/textgeometry.h"

#include <cmath>

namespace quintora {

double alignmentShift(int alignment, double width)
{
    switch (alignment) {
    case 1:
        return -width / 2;
    case 2:
        return -width;
    default:
        return 0;
    }
}

QTransform textPlacement(QPointF anchor, double angleDegrees, int alignment, double width)
{
    // y grows downwards, so a counter-clockwise turn on the page is a negative angle here.
    QTransform t;
    t.translate(anchor.x(), anchor.y());
    // Whole turns dropped first, as the PDF export does, so a huge angle turns the same way in both.
    if (angleDegrees != 0)
        t.rotate(-std::fmod(angleDegrees, 360.0));
    t.translate(alignmentShift(alignment, width), 0);
    return t;
}

} // namespace quintora
