#include "vardata/variabledatatable.h"

namespace quintora {

QByteArrayView VariableDataTable::entryUtf8(qsizetype i) const
{
    if (i < 0 || i >= size())
        return {};
    const std::int64_t from = offsets_[size_t(i)];
    const std::int64_t to = offsets_[size_t(i) + 1];
    return QByteArrayView(bytes_.constData() + from, qsizetype(to - from));
}

QString VariableDataTable::entry(qsizetype i) const
{
    return QString::fromUtf8(entryUtf8(i));
}

std::shared_ptr<const VariableDataTable> VariableDataTable::empty()
{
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
    offsets_.assign(1, 0);
    return table;
}

} // namespace quintora
