/*
 * Tests the job-file format functions. jobFileLines and jobFileBytes write a JobRecord in the
 * 45-line current layout or the 44-line V55 layout, and readJobFile parses those bytes into
 * JobFileContents. escapeJobText and unescapeJobText keep line breaks and separators out of
 * one-line values, and readV2JobFile fills V2JobContents from a layout of one value per line. Most
 * tests write, edit some lines by 0-based index, read back and compare. The last test mangles
 * bytes at random and requires only that both readers return.
 */
#include "jobfile/jobfileformat.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quintora;

namespace {

// Gives every field a distinct, non-default value so a round trip shows each field on its own
// line. The prefix, a cell and the comments carry '*', ',', LF, CRLF and ESC, so separator and
// line-break escaping is exercised.
JobRecord sampleJob()
{
    JobRecord j;
    j.start = QStringLiteral("100");
    j.end = QStringLiteral("20");
    j.copies = QStringLiteral("3");
    j.increment = QStringLiteral("2");
    j.countDirection = 1;
    j.digitsIndex = 5;
    j.leadingZeros = false;
    j.fontIndex = 7;
    j.styleIndex = 2;
    j.fontSize = QStringLiteral("24");
    j.sizeUnitIndex = 1;
    j.prefixOn = false;
    j.prefix = QStringLiteral("A*, B");
    j.suffixOn = true;
    j.suffix = QStringLiteral("-x");
    j.red = 12;
    j.green = 200;
    j.blue = 255;
    j.colorMenuIndex = 4;
    j.graphicLeft = QStringLiteral("0.25");
    j.graphicDown = QStringLiteral("-1");
    j.rasterDpi = QStringLiteral("600");
    j.unitIndex = 0;
    j.numberType = 6;
    j.skipPages = QStringLiteral("2");
    j.backgroundOnSkip = false;
    j.cells[3][6] = QStringLiteral("2.125");
    j.cells[3][7] = QStringLiteral("7.5");
    j.cells[5][1] = QStringLiteral("odd*cell,here");
    j.micrFontIndex = 9;
    // A row with a font name plus a custom index: the writer stores the index (17), and the reader
    // reports only this row as overridden.
    j.overrideCells[4] = QStringLiteral("DejaVuSans-Bold");
    j.customFontIndex[4] = 17;
    j.paperIndex = 15;
    j.orientation = 0;
    j.pageHeight = 600.5f;
    j.pageWidth = 842.0f;
    j.moreFonts = true;
    j.backgroundName = QStringLiteral("back");
    j.backgroundPath = QStringLiteral("/tmp/some dir/back.pdf");
    j.comments = QStringLiteral("first line\nsecond * line, with comma\r\nthird \x1B escape");
    j.alignment = 2;
    return j;
}

// Ends with a newline after the last line, so appending one more '\n' adds exactly one empty line,
// which ShortAndLongPaths depends on.
QString joinedLines(const QStringList &lines) { return lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

} // namespace

TEST(JobFileWriter, CurrentLayoutLineByLine)
{
    JobRecord j;
    j.overrideCells[2] = QStringLiteral("SomeFont-Italic");
    j.customFontIndex[2] = 42;
    j.overrideCells[5] = QStringLiteral("no");
    j.leadingZeros = true;
    j.suffixOn = false;
    const QStringList l = jobFileLines(j, JobLayout::Current, QLatin1Char('.'));
    // A default JobRecord gives 45 lines. The Case table below uses 1-based line numbers, hence
    // l[c.line - 1].
    ASSERT_EQ(l.size(), 45);

    struct Case { int line; QString text; };
    const Case cases[] = {
        {1, QStringLiteral("Quintora 6.1 Settings File. Do not alter")},
        {2, QString()},
        {3, QStringLiteral("Basic Numbering Settings ---")},
        {4, QStringLiteral("1")}, {5, QStringLiteral("500")}, {8, QStringLiteral("0")}, {9, QStringLiteral("2")},
        {10, QStringLiteral("true")},
        {11, QStringLiteral("Font Settings ---")},
        {16, QStringLiteral("true")}, {17, QStringLiteral("No. ")}, {18, QStringLiteral("false")},
        {24, QStringLiteral("Graphics Settings ---")},
        {29, QStringLiteral("Advanced Numbering Settings ---")},
        {32, QStringLiteral("true")},
        {33, QStringLiteral("Position Data ---")},
        {37, QStringLiteral("13")}, {38, QStringLiteral("1")},
        {39, QStringLiteral("11")}, {40, QStringLiteral("8.5")},
        {41, QStringLiteral("false")}, {44, QString()}, {45, QStringLiteral("0")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(l[c.line - 1], c.text) << "line " << c.line;

    const QStringList positions = l[33].split(QLatin1Char('*'));
    ASSERT_EQ(positions.size(), 1025);
    EXPECT_TRUE(l[33].startsWith(QLatin1String("*001*0*1*500*16*0*1*1*002*0*--*--*16*0**")));
    // Row 127, column 0 is field 8*127 + 0 + 1 = 1017, the last row's label "128"; its column 7 is
    // empty by default.
    EXPECT_EQ(positions[8 * 127 + 0 + 1], QStringLiteral("128"));
    EXPECT_EQ(positions[8 * 127 + 7 + 1], QString());

    const QStringList overrides = l[35].split(QLatin1Char('*'));
    ASSERT_EQ(overrides.size(), 129);
    EXPECT_EQ(overrides[0], QString());
    EXPECT_EQ(overrides[1], QStringLiteral("No"));
    EXPECT_EQ(overrides[3], QStringLiteral("42"));   // the index, never the name
    EXPECT_EQ(overrides[6], QStringLiteral("no"));
    EXPECT_EQ(overrides[128], QStringLiteral("No"));
}

TEST(JobFileWriter, PageSizeInUnitsAndSeparators)
{
    JobRecord j;
    struct Case { int unit; QChar decimal; QString height; QString width; };
    // Both cases use unit 0 and differ only in the decimal separator; the 612 x 792 point page is
    // written as 8.5 x 11 inches.
    const Case cases[] = {
        {0, QLatin1Char('.'), QStringLiteral("11"), QStringLiteral("8.5")},
        {0, QLatin1Char(','), QStringLiteral("11"), QStringLiteral("8,5")},
    };
    for (const Case &c : cases) {
        j.unitIndex = c.unit;
        const QStringList l = jobFileLines(j, JobLayout::Current, c.decimal);
        EXPECT_EQ(l[38], c.height);
        EXPECT_EQ(l[39], c.width);
    }
    j.unitIndex = 1;
    const QStringList l = jobFileLines(j, JobLayout::Current, QLatin1Char('.'));
    // With unit 1 the points are divided by 28.3464566929 points per centimetre, e.g. 792 /
    // 28.3464566929 ≈ 27.94.
    EXPECT_DOUBLE_EQ(l[38].toDouble(), 792.0 / 28.3464566929);
    EXPECT_DOUBLE_EQ(l[39].toDouble(), 612.0 / 28.3464566929);
    // l[27] is the unit index line.
    EXPECT_EQ(l[27], QStringLiteral("1"));
}

TEST(JobFileWriter, V55LayoutDiffersOnlyWhereItShould)
{
    JobRecord j = sampleJob();
    j.comments = QStringLiteral("plain");
    // Under the ',' separator a comma inside a value has to be escaped, or the row would gain a
    // field.
    j.cells[7][6] = QStringLiteral("1,75");   // a decimal comma must not split the field
    const QStringList cur = jobFileLines(j, JobLayout::Current, QLatin1Char('.'));
    const QStringList old = jobFileLines(j, JobLayout::V55, QLatin1Char('.'));
    ASSERT_EQ(old.size(), 44);
    EXPECT_EQ(old[0], QStringLiteral("Quintora 5.5 Settings File. Do not alter"));
    EXPECT_TRUE(old[33].startsWith(QLatin1String(",001,")));
    EXPECT_EQ(old[33].split(QLatin1Char(',')).size(), 1025);
    EXPECT_EQ(old[35].split(QLatin1Char(',')).size(), 129);
    // Only the header and the two separator-joined lines may differ from the current layout; every
    // other line must match.
    for (int i = 1; i < 44; ++i)
        if (i != 33 && i != 35)
            EXPECT_EQ(old[i], cur[i]) << "line " << i + 1;
    const JobFileContents back = readJobFile(joinedLines(old).toUtf8(), false);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.separator, QLatin1Char(','));
    // Read with a point locale, the stored "1,75" comes back normalised to "1.75".
    EXPECT_EQ(back.cells[7][6], QStringLiteral("1.75"));
    EXPECT_EQ(back.cells[5][1], QStringLiteral("odd*cell,here"));
    EXPECT_EQ(back.alignment, 0.0);   // the 5.5 layout has no alignment line
}

// Every value the file carries comes back, whatever the locale of the saving and reading.
TEST(JobFileReader, RoundTripInPointAndCommaLocales)
{
    // Four runs: point or comma locale, each with unit 0 and unit 1.
    for (bool comma : {false, true}) {
        for (int unit : {0, 1}) {
            JobRecord j = sampleJob();
            j.unitIndex = unit;
            // In a comma locale the user types commas, and the reader must give them back with
            // commas.
            if (comma) {
                j.cells[3][6] = QStringLiteral("2,125");
                j.cells[3][7] = QStringLiteral("7,5");
                j.graphicLeft = QStringLiteral("0,25");
            }
            const QByteArray bytes = jobFileBytes(j, JobLayout::Current, comma ? QLatin1Char(',') : QLatin1Char('.'));
            const JobFileContents c = readJobFile(bytes, comma);
            ASSERT_TRUE(c.ok);
            ASSERT_TRUE(c.fullPath);
            EXPECT_EQ(c.separator, QLatin1Char('*'));
            EXPECT_EQ(c.start, j.start);
            EXPECT_EQ(c.end, j.end);
            EXPECT_EQ(c.copies, j.copies);
            EXPECT_EQ(c.increment, j.increment);
            EXPECT_EQ(c.countDirection, j.countDirection);
            EXPECT_EQ(c.digitsIndex, j.digitsIndex);
            EXPECT_EQ(c.leadingZeros, j.leadingZeros);
            EXPECT_EQ(c.fontIndex, j.fontIndex);
            EXPECT_EQ(c.styleIndex, j.styleIndex);
            EXPECT_EQ(c.fontSize, j.fontSize);
            EXPECT_EQ(c.sizeUnitIndex, j.sizeUnitIndex);
            // The prefix switch comes back as its text, not as a bool.
            EXPECT_EQ(c.prefixSwitch, QStringLiteral("false"));
            EXPECT_EQ(c.prefix, j.prefix);
            EXPECT_EQ(c.suffixOn, j.suffixOn);
            EXPECT_EQ(c.suffix, j.suffix);
            EXPECT_EQ(c.red, j.red);
            EXPECT_EQ(c.green, j.green);
            EXPECT_EQ(c.blue, j.blue);
            EXPECT_EQ(c.graphicLeft, j.graphicLeft);
            EXPECT_EQ(c.graphicDown, j.graphicDown);
            EXPECT_EQ(c.rasterDpi, j.rasterDpi);
            EXPECT_EQ(c.unitIndex, unit);
            EXPECT_EQ(c.numberType, j.numberType);
            EXPECT_EQ(c.skipPages, j.skipPages);
            EXPECT_EQ(c.backgroundOnSkip, j.backgroundOnSkip);
            for (int r = 0; r < kJobRows; ++r)
                for (int col = 0; col < kJobColumns; ++col)
                    ASSERT_EQ(c.cells[r][col], j.cells[r][col]) << r << "," << col;
            EXPECT_EQ(c.micrFontIndex, j.micrFontIndex);
            for (int r = 0; r < kJobRows; ++r) {
                EXPECT_EQ(c.overrideNo[r], r != 4);
                if (r == 4)
                    EXPECT_EQ(c.overrideIndex[r], 17);
            }
            EXPECT_EQ(c.paperIndex, j.paperIndex);
            // The reader gives page size in file units; multiplying by jobFileUnitPoints returns
            // points, compared as float because JobRecord stores floats.
            const double per = jobFileUnitPoints(unit);
            EXPECT_EQ(float(c.pageHeightUnits * per), j.pageHeight);
            EXPECT_EQ(float(c.pageWidthUnits * per), j.pageWidth);
            EXPECT_EQ(c.moreFonts, j.moreFonts);
            EXPECT_EQ(c.backgroundName, j.backgroundName);
            EXPECT_EQ(c.backgroundPath, j.backgroundPath);
            EXPECT_EQ(c.comments, j.comments);
            EXPECT_EQ(c.alignment, 2.0);
            // Line breaks and separators inside values keep the file at 45 lines.
            EXPECT_EQ(splitJobLines(QString::fromUtf8(bytes)).size(), 45);
        }
    }
}

TEST(JobFileReader, OriginalFilesReadAsWritten)
{
    QStringList l = jobFileLines(JobRecord(), JobLayout::Current, QLatin1Char('.'));
    // The header is matched without regard to letter case and still selects '*'.
    l[0] = QStringLiteral("QUINTORA 6.1 settings file. do not alter");   // letter case is ignored
    // Turns row 0's columns 6 and 7 from "1","1" into comma decimals inside a '*' file.
    l[33].replace(QStringLiteral("*1*1*002"), QStringLiteral("*1,5*11,25*002"));
    l[38] = QStringLiteral("11,69");
    // A literal backslash-n is not an escape and must survive unchanged.
    l[43] = QStringLiteral("a comment with * and , and \\n kept");
    JobFileContents c = readJobFile(joinedLines(l).toUtf8(), false);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.separator, QLatin1Char('*'));
    EXPECT_EQ(c.cells[0][6], QStringLiteral("1.5"));
    EXPECT_EQ(c.cells[0][7], QStringLiteral("11.25"));
    EXPECT_EQ(c.cells[0][0], QStringLiteral("001"));
    EXPECT_EQ(c.cells[1][2], QStringLiteral("--"));
    EXPECT_DOUBLE_EQ(c.pageHeightUnits, 11.69);
    EXPECT_EQ(c.comments, l[43]);

    // In a decimal-comma locale numbers take the comma; labels, "--" and empty cells stay.
    c = readJobFile(joinedLines(l).toUtf8(), true);
    EXPECT_EQ(c.cells[0][6], QStringLiteral("1,5"));
    EXPECT_EQ(c.cells[0][0], QStringLiteral("001"));
    EXPECT_EQ(c.cells[1][2], QStringLiteral("--"));
    EXPECT_EQ(c.cells[1][6], QString());

    // Any other first line selects ",".
    for (const QString &header : {kV55JobHeader, QStringLiteral("Quintora 6.0 Settings File. Do not alter"), QString()}) {
        l[0] = header;
        EXPECT_EQ(readJobFile(joinedLines(l).toUtf8(), false).separator, QLatin1Char(',')) << header.toStdString();
    }

    // Other line ends read the same.
    l[0] = kCurrentJobHeader;
    // CRLF and bare CR line ends must split into the same lines as LF.
    const QString crlf = l.join(QStringLiteral("\r\n"));
    const QString cr = l.join(QLatin1Char('\r'));
    EXPECT_EQ(readJobFile(crlf.toUtf8(), false).comments, l[43]);
    EXPECT_EQ(readJobFile(cr.toUtf8(), false).comments, l[43]);
}

TEST(JobFileReader, ShortAndLongPaths)
{
    QStringList l = jobFileLines(JobRecord(), JobLayout::Current, QLatin1Char('.'));
    // 35 lines is the shortest accepted file and takes the short path (fullPath false).
    QStringList short35 = l.mid(0, 35);
    JobFileContents c = readJobFile(joinedLines(short35).toUtf8(), false);
    ASSERT_TRUE(c.ok);
    EXPECT_FALSE(c.fullPath);

    // A 35-line file followed by one empty line takes the long path with empty values.
    c = readJobFile((joinedLines(short35) + QLatin1Char('\n')).toUtf8(), false);
    ASSERT_TRUE(c.ok);
    EXPECT_TRUE(c.fullPath);
    EXPECT_FALSE(c.overrideNo[0]);
    EXPECT_EQ(c.overrideIndex[0], 0);
    EXPECT_EQ(c.pageHeightUnits, 0.0);
    EXPECT_TRUE(c.comments.isEmpty());
    EXPECT_EQ(c.alignment, 0.0);

    // Switches: "TRUE" is on, "yes" and "1" are off.
    l[9] = QStringLiteral("TRUE");
    EXPECT_TRUE(readJobFile(joinedLines(l).toUtf8(), false).leadingZeros);
    for (const QString &v : {QStringLiteral("yes"), QStringLiteral("1")}) {
        l[9] = v;
        EXPECT_FALSE(readJobFile(joinedLines(l).toUtf8(), false).leadingZeros);
    }
}

TEST(JobFileReader, DamagedFilesAreRefusedOrBounded)
{
    const QStringList l = jobFileLines(JobRecord(), JobLayout::Current, QLatin1Char('.'));
    // Files under 35 lines are refused, and each refusal carries an error text.
    for (int n : {0, 1, 10, 34}) {
        const JobFileContents c = readJobFile(joinedLines(l.mid(0, n)).toUtf8(), false);
        EXPECT_FALSE(c.ok) << n;
        EXPECT_FALSE(c.error.isEmpty());
    }
    QByteArray binary = joinedLines(l).toUtf8();
    // A NUL byte inside the text refuses the whole file.
    binary[50] = '\0';
    EXPECT_FALSE(readJobFile(binary, false).ok);
    EXPECT_FALSE(readJobFile(QByteArray("\xff\xfe\x00\x01garbage", 11), false).ok);

    // Garbage values stay values: huge indices, an empty positions line; a colour component
    // outside 0..255 is none (-1: the current one stays).
    QStringList g = l;
    // "1e300" still gives a number, above 1000, rather than a refusal.
    g[7] = QStringLiteral("1e300");
    // "-7.9" becomes -7: the fraction is dropped toward zero.
    g[11] = QStringLiteral("-7.9");
    g[19] = QStringLiteral("999");
    g[20] = QStringLiteral("-5");
    g[33] = QString();
    // The alignment line is read as a double, so 1.5 is kept.
    g[44] = QStringLiteral("1.5");
    const JobFileContents c = readJobFile(joinedLines(g).toUtf8(), false);
    ASSERT_TRUE(c.ok);
    EXPECT_GT(c.countDirection, 1000);
    EXPECT_EQ(c.fontIndex, -7);
    EXPECT_EQ(c.red, -1);
    EXPECT_EQ(c.green, -1);
    EXPECT_EQ(c.cells[0][0], QString());
    EXPECT_EQ(c.cells[127][7], QString());
    EXPECT_EQ(c.alignment, 1.5);
}

TEST(JobFileReader, TextThatIsNotAllUtf8ReadsSequenceBySequence)
{
    // A prefix typed in a Latin-1 editor, beside UTF-8 text: each byte that is no UTF-8 sequence is
    // taken as Windows-1252, and the rest of the file reads as written.
    QStringList l = jobFileLines(JobRecord(), JobLayout::Current, QLatin1Char('.'));
    l[16] = QStringLiteral("@PREFIX@");
    l[18] = QStringLiteral("Stück");
    QByteArray bytes = joinedLines(l).toUtf8();
    // The placeholder is swapped after UTF-8 encoding so the raw single bytes 0xBA, 0x80 and 0xE9
    // reach the reader undecoded.
    bytes.replace("@PREFIX@", QByteArray("N\xba \x80 caf\xe9 "));
    const JobFileContents c = readJobFile(bytes, false);
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    EXPECT_EQ(c.prefix, QString::fromUtf8("Nº € café "));
    EXPECT_EQ(c.suffix, QString::fromUtf8("Stück"));
    EXPECT_EQ(c.start, QStringLiteral("1"));
}

TEST(JobFileEscape, ReversibleAndInertOnPlainText)
{
    const QString samples[] = {QString(), QStringLiteral("plain text"), QStringLiteral("a\nb\r\nc\rd"),
                               QStringLiteral("x*y,z"), QStringLiteral("\x1B" "n literal escape")};
    for (const QString &s : samples)
        for (QChar sep : {QChar(), QChar(QLatin1Char('*')), QChar(QLatin1Char(','))}) {
            const QString e = escapeJobText(s, sep);
            EXPECT_FALSE(e.contains(QLatin1Char('\n')) || e.contains(QLatin1Char('\r')));
            if (!sep.isNull())
                EXPECT_FALSE(e.contains(sep));
            EXPECT_EQ(unescapeJobText(e), s);
        }
    EXPECT_EQ(escapeJobText(QStringLiteral("C:\\path\\n")), QStringLiteral("C:\\path\\n"));
}

TEST(V2JobReader, LinesGoWhereTheLayoutSays)
{
    QStringList l;
    // Each line holds "v" plus its 1-based number, so each field shows which line it was read
    // from.
    for (int i = 1; i <= 142; ++i)
        l << QStringLiteral("v%1").arg(i);
    l[0] = QStringLiteral("4");
    // Read with a German locale, "2,9" gives style row 2.
    l[1] = QStringLiteral("2,9");
    l[11] = QStringLiteral("1");
    l[13] = QStringLiteral("3");
    V2JobContents v;
    ASSERT_TRUE(readV2JobFile(l.join(QLatin1Char('\n')).toUtf8(), &v, QLocale(QLocale::German)));
    EXPECT_EQ(v.fontRow, 4);
    EXPECT_EQ(v.styleRow, 2);
    EXPECT_EQ(v.fontSize, QStringLiteral("v3"));
    EXPECT_EQ(v.prefix, QStringLiteral("v5"));
    EXPECT_EQ(v.suffix, QStringLiteral("v7"));
    EXPECT_EQ(v.start, QStringLiteral("v8"));
    EXPECT_EQ(v.end, QStringLiteral("v9"));
    EXPECT_EQ(v.increment, QStringLiteral("v10"));
    EXPECT_EQ(v.copies, QStringLiteral("v11"));
    EXPECT_EQ(v.countDirection, 1);
    EXPECT_EQ(v.digitsRow, 3);
    EXPECT_EQ(v.left[0], QStringLiteral("v47"));
    EXPECT_EQ(v.left[31], QStringLiteral("v78"));
    EXPECT_EQ(v.top[0], QStringLiteral("v79"));
    EXPECT_EQ(v.add[0], QStringLiteral("v111"));
    EXPECT_EQ(v.add[31], QStringLiteral("v142"));

    V2JobContents empty;
    // Empty input is accepted and leaves every field at its default.
    ASSERT_TRUE(readV2JobFile(QByteArray(), &empty));
    EXPECT_EQ(empty.fontRow, 0);
    EXPECT_TRUE(empty.start.isEmpty());
    EXPECT_TRUE(empty.add[31].isEmpty());
    // Older files in a one-byte encoding still read.
    ASSERT_TRUE(readV2JobFile(QByteArray("0\n0\n12\n1\nN\xb0 \n"), &v));
    EXPECT_EQ(v.prefix, QString::fromLatin1("N\xb0 "));
    // Bytes containing NUL are refused.
    EXPECT_FALSE(readV2JobFile(QByteArray("\x00\x01", 2), &v));
}

// Mangled files (bytes flipped, cut, lines dropped) never crash the readers.
TEST(JobFileReader, MangledBytesNeverCrash)
{
    const QByteArray good = jobFileBytes(JobRecord(), JobLayout::Current, QLatin1Char('.'));
    // A fixed seed keeps the 400 rounds the same on every run.
    quint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 400; ++round) {
        QByteArray b = good;
        const int edits = 1 + int(next() % 40);
        for (int e = 0; e < edits; ++e) {
            const int at = int(next() % quint32(b.size()));
            switch (next() % 4) {
            case 0: b[at] = char(next() & 0xff); break;
            case 1: b.remove(at, int(next() % 200)); break;
            // Inserts a line break, both separators and the escape character, the bytes the
            // readers split on.
            case 2: b.insert(at, "\n*,\x1B"); break;
            default: b.truncate(at); break;
            }
            // Stops editing once the bytes are empty, since next() % b.size() would then divide by
            // zero.
            if (b.isEmpty())
                break;
        }
        // Alternates the comma-locale flag between rounds; a refusal must still carry an error
        // text.
        const JobFileContents c = readJobFile(b, round % 2 == 1);
        if (!c.ok)
            EXPECT_FALSE(c.error.isEmpty());
        V2JobContents v;
        // The result is ignored: only returning without a crash is checked.
        readV2JobFile(b, &v);
    }
}
