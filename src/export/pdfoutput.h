#pragma once
// The streaming object writer under PdfLibrary: objects go to the file as they are finished;
// only their offsets are kept, and of those only the latest few blocks in memory (the rest wait
// in an unlinked temporary file beside the output until the cross-reference table is written).
// The file is written to a temporary name in the target's folder and put in place by commit().

#include <QString>

#include <algorithm>
#include <cstddef>

#include <atomic>
#include <cstdint>
#include <climits>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct libdeflate_compressor;

namespace quintora {
class SafeFile;
}

namespace quintora::pdf {

// Appends v with at most `decimals` decimals, trailing zeros dropped ("12", "-0.5", "3.142").
void appendNumber(std::string &out, double v, int decimals = 3);
void appendInt(std::string &out, long long v);
// Four hex digits of a 16-bit glyph or character code.
void appendHex4(std::string &out, uint32_t v);
// appendHex4 for each of count glyph ids, in one go.
void appendHexGlyphs(std::string &out, const uint32_t *glyphs, size_t count);
// The matrix "c s -s c x y" of a turn by (cos, sin) about the point (x, y).
void appendRotation(std::string &out, double c, double s, double x, double y);
// A PDF name with # escapes for delimiters and bytes outside the printable range.
void appendName(std::string &out, std::string_view name);
// A text string: literal for printable ASCII, UTF-16BE hex with byte-order mark otherwise.
void appendTextString(std::string &out, const QString &text);

// Reusable Flate compressor (zlib format, what /FlateDecode reads). libdeflate compresses a whole
// buffer in one call, with no stream state to reset between pages, faster than zlib at the same
// level and a little smaller.
class Deflater {
public:
    explicit Deflater(int level = 6);
    ~Deflater();
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;
    // Replaces out with the compressed form of data.
    bool compress(std::string_view data, std::string &out);

private:
    libdeflate_compressor *c_;
};

// An object whose bytes another thread is still making; Output writes it in its place once
// ready is set (and notified).
struct PendingObject {
    uint32_t num = 0;
    std::string bytes;  // the whole object, "num 0 obj" to "endobj"
    std::atomic<bool> ready{false};
};

// Every object's file offset, by object number, in blocks of 64k offsets: the few blocks used
// last stay in memory, older ones go to an unlinked temporary file and come back when asked
// for, so that memory stays flat however many objects a document has. Where no temporary file
// can be made (or written), blocks simply stay in memory.
class OffsetTable {
public:
    explicit OffsetTable(size_t residentBlocks = 8) { setResidentLimit(residentBlocks); }
    ~OffsetTable();
    OffsetTable(const OffsetTable &) = delete;
    OffsetTable &operator=(const OffsetTable &) = delete;

    // How many blocks stay in memory (at least 2); takes effect as blocks are next touched.
    void setResidentLimit(size_t blocks) { residentLimit_ = std::max<size_t>(2, blocks); }
    // Empties the table; spilled blocks go to a temporary file in folder (empty: the system's
    // temporary folder).
    void reset(const QString &folder);
    void set(uint32_t num, uint64_t offset)
    {
        const size_t index = num / kBlock;
        uint64_t *data;
        if (index == hot_ && hotData_) {
            // The hot block may have been read back by get(): a change must reach the file
            // when it is next spilled.
            blocks_[index].dirty = true;
            data = hotData_;
        } else {
            data = block(index, true);
        }
        uint64_t &slot = data[num % kBlock];
        placed_ += slot == 0;
        slot = offset;
    }
    // How many objects have an offset (each counted once, however often it is set).
    uint64_t placedCount() const { return placed_; }
    // 0: never set.
    uint64_t get(uint32_t num);
    size_t residentBlocks() const { return resident_; }
    size_t spilledBlocks() const;
    // A spilled block could not be read back: the table is not to be trusted.
    bool failed() const { return failed_; }

    static constexpr size_t kBlock = 1 << 16;

private:
    struct Block {
        std::unique_ptr<uint64_t[]> data;  // null while not in memory
        bool onDisk = false;  // the temporary file holds the block (as of its last spill)
        bool dirty = false;   // changed since it was last read from or written to the file
        uint64_t used = 0;
    };
    uint64_t *block(size_t index, bool write);
    void evictOne(size_t keep);
    bool openSpill();
    void closeSpill();

    std::vector<Block> blocks_;
    size_t residentLimit_ = 8;
    size_t resident_ = 0;
    uint64_t clock_ = 0;
    size_t hot_ = SIZE_MAX;
    uint64_t *hotData_ = nullptr;
    uint64_t placed_ = 0;
    QString folder_;
    int fd_ = -1;
    bool spillBroken_ = false;  // no file, or a write failed: keep everything in memory
    bool failed_ = false;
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
    // The offsets, for tests that make a document spill them early.
    OffsetTable &offsets() { return offsets_; }
    // The last position a cross-reference table can point at (its offsets have ten digits); past
    // it the file ends in a cross-reference stream. Tests lower it to reach that form.
    void setTableLimit(uint64_t position) { tableLimit_ = position; }
    // Why the file could not be created or written, in the system's words; empty otherwise.
    QString failureReason() const { return reason_; }

private:
    static constexpr size_t kFlushSize = 1 << 20;
    uint64_t tableLimit_ = 9999999999ull;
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
    uint64_t offset(uint32_t num) { return offsets_.get(num); }
    // Finished bytes are gathered into writes of about kFlushSize, not one system call per page.
    std::string outBuf_;
    void drain();
    // A long file is synced in steps of this while it is made (SafeFile::syncInBackground),
    // so that the close does not wait for all of it; now: whatever was written since the last.
    static constexpr uint64_t kWriteBackSize = 32u << 20;
    uint64_t writeBackAt_ = 0;
    void writeBack(bool now = false);

    std::unique_ptr<SafeFile> file_;
    std::string buf_;
    uint64_t written_ = 0;
    uint32_t next_ = 1;
    OffsetTable offsets_; // 0 = not written
    bool open_ = false;
    bool failed_ = false;
    bool sink_ = false;
    QString reason_;
};

} // namespace quintora::pdf
