#pragma once
#include <QString>

namespace quintora::test {
// A file under tests/fixtures.
inline QString fixture(const QString &name)
{
    return QStringLiteral(QUINTORA_FIXTURES "/") + name;
}
} // namespace quintora::test
