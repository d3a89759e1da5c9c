#pragma once
// Where a tool window first appears: centred over the main window when it is shown, else on the
// screen, and kept inside the screen's free area. The position tools' windows are floating windows
// of the main window (their parent), so that the main window's menu shortcuts still work while one
// of them is in front.

#include "mainwindow/numbering.h"

#include <QGuiApplication>
#include <algorithm>
#include <QScreen>
#include <QWidget>

namespace quintora {

// `besideLayout` puts the window over the main window's left-hand panels instead, so that the
// Quick Layout stays in view while the window changes its guides.
inline void centreToolWindow(QWidget *window, bool besideLayout = false)
{
    numbering *main = numbering::existing();
    const bool overMain = main && main->isVisible();
    QScreen *screen = overMain ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    if (overMain && besideLayout) {
        const QRect mainFrame = main->frameGeometry();
        frame.moveTopLeft(mainFrame.topLeft() + QPoint(16, std::max(0, (mainFrame.height() - frame.height()) / 2)));
    } else {
        frame.moveCenter(overMain ? main->frameGeometry().center() : area.center());
    }
    frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
    window->move(frame.topLeft());
}

} // namespace quintora
