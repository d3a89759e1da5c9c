#pragma once
// The preferences file "QuintoraPrefs8": one binary record of 25 fields, no header.
// 16-bit integers and the single are big-endian, a Boolean is one byte (1 or 0), a text is one
// length byte followed by that many bytes of UTF-8. The record is replaced whole on every save.

#include <QByteArray>
#include <QString>
#include <optional>

namespace quintora {

struct PrefsRecord {
    qint16 unit = 0;             //  1 scalepopup: 0 inches, 1 centimetres
    bool checkUpdates = true;    //  2 CheckBox1
    qint16 saveWhere = 0;        //  3 savewhere
    bool specifyName = true;     //  4 specifynamecheck
    bool autoSave = false;       //  5 autosaveradial
    bool launchPdf = true;       //  6 launchpdfcheck
    bool timeStamp = false;      //  7 timestampcheck
    qint16 paper = 13;           //  8 defaultpapersize ("US Letter")
    float font = 0.0f;           //  9 prefsfontmenu row, -1 with no row
    QString fontSize = QStringLiteral("24");   // 10 preffontsize
    bool prefixOn = true;        // 11 CheckBoxpreface
    QString prefix = QStringLiteral("No. ");   // 12 prefacefield
    bool suffixOn = false;       // 13 CheckBoxSuffix
    QString suffix;              // 14 suffixfield
    qint16 digits = 2;           // 15 zeropopup
    bool leadingZeros = true;    // 16 zerobox
    bool tall = true;            // 17 tallbutton
    bool wide = false;           // 18 widebutton
    QString width = QStringLiteral("8.5");     // 19 pwidth
    QString height = QStringLiteral("11");     // 20 pheight
    QString folder;              // 21 filepathname
    qint16 alignment = 0;        // 22 AlignmentPref
    qint16 quality = 1;          // 23 ResolutionPopupMenu
    qint16 scrollWheel = 0;      // 24 scrollPopUp
    qint16 magnet = 0;           // 25 magPopUp

    bool operator==(const PrefsRecord &) const = default;
};

// The defaults: written when there is no file, given for a damaged one and by Restore Defaults.
// The members' initial values, with the font that fontconfig matches for "sans-serif" (a plain
// font row 0 is the first of a sorted list, a bold serif face on many systems).
PrefsRecord defaultPrefsRecord();

// A text fits its length byte when its UTF-8 form is at most 255 bytes.
constexpr int prefsTextLimit = 255;
bool fitsPrefsText(const QString &text);

// The bytes of a record; nothing when one of its texts does not fit its length byte (it is never
// written with a wrong length).
std::optional<QByteArray> encodePrefs(const PrefsRecord &record);

// The record in a file's bytes; nothing when they are short, run on past field 25, hold a
// Boolean other than 0 or 1, a font row that is not a number, or text that is not UTF-8.
std::optional<PrefsRecord> decodePrefs(const QByteArray &bytes);

// Field 9 as a font row: truncated toward zero; -1 (no row) when out of any menu's reach.
int prefsFontRow(float stored);

// The file in the Preferences folder.
QString prefsFilePath();

enum class PrefsFileState { Missing, Read, Damaged };
struct PrefsFileRead {
    PrefsFileState state = PrefsFileState::Missing;
    PrefsRecord record;          // defaultPrefsRecord() unless state is Read
};
PrefsFileRead readPrefsFile(const QString &path = prefsFilePath());

// Writes the record atomically (the old file stays whole on any failure). On failure returns
// false and puts a message for the user into *error.
bool writePrefsFile(const PrefsRecord &record, const QString &path = prefsFilePath(),
                    QString *error = nullptr);

} // namespace quintora
