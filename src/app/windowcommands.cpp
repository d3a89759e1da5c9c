#include "app/windowcommands.h"

#include "app/menubar1.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QKeyEvent>
#include <QWidget>

namespace quintora {

namespace {
// Sees Ctrl+W on its way to any widget of a window that closes on it, before the focused control
// does: a pop-up menu with the focus would take the key as type-ahead (in a modal window, where the
// menu bar's Close Window cannot reach).
class CloseKeyFilter : public QObject {
public:
    static CloseKeyFilter *instance()
    {
        static QPointer<CloseKeyFilter> filter;
        if (!filter) {
            filter = new CloseKeyFilter(qApp);
            qApp->installEventFilter(filter);
        }
        return filter;
    }
    void add(QWidget *window, std::function<void()> closeWindow)
    {
        windows_.insert(window, std::move(closeWindow));
        connect(window, &QObject::destroyed, this, [this, window] { windows_.remove(window); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key->key() != Qt::Key_W || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return false;
        const auto found = windows_.constFind(static_cast<QWidget *>(watched)->window());
        if (found == windows_.constEnd())
            return false;
        const std::function<void()> close = found.value();
        close();
        return true;
    }

private:
    using QObject::QObject;
    QHash<QObject *, std::function<void()>> windows_;
};
} // namespace

void closeOnCtrlW(QWidget *window, std::function<void()> closeWindow)
{
    CloseKeyFilter::instance()->add(window, std::move(closeWindow));
}

void addCloseWindowCommand(QWidget *window, std::function<void()> closeWindow)
{
    menus::registerWindowHandler(window, QStringLiteral("FileCloseWindow"), [closeWindow](int) { closeWindow(); });
    closeOnCtrlW(window, std::move(closeWindow));
}

} // namespace quintora
