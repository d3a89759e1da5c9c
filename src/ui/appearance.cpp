/*
 * Decides whether the appearance is dark from the lightness of the palette's window colour, and
 * supplies what goes with it: a note grey, a dark desktop palette and the light or dark variant of
 * a named picture. isDarkMode passes the application palette to isDarkPalette. namedPicture loads
 * the path that pictureResource picks and sets the image's device pixel ratio from the resolution
 * stored in it. useFormFont reads and replaces the application font, so it needs the application
 * object.
 */
#include "ui/appearance.h"

#include "ui/formtext.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <cmath>

namespace quintora {

bool isDarkPalette(const QPalette &palette)
{
    // lightnessF runs from 0 to 1; the window colour of darkDesktopPalette, (45, 45, 48), has a
    // lightness of about 0.18 and so reads as dark.
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

bool isDarkMode()
{
    return isDarkPalette(QApplication::palette());
}

QColor noteGrey(bool dark) { return dark ? QColor(0xAA, 0xAA, 0xAA) : QColor(0x5E, 0x5E, 0x5E); }

QPalette darkDesktopPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 32));
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 44));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(60, 60, 64));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(10, 100, 220));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(80, 80, 84));
    p.setColor(QPalette::Midlight, QColor(70, 70, 74));
    p.setColor(QPalette::Mid, QColor(52, 52, 56));
    p.setColor(QPalette::Dark, QColor(28, 28, 30));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    // Only the three text roles get a disabled grey, dimmer than the 230 grey of enabled text, so
    // that disabled controls stand apart.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(120, 120, 124));
    return p;
}

QString pictureResource(const QString &name, bool dark)
{
    if (dark) {
        const QString darkName = QStringLiteral(":/images/%1_dark.png").arg(name);
        // Without a dark variant among the resources, the light picture is used even in dark mode.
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
    // The 1.9 threshold absorbs the rounding of the per-metre value stored in the PNG: 144 dpi
    // gives 2 and 216 dpi gives 3, while anything below 1.9 draws 1:1.
    image.setDevicePixelRatio(ratio >= 1.9 ? std::round(ratio) : 1.0);
    return QPixmap::fromImage(std::move(image));
}

void useFormFont()
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Sans Serif")});
    // pixelSizeFor(0) falls back to the form's system size of 13, so the font is 13 × 12 / 13 = 12
    // pixels.
    font.setPixelSize(form::pixelSizeFor(0));
    QApplication::setFont(font);
}

} // namespace quintora
