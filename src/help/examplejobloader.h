#pragma once
// Runs the steps of an example job (help/examplejobs.h) on the main window. Every write goes
// through the control itself, so the main window's change handlers run as for a user's edit, and
// writing the value a control already holds runs nothing; cells written here never reach the
// table's user-edit handler.

#include "help/examplejobs.h"

#include <QString>

class numbering;

namespace quintora::help {

// Loads example `number` (1 .. 8) into `main` as a new job on its form from `folder` (the
// example files), after New's prompt to save a changed job; other numbers do nothing. An example
// whose form is missing is refused with a message. One whose form cannot be read, or whose
// reading the user stopped, comes in naming its form as a background not loaded. False when
// nothing was loaded.
bool loadExampleJob(int number, numbering *main, const QString &folder = exampleFilesFolder());

} // namespace quintora::help
