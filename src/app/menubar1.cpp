#include "app/menubar1.h"

#include "mainwindow/numbering.h"
#include "ui/appearance.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <map>

namespace {

enum class Kind { Menu, Item, Separator, Submenu, Element };

// The keys an item was built with; its shortcuts are empty while another window's bar owns them.
constexpr const char *kOwnKeys = "ownShortcuts";

// One row of the menu table. parent names the menu or submenu that receives the row; a Menu row
// is a top-level menu. Shortcuts are in Qt's notation (Ctrl for Command, Alt for Option), several
// separated by "; ".
struct Row {
    Kind kind;
    const char *parent;
    const char *name;
    const char *caption;
    const char *shortcut = "";
    int index = -1;
    QAction::MenuRole role = QAction::NoRole;
};

// The menu bar, menu by menu, in the order the menus are built.
const Row kMenuRows[] = {
    {Kind::Menu, "", "FileMenu", "&File"},
    {Kind::Item, "FileMenu", "FileNew", "New", "Ctrl+N"},
    {Kind::Item, "FileMenu", "FileOpen", "Open ...", "Ctrl+O"},
    {Kind::Item, "FileMenu", "FileSave", "Save", "Ctrl+S"},
    {Kind::Item, "FileMenu", "FileSaveas", "Save as ...", "Ctrl+Shift+S"},
    {Kind::Separator, "FileMenu", "", ""},
    {Kind::Item, "FileMenu", "FileAbout", "About Quintora", "", -1, QAction::AboutRole},
    {Kind::Separator, "FileMenu", "", ""},
    {Kind::Item, "FileMenu", "FileReverttoSaved", "Revert to Saved"},
    {Kind::Separator, "FileMenu", "", ""},
    {Kind::Item, "FileMenu", "FileCloseWindow", "Close Window", "Ctrl+W"},
    {Kind::Separator, "FileMenu", "", ""},
    {Kind::Submenu, "FileMenu", "FileLegacy", "Legacy"},
    {Kind::Item, "FileLegacy", "FileOpenv2XFile", "Open v2.X File ..."},
    {Kind::Item, "FileLegacy", "LegacySaveaversion5060file", "Save as v5.5 file format..."},
    {Kind::Item, "FileLegacy", "LegacyLegacyNumberingAssistant", "Legacy Numbering Assistant"},
    {Kind::Separator, "FileMenu", "", ""},
    {Kind::Item, "FileMenu", "FileImportPDF", "Import Background", "Ctrl+I"},
    {Kind::Item, "FileMenu", "FileRemoveBackground", "Remove Background", "Ctrl+R"},
    {Kind::Separator, "FileMenu", "", ""},
    {Kind::Item, "FileMenu", "FileImportVariableData", "Import Variable Data", "Ctrl+D"},
    {Kind::Separator, "FileMenu", "", ""},
    {Kind::Item, "FileMenu", "FileShowlastPDFinEnclosedFolder", "Show Enclosed Folder of Last Exported PDF"},
    {Kind::Separator, "FileMenu", "", ""},
    {Kind::Item, "FileMenu", "PrintPageSetup", "Page Setup ...", "Ctrl+Shift+P"},
    {Kind::Separator, "FileMenu", "", ""},
    {Kind::Item, "FileMenu", "Preferences", "Preferences ...", "Ctrl+,", -1, QAction::PreferencesRole},
    {Kind::Separator, "FileMenu", "", ""},
    {Kind::Item, "FileMenu", "FileExportText", "Export Text", "Ctrl+Alt+T"},
    {Kind::Separator, "FileMenu", "", ""},
    {Kind::Item, "FileMenu", "FileSamplePage", "Sample Page", "Ctrl+P"},
    {Kind::Item, "FileMenu", "FileExportPDF", "Export PDF", "Ctrl+E"},
    {Kind::Item, "FileMenu", "FileQuit", "Quit", "Ctrl+Q", -1, QAction::QuitRole},

    {Kind::Menu, "", "EditMenu", "&Edit"},
    {Kind::Item, "EditMenu", "EditUndo", "&Undo", "Ctrl+Z"},
    {Kind::Separator, "EditMenu", "", ""},
    {Kind::Item, "EditMenu", "EditCut", "Cu&t", "Ctrl+X"},
    {Kind::Item, "EditMenu", "EditCopy", "&Copy", "Ctrl+C"},
    {Kind::Item, "EditMenu", "EditPaste", "&Paste", "Ctrl+V"},
    {Kind::Item, "EditMenu", "EditClear", "Clear"},
    {Kind::Separator, "EditMenu", "", ""},
    {Kind::Item, "EditMenu", "FileReverttoDefaultSettings", "Revert to Default Settings", "Ctrl+Shift+R"},

    {Kind::Menu, "", "ViewMenu", "&View"},
    {Kind::Item, "ViewMenu", "ViewZoomIn", "Zoom In", "Ctrl+="},
    {Kind::Item, "ViewMenu", "ViewZoomOut", "Zoom Out", "Ctrl+-"},
    {Kind::Separator, "ViewMenu", "", ""},
    {Kind::Item, "ViewMenu", "ViewShowGrid", "Show Grid"},
    {Kind::Item, "ViewMenu", "ViewShowBackground", "No Background to Show or Hide"},
    {Kind::Item, "ViewMenu", "ViewCenterQuickPreview", "Center Quick Layout"},
    {Kind::Separator, "ViewMenu", "", ""},
    {Kind::Item, "ViewMenu", "inspectorshow", "Quick Layout Inspector", "Ctrl+L"},

    {Kind::Menu, "", "GotoMenu", "&Go to"},
    {Kind::Item, "GotoMenu", "GotoPositions116", "Position Data", "Ctrl+1"},
    {Kind::Item, "GotoMenu", "GotoQuickPreview", "Quick Layout", "Ctrl+2"},
    {Kind::Item, "GotoMenu", "GotoVariableData", "Variable Data", "Ctrl+3"},
    {Kind::Item, "GotoMenu", "GotoTextOptions", "Text Options", "Ctrl+4"},
    {Kind::Separator, "GotoMenu", "", ""},
    {Kind::Item, "GotoMenu", "GotoToggleBetweenPreviewandPosition116",
     "Toggle between Position Data and Quick Layout", "Ctrl+`"},
    {Kind::Separator, "GotoMenu", "", ""},
    {Kind::Item, "GotoMenu", "GotoFullScreen", "Full Screen", "Ctrl+Shift+F"},

    {Kind::Menu, "", "PreviewMenu", "Fea&tures"},
    {Kind::Item, "PreviewMenu", "PreviewGraphicalPreview", "Interactive Preview ... ", "Ctrl+G"},
    {Kind::Separator, "PreviewMenu", "", ""},
    {Kind::Item, "PreviewMenu", "FeaturesUnitConverter", "Unit Converter ...", "Ctrl+U"},
    {Kind::Item, "PreviewMenu", "FeaturesQuickCalc", "QuickCalc ..."},
    {Kind::Separator, "PreviewMenu", "", ""},
    {Kind::Item, "PreviewMenu", "FeaturesExamples", "Numbered Jobs Examples ..."},
    {Kind::Separator, "PreviewMenu", "", ""},
    {Kind::Item, "PreviewMenu", "FeaturesMICRCheckSettings", "MICR Check Settings ...", "Ctrl+M"},
    {Kind::Separator, "PreviewMenu", "", ""},
    {Kind::Item, "PreviewMenu", "FeaturesPopulateVariableDatawithDates", "Populate Variable Data with Dates ..."},
    {Kind::Separator, "PreviewMenu", "", ""},
    {Kind::Item, "PreviewMenu", "FeaturesPositionIncrementer", "Position Incrementer Tool", "Ctrl+T"},
    {Kind::Item, "PreviewMenu", "FeaturesPositionPatternMaker", "Position Pattern Maker ..."},
    {Kind::Item, "PreviewMenu", "FeaturesRoundPositionValues", "Round Position Values ..."},
    {Kind::Submenu, "PreviewMenu", "FeaturesConvert", "Convert"},
    {Kind::Item, "FeaturesConvert", "ConvertInches", "Convert Position Data from Inches to Centimeters"},
    {Kind::Item, "FeaturesConvert", "ConvertCentimeters", "Convert Position Data from Centimeters to Inches"},
    {Kind::Item, "PreviewMenu", "FeaturesAddvaluetoeachAddPosition", "Add value to each \"Add Position\" ..."},
    {Kind::Separator, "PreviewMenu", "", ""},
    {Kind::Submenu, "PreviewMenu", "magSubMenu", "Magnetic Alignment"},
    {Kind::Element, "magSubMenu", "MenuMagnetic", "No magnetic alignment", "", 0},
    {Kind::Separator, "magSubMenu", "", ""},
    {Kind::Element, "magSubMenu", "MenuMagnetic", "Snap to 0.10", "", 1},
    {Kind::Element, "magSubMenu", "MenuMagnetic", "Snap to 0.25", "", 2},
    {Kind::Element, "magSubMenu", "MenuMagnetic", "Snap to 0.50", "", 3},
    {Kind::Element, "magSubMenu", "MenuMagnetic", "Snap to 1.00", "", 4},
    {Kind::Element, "magSubMenu", "MenuMagnetic", "Snap to 1.50", "", 5},
    {Kind::Element, "magSubMenu", "MenuMagnetic", "Snap to 2.00", "", 6},
    {Kind::Separator, "PreviewMenu", "", ""},
    {Kind::Submenu, "PreviewMenu", "FeaturesClear", "Clear"},
    {Kind::Element, "FeaturesClear", "FeaturesClearAllPositionData", "Clear all posiition data", "", 1},
    {Kind::Item, "FeaturesClear", "ClearCleardesignatedrows", "Clear position data between certain rows"},
    {Kind::Separator, "PreviewMenu", "", ""},
    {Kind::Item, "PreviewMenu", "FeaturesJobComments", "Job Comments ..."},
    {Kind::Separator, "PreviewMenu", "", ""},
    {Kind::Item, "PreviewMenu", "FeaturesFontBrowser", "Font Browser"},
    {Kind::Item, "PreviewMenu", "FeaturesEnableMultipleFonts", "Show Font Override Window", "Ctrl+F"},

    {Kind::Menu, "", "InternetMenu", "&Internet"},
    {Kind::Item, "InternetMenu", "InternetGotovelmorasoftware", "Go to quintora.example"},
    {Kind::Item, "InternetMenu", "InternetMailsupportvelmorasoftware", "E-mail Velmora Support"},
    {Kind::Separator, "InternetMenu", "", ""},
    {Kind::Item, "InternetMenu", "InternetDownloadMICRFont", "Download MICR Font"},
    {Kind::Item, "InternetMenu", "InternetGototheonlinePDFManual", "Go to online PDF manual"},
    {Kind::Item, "InternetMenu", "InternetDownloadExampleFiles", "Download Example Files"},
    {Kind::Separator, "InternetMenu", "", ""},
    {Kind::Item, "InternetMenu", "InternetCheckforUpdates", "Check for Updates"},
};

const Row kHelpRows[] = {
    {Kind::Menu, "", "HelpMenu", "&Help"},
    {Kind::Item, "HelpMenu", "HelpWhereismyPDF", "Where is my PDF?"},
    {Kind::Item, "HelpMenu", "HelpNoteaboutQuarkgeneratedPDFs", "Imported PDF not working right? Click Here."},
    {Kind::Item, "HelpMenu", "HelpSpecialnotetononUSkeyboardusers", "Special note to non-U.S. keyboard users"},
    {Kind::Separator, "HelpMenu", "UntitledSeparator11", ""},
    {Kind::Item, "HelpMenu", "HelpNumberingWizard", "Numbering Assistant ...", "Ctrl+B"},
    {Kind::Separator, "HelpMenu", "UntitledSeparator10", ""},
    {Kind::Item, "HelpMenu", "HelpQuickStartTutorial", "Quick Start Tutorial ..."},
    {Kind::Item, "HelpMenu", "HelpQuickTutorial", "Explore the Interface ..."},
    {Kind::Item, "HelpMenu", "HelpHelpExamples", "Help and Examples ...", "Ctrl+H; F1"},
};

QMenu *findMenu(const QMenuBar *bar, const QString &name)
{
    return bar->findChild<QMenu *>(name);
}

template <size_t N>
void build(QMenuBar *bar, const Row (&rows)[N])
{
    for (const Row &row : rows) {
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        if (row.kind == Kind::Menu) {
            QMenu *menu = bar->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            QObject::connect(menu, &QMenu::aboutToShow, bar, [bar] {
                if (auto *own = qobject_cast<MenuBar1 *>(bar))
                    own->updateAvailability();
            });
            continue;
        }
        QMenu *parent = findMenu(bar, QString::fromLatin1(row.parent));
        Q_ASSERT(parent);
        switch (row.kind) {
        case Kind::Separator: {
            QAction *separator = parent->addSeparator();
            separator->setObjectName(name);
            break;
        }
        case Kind::Submenu: {
            QMenu *sub = parent->addMenu(caption);
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name);
            break;
        }
        case Kind::Item:
        case Kind::Element: {
            QAction *action = parent->addAction(caption);
            action->setObjectName(name);
            action->setProperty("index", row.index);
            action->setMenuRole(row.role);
            if (*row.shortcut) {
                const auto keys = QKeySequence::listFromString(QString::fromLatin1(row.shortcut));
                action->setShortcuts(keys);
                action->setProperty(kOwnKeys, QKeySequence::listToString(keys));
                // The application's bar reaches its commands from every window (a tool window in
                // front included). The Help menu copied into another window's bar keeps the
                // window's context as that bar's other items do: while that window is in front
                // its copies hold the keys, and ours give them up.
                if (qobject_cast<MenuBar1 *>(bar))
                    action->setShortcutContext(Qt::ApplicationShortcut);
            }
            if (row.kind == Kind::Element && name == QLatin1String("MenuMagnetic"))
                action->setCheckable(true);
            quintora::menus::route(action);
            break;
        }
        case Kind::Menu:
            break;
        }
    }
}

