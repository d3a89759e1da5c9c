#pragma once
// Every window class has at most one instance, fetched wherever it is needed and created on
// first use. A window that was closed (and so deleted) is created again, with its form's initial
// values, the next time it is asked for. Windows that must survive closing hide instead.

#include <QPointer>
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

// Makes a window delete itself when closed, so that WindowInstance forgets it.
inline void forgetOnClose(QWidget *window) { window->setAttribute(Qt::WA_DeleteOnClose, true); }

} // namespace quintora
