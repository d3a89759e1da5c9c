// The application's handler that opens the Interactive Preview.
#include "app/app.h"

#include "preview/previewwindow.h"

bool App::_PreviewGraphicalPreview_Action()
{
    previewwindow *window = previewwindow::instance();
    window->show();
    window->raise();
    window->activateWindow();
    return false;
}
