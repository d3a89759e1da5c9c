#include "mainwindow/numbering.h"

void numbering::wireJobFiles() {}
