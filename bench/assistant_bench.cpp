// Prints what the numbering assistants' arithmetic gives for the answers on the command line:
//   assistant_bench wizard START END UPS REPEATS INCREMENT PAGES standard|nonstandard
//   assistant_bench legacy UPS NUMBERS_PER_UP INCREMENT REPEAT FIRST DOCUMENTS standard|nonstandard
// The wizard's last line is the time of the calculation alone (best of several runs).
#include "assistants/numberingcalc.h"
#include "ui/numberformat.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <cstring>

using namespace quintora;

namespace {

// Returns exit code 2 for any command line that main or either mode cannot use, and prints both
// usage forms to stderr.
int usage()
{
    std::fprintf(stderr,
                 "usage: assistant_bench wizard START END UPS REPEATS INCREMENT PAGES standard|nonstandard\n"
                 "       assistant_bench legacy UPS NUMBERS_PER_UP INCREMENT REPEAT FIRST DOCUMENTS "
                 "standard|nonstandard\n");
    return 2;
}

QString arg(char **argv, int i) { return QString::fromLocal8Bit(argv[i]); }

// Accepts only the exact, case-sensitive words "standard" and "nonstandard"; any other text leaves
// *standard unchanged and returns false, so the caller prints usage.
bool collating(const char *text, bool *standard)
{
    if (std::strcmp(text, "standard") == 0)
        *standard = true;
    else if (std::strcmp(text, "nonstandard") == 0)
        *standard = false;
    else
        return false;
    return true;
}

void print(const QString &line) { std::printf("%s\n", line.toUtf8().constData()); }

// Reads argv[2] to argv[7] as numbers and truncates UPS to PAGES to int; main has already checked
// that argv[8] exists.
int wizard(char **argv)
{
    WizardAnswers a;
    a.start = textToNumber(arg(argv, 2));
    a.end = textToNumber(arg(argv, 3));
    a.ups = int(textToNumber(arg(argv, 4)));
    a.repeats = int(textToNumber(arg(argv, 5)));
    a.increment = int(textToNumber(arg(argv, 6)));
    a.pagesPerNumber = int(textToNumber(arg(argv, 7)));
    if (!collating(argv[8], &a.standardCollating))
        return usage();

    WizardResult r;
    // Starts above any real duration, so the first run's time always replaces it.
    double best = 1e300;
    // Times the same calculation twenty times and keeps the shortest run, which damps scheduling
    // noise; only the last result is printed.
    for (int run = 0; run < 20; ++run) {
        const auto begin = std::chrono::steady_clock::now();
        r = wizardCalculation(a);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        best = std::min(best, took.count());
    }
    // Row numbers are printed from 1, and the three-argument arg fills %2, %3 and %4 in order.
    for (size_t i = 0; i < r.rows.size(); ++i)
        print(QStringLiteral("row=%1 add=%2 starts=%3 ends=%4")
                  .arg(i + 1)
                  .arg(r.rows[i].add, r.rows[i].startsAt, r.rows[i].endsAt));
    print(QStringLiteral("workable=%1").arg(r.workable ? 1 : 0));
    // Joining with '|' keeps the whole summary on one output line.
    print(QStringLiteral("summary=") + r.summary.join(QLatin1Char('|')));
    std::printf("seconds=%.9f\n", best);
    return 0;
}

int legacy(char **argv)
{
    LegacyAnswers a;
    a.ups = int(textToNumber(arg(argv, 2)));
    a.numbersPerUp = int(textToNumber(arg(argv, 3)));
    a.incrementText = arg(argv, 4);
    a.repeatText = arg(argv, 5);
    a.firstNumber = textToNumber(arg(argv, 6));
    a.documents = textToNumber(arg(argv, 7));
    if (!collating(argv[8], &a.standardCollating))
        return usage();
    const LegacyResult r = legacyComputation(a);
    // A non-empty refusal replaces the figures but still exits 0, so a refusal counts as a result,
    // not a failure.
    if (!r.refusal.isEmpty()) {
        print(QStringLiteral("refused=") + r.refusal);
        return 0;
    }
    print(QStringLiteral("start=%1 end=%2 increment=%3 copies=%4").arg(r.start, r.end, r.increment, r.copies));
    print(QStringLiteral("add=") + QStringList(r.adds.begin(), r.adds.end()).join(QLatin1Char(',')));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Both modes need exactly seven values after the mode name, so the functions below can index
    // argv[2] to argv[8] without checking.
    if (argc != 9)
        return usage();
    if (std::strcmp(argv[1], "wizard") == 0)
        return wizard(argv);
    if (std::strcmp(argv[1], "legacy") == 0)
        return legacy(argv);
    return usage();
}
