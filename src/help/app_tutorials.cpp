// The menu commands that open the two tutorials.
#include "app/app.h"
#include "ui/floatingwindow.h"

#include "help/quickstarttutorial.h"
#include "help/walkthroughwindow.h"

bool App::_HelpQuickTutorial_Action()
{
    walkthroughwindow::instance()->show();
    return true;
}

bool App::_HelpQuickStartTutorial_Action()
{
    quintora::showFloating(quickstarttutorial::instance());
    return true;
}
