// The application's menu handlers that show the position tools, the font windows and the MICR
// settings.
#include "app/app.h"
#include "ui/floatingwindow.h"
#include "ui/windowinstance.h"

#include "tools/addnumberwindow.h"
#include "tools/extropolate1.h"
#include "tools/fontbrowser.h"
#include "tools/micrwindow.h"
#include "tools/roundwindow.h"

// Each handler shows its tool's single window, which instance() makes on first use, and returns
// true. This one and the pattern, MICR and font windows use showInFront.
bool App::_FeaturesRoundPositionValues_Action()
{
    quintora::showInFront(roundwindow::instance());
    return true;
}

bool App::_FeaturesAddvaluetoeachAddPosition_Action()
{
    // Only the Add or Subtract window among these uses showFloating.
    quintora::showFloating(addnumberwindow::instance());
    return true;
}

bool App::_FeaturesPositionPatternMaker_Action()
{
    quintora::showInFront(extropolate1::instance());
    return true;
}

bool App::_FeaturesMICRCheckSettings_Action()
{
    quintora::showInFront(micrwindow::instance());
    return true;
}

bool App::_FeaturesFontBrowser_Action()
{
    quintora::showInFront(FontBrowser::instance());
    return true;
}
