/*
 * Reads and writes the preferences record as a fixed sequence of big-endian fields. Writer appends
 * each field to a byte array, and Reader consumes the fields in the same order, so encodePrefs and
 * decodePrefs must list them identically. Reader's ok flag is sticky: after the first short,
 * malformed or non-finite field, every later read returns a default and decodePrefs rejects the
 * whole record. readPrefsFile and writePrefsFile wrap this codec with the file path, the default
 * record and messages for the user.
 */
#include "prefs/prefsfile.h"

#include "job/fontlist.h"
#include "prefs/prefsfolder.h"
#include "ui/safefile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <cmath>
#include <cstring>

namespace quintora {

namespace {

class Writer {
public:
    void i16(qint16 v)
    {
        // The value's bits are taken as unsigned and written high byte first, so -2 becomes 0xFF
        // 0xFE.
        const auto u = quint16(v);
        bytes.append(char(u >> 8));
        bytes.append(char(u & 0xff));
    }
    void boolean(bool v) { bytes.append(v ? char(1) : char(0)); }
    void single(float v)
    {
        quint32 u;
        // The float's raw bits go out high byte first, so the file does not depend on the host's
        // byte order.
        std::memcpy(&u, &v, 4);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((u >> shift) & 0xff));
    }
    bool text(const QString &v)
    {
        const QByteArray utf8 = v.toUtf8();
        // Nothing is appended for a text whose UTF-8 form exceeds 255 bytes, so the length byte
        // never wraps.
        if (utf8.size() > prefsTextLimit)
            return false;
        bytes.append(char(quint8(utf8.size())));
        bytes.append(utf8);
        return true;
    }
    QByteArray bytes;
};

class Reader {
public:
    explicit Reader(const QByteArray &b) : bytes(b) {}
    // Once false, this stays false, and take refuses every further read.
    bool ok = true;

