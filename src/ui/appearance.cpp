#include "ui/appearance.h"

#include <QApplication>
#include <QFile>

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

} // namespace quintora
