// CSV bytes as they print: mixed encodings, files with no data, line breaks inside quoted fields,
// read in whole blocks and in blocks of one to three bytes, and files that change while read.
#include "job/numbertext.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"
#include "vardata/csvreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace quintora;

namespace {

// Compared exactly with the reader's message; "d.csv" is the display name each test passes to the
// reader.
const QString NoData = QString::fromUtf8("The file \u201Cd.csv\u201D holds no data entries that Quintora can read. "
                                         "Entries are separated by commas, and the first column of each line is "
                                         "left empty.");

// The data entries (1 on) as the export prints them: through the number text rule.
QStringList printed(const std::shared_ptr<const VariableDataTable> &table)
{
    // Variable-data numbering with no prefix and no suffix, so numbertext returns the entry text
    // alone.
    JobSnapshot job;
    job.options.type = NumberType::VariableData;
    job.options.prefixOn = false;
    job.options.suffixOn = false;
    job.variableData.imported = true;
    job.variableData.entries = table;
    job.variableData.count = int(table->size());
    QStringList out;
    // The export run sets the expected texts, and the preview run must print the same texts.
    for (const NumberTextUser user : {NumberTextUser::Export, NumberTextUser::Preview}) {
        const NumberTextRun run = beginNumberText(job, user);
        QStringList texts;
        // Row 0 is skipped: in the case ",\n,x\n,\n" three lines print three entries, so the table
        // holds one row more than the file has lines.
        for (qsizetype n = 1; n < table->size(); ++n)
            texts << numbertext(job, run, 0, double(n), double(n));
        if (user == NumberTextUser::Export)
            out = texts;
        else
            EXPECT_EQ(texts, out) << "the preview prints what the export prints";
    }
    return out;
}

// Truncate matters for the shrunk and emptied rewrites: without it the old file's tail would stay.
// The result is true only if the open succeeds and every byte is written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

TEST(CsvEntries, BytesAsTheyPrint)
{
    const QString ue = QString::fromUtf8("\xC3\xBC");   // ü
    const QString e = QString::fromUtf8("\xC3\xA9");    // é
    const struct {
        const char *name;
        QByteArray bytes;
        std::optional<QStringList> entries;  // none: refused with the no-data message
    } cases[] = {
        // One stray Latin-1 byte in a UTF-8 export garbles nothing around it.
        {"UTF-8 with one Latin-1 byte", ",M" + QByteArray("\xC3\xBC") + "ller\n,Caf\xE9\n,Gr\xC3\xBC\xC3\x9F" "e\n",
         QStringList{"M" + ue + "ller", "Caf" + e, "Gr" + ue + QString::fromUtf8("\xC3\x9F") + "e"}},
        {"stray byte beside a sequence", ",\xE9\xC3\xBC\x80\n",
         QStringList{e + ue + QString::fromUtf8("\xE2\x82\xAC")}},
        {"cut sequence at the end", ",ab\xE2\x82", QStringList{"ab" + QString::fromUtf8("\xC3\xA2\xE2\x80\x9A")}},
        {"overlong form and surrogate as bytes", ",\xC0\xAF|\xED\xA0\x80",
         QStringList{QString::fromUtf8("\xC3\x80\xC2\xAF|\xC3\xAD\xC2\xA0\xE2\x82\xAC")}},
        {"four-byte sequence", ",\xF0\x9F\x98\x80!", QStringList{QString::fromUtf8("\xF0\x9F\x98\x80!")}},
        {"all UTF-8", ",M\xC3\xBCller\r\n", QStringList{"M" + ue + "ller"}},
        {"all Latin-1", ",M\xFCller\r\n,\x93quoted\x94\r\n",
         QStringList{"M" + ue + "ller", QString::fromUtf8("\xE2\x80\x9Cquoted\xE2\x80\x9D")}},
        // Files from which no entry can be read.
        {"semicolons", "Name;Street;City\r\nAnn;Main St 1;Springfield\r\n", std::nullopt},
        {"tabs", "\tAnn\n\tBob\n", std::nullopt},
        {"empty file", "", std::nullopt},
        {"only empty fields", ",\r\n,\r\n,\"\"\r\n, \r\n", std::nullopt},
        {"one entry is enough", ",\n,x\n,\n", QStringList{"", "x", ""}},
        // Line breaks inside a quoted field print as one space each; at the end of a field none.
        {"two-line address, LF", ",\"Ann Smith\nMain St 1\"\n,Bob\n",
         QStringList{"Ann Smith Main St 1", "Bob"}},
        {"two-line address, CR LF", ",\"Ann Smith\r\nMain St 1\"\r\n", QStringList{"Ann Smith Main St 1"}},
        {"two-line address, CR", ",\"Ann Smith\rMain St 1\"\r", QStringList{"Ann Smith Main St 1"}},
        {"three lines", ",\"a\nb\r\nc\"", QStringList{"a b c"}},
        {"line breaks at the end of a quoted field", ",\"a\r\n\r\n\"\r\n,b", QStringList{"a", "b"}},
        {"blank line inside", ",\"a\n\nb\"", QStringList{"a  b"}},
        {"other control characters", ",\"a\tb\x01\"", QStringList{"ab"}},
    };
    for (const auto &c : cases) {
        // 1 << 20 reads each case in one block. Blocks of 1, 2 and 3 bytes let a multi-byte
        // sequence, a CR LF pair or a quote fall across a block edge, and every block size must
        // give the same entries.
        for (int block : {1 << 20, 1, 2, 3}) {
            SCOPED_TRACE(std::string(c.name) + ", block " + std::to_string(block));
            CsvLimits limits;
            limits.blockSize = block;
            const CsvReadResult r = readVariableDataBytes(c.bytes, "d.csv", limits);
            // Refused cases must give exactly the no-data message; there is no table to compare.
            if (!c.entries) {
                EXPECT_FALSE(r.ok());
                EXPECT_EQ(r.message, NoData);
                continue;
            }
            ASSERT_TRUE(r.ok()) << r.message.toStdString();
            EXPECT_EQ(printed(r.table), *c.entries);
        }
    }
}

TEST(CsvEntries, AFileChangedBetweenThePassesIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("d.csv");
    const QByteArray original = ",Ann\n,Bob\n,Cid\n";
    const struct {
        const char *name;
        QByteArray rewritten;  // empty: left alone
    } cases[] = {
        {"same size, other bytes", ",Ann\n,Bob\n,Dan\n"},
        {"same size, other entries", ",Ann\n,Bob,Cid,\n"},
        {"grown", ",Ann\n,Bob\n,Cid\n,Dan\n"},
        {"shrunk", ",Ann\n"},
        {"emptied", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(path, original));
        // Each rewrite is tried with whole-file blocks and with 3-byte blocks, starting from the
        // original bytes each time.
        for (int block : {1 << 20, 3}) {
            ASSERT_TRUE(writeBytes(path, original));
            CsvLimits limits;
            limits.blockSize = block;
            int calls = 0;
            // The reader calls this hook between its passes. The count proves it runs exactly
            // once, and the rewrite makes the second pass see other bytes. The two same-size cases
            // show the change is caught even when the length does not change.
            limits.betweenPasses = [&] {
                ++calls;
                ASSERT_TRUE(writeBytes(path, c.rewritten));
            };
            const CsvReadResult r = readVariableDataFile(path, "d.csv", limits);
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.message, QString::fromUtf8("The file \u201Cd.csv\u201D changed while it was read."));
        }
    }
    // Left alone, the same file reads.
    ASSERT_TRUE(writeBytes(path, original));
    CsvLimits limits;
    // A hook that does nothing leaves the file as the first pass saw it, so both passes agree and
    // the read succeeds.
    limits.betweenPasses = [] {};
    const CsvReadResult r = readVariableDataFile(path, "d.csv", limits);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(printed(r.table), QStringList({"Ann", "Bob", "Cid"}));
}

