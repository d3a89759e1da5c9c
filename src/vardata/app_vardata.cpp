// The application's menu handlers of the variable data and the number list.
#include "app/app.h"

#include "mainwindow/numbering.h"
#include "vardata/datepanel.h"

bool App::_FileExportText_Action()
{
    // Always reports success; the outcome of the export is left to csv_exportup.
    numbering::instance()->csv_exportup();
    return true;
}

bool App::_FileImportVariableData_Action()
{
    numbering *w = numbering::instance();
    w->tab1->setBackdrop(QStringLiteral("tab1dark"));
    w->tab3->setBackdrop(QStringLiteral("previewdark2"));
    // The backdrops are set before the click, so the tabs already show them when the import runs.
    w->tab4->setBackdrop(QStringLiteral("tab3light"));
    w->importdatabutton->click();
    return true;
}

bool App::_FeaturesPopulateVariableDatawithDates_Action()
{
    // Unlike showCentredInstance, this code neither centres a newly created panel nor clears a
    // minimised state.
    datepanel *window = datepanel::instance();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}
