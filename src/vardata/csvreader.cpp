#include "vardata/csvreader.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace quintora {

namespace {

// Where the bytes come from; each pass rewinds and reads the blocks again.
class Source {
public:
    virtual ~Source() = default;
    virtual bool rewind() = 0;
    // Bytes read into buf (0 at the end), -1 on an error.
    virtual qint64 read(char *buf, qint64 max) = 0;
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

private:
    QByteArrayView bytes_;
    qint64 pos_ = 0;
};

class FileSource : public Source {
public:
    explicit FileSource(QFile &file) : file_(file) {}
    bool rewind() override { return file_.seek(0); }
    qint64 read(char *buf, qint64 max) override { return file_.read(buf, max); }
    QString errorString() const override { return file_.errorString(); }

private:
    QFile &file_;
};

enum class Encoding { Utf8, Windows1252, Utf16LE, Utf16BE };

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

// Strict UTF-8 validation carried across blocks (no overlongs, surrogates or values past
// U+10FFFF); also notes NUL bytes.
class Utf8Check {
public:
    void feed(const unsigned char *p, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned char b = p[i];
            if (b == 0)
                nul = true;
            if (need_ == 0) {
                if (b < 0x80)
                    continue;
                if (b >= 0xC2 && b <= 0xDF) {
                    need_ = 1;
                } else if (b >= 0xE0 && b <= 0xEF) {
                    need_ = 2;
                    lo_ = b == 0xE0 ? 0xA0 : 0x80;
                    hi_ = b == 0xED ? 0x9F : 0xBF;
                    continue;
                } else if (b >= 0xF0 && b <= 0xF4) {
                    need_ = 3;
                    lo_ = b == 0xF0 ? 0x90 : 0x80;
                    hi_ = b == 0xF4 ? 0x8F : 0xBF;
                    continue;
                } else {
                    valid = false;
                    continue;
                }
                lo_ = 0x80;
                hi_ = 0xBF;
                continue;
            }
            if (b < lo_ || b > hi_) {
                valid = false;
                need_ = 0;
                --i;  // look at this byte again as a lead byte
                continue;
            }
            --need_;
            lo_ = 0x80;
            hi_ = 0xBF;
        }
    }
    void finish()
    {
        if (need_ != 0)
            valid = false;
    }
    bool valid = true;
    bool nul = false;

private:
    int need_ = 0;
    unsigned char lo_ = 0x80, hi_ = 0xBF;
};

// Turns the file's blocks into UTF-8 chunks, whatever the encoding.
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
        switch (encoding_) {
        case Encoding::Utf8:
            return QByteArrayView(p, n);
        case Encoding::Windows1252: {
            const auto &table = cp1252Table();
            scratch_.resize(n * 3);
            char *out = scratch_.data();
            for (qsizetype i = 0; i < n; ++i) {
                const Utf8Bytes &e = table[static_cast<unsigned char>(p[i])];
                out[0] = e.b[0];
                if (e.n > 1) {
                    out[1] = e.b[1];
                    if (e.n > 2)
                        out[2] = e.b[2];
                }
                out += e.n;
            }
            return QByteArrayView(scratch_.constData(), out - scratch_.constData());
        }
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: {
            QString text = utf16_.decode(QByteArrayView(p, n));
            if (first && text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
            scratch_ = text.toUtf8();
            return QByteArrayView(scratch_);
        }
        }
        return {};
    }
    QByteArrayView flush()
    {
        if (encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE) {
            scratch_ = QString(utf16_.decode(QByteArrayView())).toUtf8();
            return QByteArrayView(scratch_);
        }
        return {};
    }

private:
    Encoding encoding_;
    QStringDecoder utf16_;
    QByteArray scratch_;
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

struct CountSink {
    std::int64_t entries = 0;
    std::int64_t bytes = 0;
    std::int64_t maxEntries = 0;
    void part(QByteArrayView v) { bytes += v.size(); }
    void end() { ++entries; }
    bool stop() const { return entries > maxEntries; }
};

struct StoreSink {
    VariableDataTable::Builder builder;
    void part(QByteArrayView v) { builder.appendPart(v); }
    void end() { builder.endEntry(); }
    bool stop() const { return false; }
};

QString quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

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

CsvReadResult tooLarge(const QString &name, const CsvLimits &limits)
{
    return refusal(QStringLiteral("The file ") + quoted(name) +
                   QStringLiteral(" is too large: variable data holds at most ") + groupedCount(limits.maxEntries) +
                   QStringLiteral(" entries."));
}