QPointer<MenuBar1> &slot()
{
    static QPointer<MenuBar1> bar;
    return bar;
}

// Registered handlers: the application's by name, each window's by window and name.
QHash<QString, quintora::menus::Handler> &appHandlers()
{
    static QHash<QString, quintora::menus::Handler> handlers;
    return handlers;
}

std::map<QObject *, QHash<QString, quintora::menus::Handler>> &windowHandlers()
{
    static std::map<QObject *, QHash<QString, quintora::menus::Handler>> handlers;
    return handlers;
}

QHash<QString, std::function<bool()>> &conditions()
{
    static QHash<QString, std::function<bool()>> tests;
    return tests;
}

// The text field of a widget: a line edit, or the one inside an editable combo box or a spin box.
QLineEdit *lineEditOf(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        return line;
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->lineEdit();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        return spin->findChild<QLineEdit *>();
    return nullptr;
}

// The widget that had the keyboard focus when a menu bar took it (Alt and a menu's letter), and the
// selection its line edit had: a line edit drops its selection when the bar takes the focus.
struct FocusBeforeBar {
    QPointer<QWidget> widget;
    QPointer<QLineEdit> line;
    int selectionStart = -1;
    int selectionLength = 0;
    bool cursorAtStart = false;
};

FocusBeforeBar &focusBeforeBar()
{
    static FocusBeforeBar before;
    return before;
}

