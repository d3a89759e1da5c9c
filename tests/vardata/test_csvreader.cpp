// The variable data CSV reader: fields, quotes, line ends, encodings and refusals, read from bytes
// and from files, in whole blocks and in blocks of one byte.
#include "vardata/csvreader.h"
#include "ui/numberformat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quintora;

namespace {

// Copies every entry of the table into a list in index order, so a whole table can be compared
// with an expected list in one EXPECT_EQ; an empty table gives an empty list.
QStringList entries(const VariableDataTable &t)
{
    QStringList out;
    for (qsizetype i = 0; i < t.size(); ++i)
        out << t.entry(i);
    return out;
}

// One reader input: a name that labels failures, the raw bytes given to the reader, and the
// entries it must produce, in order.
struct Case {
    const char *name;
    QByteArray bytes;
    QStringList expected;
};

} // namespace

TEST(CsvReader, FieldsQuotesAndLineEnds)
{
    const QString e = QString::fromUtf8("\xC3\xA9");  // é
    // Only commas split entries: a line end stays at the end of the entry before it, and a file in
    // the prescribed layout starts with an empty entry 0. For example, "a,b\nc,d" gives "a",
    // "b\nc" and "d", and ",first\n,second" gives "", "first\n" and "second".
    const Case cases[] = {
        // The prescribed layout: an empty column A, one value a row.
        {"prescribed layout", ",first\n,second\n,third\n", {"", "first\n", "second\n", "third\n"}},
        {"last row without line end", ",first\r\n,second", {"", "first\r\n", "second"}},
        {"one line of three words", "a,b,c", {"a", "b", "c"}},
        {"one line with its end", "a,b,c\n", {"a", "b", "c\n"}},
        {"several values a line join across lines", "a,b\nc,d", {"a", "b\nc", "d"}},
        {"leading empty field", ",Alpha\r\n,Bravo", {"", "Alpha\r\n", "Bravo"}},
        {"blanks kept", " a , b ", {" a ", " b "}},
        // Quoting.
        {"quoted comma", ",\"Smith, John\"", {"", "Smith, John"}},
        {"quoted line break", ",\"two\nlines\",x", {"", "two\nlines", "x"}},
        {"doubled quote", ",\"say \"\"hi\"\"\"", {"", "say \"hi\""}},
        {"quoted empty", ",\"\",x", {"", "", "x"}},
        {"inch mark mid-field", ",5\" screw\n", {"", "5\" screw\n"}},
        {"text after the closing quote", ",\"ab\"cd,e", {"", "abcd", "e"}},
        {"quote after a line end opens a field", ",a\n\"b,c\"\n", {"", "a\nb,c\n"}},
        {"quoted field closed at the end", "x,\"a\"", {"x", "a"}},
        {"UTF-8", ",caf" + QByteArray("\xC3\xA9"), {"", "caf" + e}},
        {"UTF-8 byte-order mark dropped", "\xEF\xBB\xBF,x", {"", "x"}},
    };
    for (const Case &c : cases) {
        // Each case is read once as a single 1 MiB block (1 << 20 = 1048576 bytes) and then in
        // blocks of 1, 2 and 3 bytes. At some block size a doubled quote, a CR LF pair or a
        // multi-byte UTF-8 sequence falls across a block boundary, and the result must still match
        // the whole read.
        for (int block : {1 << 20, 1, 2, 3}) {
            CsvLimits limits;
            limits.blockSize = block;
            const CsvReadResult r = readVariableDataBytes(c.bytes, "t.csv", limits);
            // ASSERT ends the test at the first refusal, with the case name and the reader's
            // message in the failure text.
            ASSERT_TRUE(r.ok()) << c.name << ": " << r.message.toStdString();
            EXPECT_EQ(entries(*r.table), c.expected) << c.name << " block " << block;
        }
    }
}

TEST(CsvReader, EncodingsAndLineEndStyles)
{
    const QString cafe = QString::fromUtf8("caf\xC3\xA9");
    const QString curly = QString::fromUtf8("\xE2\x80\x9Cquoted\xE2\x80\x9D");
    // The bytes carry no byte-order mark and are not valid UTF-8, so the entries come out as
    // expected only if the reader decodes them as Windows-1252, and it must do so for each of the
    // three line-end styles.
    for (const QByteArray eol : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        // Windows-1252: é is E9, the curly quotes 93 and 94.
        const QByteArray file = "," + QByteArray("caf\xE9") + eol + "," + QByteArray("\x93quoted\x94") + eol;
        const CsvReadResult r = readVariableDataBytes(file, "w.csv");
        ASSERT_TRUE(r.ok());
        // The line ends are ASCII, so fromLatin1 turns them into text unchanged; each entry, the
        // lone CR case included, keeps the line end that followed it in the file.
        EXPECT_EQ(entries(*r.table), QStringList({"", cafe + QString::fromLatin1(eol), curly + QString::fromLatin1(eol)}));
    }
    // UTF-16 with its byte-order mark, both byte orders.
    const QString text = QStringLiteral(",") + cafe + QStringLiteral("\r\n,\"a,b\"");
    // Builds UTF-16 by hand after the two-byte byte-order marks: the little-endian copy writes
    // each code unit's low byte first and the big-endian copy writes its high byte first, so ','
    // (0x002C) becomes 2C 00 in one and 00 2C in the other.
    QByteArray le("\xFF\xFE", 2), be("\xFE\xFF", 2);
    for (QChar ch : text) {
        le.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
        be.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xFF));
    }
    for (const QByteArray &bytes : {le, be}) {
        // Blocks of 1 and 3 bytes split code units and the byte-order mark across block
        // boundaries.
        for (int block : {1 << 20, 1, 3}) {
            CsvLimits limits;
            limits.blockSize = block;
            const CsvReadResult r = readVariableDataBytes(bytes, "u.csv", limits);
            ASSERT_TRUE(r.ok()) << r.message.toStdString();
            // The quoted "a,b" stays one entry, so quotes and commas are read from the decoded
            // text, not from the raw bytes with their zero bytes.
            EXPECT_EQ(entries(*r.table), QStringList({"", cafe + "\r\n", "a,b"})) << block;
        }
    }
    // A Latin-1 export never turns into replacement characters: every byte has its character.
    QByteArray all(",");
    for (int b = 0x20; b < 0x100; ++b)
        if (b != ',' && b != '"')
            all.append(char(b));
    const CsvReadResult r = readVariableDataBytes(all, "l.csv");
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.table->entry(1).contains(QChar(0xFFFD)));
    // all.size() − 1 = 222; equal sizes mean each byte became exactly one character.
    EXPECT_EQ(r.table->entry(1).size(), all.size() - 1);
}

