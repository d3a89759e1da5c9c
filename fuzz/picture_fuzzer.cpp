// Background pictures from outside: the import (our size limits around Qt's decoding) and the PDF
// layer's embedding (our JPEG header reader, the pixel and alpha packing). The first byte picks the
// file's extension, the rest is the file. Whatever the bytes, a picture is taken within the
// limits or refused with a message, never a crash.
#include "export/pdflibrary.h"
#include "jobfile/backgroundimport.h"
#include "ui/picturelimits.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
struct Quiet : quintora::PdfLibrary {
    int Error(int, const QString &, int) override { return 0; }
};

// The kinds a background is taken as (by the file's name, else by its content).
const char *const kExtensions[] = {"png", "jpg", "gif", "bmp", "tif"};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Qt finds its picture plug-ins through the application.
    static QCoreApplication app(*argc, *argv);
    // The same rules with a smaller budget, so that every input decodes quickly: the program's
    // own budget lets one picture take a second and a gigabyte.
    quintora::setPictureMemoryLimitMb(64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("background.")
                                      + QLatin1String(kExtensions[data[0] % std::size(kExtensions)]));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        f.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    }

    const quintora::BackgroundLoad load = quintora::loadBackground(path, 1, 72);
    if (load.ok) {
        if (load.isPdf || load.image.isNull() || load.image.width() > quintora::kMaxBackgroundPixels
            || load.image.height() > quintora::kMaxBackgroundPixels)
            __builtin_trap();
    } else if (load.message.isEmpty()) {
        __builtin_trap();
    }

    Quiet pdf;
    int width = 0, height = 0, bits = 0;
    bool zip = true;
    pdf.ReadImageFormat(path, width, height, bits, zip);
    pdf.CreateNewPDF(); // kept in memory: the picture is still packed and compressed
    pdf.Append();
    pdf.InsertImageEx(0, 0, 100, 100, path);
    pdf.EndPage();
    pdf.CloseFile();
    return 0;
}
