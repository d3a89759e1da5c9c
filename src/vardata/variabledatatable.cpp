/*
 * Keeps text entries as one UTF-8 byte buffer plus an offset array holding one more value than
 * there are entries, so entry i spans offsets i to i+1. Lookups return a view into the buffer
 * without copying. entry() and entryPart() decode only the bytes they need. The Builder grows the
 * same two arrays, and finish() moves them into a new table and resets the builder so it can build
 * another.
 */
#include "vardata/variabledatatable.h"

#include <algorithm>

namespace quintora {

QByteArrayView VariableDataTable::entryUtf8(qsizetype i) const
{
    if (i < 0 || i >= size())
        return {};
    // The offset array holds size()+1 values, so i+1 is in range once the bounds check passes; for
    // example, the entries "ab" and "c" give offsets 0, 2, 3, and entry 1 is bytes 2 to 3.
    const std::int64_t from = offsets_[size_t(i)];
    const std::int64_t to = offsets_[size_t(i) + 1];
    return QByteArrayView(bytes_.constData() + from, qsizetype(to - from));
}

QString VariableDataTable::entry(qsizetype i) const
{
    return QString::fromUtf8(entryUtf8(i));
}

QString VariableDataTable::entryPart(qsizetype i, qsizetype chars, Part part, bool *whole) const
{
    chars = std::max<qsizetype>(chars, 0);
    const QByteArrayView bytes = entryUtf8(i);
    // A character takes at most four bytes, and two UTF-16 units.
    QByteArrayView window = bytes;
    // Only longer entries are narrowed before decoding; for example, with chars 10 and a 100-byte
    // entry, Part::End takes bytes 60 to 100 and Part::Middle takes bytes 30 to 70.
    if (bytes.size() > 4 * chars) {
        const qsizetype size = 4 * chars;
        qsizetype from = part == Part::Start ? 0 : part == Part::End ? bytes.size() - size : (bytes.size() - size) / 2;
        qsizetype to = from + size;
        // A byte of the form 10xxxxxx continues a character. Moving from forward and to backward
        // past such bytes keeps the window from splitting a character. The test is false at
        // bytes.size(), so an end at the buffer's end stays where it is.
        auto continuation = [&](qsizetype k) { return k < bytes.size() && (uchar(bytes[k]) & 0xC0) == 0x80; };
        while (from < to && continuation(from))
            ++from;
        while (to > from && continuation(to))
            --to;
        window = bytes.sliced(from, to - from);
    }
    QString text = QString::fromUtf8(window);
    // The entry counts as cut if bytes were dropped before decoding or if the decoded text is
    // still longer than chars.
    const bool cut = window.size() < bytes.size() || text.size() > chars;
    if (text.size() > chars) {
        qsizetype from = part == Part::Start ? 0 : part == Part::End ? text.size() - chars : (text.size() - chars) / 2;
        // Never half a surrogate pair.
        if (from > 0 && text.at(from).isLowSurrogate())
            ++from;
        // Skipping a leading low surrogate, or dropping a trailing high surrogate, can leave the
        // result one UTF-16 unit shorter than chars.
        qsizetype length = std::min(chars, text.size() - from);
        if (length > 0 && text.at(from + length - 1).isHighSurrogate())
            --length;
        text = text.sliced(from, length);
    }
    if (whole)
        *whole = !cut;
    return text;
}

std::shared_ptr<const VariableDataTable> VariableDataTable::empty()
{
    // A function-local static is initialised once, and C++ makes that initialisation thread-safe;
    // every caller gets the same table.
    static const std::shared_ptr<const VariableDataTable> none = std::make_shared<const VariableDataTable>();
    return none;
}

std::shared_ptr<const VariableDataTable> VariableDataTable::fromStrings(const QStringList &entries)
{
    Builder builder;
    for (const QString &e : entries)
        builder.append(e);
    return builder.finish();
}

void VariableDataTable::Builder::reserve(qsizetype entries, qsizetype bytes)
{
    offsets_.reserve(size_t(entries) + 1);
    bytes_.reserve(bytes);
}

void VariableDataTable::Builder::append(QByteArrayView utf8)
{
    bytes_.append(utf8);
    endEntry();
}

void VariableDataTable::Builder::append(const QString &text)
{
    append(QByteArrayView(text.toUtf8()));
}

std::shared_ptr<const VariableDataTable> VariableDataTable::Builder::finish()
{
    auto table = std::make_shared<VariableDataTable>();
    table->bytes_ = std::move(bytes_);
    table->offsets_ = std::move(offsets_);
    bytes_ = QByteArray();
    // Resetting to a single 0 offset restores the state a new builder starts in: size() 0, ready
    // for the next table.
    offsets_.assign(1, 0);
    return table;
}

} // namespace quintora
