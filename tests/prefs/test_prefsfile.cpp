/*
 * Tests the binary preferences record codec and the files built on it. encodePrefs and decodePrefs
 * must round-trip every field, refuse any byte string that is not exactly one well-formed record,
 * and cap each text at 255 UTF-8 bytes, while prefsFontRow turns the stored float into a row. The
 * PrefsFiles fixture removes both files before each test, then checks readPrefsFile's Missing,
 * Read and Damaged states, that a failed writePrefsFile keeps the old file, and how sideFileText
 * lays out the side file.
 */
#include "prefs/prefsfile.h"
#include "prefs/prefsfolder.h"
#include "prefs/sidefile.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quintora;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Overwrites the file with raw bytes so tests can plant damaged contents; the file is closed when
// f leaves scope.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every field differs from its default, and the texts include non-ASCII characters, a comma and a
// decimal comma, so a swapped or re-encoded field would show in a round trip.
PrefsRecord unusualRecord()
{
    PrefsRecord r;
    r.unit = 1;
    r.checkUpdates = false;
    r.saveWhere = 2;
    r.specifyName = false;
    r.autoSave = true;
    r.launchPdf = false;
    r.timeStamp = true;
    r.paper = 15;
    r.font = 1234.0f;
    r.fontSize = QStringLiteral("9,5");
    r.prefixOn = false;
    r.prefix = QStringLiteral("Nº ");
    r.suffixOn = true;
    r.suffix = QStringLiteral(" -A");
    r.digits = 9;
    r.leadingZeros = false;
    r.tall = false;
    r.wide = true;
    r.width = QStringLiteral("20,5");
    r.height = QStringLiteral("12.25");
    r.folder = QStringLiteral("/home/ü/Exports, 2026");
    r.alignment = 2;
    r.quality = 2;
    r.scrollWheel = 1;
    r.magnet = 6;
    return r;
}

} // namespace

TEST(PrefsRecordCodec, DefaultRecordIsTheDocumented47Bytes)
{
    const QByteArray expected = QByteArray::fromHex(
        "0000" "01" "0000" "01000100" "000d" "00000000" "023234" "01" "044e6f2e20" "00" "00"
        "0002" "010100" "03382e35" "023131" "00" "0000" "0001" "0000" "0000");
    // A value-initialized record is compared as the default, with font row 0.
    const PrefsRecord initial{};   // font row 0
    const auto bytes = encodePrefs(initial);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 47);
    EXPECT_EQ(bytes->toHex(), expected.toHex());
    EXPECT_EQ(decodePrefs(*bytes), initial);
}

TEST(PrefsRecordCodec, EveryFieldSurvivesWriteAndRead)
{
    const PrefsRecord r = unusualRecord();
    const auto bytes = encodePrefs(r);
    ASSERT_TRUE(bytes);
    // 36 bytes plus the UTF-8 length of the six texts.
    const int texts = r.fontSize.toUtf8().size() + r.prefix.toUtf8().size() + r.suffix.toUtf8().size()
        + r.width.toUtf8().size() + r.height.toUtf8().size() + r.folder.toUtf8().size();
    // Here "Nº " and the folder with "ü" each hold a two-byte character, so characters and bytes
    // differ and the byte count is what matters.
    EXPECT_EQ(bytes->size(), 36 + texts);
    EXPECT_EQ(decodePrefs(*bytes), r);

    PrefsRecord negative;
    negative.font = -1.0f;        // no font row selected
    negative.alignment = -7;      // sign extended on the way back
    negative.magnet = -1;
    // Negative floats and small signed values must come back unchanged, and a font of -1 still
    // reads as no row.
    const auto back = decodePrefs(*encodePrefs(negative));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, negative);
    EXPECT_EQ(prefsFontRow(back->font), -1);
}

