/*
 * Adds a Ctrl+W action to the window, parented to it so that it is deleted along with the window.
 */
#include "ui/windowcommands.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

namespace quintora {

void addCloseWindowCommand(QWidget *window, std::function<void()> closeWindow)
{
    auto *action = new QAction(QStringLiteral("Close Window"), window);
    action->setObjectName(QStringLiteral("FileCloseWindow"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    // The shortcut fires only while this window is active, so each window's Ctrl+W closes that
    // window only.
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, std::move(closeWindow));
    window->addAction(action);
}

} // namespace quintora
