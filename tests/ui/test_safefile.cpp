// SafeFile on a real full disk: whichever way the bytes go in (one write, many, or a writer that
// streams into device() and never looks at a result), a disk that fills up part way or is full
// from the start fails the write with the system's reason, keeps the old file byte for byte and
// leaves no temporary file behind.
#include "ui/safefile.h"

#include "support/fulldisk.h"
#include "support/testhelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using quintora::SafeFile;
using quintora::writeFileSafely;
using quintora::test::FullDisk;
using quintora::test::kNoSpace;
using quintora::test::readAll;
using quintora::test::writePlain;

namespace {

// Ways a writer hands its bytes to SafeFile. Each returns what SafeFile reported last, as the
// writer would see it (the streaming writer looks at nothing but commit()).
enum class Way { OneWrite, SmallWrites, SyncedAsItGoes, StreamIntoDevice, ChunksIntoDevice };

bool writeThrough(Way way, SafeFile &file, const QByteArray &bytes)
{
    switch (way) {
    case Way::OneWrite:
        return file.write(bytes) && file.commit();
    case Way::SmallWrites: {
        bool ok = true;
        for (qsizetype i = 0; ok && i < bytes.size(); i += 1000)
            ok = file.write(bytes.mid(i, 1000));
        return ok && file.commit();
    }
    case Way::SyncedAsItGoes: {
        // As a long export writes: a background sync asked for after every chunk.
        bool ok = true;
        for (qsizetype i = 0; ok && i < bytes.size(); i += 1000) {
            ok = file.write(bytes.mid(i, 1000));
            file.syncInBackground();
        }
        return ok && file.commit();
    }
    case Way::StreamIntoDevice: {
        // A text stream keeps its own buffer and never says when a write of it failed.
        QTextStream out(&file.device());
        out << QString::fromLatin1(bytes);
        out.flush();
        return file.commit();
    }
    case Way::ChunksIntoDevice: {
        bool ok = true;
        for (qsizetype i = 0; ok && i < bytes.size(); i += 3000)
            ok = file.device().write(bytes.mid(i, 3000)) == bytes.mid(i, 3000).size();
        return ok && file.commit();
    }
    }
    return false;
}

const char *wayName(Way way)
{
    switch (way) {
    case Way::OneWrite: return "one write";
    case Way::SmallWrites: return "small writes";
    case Way::SyncedAsItGoes: return "small writes synced in the background";
    case Way::StreamIntoDevice: return "stream into device()";
    case Way::ChunksIntoDevice: return "chunks into device()";
    }
    return "";
}

const Way kWays[] = {Way::OneWrite, Way::SmallWrites, Way::SyncedAsItGoes, Way::StreamIntoDevice, Way::ChunksIntoDevice};

} // namespace

TEST(SafeFile, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    QByteArray bytes;
    for (int i = 0; bytes.size() < 6 * page; ++i)
        bytes += QByteArray::number(i) + ' ';
    const QByteArray old = "the old file, which must survive\n";
    // Full from the first byte, and room for part of the file (the write that meets the end
    // of the disk writes what fits and only the next one is refused).
    for (const qint64 leave : {qint64(0), 2 * page}) {
        for (const Way way : kWays) {
            SCOPED_TRACE(std::string(wayName(way)) + ", room left " + std::to_string(leave));
            FullDisk disk;
            QUINTORA_SKIP_WITHOUT_FULL_DISK(disk);
            const QString target = disk.filePath("target");
            writePlain(target, old);
            ASSERT_TRUE(disk.fill(leave));

            SafeFile file(target);
            ASSERT_TRUE(file.open());
            EXPECT_FALSE(writeThrough(way, file, bytes));
            EXPECT_TRUE(file.failed());
            EXPECT_EQ(file.errorString(), kNoSpace);
            EXPECT_EQ(readAll(target), old);
            EXPECT_EQ(disk.entries(), QStringList{"target"});   // no temporary file left
            // Later writes fail too, and the reason stays the first one.
            EXPECT_FALSE(file.write(QByteArray("more")));
            EXPECT_EQ(file.errorString(), kNoSpace);
        }
    }
}

TEST(SafeFile, EveryWayWritesTheWholeFileWhereThereIsRoom)
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < 100000; ++i)
        bytes += QByteArray::number(i) + '\n';
    QTemporaryDir dir;
    for (const Way way : kWays) {
        SCOPED_TRACE(wayName(way));
        const QString target = dir.filePath("target");
        writePlain(target, "old");
        SafeFile file(target);
        ASSERT_TRUE(file.open());
        EXPECT_TRUE(writeThrough(way, file, bytes));
        EXPECT_FALSE(file.failed());
        EXPECT_EQ(readAll(target), bytes);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"target"});
    }
}

