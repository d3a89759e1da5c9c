/*
 * cellText and setCellText accept a null table and cells without items. selectedRow needs a table
 * but copes with a missing selection model.
 */
#include "ui/tablecells.h"

#include <QItemSelectionModel>
#include <QTableWidget>

namespace quintora {

QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table ? table->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

void setCellText(QTableWidget *table, int row, int column, const QString &text)
{
    // The bounds check comes first, so no item is made for a cell outside the table.
    if (!table || row < 0 || column < 0 || row >= table->rowCount() || column >= table->columnCount())
        return;
    QTableWidgetItem *item = table->item(row, column);
    if (!item)
        table->setItem(row, column, new QTableWidgetItem(text));
    else if (item->text() != text)
        item->setText(text);
}

int selectedRow(const QTableWidget *table)
{
    const QModelIndexList rows = table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList();
    // With several rows selected, this is the first row in the selection model's list.
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace quintora
