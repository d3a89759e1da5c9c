#include "vardata/csvreader.h"

#include "ui/numberformat.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quintora {

namespace {

// What says that a file is still the one the first pass read: its size and the time of its
// last change.
struct Stamp {
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    bool operator==(const Stamp &) const = default;
};

// Where the bytes come from; each pass rewinds and reads the blocks again.
class Source {
public:
    virtual ~Source() = default;
    virtual bool rewind() = 0;
    // Bytes read into buf (0 at the end), -1 on an error.
    virtual qint64 read(char *buf, qint64 max) = 0;
    virtual bool stamp(Stamp &out) const = 0;
    virtual QString errorString() const { return QString(); }
};

class MemorySource : public Source {
public:
    explicit MemorySource(QByteArrayView bytes) : bytes_(bytes) {}
    bool rewind() override { pos_ = 0; return true; }
    qint64 read(char *buf, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, bytes_.size() - pos_);
        if (n > 0)
            std::memcpy(buf, bytes_.data() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    bool stamp(Stamp &out) const override
    {
        out = Stamp{bytes_.size(), 0, 0};
        return true;
    }

private:
    QByteArrayView bytes_;
    qint64 pos_ = 0;
};

class FileSource : public Source {
public:
    explicit FileSource(QFile &file) : file_(file) {}
    bool rewind() override { return file_.seek(0); }
    qint64 read(char *buf, qint64 max) override { return file_.read(buf, max); }
    bool stamp(Stamp &out) const override
    {
        struct stat st {};
        if (::fstat(file_.handle(), &st) != 0)
            return false;
        out = Stamp{qint64(st.st_size), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
        return true;
    }
    QString errorString() const override { return file_.errorString(); }

private:
    QFile &file_;
};

// Text: UTF-8 sequence by sequence, other bytes as Windows-1252 (see Decoder).
enum class Encoding { Text, Utf16LE, Utf16BE };

// Windows-1252's printable characters in 0x80..0x9F; the five it leaves undefined keep their
// Latin-1 (control) values.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

struct Utf8Bytes {
    char b[3];
    int n;
};

const std::array<Utf8Bytes, 256> &cp1252Table()
{
    static const std::array<Utf8Bytes, 256> table = [] {
        std::array<Utf8Bytes, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const char16_t u = i >= 0x80 && i < 0xA0 ? Cp1252High[i - 0x80] : char16_t(i);
            Utf8Bytes &e = t[size_t(i)];
            if (u < 0x80) {
                e = {{char(u), 0, 0}, 1};
            } else if (u < 0x800) {
                e = {{char(0xC0 | (u >> 6)), char(0x80 | (u & 0x3F)), 0}, 2};
            } else {
                e = {{char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)), char(0x80 | (u & 0x3F))}, 3};
            }
        }
        return t;
    }();
    return table;
}

// The length of the valid UTF-8 sequence that begins at p[0] (a byte of 0x80 or above): 2 to 4;
// 0 when p[0] begins no valid sequence (a stray continuation, an overlong form, a surrogate, a
// value past U+10FFFF); -1 when the n bytes at hand are a valid beginning that the next block
// may complete.
int utf8SequenceLength(const unsigned char *p, qsizetype n)
{
    const unsigned char b = p[0];
    int need;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        lo = b == 0xE0 ? 0xA0 : 0x80;
        hi = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        lo = b == 0xF0 ? 0x90 : 0x80;
        hi = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (int k = 1; k <= need; ++k) {
        if (k >= n)
            return -1;
        if (p[k] < lo || p[k] > hi)
            return 0;
        lo = 0x80;
        hi = 0xBF;
    }
    return need + 1;
}

