#pragma once
// A real full disk for tests: a small tmpfs mounted on a fresh temporary folder (or over a given
// folder), which the test fills with a filler file so that the next write meets "No space left on
// device" exactly where a user's full disk would. Mounting needs root (CAP_SYS_ADMIN), as the CI
// has; elsewhere isMounted() is false and skipReason() says why, for GTEST_SKIP:
//
//     FullDisk disk;
//     QUINTORA_SKIP_WITHOUT_FULL_DISK(disk);
//     writeTheOldFile(disk.filePath("job.qx5"));
//     ASSERT_TRUE(disk.fill());
//
// Every instance mounts its own folder, so tests may run in parallel. The destructor unmounts
// (lazily, so a file still open cannot keep the mount) and removes the folder it made.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quintora::test {

class FullDisk {
public:
    static constexpr qint64 kDefaultSize = 256 * 1024;
    static constexpr const char *kFiller = ".filler";

    // A tmpfs of `bytes` (whole pages) on a new temporary folder.
    explicit FullDisk(qint64 bytes = kDefaultSize)
    {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/quintora-fulldisk-XXXXXX"));
        if (!::mkdtemp(pattern.data())) {
            reason_ = QStringLiteral("no temporary folder for the mount: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        madeFolder_ = true;
        mountAt(QFile::decodeName(pattern), bytes);
    }

    // A tmpfs of `bytes` mounted over an existing folder (its files are hidden until the
    // unmount), for writers whose folder is fixed, such as the Preferences folder.
    FullDisk(const QString &folder, qint64 bytes) { mountAt(QDir(folder).absolutePath(), bytes); }

    ~FullDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
        if (madeFolder_)
            ::rmdir(QFile::encodeName(path_).constData());
    }

    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool isMounted() const { return mounted_; }
    QString skipReason() const { return reason_; }
    QString path() const { return path_; }
    QString filePath(const QString &name) const { return QDir(path_).filePath(name); }

    // Bytes a new file could still take.
    qint64 freeBytes() const
    {
        struct statvfs s {};
        if (::statvfs(QFile::encodeName(path_).constData(), &s) != 0)
            return -1;
        return qint64(s.f_bavail) * qint64(s.f_frsize);
    }

    // Takes the free space with the filler file, all of it but `leave` bytes (rounded down to
    // whole pages), so that a write of more than `leave` bytes runs out part way through.
    // False when the filesystem did not end up that full.
    bool fill(qint64 leave = 0)
    {
        const QByteArray filler = QFile::encodeName(filePath(QLatin1String(kFiller)));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray chunk(64 * 1024, 'f');
        const qint64 page = ::sysconf(_SC_PAGESIZE);
        const qint64 keep = leave / page * page;
        for (qint64 free = freeBytes(); free > keep; free = freeBytes()) {
            const qint64 n = qMin<qint64>(chunk.size(), free - keep);
            if (::write(fd, chunk.constData(), size_t(n)) <= 0)
                break;
        }
        ::close(fd);
        return freeBytes() == keep;
    }

    // Frees what fill() took.
    void release() { ::unlink(QFile::encodeName(filePath(QLatin1String(kFiller))).constData()); }

    // The names in the folder, the filler left out: what a failed write left behind.
    QStringList entries() const
    {
        QStringList names = QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                  QDir::Name);
        names.removeAll(QLatin1String(kFiller));
        return names;
    }

private:
    void mountAt(const QString &folder, qint64 bytes)
    {
        path_ = folder;
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData())
            != 0) {
            const int error = errno;
            reason_ = QStringLiteral("a full disk needs a small tmpfs, and mounting one here failed (%1); "
                                     "the full-disk tests run as root, as in CI")
                          .arg(QString::fromLocal8Bit(std::strerror(error)));
            return;
        }
        mounted_ = true;
    }

    QString path_;
    QString reason_;
    bool madeFolder_ = false;
    bool mounted_ = false;
};

// What a full disk says.
inline const QString kNoSpace = QStringLiteral("No space left on device");

// A file's bytes, or "<missing>": what the old file holds after a write that must not touch it.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Puts the old file in place, plainly, before the disk is filled.
inline void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace quintora::test

// Skips the running test (from its body or SetUp) when the disk could not be mounted.
#define QUINTORA_SKIP_WITHOUT_FULL_DISK(disk)                                                   \
    do {                                                                                        \
        if (!(disk).isMounted())                                                                \
            GTEST_SKIP() << (disk).skipReason().toStdString();                                  \
    } while (false)
