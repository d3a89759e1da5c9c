#pragma once
// Runs the steps of an example job (help/examplejobs.h) on the main window. Every write goes
// through the control itself, so the main window's change handlers run as for a user's edit, and
// writing the value a control already holds runs nothing; cells written here never reach the
// table's user-edit handler.

class numbering;

namespace quintora::help {

// Loads example `number` (1 .. 8) into `main`; other numbers do nothing.
void loadExampleJob(int number, numbering *main);

} // namespace quintora::help
