#pragma once
// The preview's page as plain values and its drawing, with no widget: the mapping of the page
// into the canvas, the scene of one preview page (its frame, caption, rulers, margins,
// background and the 128 position texts, in drawing order) and the painter that draws a scene
// onto any QPainter (the preview canvas, a QImage in tests, the benchmark).

#include "job/jobmodel.h"
#include "job/numbertext.h"
#include "job/pagescene.h"
#include "job/pageview.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace quintora {

// Where the page lies in the canvas and at what scale.
struct PreviewView {
    enum class Shape { Portrait, Landscape, Square };
    Shape shape = Shape::Portrait;
    double canvasWidth = 0, canvasHeight = 0;
    double pageWidth = 0, pageHeight = 0;   // points
    double fitWidth = 0, fitHeight = 0;     // the fit box
    double scale = 0;                       // pixels per point
    double pixelWidth = 0, pixelHeight = 0; // the page in pixels
    QPointF origin;                         // the page's top-left corner in the canvas
    // False for a page with a side of 0 or less: only the surround and the caption are drawn.
    bool drawable() const { return scale > 0 && pixelWidth > 0 && pixelHeight > 0; }
    // The page picture: the page and its 2-pixel shadow, in canvas pixels.
    QRectF pageRect() const;
    // The same mapping as the shared renderer's view (points per unit as given).
    PageView pageView(double unitPoints) const;
};

// The fit of a page of W x H points into a canvas of Cw x Ch pixels: the fit box is Ch - 75
// high and, for a portrait page, Cw - 50 wide; a landscape or square page fits a box 750 wide
// (Cw - 50 on a canvas under 802). A square page is 525 pixels a side. The page's top edge sits
// 17 pixels down for a portrait page; other pages are centred, 11 pixels above the middle.
PreviewView previewView(int canvasWidth, int canvasHeight, float pageWidth, float pageHeight);

// The background's size in the preview: its pixels taken at `density` per inch, times the
// view's scale, truncated. A density of 71 or less counts as 72. Empty when under one pixel.
QSize previewBackgroundSize(QSize picture, double density, double scale);

// One preview page: the page as the shared renderer draws it (a PageView and a PageScene in page
// points: white page, background, texts, shadow, rulers, margins, outline) and the canvas around
// it (surround, caption box, the window's left edge, the caption), which is drawn first so that
// the page covers the caption box where a page reaches it.
struct PreviewScene {
    PreviewView view;
    PageView page;
    PageScene scene;
    QRectF captionBox;     // canvas pixels; the paint widens it for a caption that needs more
    QString caption;
    bool dark = false;
};

// How the texts look: the main window's text style, as plain values.
struct PreviewTextStyle {
    QStringList families;           // family names of the installed fonts, by font row
    int fontRow = -1;               // the main font's row
    QString mainFontName;           // the main font's PostScript name (its style words)
    bool multipleFonts = false;
    QList<int> overrideIndex;       // per row, the override font's index in families
    QString micrFamily;
    QColor color = Qt::black;
    int alignment = 0;
};

// Everything one preview page is built from.
struct PreviewPage {
    JobSnapshot job;
    int page = 1;                   // preview page v
    float pageWidth = 612, pageHeight = 792;
    float scalenumber = 72;         // points per job unit
    PreviewTextStyle style;
    bool showPositions = false;
    bool showBackground = false;
    bool showRulers = true;
    bool showMargins = true;
    double sideMargin = 0.25, topMargin = 0.25;   // job units
    double backgroundLeft = 0, backgroundTop = 0; // job units
    QString caption;
    bool dark = false;
};

// The family and style a row is drawn in.
struct PreviewFont {
    QString family;
    int style = 0;   // style code
};
PreviewFont previewFont(const PreviewTextStyle &style, NumberType type, int row, const QString &fontOverride);

// The texts of page v for every row (position labels when asked), from the number text rule.
QStringList previewTexts(const PreviewPage &page, const NumberTextRun &run);

// The scene of one page on a canvas of the given size. `background` is the prepared picture
// (already at the view's scale); it is drawn at its own size when asked for and not null.
PreviewScene previewScene(const PreviewPage &page, const NumberTextRun &run, int canvasWidth, int canvasHeight,
                          const QImage &background);

// Draws the canvas around the page, then the page through paintPage().
void paintPreview(QPainter &painter, const PreviewScene &scene);

// The texts of a scene, in drawing order.
std::vector<SceneText> sceneTexts(const PageScene &scene);

} // namespace quintora
