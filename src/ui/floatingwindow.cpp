#include "ui/floatingwindow.h"

#include "ui/windowinstance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace quintora {

namespace {
QPointer<QWidget> &mainSlot()
{
    static QPointer<QWidget> main;
    return main;
}

// Places every window as it is shown (the show event comes before the window is mapped).
class Placement : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isWindow() && window != mainWindow() && placed(window->windowType()))
                keepOnMainScreen(window);
        }
        return false;
    }

private:
    static bool placed(Qt::WindowType type)
    {
        return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
    }
};

// Escape that nothing in the window took (an open cell editor takes its own) reaches the window.
class EscapeCloses : public QObject {
public:
    EscapeCloses(QWidget *window, QAbstractButton *button) : QObject(window), window(window), button(button) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        if (!button)
            window->close();
        else if (button->isEnabled())
            button->click();
        return true;
    }

private:
    QWidget *window;
    QPointer<QAbstractButton> button;
};

QMargins frameMargins(const QWidget *window)
{
    const QRect inner = window->geometry(), outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Gives the window to `owner`, keeping its flags and any place of its own.
void giveTo(QWidget *window, QWidget *owner)
{
    const bool moved = window->testAttribute(Qt::WA_Moved);
    const QPoint place = window->pos();
    window->setParent(owner, window->windowFlags());
    if (moved)
        window->move(place);
}

// A floating window opened from a modal window goes to the main window, open and in its place,
// when the modal one closes: left transient for a hidden window, it falls behind the main window
// at the next click.
class BackToMain : public QObject {
public:
    BackToMain(QWidget *window, QWidget *owner) : QObject(window), window(window), owner(owner)
    {
        owner->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != owner || event->type() != QEvent::Hide || event->spontaneous())
            return false;
        QWidget *main = mainWindow();
        if (window && window->parentWidget() == owner && main && main != owner) {
            const bool shown = window->isVisible();
            const QPoint place = window->pos();
            giveTo(window, main);
            if (shown) {
                window->move(place);
                window->show();
            }
        }
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> window;
    QPointer<QWidget> owner;
};
} // namespace

void setMainWindow(QWidget *main)
{
    static bool filtering = false;
    if (!filtering && qApp) {
        qApp->installEventFilter(new Placement(qApp));
        filtering = true;
    }
    mainSlot() = main;
}

QWidget *mainWindow() { return mainSlot().data(); }

QWidget *floatingOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return mainWindow();
}

void showFloating(QWidget *window, Keyboard keyboard)
{
    QWidget *owner = floatingOwner();
    if (owner && owner != window && window->parentWidget() != owner && !window->isAncestorOf(owner))
        giveTo(window, owner);
    for (QObject *child : window->children())
        if (auto *earlier = dynamic_cast<BackToMain *>(child))
            earlier->deleteLater();
    if (owner && owner != mainWindow() && window->parentWidget() == owner)
        new BackToMain(window, owner);
    if (keyboard == Keyboard::Take) {
        showInFront(window);
        return;
    }
    if (window->windowState() & Qt::WindowMinimized)
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    const bool leaving = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    window->raise();
    window->setAttribute(Qt::WA_ShowWithoutActivating, leaving);
}

void keepOnMainScreen(QWidget *window)
{
    // A dialog without a place of its own is centred over its parent by Qt, in its own show
    // event, which comes after this: moving it now would mark it placed and keep it in the corner.
    if (qobject_cast<QDialog *>(window) && !window->testAttribute(Qt::WA_Moved))
        return;
    QWidget *main = mainWindow();
    const bool overMain = main && main != window && main->isVisible();
    QScreen *screen = overMain ? main->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // A window not mapped yet has no frame: take the main window's.
    QMargins margins = frameMargins(window);
    if (margins.isNull() && overMain)
        margins = frameMargins(main);
    QRect frame = window->geometry().marginsAdded(margins);
    const bool hasPlace = window->testAttribute(Qt::WA_Moved);
    if (!hasPlace)
        frame.moveCenter(overMain ? main->frameGeometry().center() : area.center());
    frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
    if (!hasPlace || frame.topLeft() != window->frameGeometry().topLeft())
        window->move(frame.topLeft());
}

void closeOnEscape(QWidget *window, QAbstractButton *button)
{
    window->installEventFilter(new EscapeCloses(window, button));
}

} // namespace quintora
