// Repaints the Quick Layout canvas through the core's page renderer, as the window does: a US
// Letter portrait job in inches on a 735 x 452 canvas with 128 placed positions, every guide and a
// 2550 x 3300 raster background at 300 dpi, at 100% and at 1200% scrolled to the four corners,
// then steps the zoom from 50% to 1200% and back with its background rescale. Prints one line
// per case.
#include "job/pagepainter.h"
#include "job/pagescene.h"
#include "job/pageview.h"
#include "jobfile/backgroundimport.h"

#include "benchrss.h"
#include "drawnform.h"
#include "percentile.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace quintora;

namespace {

const QSize kCanvas(735, 452);
constexpr float kW = 612, kH = 792;

LayoutSceneInputs benchJob()
{
    LayoutSceneInputs in;
    in.pageSize = QSizeF(kW, kH);
    in.unitPoints = 72;
    in.style.families = {QStringLiteral("DejaVu Sans")};
    in.style.mainFont = 0;
    in.style.mainFontName = QStringLiteral("DejaVuSans");
    in.style.customFontIndex = QList<int>(129, 0);
    in.style.color = QColor(255, 0, 0);
    in.job.options.start = 1;
    in.job.options.digitsRow = 6;   // seven digits
    in.job.options.prefix = QStringLiteral("No. ");
    const double angles[] = {0, 90, 45};
    for (int r = 0; r < PositionCount; ++r) {
        Position &p = in.job.positions[size_t(r)];
        p.left = 0.4 + (r % 8) * 1.0;
        p.top = 0.5 + (r / 8) * 0.65;
        p.angle = angles[r % 3];
        p.textSize = 12;
        p.add = r;
    }
    LayoutGuides &g = in.guides;
    g.grid = true;
    g.marginBox = true;
    g.toprulerval = 3;
    g.leftrulerval = 3;
    g.rulers[0] = 2.5;
    g.rulers[1] = 6;
    g.rulers[16] = 3.25;
    g.rulers[17] = 8.75;
    return in;
}

// The window's background state: the picture at the view's scale, whole or its visible part.
struct Buffer {
    BackgroundLevels levels;
    QImage image;
    QSize full;
    QRect part;
    QRect pending;   // the whole picture the worker is making

