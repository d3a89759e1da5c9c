#pragma once
// Every window class has at most one instance, fetched wherever it is needed and created on
// first use. A window that was closed (and so deleted) is created again, with its form's initial
// values, the next time it is asked for. Windows that must survive closing hide instead.

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace quintora {

template <class W>
class WindowInstance {
public:
    // The live instance, created when there is none.
    static W *instance()
    {
        if (!slot())
            slot() = new W();
        return slot().data();
    }
    // The live instance, or nullptr; never creates one.
    static W *existing() { return slot().data(); }

private:
    static QPointer<W> &slot()
    {
        static QPointer<W> window;
        return window;
    }
};

// Shows a window, brings it to the front and makes it the active window; a minimised one is
// restored first (to its maximised or normal size), since raising alone leaves it an icon.
inline void showInFront(QWidget *window)
{
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

// Centres a window on the primary screen's free area.
inline void centreOnScreen(QWidget *window)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
}

// The instance shown, raised and activated; one created by this call is first centred on the screen.
template <class W>
W *showCentredInstance()
{
    const bool created = !WindowInstance<W>::existing();
    W *window = WindowInstance<W>::instance();
    if (created)
        centreOnScreen(window);
    showInFront(window);
    return window;
}

// Makes a window delete itself when closed, so that WindowInstance forgets it.
inline void forgetOnClose(QWidget *window) { window->setAttribute(Qt::WA_DeleteOnClose, true); }

} // namespace quintora
