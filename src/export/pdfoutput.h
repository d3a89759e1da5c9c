#pragma once
// The streaming object writer under PdfLibrary: objects go to the file as they are finished;
// only their offsets stay in memory. The file is written to a temporary name in the target's
// folder and put in place by commit().

#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct z_stream_s z_stream;

namespace quintora {
class SafeFile;
}

namespace quintora::pdf {

// Appends v with at most `decimals` decimals, trailing zeros dropped ("12", "-0.5", "3.142").
void appendNumber(std::string &out, double v, int decimals = 3);
void appendInt(std::string &out, long long v);
// Four hex digits of a 16-bit glyph or character code.
void appendHex4(std::string &out, uint32_t v);
// The matrix "c s -s c x y" of a turn by (cos, sin) about the point (x, y).
void appendRotation(std::string &out, double c, double s, double x, double y);
// A PDF name with # escapes for delimiters and bytes outside the printable range.
void appendName(std::string &out, std::string_view name);
// A text string: literal for printable ASCII, UTF-16BE hex with byte-order mark otherwise.
void appendTextString(std::string &out, const QString &text);

// Reusable Flate (zlib) compressor.
class Deflater {
public:
    explicit Deflater(int level = 6);
    ~Deflater();
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;
    // Replaces out with the compressed form of data.
    bool compress(std::string_view data, std::string &out);

private:
    std::unique_ptr<z_stream> z_;
    bool ok_ = false;
};

// An object whose bytes another thread is still making; Output writes it in its place once
// ready is set (and notified).
struct PendingObject {
    uint32_t num = 0;
    std::string bytes;  // the whole object, "num 0 obj" to "endobj"
    std::atomic<bool> ready{false};
};

class Output {
public:
    Output();
    ~Output();

    // Target file; empty: bytes are counted and dropped (a document kept in memory).
    bool open(const QString &path, QString *error);
    bool isOpen() const { return open_; }
    // A new object number, to be written later.
    uint32_t reserve();
    // Starts object num ("num 0 obj\n") and records its offset.
    void begin(uint32_t num);
    // Ends the object started by begin().
    void end();
    // Writes a whole stream object: dict entries without /Length, then data.
    void writeStream(uint32_t num, std::string_view dictEntries, std::string_view data);
    std::string &buffer() { return buf_; }
    void put(std::string_view s) { buf_.append(s); maybeFlush(); }
    void maybeFlush()
    {
        if (buf_.size() >= kFlushSize && pending_.empty())
            flush();
    }
    // The file position of the next byte; while objects are pending, a position past them.
    uint64_t position() const { return written_ + buf_.size(); }
    // Queues an object made elsewhere: everything written after it waits behind it.
    void addPending(std::shared_ptr<PendingObject> object);
    // Writes the pending objects that are ready, in order, and waits for the first of the rest
    // while more than keepAtMost remain.
    void writePending(size_t keepAtMost);
    size_t pendingCount() const { return pending_.size(); }
    uint32_t objectCount() const { return next_ - 1; }
    // Writes objects reserved and never written as null, then the cross-reference table and
    // the trailer, and puts the file in place.
    bool finish(uint32_t root, uint32_t info, const std::string &id, QString *error);
    // Drops the temporary file; the target stays as it was.
    void abandon();
    bool failed() const { return failed_; }

private:
    static constexpr size_t kFlushSize = 1 << 20;
    static constexpr size_t kBlock = 1 << 16;
    void flush();
    void emitBytes(std::string_view bytes);
    void setOffset(uint32_t num, uint64_t off);
    // Objects still being made, each with what was written behind it (and where objects begin
    // in that).
    struct Queued {
        std::shared_ptr<PendingObject> object;
        std::string after;
        std::vector<std::pair<uint32_t, size_t>> afterStarts;
    };
    // A ring whose entries keep their storage when written, so that queuing a page allocates
    // nothing once the ring has grown to the pages in flight.
    class Queue {
    public:
        bool empty() const { return size_ == 0; }
        size_t size() const { return size_; }
        Queued &front() { return ring_[head_]; }
        Queued &back() { return ring_[(head_ + size_ - 1) % ring_.size()]; }
        Queued &push_back();  // an entry with no object and nothing after it
        void pop_front();
        void clear();

    private:
        std::vector<Queued> ring_;
        size_t head_ = 0;
        size_t size_ = 0;
    };
    Queue pending_;
    std::vector<std::pair<uint32_t, size_t>> starts_;  // objects begun in buf_ behind the queue
    uint64_t offset(uint32_t num) const;

    std::unique_ptr<SafeFile> file_;
    std::string buf_;
    uint64_t written_ = 0;
    uint32_t next_ = 1;
    std::vector<std::unique_ptr<uint64_t[]>> offsets_; // blocks of kBlock, 0 = not written
    bool open_ = false;
    bool failed_ = false;
    bool sink_ = false;
};

} // namespace quintora::pdf
