/*
 * Turns NumberListSettings into the text of a number list and the figures the settings page shows.
 * writeNumberList walks a NumberRun by 1-based ordinal and writes each number copies times, each
 * time as prefix, masked number, suffix and delimiter. It puts an audit entry after every
 * auditEvery number entries. Text collects in a std::string that goes to the device whenever it
 * reaches BufferSize. numberListEntries builds the same NumberRun and wholeCopies, so the count
 * the caller checks matches the writer's loop.
 */
#include "vardata/numberlist.h"

#include "job/jobmodel.h"
#include "ui/numberformat.h"

#include <QDir>
#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace quintora {

namespace {

// The buffer is flushed after the entry that reaches this size, so it can exceed it by one entry.
constexpr std::size_t BufferSize = 64 * 1024;
// Below 2^53 every whole double converts to int64 exactly, and its negation cannot overflow.
constexpr double ExactLimit = 9007199254740992.0;  // 2^53

// v written with at least `digits` digits, as zeroPadded writes it, straight into out.
void appendMasked(std::string &out, double v, int digits)
{
    // Fast path for whole numbers: zeros pad only the digits and the sign goes before them. For
    // example, -42 with 5 digits gives "-00042". Fractions, infinities, NaN and magnitudes of 2^53
    // or more go to zeroPadded instead.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < ExactLimit) {
        const std::int64_t whole = std::int64_t(v);
        const std::uint64_t magnitude = whole < 0 ? std::uint64_t(-whole) : std::uint64_t(whole);
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
        const int len = int(r.ptr - buf);
        if (whole < 0)
            out.push_back('-');
        if (digits > len)
            out.append(std::size_t(digits - len), '0');
        out.append(buf, std::size_t(len));
        return;
    }
    const QByteArray text = zeroPadded(v, digits).toUtf8();
    out.append(text.constData(), std::size_t(text.size()));
}

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

// Rows follow the delimiter menu filled in wireVariableData: 0 comma, 1 space, 2 star, 3 line end.
QByteArray numberListDelimiter(int row)
{
    switch (row) {
    case 1:
        return QByteArray(" ");
    case 2:
        return QByteArray("*");
    case 3:
        return QByteArray("\n");
    default:
        return QByteArray(",");
    }
}

// Uses appendMasked, the writer's formatting, so the sample reads exactly as the written audit
// entries.
QString auditEntry(const NumberListSettings &settings, double a)
{
    if (!settings.auditNumber)
        return settings.auditPrefix + settings.auditSuffix;
    std::string number;
    appendMasked(number, a, settings.auditDigits);
    return settings.auditPrefix + QString::fromLatin1(number.data(), qsizetype(number.size())) + settings.auditSuffix;
}

// The sample is the first audit entry, whose audit number is auditStart.
QString auditSample(const NumberListSettings &settings)
{
    if (!settings.audit)
        return QStringLiteral("No Audit Data");
    return auditEntry(settings, settings.auditStart);
}

// Start and end that are not finite count as 0. The run counts up only when end lies above start,
// so equal ends count down. Copies of 0 or less give 0; otherwise the run's count is multiplied by
// the copies, e.g. 500 numbers times 2 copies give 1000.
double numberListEntries(const NumberListSettings &s)
{
    const double start = std::isfinite(s.start) ? s.start : 0;
    const double end = std::isfinite(s.end) ? s.end : 0;
    const NumberRun run(start, end, s.increment, end - start > 0 ? CountDirection::Up : CountDirection::Down);
    const double copies = wholeCopies(s.copies);
    return copies > 0 ? run.count() * copies : 0;
}

QString numberListWrittenLogLine(const QString &path)
{
    return QStringLiteral("Exported number list: %1").arg(QDir::toNativeSeparators(path));
}

