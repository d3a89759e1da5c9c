#include "jobfile/backgroundimport.h"

#include "export/pdflibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSizeF>

#include <cmath>

namespace quintora {

namespace {
constexpr qint64 kMaxPdfBytes = qint64(2) * 1024 * 1024 * 1024;
constexpr qint64 kMaxPicturePixels = qint64(400) * 1000 * 1000;   // 1.6 GB at 32 bits
} // namespace

bool isPdfBackgroundName(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? fileName : fileName.mid(dot + 1);
    return ext.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

QSizeF pdfPictureSize(double widthPoints, double heightPoints, int layoutResolution, int masterdpi)
{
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
        if (onError)
            pdf.onError = [&](int, const QString &message, int kind) {
                onError(((kind & PdfLibrary::KindWarning) ? QStringLiteral("Warning: ") : QStringLiteral("Error: "))
                        + message);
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
        const qint64 w = fw > 1e9 ? qint64(1e9) : qint64(fw);
        const qint64 h = fh > 1e9 ? qint64(1e9) : qint64(fh);
        // Both sides beyond the limit is the refusal users know; a picture too big to hold is
        // refused the same way instead of failing half-way.
        if ((w > kMaxBackgroundPixels && h > kMaxBackgroundPixels) || w * h > kMaxPicturePixels) {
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
        load.ok = true;
        return load;
    }

    QImageReader reader(path);
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)));
    if (!info.isFile() || !reader.canRead()) {
        load.message = kPictureUnreadableMessage;
        return load;
    }
    const QSize size = reader.size();
    if (size.width() > kMaxBackgroundPixels || size.height() > kMaxBackgroundPixels) {
        load.message = kPictureTooLargeMessage;
        return load;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        load.message = kPictureUnreadableMessage;
        return load;
    }
    if (image.width() > kMaxBackgroundPixels || image.height() > kMaxBackgroundPixels) {
        load.message = kPictureTooLargeMessage;
        return load;
    }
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
    if (w < h)
        pointsPerPixel = float(1.0 / (double(in.scaleval) / h));
    else if (w > h)
        pointsPerPixel = float(1.0 / (double(in.scalevalhor) / w));
    else
        pointsPerPixel = float(w / 425.0);
    if (!(pointsPerPixel > 0) || !std::isfinite(pointsPerPixel))
        return {};
    double factor = 72.0 / in.masterdpi;
    if (in.isPdf)
        factor *= 1.0 / in.layoutResolution;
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
