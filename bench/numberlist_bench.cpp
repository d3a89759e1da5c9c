// numberlist_bench N OUT: writes the number list of 1 to N through Export Text's writer ("No. ",
// seven digits, the comma, an audit entry "A-", five digits, "-B" after every 100th entry) and
// prints numbers=N entries=E bytes=B seconds=S peak_rss_kb=K.
#include "benchrss.h"
#include "vardata/numberlist.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSaveFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: numberlist_bench N OUT\n");
        return 1;
    }
    quintora::NumberListSettings s;
    s.start = 1;
    s.end = std::atof(argv[1]);
    s.increment = 1;
    s.copies = 1;
    s.digits = 7;
    s.prefix = QStringLiteral("No. ");
    s.delimiter = 0;
    s.audit = true;
    s.auditEvery = 100;
    s.auditNumber = true;
    s.auditStart = 1;
    s.auditStep = 1;
    s.auditDigits = 5;
    s.auditPrefix = QStringLiteral("A-");
    s.auditSuffix = QStringLiteral("-B");

    QElapsedTimer timer;
    timer.start();
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    const quintora::NumberListResult r = quintora::writeNumberList(s, file);
    if (!r.ok || !file.commit()) {
        std::fprintf(stderr, "write failed\n");
        return 1;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("numbers=%lld entries=%lld bytes=%lld seconds=%.3f peak_rss_kb=%ld\n", (long long)r.numbers,
                (long long)r.entries, (long long)r.bytes, seconds, peakRssKb());
    return 0;
}
