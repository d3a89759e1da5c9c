#pragma once
// Loading a background file (a PDF, whose first page is rendered for the layout, or a raster
// picture) into plain values. Nothing is committed here: the caller takes the result only when
// it is ok, so a refused file leaves the previous background whole.

#include <QImage>
#include <QString>
#include <functional>

namespace quintora {

struct BackgroundLoad {
    bool ok = false;
    QString message;      // why the file was refused
    bool isPdf = false;
    QImage image;         // PDF: page 1 rendered; raster: the picture itself
    int pageCount = 0;    // PDF only
};

inline const QString kPdfIssueMessage = QStringLiteral(
    "The imported background has an issue. Go back to the original PDF and open it in a application like Adobe "
    "Acrobate Reader or Preview.app and re-save it. Once done, you can re-import the PDF.");
inline const QString kPdfTooLargeMessage = QStringLiteral(
    "In order to be able to import this PDF, reduce the resolution of the Quick Layout in preferences and restart "
    "Quintora");
inline const QString kPictureUnreadableMessage = QStringLiteral(
    "The background image could not be read. Please choose a PDF or a raster image file.");
inline const QString kPictureTooLargeMessage = QStringLiteral(
    "The background image is too large to be imported.");
inline const QString kBackgroundFileUnreadableMessage = QStringLiteral(
    "The background file could not be opened.");

inline constexpr int kMaxBackgroundPixels = 32000;   // per side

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
};
QSize layoutBufferSize(const LayoutBufferInputs &in);
QImage layoutBackgroundBuffer(const LayoutBufferInputs &in);
} // namespace quintora
