#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace quintora {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

namespace {

// A file that cannot be synced at all (a filesystem without fsync) is no failed write.
bool syncFile(int fd, QString *reason)
{
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    if (result == 0 || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
        return true;
    *reason = systemReason(errno);
    return false;
}

// The rename is durable only once the folder's entry is on disk. Filesystems that cannot sync a
// folder (EINVAL) have nothing to lose here.
void syncFolder(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    QString ignored;
    syncFile(fd, &ignored);
    ::close(fd);
}

} // namespace

// The background syncs of one file: one thread, woken by requests, which coalesce while a sync
// runs. The first failure is kept for commit(), because the system reports a failed write-back
// to one sync only.
class SafeFile::Syncer {
public:
    explicit Syncer(int fd) : fd_(fd), thread_([this] { run(); }) {}
    ~Syncer() { stop(); }
    // Ends the thread, after the sync under way if any.
    void stop()
    {
        if (!thread_.joinable())
            return;
        {
            std::lock_guard<std::mutex> hold(lock_);
            closing_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void request()
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            requested_ = true;
        }
        wake_.notify_one();
    }
    // The first failed sync's reason; read after stop().
    const QString &failure() const { return failure_; }

private:
    void run()
    {
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            wake_.wait(hold, [this] { return requested_ || closing_; });
            if (closing_)
                return;
            requested_ = false;
            hold.unlock();
            QString reason;
            const bool synced = syncFile(fd_, &reason);
            hold.lock();
            if (!synced && failure_.isEmpty())
                failure_ = reason;
        }
    }

    const int fd_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool closing_ = false;
    QString failure_;
    std::thread thread_;  // last: it starts once everything above is in place
};

// What device() hands out: every write goes through SafeFile::write, so a writer that streams
// into a QIODevice gets the same all-or-nothing writes and the failure is on record for commit().
class SafeFile::Device : public QIODevice {
public:
    explicit Device(SafeFile &owner) : owner_(owner) { QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (owner_.write(data, size))
            return size;
        setErrorString(owner_.errorString());
        return -1;
    }

private:
    SafeFile &owner_;
};

SafeFile::SafeFile(const QString &path) : path_(path), device_(std::make_unique<Device>(*this)) {}

SafeFile::~SafeFile()
{
    drop();
}

void SafeFile::drop()
{
    if (syncer_) {
        syncer_->stop();  // it syncs the descriptor about to close
        syncer_.reset();
    }
    if (fd_ < 0)
        return;
    // Still open, so never committed (commit() lets go of the file). The name goes first, so no
    // other writer finds a file without its lock. The last descriptor of a dropped temporary
    // file frees its blocks as it closes, which takes seconds for many gigabytes: a stopped
    // export ends at once, and a large file's descriptor is closed on a thread of its own.
    ::unlink(QFile::encodeName(temp_).constData());
    const int fd = std::exchange(fd_, -1);
    temp_.clear();
    if (written_ >= kCloseAsideFrom)
        std::thread([fd] { ::close(fd); }).detach();
    else
        ::close(fd);
}

void SafeFile::fail(const QString &reason)
{
    if (failed_)
        return;
    failed_ = true;
    error_ = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
}