// Turns the file's blocks into UTF-8 chunks. Without a UTF-16 byte-order mark the text is taken
// sequence by sequence: every valid UTF-8 sequence as it stands, every other byte as
// Windows-1252, so one stray Latin-1 byte in a UTF-8 export garbles nothing around it. A
// sequence cut by the end of a block is carried into the next.
class Decoder {
public:
    explicit Decoder(Encoding e) : encoding_(e)
    {
        if (e == Encoding::Utf16LE)
            utf16_ = QStringDecoder(QStringDecoder::Utf16LE);
        else if (e == Encoding::Utf16BE)
            utf16_ = QStringDecoder(QStringDecoder::Utf16BE);
    }
    // The UTF-8 form of one block (a view into the block or into a scratch buffer).
    QByteArrayView decode(const char *p, qsizetype n, bool first)
    {
        if (encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE) {
            QString text = utf16_.decode(QByteArrayView(p, n));
            if (first && text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
            scratch_ = text.toUtf8();
            return QByteArrayView(scratch_);
        }
        if (carried_ > 0) {  // the carried beginning and this block, as one
            joined_.resize(carried_ + n);
            std::memcpy(joined_.data(), carry_, size_t(carried_));
            if (n > 0)
                std::memcpy(joined_.data() + carried_, p, size_t(n));
            carried_ = 0;
            return mixed(joined_.constData(), joined_.size(), false);
        }
        return mixed(p, n, false);
    }
    QByteArrayView flush()
    {
        if (encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE) {
            scratch_ = QString(utf16_.decode(QByteArrayView())).toUtf8();
            return QByteArrayView(scratch_);
        }
        const qsizetype n = carried_;
        carried_ = 0;
        std::memcpy(tail_, carry_, size_t(n));
        return mixed(tail_, n, true);
    }

private:
    // Valid UTF-8 passes as a view of the input; the output is copied only from the first byte
    // that is taken as Windows-1252.
    QByteArrayView mixed(const char *p, qsizetype n, bool last)
    {
        const auto *u = reinterpret_cast<const unsigned char *>(p);
        const auto &table = cp1252Table();
        char *out = nullptr;  // set once a byte had to be translated
        qsizetype i = 0;
        while (i < n) {
            if (u[i] < 0x80) {
                if (out)
                    *out++ = p[i];
                ++i;
                continue;
            }
            const int len = utf8SequenceLength(u + i, n - i);
            if (len > 0) {
                if (out) {
                    std::memcpy(out, p + i, size_t(len));
                    out += len;
                }
                i += len;
                continue;
            }
            if (len < 0 && !last) {  // completed (or not) by the next block
                carried_ = n - i;
                std::memcpy(carry_, p + i, size_t(carried_));
                break;
            }
            if (!out) {
                scratch_.resize(i + (n - i) * 3);
                std::memcpy(scratch_.data(), p, size_t(i));
                out = scratch_.data() + i;
            }
            const Utf8Bytes &e = table[u[i]];
            std::memcpy(out, e.b, size_t(e.n));
            out += e.n;
            ++i;
        }
        if (!out)
            return QByteArrayView(p, i);
        return QByteArrayView(scratch_.constData(), out - scratch_.constData());
    }

    Encoding encoding_;
    QStringDecoder utf16_;
    QByteArray scratch_;
    QByteArray joined_;
    char carry_[4] = {};
    char tail_[4] = {};
    qsizetype carried_ = 0;
};

// The field rules over UTF-8 bytes, fed chunk by chunk. The sink receives runs of an entry's
// bytes (part) and the end of every entry (end).
template <class Sink>
class Parser {
public:
    explicit Parser(Sink &sink) : sink_(sink) {}

    // False when a NUL character was met.
    bool feed(QByteArrayView chunk)
    {
        const char *p = chunk.data();
        const qsizetype n = chunk.size();
        qsizetype run = 0;
        auto flushTo = [&](qsizetype i) {
            if (i > run)
                sink_.part(QByteArrayView(p + run, i - run));
        };
        for (qsizetype i = 0; i < n; ++i) {
            const char c = p[i];
            if (c == 0)
                return false;
            if (inQuoted_) {
                if (!quoteSeen_) {
                    if (c == '"') {
                        quoteSeen_ = true;
                        flushTo(i);
                        run = i + 1;
                    }
                    track(c);
                    continue;
                }
                quoteSeen_ = false;
                if (c == '"') {  // "" is one ", kept in the run
                    prevCR_ = false;
                    continue;
                }
                inQuoted_ = false;  // the quote before c closed the field
                atFieldStart_ = false;
            }
            if (c == ',') {
                flushTo(i);
                run = i + 1;
                sink_.end();
                if (sink_.stop())
                    return true;
                atFieldStart_ = true;
            } else if (c == '"' && atFieldStart_) {
                flushTo(i);
                run = i + 1;
                inQuoted_ = true;
                quoteLine_ = line_;
                atFieldStart_ = false;
            } else {
                atFieldStart_ = c == '\r' || c == '\n';
            }
            track(c);
        }
        flushTo(n);
        return true;
    }

    // Ends the last field; false when a quoted field is still open.
    bool finish()
    {
        if (inQuoted_ && !quoteSeen_)
            return false;
        sink_.end();
        return true;
    }
    std::int64_t openQuoteLine() const { return quoteLine_; }
    bool stopped() const { return sink_.stop(); }

private:
    void track(char c)
    {
        if (c == '\r') {
            ++line_;
            prevCR_ = true;
        } else if (c == '\n') {
            if (!prevCR_)
                ++line_;
            prevCR_ = false;
        } else {
            prevCR_ = false;
        }
    }

