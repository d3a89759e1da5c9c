#pragma once
#include <QMainWindow>

// The main window: the home of the job. Every control, property and method that any part of the
// program names is declared here; the definitions live beside their subsystem.
class numbering : public QMainWindow {
    Q_OBJECT
public:
    static numbering *instance();
    numbering();
};
