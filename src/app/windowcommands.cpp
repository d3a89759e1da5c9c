#include "app/windowcommands.h"

#include "app/menubar1.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace quintora {

namespace {
// Sees the key presses that nothing else took on their way up to the window.
class CloseKeyFilter : public QObject {
public:
    CloseKeyFilter(QWidget *window, std::function<void()> closeWindow)
        : QObject(window), close_(std::move(closeWindow))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched == parent()) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            if (key->key() == Qt::Key_W && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
                close_();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> close_;
};
} // namespace

void closeOnCtrlW(QWidget *window, std::function<void()> closeWindow)
{
    window->installEventFilter(new CloseKeyFilter(window, std::move(closeWindow)));
}

void addCloseWindowCommand(QWidget *window, std::function<void()> closeWindow)
{
    menus::registerWindowHandler(window, QStringLiteral("FileCloseWindow"), [closeWindow](int) { closeWindow(); });
    closeOnCtrlW(window, std::move(closeWindow));
}

} // namespace quintora
