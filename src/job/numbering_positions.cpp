#include "mainwindow/numbering.h"

void numbering::wireJobModel() {}