TEST(PrefsRecordCodec, TextLengthByteLimit)
{
    PrefsRecord r;
    // 255 one-byte characters is the longest text a single length byte can carry.
    r.folder = QString(255, QLatin1Char('x'));
    const auto bytes = encodePrefs(r);
    ASSERT_TRUE(bytes);
    // In this record the folder's length byte sits at offset 38.
    EXPECT_EQ(quint8(bytes->at(38)), 255);
    EXPECT_EQ(decodePrefs(*bytes)->folder, r.folder);

    r.folder = QString(256, QLatin1Char('x'));
    // One byte more cannot be encoded, so the whole record is refused rather than cut short.
    EXPECT_FALSE(encodePrefs(r));
    EXPECT_FALSE(fitsPrefsText(r.folder));
    // 128 two-byte characters are 256 bytes: it is the bytes that count.
    EXPECT_FALSE(fitsPrefsText(QString(128, QChar(0xe9))));
    // 127 two-byte characters are 254 bytes and fit.
    EXPECT_TRUE(fitsPrefsText(QString(127, QChar(0xe9))));
}

TEST(PrefsRecordCodec, FontRowTruncatesTowardZero)
{
    // 3.9 truncates to 3, and -0.5 truncates to 0, which is still a row.
    EXPECT_EQ(prefsFontRow(3.9f), 3);
    EXPECT_EQ(prefsFontRow(0.0f), 0);
    EXPECT_EQ(prefsFontRow(-0.5f), 0);
    EXPECT_EQ(prefsFontRow(-1.0f), -1);
    // 16777216 is exactly representable as a float, so it converts without loss.
    EXPECT_EQ(prefsFontRow(16777216.0f), 16777216);
    // Values that truncate below zero, such as -5, or that lie past the int range, such as 3e9,
    // give -1, the no-row value.
    EXPECT_EQ(prefsFontRow(-5.0f), -1);
    EXPECT_EQ(prefsFontRow(3e9f), -1);
}

TEST(PrefsRecordCodec, DamagedBytesGiveNothing)
{
    // Every shorter prefix, and the record with a byte added, must fail: only an exact length
    // decodes.
    const QByteArray good = *encodePrefs(unusualRecord());
    // Every truncation, and one byte too many.
    for (int n = 0; n < good.size(); ++n)
        EXPECT_FALSE(decodePrefs(good.left(n))) << "length " << n;
    EXPECT_FALSE(decodePrefs(good + '\0'));

    QByteArray badBool = *encodePrefs(defaultPrefsRecord());
    // A byte other than 0 or 1 where a boolean is stored must be refused.
    badBool[2] = char(7);
    EXPECT_FALSE(decodePrefs(badBool));

    QByteArray nanFont = *encodePrefs(defaultPrefsRecord());
    // A font field that is not a number must be refused, since no row can come from it.
    nanFont.replace(11, 4, QByteArray::fromHex("7fc00000"));
    EXPECT_FALSE(decodePrefs(nanFont));

    QByteArray badText = *encodePrefs(defaultPrefsRecord());
    badText[16] = char(0xff);   // inside "24"
    EXPECT_FALSE(decodePrefs(badText));

    // A text that ends inside a character.
    PrefsRecord cut;
    cut.height = QStringLiteral("x");
    QByteArray cutBytes = *encodePrefs(cut);
    // Offset 36 is the height's single byte; a two-byte lead byte with nothing after it leaves the
    // text unfinished.
    cutBytes[36] = char(0xce);
    EXPECT_FALSE(decodePrefs(cutBytes));

    // A length byte that runs past the end.
    QByteArray longLength = *encodePrefs(defaultPrefsRecord());
    // A length of 200 at the folder's length byte asks for more bytes than remain.
    longLength[38] = char(200);
    EXPECT_FALSE(decodePrefs(longLength));

    // Random bytes of every length never crash and almost never decode.
    quint32 seed = 12345;
    // A fixed seed and a linear congruential step make the junk the same on every run, with the
    // high byte of each state appended.
    for (int n = 0; n < 300; ++n) {
        QByteArray junk;
        for (int i = 0; i < n; ++i) {
            seed = seed * 1664525u + 1013904223u;
            junk.append(char(seed >> 24));
        }
        // Anything that does decode must re-encode to the very same bytes, so decoding loses
        // nothing.
        if (const auto record = decodePrefs(junk))
            EXPECT_EQ(encodePrefs(*record), junk);
    }

    // A text that begins with U+FEFF keeps it.
    PrefsRecord bom;
    // The byte order mark is kept as part of the text, not stripped.
    bom.prefix = QStringLiteral("\uFEFFNo. ");
    EXPECT_EQ(decodePrefs(*encodePrefs(bom)), bom);
}

