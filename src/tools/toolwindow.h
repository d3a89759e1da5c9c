#pragma once
// What the tool windows share: when a window counts as activated, and its own Ctrl+W.

#include "app/windowcommands.h"

#include <QFont>
#include <QString>

#include <functional>

class QWidget;

namespace quintora {

// Runs `activated` whenever the window becomes the active window or is shown. Coming back from
// one of the window's own pop-up lists or message boxes does not count, so a choice made in a
// drop-down list survives.
void onActivation(QWidget *window, std::function<void()> activated);

// The font to draw a row of the installed-font list with. Qt cannot pick a font by its PostScript
// name, so a row that still names the installed font (by PostScript or family name) is drawn with
// that font's family and style; any other name is taken as a family.
QFont installedRowFont(int row, const QString &name);

} // namespace quintora
