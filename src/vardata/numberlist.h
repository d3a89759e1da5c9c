#pragma once
// The number list: the job's plain run of numbers, each repeated copies times, with prefix,
// suffix and leading zeros, an optional audit entry after every n-th number entry, every entry
// followed by the delimiter. Streamed into a device through a small buffer.

#include "export/exportrun.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

namespace quintora {

struct NumberListSettings {
    // The numbering options.
    double start = 1;
    double end = 500;
    double increment = 1;
    double copies = 1;
    int digits = 1;            // zeros of the number mask
    QString prefix;            // effective: empty while its box is off
    QString suffix;
    // The text-export settings page.
    int delimiter = 3;         // 0 ",", 1 " ", 2 "*", 3 a line end ("\n")
    bool audit = false;        // "Include Audit Data"
    double auditEvery = 100;   // number entries per audit entry; only a whole number >= 1 gives any
    bool auditNumber = true;   // "Increment Audit Data": the entry carries the audit number
    double auditStart = 1;
    double auditStep = 1;      // "Audit Increment Value:"
    int auditDigits = 3;       // zeros of the audit mask
    QString auditPrefix = QStringLiteral("A-");
    QString auditSuffix = QStringLiteral("-B");
};

// The delimiter's bytes for a row of the delimiter menu (a row outside the menu: the comma).
QByteArray numberListDelimiter(int row);

// The audit entry with audit number a: prefix, a with the audit mask, suffix; prefix and suffix
// alone while the audit number is off.
QString auditEntry(const NumberListSettings &settings, double a);
// The settings page's sample: the first audit entry, or "No Audit Data" while audits are off.
QString auditSample(const NumberListSettings &settings);

struct NumberListResult {
    std::int64_t numbers = 0;   // distinct numbers listed
    std::int64_t entries = 0;   // number and audit entries written
    std::int64_t bytes = 0;
    bool ok = true;             // false: the device refused a write
    bool stopped = false;       // the run was stopped before its end
};

// The number entries the list holds (numbers times copies); 0: there is nothing to export.
double numberListEntries(const NumberListSettings &settings);

// Writes the list. The numbers are those the PDF export prints: from start towards end (down
// when end is not above start) by the increment, stopping at the last number not beyond end. The
// increment is taken as at least 1 (callers refuse a smaller one first). Progress as the PDF
// export's: started() before the first entry, percent() at each tenth of the numbers; stop is
// read after every entry, and a stopped run ends at once with stopped set.
NumberListResult writeNumberList(const NumberListSettings &settings, QIODevice &device,
                                 const ExportProgress &progress = {});

// The console log's line for a number list written to path.
QString numberListWrittenLogLine(const QString &path);

} // namespace quintora