class PrefsFiles : public ::testing::Test {
protected:
    // Both files are removed so every test starts from the Missing state.
    void SetUp() override
    {
        QFile::remove(prefsFilePath());
        QFile::remove(sideFilePath());
    }
};

TEST_F(PrefsFiles, FolderIsCreatedAndFilesAreNamed)
{
    const QString folder = preferencesFolder();
    // preferencesFolder must give a path; only the file names are fixed.
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(prefsFilePath().endsWith(QStringLiteral("/QuintoraPrefs8")));
    EXPECT_TRUE(sideFilePath().endsWith(QStringLiteral("/QX_PDF_FilePath")));
}

TEST_F(PrefsFiles, ReadWriteAndDamage)
{
    // No file gives Missing, which loadPrefs handles apart from Damaged.
    EXPECT_EQ(readPrefsFile().state, PrefsFileState::Missing);

    QString error;
    ASSERT_TRUE(writePrefsFile(unusualRecord(), prefsFilePath(), &error)) << error.toStdString();
    auto read = readPrefsFile();
    EXPECT_EQ(read.state, PrefsFileState::Read);
    EXPECT_EQ(read.record, unusualRecord());

    // Saving twice without a change gives identical files.
    const QByteArray first = fileBytes(prefsFilePath());
    // The overload without a path writes to prefsFilePath.
    ASSERT_TRUE(writePrefsFile(unusualRecord()));
    EXPECT_EQ(fileBytes(prefsFilePath()), first);

    // A 20-byte prefix of a valid record and a 5000-byte run are both Damaged, and a Damaged read
    // still hands back the default record.
    writeBytes(prefsFilePath(), first.left(20));
    read = readPrefsFile();
    EXPECT_EQ(read.state, PrefsFileState::Damaged);
    EXPECT_EQ(read.record, defaultPrefsRecord());

    writeBytes(prefsFilePath(), QByteArray(5000, 'z'));
    EXPECT_EQ(readPrefsFile().state, PrefsFileState::Damaged);
}

TEST_F(PrefsFiles, FailedWriteKeepsTheOldFile)
{
    ASSERT_TRUE(writePrefsFile(defaultPrefsRecord()));
    const QByteArray before = fileBytes(prefsFilePath());

    PrefsRecord tooLong;
    // 300 characters exceed the 255-byte limit, so encoding fails before the file is touched and
    // the old bytes stay.
    tooLong.folder = QString(300, QLatin1Char('a'));
    QString error;
    EXPECT_FALSE(writePrefsFile(tooLong, prefsFilePath(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(prefsFilePath()), before);

    // A path inside a folder that does not exist also fails.
    EXPECT_FALSE(writePrefsFile(defaultPrefsRecord(), QStringLiteral("/nonexistent-dir/QuintoraPrefs8"), &error));
}

TEST_F(PrefsFiles, SideFile)
{
    SideFileContent content;
    // Each field is followed by the separator: folder, fileinc, six names and six paths, 14 in
    // all; with empty texts and fileinc 0 that is 15 characters.
    content.names = QStringList(6, QString());
    content.paths = QStringList(6, QString());
    EXPECT_EQ(sideFileText(content, QLatin1Char(',')), QStringLiteral(",0,,,,,,,,,,,,,"));
    EXPECT_EQ(sideFileText(content, QLatin1Char(',')).size(), 15);

    content.customFolder = QStringLiteral("/home/a/PDFs");
    // The custom folder is the first field.
    ASSERT_TRUE(writeSideFile(content, QLatin1Char(',')));
    EXPECT_EQ(fileBytes(sideFilePath()), QByteArray("/home/a/PDFs,0,,,,,,,,,,,,,"));

    // Short lists count as empty entries; the separator is the caller's.
    SideFileContent partial;
    // One name and two paths are padded with empty entries up to six each, and '*' separates
    // throughout.
    partial.fileinc = 2;
    partial.names = {QStringLiteral("a.qx5")};
    partial.paths = {QStringLiteral("/x/a.qx5"), QStringLiteral("/x/b.qx5")};
    EXPECT_EQ(sideFileText(partial, QLatin1Char('*')),
              QStringLiteral("*2*a.qx5******/x/a.qx5*/x/b.qx5*****"));
}
