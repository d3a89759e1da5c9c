#include "app/app.h"
#include "app/menubar1.h"
#include "app/quintoraapplication.h"
#include "app/settingsfiletype.h"
#include "mainwindow/numbering.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    // High-resolution displays: Qt scales by itself; keep fractional factors exact.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    quintora::QuintoraApplication application(argc, argv);
    quintora::nameApplication();
    quintora::useFormFont();
    // Light and dark appearance follow the desktop's palette; pictures are chosen where drawn.
    quintora::installTerminateReport();

    quintora::QX_SettingsFileType::_Initialize();
    App *app = App::instance();
    MenuBar1::instance();

    app->Event_Open();
    numbering::instance()->show();

    // Paths on the command line arrive as documents handed over once start-up is complete.
    QByteArrayList names;
    for (int i = 1; i < argc; ++i)
        names << QByteArray(argv[i]);
    QStringList unnamed;
    const QStringList documents = App::documentPaths(names, &unnamed);
    QTimer::singleShot(0, app, [app, documents, unnamed] { app->openDocumentsAtStartUp(documents, unnamed); });
    return QApplication::exec();
}
