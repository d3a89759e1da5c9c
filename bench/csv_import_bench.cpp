// csv_import_bench FILE [--entries]: reads FILE through the variable data import's reader and
// prints bytes=B entries=E seconds=S peak_rss_kb=K (E the data entries, entry 0 not counted).
// --entries first prints all entries from entry 0 as one JSON array. A refused file prints
// "refused: " and the message, and the program ends with 2.
#include "benchrss.h"
#include "vardata/csvreader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: csv_import_bench FILE [--entries]\n");
        return 1;
    }
    const bool listEntries = argc > 2 && std::strcmp(argv[2], "--entries") == 0;
    const QString path = QString::fromLocal8Bit(argv[1]);
    QElapsedTimer timer;
    timer.start();
    const quintora::CsvReadResult r = quintora::readVariableDataFile(path, QFileInfo(path).fileName());
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!r.ok()) {
        std::printf("refused: %s\n", r.message.toUtf8().constData());
        return 2;
    }
    if (listEntries) {
        QJsonArray array;
        for (qsizetype i = 0; i < r.table->size(); ++i)
            array.append(r.table->entry(i));
        std::printf("%s\n", QJsonDocument(array).toJson(QJsonDocument::Compact).constData());
    }
    std::printf("bytes=%lld entries=%lld seconds=%.3f peak_rss_kb=%ld\n", (long long)QFileInfo(path).size(),
                (long long)(r.table->size() - 1), seconds, peakRssKb());
    return 0;
}
