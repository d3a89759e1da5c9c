// Exports the benchmark job of bench/data/JOB.md through the PDF layer for N sheets (first
// argument, default 1000) and prints the figures of that file. --threads N sets the number of
// page workers (default: one per core); the first sheet is made by the document itself.
#include "benchjob.h"
#include "export/pdflibrary.h"
#include "export/pdfpipeline.h"

#include <memory>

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
    const long long sheets = (long long)args.sheets;
    const QString background = QStringLiteral(QUINTORA_BENCH_DATA "/background.pdf");
    const QString keep = args.keep;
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
    // The eight texts of sheet n, on any document (the export's own or a worker's replica).
    auto writeTexts = [font](PdfLibrary &doc, long long n) {
        doc.SetFillColor(PdfLibrary::RGB(255, 0, 0));
        QString text;
        for (const auto &p : kPositions) {
            doc.SetFontEx(font, 0, 12, true, 2);
            text = QStringLiteral("No. ") + QStringLiteral("%1").arg(n + (long long)p.add, 7, 10, QLatin1Char('0'));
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
    };
    std::unique_ptr<PdfPagePipeline> pipeline;
    for (long long n = 1; n <= sheets; ++n) {
        pdf.Append();
        pdf.SetFillColor(PdfLibrary::RGB(255, 0, 0));
        const int handle = pdf.ImportPage(1);
        const auto box = pdf.GetInBBox(1, 4);
        if (!box)
            return 1;
        pdf.PlaceTemplate(handle, 0, 0, double(long(box->Right)), double(long(box->Top)));
        if (!pipeline) {
            // The first sheet gives the document its font; the workers' replicas take it too.
            writeTexts(pdf, n);
            pdf.EndPage();
            pipeline = std::make_unique<PdfPagePipeline>(pdf, args.threads, [&](PdfLibrary &replica) {
                replica.CreateNewPDF();
                replica.SetPageWidth(612);
                replica.SetPageHeight(792);
                replica.SetPageCoords(1);
                replica.SetFontOrigin(0);
                replica.SetFontEx(font, 0, 12, true, 2);
            }, [&writeTexts](PdfLibrary &doc, const PdfPagePipeline::Page &page) {
                writeTexts(doc, (long long)page.number);
            });
            continue;
        }
        pipeline->page().number = double(n);
        pipeline->endPage();
    }
    if (pipeline)
        pipeline->finish();
    const bool ok = pdf.CloseFile();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!ok || pdf.errors)
        std::fprintf(stderr, "export failed or reported %ld messages\n", pdf.errors);

    quintora::bench::printFigures(double(sheets), seconds, out, background, args.threads);
    return ok ? 0 : 1;
}
