// The application's menu handlers that show the position tools, the font windows and the MICR
// settings.
#include "app/app.h"

#include "tools/addnumberwindow.h"
#include "tools/extropolate1.h"
#include "tools/fontbrowser.h"
#include "tools/micrwindow.h"
#include "tools/roundwindow.h"

namespace {
void showInFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

bool App::_FeaturesRoundPositionValues_Action()
{
    showInFront(roundwindow::instance());
    return true;
}

bool App::_FeaturesAddvaluetoeachAddPosition_Action()
{
    showInFront(addnumberwindow::instance());
    return true;
}

bool App::_FeaturesPositionPatternMaker_Action()
{
    showInFront(extropolate1::instance());
    return true;
}

bool App::_FeaturesMICRCheckSettings_Action()
{
    showInFront(micrwindow::instance());
    return true;
}

bool App::_FeaturesFontBrowser_Action()
{
    showInFront(FontBrowser::instance());
    return true;
}
