/*
 * Returns the per-user application configuration folder, creating it when needed, or an empty
 * string when it is unavailable.
 */
#include "prefs/prefsfolder.h"

#include <QDir>
#include <QStandardPaths>

namespace quintora {

QString preferencesFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return folder;
}

} // namespace quintora
