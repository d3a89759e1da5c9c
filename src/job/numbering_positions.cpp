#include "mainwindow/numbering.h"

#include "app/app.h"
#include "job/numbertext.h"
#include "ui/numberformat.h"

using namespace quintora;

void numbering::upordown() {}

void numbering::startendnumbers() {}

void numbering::numbersmethod() {}

JobSnapshot numbering::jobSnapshot() const
{
    return JobSnapshot();
}

void numbering::wireJobModel() {}