TEST(SafeFile, NothingReplacesTheTargetUnlessCommitted)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    writePlain(target, "old");
    // A short file, and one long enough that its descriptor is closed aside.
    for (const QByteArray &bytes : {QByteArray("new"), QByteArray(65 << 20, 'x')}) {
        {
            SafeFile file(target);
            ASSERT_TRUE(file.open());
            EXPECT_TRUE(file.write(bytes));
        }   // dropped without commit
        {
            SafeFile file(target);
            ASSERT_TRUE(file.open());
            EXPECT_TRUE(file.write(bytes));
            file.cancel();
            EXPECT_FALSE(file.commit());
        }
    }
    EXPECT_EQ(readAll(target), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"target"});

    // A folder that does not exist: refused at open, with the system's reason.
    QString error;
    EXPECT_FALSE(writeFileSafely(dir.filePath("gone/target"), "new", &error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_TRUE(writeFileSafely(target, "new", &error));
    EXPECT_EQ(readAll(target), "new");
}

TEST(SafeFile, NamesUpToTheSystemsLimitSaveAgainAndAgain)
{
    QTemporaryDir dir;
    // The temporary name must fit whatever the target's length; "é" takes two bytes, so a cut
    // never falls inside a character.
    for (const QString &name : {QString("j"), QString(200, 'a'), QString(249, 'b'), QString(255, 'c'),
                                QString(127, QChar(0xe9)) + "x"}) {
        SCOPED_TRACE(QFile::encodeName(name).size());
        const QString target = dir.filePath(name);
        for (const QByteArray &bytes : {QByteArray("first"), QByteArray("second")}) {
            QString error;
            EXPECT_TRUE(writeFileSafely(target, bytes, &error)) << error.toStdString();
            EXPECT_EQ(readAll(target), bytes);
        }
        SafeFile file(target);
        ASSERT_TRUE(file.open());
        const QString temporary = QFileInfo(file.temporaryName()).fileName();
        EXPECT_LE(QFile::encodeName(temporary).size(), 255);
        EXPECT_TRUE(temporary.startsWith('.') && temporary.endsWith(".quintora-tmp")) << temporary.toStdString();
        file.cancel();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        QFile::remove(target);
    }
    // A name the system cannot hold at all fails with its reason, not "Unknown error".
    QString error;
    EXPECT_FALSE(writeFileSafely(dir.filePath(QString(256, 'd')), "x", &error));
    EXPECT_EQ(error, "File name too long");
}

TEST(SafeFile, ALeftoverOfAKilledWriteGoesAtTheNextWriteOfItsTarget)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QString(240, 'j') + ".qx5");
    const QString neighbour = dir.filePath(QString(240, 'j') + ".qx3");   // same cut start, other name
    const auto leftover = [&](const QString &of, const char *letters) {
        const auto [prefix, suffix] = SafeFile::temporaryNameParts(of);
        const QString path = dir.filePath(QFile::decodeName(prefix + letters + suffix));
        writePlain(path, "a whole copy left by a kill at the rename");
        return path;
    };
    const QString stale = leftover(target, "AbC123");
    const QString notOurs = leftover(neighbour, "XyZ789");
    writePlain(dir.filePath("job.qx5.Ab12Cd"), "a stranger's file");

    // A writer that still runs holds its file: a second writer of the same target leaves it.
    SafeFile running(target);
    ASSERT_TRUE(running.open());
    EXPECT_TRUE(writeFileSafely(target, "saved"));
    EXPECT_EQ(readAll(target), "saved");
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(running.temporaryName()));
    EXPECT_TRUE(QFile::exists(notOurs));
    EXPECT_TRUE(QFile::exists(dir.filePath("job.qx5.Ab12Cd")));
    EXPECT_TRUE(running.write(QByteArray("later")) && running.commit());
    EXPECT_EQ(readAll(target), "later");
}

TEST(SafeFile, ALinkedTargetIsWrittenThroughTheLinkAndKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.qx5");
    writePlain(real, "old");
    QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(real, dir.filePath("link.qx5")));
    EXPECT_TRUE(writeFileSafely(dir.filePath("link.qx5"), "new"));
    EXPECT_TRUE(QFileInfo(dir.filePath("link.qx5")).isSymLink());
    EXPECT_EQ(readAll(real), "new");
    EXPECT_FALSE(QFile::permissions(real) & (QFile::ReadGroup | QFile::ReadOther));
}
