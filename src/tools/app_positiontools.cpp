// The application's menu handlers for the layout inspector and the position tools.
#include "app/app.h"

#include "tools/PositionIncrementer.h"
#include "tools/deleteRowsWindow.h"
#include "tools/layoutwindow2.h"

namespace {
void bringToFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

bool App::_inspectorshow_Action()
{
    bringToFront(layoutwindow2::instance());
    return true;
}

bool App::_ClearCleardesignatedrows_Action()
{
    bringToFront(deleteRowsWindow::instance());
    return true;
}

bool App::_FeaturesPositionIncrementer_Action()
{
    bringToFront(PositionIncrementer::instance());
    return true;
}
