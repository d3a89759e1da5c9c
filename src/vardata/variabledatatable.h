#pragma once
// The variable data: text entries indexed from 0, held as one UTF-8 byte buffer and one offset per
// entry. Immutable once built and shared by pointer (the window, a job snapshot, a worker thread),
// so ten million entries cost about their own bytes plus 8 bytes each, and handing them on costs
// nothing. entry(i) decodes one entry on demand.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace quintora {

class VariableDataTable {
public:
    VariableDataTable() = default;

    qsizetype size() const { return qsizetype(offsets_.size()) - 1; }
    bool isEmpty() const { return size() <= 0; }
    // Entry i decoded; an empty text for an index outside the table.
    QString entry(qsizetype i) const;
    // Entry i as stored (UTF-8), valid while the table lives; empty outside the table.
    QByteArrayView entryUtf8(qsizetype i) const;
    // At most `chars` characters of entry i, cut at whole characters: all of a shorter entry; of a
    // longer one its start, its middle or its end, where a text aligned left, centred or right
    // keeps its anchor. `whole` tells whether nothing was cut. Decodes only what it returns.
    enum class Part { Start, Middle, End };
    QString entryPart(qsizetype i, qsizetype chars, Part part, bool *whole = nullptr) const;
    // Bytes held for the entries' text.
    qsizetype byteSize() const { return bytes_.size(); }

    // The one empty table every holder starts from.
    static std::shared_ptr<const VariableDataTable> empty();
    static std::shared_ptr<const VariableDataTable> fromStrings(const QStringList &entries);

    // Builds a table entry by entry. reserve() with the exact figures keeps the memory at the
    // table's own size; appending beyond them still works.
    class Builder {
    public:
        void reserve(qsizetype entries, qsizetype bytes);
        void append(QByteArrayView utf8);
        void append(const QString &text);
        // Appends bytes to the entry under construction; endEntry() closes it.
        void appendPart(QByteArrayView utf8) { bytes_.append(utf8); }
        void appendPart(char c) { bytes_.append(c); }
        void endEntry() { offsets_.push_back(bytes_.size()); }
        qsizetype size() const { return qsizetype(offsets_.size()) - 1; }
        std::shared_ptr<const VariableDataTable> finish();

    private:
        QByteArray bytes_;
        std::vector<std::int64_t> offsets_{0};
    };

private:
    QByteArray bytes_;
    std::vector<std::int64_t> offsets_{0};  // entry i is bytes_[offsets_[i], offsets_[i + 1])
};

using VariableDataPtr = std::shared_ptr<const VariableDataTable>;

} // namespace quintora
