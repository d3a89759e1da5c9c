// Exports the benchmark job of bench/data/JOB.md through the export's own page loop (the job as
// an export snapshot, then writeNumberedPdf) for N sheets (first argument, default 1000) and
// prints the figures of that file, so that they compare with export_bench. --threads N sets the
// number of page workers (default: one per core).
#include "export/exportrun.h"
#include "benchjob.h"
#include "export/pdflibrary.h"
#include "export/pdfpipeline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace quintora;

using quintora::bench::Counting;
using quintora::bench::kPositions;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto args = quintora::bench::benchArguments(argc, argv, PdfPagePipeline::defaultThreads());
    const double sheets = args.sheets;
    const QString background = QStringLiteral(QUINTORA_BENCH_DATA "/background.pdf");
    const QString keep = args.keep;
    QTemporaryDir dir;
    const QString out = keep.isEmpty() ? dir.filePath(QStringLiteral("bench.pdf")) : keep;

    // The job as the main window would hand it over: positions in points (unit scale 1).
    ExportSnapshot job;
    job.job.options.start = 1;
    job.job.options.end = sheets;
    job.job.options.digitsRow = 6;  // seven digits
    for (size_t i = 0; i < std::size(kPositions); ++i) {
        Position &p = job.job.positions[i];
        p.left = kPositions[i].x;
        p.top = kPositions[i].y;
        p.angle = kPositions[i].angle;
        p.add = kPositions[i].add;
    }
    job.textColor = QColor(255, 0, 0);
    job.background = BackgroundKind::Pdf;
    job.backgroundFile = background;
    ExportTextStyle style;
    style.unitScale = 1;
    style.mainSize = 12;
    style.mainFont = QStringLiteral("DejaVuSans");
    placePositions(job, style);

    QElapsedTimer timer;
    timer.start();
    Counting pdf;
    const ExportOutcome outcome = writeNumberedPdf(pdf, job, ExportKind::Up, out, {}, args.threads);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const bool ok = outcome == ExportOutcome::Written;
    if (!ok || pdf.errors)
        std::fprintf(stderr, "export failed or reported %ld messages\n", pdf.errors);

    quintora::bench::printFigures(double(sheets), seconds, out, background, args.threads);
    return ok ? 0 : 1;
}
