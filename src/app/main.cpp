#include "app/app.h"
#include "mainwindow/numbering.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintora"));
    App::instance();
    numbering::instance()->show();
    return QApplication::exec();
}
