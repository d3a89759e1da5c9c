#include "mainwindow/numbering.h"

#include "app/app.h"

// Until the window's controls exist the saves write nothing and say so.
void numbering::button_save() { save(); }
void numbering::save() { App::instance()->returnflag = true; }
void numbering::quick_save() { App::instance()->returnflag = true; }
void numbering::save5() { App::instance()->returnflag = true; }
void numbering::button_open() {}
void numbering::open() { App::instance()->openrevert = false; }
void numbering::open2x() {}
void numbering::OpenForCanvas() {}
void numbering::button_new() {}

void numbering::wireJobFiles() {}
