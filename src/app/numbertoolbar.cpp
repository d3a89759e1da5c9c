/*
 * Builds the main window's toolbar from one table of rows. Each button row gets a plain action and
 * each space row gets a widget action holding a blank gap, and each is stored into its matching
 * member through the row's member pointer. Every item keeps its style and picture name as
 * properties, so a palette change can reload each button's icon for the current appearance. The
 * toolbar's own filter swallows tooltip events on the item widgets, and every triggered item,
 * spaces included, is re-emitted as itemClicked.
 */
#include "app/numbertoolbar.h"

#include "ui/appearance.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QWidgetAction>

namespace {

// Stored on each item as its "style" property; changeEvent compares it with Button to pick the
// items that carry pictures.
enum Style { Button = 0, Space = 5, FlexibleSpace = 6 };

struct ItemRow {
    // The numberToolbar member that receives the created action, written through this->*slot in
    // the constructor.
    QAction *numberToolbar::*slot;
    const char *name;
    const char *caption;
    Style style;
    const char *picture;
};

// Order here is the order on the toolbar. Space rows are never given a picture, because only
// Button rows call setPicture.
const ItemRow kItems[] = {
    {&numberToolbar::newButton, "newButton", "New", Button, "toolbar_new_set"},
    {&numberToolbar::openButton, "openButton", "Open", Button, "toolbar_open_set"},
    {&numberToolbar::ToolItem3, "ToolItem3", "Save", Button, "toolbar_save_set"},
    {&numberToolbar::ToolItem10, "ToolItem10", "Untitled", Space, ""},
    {&numberToolbar::prefsButton, "prefsButton", "Preferences", Button, "toolbar_preferences_set"},
    {&numberToolbar::ToolItem11, "ToolItem11", "Untitled", Space, ""},
    {&numberToolbar::ImportItem, "ImportItem", "Import Background", Button, "toolbar_importBackground_set"},
    {&numberToolbar::ToolItem13, "ToolItem13", "Untitled", Space, ""},
    {&numberToolbar::assistantButton, "assistantButton", "Numbering Assistant", Button, "toolbar_assistant_set"},
    {&numberToolbar::ToolItem5, "ToolItem5", "Untitled", Space, ""},
    {&numberToolbar::previewButton, "previewButton", "Interactive Preview", Button, "toolbar_preview_set"},
    {&numberToolbar::ToolItem7, "ToolItem7", "Untitled", FlexibleSpace, ""},
    {&numberToolbar::exportoneButton, "exportoneButton", "Export One", Button, "toolbar_onePDF_set"},
    {&numberToolbar::exportButton, "exportButton", "Export PDF", Button, "toolbar_pdfexport"},
};

} // namespace

numberToolbar::numberToolbar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("numberToolbar1"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    for (const ItemRow &row : kItems) {
        QAction *item = nullptr;
        if (row.style == Button) {
            item = new QAction(this);
        } else {
            auto *space = new QWidgetAction(this);
            auto *gap = new QWidget(this);
            // A flexible space stretches to take the free width, pushing the two export items to
            // the far end; a plain space is a fixed 16 pixels wide.
            if (row.style == FlexibleSpace)
                gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            else
                gap->setFixedWidth(16);
            space->setDefaultWidget(gap);
            item = space;
        }
        this->*row.slot = item;
        item->setObjectName(QString::fromLatin1(row.name));
        item->setText(QString::fromLatin1(row.caption));
        item->setEnabled(true);
        item->setToolTip(QString());
        item->setProperty("style", int(row.style));
        if (row.style == Button)
            setPicture(item, QString::fromLatin1(row.picture));
        addAction(item);
        // No item shows a tooltip (a tool button would fall back to its caption).
        if (QWidget *button = widgetForAction(item))
            button->installEventFilter(this);
    }
    connect(this, &QToolBar::actionTriggered, this, &numberToolbar::itemClicked);
}

void numberToolbar::setPicture(QAction *item, const QString &picture)
{
    item->setProperty("picture", picture);
    const QString path = quintora::pictureResource(picture, quintora::isDarkMode());
    // A missing resource leaves the item with no icon at all.
    item->setIcon(QFile::exists(path) ? QIcon(path) : QIcon());
}

QString numberToolbar::pictureName(const QAction *item) { return item->property("picture").toString(); }

bool numberToolbar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip)
        return true;
    return QToolBar::eventFilter(watched, event);
}

void numberToolbar::changeEvent(QEvent *event)
{
    // Base handling runs first. Then, on a palette change, each button's icon is reloaded from the
    // picture name it kept, since setPicture chooses the light or dark variant only at the time it
    // is called.
    QToolBar::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        const auto items = actions();
        for (QAction *item : items) {
            if (item->property("style").toInt() == Button)
                setPicture(item, pictureName(item));
        }
    }
}
