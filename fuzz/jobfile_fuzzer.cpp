// libFuzzer target for the job file readers: any bytes read or are refused without a crash; the
// escape of text values is undone exactly.
#include "jobfile/jobfileformat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    quintora::readJobFile(bytes, size % 2 == 0);
    quintora::V2JobContents v2;
    quintora::readV2JobFile(bytes, &v2);
    const QString text = QString::fromUtf8(bytes);
    if (quintora::unescapeJobText(quintora::escapeJobText(text, QLatin1Char('*'))) != text)
        std::abort();
    return 0;
}
