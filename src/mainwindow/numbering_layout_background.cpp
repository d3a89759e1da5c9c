// The Quick Layout's background at the view's scale: picturebuffer holds the background
// resampled so that one of its pixels is one canvas pixel (the whole page while that is at most
// 4 megapixels, else the visible part with a margin). The first rescale after a load runs on
// importthread, which also makes the chain of halvings; every result carries the generation it
// was asked for and replaces the buffer only while that generation is current.

#include "mainwindow/numbering.h"

#include "job/pagepainter.h"
#include "job/pageview.h"

#include <QApplication>
#include <QPointer>

#include <atomic>
#include <memory>

using namespace quintora;

namespace {
// The newest request handed to the worker; older ones still queued are skipped.
std::atomic<quint64> latestWorkerRequest{0};
} // namespace

LayoutBufferInputs numbering::pictureBufferInputs() const
{
    LayoutBufferInputs in{backimage, isPDF == 1, masterdpi, layoutResolution, scaleval, scalevalhor,
                          QX_PageWidth, QX_PageHeight};
    in.renderDpi = isPDF == 1 ? backimageDpi : 0;
    return in;
}

// The canvas's area in pixels of the whole scaled background.
QRect numbering::visibleBufferArea(const PageView &view) const
{
    if (!view.isValid())
        return {};
    const QPoint origin = pageOriginPixel(view);
    const QPointF offset = backgroundOffsetPoints() * view.pixelsPerPoint;
    const QPoint corner = origin + QPoint(int(std::floor(offset.x() + 0.5)), int(std::floor(offset.y() + 0.5)));
    return QRect(QPoint(0, 0), quickcanvas->size()).translated(-corner);
}

bool numbering::pictureBufferCovers(const PageView &view) const
{
    if (picturebufferFull.isEmpty())
        return true;
    const QRect seen = visibleBufferArea(view) & QRect(QPoint(0, 0), picturebufferFull);
    return seen.isEmpty() || picturebufferPart.contains(seen);
}

void numbering::UpdatePicBuffer()
{
    // Whatever a worker is still making for older inputs must not replace this.
    ++backgroundGeneration;
    if (backimage.isNull())
        return;
    const LayoutBufferInputs in = pictureBufferInputs();
    const QSize full = layoutBufferSize(in);
    const QRect part = layoutBufferPart(full, visibleBufferArea(layoutPageView()));
    if (full.isEmpty() || part.isEmpty()) {
        picturebuffer = QImage();
        picturebufferFull = full;
        picturebufferPart = part;
        return;
    }
    // Unchanged inputs keep the buffer: Timer1 runs on every activation of the window.
    if (!picturebuffer.isNull() && full == picturebufferFull && part == picturebufferPart
        && picturebufferKey == backimage.cacheKey() && picturebufferLevels == backgroundLevels.count())
        return;
    // Until the worker has made the chain of halvings, the source alone serves.
    const bool chained = backgroundLevels.key() == backimage.cacheKey() && !backgroundLevels.isNull();
    const BackgroundLevels levels = chained ? backgroundLevels : BackgroundLevels(backimage, false);
    picturebuffer = levels.scaled(full, part);
    picturebufferFull = full;
    picturebufferPart = part;
    picturebufferKey = backimage.cacheKey();
    picturebufferLevels = chained ? backgroundLevels.count() : 0;
}

void numbering::refreshPictureBufferPart()
{
    if (backimage.isNull() || picturebuffer.isNull())
        return;
    if (!pictureBufferCovers(layoutPageView()))
        UpdatePicBuffer();
}

void numbering::startBackgroundScaling()
{
    if (!backgroundWorker || backimage.isNull())
        return;
    const quint64 generation = ++backgroundGeneration;
    const quint64 request = ++latestWorkerRequest;
    const LayoutBufferInputs in = pictureBufferInputs();
    const QSize full = layoutBufferSize(in);
    const QRect part = layoutBufferPart(full, visibleBufferArea(layoutPageView()));
    const QImage source = backimage;
    const QPointer<numbering> self(this);
    QMetaObject::invokeMethod(
        backgroundWorker,
        [self, source, full, part, generation, request] {
            if (request != latestWorkerRequest.load())
                return;   // a newer background or scale is already queued
            const BackgroundLevels levels(source);
            QImage buffer = part.isEmpty() ? QImage() : levels.scaled(full, part);
            QMetaObject::invokeMethod(
                qApp,
                [self, levels, buffer, full, part, generation] {
                    if (!self || self->backimage.cacheKey() != levels.key())
                        return;   // the background changed or was removed meanwhile
                    self->backgroundLevels = levels;
                    if (generation == self->backgroundGeneration && !buffer.isNull()) {
                        self->picturebuffer = buffer;
                        self->picturebufferFull = full;
                        self->picturebufferPart = part;
                        self->picturebufferKey = levels.key();
                        self->picturebufferLevels = levels.count();
                    } else {
                        // The zoom or the page moved on: rescale from the new chain for today's inputs.
                        self->UpdatePicBuffer();
                    }
                    if (self->quickcanvas)
                        self->quickcanvas->update();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void numbering::wireLayoutBackground()
{
    // importthread runs one event loop for the program's life; each scaling request is one task.
    backgroundWorker = new QObject;
    backgroundWorker->moveToThread(importthread);
    connect(importthread, &QThread::finished, backgroundWorker, &QObject::deleteLater);
    importthread->start();
    connect(Timer1, &QTimer::timeout, this, [this] {
        UpdatePicBuffer();
        quickcanvas->update();
    });
}
