#pragma once
#include <QColor>
#include <QPalette>
#include <QString>

namespace quintora {

// Dark appearance: the palette's window colour has a lightness below one half.
bool isDarkPalette(const QPalette &palette);
// The application's current palette.
bool isDarkMode();

// A named picture of the user interface, in its dark variant when the appearance is dark and
// such a variant exists (":/images/<name>_dark.png"), else the light one.
QString pictureResource(const QString &name, bool dark);

} // namespace quintora
