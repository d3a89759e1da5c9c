#pragma once
// What one page shows, in page points: filled rectangles, lines, pictures and texts, listed in
// the order they are drawn. A builder decides the order; paintPage() draws any scene.
// layoutScene() builds the Quick Layout's page from plain values: the background, the guides,
// the page frame, every placed position's number and the placement preview.

#include "job/jobmodel.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <variant>
#include <vector>

namespace quintora {

struct SceneFill {
    QRectF rect;             // points
    QColor color;
    bool outline = false;    // a one-pixel frame along the rectangle's whole pixels instead of a fill
};

struct SceneLine {
    QLineF line;             // points
    QColor color;
    double widthPx = 1;      // pen width in target pixels, whatever the scale
};

struct ScenePicture {
    QImage image;
    QRectF rect;             // points; a picture already at the target's scale is copied pixel for pixel
};

struct SceneText {
    QString text;
    QString family;          // empty: the default font
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double size = 0;         // points; 0 draws nothing
    double extraPixels = 0;  // added to the size in target pixels (the MICR line's one pixel)
    QPointF anchor;          // points
    double angle = 0;        // degrees, counter-clockwise
    int alignment = 0;       // 0 left, 1 centre, 2 right
    QColor color = Qt::black;
};

using SceneItem = std::variant<SceneFill, SceneLine, ScenePicture, SceneText>;

struct PageScene {
    QSizeF pageSize;                 // points
    std::vector<SceneItem> items;    // in drawing order
};

// ---- the Quick Layout's page ----

struct LayoutGuides {
    float toprulerval = 0;           // evenly spaced horizontal rulers
    float leftrulerval = 0;          // evenly spaced vertical rulers
    float vert_ruleroffset = 0;      // job unit
    float hor_ruleroffset = 0;
    bool marginBounds = false;       // the evenly spaced rulers divide the area inside the margins
    float marginval = 0.25f;         // job unit
    bool marginBox = false;
    bool grid = false;
    std::array<float, 37> rulers{};  // 0..15 from the left, 16..31 from the top; 0 is empty
};

struct LayoutTextStyle {
    QStringList families;            // family names of the installed fonts (font menu order)
    int mainFont = -1;               // selected row of the font menu
    QString mainFontName;            // its text: the style words of rows without an override
    bool multipleFonts = false;
    QList<int> customFontIndex;      // per row: the override font's index
    QString micrFamily;
    QColor color = Qt::black;
    int alignment = 0;
};

struct LayoutPointer {
    bool over = false;               // the pointer is over the canvas
    bool alt = false;                // Alt held: no preview
    QPointF page;                    // the pointer's place in page points
    int selectedRow = -1;
};

struct LayoutSceneInputs {
    JobSnapshot job;
    QSizeF pageSize;                 // points
    double unitPoints = 72;
    LayoutTextStyle style;
    LayoutGuides guides;
    LayoutPointer pointer;
    QImage background;               // the background at the view's scale (or part of it); null: none
    QRectF backgroundRect;           // where it lies, points
    bool dark = false;
};

// The family of a row's number: the main font, or the row's override while multiple fonts are
// on and its cell does not read "No"; an index outside the list gives the first family.
QString layoutFamily(const LayoutTextStyle &style, const QString &fontOverride, int row);

PageScene layoutScene(const LayoutSceneInputs &in);

} // namespace quintora
