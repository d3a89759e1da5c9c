#pragma once
// The application's menu bar and the routing of its commands.
//
// The bar is built once from one table of items (name, caption, shortcut). Every item carries its
// name as its objectName; items of an array share a name and differ by their "index" property.
// A chosen item runs the handler registered under its name by the front window, else the one
// registered by the application. An item with automatic enabling is available exactly when such a
// handler exists, so commands whose windows are not built yet stay unavailable.

#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    // The single instance, built on first use (and again if its window deleted it).
    static MenuBar1 *instance();
    static MenuBar1 *existing();

    // An item or submenu action by name, searching submenus; index picks an array element.
    QAction *item(const QString &name, int index = -1) const;
    // A top-level menu or submenu by name.
    QMenu *menu(const QString &name) const;

    // Works out which items can be chosen now (automatic enabling).
    void updateAvailability();

    // Builds the Help menu into any menu bar (the preview window's bar carries the same one).
    static QMenu *addHelpMenu(QMenuBar *bar);

    ~MenuBar1() override;

private:
    MenuBar1();
    // Seen by an application event filter of its own: QMenuBar's Alt handling installs the bar
    // itself as an application filter and later removes it, which would remove ours as well.
    bool watchEvent(QObject *watched, QEvent *event);
    class KeyWatcher;
    // Removed first when the bar goes: the widget's own teardown still sends events, which the
    // watcher must not pass to a bar that is no longer one.
    KeyWatcher *keyWatcher = nullptr;
    // ---- shortcuts over focused fields ----
    QAction *shortcutItem(const QKeySequence &keys) const;
    bool takesOverride(const class QKeyEvent *key) const;
    // The window in front owns its keys: our items give up the keys of its own menu bar's items
    // while it is in front and take them back after; all of them while a modal window is open.
    void yieldKeysToFrontWindow();
};

namespace quintora::menus {

// A menu handler; array items get the element's index, other items -1.
using Handler = std::function<void(int index)>;

// Handlers of the application object, one per item name.
void registerAppHandler(const QString &name, Handler handler);
void unregisterAppHandler(const QString &name);
// Handlers of a window, alive while the window is.
void registerWindowHandler(QWidget *window, const QString &name, Handler handler);

// The menu bar of the window's own, other than ours (the preview's); nullptr for none. While such a
// window is in front only that bar's commands are offered.
const QMenuBar *ownMenuBar(const QWidget *window);
// The window in front: the active window, else the given fallback.
QWidget *frontWindow(QWidget *fallback = nullptr);
// Whether choosing the item would reach a handler with this window in front.
bool canHandle(const QString &name, QWidget *front);
// Runs the item's handler: the front window's, else the application's. False when none exists.
bool dispatch(const QString &name, int index, QWidget *front);

// The menu bar a widget belongs to: the bar itself, or the bar that a menu (or a submenu of one)
// hangs from; nullptr for any other widget, a field's own context menu included.
QMenuBar *menuBarOf(QWidget *widget);

// The edit items act on the focused text control.
bool isEditItem(const QString &name);
bool editCommandAvailable(const QString &name);
void runEditCommand(const QString &name);

// Automatic enabling of an item ("autoEnabled" property, on by default). An item with it off is
// never available.
void setAutoEnabled(QAction *item, bool on);
bool autoEnabled(const QAction *item);

// A further condition of an item's availability, asked whenever availability is worked out (a
// command that has nothing to act on, such as Remove Background without a background).
void setAvailableWhen(const QString &name, std::function<bool()> test);
// Enables each item of a menu bar by the rules above, with the window in front.
void updateAvailability(QWidget *bar);

// Connects an action so that choosing it routes by its objectName (and "index" property).
void route(QAction *action);

} // namespace quintora::menus
