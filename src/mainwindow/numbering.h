#pragma once
// The main window: the home of the job. Every control, property and method that any part of the
// program names is declared here, grouped by the subsystem that defines it; the definitions live
// beside their subsystem (see docs/design.md).

#include <QMainWindow>

class numbering : public QMainWindow {
    Q_OBJECT
public:
    static numbering *instance();   // the implicit instance, created on first use
    static numbering *existing();   // nullptr when there is none
    numbering();
    ~numbering() override;

    // ---- form: controls, properties, timers (mainwindow/numbering_form*.cpp) ----

    // ---- window events, page tabs, toolbar, menu handlers (mainwindow/numbering_events.cpp) ----

    // ---- positions table and numbering options (job/numbering_positions.cpp) ----

    // ---- page setup, units and text style (job/numbering_pagesetup.cpp) ----

    // ---- preferences (prefs/numbering_prefs.cpp) ----

    // ---- export (export/numbering_export.cpp) ----

    // ---- job files, background import, new job (jobfile/numbering_jobfile.cpp) ----

private:
    // Each subsystem builds or connects its part of the window; the constructor calls them in
    // this order.
    void buildForm();        // mainwindow/numbering_form.cpp
    void wireShell();        // mainwindow/numbering_events.cpp
    void wireJobModel();     // job/numbering_positions.cpp
    void wirePageSetup();    // job/numbering_pagesetup.cpp
    void wirePreferences();  // prefs/numbering_prefs.cpp
    void wireExport();       // export/numbering_export.cpp
    void wireJobFiles();     // jobfile/numbering_jobfile.cpp
};
