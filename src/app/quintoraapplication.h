#pragma once
// The program's QApplication: an exception that escapes an event handler ends in the
// application object's error report instead of in Qt's event loop.

#include <QApplication>

namespace quintora {

class QuintoraApplication : public QApplication {
public:
    QuintoraApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The program's name, desktop file and version. No display name is set: Qt would append it to
// every window title on X11 (" — Quintora"); a window without a title shows the program's name.
void nameApplication();

// Reports exceptions that reach std::terminate (outside any event handler), then aborts.
void installTerminateReport();

} // namespace quintora
