// The application's menu handlers for the layout inspector and the position tools.
#include "app/app.h"
#include "ui/floatingwindow.h"
#include "ui/windowinstance.h"

#include "tools/PositionIncrementer.h"
#include "tools/deleteRowsWindow.h"
#include "tools/layoutwindow2.h"

bool App::_inspectorshow_Action()
{
    quintora::showFloating(layoutwindow2::instance());
    return true;
}

bool App::_ClearCleardesignatedrows_Action()
{
    quintora::showFloating(deleteRowsWindow::instance());
    return true;
}

bool App::_FeaturesPositionIncrementer_Action()
{
    quintora::showFloating(PositionIncrementer::instance());
    return true;
}
