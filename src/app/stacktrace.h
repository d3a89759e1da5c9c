#pragma once
// The call stack and the type of the exception in flight, as text for the error report.

#include <QString>
#include <QStringList>

namespace quintora {

// The frames of the current call stack, innermost first, one readable line each; `skip` frames
// of the caller's own are left out.
QStringList stackFrames(int skip = 0);

// The demangled type name of the exception being handled, or an empty text outside a handler.
QString currentExceptionTypeName();

} // namespace quintora