void refreshAvailability()
{
    if (MenuBar1 *bar = MenuBar1::existing())
        bar->updateAvailability();
}

} // namespace

class MenuBar1::KeyWatcher : public QObject {
public:
    explicit KeyWatcher(MenuBar1 *bar) : QObject(bar), bar(bar) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return bar->watchEvent(watched, event);
    }

private:
    MenuBar1 *bar;
};

MenuBar1 *MenuBar1::instance()
{
    if (!slot())
        slot() = new MenuBar1();
    return slot().data();
}

MenuBar1 *MenuBar1::existing() { return slot().data(); }

MenuBar1::MenuBar1()
{
    setObjectName(QStringLiteral("MenuBar1"));
    build(this, kMenuRows);
    addHelpMenu(this);
    // Shortcuts must find their items enabled before any menu was opened.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // The bar or one of its menus takes the focus (a menu takes it when it opens, once it was
        // gone through with the arrows); the focus moving between them is no new holder.
        if (quintora::menus::menuBarOf(now) && !quintora::menus::menuBarOf(old)) {
            FocusBeforeBar &before = focusBeforeBar();
            before.widget = old;
            // The Edit items of a menu opened from the keyboard act on that selection.
            if (before.line && before.line == lineEditOf(old) && before.selectionStart >= 0) {
                const int end = before.selectionStart + before.selectionLength;
                if (before.cursorAtStart)
                    before.line->setSelection(end, -before.selectionLength);
                else
                    before.line->setSelection(before.selectionStart, before.selectionLength);
            }
        }
        updateAvailability();
    });
    updateAvailability();
    keyWatcher = new KeyWatcher(this);
    qApp->installEventFilter(keyWatcher);
}

