// libFuzzer target for the variable data CSV reader: any bytes, small blocks and limits, so block
// edges and refusals are reached; every accepted table must keep its entries inside its buffer.
#include "vardata/csvreader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    quintora::CsvLimits limits;
    limits.blockSize = 1 + data[0] % 17;
    limits.maxEntries = 1 + (data[0] >> 4) * 64;
    limits.maxBytes = 1 << 20;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const quintora::CsvReadResult r = quintora::readVariableDataBytes(bytes, QStringLiteral("fuzz.csv"), limits);
    if (r.ok()) {
        if (r.table->size() < 1 || r.table->size() > limits.maxEntries)
            __builtin_trap();
        qsizetype total = 0;
        for (qsizetype i = 0; i < r.table->size(); ++i) {
            total += r.table->entryUtf8(i).size();
            (void)r.table->entry(i);
        }
        if (total != r.table->byteSize())
            __builtin_trap();
    } else if (r.message.isEmpty()) {
        __builtin_trap();
    }
    return 0;
}
