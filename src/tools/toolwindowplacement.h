#pragma once
// Where a tool window first appears: centred over the main window when it is shown, else on the
// screen, and kept inside the screen's free area.

#include "mainwindow/numbering.h"

#include <QGuiApplication>
#include <algorithm>
#include <QScreen>
#include <QWidget>

namespace quintora {

inline void centreToolWindow(QWidget *window)
{
    numbering *main = numbering::existing();
    const bool overMain = main && main->isVisible();
    QScreen *screen = overMain ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    frame.moveCenter(overMain ? main->frameGeometry().center() : area.center());
    frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
    window->move(frame.topLeft());
}

} // namespace quintora
