#include "mainwindow/numbering.h"

#include "ui/windowinstance.h"

numbering *numbering::instance() { return quintora::WindowInstance<numbering>::instance(); }

numbering::numbering()
{
    setObjectName(QStringLiteral("numbering"));
    setWindowTitle(QStringLiteral("Quintora"));
    resize(1150, 625);
}
