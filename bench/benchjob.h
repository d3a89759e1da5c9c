#pragma once
// What the export benchmarks share: the job's eight positions, a PDF layer that counts its
// messages, and the line of figures that bench/data/JOB.md describes.
#include "export/pdflibrary.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>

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
    std::printf("sheets=%.0f seconds=%.3f sheets_per_second=%.0f bytes_per_sheet=%.1f peak_rss_kb=%ld threads=%d "
                "cpu_seconds=%.2f main_thread_cpu_seconds=%.2f\n",
                sheets, seconds, seconds > 0 ? sheets / seconds : 0.0, bytesPerSheet, usage.ru_maxrss, threads, cpu,
                double(mainCpu.tv_sec) + double(mainCpu.tv_nsec) / 1e9);
}

} // namespace quintora::bench
