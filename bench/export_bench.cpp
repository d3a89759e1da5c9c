// Exports the benchmark job of bench/data/JOB.md through the PDF layer for N sheets (first
// argument, default 1000) and prints the figures of that file. --threads N sets the number of
// page workers (default: the export's own choice, PdfPagePipeline::threadsFor); the first sheet
// is made by the document itself.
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
    const auto args = quintora::bench::benchArguments(argc, argv, 0);
    // The default is the export's: workers for a long run, taking the pages once set up.
    const int threads = PdfPagePipeline::threadsFor(args.threads, double(args.sheets));
    const auto start = args.threads > 0 ? PdfPagePipeline::Start::Eager : PdfPagePipeline::Start::Lazy;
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
    auto writeTexts = [](PdfLibrary &doc, long long n) { quintora::bench::writeBenchTexts(doc, n); };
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
            pipeline = std::make_unique<PdfPagePipeline>(pdf, threads, [&](PdfLibrary &replica) {
                replica.CreateNewPDF();
                replica.SetPageWidth(612);
                replica.SetPageHeight(792);
                replica.SetPageCoords(1);
                replica.SetFontOrigin(0);
                replica.SetFontEx(font, 0, 12, true, 2);
            }, [&writeTexts](PdfLibrary &doc, const PdfPagePipeline::Page &page) {
                writeTexts(doc, (long long)page.number);
            }, start);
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

    quintora::bench::printFigures(double(sheets), seconds, out, background, threads);
    return ok ? 0 : 1;
}
