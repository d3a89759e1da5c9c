#pragma once
// How the update check reads the server's version text and decides whether it names a newer
// version than the running one.

#include <QByteArray>

namespace quintora {

// The running version as the update check compares it.
constexpr float kRunningVersionNumber = 8.23f;

// The longest leading decimal of the body (digits, a point, digits), else 0, in single precision.
float versionNumber(const QByteArray &body);
// Newer when strictly above the threshold: versions compare as one decimal number.
bool isNewerVersion(float version, float threshold);

} // namespace quintora
