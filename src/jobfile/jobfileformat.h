#pragma once
// Job settings files: the current layout (45 lines), the 5.5 layout (44 lines, "," between
// table fields) and the version-2 layout (142 lines, no header). Plain values in, plain values
// out; the main window gathers and applies them through its controls.

#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>

namespace quintora {

inline constexpr int kJobRows = 128;
inline constexpr int kJobColumns = 8;   // columns 0..7 of the positions table; column 8 is separate
inline constexpr double kPointsPerCentimetre = 28.3464566929;

inline const QString kCurrentJobHeader = QStringLiteral("Quintora 6.1 Settings File. Do not alter");
inline const QString kV55JobHeader = QStringLiteral("Quintora 5.5 Settings File. Do not alter");

using PositionCells = std::array<std::array<QString, kJobColumns>, kJobRows>;

// One job as the current layout carries it.
struct JobRecord {
    QString start = QStringLiteral("1");
    QString end = QStringLiteral("500");
    QString copies = QStringLiteral("1");
    QString increment = QStringLiteral("1");
    int countDirection = 0;     // 0 up, 1 down
    int digitsIndex = 2;        // digit count - 1
    bool leadingZeros = true;
    int fontIndex = 0;
    int styleIndex = 0;
    QString fontSize = QStringLiteral("16");
    int sizeUnitIndex = 0;
    bool prefixOn = true;
    QString prefix = QStringLiteral("No. ");
    bool suffixOn = false;
    QString suffix;
    int red = 0, green = 0, blue = 0;
    int colorMenuIndex = 0;
    QString graphicLeft = QStringLiteral("0");
    QString graphicDown = QStringLiteral("0");
    QString rasterDpi = QStringLiteral("300");
    int unitIndex = 0;          // 0 inches, anything else centimetres
    int numberType = 0;
    QString skipPages = QStringLiteral("0");
    bool backgroundOnSkip = true;
    PositionCells cells;        // columns 0..7
    int micrFontIndex = 0;
    std::array<QString, kJobRows> overrideCells;      // column 8: "No" or a font name
    std::array<int, kJobRows> customFontIndex{};      // written where column 8 is not "No"
    int paperIndex = 13;
    int orientation = 1;        // 1 tall, 0 wide
    float pageHeight = 792.0f;  // points
    float pageWidth = 612.0f;   // points
    bool moreFonts = false;
    QString backgroundName;
    QString backgroundPath;
    QString comments;
    int alignment = 0;

    JobRecord();
};

enum class JobLayout { Current, V55 };

// The lines of a job file, without line ends. `pageSizeDecimal` is the decimal separator of
// lines 39 and 40 ('.' for the quick save, the locale's for the saves with a dialog).
QStringList jobFileLines(const JobRecord &job, JobLayout layout, QChar pageSizeDecimal);
// The whole file as UTF-8, every line ended by "\n".
QByteArray jobFileBytes(const JobRecord &job, JobLayout layout, QChar pageSizeDecimal);

// Page size line: points in the job unit, not rounded, with the given decimal separator.
QString pageSizeText(float points, int unitIndex, QChar decimal);
// Points per job unit as the job file counts them (72, or 28.3464566929 for centimetres).
double jobFileUnitPoints(int unitIndex);

// True when the locale writes 2.5 as "2,5".
bool isDecimalCommaLocale(const QLocale &locale = QLocale());

// Values that would break a line or split a table field are stored with an escape that files of
// the original layouts never hold (the ESC character, which no field can be typed with).
QString escapeJobText(const QString &text, QChar separator = QChar());
QString unescapeJobText(const QString &text);

// What the reader takes from a job file, line by line. Indices are the point-only conversion
// truncated toward zero (out-of-range stays out of range: the window checks against its menus).
struct JobFileContents {
    bool ok = false;
    QString error;              // set when the file is refused
    bool fullPath = false;      // lines 36.. were present
    QChar separator;            // '*' or ','
    QString start, end, copies, increment;
    long long countDirection = 0, digitsIndex = 0;
    bool leadingZeros = false;
    long long fontIndex = 0, styleIndex = 0;
    QString fontSize;
    long long sizeUnitIndex = 0;
    QString prefixSwitch;       // line 16 as text; the opener applies it last
    QString prefix;
    bool suffixOn = false;
    QString suffix;
    int red = 0, green = 0, blue = 0;   // -1: outside 0..255, the current component stays
    QString graphicLeft, graphicDown, rasterDpi;
    long long unitIndex = 0;
    long long numberType = 0;
    QString skipPages;
    bool backgroundOnSkip = false;
    PositionCells cells;
    long long micrFontIndex = 0;
    // Full path only:
    std::array<bool, kJobRows> overrideNo{};
    std::array<QString, kJobRows> overrideNoText;     // the "No" as written
    std::array<long long, kJobRows> overrideIndex{};
    long long paperIndex = 0;
    double pageHeightUnits = 0, pageWidthUnits = 0;   // in the job unit, not yet in points
    bool moreFonts = false;
    QString backgroundName, backgroundPath, comments;
    double alignment = 0;       // single precision in the original; whole values 0..2 apply
    bool alignmentPresent = false;
};

// Reads a job file's bytes. Refuses (ok = false) a file that is not text or that ends before
// line 35. `decimalComma` is the locale test taken once per opening.
JobFileContents readJobFile(const QByteArray &bytes, bool decimalComma,
                            const QLocale &locale = QLocale());

// Splits text into lines at "\r\n", "\n" or "\r"; a final line end adds no empty line.
QStringList splitJobLines(const QString &text);
// Decodes bytes as text: each valid UTF-8 sequence as UTF-8, every other byte as Windows-1252.
// Returns false for data that is not text (NUL bytes).
bool decodeJobText(const QByteArray &bytes, QString *text);

// The version-2 layout.
struct V2JobContents {
    long long fontRow = 0, styleRow = 0;
    QString fontSize, prefix, suffix, start, end, increment, copies;
    long long countDirection = 0, digitsRow = 0;
    std::array<QString, 32> left, top, add;
};
// Any text reads; missing lines are empty. Returns false for data that is not text.
bool readV2JobFile(const QByteArray &bytes, V2JobContents *out, const QLocale &locale = QLocale());

} // namespace quintora

namespace quintora {
// Writes bytes to a file atomically (the old file stays whole when anything fails, a full disk
// included); on failure *error holds the system's reason ("No space left on device").
bool writeJobFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// No job file comes near this size; a larger file is not read at all.
constexpr qint64 kMaxJobFileBytes = 64 * 1024 * 1024;
// Reads a whole job file; a file beyond `maxBytes` is refused, *error saying it is too large, and
// anything but a regular file or a file that cannot be opened with the system's reason.
bool readJobFileBytes(const QString &path, QByteArray *bytes, QString *error = nullptr,
                      qint64 maxBytes = kMaxJobFileBytes);
} // namespace quintora
