// Exports the benchmark job of bench/data/JOB.md through the PDF layer for N sheets (first
// argument, default 1000) and prints the figures of that file.
#include "benchjob.h"
#include "export/pdflibrary.h"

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
        for (const auto &p : kPositions) {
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

    quintora::bench::printFigures(double(sheets), seconds, out, background);
    return ok ? 0 : 1;
}