MenuBar1::~MenuBar1()
{
    delete keyWatcher;
}

// ---- shortcuts over focused fields ----
// A text field takes keys such as Ctrl+E (end of line on X11) before any shortcut sees them; the
// bar's own shortcuts win over that, except the Edit items, which act on the field anyway.
QAction *MenuBar1::shortcutItem(const QKeySequence &keys) const
{
    if (keys.isEmpty())
        return nullptr;
    const auto actions = findChildren<QAction *>();
    for (QAction *action : actions) {
        const auto shortcuts = action->shortcuts();
        for (const QKeySequence &own : shortcuts)
            if (own.matches(keys) == QKeySequence::ExactMatch)
                return action;
    }
    return nullptr;
}

bool MenuBar1::takesOverride(const QKeyEvent *key) const
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    const QKeySequence keys(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    QAction *item = shortcutItem(keys);
    return item && item->isEnabled() && !quintora::menus::isEditItem(item->objectName());
}

bool MenuBar1::watchEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        // Seen before the field drops its selection for the bar (the focus has moved already).
        if (watched->isWidgetType() && quintora::menus::menuBarOf(QApplication::focusWidget())
            && !quintora::menus::menuBarOf(static_cast<QWidget *>(watched))) {
            FocusBeforeBar &before = focusBeforeBar();
            before.line = lineEditOf(static_cast<QWidget *>(watched));
            before.selectionStart = before.line ? before.line->selectionStart() : -1;
            before.selectionLength = before.line ? before.line->selectionLength() : 0;
            before.cursorAtStart = before.line && before.line->cursorPosition() == before.selectionStart;
        }
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        yieldKeysToFrontWindow();
        break;
    case QEvent::ShortcutOverride:
        // Sent just before the shortcuts are looked up: the keys follow the window in front even
        // when its activation reached nobody (a window activated without a focus change).
        yieldKeysToFrontWindow();
        if (takesOverride(static_cast<QKeyEvent *>(event))) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// ---- keys of a window in front with a menu bar of its own ----
