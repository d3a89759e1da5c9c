#pragma once
// The variable data CSV reader: a file becomes a VariableDataTable, streamed from the file in
// fixed blocks (the file is never held as one text).
//
// - Commas outside quotes cut fields: field k becomes entry k - 1.
// - A field that begins with a double quote (at the start of the file, after a comma or after a
//   line end) is quoted: inside it commas, CR and LF are data and "" is one ". Text after its
//   closing quote, up to the next comma or line end, is kept as it stands. A double quote
//   anywhere else is an ordinary character.
// - Line ends outside quotes do not cut: they stay at the end of their field, and the next line's
//   first field continues that entry (the prescribed layout ",value<line end>" gives one entry a
//   row after an empty entry 0).
// - Encoding: a UTF-8 byte-order mark is dropped; a UTF-16 one makes the file read as UTF-16;
//   otherwise every valid UTF-8 sequence is read as UTF-8 and every other byte as Windows-1252,
//   so a UTF-8 file reads as UTF-8, a Latin-1 file as Latin-1, and one stray byte garbles
//   nothing around it.
// - Refused, with a message naming the file: unreadable, NUL characters, a quoted field left open
//   at the end, more bytes or entries than the limits, no data entry with anything to print (no
//   comma, as in a file separated by semicolons or tabs, or only empty fields), a file that
//   changed between the two passes (its size, time of change or bytes). A refused file is
//   refused before its entries are held.

#include "vardata/variabledatatable.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace quintora {

constexpr std::int64_t kMaxVariableDataBytes = std::int64_t(1) << 30;  // 1 GiB
constexpr std::int64_t kMaxVariableDataEntries = 20'000'000;

struct CsvLimits {
    std::int64_t maxBytes = kMaxVariableDataBytes;
    std::int64_t maxEntries = kMaxVariableDataEntries;  // entry 0 included
    int blockSize = 1 << 20;                            // bytes read at a time
    std::function<void()> betweenPasses;                // tests change the file here
};

struct CsvReadResult {
    std::shared_ptr<const VariableDataTable> table;  // null when refused
    QString message;       // the refusal, naming the file
    QString explanation;   // the system's reason, when there is one
    bool ok() const { return table != nullptr; }
};

// Reads the file at path; displayName names it in messages.
CsvReadResult readVariableDataFile(const QString &path, const QString &displayName, const CsvLimits &limits = {});
// The same rules over bytes already in memory (tests, the fuzz target).
CsvReadResult readVariableDataBytes(QByteArrayView bytes, const QString &displayName, const CsvLimits &limits = {});

// Text that is not all UTF-8, read by the rule above: each valid UTF-8 sequence as UTF-8, every
// other byte as Windows-1252 (no byte-order mark handling).
QString decodeUtf8OrWindows1252(QByteArrayView bytes);

} // namespace quintora
