#pragma once
// Page geometry rules: the paper table, orientations, units and the background's centring.
// Sizes are points inside the job; inches or centimetres only in the fields.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace quintora {

// ---- paper table ----

constexpr int paperRowCount = 16;
constexpr int customPaperRow = 15;
constexpr int letterPaperRow = 13;

// The sixteen names of the paper menu, in row order.
QStringList paperNames();
// A row of the table with a size (0 to 14).
bool isPaperRow(int row);
// Sides in inches, single precision. "B5" is 9.83 long when chosen from the paper menu and 9.85
// everywhere else. Rows without a size give 0.
float paperLongSide(int row, bool fromPaperMenu = false);
float paperShortSide(int row);

struct PageSides {
    float width = 0;
    float height = 0;
};
// A paper of the table: portrait puts the short side across.
PageSides arrangePaper(float longSide, float shortSide, bool tall);
// A custom size: portrait puts the smaller side across, landscape the larger.
PageSides arrangeCustom(float width, float height, bool tall);

// ---- units ----

// The unit menu's rows: 1 is centimetres, anything else inches.
constexpr int centimetresUnit = 1;
// points per unit that the main window keeps after a change of its unit
float scaleNumberForUnit(int unitIndex);
// Points per unit of the page setup fields, in double precision.
double pageFieldPointsPerUnit(int unitIndex);

// A length in the page fields' default text form: shortest form, kept to seven significant
// digits so that a converted length reads as a length ("20.9804", not "20.980400123596192").
QString lengthText(double value, const QLocale &locale);

// A side of the paper table as the fields write it: the single-precision inch value, or the
// double-precision product with 2.54 in centimetres.
QString paperSideText(float inches, int unitIndex, const QLocale &locale = QLocale());

// A page side in points as the page setup shows it ("####.00" in the unit).
QString pageSideText(float points, int unitIndex, const QLocale &locale = QLocale());
// Field text to points, double precision; 0 when the text is not a number.
double pageSideFromText(const QString &text, int unitIndex, const QLocale &locale = QLocale());

// The page fields converted on a change of the job's unit.
QString convertPageFieldText(const QString &text, bool toCentimetres, const QLocale &locale = QLocale());

// ---- what a PDF page can hold ----
// Values beyond these are refused where they are typed and left out of an export.

constexpr double minPageSidePoints = 3;
constexpr double maxPageSidePoints = 14400;
constexpr double maxOutsidePagePoints = 14400;  // how far an anchor or offset may lie off the page
constexpr double maxTextSizePoints = 1000;
// A line of text longer than this lies beyond what any page can hold (seventy times the widest
// page); the export leaves it out.
constexpr double maxTextLinePoints = 1'000'000;

// A page side in points from 3 to 14,400.
bool pageSideFits(double points);
// A coordinate in points along a page side of pageSide points, no more than 14,400 points
// outside the page.
bool anchorFits(double points, double pageSide);
// A text size in points, finite and not above 1,000 (0 or below: the main size is used).
bool textSizeFits(double points);
// A number's text as a page places it: anchor (x from the left, y from the top edge) and size in
// points, angle in degrees. The one rule by which the layout, the preview and the export leave a
// position out: the anchor fits, the size fits and the angle is a finite number.
bool placedTextFits(double x, double y, double size, double angle, double pageWidth, double pageHeight);
// A distance along the page in points (a guide, an offset of the guides): finite and no longer
// than the largest page side.
bool distanceFits(double points);

// The job's page as the fields and tools see it: coordinates in the job's unit.
struct PageInUnits {
    double pointsPerUnit = 72;
    double width = 612;   // points
    double height = 792;  // points
    bool leftFits(double units) const { return anchorFits(units * pointsPerUnit, width); }
    bool topFits(double units) const { return anchorFits(units * pointsPerUnit, height); }
};

// ---- background ----

// An arrow step of a background offset field.
QString steppedOffsetText(const QString &text, float step, const QLocale &locale = QLocale());

// The raster resolution (masterdpi) a resolution field's text gives: its whole part, held within
// an int.
int rasterDpiFromText(const QString &text, const QLocale &locale = QLocale());
// What a job file carries for the raster resolution: the field's text while it gives the job's
// resolution, else that resolution (chosen elsewhere, such as in the preview, and not yet shown).
QString rasterDpiText(const QString &fieldText, int masterdpi, const QLocale &locale = QLocale());

struct CentreOffsets {
    double left = 0;
    double down = 0;
};
struct CentringInput {
    float pageWidth = 0;   // points
    float pageHeight = 0;  // points
    float scaleNumber = 72;
    int unitIndex = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    int masterDpi = 300;
    bool isPdf = false;
    int layoutResolution = 1;
};
// The offsets that centre the background on the page, in the job's unit. Nothing when a
// resolution or the scale is below what can be divided by.
std::optional<CentreOffsets> centreBackground(const CentringInput &in);

} // namespace quintora
