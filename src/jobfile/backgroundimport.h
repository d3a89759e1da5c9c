#pragma once
// Loading a background file (a PDF, whose first page is rendered for the layout, or a raster
// picture) into plain values. Nothing is committed here: the caller takes the result only when
// it is ok, so a refused file leaves the previous background whole.

#include <QImage>

#include "ui/picturelimits.h"
#include <QString>
#include <functional>
#include <vector>
#include <QRect>

namespace quintora {

struct BackgroundLoad {
    bool ok = false;
    QString message;      // why the file was refused
    bool isPdf = false;
    QImage image;         // PDF: page 1 rendered; raster: the picture itself
    int pageCount = 0;    // PDF only
    double renderDpi = 0; // PDF only: the pixels per inch page 1 was rendered at
};

inline const QString kPdfIssueMessage = QStringLiteral(
    "The imported background has an issue. Go back to the original PDF and open it in a application like Adobe "
    "Acrobate Reader or your PDF viewer and re-save it. Once done, you can re-import the PDF.");
inline const QString kPdfTooLargeMessage = QStringLiteral(
    "In order to be able to import this PDF, reduce the resolution of the Quick Layout in preferences and restart "
    "Quintora");
inline const QString kPictureUnreadableMessage = QStringLiteral(
    "The background image could not be read. Please choose a PDF or a raster image file.");
inline const QString kPictureTooLargeMessage = QStringLiteral(
    "The background image is too large to be imported.");
inline const QString kBackgroundFileUnreadableMessage = QStringLiteral(
    "The background file could not be opened.");

inline constexpr int kMaxBackgroundPixels = kMaxPictureSide;   // per side

// The kind test: the text after the last "." (the whole name without one) is "pdf", any case.
bool isPdfBackgroundName(const QString &fileName);

// Page 1's rendered size in pixels for a page of width x height points.
QSizeF pdfPictureSize(double widthPoints, double heightPoints, int layoutResolution, int masterdpi);

// Loads the file. PDF library messages go to onError (kind prefix included) as they arrive.
BackgroundLoad loadBackground(const QString &path, int layoutResolution, int masterdpi,
                              const std::function<void(const QString &)> &onError = {});

} // namespace quintora

namespace quintora {
// The background resampled so that one of its pixels is one layout pixel at the current zoom
// (the picture buffer of the Quick Layout). A null image when there is nothing to scale.
struct LayoutBufferInputs {
    QImage background;
    bool isPdf = false;
    int masterdpi = 0;
    int layoutResolution = 1;
    float scaleval = 0, scalevalhor = 0;
    float pageWidth = 0, pageHeight = 0;
    // A PDF's rendering density, recorded at its import; 0 takes masterdpi x layoutResolution.
    double renderDpi = 0;
};
QSize layoutBufferSize(const LayoutBufferInputs &in);
QImage layoutBackgroundBuffer(const LayoutBufferInputs &in);
} // namespace quintora

namespace quintora {
// A background picture and a chain of its halvings, made once per background, so that a zoom
// step resamples from the nearest level at least as large as the target, never from a huge source.
class BackgroundLevels {
public:
    BackgroundLevels() = default;
    // halve false keeps the source alone (a stand-in until the chain is made).
    explicit BackgroundLevels(const QImage &source, bool halve = true);
    bool isNull() const { return levels_.empty(); }
    qint64 key() const { return key_; }   // the source's cacheKey
    int count() const { return int(levels_.size()); }
    const QImage &level(int i) const { return levels_[size_t(i)]; }
    // The part `part` (pixels of the whole picture scaled to `full`), resampled smoothly.
    QImage scaled(QSize full, const QRect &part) const;

private:
    std::vector<QImage> levels_;
    qint64 key_ = 0;
};

// Above this many pixels the layout keeps only the visible part of its background picture.
inline constexpr qint64 kLayoutBufferPixelLimit = qint64(4) * 1024 * 1024;
// A whole picture above this many pixels is made off the user-interface thread; the visible part
// is made at once meanwhile.
inline constexpr qint64 kLayoutBufferSyncPixels = qint64(1) * 1024 * 1024;

// The part of a picture of `full` pixels to keep for a view that shows `visible` of it: the
// whole picture while it is small enough, else the visible part with a margin, kept within the
// pixel limit where the visible part allows.
QRect layoutBufferPart(QSize full, const QRect &visible);
} // namespace quintora

namespace quintora {
// What a file dropped on the layout is taken for, by the text after its name's last "." (the
// whole name without one), in any case: "pdf"; "jpg", "gif", "tiff", "png", "bmp"; else refused.
enum class DroppedBackground { Refused, Pdf, Raster };
DroppedBackground droppedBackgroundKind(const QString &fileName);
} // namespace quintora
