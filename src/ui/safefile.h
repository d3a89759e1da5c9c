#pragma once
// Writing a file without ever losing the old one: the bytes go to a temporary file beside the
// target, every write is checked as it happens (the file is unbuffered, so a full disk fails the
// write that meets it instead of a flush nobody checks), the file is synced, renamed over the
// target and the folder synced, so neither a full disk nor a power loss can leave a short file
// in the target's place. QSaveFile is not used: Qt 6.4 reports success when the last flush of its
// buffer fails, and its temporary name (the target's name plus six letters) passes the system's
// 255-byte limit for long names and is never cleaned up after a kill.
//
// The temporary file is hidden and named after its target: ".NAME.HASH.XXXXXX.quintora-tmp",
// NAME cut so that the whole fits the folder's limit, HASH from the target's full name. The
// writer holds a lock on it while it lives; one left by a killed writer holds no lock, and the
// next write of the same target removes it.

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <string_view>

class QIODevice;

namespace quintora {

class SafeFile {
public:
    explicit SafeFile(const QString &path);
    ~SafeFile();  // drops the temporary file unless commit() succeeded
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Creates the temporary file; false (with errorString()) when the folder cannot take it.
    bool open();
    // Each write is all or nothing; after the first failure every later one fails too.
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    bool write(std::string_view bytes) { return write(bytes.data(), qint64(bytes.size())); }
    // The open file as a QIODevice, for writers that stream into one: every write through it is
    // a write() (all or nothing, -1 on failure, the reason in errorString()), so commit() fails
    // when any of them did, even for a writer that never looks at a result. Write-only and
    // sequential.
    QIODevice &device();
    // Syncs what was written so far on a thread of the file's own, without waiting for it (a
    // sync already under way takes the request when it ends): a long file then reaches the disk,
    // and the disk's own cache, while it is made, and commit() has little left to sync. A sync
    // that fails there fails commit() with its reason.
    void syncInBackground();
    // Syncs the file, puts it in the target's place and syncs the folder. False on any failure
    // since open(): the target is then as it was.
    bool commit();
    // Drops the temporary file; the target stays as it was.
    void cancel();

    bool failed() const { return failed_; }
    // The reason of the first failure in the system's words ("No space left on device"), kept
    // when the temporary file is dropped.
    QString errorString() const { return error_; }
    QString fileName() const { return path_; }
    // The name of the temporary file while it is open (empty otherwise).
    QString temporaryName() const { return temp_; }

    // The temporary names this program gives a target: they start with the first and end with
    // the second (six letters between).
    static std::pair<QByteArray, QByteArray> temporaryNameParts(const QString &target);

private:
    class Device;
    void fail(const QString &reason);
    void drop();
    static constexpr qint64 kCloseAsideFrom = 64 << 20;
    QString path_;
    QString final_;  // the target with symbolic links followed
    QString temp_;
    int fd_ = -1;
    std::unique_ptr<Device> device_;
    QString error_;
    bool failed_ = false;
    qint64 written_ = 0;  // bytes written so far
    class Syncer;
    std::unique_ptr<Syncer> syncer_;
    // Stops the background syncs (waiting for one under way); false with the reason kept when
    // one of them failed.
    bool stopSyncing();
};

// The system's text for an errno value ("No such file or directory").
QString systemReason(int error);

// Writes bytes to path through SafeFile; on failure *error (if given) holds the system's reason.
bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace quintora
