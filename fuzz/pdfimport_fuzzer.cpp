// Background PDFs from outside: open, measure, copy every page into a document and close it.
// Whatever the bytes, the layer reports through Error and never crashes or hangs.
#include "export/pdflibrary.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {
struct Quiet : quintora::PdfLibrary {
    int Error(int, const QString &, int) override { return 0; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Quiet pdf;
    pdf.CreateNewPDF(); // kept in memory: every object is still serialised
    if (pdf.OpenImportBuffer(bytes, 0, QString()) != 0)
        return 0;
    pdf.SetImportFlags(0x80000000);
    pdf.ImportPDFFile(1, 1.0, 1.0);
    const int pages = pdf.GetInPageCount();
    for (int page = 1; page <= pages && page <= 4; ++page) {
        pdf.Append();
        const int handle = pdf.ImportPage(page);
        if (const auto box = pdf.GetInBBox(page, 4))
            pdf.PlaceTemplate(handle, 0, 0, box->Right, box->Top);
        pdf.EndPage();
    }
    pdf.CloseFile();
    return 0;
}