// Our shortcuts are application-wide; a window with its own bar (the preview) has items with the
// same keys in their window's context. Both would match, Qt would call the key ambiguous and run
// neither, so while such a window is in front our items with its keys give them up. Worked out on
// activation and before each shortcut lookup, never on a focus change: focus also moves while a
// window is being destroyed, when its children can no longer be searched.
//
// While a modal window is open none of our items has a key: Qt counts a pop-up list open inside the
// modal window as unblocked, and an application-wide shortcut would then run a command underneath.
void MenuBar1::yieldKeysToFrontWindow()
{
    const bool modal = QApplication::activeModalWidget() != nullptr;
    QList<QKeySequence> taken;
    QWidget *front = QApplication::activeWindow();
    const QMenuBar *frontBar = quintora::menus::ownMenuBar(front);
    if (frontBar) {
        const auto actions = frontBar->findChildren<QAction *>();
        for (const QAction *action : actions)
            taken += action->shortcuts();
    }
    const auto actions = findChildren<QAction *>();
    for (QAction *action : actions) {
        const QVariant own = action->property(kOwnKeys);
        if (!own.isValid())
            continue;
        QList<QKeySequence> keys = QKeySequence::listFromString(own.toString());
        // A command that window's bar does not offer has no key there at all.
        if (modal || (frontBar && !frontBar->findChild<QAction *>(action->objectName())))
            keys.clear();
        keys.removeIf([&](const QKeySequence &k) { return taken.contains(k); });
        if (action->shortcuts() != keys)
            action->setShortcuts(keys);
    }
}

