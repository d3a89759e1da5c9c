#pragma once
// The two lists over a VariableDataTable: the variable-data page's datalistbox and the date range
// window's datebox. A table model that holds no item per row, uniform row heights and one striped
// delegate, so ten million rows show at once.

#include "vardata/variabledatatable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>

#include <memory>

namespace quintora {

// Row colours of the striped lists: by the row's position r (0 at the top) and the appearance.
QColor stripeColor(int row, bool dark);
QColor stripeLineColor(bool dark);

class VariableDataListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Numbering {
        ThreeDigits,  // "#" of row r is r + 1 written "000" (001, 1000)
        Plain,        // "#" of row r is r + 1 in plain digits
    };
    // The entry as stored, unchanged (the display role leaves its control characters out).
    static constexpr int StoredTextRole = Qt::UserRole + 1;
    // The display role gives at most this many characters of an entry, then "…": more than a
    // row of the widest window holds in narrow letters.
    static constexpr qsizetype ListEntryChars = 2000;

    VariableDataListModel(Numbering numbering, const QString &dataHeading, QObject *parent = nullptr);

    // Shows `rows` entries of table starting with entry `first` (row r shows entry first + r).
    void show(std::shared_ptr<const VariableDataTable> table, qsizetype first, qsizetype rows);
    void clear();  // no rows
    // The columns and headings appear with the first show or clear.
    bool hasColumns() const { return columns_ > 0; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    Numbering numbering_;
    QString dataHeading_;
    std::shared_ptr<const VariableDataTable> table_ = VariableDataTable::empty();
    qsizetype first_ = 0;
    int rows_ = 0;
    int columns_ = 0;
};

// Fills each cell with its row's stripe and a line at its right edge, then lets the view draw
// the selection and the text over it.
class StripedRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The list: one selectable row at a time, fixed row height, the first column `numberWidth` wide
// (wider when the last row's number needs more) and the second taking the rest; the empty band below the last row is striped on as well.
class StripedTableView : public QTableView {
    Q_OBJECT
public:
    StripedTableView(VariableDataListModel *model, int numberWidth, QWidget *parent = nullptr);
    VariableDataListModel *listModel() const { return model_; }
    // The selected row, -1 when none.
    int selectedRow() const;
    // Selects row (and scrolls it into view); a row outside the list clears the selection.
    void selectListRow(qsizetype row);
    int rowHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyColumns();
    VariableDataListModel *model_;
    int numberWidth_;
};

} // namespace quintora