TEST(CsvEntries, TheDataListShowsWhatPrints)
{
    // The shared numbering window is used. If the import button does not show the import label,
    // data is taken to be loaded already and is removed first.
    numbering *w = numbering::instance();
    if (w->importdatabutton->text() != "Import CSV Variable Data File")
        w->removeVariableData();
    QTemporaryDir dir;
    const QString path = dir.filePath("addresses.csv");
    // A two-line quoted address with CR LF breaks, and a line that mixes encodings as in the first
    // test.
    ASSERT_TRUE(writeBytes(path, ",\"Ann Smith\r\nMain St 1\"\r\n,Caf\xE9 M\xC3\xBCller\r\n"));
    test::ScriptedDialogs dialogs;
    // The file dialog returns the path, and any question the import asks is answered Cancel. No
    // message may follow.
    dialogs.answerFile(path);
    dialogs.answerQuestion(Answer::Cancel);
    w->importdatabutton->click();
    ASSERT_TRUE(dialogs.messages.empty());
    const QAbstractItemModel *list = w->datalistbox->model();
    // Column 1 holds each entry's text, and the list must show exactly what printed() yields for
    // the same table.
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->index(0, 1).data().toString(), "Ann Smith Main St 1");
    EXPECT_EQ(list->index(1, 1).data().toString(), QString::fromUtf8("Caf\xC3\xA9 M\xC3\xBCller"));
    EXPECT_EQ(printed(w->variabledata), QStringList({"Ann Smith Main St 1", QString::fromUtf8("Caf\xC3\xA9 M\xC3\xBCller")}));
    // Removed again so that later tests using the shared window start without variable data.
    w->removeVariableData();
}
