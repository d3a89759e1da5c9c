#pragma once
// The main window: the home of the job. Every control, property and method that any part of the
// program names is declared here, grouped by the subsystem that defines it; the definitions live
// beside their subsystem (see docs/design.md).

#include <QMainWindow>

#include "job/jobmodel.h"

class QAction;
class QPainter;

class numbering : public QMainWindow {
    Q_OBJECT
public:
    static numbering *instance();   // the implicit instance, created on first use
    static numbering *existing();   // nullptr when there is none
    numbering();
    ~numbering() override;

    // ---- form: controls, properties, timers (mainwindow/numbering_form*.cpp) ----

    // ---- window events, page tabs, toolbar, menu handlers (mainwindow/numbering_events.cpp) ----
    int tabinc = 0;   // the lit page tab: 1 positions, 3 Quick Layout, 4 variable data, 5 text output, 6 update

    void Event_Open();
    void Event_Activate();
    void Event_Deactivate();
    // Draws the frame and bar of the page area on the window's own background.
    void Event_Paint(QPainter &g, int width, int height);
    // True keeps the window open (and stops a quit under way).
    bool Event_CancelClose();
    void Event_Close();
    void fadetimer_Action() {}

    // Items of the menu bar that the window's code changes.
    QAction *ViewShowBackground() const;
    QAction *MenuMagnetic(int index) const;
    // The main window's own menu handlers.
    bool _GotoFullScreen_Action();
    bool _Preferences_Action();

    // ---- positions table and numbering options (job/numbering_positions.cpp) ----
    void upordown();         // count direction (typemenu) from start and end
    void startendnumbers();  // "Starts at" and "Ends at" of every row
    void numbersmethod();    // "Number of Pages: " label and its alert button
    // The job as plain values, for everything that numbers: export, layout view, preview.
    quintora::JobSnapshot jobSnapshot() const;
    int ishelperopen = 0;    // 1 while a numbering assistant is open: the direction stays

    // ---- page setup, units and text style (job/numbering_pagesetup.cpp) ----

    // ---- preferences (prefs/numbering_prefs.cpp) ----

    // ---- export (export/numbering_export.cpp) ----

    // ---- job files, background import, new job (jobfile/numbering_jobfile.cpp) ----
    // Saves report through App::returnflag and dontcancelclose: 0 after a completed write, 1 when
    // nothing was written (cancelled dialog or failed write).
    void button_save();      // quick save when the job has a file, else save
    void save();             // save with a dialog, current layout
    void quick_save();       // save to filesavepath without a dialog
    void save5();            // save with a dialog, 5.5 layout
    void button_open();      // save prompt, then open
    void open();             // open a job file (dialog, or filesavepath while App::openrevert)
    void open2x();           // import the values of a version-2 job file
    void OpenForCanvas();    // background import (dialog, or reload while import_savedbackground)
    void button_new();       // new job with its save prompt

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
