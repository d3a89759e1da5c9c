/*
 * Builds two fixed-size floating notes that only show text. Each constructor lays a title band
 * across the top, a white panel below it and one or two wrapped plain-text labels on the panel.
 * Both notes close from the close box or from Ctrl+W. The static instance and existing accessors
 * hand the single-instance bookkeeping to the WindowInstance template.
 */
#include "help/notewindows.h"
#include "ui/floatingwindow.h"
#include "app/windowcommands.h"

#include "ui/windowinstance.h"

#include <QKeySequence>
#include <QLabel>

wherepdfwindow *wherepdfwindow::instance() { return quintora::WindowInstance<wherepdfwindow>::instance(); }
wherepdfwindow *wherepdfwindow::existing() { return quintora::WindowInstance<wherepdfwindow>::existing(); }
quark *quark::instance() { return quintora::WindowInstance<quark>::instance(); }
quark *quark::existing() { return quintora::WindowInstance<quark>::existing(); }

namespace {
// Both notes share one flag set that is computed at compile time, so floatingFlags must stay
// usable in a constant expression.
constexpr Qt::WindowFlags kNoteFlags = quintora::floatingFlags();

// Every body label gets the object name StaticText1, and a caller that makes a second label
// renames it, as quark does. Plain text stops markup-like characters in a note from being read as
// rich text. The transparent background lets the white panel behind the label show through.
QLabel *bodyLabel(QWidget *parent, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("StaticText1"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0); background: transparent;"));
    label->setGeometry(place);
    return label;
}

// The note has no menu handler; Ctrl+W closes it as the close box does.
void closeOnCtrlW(QWidget *window)
{
    quintora::closeOnCtrlW(window, [window] { window->close(); });
}
} // namespace

wherepdfwindow::wherepdfwindow() : AppearanceWindow(quintora::floatingOwner(), kNoteFlags)
{
    setObjectName(QStringLiteral("wherepdfwindow"));
    quintora::forgetOnClose(this);
    setWindowTitle(QString());
    // The white panel has equal side margins: 12 + 540 + 12 = 564. Its bottom at 44 + 104 leaves
    // 10 pixels in the 158-pixel height.
    setFixedSize(564, 158);
    const quintora::TitleBand band = quintora::addTitleBand(this, QRect(0, 0, 590, 38), QStringLiteral("titleofhelp"),
                                                            QStringLiteral("Where is my exported PDF?"), QRect(25, 9, 399, 20), 16);
    Rectangle1 = band.band;
    titleofhelp = band.title;
    quintora::addWhitePanel(this, QRect(12, 44, 540, 104));
    StaticText1 = bodyLabel(this,
                            QStringLiteral("Quintora saves every exported PDF in the export location chosen in the "
                                           "preferences. You can change that location at any time.\n\n"
                                           "To find the last PDF you exported, choose \"Show Enclosed Folder of Last "
                                           "Exported PDF\" in the File menu: it opens the folder where the PDF was saved."),
                            QRect(25, 50, 516, 92));
    closeOnCtrlW(this);
}

quark::quark() : AppearanceWindow(quintora::floatingOwner(), kNoteFlags)
{
    setObjectName(QStringLiteral("quark"));
    quintora::forgetOnClose(this);
    setWindowTitle(QString());
    // This note uses the same margins as the other one: 12 + 592 + 12 = 616 wide, and 44 + 231
    // leaves 12 pixels at the bottom of 287.
    setFixedSize(616, 287);
    const quintora::TitleBand band = quintora::addTitleBand(this, QRect(-1, 0, 617, 38), QStringLiteral("titleofhelp1"),
                                                            QStringLiteral("Special Note about some PDFs"), QRect(24, 9, 399, 20), 16);
    Rectangle1 = band.band;
    titleofhelp1 = band.title;
    quintora::addWhitePanel(this, QRect(12, 44, 592, 231));
    StaticText1 = bodyLabel(this,
                            QStringLiteral("Quintora imports and exports PDFs, but on very rare occasions an oddity can "
                                           "occur. Every PDF stores internal data about its dimensions and other "
                                           "attributes, and a program that does not adhere to the PDF specification may "
                                           "store that data in a slightly different way, which can cause problems.\n\n"
                                           "The solution is simple:"),
                            QRect(24, 50, 570, 103));
    // The numbered steps go in a second, further-indented label. It starts at y 152, just below
    // the first label's 50 + 103.
    StaticText2 = bodyLabel(this,
                            QStringLiteral("\n1) Open the mis-behaving PDF in a PDF reader application -- Acrobat, Foxit "
                                           "Reader, Preview, etc.\n\n2) Using save-as, save the file under a new name.\n\n"
                                           "3) Import this newly saved PDF into Quintora."),
                            QRect(49, 152, 533, 118));
    // Without this rename, both labels would carry the name StaticText1 that bodyLabel gives.
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    closeOnCtrlW(this);
}
