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

// Reports exceptions that reach std::terminate (outside any event handler), then aborts.
void installTerminateReport();

} // namespace quintora
