// The menu commands that open the help window.
#include "app/app.h"
#include "ui/windowinstance.h"

#include "help/helppages.h"
#include "help/helpwindowprime.h"

bool App::_HelpHelpExamples_Action()
{
    helpwindowprime *window = helpwindowprime::instance();
    quintora::showInFront(window);
    return true;
}

bool App::_FeaturesExamples_Action()
{
    // An open window behind the main window comes to the front at the first example.
    helpwindowprime::showTopic(quintora::help::kFirstExampleRow);
    return true;
}
