#pragma once
// The numbered PDF export as plain values and one loop: the window methods read the job once
// into an ExportSnapshot, and writeNumberedPdf() drives the PDF layer from it, never reading a
// control per page.

#include "job/jobmodel.h"

#include <QColor>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quintora {

class PdfLibrary;

enum class BackgroundKind { None, Pdf, Raster };

// No background while the path is empty; a PDF when the text after the last "." of the file
// name is "pdf" in any case; a raster picture otherwise.
BackgroundKind backgroundKind(const QString &backgroundPath, const QString &fileName);

// The font a position prints in: check mode sets the MICR line in the MICR font and the cheque
// number in the main font; otherwise the override cell names the font while multiple fonts are
// on and the cell does not read "No".
QString positionFont(NumberType type, int row, const QString &fontOverride, bool multipleFonts,
                     const QString &mainFont, const QString &micrFont);

// Everything the pages of one position need, in points.
struct ExportPosition {
    double x = 0;      // anchor from the left page edge
    double y = 0;      // anchor (baseline) from the top page edge
    double size = 0;   // text size: the row's own, else the main size
    double angle = 0;  // degrees, counter-clockwise
    QString font;
    int style = 0;     // style code from the font's name
    bool printed() const { return x > 0 && y > 0; }
};

// The text style a run reads from the main window, before the positions are placed.
struct ExportTextStyle {
    double unitScale = 72;  // points per job unit
    double mainSize = 24;
    QString mainFont;
    QString micrFont;
    bool multipleFonts = false;
};

struct ExportSnapshot {
    JobSnapshot job;  // numbering options, positions as typed, variable data
    std::array<ExportPosition, PositionCount> positions{};

    double pageWidth = 612;
    double pageHeight = 792;
    QColor textColor = Qt::black;
    int alignment = 0;  // 0 left, 1 centre, 2 right

    BackgroundKind background = BackgroundKind::None;
    QString backgroundFile;
    double backgroundX = 0;   // top-left corner of the background, points from the left edge
    double backgroundY = 0;   // and from the top edge
    double resolution = 300;  // pixels per inch of a raster background
    bool backgroundOnSkipped = false;
};

// Fills snapshot.positions from snapshot.job.positions and the style.
void placePositions(ExportSnapshot &snapshot, const ExportTextStyle &style);

enum class ExportKind { Up, Down, Sample };

// Progress of an export: started() just before the first page of a full export, percent()
// whenever the share of numbers done (the sample: of its copies) reaches 0, 10, ... 90 percent.
// The run reads stop (when given) after every page and ends without a file once it is set; it
// may run on another thread than the one that sets it.
struct ExportProgress {
    std::function<void()> started;
    std::function<void(int)> percent;
    const std::atomic<bool> *stop = nullptr;
    // When given, a written file sets it to the positions it left out (each said in the log).
    std::int64_t *leftOut = nullptr;
};

enum class ExportOutcome {
    Written,          // the file is in place
    BackgroundIssue,  // a background page could not be measured or read: nothing written
    PictureIssue,     // a raster background could not be read or has no resolution: nothing written
    PictureTooLarge,  // a raster background is past the pictures' limits: nothing written
    WriteFailed,      // the file could not be written: nothing replaced the target
    Stopped,          // the user stopped the run: nothing replaced the target
};

// Writes the numbered PDF to path with pdf (whose events the caller has connected): for each
// number of the run and each copy a page with the background and every printed position's
// text, each followed by the skipped pages. The sample writes the first number only. After the
// first number, pages are finished on threads workers (0: one per core; 1: none); the file is
// the same byte for byte whatever their number.
ExportOutcome writeNumberedPdf(PdfLibrary &pdf, const ExportSnapshot &snapshot, ExportKind kind,
                               const QString &path, const ExportProgress &progress = {}, int threads = 0);

// The refusal of a run whose texts hold a character no installed font has, naming the first
// such character and where it comes from (the prefix, the suffix, a data entry); nothing when
// every character prints. Each source is read once, whatever the page count.
std::optional<QString> unprintableTextMessage(const ExportSnapshot &snapshot);

// Whether every number the printed positions carry stays exact: each Add on the run within 2^53
// (a job file may carry an Add the cell would refuse).
bool printedNumbersFit(const ExportSnapshot &snapshot);

// A position whose font is not installed (an empty override with multiple fonts on names none).
struct MissingFont {
    int row = 0;  // 0 for row 001
    QString font;
    bool printed = false;  // the position has coordinates
};

// Every position of the run whose font is not installed, in table order.
std::vector<MissingFont> missingFonts(const ExportSnapshot &snapshot);

// The refusal naming the first printed position whose font is not installed, and the console
// log line said for every such position.
QString missingFontMessage(const MissingFont &missing);
QString missingFontLogLine(const MissingFont &missing);

// The pages an export writes: its numbers (the sample: one) times the copies, each followed by
// its skipped pages. 0: nothing to export.
double exportPageTotal(const NumberingOptions &options, ExportKind kind);

// The percentage of a run done before number n, whole and rounded up; nothing when start and
// end are equal.
std::optional<int> exportPercent(double start, double end, double n);

// A line of the export console log: the message behind the prefix of its first kind bit.
QString errorLogLine(int kind, const QString &message);

// Console log lines at the end of a full or sample export: where the file went, or that the
// user stopped the run and the target stayed as it was.
QString exportWrittenLogLine(const QString &path);
QString exportStoppedLogLine(const QString &path);

// Messages of the export shown to the user.
QString incrementTooSmallMessage();
QString incompatibleFontMessage();
QString backgroundIssueMessage();
QString pictureIssueMessage();
QString pictureTooLargeMessage();
QString noPagesMessage();
// The end of an export that left positions out (the file, by its name, was written without them).
QString leftOutMessage(std::int64_t count, const QString &fileName);

} // namespace quintora
