// The menu commands that open the two tutorials.
#include "app/app.h"
#include "ui/floatingwindow.h"
#include "ui/windowinstance.h"

#include "help/quickstarttutorial.h"
#include "help/walkthroughwindow.h"

bool App::_HelpQuickTutorial_Action()
{
    quintora::showInFront(walkthroughwindow::instance());
    return true;
}

bool App::_HelpQuickStartTutorial_Action()
{
    quintora::showFloating(quickstarttutorial::instance());
    return true;
}
