#include "help/versionrule.h"

#include <charconv>

namespace quintora {

float versionNumber(const QByteArray &body)
{
    int end = 0;
    const int n = int(body.size());
    while (end < n && body[end] >= '0' && body[end] <= '9')
        ++end;
    const int wholeDigits = end;
    if (end < n && body[end] == '.') {
        int fractionEnd = end + 1;
        while (fractionEnd < n && body[fractionEnd] >= '0' && body[fractionEnd] <= '9')
            ++fractionEnd;
        if (fractionEnd > end + 1 || wholeDigits > 0)
            end = fractionEnd;
    }
    if (end == 0 || (wholeDigits == 0 && end == 1))
        return 0.0f;
    // from_chars ignores the C locale, which Qt sets from the user's (a decimal comma would cut 8.3 to 8).
    double value = 0;
    std::from_chars(body.constData(), body.constData() + end, value);
    return float(value);
}

bool isNewerVersion(float version, float threshold) { return version > threshold; }

} // namespace quintora
