#include "mainwindow/numbering.h"

void numbering::wirePreferences() {}
