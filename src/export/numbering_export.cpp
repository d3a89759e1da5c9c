#include "mainwindow/numbering.h"

void numbering::wireExport() {}
