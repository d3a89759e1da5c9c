// The object writer's offsets: kept in a few blocks in memory and spilled to a temporary file
// beyond that, they must come back exactly, whatever order objects are written in.
#include "export/pdfoutput.h"
#include "exportreadback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace quintora;
using quintora::pdf::OffsetTable;
using quintora::pdf::Output;

TEST(OffsetTable, SpilledBlocksComeBackExactly)
{
    QTemporaryDir dir;
    OffsetTable table(2);
    table.reset(dir.path());
    const uint32_t n = uint32_t(OffsetTable::kBlock) * 9 + 77;
    auto value = [](uint32_t num) { return uint64_t(num) * 40 + 15 + (uint64_t(num) << 33); };
    // Every other object in order, then the rest from the back (old blocks taken up again).
    for (uint32_t num = 1; num < n; num += 2)
        table.set(num, value(num));
    EXPECT_LE(table.residentBlocks(), 2u);
    EXPECT_GE(table.spilledBlocks(), 7u);
    for (uint32_t num = (n - 1) / 2 * 2; num >= 2; num -= 2)
        table.set(num, value(num));
    EXPECT_LE(table.residentBlocks(), 2u);
    for (uint32_t num = 1; num < n; ++num)
        if (table.get(num) != value(num)) {
            ADD_FAILURE() << "object " << num << ": " << table.get(num);
            break;
        }
    EXPECT_EQ(table.get(n), 0u);
    EXPECT_EQ(table.get(n + uint32_t(OffsetTable::kBlock) * 3), 0u);  // never set
    EXPECT_EQ(table.placedCount(), uint64_t(n - 1));
    // A block read back and then changed keeps the change when it is spilled again.
    ASSERT_EQ(table.get(5), value(5));
    table.set(5, 12345);
    for (uint32_t num = uint32_t(OffsetTable::kBlock) * 3; num < n; num += uint32_t(OffsetTable::kBlock))
        table.get(num);
    EXPECT_EQ(table.get(5), 12345u);
    EXPECT_EQ(table.placedCount(), uint64_t(n - 1));
    EXPECT_FALSE(table.failed());
    // The spill file is never named: nothing is left in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(OffsetTable, WithoutAFolderForTheSpillEverythingStaysInMemory)
{
    OffsetTable table(2);
    table.reset(QStringLiteral("/nonexistent/folder"));
    const uint32_t n = uint32_t(OffsetTable::kBlock) * 4;
    for (uint32_t num = 1; num < n; ++num)
        table.set(num, num * 3ull);
    EXPECT_EQ(table.spilledBlocks(), 0u);
    for (uint32_t num = 1; num < n; num += 997)
        EXPECT_EQ(table.get(num), num * 3ull);
    EXPECT_FALSE(table.failed());
}

// A document of many objects whose offsets spill: the cross-reference section points at every
// object, including those numbered first and written last (as fonts and the page tree are) and
// those reserved and never written (nulls made at the close), in both forms: the table, and the
// stream a file past ten-digit offsets ends in.
TEST(PdfOutput, CrossReferenceIsRightWhenOffsetsSpill)
{
    for (const bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "stream" : "table");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("many.pdf"));
        Output out;
        QString error;
        ASSERT_TRUE(out.open(file, &error)) << error.toStdString();
        out.offsets().setResidentLimit(2);
        if (stream)
            out.setTableLimit(1000);
        const uint32_t root = out.reserve(), pages = out.reserve();
        const uint32_t count = uint32_t(OffsetTable::kBlock) * 4 + 10;
        auto neverWritten = [](uint32_t num) { return num % 40000 == 7; };
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t num = out.reserve();
            if (neverWritten(num))
                continue;
            out.begin(num);
            out.put("<</N ");
            std::string n;
            pdf::appendInt(n, num);
            out.put(n);
            out.put(">>");
            out.end();
        }
        out.begin(pages);
        out.put("<</Type/Pages/Kids[]/Count 0>>");
        out.end();
        out.begin(root);
        out.put("<</Type/Catalog/Pages 2 0 R>>");
        out.end();
        EXPECT_GT(out.offsets().spilledBlocks(), 0u);
        ASSERT_TRUE(out.finish(root, 0, std::string(32, '0'), &error)) << error.toStdString();

        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const qsizetype startxref = bytes.lastIndexOf("startxref\n");
        ASSERT_GT(startxref, 0);
        const qsizetype xref = bytes.mid(startxref + 10, 20).split('\n').first().toLongLong();
        const uint32_t objects = count + 2;
        std::function<qsizetype(uint32_t)> offsetOf;
        if (!stream) {
            ASSERT_EQ(bytes.mid(xref, 5), "xref\n");
            const qsizetype first = bytes.indexOf("0000000000 65535 f \n", xref) + 20;
            offsetOf = [&bytes, first](uint32_t num) { return bytes.mid(first + (num - 1) * 20, 10).toLongLong(); };
        } else {
            const QByteArray head = QByteArray::number(objects + 1) + " 0 obj\n<</Type/XRef/Size "
                + QByteArray::number(objects + 2) + "/W[1 6 0]";
            ASSERT_EQ(bytes.mid(xref, head.size()), head);
            const qsizetype data = bytes.indexOf(">>stream\n", xref) + 9;
            ASSERT_EQ(bytes.mid(data, 7), QByteArray(7, '\0'));
            offsetOf = [&bytes, data](uint32_t num) {
                const qsizetype at = data + qsizetype(num) * 7;
                if (bytes[at] != 1)
                    return qsizetype(-1);
                qsizetype off = 0;
                for (int i = 1; i <= 6; ++i)
                    off = off * 256 + uchar(bytes[at + i]);
                return off;
            };
            EXPECT_EQ(offsetOf(objects + 1), xref);
        }
        for (uint32_t num = 1; num <= objects; ++num) {
            const qsizetype offset = offsetOf(num);
            const QByteArray head = QByteArray::number(num) + " 0 obj\n" + (neverWritten(num) ? "null" : "");
            if (offset <= 0 || bytes.mid(offset, head.size()) != head) {
                ADD_FAILURE() << "object " << num << " at " << offset;
                break;
            }
        }
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{QStringLiteral("many.pdf")});
    }
}

// The stream form is what readers take: a one-page document ending in it passes qpdf's check and
// opens in the other readers with nothing said.
TEST(PdfOutput, AFilePastTenDigitOffsetsEndsInAStreamThatReadersTake)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stream.pdf"));
    Output out;
    QString error;
    ASSERT_TRUE(out.open(file, &error)) << error.toStdString();
    out.setTableLimit(0);
    const uint32_t root = out.reserve(), pages = out.reserve(), page = out.reserve(), info = out.reserve();
    out.writeStream(out.reserve(), "", "0 0 1 rg 72 72 144 144 re f");
    out.begin(page);
    out.put("<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Contents 5 0 R>>");
    out.end();
    out.begin(pages);
    out.put("<</Type/Pages/Kids[3 0 R]/Count 1>>");
    out.end();
    out.begin(root);
    out.put("<</Type/Catalog/Pages 2 0 R>>");
    out.end();
    out.begin(info);
    out.put("<</Producer(Quintora)>>");
    out.end();
    ASSERT_TRUE(out.finish(root, info, std::string(32, 'A'), &error)) << error.toStdString();
    EXPECT_EQ(test::readerComplaints(file), QString());
}