TEST(CsvReader, Refusals)
{
    // CsvLimits is brace-initialized in the order byte limit, entry limit, block size, as the two
    // "too many" cases show; {} keeps the default limits.
    const struct {
        const char *name;
        QByteArray bytes;
        CsvLimits limits;
        QString message;
    } cases[] = {
        {"NUL byte", QByteArray(",a\0b", 4), {}, "The file “f.csv” is not a text file."},
        {"NUL in UTF-16", QByteArray("\xFF\xFE,\0\0\0", 6), {}, "The file “f.csv” is not a text file."},
        {"unclosed quote", ",a\n,b\r\n,\"open,\n\nrest", {}, "The file “f.csv” ends inside a quoted field that begins on line 3."},
        {"too many entries", "a,b,c,d", {kMaxVariableDataBytes, 3, 1 << 20},
         "The file “f.csv” is too large: variable data holds at most 3 entries."},
        {"too many bytes", "abcdef", {5, kMaxVariableDataEntries, 1 << 20},
         "The file “f.csv” is too large: a variable data file holds at most 5 bytes."},
        {"past the size limit", QByteArray(3 << 20, ','), {2 << 20, kMaxVariableDataEntries, 1 << 20},
         "The file “f.csv” is too large: a variable data file holds at most 2 MiB."},
        {"no comma", "alone\n", {},
         QString::fromUtf8("The file \u201Cf.csv\u201D holds no data entries that Quintora can read. Entries are "
                           "separated by commas, and the first column of each line is left empty.")},
    };
    for (const auto &c : cases) {
        const CsvReadResult r = readVariableDataBytes(c.bytes, "f.csv", c.limits);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
    }
    // Exactly at the limit passes.
    CsvLimits limits;
    // The entry limit includes its end point: "a,b,c,d" holds four entries and passes with
    // maxEntries 4, while the refusal above used 3.
    limits.maxEntries = 4;
    EXPECT_TRUE(readVariableDataBytes("a,b,c,d", "f.csv", limits).ok());
    // groupedCount puts a comma between each group of three digits, the form used in the
    // date-range limit message; 999 has no group to separate.
    EXPECT_EQ(groupedCount(20000000), "20,000,000");
    EXPECT_EQ(groupedCount(999), "999");
}

TEST(CsvReader, ReadsFilesAndRefusesOnesThatCannotBeRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray big;
    // 5000 lines of ",i\r\n" make 5001 entries, the empty entry 0 followed by one number per line,
    // so entry 4321 is "4321\r\n". The file is 33893 bytes: 15000 for comma and CR LF, plus 9 +
    // 180 + 2700 + 16004 digits.
    for (int i = 1; i <= 5000; ++i)
        big += "," + QByteArray::number(i) + "\r\n";
    file.write(big);
    file.close();
    CsvLimits limits;
    // 33893 bytes in 4096-byte blocks take nine reads.
    limits.blockSize = 4096;  // many blocks
    const CsvReadResult r = readVariableDataFile(path, "data.csv", limits);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.table->size(), 5001);
    EXPECT_EQ(r.table->entry(4321), "4321\r\n");
    // The table holds the text once, plus its offsets.
    EXPECT_EQ(r.table->byteSize(), big.size() - 5000);

    // A missing file gives a fixed message and also a non-empty explanation.
    const CsvReadResult missing = readVariableDataFile(dir.filePath("none.csv"), "none.csv");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.message, "The file “none.csv” could not be read.");
    EXPECT_FALSE(missing.explanation.isEmpty());
    // A directory path is refused with the same message as a missing file.
    const CsvReadResult folder = readVariableDataFile(dir.path(), "folder.csv");
    EXPECT_FALSE(folder.ok());
    EXPECT_EQ(folder.message, "The file “folder.csv” could not be read.");

    // A file past the size limit is refused by its size, before a byte is read (a sparse file).
    QFile huge(dir.filePath("huge.csv"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // resize extends the empty file to one byte past the limit without writing data, so the
    // refusal can only come from the reported size.
    ASSERT_TRUE(huge.resize(kMaxVariableDataBytes + 1));
    huge.close();
    EXPECT_EQ(readVariableDataFile(huge.fileName(), "huge.csv").message,
              "The file “huge.csv” is too large: a variable data file holds at most 1 GiB.");
}
