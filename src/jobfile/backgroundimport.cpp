/*
 * Turns a background file into an image for the Quick Layout, then sizes that image for the view.
 * loadBackground either renders page 1 of a PDF through PdfLibrary or decodes a raster picture,
 * and refuses the file with a message at each limit. layoutBufferSize and layoutBackgroundBuffer
 * scale the result to layout pixels. BackgroundLevels and layoutBufferPart keep that scaling
 * cheap: they resample from a pre-halved level and, for large pictures, keep only the visible
 * part.
 */
#include "jobfile/backgroundimport.h"

#include "export/exportrun.h"
#include "export/pdflibrary.h"
#include "ui/picturelimits.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSizeF>

#include <cmath>

namespace quintora {

namespace {
// 2 GiB: a larger PDF is refused before its bytes are read into memory.
constexpr qint64 kMaxPdfBytes = qint64(2) * 1024 * 1024 * 1024;
constexpr qint64 kMaxPicturePixels = qint64(400) * 1000 * 1000;   // 1.6 GB at 32 bits
} // namespace

// With no dot the whole name is compared, so a file named just "pdf" counts as a PDF.
bool isPdfBackgroundName(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? fileName : fileName.mid(dot + 1);
    return ext.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

QSizeF pdfPictureSize(double widthPoints, double heightPoints, int layoutResolution, int masterdpi)
{
    // Pixels per point is layoutResolution times masterdpi over 72. A 612 x 792 page at resolution
    // 2 and masterdpi 72 gives 1224 x 1584.
    const double scale = double(layoutResolution) * (double(masterdpi) / 72.0);
    return QSizeF(float(widthPoints * scale), float(heightPoints * scale));
}

BackgroundLoad loadBackground(const QString &path, int layoutResolution, int masterdpi,
                              const std::function<void(const QString &)> &onError)
{
    BackgroundLoad load;
    const QFileInfo info(path);
    if (isPdfBackgroundName(info.fileName())) {
        load.isPdf = true;
        QFile file(path);
        if (!info.isFile() || info.size() > kMaxPdfBytes || !file.open(QIODevice::ReadOnly)) {
            load.message = kBackgroundFileUnreadableMessage;
            return load;
        }
        const QByteArray bytes = file.readAll();
        PdfLibrary pdf;
        // The handler captures onError by reference, which holds because pdf is destroyed before
        // this function returns.
        if (onError)
            pdf.onError = [&](int, const QString &message, int kind) {
                onError(errorLogLine(kind, message));
                return 0;
            };
        pdf.CreateNewPDF();
        pdf.OpenImportBuffer(bytes, 0, QString());
        pdf.SetImportFlags(0x80000000u);
        pdf.ImportPDFFile(1, 1.0, 1.0);
        load.pageCount = pdf.GetInPageCount();
        const std::optional<PdfRect> box = pdf.GetInBBox(1, 4);
        if (!box) {
            load.message = kPdfIssueMessage;
            return load;
        }
        const QSizeF size = pdfPictureSize(box->Right, box->Top, layoutResolution, masterdpi);
        const double fw = size.width(), fh = size.height();
        if (!(fw >= 1.0) || !(fh >= 1.0)) {   // also NaN
            load.message = kPdfIssueMessage;
            return load;
        }
        // Each side is clamped to 1e9 before conversion, so the cast stays in range and w * h, at
        // most 1e18, cannot overflow qint64.
        const qint64 w = fw > 1e9 ? qint64(1e9) : qint64(fw);
        const qint64 h = fh > 1e9 ? qint64(1e9) : qint64(fh);
        // Either side beyond the limit is refused (such a picture cannot be drawn), as is one
        // too big to hold, instead of failing half-way.
        if (w > kMaxBackgroundPixels || h > kMaxBackgroundPixels || w * h > kMaxPicturePixels) {
            load.message = kPdfTooLargeMessage;
            return load;
        }
        QImage picture(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull()) {
            load.message = kPdfTooLargeMessage;
            return load;
        }
        picture.fill(Qt::white);
        pdf.RenderPageToPicture(1, picture, 2, nullptr, false);
        load.image = picture;
        // The rendering's pixels per inch equal the scale above times 72, for example 2 x 72 =
        // 144.
        load.renderDpi = double(layoutResolution) * masterdpi;
        load.ok = true;
        return load;
    }

    QImageReader reader(path);
    if (!info.isFile()) {
        load.message = kPictureUnreadableMessage;
        return load;
    }
    // Refused by the size it would decode to, before a byte of it is decoded.
    const QSize size = preparePictureReader(reader);
    // An invalid size means the header did not give one, so the same check is repeated on the
    // decoded image below.
    if (size.isValid() && !pictureSizeFits(size)) {
        load.message = kPictureTooLargeMessage;
        return load;
    }
    if (!reader.canRead()) {
        load.message = kPictureUnreadableMessage;
        return load;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        load.message = kPictureUnreadableMessage;
        return load;
    }
    if (!pictureSizeFits(image.size())) {
        load.message = kPictureTooLargeMessage;
        return load;
    }
    // The layout view works on 32-bit pixels: converted here, in place where Qt can, so that the
    // window never holds a second copy of a large picture.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    load.image = image;
    load.ok = true;
    return load;
}

} // namespace quintora

namespace quintora {

QSize layoutBufferSize(const LayoutBufferInputs &in)
{
    if (in.background.isNull() || in.masterdpi <= 0 || in.layoutResolution <= 0)
        return {};
    const double w = in.pageWidth, h = in.pageHeight;
    float pointsPerPixel;
    // Portrait pages measure the zoom against the height and landscape pages against the width; a
    // square page uses a fixed divisor. A zero scaleval gives infinity, which is caught below.
    if (w < h)
        pointsPerPixel = float(1.0 / (double(in.scaleval) / h));
    else if (w > h)
        pointsPerPixel = float(1.0 / (double(in.scalevalhor) / w));
    else
        pointsPerPixel = float(w / 425.0);
    if (!(pointsPerPixel > 0) || !std::isfinite(pointsPerPixel))
        return {};
    // This is page points per picture pixel: 72 / masterdpi for a raster, 72 / renderDpi for a
    // PDF. Example: a 1224-pixel-wide PDF at 144 dpi spans 612 points, and at 1.5 points per
    // layout pixel the buffer is 408 pixels wide.
    double factor = 72.0 / in.masterdpi;
    if (in.isPdf)
        factor = in.renderDpi > 0 ? 72.0 / in.renderDpi : factor * (1.0 / in.layoutResolution);
    const double tw = in.background.width() * factor / pointsPerPixel;
    const double th = in.background.height() * factor / pointsPerPixel;
    if (!(tw >= 1) || !(th >= 1) || tw > 100000 || th > 100000)
        return {};
    return QSize(int(tw), int(th));
}

QImage layoutBackgroundBuffer(const LayoutBufferInputs &in)
{
    const QSize size = layoutBufferSize(in);
    if (size.isEmpty())
        return {};
    return in.background.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace quintora

namespace quintora {

// The key is taken even from a null source, so an empty chain still carries the source's cacheKey.
BackgroundLevels::BackgroundLevels(const QImage &source, bool halve) : key_(source.cacheKey())
{
    if (source.isNull())
        return;
    QImage level = source.format() == QImage::Format_ARGB32_Premultiplied || source.format() == QImage::Format_RGB32
        ? source
        : source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    levels_.push_back(level);
    // Halving stops once a side falls below 128: 1000 x 800 yields 500 x 400, 250 x 200 and 125 x
    // 100.
    while (halve && level.width() >= 128 && level.height() >= 128) {
        level = level.scaled(level.width() / 2, level.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        levels_.push_back(level);
    }
}

QImage BackgroundLevels::scaled(QSize full, const QRect &part) const
{
    if (levels_.empty() || full.isEmpty() || part.isEmpty())
        return {};
    int pick = 0;
    // Levels shrink, so the last match is the smallest level at least as large as full; if none
    // matches, level 0 is used. For full 300 x 240 and the chain above, that is 500 x 400.
    for (int i = 0; i < count(); ++i)
        if (levels_[size_t(i)].width() >= full.width() && levels_[size_t(i)].height() >= full.height())
            pick = i;
    const QImage &src = levels_[size_t(pick)];
    QImage out(part.size(), src.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (out.isNull())
        return {};
    out.fill(Qt::transparent);
    if (src.size() == full) {
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), src, part);
        return out;
    }
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The whole level is drawn at full size and shifted by the part's origin, so only the
    // requested part lands in out.
    p.drawImage(QRectF(-part.x(), -part.y(), full.width(), full.height()), src);
    return out;
}

QRect layoutBufferPart(QSize full, const QRect &visible)
{
    const QRect whole(QPoint(0, 0), full);
    if (full.isEmpty())
        return {};
    if (qint64(full.width()) * full.height() <= kLayoutBufferPixelLimit)
        return whole;
    const QRect seen = visible & whole;
    if (seen.isEmpty())
        return {};
    // Margins are tried widest first, and margin 0 returns the visible part even when it alone
    // exceeds the limit. Example: 4000 x 4000 with 1000 x 800 visible at the origin keeps 1384 x
    // 1184 at margin 384.
    for (int margin : {384, 256, 128, 64, 0}) {
        const QRect part = seen.adjusted(-margin, -margin, margin, margin) & whole;
        if (qint64(part.width()) * part.height() <= kLayoutBufferPixelLimit || margin == 0)
            return part;
    }
    return seen;
}

} // namespace quintora

namespace quintora {

DroppedBackground droppedBackgroundKind(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = (dot < 0 ? fileName : fileName.mid(dot + 1)).toLower();
    if (ext == QLatin1String("pdf"))
        return DroppedBackground::Pdf;
    // Only these spellings are accepted, so "jpeg" and "tif" are refused.
    for (const char *raster : {"jpg", "gif", "tiff", "png", "bmp"})
        if (ext == QLatin1String(raster))
            return DroppedBackground::Raster;
    return DroppedBackground::Refused;
}

} // namespace quintora
