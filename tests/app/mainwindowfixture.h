#pragma once
// The main window as the application tests drive it, and its menu commands chosen by name.
#include "app/menubar1.h"
#include "mainwindow/numbering.h"

namespace quintora::test {

inline numbering *mainWindow()
{
    numbering *w = numbering::instance();
    // Rows that other subsystems put into these menus when they are built.
    if (w->zoommenu->count() == 0)
        w->zoommenu->addItems({"50%", "75%", "100%", "200%", "400%", "600%", "800%", "1000%", "1200%"});
    if (w->newscale->count() == 0)
        w->newscale->addItems({"Inches", "Centimeters"});
    if (w->numtype->count() == 0)
        w->numtype->addItems({"Standard", "Shuffle", "Random", "ABCD", "abcd", "Variable Data", "Check Mode"});
    if (w->colorpicker->count() == 0)
        w->colorpicker->addItems({"Black", "Red", "Green", "Blue", "Custom"});
    return w;
}

inline bool choose(const char *name, int index = -1)
{
    return quintora::menus::dispatch(QString::fromLatin1(name), index, mainWindow());
}

} // namespace quintora::test
