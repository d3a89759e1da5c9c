#pragma once
// A PDF layer that keeps each message as the console log would show it, for tests that check
// what an export said.
#include "export/exportrun.h"
#include "export/pdflibrary.h"

#include <QStringList>

namespace quintora::test {

struct LoggingPdf : PdfLibrary {
    QStringList log;
    int Error(int, const QString &message, int kind) override
    {
        log << errorLogLine(kind, message);
        return 0;
    }
};

} // namespace quintora::test
