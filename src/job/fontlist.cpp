/*
 * Builds the process-wide font list. scanInstalledFonts asks fontconfig for scalable faces and
 * keeps the TrueType and CFF faces that have a file and a PostScript name, then orderedFontList
 * sorts them and drops repeated PostScript names. installedFonts keeps the first scan in a
 * function-local static. The lookups by PostScript name, by family and style, and for the
 * sans-serif row each scan that cached list linearly and return rows or pointers into it.
 */
#include "job/fontlist.h"

#include <fontconfig/fontconfig.h>

#include <QSet>

#include <algorithm>

namespace quintora {

namespace {

// A value of a multi-valued fontconfig property: the English one when the font names its
// languages, else the first.
QString pickLocalized(FcPattern *pattern, const char *object, const char *langObject)
{
    // FC_FAMILYLANG lists a language for each FC_FAMILY value in the same position, so the index
    // of "en" selects the English value; with no "en" the index stays 0.
    FcChar8 *value = nullptr;
    int chosen = 0;
    FcChar8 *lang = nullptr;
    for (int i = 0; FcPatternGetString(pattern, langObject, i, &lang) == FcResultMatch; ++i) {
        if (qstrcmp(reinterpret_cast<const char *>(lang), "en") == 0) {
            chosen = i;
            break;
        }
    }
    // When the chosen index has no value, the first value is used; with no value at all the result
    // is an empty string.
    if (FcPatternGetString(pattern, object, chosen, &value) != FcResultMatch
        && FcPatternGetString(pattern, object, 0, &value) != FcResultMatch)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// Case-insensitive first so "arial" and "Arial" sort together, then exact so the order is total:
// "Arial" comes before "arial".
int compareText(const QString &a, const QString &b)
{
    if (int c = a.compare(b, Qt::CaseInsensitive))
        return c;
    return a.compare(b, Qt::CaseSensitive);
}

} // namespace

std::vector<InstalledFont> orderedFontList(std::vector<InstalledFont> fonts)
{
    std::sort(fonts.begin(), fonts.end(), [](const InstalledFont &a, const InstalledFont &b) {
        if (int c = compareText(a.family, b.family))
            return c < 0;
        if (int c = compareText(a.style, b.style))
            return c < 0;
        if (int c = compareText(a.postscriptName, b.postscriptName))
            return c < 0;
        // Same name twice: a fixed choice of which copy stays.
        if (int c = a.file.compare(b.file))
            return c < 0;
        return a.faceIndex < b.faceIndex;
    });
    std::vector<InstalledFont> result;
    result.reserve(fonts.size());
    QSet<QString> seen;
    // Faces without a PostScript name are dropped; among faces sharing a name, the one earliest in
    // sorted order stays, so two files holding the same name keep the one whose path sorts first.
    for (auto &font : fonts) {
        if (font.postscriptName.isEmpty() || seen.contains(font.postscriptName))
            continue;
        seen.insert(font.postscriptName);
        result.push_back(std::move(font));
    }
    return result;
}

std::vector<InstalledFont> scanInstalledFonts()
{
    std::vector<InstalledFont> fonts;
    // Each call loads a fresh configuration and destroys it at the end, so each scan sees the
    // fonts installed at that moment.
    FcConfig *config = FcInitLoadConfigAndFonts();
    if (!config)
        return fonts;
    FcPattern *pattern = FcPatternCreate();
    // The pattern asks for scalable faces; the check on each face below still drops any that say
    // otherwise.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_STYLELANG,
                                            FC_POSTSCRIPT_NAME, FC_FILE, FC_INDEX, FC_FONTFORMAT,
                                            FC_SCALABLE, nullptr);
    FcFontSet *set = FcFontList(config, pattern, objects);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern *font = set->fonts[i];
            FcBool scalable = FcFalse;
            if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable)
                continue;
            FcChar8 *format = nullptr;
            if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch)
                continue;
            const QByteArray formatName(reinterpret_cast<const char *>(format));
            if (formatName != "TrueType" && formatName != "CFF")
                continue;
            int index = 0;
            FcPatternGetInteger(font, FC_INDEX, 0, &index);
            // Fontconfig keeps a variable font's named instance in the bits of the index above the
            // lowest 16.
            if (index < 0 || (index >> 16) != 0)
                continue; // a named instance of a variable font
            FcChar8 *file = nullptr;
            if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FcChar8 *psName = nullptr;
            if (FcPatternGetString(font, FC_POSTSCRIPT_NAME, 0, &psName) != FcResultMatch)
                continue;
            InstalledFont entry;
            entry.postscriptName = QString::fromUtf8(reinterpret_cast<const char *>(psName));
            entry.family = pickLocalized(font, FC_FAMILY, FC_FAMILYLANG);
            entry.style = pickLocalized(font, FC_STYLE, FC_STYLELANG);
            entry.file = QString::fromUtf8(reinterpret_cast<const char *>(file));
            entry.faceIndex = index;
            fonts.push_back(std::move(entry));
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return orderedFontList(std::move(fonts));
}

const std::vector<InstalledFont> &installedFonts()
{
    // The static is initialised once, even with concurrent first calls, so the process scans once
    // and every row and pointer into the list stays valid.
    static const std::vector<InstalledFont> fonts = scanInstalledFonts();
    return fonts;
}

int fontRowByPostscriptName(const QString &postscriptName)
{
    const auto &fonts = installedFonts();
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i].postscriptName == postscriptName)
            return int(i);
    }
    return -1;
}

const InstalledFont *fontByPostscriptName(const QString &postscriptName)
{
    const int row = fontRowByPostscriptName(postscriptName);
    return row < 0 ? nullptr : &installedFonts()[size_t(row)];
}

const InstalledFont *fontByFamilyStyle(const QString &family, const QString &style)
{
    // The first match in list order; with an empty style this is the family's face whose style
    // sorts first.
    for (const auto &font : installedFonts()) {
        if (font.family.compare(family, Qt::CaseInsensitive) != 0)
            continue;
        if (style.isEmpty() || font.style.compare(style, Qt::CaseInsensitive) == 0)
            return &font;
    }
    return nullptr;
}

int sansSerifFontRow()
{
    // The alias is resolved as fontconfig resolves a request, and the matched file and face are
    // then looked up in the cached list; a face outside the list gives -1.
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("sans-serif"));
    if (!pattern)
        return -1;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return -1;
    FcChar8 *file = nullptr;
    int index = 0;
    int row = -1;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        const QString path = QString::fromUtf8(reinterpret_cast<const char *>(file));
        const auto &fonts = installedFonts();
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i].file == path && fonts[i].faceIndex == index) {
                row = int(i);
                break;
            }
    }
    FcPatternDestroy(match);
    return row;
}

} // namespace quintora