namespace {

constexpr char kTemporarySuffix[] = ".quintora-tmp";
constexpr int kRandomLetters = 6;

// The folder's limit on one name, in bytes.
qsizetype nameLimit(const QByteArray &folder)
{
    const long limit = ::pathconf(folder.isEmpty() ? "." : folder.constData(), _PC_NAME_MAX);
    return limit > 0 ? qsizetype(limit) : 255;
}

// Follows symbolic links as a save is expected to: the file a link names is replaced, not the
// link. A loop of links is left as it is (the open then fails with the system's reason).
QString followLinks(const QString &path)
{
    QFileInfo info(path);
    int depth = 128;
    while (--depth > 0 && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath() : path;
}

// Removes the temporary files that earlier writers of the same target left behind (a kill, a
// power loss). One whose writer still runs is locked and stays.
void removeStale(const QByteArray &folder, const QByteArray &prefix, const QByteArray &suffix)
{
    DIR *dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() != prefix.size() + kRandomLetters + suffix.size() || !name.startsWith(prefix)
            || !name.endsWith(suffix))
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == held.st_ino
            && named.st_dev == held.st_dev)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

std::pair<QByteArray, QByteArray> SafeFile::temporaryNameParts(const QString &target)
{
    const QFileInfo info(target);
    const QByteArray name = QFile::encodeName(info.fileName());
    // FNV-1a of the whole name: names cut to the same start still differ.
    quint32 hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ quint8(c)) * 16777619u;
    const QByteArray tail = '.' + QByteArray::number(hash, 16).rightJustified(8, '0') + '.';
    const QByteArray suffix(kTemporarySuffix);
    qsizetype room = nameLimit(QFile::encodeName(info.absolutePath())) - 1 - tail.size() - kRandomLetters - suffix.size();
    room = std::clamp(room, qsizetype(0), name.size());
    while (room > 0 && room < name.size() && (quint8(name[room]) & 0xC0) == 0x80)
        --room;  // not inside a character
    return {'.' + name.left(room) + tail, suffix};
}

bool SafeFile::open()
{
    if (path_.isEmpty()) {
        fail(QStringLiteral("No file name was given."));
        return false;
    }
    if (fd_ >= 0 || failed_)
        return !failed_;
    final_ = followLinks(path_);
    const QByteArray target = QFile::encodeName(final_);
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        fail(systemReason(EISDIR));
        return false;
    }
    if (exists && ::access(target.constData(), W_OK) != 0) {
        fail(systemReason(errno));
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(final_).absolutePath());
    const auto [prefix, suffix] = temporaryNameParts(final_);
    removeStale(folder, prefix, suffix);

    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Until the old file's permissions are copied, nobody else may read what is written.
    const mode_t mode = exists ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = folder + '/' + prefix;
        for (int i = 0; i < kRandomLetters; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        name += suffix;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR)
                continue;
            fail(systemReason(errno));
            return false;
        }
        ::flock(fd, LOCK_EX);
        if (exists)
            ::fchmod(fd, existing.st_mode & 07777);
        fd_ = fd;
        temp_ = QFile::decodeName(name);
        return true;
    }
    fail(systemReason(EEXIST));
    return false;
}

bool SafeFile::write(const char *data, qint64 size)
{
    if (!failed_ && fd_ < 0)
        fail(QStringLiteral("The file is not open."));
    if (failed_)
        return false;
    // A write that meets the end of the disk writes what fits and reports a short count with no
    // error; the write of the rest is the one that is refused, with the system's reason.
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size_t(std::min<qint64>(size, qint64(1) << 30)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            fail(written < 0 ? systemReason(errno) : systemReason(EIO));
            drop();  // what it holds is of no use now, and on a full disk its room is wanted
            return false;
        }
        data += written;
        size -= written;
        written_ += written;
    }
    return true;
}

void SafeFile::syncInBackground()
{
    if (fd_ < 0 || failed_)
        return;
    if (!syncer_)
        syncer_ = std::make_unique<Syncer>(fd_);
    syncer_->request();
}

bool SafeFile::stopSyncing()
{
    if (!syncer_)
        return true;
    syncer_->stop();
    const QString failure = syncer_->failure();
    syncer_.reset();
    if (failure.isEmpty())
        return true;
    fail(failure);
    return false;
}

QIODevice &SafeFile::device()
{
    return *device_;
}

bool SafeFile::commit()
{
    if (fd_ < 0) {
        fail(QStringLiteral("The file is not open."));
        return false;
    }
    stopSyncing();
    QString reason;
    if (!failed_ && !syncFile(fd_, &reason))
        fail(reason);
    if (!failed_ && ::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(final_).constData()) != 0)
        fail(systemReason(errno));
    if (failed_) {
        drop();
        return false;
    }
    // The lock is held until the file has its name, so no other writer takes it for a leftover.
    ::close(std::exchange(fd_, -1));
    temp_.clear();
    syncFolder(final_);
    return true;
}

void SafeFile::cancel()
{
    drop();
}

bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *error)
{
    SafeFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace quintora
