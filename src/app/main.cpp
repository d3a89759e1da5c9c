#include "app/app.h"
#include "app/menubar1.h"
#include "app/quintoraapplication.h"
#include "app/settingsfiletype.h"
#include "mainwindow/numbering.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QFileInfo>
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

    // Paths on the command line arrive as documents handed over once start-up is complete, that
    // is after the preferred-font timer, which would otherwise override the opened job's font.
    const QStringList documents = QApplication::arguments().mid(1);
    auto openDocuments = [app, documents] {
        for (const QString &path : documents)
            app->Event_OpenDocument(QFileInfo(path).absoluteFilePath());
    };
    QTimer::singleShot(0, app, [openDocuments] {
        QTimer *preferredFont = numbering::instance()->Timer3;
        if (preferredFont && preferredFont->isActive())
            QObject::connect(preferredFont, &QTimer::timeout, App::instance(), openDocuments, Qt::SingleShotConnection);
        else
            openDocuments();
    });
    return QApplication::exec();
}
