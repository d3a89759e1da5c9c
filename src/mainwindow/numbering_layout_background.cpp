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
    if (backimage.isNull()) {
        ++backgroundGeneration;   // whatever a worker still makes is for a removed background
        return;
    }
    const LayoutBufferInputs in = pictureBufferInputs();
    const QSize full = layoutBufferSize(in);
    const PageView view = layoutPageView();
    const QRect part = layoutBufferPart(full, visibleBufferArea(view));
    if (full.isEmpty() || part.isEmpty()) {
        ++backgroundGeneration;
        picturebuffer = QImage();
        picturebufferFull = full;
        picturebufferPart = part;
        return;
    }
    const bool chained = backgroundLevels.key() == backimage.cacheKey() && !backgroundLevels.isNull();
    const int levelCount = chained ? backgroundLevels.count() : 0;
    // Unchanged inputs keep the buffer (Timer1 runs on every activation of the window), and a
    // whole picture the worker is making for these inputs is waited for.
    const bool same = !picturebuffer.isNull() && full == picturebufferFull && picturebufferKey == backimage.cacheKey()
        && picturebufferLevels == levelCount;
    if (same && (part == picturebufferPart || (part == wholeBufferPending && pictureBufferCovers(view))))
        return;
    // Older results still on their way must not replace this one.
    const quint64 generation = ++backgroundGeneration;
    // Until the worker has made the chain of halvings, the source alone serves.
    const BackgroundLevels levels = chained ? backgroundLevels : BackgroundLevels(backimage, false);
    // A large whole picture is made by the worker; meanwhile the visible part is made here.
    const bool deferred = backgroundWorker && part == QRect(QPoint(0, 0), full)
        && qint64(full.width()) * full.height() > kLayoutBufferSyncPixels;
    const QRect now = deferred ? visibleBufferArea(view).adjusted(-128, -128, 128, 128) & part : part;
    picturebuffer = levels.scaled(full, now.isEmpty() ? part : now);
    picturebufferFull = full;
    picturebufferPart = now.isEmpty() ? part : now;
    picturebufferKey = backimage.cacheKey();
    picturebufferLevels = levelCount;
    wholeBufferPending = QRect();
    if (!deferred || now.isEmpty() || now == part)
        return;
    wholeBufferPending = part;
    const QPointer<numbering> self(this);
    QMetaObject::invokeMethod(
        backgroundWorker,
        [self, levels, full, part, generation, levelCount] {
            QImage whole = levels.scaled(full, part);
            QMetaObject::invokeMethod(
                qApp,
                [self, whole, full, part, generation, levelCount, key = levels.key()] {
                    if (!self || generation != self->backgroundGeneration || self->backimage.cacheKey() != key
                        || whole.isNull())
                        return;
                    self->picturebuffer = whole;
                    self->picturebufferFull = full;
                    self->picturebufferPart = part;
                    self->picturebufferLevels = levelCount;
                    self->wholeBufferPending = QRect();
                    if (self->quickcanvas)
                        self->quickcanvas->update();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void numbering::releaseBackgroundPicture()
{
    backimage = QImage();
    backgroundLevels = BackgroundLevels();
    picturebuffer = QImage();
    picturebufferFull = QSize();
    picturebufferPart = QRect();
    picturebufferKey = 0;
    picturebufferLevels = 0;
    wholeBufferPending = QRect();
    ++backgroundGeneration;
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
    wholeBufferPending = QRect();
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
}

void numbering::endBackgroundScaling()
{
    if (importthread && importthread->isRunning()) {
        importthread->quit();
        importthread->wait();
    }
}
