/*
 * Fills each cell's stripe and draws its right-edge line before the default painting, so the
 * selection and text are drawn over them.
 */
#include "ui/stripeddelegate.h"

#include "job/positionstable.h"
#include "ui/appearance.h"

#include <QPainter>

namespace quintora {

StripedDelegate::StripedDelegate(QObject *parent, std::optional<QColor> lineColour)
    : QStyledItemDelegate(parent), line(lineColour)
{
}

void StripedDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The appearance is read at every paint, so a switch shows on the next repaint.
    const bool dark = isDarkMode();
    painter->fillRect(option.rect, rowBackground(index.row(), dark));
    painter->setPen(line.value_or(columnLine(dark)));
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    QStyledItemDelegate::paint(painter, option, index);
}

} // namespace quintora
