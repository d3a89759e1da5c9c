// Exports the benchmark job of bench/data/JOB.md through the PDF layer for N sheets (first
// argument, default 1000) and prints the figures of that file.
#include "export/pdflibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

using namespace quintora;

namespace {
struct Position {
    double x, y, angle, add;
};
constexpr Position kPositions[] = {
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
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const long long sheets = argc > 1 ? std::atoll(argv[1]) : 1000;
    const QString background = QStringLiteral(QUINTORA_BENCH_DATA "/background.pdf");
    const QString keep = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTemporaryDir dir;
    const QString out = keep.isEmpty() ? dir.filePath(QStringLiteral("bench.pdf")) : keep;

    QElapsedTimer timer;
    timer.start();
    Counting pdf;
    pdf.OpenImportFile(background, 0, QString());
    pdf.CreateNewPDF(out);
    pdf.GetInPageCount();
    pdf.SetDocInfo(PdfLibrary::InfoProducer, QStringLiteral("Velmora Software"));
    pdf.SetDocInfo(PdfLibrary::InfoAuthor, QStringLiteral("Quintora"));
    pdf.SetPageWidth(612);
    pdf.SetPageHeight(792);
    pdf.SetPageCoords(1);
    pdf.SetFontOrigin(0);
    const QString font = QStringLiteral("DejaVuSans");
    QString text;
    for (long long n = 1; n <= sheets; ++n) {
        pdf.Append();
        pdf.SetFillColor(PdfLibrary::RGB(255, 0, 0));
        const int handle = pdf.ImportPage(1);
        const auto box = pdf.GetInBBox(1, 4);
        if (!box)
            return 1;
        pdf.PlaceTemplate(handle, 0, 0, double(long(box->Right)), double(long(box->Top)));
        for (const Position &p : kPositions) {
            pdf.SetFontEx(font, 0, 12, true, 2);
            text = QStringLiteral("No. ") + QStringLiteral("%1").arg(n + (long long)p.add, 7, 10, QLatin1Char('0'));
            const double top = p.y - 12;
            if (p.angle == 0) {
                const double w = pdf.GetTextWidth(text) + 1;
                pdf.SetTextRect(p.x, top, w, pdf.GetPageHeight());
                pdf.WriteFText(0, text);
            } else {
                const double w = pdf.GetTextWidth(text);
                pdf.SetTextRect(p.x, top, w, pdf.GetPageHeight());
                pdf.WriteAngleText(text, p.angle, p.x, p.y, 0, 0);
            }
        }
        pdf.EndPage();
    }
    const bool ok = pdf.CloseFile();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!ok || pdf.errors)
        std::fprintf(stderr, "export failed or reported %ld messages\n", pdf.errors);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double bytesPerSheet = sheets > 0 ? double(QFileInfo(out).size() - QFileInfo(background).size()) / double(sheets) : 0;
    std::printf("sheets=%lld seconds=%.3f sheets_per_second=%.0f bytes_per_sheet=%.1f peak_rss_kb=%ld\n", sheets,
                seconds, seconds > 0 ? double(sheets) / seconds : 0.0, bytesPerSheet, usage.ru_maxrss);
    return ok ? 0 : 1;
}
