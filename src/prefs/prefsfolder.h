#pragma once
#include <QString>

namespace quintora {

// The user's Preferences folder (the application's configuration folder), created when missing.
// Empty when it cannot be determined or created.
QString preferencesFolder();

} // namespace quintora
