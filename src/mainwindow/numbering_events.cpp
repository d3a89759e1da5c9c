#include "mainwindow/numbering.h"

void numbering::wireShell() {}
