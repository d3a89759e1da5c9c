// Workers that start lazily: the document makes the first pages itself while the replicas are
// set up, then hands the rest over; the file is the same as one thread's.
#include "export/pdflibrary.h"
#include "export/pdfpipeline.h"
#include "exportreadback.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace quintora;
using quintora::test::bytesWithoutId;
using quintora::test::qpdfProblems;

namespace {

const QString kFont = QStringLiteral("DejaVuSans");

void writeTexts(PdfLibrary &doc, double n)
{
    doc.SetFillColor(PdfLibrary::RGB(200, 0, 0));
    for (int i = 0; i < 4; ++i) {
        doc.SetFontEx(kFont, 0, 12, true, 2);
        const QString text = QStringLiteral("No. %1").arg(qlonglong(n) + 1000 * i, 7, 10, QLatin1Char('0'));
        doc.SetTextRect(100, 100 + 150 * i, doc.GetTextWidth(text) + 1, 792);
        doc.WriteFText(0, text);
    }
}

// Pages 1 to pages; with threads > 1 the replicas' set-up is held until the document has made
// handOverAt pages itself, and the workers take over from the next one.
void makeDocument(const QString &file, int pages, int threads, int handOverAt, bool *tookOver)
{
    PdfLibrary pdf;
    pdf.CreateNewPDF(file);
    pdf.SetPageCoords(1);
    std::atomic<bool> go{false};
    std::atomic<int> ready{0};
    std::unique_ptr<PdfPagePipeline> pipeline;
    for (int n = 1; n <= pages; ++n) {
        pdf.Append();
        if (!pipeline) {
            writeTexts(pdf, n);
            pdf.EndPage();
            pipeline = std::make_unique<PdfPagePipeline>(pdf, threads, [&](PdfLibrary &replica) {
                go.wait(false);
                replica.CreateNewPDF();
                replica.SetPageCoords(1);
                replica.SetFontEx(kFont, 0, 12, true, 2);
                ++ready;
            }, [](PdfLibrary &doc, const PdfPagePipeline::Page &page) { writeTexts(doc, page.number); },
                PdfPagePipeline::Start::Lazy);
            continue;
        }
        if (n == handOverAt) {
            go = true;
            go.notify_all();
            while (ready < threads)
                std::this_thread::yield();
            // The pipeline counts a replica as set up just after it returns.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        pipeline->page().number = n;
        pipeline->endPage();
    }
    go = true;
    go.notify_all();
    pipeline->finish();
    *tookOver = pipeline->workersTookOver();
    EXPECT_TRUE(pdf.CloseFile());
}

} // namespace

TEST(PdfPipeline, LazyWorkersTakeOverPartWayWithTheSameBytes)
{
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one.pdf")), lazy = dir.filePath(QStringLiteral("lazy.pdf"));
    bool tookOver = false;
    makeDocument(one, 1500, 1, 0, &tookOver);
    EXPECT_FALSE(tookOver);
    makeDocument(lazy, 1500, 4, 700, &tookOver);
    EXPECT_TRUE(tookOver);
    EXPECT_EQ(qpdfProblems(lazy), QString());
    const QByteArray a = bytesWithoutId(one), b = bytesWithoutId(lazy);
    EXPECT_FALSE(a.isEmpty());
    EXPECT_TRUE(a == b) << a.size() << " and " << b.size() << " bytes";
}

// A run that ends before the replicas are set up writes every page itself and does not fail.
TEST(PdfPipeline, RunEndingBeforeTheWorkersAreReadyIsWholeAndTheSame)
{
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("one.pdf")), lazy = dir.filePath(QStringLiteral("lazy.pdf"));
    bool tookOver = true;
    makeDocument(one, 300, 1, 0, &tookOver);
    // Set-up is released only after the last page: the workers never take a page.
    makeDocument(lazy, 300, 4, 301, &tookOver);
    EXPECT_FALSE(tookOver);
    const QByteArray a = bytesWithoutId(one), b = bytesWithoutId(lazy);
    EXPECT_FALSE(a.isEmpty());
    EXPECT_TRUE(a == b);
}
