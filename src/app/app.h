#pragma once
// The application object: application state and one handler per menu item.

#include <QObject>
#include <QString>
#include <QStringList>

class App : public QObject {
    Q_OBJECT
public:
    static App *instance();

    // ---- application state ----
    int documentchange = 0;          // unsaved changes of the job (0 or 1)
    bool openrevert = false;         // the next numbering.open reads numbering.filesavepath without a dialog
    bool returnflag = false;         // the last save dialog was cancelled (or the save failed)
    QString comments_string;         // job comments
    int papertypeindex = 13;         // paper size index of the job ("US Letter")
    int savelocationindex = 0;       // copies of the export-location preferences
    bool specifycustomlocation = false;
    QString customfilepath;          // the custom export folder, written to the side file
    QStringList savedfilename = QStringList(6, QString());
    QStringList savedfilepath = QStringList(6, QString());
    int fileinc = 0;

    // ---- start-up, documents, unhandled errors (app/app.cpp) ----

    // ---- menu handlers (app/app_menus.cpp) ----

private:
    App() = default;
};
