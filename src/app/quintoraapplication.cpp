/*
 * Wraps event delivery so that an exception escaping any event handler is reported through App
 * instead of ending the program. It also installs a terminate handler that reports the failure
 * once and then aborts. nameApplication sets the names and version Qt holds for the application.
 */
#include "app/quintoraapplication.h"

#include "app/app.h"
#include "app/stacktrace.h"

#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace quintora {

QuintoraApplication::QuintoraApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool QuintoraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        App::instance()->reportCurrentException();
        return false;
    }
}

void nameApplication()
{
    QApplication::setApplicationName(QStringLiteral("Quintora"));
    QApplication::setDesktopFileName(QStringLiteral("quintora"));
    QApplication::setApplicationVersion(App::shortVersion());
}

void installTerminateReport()
{
    std::set_terminate([] {
        // Guards against re-entry: if reporting itself ends in terminate, the second call skips
        // straight to abort.
        static bool reporting = false;
        if (!reporting) {
            reporting = true;
            QString type = currentExceptionTypeName();
            if (type.isEmpty())
                type = QStringLiteral("std::terminate");
            const QStringList stack = stackFrames(1);
            // A message box can only be shown from the user-interface thread.
            if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
                App *app = App::instance();
                app->endProgram = nullptr;
                app->Event_UnhandledException(type, stack);
            } else {
                // Off the interface thread the report goes to standard error instead.
                std::fputs(App::unhandledReport(type, stack).toLocal8Bit().constData(), stderr);
                std::fputc('\n', stderr);
            }
        }
        std::abort();
    });
}

} // namespace quintora
