#pragma once
// Which installed font draws each character of a text. A text is set in its job font; a run of
// characters that font lacks is set in the font fontconfig picks for them (the installed font
// nearest the job font's family, weight and slant that has the character). The PDF export and
// the page renderer both split texts here, so the preview and the PDF use the same fonts.
//
// Everything is cached for the life of the process (coverage per font, the pick per font and
// character) and may be asked from any thread.

#include "job/fontlist.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace quintora {

// A stretch of text [start, start + length) in UTF-16 units, set in one font: nullptr is the
// text's own font.
struct FontRun {
    qsizetype start = 0;
    qsizetype length = 0;
    const InstalledFont *font = nullptr;
    friend bool operator==(const FontRun &, const FontRun &) = default;
};

// Whether the font maps c to a glyph of its own.
bool fontHasCharacter(const InstalledFont &font, char32_t c);

// The installed font that draws c for a text set in font: font itself when it has c, else
// fontconfig's nearest installed font that has it; nullptr when no installed font has c.
const InstalledFont *fontForCharacter(const InstalledFont &font, char32_t c);

// Whether any installed font has c. Characters that print nothing (controls, and format
// characters such as joiners, which shaping hides) count as printable.
bool printableCharacter(char32_t c);

// The text split into runs by the font each character takes. A character no installed font has
// stays in the text's own font (it shows as the missing-glyph box); marks and format characters
// stay with the character before them when its font has them. Empty for an empty text; a text
// the font covers entirely is one run with font nullptr.
std::vector<FontRun> fontRuns(const InstalledFont &font, QStringView text);

// True when the font has every character of text that needs a glyph (the common case, asked
// before splitting).
bool fontCoversText(const InstalledFont &font, QStringView text);

// The first character of text (UTF-16 or UTF-8) that no installed font has.
std::optional<char32_t> firstUnprintableCharacter(QStringView text);
std::optional<char32_t> firstUnprintableCharacter(QByteArrayView utf8);

// "U+674E “李”": a character as the messages name it.
QString characterLabel(char32_t c);

// The font the PDF layer and the page renderer take for a family name with style bits (1 italic,
// 2 bold): the family's face of that style, else (for regular text) its first face.
const InstalledFont *fontByFamilyAndStyle(const QString &family, int styleBits);

// The font a name stands for in the PDF layer: a PostScript name, else a family name with style
// bits. nullptr when no installed font answers to it (an empty name never does).
const InstalledFont *installedFontByName(const QString &name, int styleBits);

} // namespace quintora
