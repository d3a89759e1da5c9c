#pragma once
#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QString>

namespace quintora {

// Dark appearance: the palette's window colour has a lightness below one half.
bool isDarkPalette(const QPalette &palette);
// The application's current palette.
bool isDarkMode();

// The grey of notes and hints on a window's ground: at least 4.5:1 against the light and the dark
// window alike.
QColor noteGrey(bool dark);

// A typical dark desktop palette: the picture program makes the dark pictures under it, and the
// tests show the dark appearance with it.
QPalette darkDesktopPalette();

// The application's font: the system face at the forms' text size in pixels, whatever font the
// desktop theme gives (a GTK theme's larger one cuts the forms' texts). Run once the application
// object exists.
void useFormFont();

// A named picture of the user interface, in its dark variant when the appearance is dark and
// such a variant exists (":/images/<name>_dark.png"), else the light one.
QString pictureResource(const QString &name, bool dark);

// The named picture (see pictureResource) ready to draw at its size in points: a picture saved
// with a resolution of 144 dpi or more (its PNG's physical size) is a 2x picture and gets a
// device pixel ratio of 2, so it covers a box of half its pixel size; others draw 1:1.
// A null pixmap when there is no such picture.
QPixmap namedPicture(const QString &name, bool dark);

} // namespace quintora
