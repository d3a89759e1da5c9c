#pragma once
// The pictures of the preferences window: the named image resource when the application has
// one, otherwise a drawing of our own, in the light or dark variant.

#include <QPixmap>
#include <QSize>
#include <QString>

namespace quintora {

// name: leftjustificationlight/-dark, centerjustificationlight/-dark,
// rightjustificationlight/-dark, pagetall, pagewide, magnetOn.
QPixmap prefsPicture(const QString &name, QSize size, bool dark);

} // namespace quintora
