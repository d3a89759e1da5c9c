// The number list writer and the audit entry, straight into a buffer.
#include "vardata/numberlist.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <functional>

using namespace quintora;

namespace {

// Writes the list into an in-memory buffer, checks that the write reported success, and returns
// the bytes.
QByteArray list(const NumberListSettings &s)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeNumberList(s, buffer).ok);
    return buffer.data();
}

// The worked example: 1 to 5, copies 2, "No. " with three digits, an audit entry every 3rd entry.
NumberListSettings worked()
{
    // The delimiter index 0 is the comma. Every entry, the last one included, is followed by the
    // delimiter.
    NumberListSettings s;
    s.start = 1, s.end = 5, s.increment = 1, s.copies = 2, s.digits = 3, s.prefix = "No. ";
    s.delimiter = 0, s.audit = true, s.auditEvery = 3, s.auditStart = 1, s.auditDigits = 3;
    return s;
}

} // namespace

TEST(NumberList, Cases)
{
    const struct {
        const char *name;
        std::function<void(NumberListSettings &)> change;
        QByteArray expected;
    } cases[] = {
        {"worked example", [](NumberListSettings &) {},
         "No. 001,No. 001,No. 002,A-001-B,No. 002,No. 003,No. 003,A-002-B,No. 004,No. 004,No. 005,A-003-B,No. 005,"},
        {"copies 3, every 2nd", [](NumberListSettings &s) { s.end = 2, s.copies = 3, s.auditEvery = 2; },
         "No. 001,No. 001,A-001-B,No. 001,No. 002,A-002-B,No. 002,No. 002,A-003-B,"},
        {"L of 0", [](NumberListSettings &s) { s.end = 2, s.copies = 1, s.auditEvery = 0; }, "No. 001,No. 002,"},
        {"L of 2.5", [](NumberListSettings &s) { s.end = 3, s.copies = 1, s.auditEvery = 2.5; }, "No. 001,No. 002,No. 003,"},
        {"audits off", [](NumberListSettings &s) { s.end = 2, s.copies = 1, s.auditEvery = 1, s.audit = false; },
         "No. 001,No. 002,"},
        {"audit number off", [](NumberListSettings &s) { s.end = 2, s.copies = 1, s.auditEvery = 1, s.auditNumber = false; },
         "No. 001,A--B,No. 002,A--B,"},
        {"audit digits 12", [](NumberListSettings &s) { s.end = 1, s.copies = 1, s.auditEvery = 1, s.auditDigits = 12; },
         "No. 001,A-000000000001-B,"},
        {"audit step from its field", [](NumberListSettings &s) { s.end = 3, s.copies = 1, s.auditEvery = 1, s.auditStep = 5, s.auditDigits = 1; },
         "No. 001,A-1-B,No. 002,A-6-B,No. 003,A-11-B,"},
        {"ends on a full group", [](NumberListSettings &s) { s.end = 4, s.copies = 1, s.auditEvery = 2; },
         "No. 001,No. 002,A-001-B,No. 003,No. 004,A-002-B,"},
        {"3 to 20 by 4, copies 2", [](NumberListSettings &s) { s.start = 3, s.end = 20, s.increment = 4, s.prefix = "", s.digits = 2, s.audit = false; },
         "03,03,07,07,11,11,15,15,19,19,"},
        {"stops before the end, up", [](NumberListSettings &s) { s.end = 10, s.increment = 4, s.copies = 1, s.prefix = "", s.digits = 1, s.audit = false; },
         "1,5,9,"},
        {"stops before the end, down", [](NumberListSettings &s) { s.start = 10, s.end = 1, s.increment = 4, s.copies = 1, s.prefix = "", s.digits = 1, s.audit = false; },
         "10,6,2,"},
        {"start equal to end", [](NumberListSettings &s) { s.start = 7, s.end = 7, s.copies = 3, s.audit = false; }, "No. 007,No. 007,No. 007,"},
        {"copies 0", [](NumberListSettings &s) { s.copies = 0; }, ""},
        {"twelve digits in full", [](NumberListSettings &s) { s.start = 987654321012, s.end = 987654321014, s.copies = 1, s.prefix = "", s.audit = false; },
         "987654321012,987654321013,987654321014,"},
        {"audit start past 2^24", [](NumberListSettings &s) { s.end = 1, s.copies = 1, s.auditEvery = 1, s.auditStart = 16777217; },
         "No. 001,A-16777217-B,"},
        {"prefix with the delimiter, suffix", [](NumberListSettings &s) { s.end = 1, s.copies = 1, s.prefix = "a,b ", s.suffix = "-z", s.audit = false; },
         "a,b 001-z,"},
        {"UTF-8 prefix, no byte-order mark", [](NumberListSettings &s) { s.end = 1, s.copies = 1, s.prefix = QString::fromUtf8("N\xC2\xBA "), s.audit = false; },
         "N\xC2\xBA 001,"},
    };
    for (const auto &c : cases) {
        // Each case starts from a new copy of the worked settings and changes only its own fields.
        NumberListSettings s = worked();
        c.change(s);
        EXPECT_EQ(list(s), c.expected) << c.name;
    }
}

