// The menu commands that open the two tutorials.
#include "app/app.h"

#include "help/quickstarttutorial.h"
#include "help/walkthroughwindow.h"

bool App::_HelpQuickTutorial_Action()
{
    walkthroughwindow::instance()->show();
    return true;
}

bool App::_HelpQuickStartTutorial_Action()
{
    quickstarttutorial::instance()->show();
    return true;
}
