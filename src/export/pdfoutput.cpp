/*
 * Serialises the PDF byte stream. Free helpers format integers, fixed-point numbers, names, text
 * strings and hex glyph runs into a std::string, and Deflater wraps libdeflate's zlib compression.
 * OffsetTable holds each object's file offset in blocks that can spill to an unnamed temporary
 * file when too many are resident. Output takes objects in the order open, reserve, begin/end or
 * writeStream, with addPending for objects finished later, then writePending and finally finish or
 * abandon. Bytes behind a pending object wait in the queue with their object starts, and get real
 * offsets only once everything ahead of them is written.
 */
#include "export/pdfoutput.h"

#include "ui/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <libdeflate.h>

namespace quintora::pdf {

// A long long needs at most 20 characters with its sign, so the 24-byte buffer always holds the
// result.
void appendInt(std::string &out, long long v)
{
    char tmp[24];
    const auto end = std::to_chars(tmp, tmp + sizeof tmp, v).ptr;
    out.append(tmp, size_t(end - tmp));
}

// Only the low 16 bits are written, as four uppercase hex digits: 0x1F gives "001F".
void appendHex4(std::string &out, uint32_t v)
{
    appendHexGlyphs(out, &v, 1);
}

// Grows the string once and fills it in place, four digits per glyph: {3, 0x2A} gives "0003002A".
void appendHexGlyphs(std::string &out, const uint32_t *glyphs, size_t count)
{
    static const char hex[] = "0123456789ABCDEF";
    const size_t at = out.size();
    out.resize(at + 4 * count);
    char *p = out.data() + at;
    for (size_t i = 0; i < count; ++i, p += 4) {
        const uint32_t v = glyphs[i];
        p[0] = hex[(v >> 12) & 15];
        p[1] = hex[(v >> 8) & 15];
        p[2] = hex[(v >> 4) & 15];
        p[3] = hex[v & 15];
    }
}

// Writes the six matrix numbers "c s -s c x y", with 6 decimals for the turn and 3 for the shift.
// For c = 0, s = 1, x = 10, y = 20 this gives "0 1 -1 0 10 20".
void appendRotation(std::string &out, double c, double s, double x, double y)
{
    appendNumber(out, c, 6);
    out += ' ';
    appendNumber(out, s, 6);
    out += ' ';
    appendNumber(out, -s, 6);
    out += ' ';
    appendNumber(out, c, 6);
    out += ' ';
    appendNumber(out, x, 3);
    out += ' ';
    appendNumber(out, y, 3);
}

// Rounds to at most decimals digits (clamped to 0..6) and drops trailing zeros; a non-finite value
// prints "0". For v = 1.25 with 1 decimal, scaled is 12.5, which rounds up to q = 13 and prints
// "1.3".
void appendNumber(std::string &out, double v, int decimals)
{
    if (!std::isfinite(v)) {
        out += '0';
        return;
    }
    static const double scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (decimals < 0)
        decimals = 0;
    if (decimals > 6)
        decimals = 6;
    const double scaled = v * scales[decimals];
    if (std::fabs(scaled) >= 9e15) {
        // Too large for the fixed-point path: the whole digits, which the largest double
        // (309 digits and a sign) leaves room for. Only what the buffer holds is ever copied.
        char tmp[336];
        const int n = std::snprintf(tmp, sizeof tmp, "%.0f", v);
        if (n > 0 && size_t(n) < sizeof tmp)
            out.append(tmp, size_t(n));
        else
            out += '0';
        return;
    }
    // Half away from zero, as llround, without the library call: |scaled| < 9e15, so the
    // integer part and the remainder are exact.
    const double magnitude = std::fabs(scaled);
    double whole = std::floor(magnitude);
    if (magnitude - whole >= 0.5)
        whole += 1;
    long long q = static_cast<long long>(whole);
    // Tested before the sign is written, so -0.0004 with 3 decimals prints "0" rather than "-0".
    if (q == 0) {
        out += '0';
        return;
    }
    if (scaled < 0)
        out += '-';
    // Constant divisors: the compiler turns each into a multiplication.
    long long ip, frac;
    switch (decimals) {
    case 0: ip = q; frac = 0; break;
    case 1: ip = q / 10; frac = q % 10; break;
    case 2: ip = q / 100; frac = q % 100; break;
    case 3: ip = q / 1000; frac = q % 1000; break;
    case 4: ip = q / 10000; frac = q % 10000; break;
    case 5: ip = q / 100000; frac = q % 100000; break;
    default: ip = q / 1000000; frac = q % 1000000; break;
    }
    appendInt(out, ip);
    // Trailing zeros are trimmed before the digits are made. With 3 decimals and q = 12500, ip is
    // 12 and frac is 500, which shrinks to 5 with 1 digit, giving "12.5".
    if (frac) {
        int digits = decimals;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        char tmp[8];
        for (int i = digits - 1; i >= 0; --i) {
            tmp[i] = char('0' + frac % 10);
            frac /= 10;
        }
        out += '.';
        out.append(tmp, size_t(digits));
    }
}

// Copies bytes as given and writes any byte outside printable ASCII, or any PDF delimiter or '#',
// as #XX: "A B" gives "/A#20B".
void appendName(std::string &out, std::string_view name)
{
    static const char hex[] = "0123456789ABCDEF";
    out += '/';
    for (unsigned char c : name) {
        if (c < 0x21 || c > 0x7e || c == '#' || c == '/' || c == '(' || c == ')' || c == '<' || c == '>'
            || c == '[' || c == ']' || c == '{' || c == '}' || c == '%') {
            out += '#';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
}

void appendTextString(std::string &out, const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) {
            ascii = false;
            break;
        }
    if (ascii) {
        out += '(';
        for (QChar c : text) {
            const char ch = char(c.unicode());
            if (ch == '(' || ch == ')' || ch == '\\')
                out += '\\';
            out += ch;
        }
        out += ')';
        return;
    }
    static const char hex[] = "0123456789ABCDEF";
    out += "<FEFF";
    for (QChar c : text) {
        const ushort u = c.unicode();
        out += hex[(u >> 12) & 15];
        out += hex[(u >> 8) & 15];
        out += hex[(u >> 4) & 15];
        out += hex[u & 15];
    }
    out += '>';
}

// The level is clamped to libdeflate's 1..12. A failed allocation leaves c_ null, and compress
// then returns false.
Deflater::Deflater(int level) : c_(libdeflate_alloc_compressor(std::clamp(level, 1, 12))) {}

Deflater::~Deflater()
{
    if (c_)
        libdeflate_free_compressor(c_);
}

// Sizes out to libdeflate's bound, compresses into it, then shrinks it to the bytes produced. A
// result of 0 bytes counts as failure.
bool Deflater::compress(std::string_view data, std::string &out)
{
    if (!c_)
        return false;
    out.resize(libdeflate_zlib_compress_bound(c_, data.size()));
    const size_t n = libdeflate_zlib_compress(c_, data.data(), data.size(), out.data(), out.size());
    out.resize(n);
    return n > 0;
}

OffsetTable::~OffsetTable()
{
    closeSpill();
}

void OffsetTable::closeSpill()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

// Starts a new document. hot_ == SIZE_MAX means no cached block, and the spill file goes in
// folder, else in the system temporary folder.
void OffsetTable::reset(const QString &folder)
{
    blocks_.clear();
    resident_ = 0;
    clock_ = 0;
    hot_ = SIZE_MAX;
    hotData_ = nullptr;
    placed_ = 0;
    closeSpill();
    spillBroken_ = false;
    failed_ = false;
    folder_ = folder.isEmpty() ? QDir::tempPath() : folder;
}

// Counts blocks whose only copy is in the spill file.
size_t OffsetTable::spilledBlocks() const
{
    size_t n = 0;
    for (const Block &b : blocks_)
        n += b.onDisk && !b.data;
    return n;
}

// Opened on the first eviction that needs it. Once opening fails, spillBroken_ stops every later
// try.
bool OffsetTable::openSpill()
{
    if (fd_ >= 0)
        return true;
    if (spillBroken_)
        return false;
    const QByteArray dir = QFile::encodeName(folder_);
#ifdef O_TMPFILE
    // Never named: the file goes with the process, however it ends.
    fd_ = ::open(dir.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
    // Fallback where O_TMPFILE is missing or refused: the name is unlinked at once, so the open
    // descriptor is the file's only trace.
    if (fd_ < 0) {
        QByteArray name = dir + "/.quintora-offsets-XXXXXX";
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ >= 0)
            ::unlink(name.constData());
    }
    if (fd_ < 0)
        spillBroken_ = true;
    return fd_ >= 0;
}

// The whole of size bytes at offset at, by pread or pwrite, retried where the call is
// interrupted or does part of it.
template <class Buffer, class Call>
static bool transferAll(Call call, int fd, Buffer *data, size_t size, off_t at)
{
    // A char pointer of the same constness as the buffer, so it can be advanced by the bytes done.
    auto *p = reinterpret_cast<std::conditional_t<std::is_const_v<Buffer>, const char, char> *>(data);
    while (size) {
        const ssize_t n = call(fd, p, size, at);
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 is a failure too, so a call that makes no progress cannot loop forever.
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
        at += n;
    }
    return true;
}

static bool writeAll(int fd, const void *data, size_t size, off_t at)
{
    return transferAll(::pwrite, fd, data, size, at);
}

static bool readAll(int fd, void *data, size_t size, off_t at)
{
    return transferAll(::pread, fd, data, size, at);
}

// Drops the least recently used resident block other than keep, judged by the lowest used stamp.
// It is written to its slot in the spill file (index × block bytes) only when dirty or never
// written; a clean copy already on disk is just freed.
void OffsetTable::evictOne(size_t keep)
{
    size_t victim = SIZE_MAX;
    for (size_t i = 0; i < blocks_.size(); ++i)
        if (i != keep && blocks_[i].data && (victim == SIZE_MAX || blocks_[i].used < blocks_[victim].used))
            victim = i;
    if (victim == SIZE_MAX)
        return;
    Block &b = blocks_[victim];
    if (b.dirty || !b.onDisk) {
        if (!openSpill()
            || !writeAll(fd_, b.data.get(), kBlock * sizeof(uint64_t), off_t(victim) * off_t(kBlock * sizeof(uint64_t)))) {
            // Kept in memory from now on: nothing is lost, only memory is no longer bounded
            // (blocks spilled before stay readable in the file).
            spillBroken_ = true;
            return;
        }
        b.onDisk = true;
        b.dirty = false;
    }
    b.data.reset();
    --resident_;
    // The hot pointer must not outlive the block it points into.
    if (hot_ == victim) {
        hot_ = SIZE_MAX;
        hotData_ = nullptr;
    }
}

// Returns a resident block, made zeroed or read back from the spill file, and stamps it with the
// clock for the recently-used order.
uint64_t *OffsetTable::block(size_t index, bool write)
{
    if (index >= blocks_.size())
        blocks_.resize(index + 1);
    Block &b = blocks_[index];
    b.used = ++clock_;
    if (!b.data) {
        b.data = std::make_unique<uint64_t[]>(kBlock);  // zero: not written
        ++resident_;
        if (b.onDisk && !readAll(fd_, b.data.get(), kBlock * sizeof(uint64_t),
                                 off_t(index) * off_t(kBlock * sizeof(uint64_t)))) {
            // Short of a failing disk this cannot happen; the table would be wrong, so the
            // document fails rather than being written with a broken cross-reference table.
            failed_ = true;
        }
        // The limit is checked after the new block is counted, and index is kept so the block
        // returned stays in memory.
        if (resident_ > residentLimit_ && !spillBroken_)
            evictOne(index);
    }
    if (write)
        b.dirty = true;
    hot_ = index;
    hotData_ = b.data.get();
    return hotData_;
}

// Numbers in blocks never made read as 0, the same as "not written". finish relies on this to find
// objects never placed.
uint64_t OffsetTable::get(uint32_t num)
{
    const size_t index = num / kBlock;
    if (index >= blocks_.size() || (!blocks_[index].data && !blocks_[index].onDisk))
        return 0;
    const uint64_t *data = index == hot_ && hotData_ ? hotData_ : block(index, false);
    return data[num % kBlock];
}

Output::Output() = default;

Output::~Output()
{
    abandon();
}

// Clears all state for a new document. An empty path makes a sink, where bytes are counted for
// offsets but never written. Offsets spill beside the target file.
bool Output::open(const QString &path, QString *error)
{
    buf_.clear();
    buf_.reserve(kFlushSize + 65536);
    written_ = 0;
    writeBackAt_ = 0;
    next_ = 1;
    outBuf_.clear();
    failed_ = false;
    reason_.clear();
    sink_ = path.isEmpty();
    offsets_.reset(sink_ ? QString() : QFileInfo(path).absolutePath());
    if (!sink_) {
        file_ = std::make_unique<SafeFile>(path);
        if (!file_->open()) {
            reason_ = file_->errorString();
            if (error)
                *error = QStringLiteral("Cannot create the file %1: %2").arg(path, file_->errorString());
            file_.reset();
            open_ = false;
            return false;
        }
    }
    open_ = true;
    // Header line, then a comment of bytes above 127 that marks the file as binary.
    put("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
    return true;
}

// Numbers start at 1: object 0 is the free head of the cross-reference table.
uint32_t Output::reserve()
{
    return next_++;
}

void Output::setOffset(uint32_t num, uint64_t off)
{
    offsets_.set(num, off);
}

// With nothing pending, the buffer follows every byte already written, so the current position is
// final. Behind a pending object the place is unknown, so the buffer position is kept in starts_
// for writePending.
void Output::begin(uint32_t num)
{
    if (pending_.empty())
        setOffset(num, position());
    else
        starts_.emplace_back(num, buf_.size());
    appendInt(buf_, num);
    buf_ += " 0 obj\n";
}

void Output::end()
{
    buf_ += "\nendobj\n";
    maybeFlush();
}

void Output::writeStream(uint32_t num, std::string_view dictEntries, std::string_view data)
{
    begin(num);
    buf_ += "<<";
    buf_.append(dictEntries);
    buf_ += "/Length ";
    appendInt(buf_, static_cast<long long>(data.size()));
    buf_ += ">>stream\n";
    // Large data with nothing pending skips the buffer: flushing first keeps the stream's
    // dictionary ahead of it, and the data goes out without being copied.
    if (data.size() > kFlushSize && pending_.empty()) {
        flush();
        emitBytes(data);
    } else {
        buf_.append(data);
    }
    buf_ += "\nendstream";
    end();
}

void Output::emitBytes(std::string_view bytes)
{
    // Counted even for a sink or after a failure, so offsets stay consistent with the bytes the
    // document would hold.
    written_ += bytes.size();
    if (sink_ || failed_ || !file_)
        return;
    // outBuf_ is drained first so earlier bytes stay ahead of this large block.
    if (bytes.size() >= kFlushSize) {
        drain();
        if (!file_->write(bytes))
            failed_ = true;
        writeBack();
        return;
    }
    outBuf_.append(bytes);
    if (outBuf_.size() >= kFlushSize)
        drain();
}

void Output::writeBack(bool now)
{
    // Asks the file to sync in the background every kWriteBackSize bytes, or at once when now is
    // set.
    if (!sink_ && !failed_ && file_ && (now || written_ - writeBackAt_ >= kWriteBackSize)) {
        file_->syncInBackground();
        writeBackAt_ = written_;
    }
}

void Output::drain()
{
    if (outBuf_.empty())
        return;
    if (!sink_ && !failed_ && file_ && !file_->write(std::string_view(outBuf_)))
        failed_ = true;
    outBuf_.clear();
    writeBack();
}

void Output::addPending(std::shared_ptr<PendingObject> object)
{
    // The first pending object flushes everything before it, so its offset is simply written_ when
    // it is finally written.
    if (pending_.empty()) {
        flush();
    } else {
        // Bytes buffered since the last pending object go behind it, their starts shifted by what
        // it already carried. With 100 bytes in after and a start at 30, the start becomes 130.
        Queued &last = pending_.back();
        for (const auto &[num, at] : starts_)
            last.afterStarts.emplace_back(num, last.after.size() + at);
        last.after += buf_;
        buf_.clear();
        starts_.clear();
    }
    pending_.push_back().object = std::move(object);
}

Output::Queued &Output::Queue::push_back()
{
    // Grows to at least 64 slots, then doubles, whenever every slot is taken.
    if (size_ == ring_.size()) {
        // Full: unroll it into a larger ring, oldest first.
        std::vector<Queued> larger(std::max<size_t>(64, ring_.size() * 2));
        for (size_t i = 0; i < size_; ++i)
            larger[i] = std::move(ring_[(head_ + i) % ring_.size()]);
        ring_ = std::move(larger);
        head_ = 0;
    }
    Queued &q = ring_[(head_ + size_) % ring_.size()];
    ++size_;
    // Slots are reused, so whatever an earlier entry left in them is cleared.
    q.object.reset();
    q.after.clear();
    q.afterStarts.clear();
    return q;
}

void Output::Queue::pop_front()
{
    // Only the object is released; the after strings keep their capacity for the slot's next use.
    ring_[head_].object.reset();
    head_ = (head_ + 1) % ring_.size();
    --size_;
}

void Output::Queue::clear()
{
    while (size_)
        pop_front();
}

// Writes queued objects in order. A front object not yet ready ends the pass unless more than
// keepAtMost remain; then it is waited for with an atomic wait.
void Output::writePending(size_t keepAtMost)
{
    while (!pending_.empty()) {
        Queued &q = pending_.front();
        if (!q.object->ready.load(std::memory_order_acquire)) {
            if (pending_.size() <= keepAtMost)
                return;
            q.object->ready.wait(false, std::memory_order_acquire);
        }
        // written_ is read before the bytes go out, so it is the object's first byte. The starts
        // in after are then relative to the end of the object's bytes.
        setOffset(q.object->num, written_);
        emitBytes(q.object->bytes);
        for (const auto &[num, at] : q.afterStarts)
            setOffset(num, written_ + at);
        emitBytes(q.after);
        pending_.pop_front();
    }
    // Nothing pending: what was written behind the queue gets its places.
    for (const auto &[num, at] : starts_)
        setOffset(num, written_ + at);
    starts_.clear();
    maybeFlush();
}

void Output::flush()
{
    // While objects are pending the buffer must stay behind them, so nothing is written.
    if (!pending_.empty())
        return;
    if (buf_.empty())
        return;
    emitBytes(buf_);
    buf_.clear();
}

bool Output::finish(uint32_t root, uint32_t info, const std::string &id, QString *error)
{
    if (!open_)
        return false;
    // writePending(0) waits for every pending object, so all later offsets are final.
    writePending(0);
    // The pages are all written: their last steps go to the disk while the table is made.
    flush();
    drain();
    writeBack(true);
    // Objects reserved and never written become null objects, so that every number the table
    // lists is in the file. Offsets are counted as they are placed: the usual document, which
    // wrote them all, needs no pass over millions of them.
    if (offsets_.placedCount() < uint64_t(next_ - 1))
        for (uint32_t n = 1; n < next_; ++n) {
            // A zero offset means never placed; no real object can sit at 0, where the header is.
            if (!offset(n)) {
                begin(n);
                buf_ += "null";
                end();
            }
        }
    uint64_t xref = position();
    const auto trailerEntries = [&] {
        buf_ += "/Root ";
        appendInt(buf_, root);
        buf_ += " 0 R";
        if (info) {
            buf_ += "/Info ";
            appendInt(buf_, info);
            buf_ += " 0 R";
        }
        buf_ += "/ID[<" + id + "><" + id + ">]";
    };
    // Every object's entry, made straight in the buffer a run at a time: at the close of a long
    // run these are millions of entries that nothing else overlaps.
    const auto writeEntries = [&](size_t width, auto &&entry) {
        for (uint32_t n = 1; n < next_;) {
            // Runs of 16384 entries, with a flush after each, keep the buffer from holding the
            // whole table.
            const uint32_t count = std::min(next_ - n, uint32_t(1) << 14);
            const size_t at = buf_.size();
            buf_.resize(at + size_t(count) * width);
            char *p = buf_.data() + at;
            for (uint32_t k = 0; k < count; ++k, ++n, p += width)
                entry(p, offset(n));
            maybeFlush();
        }
    };
    if (xref <= tableLimit_) {
        buf_ += "xref\n0 ";
        appendInt(buf_, next_);
        buf_ += "\n0000000000 65535 f \n";
        // The two-digit strings 00 to 99. Five of them, lowest pair last, make the ten-digit
        // offset, so 1234 gives "0000001234 00000 n \n", 20 bytes.
        static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                         "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                         "8081828384858687888990919293949596979899";
        writeEntries(20, [](char *p, uint64_t off) {
            for (int i = 8; i >= 0; i -= 2) {
                std::memcpy(p + i, kPairs + 2 * (off % 100), 2);
                off /= 100;
            }
            std::memcpy(p + 10, " 00000 n \n", 10);
        });
        buf_ += "trailer\n<</Size ";
        appendInt(buf_, next_);
        trailerEntries();
        buf_ += ">>\n";
    } else {
        // A table entry has ten digits for an offset: a file past 9,999,999,999 bytes gets a
        // cross-reference stream instead, whose offsets take six bytes.
        const uint32_t self = reserve();
        begin(self);
        xref = offset(self);
        buf_ += "<</Type/XRef/Size ";
        appendInt(buf_, next_);
        buf_ += "/W[1 6 0]";
        trailerEntries();
        buf_ += "/Length ";
        // Each of the next_ entries takes 7 bytes, and object 0's seven zero bytes are one of
        // them. /W[1 6 0] gives a type byte of 1, a six-byte big-endian offset and no generation
        // field.
        appendInt(buf_, static_cast<long long>(next_) * 7);
        buf_ += ">>stream\n";
        buf_.append(7, '\0');  // object 0: free
        writeEntries(7, [](char *p, uint64_t off) {
            p[0] = 1;
            for (int i = 0; i < 6; ++i)
                p[1 + i] = char((off >> (8 * (5 - i))) & 0xff);
        });
        buf_ += "\nendstream";
        end();
    }
    buf_ += "startxref\n";
    appendInt(buf_, static_cast<long long>(xref));
    buf_ += "\n%%EOF\n";
    // Short of a failing disk, spilled offsets always come back (to the null pass and to the
    // table); if not, no table is put in place that points at the wrong places.
    if (offsets_.failed()) {
        if (error)
            *error = QStringLiteral("Cannot write the file %1: its object positions could not be read back")
                         .arg(file_ ? file_->fileName() : QString());
        abandon();
        return false;
    }
    flush();
    drain();
    // A sink has no file, so it ends here with success.
    open_ = false;
    if (sink_)
        return true;
    // Only a successful commit puts the file in place; on failure its reason is kept for
    // fileFailureReason.
    if (!file_->commit()) {
        reason_ = file_->errorString();
        if (error)
            *error = QStringLiteral("Cannot write the file %1: %2").arg(file_->fileName(), file_->errorString());
        file_.reset();
        return false;
    }
    file_.reset();
    return true;
}

// Drops everything queued and cancels the file, so an unfinished document never reaches the
// target.
void Output::abandon()
{
    pending_.clear();
    starts_.clear();
    outBuf_.clear();
    if (file_) {
        file_->cancel();
        file_.reset();
    }
    open_ = false;
}

} // namespace quintora::pdf
