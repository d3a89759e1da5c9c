/*
 * Writes and reads the text job files. JobRecord holds a job's settings with their defaults.
 * jobFileLines lays the settings out one per line, packing the position and override tables into
 * single separated lines escaped by escapeJobText, and jobFileBytes joins the lines as UTF-8.
 * readJobFile reverses this by fixed line numbers, readV2JobFile reads an older fixed layout, and
 * the last two functions move bytes to and from disk.
 */
#include "jobfile/jobfileformat.h"

#include "ui/numberformat.h"
#include "vardata/csvreader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <limits>

namespace quintora {

namespace {

// The escape character U+001B starts every two-character escape in saved text.
const QChar kEscape(0x1B);

QString switchText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

// Returns the whole part of a number field, clamped near the long long limits so the cast cannot
// overflow: "3.9" gives 3 and "-2.7" gives -2.
long long truncatedIndex(const QString &text)
{
    const double v = std::trunc(pointTextToNumber(text));
    if (v >= 9.0e18)
        return std::numeric_limits<long long>::max();
    if (v <= -9.0e18)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(v);
}

// A component outside 0..255 is no colour: -1, and the current component stays.
int colourComponent(const QString &text)
{
    const double v = std::trunc(pointTextToNumber(text));
    if (!(v >= 0 && v <= 255))
        return -1;
    return int(v);
}

// Only the text true, in any case, counts as on; "1", "yes" and an empty line are all off.
bool isSwitchOn(const QString &text) { return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

// A field that is a plain decimal number ("12", "-1.5", "0,25"): only these are re-punctuated for
// the locale; labels keep their zeros, "--" and empty cells stay as they are.
bool isPlainNumber(const QString &field)
{
    // Matches "12", "-1.5", "0,25", ".5" and "3.", but not "1,000.5", "1e3" or "--".
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"));
    return re.match(field).hasMatch();
}

} // namespace

JobRecord::JobRecord()
{
    // Each row gets the label zeroPadded(r + 1, 3), "0" in column 1, "--" in columns 2 and 3, "16"
    // in column 4, "0" in column 5 and override "No". Row 0 alone gets 1 and 500 in columns 2 and
    // 3 and 1 in columns 6 and 7.
    for (int r = 0; r < kJobRows; ++r) {
        cells[r][0] = zeroPadded(r + 1, 3);
        cells[r][1] = QStringLiteral("0");
        cells[r][2] = QStringLiteral("--");
        cells[r][3] = QStringLiteral("--");
        cells[r][4] = QStringLiteral("16");
        cells[r][5] = QStringLiteral("0");
        overrideCells[r] = QStringLiteral("No");
    }
    cells[0][2] = QStringLiteral("1");
    cells[0][3] = QStringLiteral("500");
    cells[0][6] = QStringLiteral("1");
    cells[0][7] = QStringLiteral("1");
}

QString escapeJobText(const QString &text, QChar separator)
{
    QString out;
    out.reserve(text.size());
    // The escape character itself becomes ESC e, so unescaping is never ambiguous. A '*' separator
    // becomes ESC s and any other separator becomes ESC c, which reads back as a comma. For
    // example, "a*b" with separator '*' is saved as a, ESC s, b.
    for (QChar c : text) {
        if (c == kEscape)
            out += kEscape, out += QLatin1Char('e');
        else if (c == QLatin1Char('\n'))
            out += kEscape, out += QLatin1Char('n');
        else if (c == QLatin1Char('\r'))
            out += kEscape, out += QLatin1Char('r');
        else if (!separator.isNull() && c == separator)
            out += kEscape, out += (c == QLatin1Char('*') ? QLatin1Char('s') : QLatin1Char('c'));
        else
            out += c;
    }
    return out;
}

QString unescapeJobText(const QString &text)
{
    if (!text.contains(kEscape))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A lone escape at the very end is kept as it is.
        if (c != kEscape || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar k = text[++i];
        switch (k.unicode()) {
        case 'e': out += kEscape; break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 's': out += QLatin1Char('*'); break;
        case 'c': out += QLatin1Char(','); break;
        default: out += c; out += k; break;
        }
    }
    return out;
}

// Unit 0 is inches; any other unit index is taken as centimetres.
double jobFileUnitPoints(int unitIndex) { return unitIndex == 0 ? 72.0 : kPointsPerCentimetre; }

QString pageSizeText(float points, int unitIndex, QChar decimal)
{
    // Example: 612 points in unit 0 gives 612 / 72 = 8.5. Any point in the formatted text is then
    // replaced by decimal.
    QString text = numberText(double(points) / jobFileUnitPoints(unitIndex));
    if (decimal != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimal);
    return text;
}

bool isDecimalCommaLocale(const QLocale &locale)
{
    // A locale counts as decimal-comma exactly when it formats 2.5 with one decimal as "2,5".
    return locale.toString(2.5, 'f', 1) == QLatin1String("2,5");
}

QStringList jobFileLines(const JobRecord &job, JobLayout layout, QChar pageSizeDecimal)
{
    const bool current = layout == JobLayout::Current;
    const QChar sep = current ? QLatin1Char('*') : QLatin1Char(',');
    auto t = [](const QString &s) { return escapeJobText(s); };
    QStringList l;
    // The current layout has 45 lines. The 5.5 layout has 44 and lacks only the final alignment
    // line.
    l.reserve(45);
    l << (current ? kCurrentJobHeader : kV55JobHeader) << QString()
      << QStringLiteral("Basic Numbering Settings ---")
      << t(job.start) << t(job.end) << t(job.copies) << t(job.increment)
      << QString::number(job.countDirection) << QString::number(job.digitsIndex) << switchText(job.leadingZeros)
      << QStringLiteral("Font Settings ---")
      << QString::number(job.fontIndex) << QString::number(job.styleIndex) << t(job.fontSize)
      << QString::number(job.sizeUnitIndex) << switchText(job.prefixOn) << t(job.prefix)
      << switchText(job.suffixOn) << t(job.suffix)
      << QString::number(job.red) << QString::number(job.green) << QString::number(job.blue)
      << QString::number(job.colorMenuIndex)
      << QStringLiteral("Graphics Settings ---")
      << t(job.graphicLeft) << t(job.graphicDown) << t(job.rasterDpi) << QString::number(job.unitIndex)
      << QStringLiteral("Advanced Numbering Settings ---")
      << QString::number(job.numberType) << t(job.skipPages) << switchText(job.backgroundOnSkip)
      << QStringLiteral("Position Data ---");
    QString positions;
    positions.reserve(kJobRows * kJobColumns * 4);
    // Each cell is preceded by the separator, so after a split field 0 is empty and cell (r, c)
    // sits one field later. readJobFile reads this back assuming 8 columns per row.
    for (int r = 0; r < kJobRows; ++r)
        for (int c = 0; c < kJobColumns; ++c) {
            positions += sep;
            QString cell = job.cells[r][c];
            // A decimal comma in a 5.5 file would split the field: numbers go with a point,
            // which every reader takes.
            if (!current && isPlainNumber(cell))
                cell.replace(QLatin1Char(','), QLatin1Char('.'));
            positions += escapeJobText(cell, sep);
        }
    l << positions << QString::number(job.micrFontIndex);
    QString overrides;
    for (int r = 0; r < kJobRows; ++r) {
        overrides += sep;
        // A "No" override, in any case, is saved as its text. Any other row saves its custom font
        // index instead.
        if (job.overrideCells[r].compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
            overrides += escapeJobText(job.overrideCells[r], sep);
        else
            overrides += QString::number(job.customFontIndex[r]);
    }
    l << overrides << QString::number(job.paperIndex) << QString::number(job.orientation)
      << pageSizeText(job.pageHeight, job.unitIndex, pageSizeDecimal)
      << pageSizeText(job.pageWidth, job.unitIndex, pageSizeDecimal)
      << switchText(job.moreFonts) << t(job.backgroundName) << t(job.backgroundPath) << t(job.comments);
    if (current)
        l << QString::number(job.alignment);
    return l;
}

QByteArray jobFileBytes(const JobRecord &job, JobLayout layout, QChar pageSizeDecimal)
{
    QByteArray out;
    for (const QString &line : jobFileLines(job, layout, pageSizeDecimal)) {
        // Every line, the last one included, ends with a single newline.
        out += line.toUtf8();
        out += '\n';
    }
    return out;
}

QStringList splitJobLines(const QString &text)
{
    QString t = text;
    // CRLF and lone CR both become newlines, and one trailing newline is dropped. So "a\r\nb\n"
    // gives ["a", "b"], with no third empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.isEmpty())
        return {};
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

bool decodeJobText(const QByteArray &bytes, QString *text)
{
    // A NUL byte marks the file as not text. A leading byte order mark is dropped after decoding.
    if (bytes.contains('\0'))
        return false;
    QString decoded = decodeUtf8OrWindows1252(bytes);
    if (decoded.startsWith(QChar(0xFEFF)))
        decoded.remove(0, 1);
    *text = decoded;
    return true;
}

JobFileContents readJobFile(const QByteArray &bytes, bool decimalComma, const QLocale &locale)
{
    JobFileContents c;
    QString text;
    if (!decodeJobText(bytes, &text)) {
        c.error = QStringLiteral("The file is not a Quintora settings file (it is not text).");
        return c;
    }
    const QStringList lines = splitJobLines(text);
    if (lines.size() < 35) {
        c.error = QStringLiteral("The settings file is incomplete: it ends before the MICR font line.");
        return c;
    }
    auto line = [&](int n) { return n <= lines.size() ? lines[n - 1] : QString(); };
    auto txt = [&](int n) { return unescapeJobText(line(n)); };

    // Any header other than the current one, compared in any case, is read as the comma-separated
    // 5.5 layout.
    c.separator = line(1).compare(kCurrentJobHeader, Qt::CaseInsensitive) == 0 ? QLatin1Char('*')
                                                                               : QLatin1Char(',');
    c.start = txt(4);
    c.end = txt(5);
    c.copies = txt(6);
    c.increment = txt(7);
    c.countDirection = truncatedIndex(line(8));
    c.digitsIndex = truncatedIndex(line(9));
    c.leadingZeros = isSwitchOn(line(10));
    c.fontIndex = truncatedIndex(line(12));
    c.styleIndex = truncatedIndex(line(13));
    c.fontSize = txt(14);
    c.sizeUnitIndex = truncatedIndex(line(15));
    c.prefixSwitch = line(16);
    c.prefix = txt(17);
    c.suffixOn = isSwitchOn(line(18));
    c.suffix = txt(19);
    c.red = colourComponent(line(20));
    c.green = colourComponent(line(21));
    c.blue = colourComponent(line(22));
    c.graphicLeft = txt(25);
    c.graphicDown = txt(26);
    c.rasterDpi = txt(27);
    c.unitIndex = truncatedIndex(line(28));
    c.numberType = truncatedIndex(line(30));
    c.skipPages = txt(31);
    c.backgroundOnSkip = isSwitchOn(line(32));

    // Positions: numbers take the locale's decimal separator; other text goes in as written.
    QString positions = line(34);
    const QChar sep = c.separator;
    const QStringList fields = positions.split(sep);
    // Plain numbers get the user's decimal: with decimalComma, a saved "1.5" becomes "1,5". Text
    // such as "--" is left alone.
    const QChar localeDecimal = decimalComma ? QLatin1Char(',') : QLatin1Char('.');
    const QChar otherDecimal = decimalComma ? QLatin1Char('.') : QLatin1Char(',');
    Q_UNUSED(locale);
    for (int r = 0; r < kJobRows; ++r)
        for (int col = 0; col < kJobColumns; ++col) {
            const int index = 8 * r + col + 1;   // zero-based: field number 8r + c + 2
            QString f = index < fields.size() ? unescapeJobText(fields[index]) : QString();
            if (isPlainNumber(f))
                f.replace(otherDecimal, localeDecimal);
            c.cells[r][col] = f;
        }
    c.micrFontIndex = truncatedIndex(line(35));

    // A 35-line file ends here with ok set, fullPath false, and no overrides or page fields read.
    if (lines.size() == 35)
        return c.ok = true, c;

    c.fullPath = true;
    const QStringList overrides = line(36).split(sep);
    for (int r = 0; r < kJobRows; ++r) {
        // Index r + 1 skips the empty field before the leading separator. A "No" row gets index 0.
        const QString f = r + 1 < overrides.size() ? unescapeJobText(overrides[r + 1]) : QString();
        c.overrideNo[r] = f.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0;
        c.overrideNoText[r] = f;
        c.overrideIndex[r] = c.overrideNo[r] ? 0 : truncatedIndex(f);
    }
    c.paperIndex = truncatedIndex(line(37));
    // The page fields' texts as they were typed, read as the fields read them.
    auto pageUnits = [&](int n) { return textToNumber(line(n), QLocale::c()); };
    c.pageHeightUnits = pageUnits(39);
    c.pageWidthUnits = pageUnits(40);
    c.moreFonts = isSwitchOn(line(41));
    c.backgroundName = txt(42);
    c.backgroundPath = txt(43);
    c.comments = txt(44);
    c.alignment = double(float(pointTextToNumber(line(45))));
    c.alignmentPresent = lines.size() >= 45;
    c.ok = true;
    return c;
}

// Reads the older layout by fixed line numbers with no length check, so a short file gives empty
// text for the missing lines. The only failure is bytes that are not text.
bool readV2JobFile(const QByteArray &bytes, V2JobContents *out, const QLocale &locale)
{
    QString text;
    if (!decodeJobText(bytes, &text))
        return false;
    const QStringList lines = splitJobLines(text);
    auto line = [&](int n) { return n <= lines.size() ? lines[n - 1] : QString(); };
    auto number = [&](int n) {
        const double v = std::trunc(textToNumber(line(n), locale));
        if (v >= 9.0e18)
            return std::numeric_limits<long long>::max();
        if (v <= -9.0e18)
            return std::numeric_limits<long long>::min();
        return static_cast<long long>(v);
    };
    V2JobContents v;
    v.fontRow = number(1);
    v.styleRow = number(2);
    v.fontSize = line(3);
    v.prefix = line(5);
    v.suffix = line(7);
    v.start = line(8);
    v.end = line(9);
    v.increment = line(10);
    v.copies = line(11);
    v.countDirection = number(12);
    v.digitsRow = number(14);
    for (int r = 0; r < 32; ++r) {
        v.left[r] = line(47 + r);
        v.top[r] = line(79 + r);
        v.add[r] = line(111 + r);
    }
    *out = v;
    return true;
}

} // namespace quintora

#include "ui/safefile.h"

#include <QFile>

namespace quintora {

bool writeJobFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeFileSafely(path, bytes, error);
}

bool readJobFileBytes(const QString &path, QByteArray *bytes, QString *error, qint64 maxBytes)
{
    // Only a regular file is read: a folder says so, and a pipe or device would block or never end.
    const QFileInfo info(path);
    // A missing path falls through to open, which fails with its own error text.
    if (info.exists() && !info.isFile()) {
        if (error)
            *error = info.isDir() ? systemReason(EISDIR) : QStringLiteral("It is not a regular file.");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > maxBytes) {
        // The limit is shown in whole megabytes, rounded down by integer division.
        if (error)
            *error = QStringLiteral("It is too large for a job file: larger than %1 MB.").arg(maxBytes / (1024 * 1024));
        return false;
    }
    *bytes = file.readAll();
    return true;
}

} // namespace quintora
