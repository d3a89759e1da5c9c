#include "mainwindow/numbering.h"

#include "ui/windowinstance.h"

numbering *numbering::instance() { return quintora::WindowInstance<numbering>::instance(); }
numbering *numbering::existing() { return quintora::WindowInstance<numbering>::existing(); }

numbering::numbering()
{
    buildForm();
    wireShell();
    wireJobModel();
    wirePageSetup();
    wirePreferences();
    wireExport();
    wireJobFiles();
    Event_Open();
}

numbering::~numbering() = default;

void numbering::buildForm()
{
    setObjectName(QStringLiteral("numbering"));
    setWindowTitle(QStringLiteral("Quintora"));
    resize(1150, 625);
}
