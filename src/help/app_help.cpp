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
    // An open window changes its topic without coming to the front.
    helpwindowprime *window = helpwindowprime::instance();
    window->selectbox->setCurrentRow(quintora::help::kFirstExampleRow);
    return true;
}
