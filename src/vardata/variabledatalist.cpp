/*
 * Shows a VariableDataTable in a striped list without any item per row. VariableDataListModel
 * answers every cell on request from the shared table, a first entry and a row count.
 * StripedTableView owns the model, installs StripedRowDelegate and fixes the row height. It
 * re-sizes the number column on each model reset. The delegate and paintEvent take colours from
 * stripeColor by row position and read the appearance at every paint, so filled rows and the empty
 * band below them alternate alike.
 */
#include "vardata/variabledatalist.h"

#include "job/numbertext.h"
#include "ui/appearance.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QPaintEvent>

#include <algorithm>
#include <climits>

namespace quintora {

// Even rows carry the tint and odd rows are plain black or white, so the pattern depends only on
// row parity.
QColor stripeColor(int row, bool dark)
{
    if (dark)
        return row % 2 == 0 ? QColor(0, 13, 32) : QColor(0, 0, 0);
    return row % 2 == 0 ? QColor(238, 243, 254) : QColor(255, 255, 255);
}

QColor stripeLineColor(bool dark)
{
    return dark ? QColor(75, 75, 75) : QColor(230, 230, 230);
}

VariableDataListModel::VariableDataListModel(Numbering numbering, const QString &dataHeading, QObject *parent)
    : QAbstractTableModel(parent), numbering_(numbering), dataHeading_(dataHeading)
{
}

// A null table becomes the empty table and a negative first becomes 0. rows is cut to the entries
// left after first, then clamped to 0..INT_MAX because Qt rows are int. For example, 501 entries,
// first 1 and rows 600 give 500 rows. Setting columns_ here is what makes the headings appear.
void VariableDataListModel::show(std::shared_ptr<const VariableDataTable> table, qsizetype first, qsizetype rows)
{
    beginResetModel();
    table_ = table ? std::move(table) : VariableDataTable::empty();
    first_ = std::max<qsizetype>(0, first);
    rows = std::min(rows, table_->size() - first_);
    rows_ = int(std::clamp<qsizetype>(rows, 0, INT_MAX));
    columns_ = 2;
    endResetModel();
}

void VariableDataListModel::clear()
{
    show(VariableDataTable::empty(), 0, 0);
}

int VariableDataListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int VariableDataListModel::columnCount(const QModelIndex &parent) const
{
    // At least one column even before the first show.
    return parent.isValid() ? 0 : std::max(columns_, 1);
}

QVariant VariableDataListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const qsizetype r = index.row();
    // Column 0 holds the row number from 1. ThreeDigits pads it to at least three digits: row 0
    // gives "001" and row 999 gives "1000". StoredTextRole on this column gives that number too,
    // not the entry.
    if (index.column() == 0) {
        if (role != Qt::DisplayRole && role != StoredTextRole)
            return {};
        if (numbering_ == Numbering::ThreeDigits)
            return QStringLiteral("%1").arg(r + 1, 3, 10, QLatin1Char('0'));
        return QString::number(r + 1);
    }
    if (role == StoredTextRole)
        return table_->entry(first_ + r);
    if (role == Qt::DisplayRole) {
        // As the PDF and the preview print it, but only what one line can show: the style lays
        // out all it is given, on every paint.
        bool whole = true;
        // entryPart sets `whole` to false when the entry was cut at ListEntryChars, and then an
        // ellipsis is added.
        const QString shown = printableEntry(table_->entryPart(first_ + r, ListEntryChars,
                                                               VariableDataTable::Part::Start, &whole));
        return whole ? shown : shown + QChar(0x2026);
    }
    return {};
}

QVariant VariableDataListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || columns_ == 0)
        return {};
    return section == 0 ? QStringLiteral("#") : dataHeading_;
}

Qt::ItemFlags VariableDataListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// The stripe follows index.row(), the same counting paintEvent continues below the last row.
void StripedRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool dark = isDarkMode();
    const QRect cell = option.rect;
    painter->fillRect(cell, stripeColor(index.row(), dark));
    painter->setPen(stripeLineColor(dark));
    painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    QStyleOptionViewItem opt = option;
    // Readable on both stripes whatever the palette says.
    opt.palette.setColor(QPalette::Text, dark ? QColor(235, 235, 235) : QColor(0, 0, 0));
    QStyledItemDelegate::paint(painter, opt, index);
}

StripedTableView::StripedTableView(VariableDataListModel *model, int numberWidth, QWidget *parent)
    : QTableView(parent), model_(model), numberWidth_(numberWidth)
{
    // Reparenting makes the view delete the model with itself.
    model_->setParent(this);
    setModel(model_);
    setItemDelegate(new StripedRowDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // This fixed height is what rowHeight returns and what paintEvent steps by.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // Each show or clear resets the model, so the header and column width are recomputed then.
    connect(model_, &QAbstractItemModel::modelReset, this, &StripedTableView::applyColumns);
    applyColumns();
}

void StripedTableView::applyColumns()
{
    // The header stays hidden until the first show or clear.
    horizontalHeader()->setVisible(model_->hasColumns());
    if (model_->columnCount() <= 1)
        return;
    // The form's width, wider when the last row's number needs it (a list of a million rows).
    int width = numberWidth_;
    if (const int rows = model_->rowCount(); rows > 0) {
        // The last row's number is the longest, since numbers only grow down the list: with
        // ThreeDigits, row 999999 shows "1000000". The column widens to fit it plus the
        // focus-frame margins on both sides.
        const QString widest = model_->index(rows - 1, 0).data().toString();
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        width = std::max(width, fontMetrics().horizontalAdvance(widest) + 2 * margin + 1);
    }
    setColumnWidth(0, width);
}

int StripedTableView::rowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

int StripedTableView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void StripedTableView::selectListRow(qsizetype row)
{
    // Checking the range first keeps the int cast within the model's rows.
    if (row < 0 || row >= model_->rowCount()) {
        clearSelection();
        return;
    }
    selectRow(int(row));
    scrollTo(model_->index(int(row), 0));
}

void StripedTableView::paintEvent(QPaintEvent *event)
{
    // The band below the last row is striped as if it held rows.
    const int h = rowHeight();
    const int rows = model_->rowCount();
    // The band starts below the last row, or at the top when there are no rows. Its stripes are
    // numbered on from `rows`, so the parity continues without a break.
    const int top = rows > 0 ? rowViewportPosition(rows - 1) + h : 0;
    if (top < viewport()->height() && h > 0) {
        QPainter g(viewport());
        const bool dark = isDarkMode();
        const int firstRow = rows > 0 ? rows : 0;
        const int x0 = 0;
        // The divider at the number column's right edge is drawn only when the model has both
        // columns.
        const int w0 = columnWidth(0) > 0 && model_->columnCount() > 1 ? columnWidth(0) : viewport()->width();
        for (int y = top, r = firstRow; y < viewport()->height(); y += h, ++r) {
            const QRect band(0, y, viewport()->width(), h);
            g.fillRect(band, stripeColor(r, dark));
            g.setPen(stripeLineColor(dark));
            g.drawLine(x0 + w0 - 1, y, x0 + w0 - 1, y + h - 1);
            g.drawLine(band.right(), y, band.right(), y + h - 1);
        }
    }
    // The band is painted first, so the table draws its rows over it.
    QTableView::paintEvent(event);
}

} // namespace quintora
