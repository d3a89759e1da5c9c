#pragma once
// Reading and writing the cells of the program's tables (the positions table above all), one way
// everywhere: a missing item reads as empty text, a write creates the item, and writing the text a
// cell already has changes nothing, so no change handler runs for it.

#include <QString>

class QTableWidget;

namespace quintora {

// The cell's text; empty when it has no item or lies outside the table.
QString cellText(const QTableWidget *table, int row, int column);
// Writes the cell's text; a cell outside the table is left alone.
void setCellText(QTableWidget *table, int row, int column, const QString &text);
// The first selected row; -1 when no row is selected.
int selectedRow(const QTableWidget *table);

} // namespace quintora
