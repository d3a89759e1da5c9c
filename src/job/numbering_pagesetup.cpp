#include "mainwindow/numbering.h"

void numbering::wirePageSetup() {}
