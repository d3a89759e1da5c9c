// The application's menu handlers that open the numbering assistants.
#include "app/app.h"
#include "assistants/newnumberinghelp.h"
#include "assistants/numberinghelp.h"

bool App::_HelpNumberingWizard_Action()
{
    newNumberingHelp::showWizard();
    return false;
}

bool App::_LegacyLegacyNumberingAssistant_Action()
{
    numberinghelp::showAssistant();
    return true;
}
