// Exports the benchmark job of bench/data/JOB.md through the export's own page loop (the job as
// an export snapshot, then writeNumberedPdf) for N sheets (first argument, default 1000) and
// prints the figures of that file, so that they compare with export_bench. --threads N sets the
// number of page workers (default: the export's own choice, PdfPagePipeline::threadsFor);
// --stop-after S stops the run S seconds in and prints how long the stop took. --mixed frames every
// number in texts of three scripts, one of them (Chinese) from a font other than the job's (DejaVu
// Sans has no CJK), and prints how long the export's check for characters no font has takes on a
// million such data entries.
#include "export/exportrun.h"
#include "benchjob.h"
#include "export/pdflibrary.h"
#include "export/pdfpipeline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace quintora;

using quintora::bench::Counting;
using quintora::bench::kPositions;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool mixed = false;
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--mixed")
            mixed = true;
        else
            rest.push_back(argv[i]);
    }
    argc = int(rest.size());
    argv = rest.data();
    const auto args = quintora::bench::benchArguments(argc, argv, 0);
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
    if (mixed) {
        job.job.options.prefix = QStringLiteral("\u674e\u5c0f\u9f8d Nr. ");
        job.job.options.suffixOn = true;
        job.job.options.suffix = QStringLiteral(" \u041c\u043e\u0441\u043a\u0432\u0430");
    }
    if (mixed) {
        VariableDataTable::Builder entries;
        for (int i = 0; i < 1000000; ++i)
            entries.append(QStringLiteral("\u674e\u5c0f\u9f8d %1 Anna M\u00fcller \u041c\u043e\u0441\u043a\u0432\u0430").arg(i));
        ExportSnapshot data = job;
        data.job.options.type = NumberType::VariableData;
        data.job.variableData.imported = true;
        data.job.variableData.entries = entries.finish();
        data.job.variableData.count = 1000000;
        QElapsedTimer check;
        check.start();
        const bool refused = unprintableTextMessage(data).has_value();
        std::printf("check_entries=1000000 check_ms=%.1f refused=%d\n", check.nsecsElapsed() / 1e6, refused);
    }
    job.textColor = QColor(255, 0, 0);
    job.background = BackgroundKind::Pdf;
    job.backgroundFile = background;
    ExportTextStyle style;
    style.unitScale = 1;
    style.mainSize = 12;
    style.mainFont = QStringLiteral("DejaVuSans");
    placePositions(job, style);

    // --stop-after S: the run is stopped S seconds in, as by the progress window, and the time
    // until it has returned and dropped its document is printed.
    double stopAfter = -1;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--stop-after")
            stopAfter = std::atof(argv[i + 1]);
    std::atomic<bool> stop{false};
    std::atomic<qint64> stoppedAt{0};
    ExportProgress progress;
    progress.stop = &stop;

    QElapsedTimer timer;
    timer.start();
    std::thread stopper;
    if (stopAfter >= 0)
        stopper = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::duration<double>(stopAfter));
            stoppedAt = timer.nsecsElapsed();
            stop = true;
        });
    long errors = 0;
    ExportOutcome outcome;
    {
        Counting pdf;
        outcome = writeNumberedPdf(pdf, job, ExportKind::Up, out, progress, args.threads);
        errors = pdf.errors;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (stopper.joinable()) {
        stopper.join();
        std::printf("stopped=%d stop_ms=%.1f\n", outcome == ExportOutcome::Stopped,
                    (timer.nsecsElapsed() - stoppedAt) / 1e6);
        return 0;
    }
    const bool ok = outcome == ExportOutcome::Written;
    if (!ok || errors)
        std::fprintf(stderr, "export failed or reported %ld messages\n", errors);

    quintora::bench::printFigures(double(sheets), seconds, out, background,
                                  PdfPagePipeline::threadsFor(args.threads, sheets));
    return ok ? 0 : 1;
}
