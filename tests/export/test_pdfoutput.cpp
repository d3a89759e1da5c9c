// The object writer's offsets: kept in a few blocks in memory and spilled to a temporary file
// beyond that, they must come back exactly, whatever order objects are written in.
#include "export/pdfoutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

// A document of many objects whose offsets spill: the cross-reference table points at every
// object, including those numbered first and written last (as fonts and the page tree are).
TEST(PdfOutput, CrossReferenceTableIsRightWhenOffsetsSpill)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("many.pdf"));
    Output out;
    QString error;
    ASSERT_TRUE(out.open(file, &error)) << error.toStdString();
    out.offsets().setResidentLimit(2);
    const uint32_t root = out.reserve(), pages = out.reserve();
    const uint32_t count = uint32_t(OffsetTable::kBlock) * 4 + 10;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t num = out.reserve();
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
    const qsizetype xref = bytes.lastIndexOf("\nxref\n") + 1;
    ASSERT_GT(xref, 0);
    const qsizetype first = bytes.indexOf("0000000000 65535 f \n", xref) + 20;
    const uint32_t objects = count + 2;
    for (uint32_t num = 1; num <= objects; ++num) {
        const qsizetype offset = bytes.mid(first + (num - 1) * 20, 10).toLongLong();
        const QByteArray head = QByteArray::number(num) + " 0 obj\n";
        if (bytes.mid(offset, head.size()) != head) {
            ADD_FAILURE() << "object " << num << " at " << offset;
            break;
        }
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden) == QStringList{QStringLiteral("many.pdf")});
}