NumberListResult writeNumberList(const NumberListSettings &s, QIODevice &device, const ExportProgress &progress)
{
    NumberListResult result;
    const double start = std::isfinite(s.start) ? s.start : 0;
    const double end = std::isfinite(s.end) ? s.end : 0;
    const NumberRun run(start, end, s.increment, end - start > 0 ? CountDirection::Up : CountDirection::Down);
    const double copies = wholeCopies(s.copies);
    const std::string prefix = utf8(s.prefix);
    const std::string suffix = utf8(s.suffix);
    const QByteArray delimiterBytes = numberListDelimiter(s.delimiter);
    const std::string delimiter(delimiterBytes.constData(), std::size_t(delimiterBytes.size()));
    // Only a whole number of at least 1 ever equals the count of number entries.
    const bool audits = s.audit && std::isfinite(s.auditEvery) && s.auditEvery >= 1 &&
                        s.auditEvery == std::trunc(s.auditEvery);
    const double every = audits ? s.auditEvery : 0;
    const std::string auditPrefix = utf8(s.auditPrefix);
    const std::string auditSuffix = utf8(s.auditSuffix);

    std::string buffer;
    buffer.reserve(BufferSize + 256);
    // A short write is no failure yet: the rest is written again, so that a full disk fails with
    // its own reason on the device.
    auto flush = [&] {
        // Once a write has failed, later flushes write nothing more.
        if (buffer.empty() || !result.ok)
            return;
        const qint64 size = qint64(buffer.size());
        for (qint64 done = 0; done < size;) {
            const qint64 n = device.write(buffer.data() + done, size - done);
            if (n <= 0) {
                result.ok = false;
                break;
            }
            done += n;
        }
        result.bytes += std::int64_t(buffer.size());
        buffer.clear();
    };

    // A missing stop flag means the run is never stopped.
    auto stopped = [&] { return progress.stop && progress.stop->load(std::memory_order_relaxed); };
    double sinceAudit = 0;
    double auditPoints = 0;
    // With no copies the count is 0 and the loop writes nothing.
    const double count = copies > 0 ? run.count() : 0;
    if (progress.started)
        progress.started();
    double nextReport = 1;  // the ordinal at which the next tenth begins
    for (double k = 1; k <= count && result.ok; ++k) {
        // Reports each tenth once, capped at 90. With count 25: k = 1 reports 0 and sets
        // nextReport to ceil(2.5) + 1 = 4. Then k = 4 gives floor(3 / 25 * 10) = 1, reporting 10
        // and setting nextReport to 6.
        if (progress.percent && k >= nextReport) {
            const int tenth = std::min(9, int(std::floor((k - 1) / count * 10)));
            progress.percent(tenth * 10);
            nextReport = std::ceil((tenth + 1) * count / 10) + 1;
        }
        const double n = run.number(k);
        ++result.numbers;
        for (double c = 0; c < copies && result.ok; ++c) {
            // A stop returns before the final flush, so the entries still in the buffer are never
            // written.
            if (stopped()) {
                result.stopped = true;
                return result;
            }
            buffer += prefix;
            appendMasked(buffer, n, s.digits);
            buffer += suffix;
            buffer += delimiter;
            ++result.entries;
            // sinceAudit counts number entries including copies. With every 100 and 2 copies, an
            // audit entry follows each 50 distinct numbers. The audit number is computed from
            // auditPoints as start + points × step, not accumulated, so it does not drift. Audit
            // entries are not counted in sinceAudit.
            if (audits && ++sinceAudit == every) {
                buffer += auditPrefix;
                if (s.auditNumber)
                    appendMasked(buffer, s.auditStart + auditPoints * s.auditStep, s.auditDigits);
                buffer += auditSuffix;
                buffer += delimiter;
                ++result.entries;
                ++auditPoints;
                sinceAudit = 0;
            }
            if (buffer.size() >= BufferSize)
                flush();
        }
    }
    // Writes the last partial buffer.
    flush();
    return result;
}

} // namespace quintora
