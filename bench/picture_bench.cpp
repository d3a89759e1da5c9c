// What a background picture costs: the import (decoding with the program's limits), the levels the
// layout view keeps of it, and an export that embeds it. One stage a run, since the peak memory
// printed is the process's own:
//   picture_bench import|levels|export FILE [sheets]
// (export: the import first, whose picture the window holds, then an export of that many sheets)
#include "benchrss.h"
#include "export/pdflibrary.h"
#include "jobfile/backgroundimport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: picture_bench import|levels|export FILE [sheets]\n");
        return 2;
    }
    const char *stage = argv[1];
    const QString file = QString::fromLocal8Bit(argv[2]);
    const int sheets = argc > 3 ? std::atoi(argv[3]) : 10;
    QElapsedTimer clock;
    clock.start();
    if (std::strcmp(stage, "export") == 0) {
        // As in the window: the background was imported (and is held) before the export reads it again.
        const quintora::BackgroundLoad imported = quintora::loadBackground(file, 1, 300);
        QTemporaryDir dir;
        quintora::PdfLibrary pdf;
        pdf.CreateNewPDF(dir.filePath("out.pdf"));
        for (int i = 0; i < sheets; ++i) {
            pdf.Append();
            pdf.InsertImageEx(0, 0, 612, 792, file);
            pdf.EndPage();
        }
        pdf.CloseFile();
    } else {
        const quintora::BackgroundLoad load = quintora::loadBackground(file, 1, 300);
        std::printf("accepted %d %s %dx%d\n", int(load.ok), qPrintable(load.message), load.image.width(),
                    load.image.height());
        if (std::strcmp(stage, "levels") == 0 && load.ok)
            quintora::BackgroundLevels levels(load.image);
    }
    std::printf("%s_seconds %.3f\npeak_mb %.1f\n", stage, clock.nsecsElapsed() / 1e9, peakRssKb() / 1024.0);
    return 0;
}
