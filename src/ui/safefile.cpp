#include "safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace quintora {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file that cannot be synced at all (a filesystem without fsync) is no failed write.
bool syncFile(int fd, QString *reason)
{
    int result;
    do
        result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    if (result == 0 || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
        return true;
    *reason = systemError(errno);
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
    if (!file_)
        return;
    // Still open, so never committed (commit() lets go of the file). The last descriptor of a
    // dropped temporary file frees its blocks as it closes, which takes seconds for many
    // gigabytes: a stopped export ends at once, and a copy of the descriptor is closed on a
    // thread of its own.
    int spare = -1;
    if (written_ >= kCloseAsideFrom && file_->handle() >= 0)
        spare = ::fcntl(file_->handle(), F_DUPFD_CLOEXEC, 0);
    file_->cancelWriting();
    file_.reset();
    if (spare >= 0)
        std::thread([spare] { ::close(spare); }).detach();
}

void SafeFile::fail(const QString &reason)
{
    if (failed_)
        return;
    failed_ = true;
    error_ = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
}

bool SafeFile::open()
{
    if (path_.isEmpty()) {
        fail(QStringLiteral("No file name was given."));
        return false;
    }
    file_ = std::make_unique<QSaveFile>(path_);
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail(file_->errorString());
        file_.reset();
        return false;
    }
    return true;
}

bool SafeFile::write(const char *data, qint64 size)
{
    if (!failed_ && !file_)
        fail(QStringLiteral("The file is not open."));
    if (failed_)
        return false;
    // A write that meets the end of the disk writes what fits and reports a short count with no
    // error; the write of the rest is the one that is refused, with the system's reason.
    while (size > 0) {
        const qint64 written = file_->write(data, size);
        if (written <= 0) {
            fail(file_->errorString());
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
    if (!file_ || failed_ || file_->handle() < 0)
        return;
    if (!syncer_)
        syncer_ = std::make_unique<Syncer>(file_->handle());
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
    if (!file_) {
        fail(QStringLiteral("The file is not open."));
        return false;
    }
    // A write made behind our back (straight into QSaveFile) is checked here too, before
    // anything replaces the target.
    if (!failed_ && file_->error() != QFileDevice::NoError)
        fail(file_->errorString());
    stopSyncing();
    QString reason;
    if (!failed_ && !syncFile(file_->handle(), &reason))
        fail(reason);
    if (failed_) {
        drop();
        return false;
    }
    if (!file_->commit()) {
        fail(file_->errorString());
        file_.reset();
        return false;
    }
    file_.reset();
    syncFolder(path_);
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