    QRect visible(const PageView &v) const
    {
        return QRect(QPoint(0, 0), kCanvas).translated(-pageOriginPixel(v));
    }
    void update(const QImage &source, const PageView &v, float scaleval, float scalevalhor)
    {
        LayoutBufferInputs in{source, false, 300, 1, scaleval, scalevalhor, kW, kH};
        const QSize f = layoutBufferSize(in);
        const QRect p = layoutBufferPart(f, visible(v));
        if (f == full && (p == part || p == pending) && !image.isNull())
            return;
        full = f;
        part = p;
        pending = QRect();
        // As the window does: a large whole picture is the worker's; the visible part is made here.
        if (p == QRect(QPoint(0, 0), f) && qint64(f.width()) * f.height() > kLayoutBufferSyncPixels) {
            pending = p;
            part = visible(v).adjusted(-128, -128, 128, 128) & p;
        }
        image = levels.scaled(full, part);
    }
    // The worker's part, between two steps (not timed: it runs off the user-interface thread).
    void finishPending()
    {
        if (pending.isNull())
            return;
        part = pending;
        pending = QRect();
        image = levels.scaled(full, part);
    }
    bool covers(const PageView &v) const
    {
        const QRect seen = visible(v) & QRect(QPoint(0, 0), full);
        return seen.isEmpty() || part.contains(seen);
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage source = drawnBackground();
    Buffer buffer;
    buffer.levels = BackgroundLevels(source);   // made once per background, on the worker in the window
    LayoutSceneInputs in = benchJob();
    QImage canvas(kCanvas, QImage::Format_RGB32);

    auto repaint = [&](int zoom, int wide, int tall) {
        const PageView v = layoutView(kW, kH, zoomScaleval(zoom), zoomScalevalhor(zoom), kCanvas, wide, tall, 72);
        if (!buffer.covers(v))   // scrolling past the margin: the scroll handler makes a new part
            buffer.update(source, v, zoomScaleval(zoom), zoomScalevalhor(zoom));
        in.background = buffer.image;
        in.backgroundRect = QRectF(buffer.part.x() / v.pixelsPerPoint, buffer.part.y() / v.pixelsPerPoint,
                                   buffer.image.width() / v.pixelsPerPoint, buffer.image.height() / v.pixelsPerPoint);
        QPainter p(&canvas);
        paintPage(p, v, layoutScene(in), PageAppearance{});
    };
    auto timed = [&](auto &&f) {
        QElapsedTimer t;
        t.start();
        f();
        return t.nsecsElapsed() / 1e6;
    };

    // 100%.
    {
        const PageView v = layoutView(kW, kH, zoomScaleval(2), zoomScalevalhor(2), kCanvas, 0, 0, 72);
        buffer.update(source, v, zoomScaleval(2), zoomScalevalhor(2));
        for (int i = 0; i < 20; ++i)
            repaint(2, 0, 0);
        std::vector<double> ms;
        for (int i = 0; i < 200; ++i)
            ms.push_back(timed([&] { repaint(2, 0, 0); }));
        std::printf("layout zoom=100 repaint_ms_median=%.2f repaint_ms_p95=%.2f\n", percentile(ms, 0.5),
                    percentile(ms, 0.95));
        if (argc > 1)
            canvas.save(QString::fromLocal8Bit(argv[1]) + QStringLiteral("_100.png"));
    }
    const long rssAt100 = peakRssKb();

    // 1200%, scrolled to each of the four corners.
    {
        // Scroll values that bring each corner of the page into the middle of the canvas.
        const PageView centred = layoutView(kW, kH, zoomScaleval(8), zoomScalevalhor(8), kCanvas, 0, 0, 72);
        auto scrollFor = [](double edge, double middle, int limit) {
            return std::clamp(int(std::lround((edge - middle) / 10)), -limit, limit);
        };
        const int tall = scrollLimit(zoomScaleval(8)), wide = scrollLimit(zoomScalevalhor(8));
        const int left = scrollFor(centred.origin.x(), kCanvas.width() / 2.0, wide);
        const int right = scrollFor(centred.origin.x() + centred.pageWidthPx, kCanvas.width() / 2.0, wide);
        const int top = scrollFor(centred.origin.y(), kCanvas.height() / 2.0, tall);
        const int bottom = scrollFor(centred.origin.y() + centred.pageHeightPx, kCanvas.height() / 2.0, tall);
        const QPoint corners[] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
        std::vector<double> ms;
        for (const QPoint &c : corners) {
            const PageView v = layoutView(kW, kH, zoomScaleval(8), zoomScalevalhor(8), kCanvas, c.x(), c.y(), 72);
            buffer.update(source, v, zoomScaleval(8), zoomScalevalhor(8));
            for (int i = 0; i < 5; ++i)
                repaint(8, c.x(), c.y());
            for (int i = 0; i < 50; ++i)
                ms.push_back(timed([&] { repaint(8, c.x(), c.y()); }));
        }
        std::printf("layout zoom=1200 repaint_ms_median=%.2f repaint_ms_p95=%.2f rss_growth_kb=%ld\n",
                    percentile(ms, 0.5), percentile(ms, 0.95), peakRssKb() - rssAt100);
        if (argc > 1)
            canvas.save(QString::fromLocal8Bit(argv[1]) + QStringLiteral("_1200.png"));
    }

    // Zoom steps 50% -> 1200% -> 50%: the background rescale and the repaint of each step.
    {
        // Round 0 warms up: the first visit of a zoom step also makes the font at that pixel size
        // and its glyphs, once per run (its maximum is printed as first_visit_ms_max).
        std::vector<double> ms;
        double firstVisitMax = 0;
        for (int round = 0; round < 6; ++round) {
            std::vector<int> steps;
            for (int z = 0; z < kZoomStepCount; ++z)
                steps.push_back(z);
            for (int z = kZoomStepCount - 2; z > 0; --z)
                steps.push_back(z);
            for (int z : steps) {
                ms.push_back(timed([&] {
                    const PageView v = layoutView(kW, kH, zoomScaleval(z), zoomScalevalhor(z), kCanvas, 0, 0, 72);
                    buffer.update(source, v, zoomScaleval(z), zoomScalevalhor(z));
                    repaint(z, 0, 0);
                }));
                buffer.finishPending();
            }
            if (round == 0) {
                firstVisitMax = *std::max_element(ms.begin(), ms.end());
                ms.clear();
                continue;
            }
            if (std::getenv("LAYOUT_BENCH_TRACE"))
                for (size_t i = ms.size() - steps.size(); i < ms.size(); ++i)
                    std::fprintf(stderr, "step %d: %.2f ms\n", steps[i - (ms.size() - steps.size())], ms[i]);
        }
        std::printf("layout zoom_step ms_median=%.2f ms_max=%.2f first_visit_ms_max=%.2f\n", percentile(ms, 0.5),
                    *std::max_element(ms.begin(), ms.end()), firstVisitMax);
    }
    return 0;
}