    qint16 i16()
    {
        if (!take(2))
            return 0;
        return qint16(quint16(byte(pos - 2)) << 8 | byte(pos - 1));
    }
    bool boolean()
    {
        if (!take(1))
            return false;
        const quint8 v = byte(pos - 1);
        // A byte above 1 marks the record damaged, although it still reads as false here.
        if (v > 1)
            ok = false;
        return v == 1;
    }
    float single()
    {
        if (!take(4))
            return 0.0f;
        quint32 u = 0;
        for (int i = 4; i >= 1; --i)
            u = u << 8 | byte(pos - i);
        float v;
        std::memcpy(&v, &u, 4);
        // NaN or an infinity marks the record damaged.
        if (!std::isfinite(v))
            ok = false;
        return v;
    }
    QString text()
    {
        if (!take(1))
            return QString();
        // The length byte is unsigned, so 0 to 255 bytes follow; 0 gives an empty text.
        const int n = byte(pos - 1);
        if (!take(n))
            return QString();
        // A leading U+FEFF belongs to the text: keep it.
        QStringDecoder decode(QStringDecoder::Utf8,
                              QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString s = decode(QByteArrayView(bytes).sliced(pos - n, n));
        // Invalid UTF-8 still yields a string, but the whole record is then rejected.
        if (decode.hasError())
            ok = false;
        return s;
    }
    // decodePrefs uses this to reject any bytes left after the last field.
    bool atEnd() const { return pos == bytes.size(); }

private:
    bool take(int n)
    {
        // This also fails every read after an earlier failure, so a short file is never read on
        // from the middle.
        if (!ok || pos + n > bytes.size()) {
            ok = false;
            return false;
        }
        pos += n;
        return true;
    }
    quint8 byte(qsizetype i) const { return quint8(bytes[i]); }
    const QByteArray &bytes;
    qsizetype pos = 0;
};

} // namespace

bool fitsPrefsText(const QString &text) { return text.toUtf8().size() <= prefsTextLimit; }

std::optional<QByteArray> encodePrefs(const PrefsRecord &r)
{
    Writer w;
    w.i16(r.unit);
    w.boolean(r.checkUpdates);
    w.i16(r.saveWhere);
    w.boolean(r.specifyName);
    w.boolean(r.autoSave);
    w.boolean(r.launchPdf);
    w.boolean(r.timeStamp);
    w.i16(r.paper);
    w.single(r.font);
    // Each text is written before fits is tested, so an earlier overflow does not skip later
    // writes; any overflow discards all the bytes at the end.
    bool fits = w.text(r.fontSize);
    w.boolean(r.prefixOn);
    fits = w.text(r.prefix) && fits;
    w.boolean(r.suffixOn);
    fits = w.text(r.suffix) && fits;
    w.i16(r.digits);
    w.boolean(r.leadingZeros);
    w.boolean(r.tall);
    w.boolean(r.wide);
    fits = w.text(r.width) && fits;
    fits = w.text(r.height) && fits;
    fits = w.text(r.folder) && fits;
    w.i16(r.alignment);
    w.i16(r.quality);
    w.i16(r.scrollWheel);
    w.i16(r.magnet);
    if (!fits)
        return std::nullopt;
    return w.bytes;
}

std::optional<PrefsRecord> decodePrefs(const QByteArray &bytes)
{
    // Fields are read in encodePrefs' order; after a failure midway, the remaining fields are
    // defaults, but the record is rejected anyway.
    Reader in(bytes);
    PrefsRecord r;
    r.unit = in.i16();
    r.checkUpdates = in.boolean();
    r.saveWhere = in.i16();
    r.specifyName = in.boolean();
    r.autoSave = in.boolean();
    r.launchPdf = in.boolean();
    r.timeStamp = in.boolean();
    r.paper = in.i16();
    r.font = in.single();
    r.fontSize = in.text();
    r.prefixOn = in.boolean();
    r.prefix = in.text();
    r.suffixOn = in.boolean();
    r.suffix = in.text();
    r.digits = in.i16();
    r.leadingZeros = in.boolean();
    r.tall = in.boolean();
    r.wide = in.boolean();
    r.width = in.text();
    r.height = in.text();
    r.folder = in.text();
    r.alignment = in.i16();
    r.quality = in.i16();
    r.scrollWheel = in.i16();
    r.magnet = in.i16();
    // Leftover trailing bytes count as damage, as does any failed field.
    if (!in.ok || !in.atEnd())
        return std::nullopt;
    return r;
}

int prefsFontRow(float stored)
{
    // For example, 3.7 gives 3 and -0.9 gives 0, while -2, NaN and the infinities give -1. The
    // upper bound keeps int(t) in range.
    const float t = std::trunc(stored);
    if (!std::isfinite(t) || t < -1.0f || t > 16777216.0f)
        return -1;
    return int(t);
}

QString prefsFilePath()
{
    const QString folder = preferencesFolder();
    if (folder.isEmpty())
        return QString();
    // The result is empty when the folder is unavailable: readPrefsFile treats that as Missing,
    // and writePrefsFile reports it as a failure.
    return QDir(folder).filePath(QStringLiteral("QuintoraPrefs8"));
}

PrefsRecord defaultPrefsRecord()
{
    PrefsRecord record;
    if (const int sans = sansSerifFontRow(); sans >= 0)
        record.font = float(sans);
    return record;
}

PrefsFileRead readPrefsFile(const QString &path)
{
    PrefsFileRead result;
    // Every outcome except a good read leaves this default record in place.
    result.record = defaultPrefsRecord();
    if (path.isEmpty() || !QFile::exists(path))
        return result;
    // From here on, any failure, including a file that will not open, counts as Damaged rather
    // than Missing.
    result.state = PrefsFileState::Damaged;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    // A record is at most 36 + 6 * 255 bytes; anything longer is not one.
    const QByteArray bytes = file.read(36 + 6 * prefsTextLimit + 1);
    // Reading one byte past the longest possible record makes an overlong file fail atEnd instead
    // of decoding as its first part.
    if (auto record = decodePrefs(bytes)) {
        result.state = PrefsFileState::Read;
        result.record = *record;
    }
    return result;
}

bool writePrefsFile(const PrefsRecord &record, const QString &path, QString *error)
{
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    const auto bytes = encodePrefs(record);
    // The text lengths are checked before the path, so an overlong text is reported even when
    // there is no folder.
    if (!bytes)
        return fail(QStringLiteral("The preferences could not be saved because a text is longer than 255 bytes."));
    if (path.isEmpty())
        return fail(QStringLiteral("The preferences could not be saved because the Preferences folder is not available."));
    QString reason;
    if (!writeFileSafely(path, *bytes, &reason))
        return fail(QStringLiteral("The preferences could not be saved to \u201C%1\u201D: %2")
                        .arg(QDir::toNativeSeparators(path), reason));
    return true;
}

} // namespace quintora
