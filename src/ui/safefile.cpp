#include "safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quintora {

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The rename is durable only once the folder's entry is on disk. Filesystems that cannot sync a
// folder (EINVAL) have nothing to lose here.
void syncFolder(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

SafeFile::SafeFile(const QString &path) : path_(path) {}

SafeFile::~SafeFile()
{
    if (file_ && !committed_)
        file_->cancelWriting();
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
    if (failed_ || !file_)
        return false;
    if (size <= 0)
        return true;
    if (file_->write(data, size) != size || file_->error() != QFileDevice::NoError) {
        fail(file_->errorString());
        return false;
    }
    return true;
}

QIODevice &SafeFile::device()
{
    Q_ASSERT(file_);
    return *file_;
}

bool SafeFile::commit()
{
    if (!file_) {
        fail(QStringLiteral("The file was not open."));
        return false;
    }
    // Writes made through device() are checked here, before anything replaces the target.
    if (!failed_ && file_->error() != QFileDevice::NoError)
        fail(file_->errorString());
    if (!failed_ && ::fsync(file_->handle()) != 0)
        fail(systemError(errno));
    if (failed_) {
        file_->cancelWriting();
        file_.reset();
        return false;
    }
    if (!file_->commit()) {
        fail(file_->errorString());
        file_.reset();
        return false;
    }
    committed_ = true;
    file_.reset();
    syncFolder(path_);
    return true;
}

void SafeFile::cancel()
{
    if (file_ && !committed_)
        file_->cancelWriting();
    file_.reset();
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