TEST(NumberList, DelimitersAndLineSpace)
{
    NumberListSettings s;
    s.start = 1, s.end = 2, s.digits = 1;
    // Delimiter indices 0 to 3 are comma, space, asterisk and line feed.
    const QByteArray expected[] = {"1,2,", "1 2 ", "1*2*", "1\n2\n"};
    for (int row = 0; row < 4; ++row) {
        s.delimiter = row;
        EXPECT_EQ(list(s), expected[row]) << row;
    }
    // "Line space" ends lines the Linux way: every entry is a line.
    s.start = 1, s.end = 5000, s.digits = 3, s.prefix = "No. ", s.delimiter = 3;
    // The list has 5000 entries, each followed by "\n"; "No. 5000" shows that the 3 digits are a
    // minimum width.
    const QByteArray file = list(s);
    EXPECT_EQ(file.count('\n'), 5000);
    EXPECT_EQ(file.count('\r'), 0);
    EXPECT_TRUE(file.startsWith("No. 001\nNo. 002\n"));
    EXPECT_TRUE(file.endsWith("No. 5000\n"));
}

TEST(NumberList, LargeListsThroughTheBufferAndAFailingDevice)
{
    NumberListSettings s;
    s.start = 1, s.end = 100000, s.digits = 6, s.delimiter = 0;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // 100000 entries of 6 digits and a comma make 700000 bytes. Offset 7 × 65535 is the 65536th
    // entry, one past the largest 16-bit count.
    const NumberListResult r = writeNumberList(s, buffer);
    EXPECT_EQ(r.numbers, 100000);
    EXPECT_EQ(r.entries, 100000);
    EXPECT_EQ(r.bytes, 700000);
    EXPECT_EQ(buffer.data().mid(7 * 65535, 7), "065536,");
    QBuffer closed;  // not open: every write fails
    EXPECT_FALSE(writeNumberList(s, closed).ok);
}

TEST(NumberList, AuditSample)
{
    const struct {
        std::function<void(NumberListSettings &)> change;
        QString expected;
    } cases[] = {
        {[](NumberListSettings &s) { s.audit = false; }, "No Audit Data"},
        {[](NumberListSettings &) {}, "A-001-B"},
        {[](NumberListSettings &s) { s.auditNumber = false; }, "A--B"},
        {[](NumberListSettings &s) { s.auditStart = 7, s.auditDigits = 1; }, "A-7-B"},
        {[](NumberListSettings &s) { s.auditStart = 7, s.auditDigits = 10; }, "A-0000000007-B"},
        {[](NumberListSettings &s) { s.auditStart = 7, s.auditDigits = 12; }, "A-000000000007-B"},
        {[](NumberListSettings &s) { s.auditStart = 250, s.auditDigits = 1; }, "A-250-B"},
        {[](NumberListSettings &s) { s.auditStart = 5, s.auditPrefix = "", s.auditSuffix = ""; }, "005"},
        {[](NumberListSettings &s) { s.auditStart = 0; }, "A-000-B"},
        {[](NumberListSettings &s) { s.auditStart = 16777217; }, "A-16777217-B"},
    };
    for (const auto &c : cases) {
        NumberListSettings s;
        s.audit = true;
        c.change(s);
        EXPECT_EQ(auditSample(s), c.expected);
    }
}
