// The full-disk fixture itself: it mounts a disk of its own, fills it to the byte asked for, and
// a write past that meets "No space left on device".
#include "support/fulldisk.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using quintora::test::FullDisk;

TEST(FullDiskFixture, FillsToWhatItLeavesAndGoesAwayAfter)
{
    QString mountPoint;
    {
        FullDisk disk;
        QUINTORA_SKIP_WITHOUT_FULL_DISK(disk);
        mountPoint = disk.path();
        FullDisk other;
        EXPECT_NE(other.path(), disk.path());   // parallel tests never share a disk

        const qint64 page = ::sysconf(_SC_PAGESIZE);
        ASSERT_TRUE(disk.fill(2 * page));
        EXPECT_EQ(disk.freeBytes(), 2 * page);
        QFile file(disk.filePath("probe"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        EXPECT_EQ(file.write(QByteArray(2 * page, 'x')), 2 * page);
        EXPECT_EQ(file.write("y", 1), -1);
        EXPECT_EQ(file.errorString(), "No space left on device");
        file.close();
        EXPECT_EQ(disk.entries(), QStringList{"probe"});

        disk.release();
        EXPECT_GT(disk.freeBytes(), 2 * page);
    }
    EXPECT_FALSE(QFileInfo::exists(mountPoint));
}
