#pragma once
// Style and size of the number text.

#include <QLocale>
#include <QString>
#include <QStringList>

namespace quintora {

// Style codes: 0 plain, 1 italic, 2 bold, 3 bold italic, 4 underlined.
enum FontStyleCode { StylePlain = 0, StyleItalic = 1, StyleBold = 2, StyleBoldItalic = 3, StyleUnderline = 4 };

// The style of a font, read from the words of its name.
int fontstylecode(const QString &fontName);

// Rows of the style menu ("Normal" .. "Underline"), of the size list and of the size unit menu.
QStringList styleNames();
QStringList fontSizeRows();
QStringList sizeUnitNames();

// The typed size in points for a row of the size unit menu (0 for an unknown row).
float mainTextSize(const QString &sizeText, int unitRow, const QLocale &locale = QLocale());

// Whether a typed size, in the unit of that row, is one a page can hold (not above 1,000 points).
// The main window's Size field and the preferred size obey it alike.
bool mainTextSizeFits(const QString &sizeText, int unitRow);

} // namespace quintora
