#pragma once
// The installed scalable fonts, in one fixed order shared by every font menu, the job and
// preferences files (which store rows of it) and the PDF layer (which embeds from it).

#include <QString>
#include <vector>

namespace quintora {

struct InstalledFont {
    QString postscriptName;
    QString family;
    QString style;
    QString file;       // the font file
    int faceIndex = 0;  // the face inside the file (collections)

    friend bool operator==(const InstalledFont &, const InstalledFont &) = default;
};

// Every installed scalable TrueType or CFF face, asked of fontconfig once per process: sorted by
// family, then style, then PostScript name (each case-insensitively, then exactly), and with a
// PostScript name that occurs more than once kept only at its first place. Faces without a
// PostScript name and named instances of variable fonts are left out: the PDF layer could not
// name or embed them.
const std::vector<InstalledFont> &installedFonts();

// A fresh query of fontconfig in the same order (installedFonts() keeps the first result).
std::vector<InstalledFont> scanInstalledFonts();

// Puts raw entries into the list's order and drops the duplicates, as described above.
std::vector<InstalledFont> orderedFontList(std::vector<InstalledFont> fonts);

// Row in installedFonts() of the face fontconfig matches for "sans-serif" (the first start's
// preferred font), or -1 when it is not in the list.
int sansSerifFontRow();

// Row of the font with this PostScript name (exact match) in installedFonts(), or -1.
int fontRowByPostscriptName(const QString &postscriptName);
const InstalledFont *fontByPostscriptName(const QString &postscriptName);

// The font of this family (case-insensitive) and style (case-insensitive). An empty style takes
// the family's first face in list order. nullptr when there is none.
const InstalledFont *fontByFamilyStyle(const QString &family, const QString &style = QString());

} // namespace quintora
