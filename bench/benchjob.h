#pragma once
// What the export benchmarks share: the job's eight positions, a PDF layer that counts its
// messages, and the line of figures that bench/data/JOB.md describes.
#include "export/pdflibrary.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>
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

inline void printFigures(double sheets, double seconds, const QString &out, const QString &background)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double bytesPerSheet =
        sheets > 0 ? double(QFileInfo(out).size() - QFileInfo(background).size()) / sheets : 0;
    std::printf("sheets=%.0f seconds=%.3f sheets_per_second=%.0f bytes_per_sheet=%.1f peak_rss_kb=%ld\n", sheets,
                seconds, seconds > 0 ? sheets / seconds : 0.0, bytesPerSheet, usage.ru_maxrss);
}

} // namespace quintora::bench
