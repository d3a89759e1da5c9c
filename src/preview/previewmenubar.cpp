/*
 * Builds the preview's menu bar once from static row tables and keeps it behind a guarded static
 * pointer, so every call to instance() after the first hands back the same bar until that bar is
 * destroyed. The constructor builds the five menus in a fixed order. It then hooks each menu's
 * opening, and every application focus change, to updateAvailability, which defers to the shared
 * menus code. Items and menus carry the row names as objectName, and item() and menu() find them
 * by that name.
 */
#include "preview/previewmenubar.h"

#include "app/app.h"
#include "app/menubar1.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

namespace {

// One row of a menu: name, caption ("-" for a separator), shortcut (Ctrl for Command) and role.
struct Row {
    const char *name;
    const char *caption;
    const char *shortcut = "";
    QAction::MenuRole role = QAction::NoRole;
};

// A QPointer clears itself when the bar is deleted, so instance() then builds a new bar instead of
// returning a dangling pointer.
QPointer<InteractivePreviewMenuBar> &slot()
{
    static QPointer<InteractivePreviewMenuBar> bar;
    return bar;
}

// N is taken from the table's length, so each row array is walked whole without a separate count.
template <size_t N>
QMenu *buildMenu(InteractivePreviewMenuBar *bar, const char *name, const QString &caption, const Row (&rows)[N])
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    // The menu and its menu action both take the name, so a lookup by name finds whichever of the
    // two types is asked for.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    for (const Row &row : rows) {
        const QString itemName = QString::fromLatin1(row.name);
        if (QLatin1String(row.caption) == QLatin1String("-")) {
            menu->addSeparator()->setObjectName(itemName);
            continue;
        }
        QAction *action = menu->addAction(QString::fromUtf8(row.caption));
        action->setObjectName(itemName);
        action->setProperty("index", -1);
        action->setMenuRole(row.role);
        // An empty shortcut string leaves the item without a key; only non-empty strings are
        // parsed into a key sequence.
        if (*row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        quintora::menus::route(action);
    }
    return menu;
}

const Row kFileRows[] = {
    {"FileAbout", "About Quintora", "", QAction::AboutRole},
    {"UntitledSeparator21", "-"},
    {"FileCloseWindow", "Close Window", "Ctrl+W"},
    {"UntitledSeparator0", "-"},
    {"PrintPageSetup", "Page Setup ...", "Ctrl+Shift+P"},
    {"FileQuit", "Quit", "Ctrl+Q", QAction::QuitRole},
};

const Row kEditRows[] = {
    {"EditUndo", "&Undo", "Ctrl+Z"},
    {"UntitledMenu9", "-"},
    {"EditCut", "Cu&t", "Ctrl+X"},
    {"EditCopy", "&Copy", "Ctrl+C"},
    {"EditPaste", "&Paste", "Ctrl+V"},
    {"EditClear", "Clear"},
    {"UntitledSeparator3", "-"},
    {"FileReverttoDefaultSettings", "Revert to Default Settings", "Ctrl+Shift+R"},
};

const Row kGoRows[] = {
    {"GoToPreviousPage", "Previous Page", "Ctrl+A"},
    {"GoToNextPage", "Next Page", "Ctrl+S"},
    {"UntitledSeparator", "-"},
    {"GotoFullScreen", "Full Screen", "Ctrl+F"},
};

const Row kInternetRows[] = {
    {"InternetGotovelmorasoftware", "Go to quintora.example"},
    {"InternetGototheonlinePDFManual", "Go to online PDF manual"},
    {"InternetMailsupportvelmorasoftware", "E-mail Velmora Support"},
    {"UntitledSeparator7", "-"},
    {"InternetCheckforUpdates", "Check for Updates"},
};

} // namespace

InteractivePreviewMenuBar *InteractivePreviewMenuBar::instance()
{
    if (!slot())
        slot() = new InteractivePreviewMenuBar();
    return slot().data();
}

InteractivePreviewMenuBar *InteractivePreviewMenuBar::existing() { return slot().data(); }

InteractivePreviewMenuBar::InteractivePreviewMenuBar()
{
    setObjectName(QStringLiteral("InteractivePreviewMenuBar"));
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    // This runs after all five menus exist, so menus added by MenuBar1::addHelpMenu are hooked
    // too, as long as they are children of this bar.
    for (QMenu *m : findChildren<QMenu *>())
        connect(m, &QMenu::aboutToShow, this, &InteractivePreviewMenuBar::updateAvailability);
    // Shortcuts must find their items enabled before any menu was opened.
    connect(qApp, &QApplication::focusChanged, this, [this] { updateAvailability(); });
    updateAvailability();
}

void InteractivePreviewMenuBar::Untitled0() { buildMenu(this, "FileMenu", QStringLiteral("&File"), kFileRows); }
void InteractivePreviewMenuBar::Untitled1() { buildMenu(this, "EditMenu", QStringLiteral("&Edit"), kEditRows); }
void InteractivePreviewMenuBar::Untitled2() { buildMenu(this, "GoMenu", QStringLiteral("&Go to"), kGoRows); }
void InteractivePreviewMenuBar::Untitled3()
{
    buildMenu(this, "InternetMenu", QStringLiteral("&Internet"), kInternetRows);
    // The table's caption is replaced at build time, so the item names whatever host
    // App::siteHost() returns.
    item(QStringLiteral("InternetGotovelmorasoftware"))->setText(QStringLiteral("Go to ") + App::siteHost());
}
void InteractivePreviewMenuBar::Untitled4() { MenuBar1::addHelpMenu(this); }

QAction *InteractivePreviewMenuBar::item(const QString &name) const { return findChild<QAction *>(name); }

QMenu *InteractivePreviewMenuBar::menu(const QString &name) const { return findChild<QMenu *>(name); }

void InteractivePreviewMenuBar::updateAvailability() { quintora::menus::updateAvailability(this); }
