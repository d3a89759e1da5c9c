#pragma once
// The striped cells of the program's lists: each row's background by its parity and the
// appearance, a 1-pixel line at the cell's right edge, then the list's own selection and text.

#include <QColor>
#include <QStyledItemDelegate>
#include <optional>

namespace quintora {

class StripedDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // lineColour: the right-edge line in both appearances; nothing takes the positions table's.
    explicit StripedDelegate(QObject *parent = nullptr, std::optional<QColor> lineColour = std::nullopt);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    std::optional<QColor> line;
};

} // namespace quintora
