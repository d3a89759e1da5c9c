#pragma once
// What the export benchmarks share: the job's eight positions, a PDF layer that counts its
// messages, and the line of figures that bench/data/JOB.md describes.
#include "export/pdflibrary.h"
#include "export/pdfoutput.h"
#include "export/pdfpipeline.h"
#include "ui/numberformat.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace quintora::bench {

struct Placed {
    double x, y, angle, add;
};
constexpr Placed kPositions[] = {
    {200, 60, 0, 0},     {200, 240, 0, 1000},  {200, 420, 0, 2000},  {200, 600, 0, 3000},
    {560, 150, 90, 500}, {560, 330, 90, 1500}, {560, 510, 90, 2500}, {560, 690, 90, 3500},
};

struct Counting : PdfLibrary {
    long errors = 0;
    int Error(int, const QString &message, int) override
    {
        if (errors++ < 5)
            std::fprintf(stderr, "pdf: %s\n", qPrintable(message));
        return 0;
    }
};

// The eight texts of sheet n, on any document (the export's own or a worker's replica).
inline void writeBenchTexts(PdfLibrary &doc, long long n)
{
    static const QString font = QStringLiteral("DejaVuSans");
    doc.SetFillColor(PdfLibrary::RGB(255, 0, 0));
    QString text;
    for (const auto &p : kPositions) {
        doc.SetFontEx(font, 0, 12, true, 2);
        // Framed and padded as the export's own number texts are.
        text = QStringLiteral("No. ") + zeroPadded(double(n + (long long)p.add), 7);
        const double top = p.y - 12;
        if (p.angle == 0) {
            const double w = doc.GetTextWidth(text) + 1;
            doc.SetTextRect(p.x, top, w, doc.GetPageHeight());
            doc.WriteFText(0, text);
        } else {
            const double w = doc.GetTextWidth(text);
            doc.SetTextRect(p.x, top, w, doc.GetPageHeight());
            doc.WriteAngleText(text, p.angle, p.x, p.y, 0, 0);
        }
    }
}

// The deflate floor: the seconds that compressing every sheet's page content, page by page as
// the export does (same compressor and level), takes on `cores` cores (default: every one) with
// nothing else to do. The contents are the job's own pages (background placed, eight texts), made
// beforehand and not timed; past `measured` sheets the time of that many is scaled, the cost of a
// page being constant.
inline double deflateFloorSeconds(double sheets, const QString &background, int cores = 0,
                                  long long measuredAtMost = 200000)
{
    if (cores <= 0)
        cores = PdfPagePipeline::defaultThreads();
    const long long measured = std::min<long long>((long long)sheets, measuredAtMost);
    if (measured <= 0)
        return 0;
    std::vector<std::string> contents;
    {
        PdfLibrary doc;
        doc.OpenImportFile(background, 0, QString());
        doc.CreateNewPDF();
        doc.SetPageWidth(612);
        doc.SetPageHeight(792);
        doc.SetPageCoords(1);
        doc.SetFontOrigin(0);
        const int handle = doc.ImportPage(1);
        const long long distinct = std::min<long long>(measured, 4096);
        const long long step = std::max<long long>(1, (long long)sheets / distinct);
        for (long long i = 0; i < distinct; ++i) {
            doc.Append();
            doc.SetFillColor(PdfLibrary::RGB(255, 0, 0));
            doc.PlaceTemplate(handle, 0, 0, 612, 792);
            writeBenchTexts(doc, 1 + i * step);
            contents.push_back(doc.takePageContent());
        }
    }
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> threads;
    for (int t = 0; t < cores; ++t)
        threads.emplace_back([&, t] {
            pdf::Deflater deflater(PdfLibrary::contentCompression);
            std::string packed;
            for (long long p = t; p < measured; p += cores)
                deflater.compress(contents[size_t(p) % contents.size()], packed);
        });
    for (auto &t : threads)
        t.join();
    return timer.nsecsElapsed() / 1e9 * (sheets / double(measured));
}

// The command line: the sheet count, an optional path that keeps the file, and --threads N
// (default: one per core).
struct BenchArguments {
    double sheets = 1000;
    QString keep;
    int threads = 0;
};

inline BenchArguments benchArguments(int argc, char **argv, int defaultThreads)
{
    BenchArguments a;
    a.threads = defaultThreads;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--threads") && i + 1 < argc)
            a.threads = std::max(1, std::atoi(argv[++i]));
        else if (positional++ == 0)
            a.sheets = std::atof(argv[i]);
        else
            a.keep = arg;
    }
    return a;
}

// Prints the figures of a run, with the deflate floor measured now (after the run, so that it
// takes nothing from it) and the run's time as a multiple of it.
inline void printFigures(double sheets, double seconds, const QString &out, const QString &background, int threads)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double bytesPerSheet =
        sheets > 0 ? double(QFileInfo(out).size() - QFileInfo(background).size()) / sheets : 0;
    // The main thread's share bounds what more workers can gain: it orders, numbers and writes
    // every page.
    timespec mainCpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &mainCpu);
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const double mainSeconds = double(mainCpu.tv_sec) + double(mainCpu.tv_nsec) / 1e9;
    // Peak memory is the run's: the floor's few thousand page contents come after it.
    const long peak = usage.ru_maxrss;
    const double floor = deflateFloorSeconds(sheets, background);
    // The same deflate on one core: how much faster every core makes work that shares nothing
    // bounds what any thread count can gain on this machine (cores that share caches or
    // execution units give less than their number).
    const double oneCore = deflateFloorSeconds(sheets, background, 1, 50000);
    std::printf("sheets=%.0f seconds=%.3f sheets_per_second=%.0f bytes_per_sheet=%.1f peak_rss_kb=%ld threads=%d "
                "cpu_seconds=%.2f main_thread_cpu_seconds=%.2f deflate_floor_seconds=%.3f floor_ratio=%.2f "
                "deflate_one_core_seconds=%.3f deflate_all_cores_speedup=%.2f\n",
                sheets, seconds, seconds > 0 ? sheets / seconds : 0.0, bytesPerSheet, peak, threads, cpu,
                mainSeconds, floor, floor > 0 ? seconds / floor : 0.0, oneCore, floor > 0 ? oneCore / floor : 0.0);
}

} // namespace quintora::bench
