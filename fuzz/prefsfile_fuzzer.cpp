// libFuzzer target for the preferences file reader: any bytes decode or are refused without a
// crash, and whatever decodes encodes back to the same bytes.
#include "prefs/prefsfile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto record = quintora::decodePrefs(bytes)) {
        const auto again = quintora::encodePrefs(*record);
        if (!again || *again != bytes)
            std::abort();
    }
    return 0;
}
