#include "ui/picturebox.h"

#include "ui/appearance.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace quintora {

PictureBox::PictureBox(const QString &picture, QWidget *parent, const QString &pointerOver)
    : QWidget(parent), name(picture), normalName(picture), overName(pointerOver)
{
}

QString PictureBox::resource() const
{
    return pictureResource(name, followsAppearance && isDarkMode());
}

namespace {
// A picture larger than its box shrinks to fit it, keeping its proportions: some serve a larger
// box elsewhere too, and older ones are drawn at twice their size without saying so (those shrink
// to half, their size in points, when that fits).
QSizeF fittedSize(const QPixmap &picture, const QSize &box)
{
    if (picture.isNull())
        return {};
    QSizeF size = picture.deviceIndependentSize();
    if (size.width() <= box.width() && size.height() <= box.height())
        return size;
    double scale = std::min(box.width() / size.width(), box.height() / size.height());
    if (picture.devicePixelRatio() == 1.0)
        scale = std::min(scale, 0.5);
    return size * scale;
}
} // namespace

QSizeF PictureBox::drawnSize() const
{
    return fittedSize(namedPicture(name, followsAppearance && isDarkMode()), size());
}

void PictureBox::paintEvent(QPaintEvent *)
{
    const QPixmap picture = namedPicture(name, followsAppearance && isDarkMode());
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(QPointF(0, 0), fittedSize(picture, size())), picture, QRectF(picture.rect()));
}

void PictureBox::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (!overName.isEmpty()) {
        name = overName;
        update();
    }
}

void PictureBox::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    name = normalName;
    update();
}

} // namespace quintora