    Sink &sink_;
    bool inQuoted_ = false;
    bool quoteSeen_ = false;
    bool atFieldStart_ = true;
    bool prevCR_ = false;
    std::int64_t line_ = 1;
    std::int64_t quoteLine_ = 0;
};

// Counts entries and bytes; notes whether any data entry (entry 1 on) holds a character that
// prints, line ends, blanks and control characters aside.
struct CountSink {
    std::int64_t entries = 0;
    std::int64_t bytes = 0;
    std::int64_t maxEntries = 0;
    bool data = false;
    void part(QByteArrayView v)
    {
        bytes += v.size();
        if (data || entries < 1)
            return;
        for (char c : v) {
            const auto b = static_cast<unsigned char>(c);
            if (b > 0x20 && b != 0x7F) {
                data = true;
                break;
            }
        }
    }
    void end() { ++entries; }
    bool stop() const { return entries > maxEntries; }
};

struct StoreSink {
    VariableDataTable::Builder builder;
    void part(QByteArrayView v) { builder.appendPart(v); }
    void end() { builder.endEntry(); }
    bool stop() const { return false; }
};

QString quoted(const QString &name) { return QChar(0x201C) + name + QChar(0x201D); }

CsvReadResult refusal(const QString &message, const QString &explanation = QString())
{
    CsvReadResult r;
    r.message = message;
    r.explanation = explanation;
    return r;
}

CsvReadResult unreadable(const QString &name, const QString &reason)
{
    return refusal(QStringLiteral("The file ") + quoted(name) + QStringLiteral(" could not be read."), reason);
}

CsvReadResult changed(const QString &name)
{
    return refusal(QStringLiteral("The file ") + quoted(name) + QStringLiteral(" changed while it was read."));
}

CsvReadResult notText(const QString &name)
{
    return refusal(QStringLiteral("The file ") + quoted(name) + QStringLiteral(" is not a text file."));
}

// The size in the messages' words: whole GiB or MiB where it is one, else bytes.
QString byteSize(std::int64_t bytes)
{
    constexpr std::int64_t MiB = std::int64_t(1) << 20, GiB = std::int64_t(1) << 30;
    if (bytes >= GiB && bytes % GiB == 0)
        return groupedCount(bytes / GiB) + QStringLiteral(" GiB");
    if (bytes >= MiB && bytes % MiB == 0)
        return groupedCount(bytes / MiB) + QStringLiteral(" MiB");
    return groupedCount(bytes) + (bytes == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
}

// The refusal names the limit the file went past: its size, or its number of entries.
enum class Limit { Bytes, Entries };

CsvReadResult tooLarge(const QString &name, const CsvLimits &limits, Limit limit)
{
    if (limit == Limit::Bytes)
        return refusal(QStringLiteral("The file ") + quoted(name) +
                       QStringLiteral(" is too large: a variable data file holds at most ") +
                       byteSize(limits.maxBytes) + QLatin1Char('.'));
    return refusal(QStringLiteral("The file ") + quoted(name) +
                   QStringLiteral(" is too large: variable data holds at most ") + groupedCount(limits.maxEntries) +
                   QStringLiteral(" entries."));
}

// What one pass saw of the raw bytes, so that two passes can be compared.
struct PassRead {
    enum Status { Done, ReadError, Nul, TooLong } status = Done;
    qint64 bytes = 0;  // bytes read, the byte-order mark included
    std::size_t hash = 0;
};

// Runs one decoding pass over the source into the parser, reading at most maxBytes.
template <class Sink>
PassRead pass(Source &source, Encoding encoding, qsizetype skip, std::vector<char> &block, Parser<Sink> &parser,
              qint64 maxBytes)
{
    PassRead r;
    if (!source.rewind()) {
        r.status = PassRead::ReadError;
        return r;
    }
    Decoder decoder(encoding);
    bool first = true;
    for (;;) {
        const qint64 got = source.read(block.data(), qint64(block.size()));
        if (got < 0) {
            r.status = PassRead::ReadError;
            return r;
        }
        if (got == 0)
            break;
        r.bytes += got;
        if (r.bytes > maxBytes) {
            r.status = PassRead::TooLong;
            return r;
        }
        r.hash = qHash(QByteArrayView(block.data(), qsizetype(got)), r.hash);
        const char *p = block.data();
        qsizetype n = qsizetype(got);
        if (skip > 0) {  // the byte-order mark
            const qsizetype s = std::min(skip, n);
            p += s;
            n -= s;
            skip -= s;
        }
        if (!parser.feed(decoder.decode(p, n, first))) {
            r.status = PassRead::Nul;
            return r;
        }
        first = false;
        if (parser.stopped())
            return r;
    }
    if (!parser.feed(decoder.flush()))
        r.status = PassRead::Nul;
    return r;
}

CsvReadResult readFrom(Source &source, const QString &name, const CsvLimits &limits)
{
    Stamp stamp;
    if (!source.stamp(stamp))
        return unreadable(name, source.errorString());
    if (stamp.size > limits.maxBytes)
        return tooLarge(name, limits, Limit::Bytes);
    std::vector<char> block(size_t(std::max(limits.blockSize, 4)));

    // The byte-order mark.
    if (!source.rewind())
        return unreadable(name, source.errorString());
    Encoding encoding = Encoding::Text;
    qsizetype skip = 0;
    {
        unsigned char head[3] = {};
        qint64 headSize = 0;
        while (headSize < 3) {
            const qint64 got = source.read(reinterpret_cast<char *>(head) + headSize, 3 - headSize);
            if (got < 0)
                return unreadable(name, source.errorString());
            if (got == 0)
                break;
            headSize += got;
        }
        if (headSize >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
            skip = 3;
        } else if (headSize >= 2 && head[0] == 0xFF && head[1] == 0xFE) {
            encoding = Encoding::Utf16LE;
        } else if (headSize >= 2 && head[0] == 0xFE && head[1] == 0xFF) {
            encoding = Encoding::Utf16BE;
        }
    }

    // Pass 1: count the entries and their bytes, find an open quote; nothing is stored.
    CountSink counter;
    counter.maxEntries = limits.maxEntries;
    PassRead counted;
    {
        Parser<CountSink> parser(counter);
        counted = pass(source, encoding, skip, block, parser, limits.maxBytes);
        switch (counted.status) {
        case PassRead::ReadError:
            return unreadable(name, source.errorString());
        case PassRead::Nul:
            return notText(name);
        case PassRead::TooLong:  // the file grew while it was read
            return tooLarge(name, limits, Limit::Bytes);
        case PassRead::Done:
            break;
        }
        if (counter.stop())
            return tooLarge(name, limits, Limit::Entries);
        if (counted.bytes != stamp.size)
            return changed(name);
        if (!parser.finish())
            return refusal(QStringLiteral("The file ") + quoted(name) +
                           QStringLiteral(" ends inside a quoted field that begins on line ") +
                           QString::number(parser.openQuoteLine()) + QLatin1Char('.'));
        if (counter.stop())
            return tooLarge(name, limits, Limit::Entries);
    }
    if (!counter.data)
        return refusal(QStringLiteral("The file ") + quoted(name) +
                       QStringLiteral(" holds no data entries that Quintora can read. Entries are separated by "
                                      "commas, and the first column of each line is left empty."));

    if (limits.betweenPasses)
        limits.betweenPasses();

    // Pass 2: store into exactly reserved space. The file must be the one the first pass read:
    // the same size and time of change before and after, and the same bytes.
    Stamp now;
    if (!source.stamp(now))
        return unreadable(name, source.errorString());
    if (now != stamp)
        return changed(name);
    StoreSink store;
    store.builder.reserve(qsizetype(counter.entries), qsizetype(counter.bytes));
    Parser<StoreSink> parser(store);
    const PassRead stored = pass(source, encoding, skip, block, parser, counted.bytes);
    if (stored.status == PassRead::ReadError)
        return unreadable(name, source.errorString());
    if (stored.status != PassRead::Done || stored.bytes != counted.bytes || stored.hash != counted.hash ||
        !parser.finish() || store.builder.size() != counter.entries)
        return changed(name);
    if (!source.stamp(now))
        return unreadable(name, source.errorString());
    if (now != stamp)
        return changed(name);
    CsvReadResult result;
    result.table = store.builder.finish();
    return result;
}

} // namespace

QString decodeUtf8OrWindows1252(QByteArrayView bytes)
{
    Decoder decoder(Encoding::Text);
    // The first view may point into the decoder's buffer, which the flush reuses.
    QByteArray utf8 = decoder.decode(bytes.data(), bytes.size(), true).toByteArray();
    utf8 += decoder.flush().toByteArray();
    return QString::fromUtf8(utf8);
}

CsvReadResult readVariableDataFile(const QString &path, const QString &displayName, const CsvLimits &limits)
{
    // Only a regular file is read: opening a FIFO for reading would wait for a writer for ever,
    // so it is opened without waiting and looked at before anything is read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return unreadable(displayName, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return unreadable(displayName, QStringLiteral("It is not a regular file."));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return unreadable(displayName, file.errorString());
    }
    FileSource source(file);
    return readFrom(source, displayName, limits);
}

CsvReadResult readVariableDataBytes(QByteArrayView bytes, const QString &displayName, const CsvLimits &limits)
{
    MemorySource source(bytes);
    return readFrom(source, displayName, limits);
}

} // namespace quintora