QMenu *MenuBar1::addHelpMenu(QMenuBar *bar)
{
    build(bar, kHelpRows);
    QMenu *help = findMenu(bar, QStringLiteral("HelpMenu"));
    const QString icon = quintora::pictureResource(QStringLiteral("orangehelp"), false);
    if (QFile::exists(icon))
        help->findChild<QAction *>(QStringLiteral("HelpHelpExamples"))->setIcon(QIcon(icon));
    return help;
}

QAction *MenuBar1::item(const QString &name, int index) const
{
    const auto actions = findChildren<QAction *>(name);
    for (QAction *action : actions) {
        if (index < 0 || action->property("index").toInt() == index)
            return action;
    }
    return nullptr;
}

QMenu *MenuBar1::menu(const QString &name) const { return findMenu(this, name); }

void MenuBar1::updateAvailability() { quintora::menus::updateAvailability(this); }

namespace quintora::menus {

void registerAppHandler(const QString &name, Handler handler)
{
    appHandlers().insert(name, std::move(handler));
    refreshAvailability();
}

void unregisterAppHandler(const QString &name)
{
    appHandlers().remove(name);
    refreshAvailability();
}

void registerWindowHandler(QWidget *window, const QString &name, Handler handler)
{
    auto &all = windowHandlers();
    if (all.find(window) == all.end())
        QObject::connect(window, &QObject::destroyed, [](QObject *gone) {
            windowHandlers().erase(gone);
            refreshAvailability();
        });
    all[window].insert(name, std::move(handler));
    refreshAvailability();
}

const QMenuBar *ownMenuBar(const QWidget *window)
{
    // Asked on focus changes too, also while a window is being destroyed: its children cannot be
    // searched then, and a main window half destroyed no longer casts.
    const auto *main = window ? qobject_cast<const QMainWindow *>(window->window()) : nullptr;
    const auto *bar = main ? qobject_cast<const QMenuBar *>(main->menuWidget()) : nullptr;
    return bar != MenuBar1::existing() ? bar : nullptr;
}

QWidget *frontWindow(QWidget *fallback)
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return fallback ? fallback->window() : nullptr;
}

namespace {
const Handler *windowHandler(const QString &name, QWidget *window)
{
    if (!window)
        return nullptr;
    auto &all = windowHandlers();
    auto it = all.find(window->window());
    if (it == all.end())
        return nullptr;
    auto found = it->second.constFind(name);
    return found == it->second.constEnd() ? nullptr : &found.value();
}

const Handler *findHandler(const QString &name, QWidget *front)
{
    // A window with a menu bar of its own offers only that bar's commands while it is in front.
    if (const QMenuBar *bar = ownMenuBar(front); bar && !bar->findChild<QAction *>(name))
        return nullptr;
    if (const Handler *own = windowHandler(name, front))
        return own;
    // A floating tool window is never the front document: the window beneath it (its parent,
    // else the one holding the menu bar) handles what it does not.
    if (front && front->window()->windowType() == Qt::Tool) {
        QWidget *beneath = front->window()->parentWidget();
        if (!beneath && MenuBar1::existing())
            beneath = MenuBar1::existing()->window();
        if (beneath && beneath->window() != front->window())
            if (const Handler *under = windowHandler(name, beneath))
                return under;
    }
    auto found = appHandlers().constFind(name);
    return found == appHandlers().constEnd() ? nullptr : &found.value();
}
} // namespace

bool canHandle(const QString &name, QWidget *front) { return findHandler(name, front) != nullptr; }

bool dispatch(const QString &name, int index, QWidget *front)
{
    if (isEditItem(name)) {
        if (!editCommandAvailable(name))
            return false;
        runEditCommand(name);
        return true;
    }
    const Handler *handler = findHandler(name, front);
    if (!handler)
        return false;
    // A command reads the job as the table shows it, the cell being typed included.
    if (numbering *main = numbering::existing())
        main->endPositionsEdit();
    // A copy: the handler may register or drop handlers while it runs.
    Handler run = *handler;
    run(index);
    refreshAvailability();
    return true;
}

