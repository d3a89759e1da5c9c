#pragma once
// Draws a PageScene into any painter (a canvas, a QImage, a benchmark) through a PageView,
// straight into the target: no picture of the whole page is made. The page is clipped to its
// rectangle plus its two-pixel shadow, and items outside the visible part are skipped.

#include "job/pagescene.h"
#include "job/pageview.h"

#include <QRect>

class QPainter;

namespace quintora {

struct PageAppearance {
    bool dark = false;
    // The layout canvas's surround, page shadow and canvas border; off for a bare page.
    bool canvasChrome = true;
    // Drop feedback over the canvas: 0 none, 1 a file that can be dropped, 2 one that cannot.
    int dropHover = 0;
    // The target rectangle; empty: the painter's whole device.
    QRect target;
};

// The page's top-left corner in whole target pixels, as the page is drawn.
QPoint pageOriginPixel(const PageView &view);

void paintPage(QPainter &painter, const PageView &view, const PageScene &scene, const PageAppearance &appearance);

// The drop feedback's texts.
QString dropAcceptText();
QString dropRefuseText();

} // namespace quintora
