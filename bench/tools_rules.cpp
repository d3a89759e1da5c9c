// Prints what the position tools' and font windows' rules give, for checks from outside.
//
//   tools_rules round STEP_INDEX CELL...           one line per cell: its new text or "unchanged"
//   tools_rules add add|subtract AMOUNT CELL...    one line per cell: its new "Add" text
//   tools_rules pair LEFT_A TOP_A LEFT_B TOP_B     width=W height=H
//   tools_rules pattern START_LEFT START_TOP STEP_W STEP_H N fixed|pattern fixed|pattern
//                                                  N lines "preview LEFT TOP", then N lines "done LEFT TOP"
//                                                  (the horizontal mode first, then the vertical)
//   tools_rules style NAME                         bold=0|1 italic=0|1 underline=0|1
//
// Numbers are read with a point as the decimal separator.

#include "tools/toolrules.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

using namespace quintora;

namespace {
int usage()
{
    QTextStream(stderr) << "usage: tools_rules round STEP_INDEX CELL...\n"
                           "       tools_rules add add|subtract AMOUNT CELL...\n"
                           "       tools_rules pair LEFT_A TOP_A LEFT_B TOP_B\n"
                           "       tools_rules pattern START_LEFT START_TOP STEP_W STEP_H N fixed|pattern "
                           "fixed|pattern\n"
                           "       tools_rules style NAME\n";
    return 2;
}

bool mode(const QString &text, bool &pattern)
{
    if (text != QLatin1String("fixed") && text != QLatin1String("pattern"))
        return false;
    pattern = text == QLatin1String("pattern");
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QLocale c = QLocale::c();
    QTextStream out(stdout);
    if (args.isEmpty())
        return usage();
    const QString command = args[0];
    if (command == QLatin1String("round") && args.size() >= 2) {
        bool ok = false;
        const int step = args[1].toInt(&ok);
        if (!ok || roundStep(step) == 0)
            return usage();
        for (const QString &cell : args.mid(2))
            out << roundedCell(cell, step, c).value_or(QStringLiteral("unchanged")) << '\n';
        return 0;
    }
    if (command == QLatin1String("add") && args.size() >= 3) {
        if (args[1] != QLatin1String("add") && args[1] != QLatin1String("subtract"))
            return usage();
        const bool subtract = args[1] == QLatin1String("subtract");
        for (const QString &cell : args.mid(3))
            out << shiftedAddCell(cell, args[2], subtract, c).value_or(QStringLiteral("too large")) << '\n';
        return 0;
    }
    if (command == QLatin1String("pair") && args.size() == 5) {
        const PatternSteps s = pairSteps(args[1], args[2], args[3], args[4], c);
        out << "width=" << stepText(s.width) << " height=" << stepText(s.height) << '\n';
        return 0;
    }
    if (command == QLatin1String("pattern") && args.size() == 8) {
        bool ok = false;
        const int n = args[5].toInt(&ok);
        bool horizontal = false, vertical = false;
        if (!ok || n < 1 || n > 16 || !mode(args[6], horizontal) || !mode(args[7], vertical))
            return usage();
        const PatternParameters p = patternParameters(args[1], args[2], args[3], args[4], n, horizontal, vertical, c);
        for (const PatternRow &row : patternRows(p))
            out << "done " << row.left << ' ' << row.top << '\n';
        return 0;
    }
    if (command == QLatin1String("style") && args.size() == 2) {
        const FontSwitches s = fontSwitches(args[1]);
        out << "bold=" << int(s.bold) << " italic=" << int(s.italic) << " underline=" << int(s.underline) << '\n';
        return 0;
    }
    return usage();
}