QMenuBar *menuBarOf(QWidget *widget)
{
    while (qobject_cast<QMenu *>(widget))
        widget = widget->parentWidget();
    return qobject_cast<QMenuBar *>(widget);
}

bool isEditItem(const QString &name)
{
    return name == QLatin1String("EditUndo") || name == QLatin1String("EditCut")
        || name == QLatin1String("EditCopy") || name == QLatin1String("EditPaste")
        || name == QLatin1String("EditClear");
}

namespace {
// What the Edit items act on: the focused widget; while a menu bar holds the focus (a menu opened
// from the keyboard), the widget of its window that had the focus before, as with the mouse. A menu
// of the bar takes the focus itself once its items are gone through with the arrows.
QWidget *editTarget()
{
    QWidget *focus = QApplication::focusWidget();
    const QMenuBar *bar = menuBarOf(focus);
    if (!bar)
        return focus;
    QWidget *before = focusBeforeBar().widget;
    return before && before->window() == bar->window() ? before : nullptr;
}

QLineEdit *focusedLineEdit() { return lineEditOf(editTarget()); }
} // namespace

bool editCommandAvailable(const QString &name)
{
    Q_UNUSED(name);
    QWidget *focus = editTarget();
    return focusedLineEdit() || qobject_cast<QTextEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus);
}

void runEditCommand(const QString &name)
{
    QWidget *focus = editTarget();
    if (QLineEdit *line = focusedLineEdit()) {
        if (name == QLatin1String("EditUndo"))
            line->undo();
        else if (name == QLatin1String("EditCut"))
            line->cut();
        else if (name == QLatin1String("EditCopy"))
            line->copy();
        else if (name == QLatin1String("EditPaste"))
            line->paste();
        else if (line->hasSelectedText())
            line->del();
        return;
    }
    auto act = [&](auto *edit) {
        if (name == QLatin1String("EditUndo"))
            edit->undo();
        else if (name == QLatin1String("EditCut"))
            edit->cut();
        else if (name == QLatin1String("EditCopy"))
            edit->copy();
        else if (name == QLatin1String("EditPaste"))
            edit->paste();
        else if (!edit->isReadOnly())
            edit->textCursor().removeSelectedText();
    };
    if (auto *text = qobject_cast<QTextEdit *>(focus))
        act(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        act(plain);
}

void setAutoEnabled(QAction *item, bool on)
{
    item->setProperty("autoEnabled", on);
    refreshAvailability();
}

bool autoEnabled(const QAction *item)
{
    const QVariant value = item->property("autoEnabled");
    return !value.isValid() || value.toBool();
}

void setAvailableWhen(const QString &name, std::function<bool()> test)
{
    conditions().insert(name, std::move(test));
    refreshAvailability();
}

void updateAvailability(QWidget *bar)
{
    QWidget *front = frontWindow(bar->window());
    const auto actions = bar->findChildren<QAction *>();
    for (QAction *action : actions) {
        if (action->isSeparator() || action->menu() || action->objectName().isEmpty())
            continue;
        const QString name = action->objectName();
        bool available = false;
        if (!autoEnabled(action))
            available = false;
        else if (isEditItem(name))
            available = editCommandAvailable(name);
        else
            available = canHandle(name, front);
        if (available)
            if (auto test = conditions().constFind(name); test != conditions().constEnd())
                available = (*test)();
        action->setEnabled(available);
    }
}

void route(QAction *action)
{
    QObject::connect(action, &QAction::triggered, action, [action] {
        // Without an active window, the window whose menu bar holds the item is in front.
        QWidget *owner = nullptr;
        const auto associated = action->associatedObjects();
        for (QObject *object : associated) {
            if (auto *widget = qobject_cast<QWidget *>(object)) {
                owner = widget;
                break;
            }
        }
        while (qobject_cast<QMenu *>(owner) && owner->parentWidget())
            owner = owner->parentWidget();
        dispatch(action->objectName(), action->property("index").toInt(), frontWindow(owner));
    });
}

} // namespace quintora::menus
