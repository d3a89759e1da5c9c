#include "ui/appearance.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <cmath>

namespace quintora {

bool isDarkPalette(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

bool isDarkMode()
{
    return isDarkPalette(QApplication::palette());
}

QString pictureResource(const QString &name, bool dark)
{
    if (dark) {
        const QString darkName = QStringLiteral(":/images/%1_dark.png").arg(name);
        if (QFile::exists(darkName))
            return darkName;
    }
    return QStringLiteral(":/images/%1.png").arg(name);
}

QPixmap namedPicture(const QString &name, bool dark)
{
    QImage image(pictureResource(name, dark));
    if (image.isNull())
        return {};
    // 72 dpi is one pixel a point; pictures drawn at twice the size carry 144 dpi.
    const double ratio = image.dotsPerMeterX() / (72.0 / 0.0254);
    image.setDevicePixelRatio(ratio >= 1.9 ? std::round(ratio) : 1.0);
    return QPixmap::fromImage(std::move(image));
}

} // namespace quintora
