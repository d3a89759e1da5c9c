// Turns the Interactive Preview's pages through the core, as the window paints them: a US Letter
// portrait job in inches on a 693 x 668 canvas with 128 placed positions at mixed angles, rulers,
// margins and a 2550 x 3300 raster background at 300 dpi. Times one page turn (the scene of page v
// built from the job's plain values and painted into a canvas-sized picture) for pages 1 to 200,
// for a standard run and for a shuffled run of 999,999,999,999 numbers, then the background
// rescale for canvas sizes stepping as a window resize does. Prints one line per case.
#include "jobfile/backgroundimport.h"
#include "preview/previewscene.h"

#include "drawnform.h"
#include "percentile.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quintora;

namespace {

const QSize kCanvas(693, 668);
constexpr float kW = 612, kH = 792;

PreviewPage benchPage()
{
    PreviewPage page;
    page.pageWidth = kW;
    page.pageHeight = kH;
    page.scalenumber = 72;
    page.style.families = {QStringLiteral("DejaVu Sans")};
    page.style.fontRow = 0;
    page.style.mainFontName = QStringLiteral("DejaVuSans");
    page.style.overrideIndex = QList<int>(129, 0);
    page.style.color = QColor(255, 0, 0);
    page.job.options.start = 1;
    page.job.options.end = 500;
    page.job.options.digitsRow = 6;   // seven digits
    page.job.options.prefix = QStringLiteral("No. ");
    const double angles[] = {0, 90, 45};
    for (int r = 0; r < PositionCount; ++r) {
        Position &p = page.job.positions[size_t(r)];
        p.left = 0.4 + (r % 8) * 1.0;
        p.top = 0.5 + (r / 8) * 0.65;
        p.angle = angles[r % 3];
        p.textSize = 12;
        p.add = r;
    }
    page.showBackground = true;
    page.showRulers = true;
    page.showMargins = true;
    page.sideMargin = page.topMargin = 0.5;
    return page;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage source = drawnBackground();
    const BackgroundLevels levels(source);   // made once per background, as the window does
    auto rescale = [&](QSize canvas) {
        const PreviewView view = previewView(canvas.width(), canvas.height(), kW, kH);
        const QSize target = previewBackgroundSize(source.size(), 300, view.scale);
        return levels.scaled(target, QRect(QPoint(0, 0), target));
    };
    const QImage background = rescale(QSize(kCanvas.width(), kCanvas.height()));
    QImage canvas(kCanvas, QImage::Format_RGB32);

    auto pageTurns = [&](PreviewPage page) {
        std::vector<double> ms;
        for (int v = -4; v <= 200; ++v) {   // five turns of warm-up
            QElapsedTimer t;
            t.start();
            page.page = std::max(1, v);
            page.caption = QStringLiteral("Page: %1").arg(page.page);
            const NumberTextRun run = beginNumberText(page.job, NumberTextUser::Preview);
            const PreviewScene scene = previewScene(page, run, kCanvas.width(), kCanvas.height(), background);
            QPainter p(&canvas);
            paintPreview(p, scene);
            p.end();
            if (v >= 1)
                ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        return ms;
    };

    const std::vector<double> standard = pageTurns(benchPage());
    std::printf("preview type=standard page_turn_ms_median=%.2f page_turn_ms_p95=%.2f\n", percentile(standard, 0.5),
                percentile(standard, 0.95));
    PreviewPage shuffled = benchPage();
    shuffled.job.options.type = NumberType::Shuffle;
    shuffled.job.options.end = 999999999999.0;
    const std::vector<double> shuffle = pageTurns(shuffled);
    std::printf("preview type=shuffle numbers=999999999999 page_turn_ms_median=%.2f page_turn_ms_p95=%.2f\n",
                percentile(shuffle, 0.5), percentile(shuffle, 0.95));

    std::vector<double> steps;
    for (int i = 0; i <= 48; ++i) {
        const QSize size(691 + i * 12, 668 + i * 9);   // 691 x 668 to 1267 x 1100
        QElapsedTimer t;
        t.start();
        const QImage scaled = rescale(size);
        steps.push_back(double(t.nsecsElapsed()) / 1e6);
        if (scaled.isNull())
            return 1;
    }
    std::printf("preview rescale ms_median=%.2f ms_max=%.2f\n", percentile(steps, 0.5),
                *std::max_element(steps.begin(), steps.end()));
    return 0;
}