// Runs one decoding pass over the source into the parser. Returns false on a read error or a
// NUL character (nul tells which).
template <class Sink>
bool pass(Source &source, Encoding encoding, qsizetype skip, std::vector<char> &block, Parser<Sink> &parser,
          bool &readError, bool &nul)
{
    readError = false;
    nul = false;
    if (!source.rewind()) {
        readError = true;
        return false;
    }
    Decoder decoder(encoding);
    bool first = true;
    for (;;) {
        const qint64 got = source.read(block.data(), qint64(block.size()));
        if (got < 0) {
            readError = true;
            return false;
        }
        if (got == 0)
            break;
        const char *p = block.data();
        qsizetype n = qsizetype(got);
        if (skip > 0) {  // the byte-order mark, which the first block holds whole
            const qsizetype s = std::min(skip, n);
            p += s;
            n -= s;
            skip -= s;
        }
        if (!parser.feed(decoder.decode(p, n, first))) {
            nul = true;
            return false;
        }
        first = false;
        if (parser.stopped())
            return true;
    }
    if (!parser.feed(decoder.flush())) {
        nul = true;
        return false;
    }
    return true;
}

CsvReadResult readFrom(Source &source, qint64 size, const QString &name, const CsvLimits &limits)
{
    if (size > limits.maxBytes)
        return tooLarge(name, limits);
    std::vector<char> block(size_t(std::max(limits.blockSize, 4)));

    // Pass 1: the byte-order mark, NUL bytes, and whether the whole file is valid UTF-8.
    if (!source.rewind())
        return unreadable(name, source.errorString());
    Encoding encoding = Encoding::Utf8;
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
    if (encoding == Encoding::Utf8) {
        if (!source.rewind())
            return unreadable(name, source.errorString());
        Utf8Check check;
        qsizetype toSkip = skip;
        qint64 total = 0;
        for (;;) {
            const qint64 got = source.read(block.data(), qint64(block.size()));
            if (got < 0)
                return unreadable(name, source.errorString());
            if (got == 0)
                break;
            total += got;
            if (total > limits.maxBytes)  // the file grew while it was read
                return tooLarge(name, limits);
            const qsizetype s = std::min<qsizetype>(toSkip, qsizetype(got));
            toSkip -= s;
            check.feed(reinterpret_cast<const unsigned char *>(block.data()) + s, qsizetype(got) - s);
            if (check.nul)
                break;
        }
        check.finish();
        if (check.nul)
            return refusal(QStringLiteral("The file ") + quoted(name) + QStringLiteral(" is not a text file."));
        if (!check.valid)
            encoding = Encoding::Windows1252;
    }

    // Pass 2: count the entries and their bytes, find an open quote; nothing is stored.
    bool readError = false, nul = false;
    CountSink counter;
    counter.maxEntries = limits.maxEntries;
    {
        Parser<CountSink> parser(counter);
        if (!pass(source, encoding, skip, block, parser, readError, nul)) {
            if (readError)
                return unreadable(name, source.errorString());
            return refusal(QStringLiteral("The file ") + quoted(name) + QStringLiteral(" is not a text file."));
        }
        if (counter.stop())
            return tooLarge(name, limits);
        if (!parser.finish())
            return refusal(QStringLiteral("The file ") + quoted(name) +
                           QStringLiteral(" ends inside a quoted field that begins on line ") +
                           QString::number(parser.openQuoteLine()) + QLatin1Char('.'));
        if (counter.stop())
            return tooLarge(name, limits);
    }

    // Pass 3: store into exactly reserved space.
    StoreSink store;
    store.builder.reserve(qsizetype(counter.entries), qsizetype(counter.bytes));
    Parser<StoreSink> parser(store);
    if (!pass(source, encoding, skip, block, parser, readError, nul) || !parser.finish()) {
        // The file changed between the passes.
        return unreadable(name, readError ? source.errorString() : QString());
    }
    if (store.builder.size() != counter.entries)
        return unreadable(name, QString());
    CsvReadResult result;
    result.table = store.builder.finish();
    return result;
}

} // namespace

QString groupedCount(std::int64_t value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

CsvReadResult readVariableDataFile(const QString &path, const QString &displayName, const CsvLimits &limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(displayName, file.errorString());
    FileSource source(file);
    return readFrom(source, file.size(), displayName, limits);
}

CsvReadResult readVariableDataBytes(QByteArrayView bytes, const QString &displayName, const CsvLimits &limits)
{
    MemorySource source(bytes);
    return readFrom(source, bytes.size(), displayName, limits);
}

} // namespace quintora
