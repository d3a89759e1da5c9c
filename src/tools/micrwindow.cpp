/*
 * Edits the prefix and suffix that the main numbering window puts around each number, and picks
 * its MICR font, over a cheque picture. The constructor copies the main window's prefix, suffix,
 * font row and number type into this window's controls. Edits update a sample of "1234" between
 * prefix and suffix. Clicking one of the four letter areas inserts that letter into the field that
 * last had focus, which the event filter tracks in fieldfocus. The font choice and the check-mode
 * box write to the main window at once, but the prefix and suffix reach it only through "Input
 * Settings".
 */
#include "tools/micrwindow.h"

#include "help/helppages.h"
#include "job/fontfallback.h"
#include "job/textstyle.h"
#include "help/helpwindowprime.h"
#include "mainwindow/numbering.h"
#include "mainwindow/numbering_formwidgets.h"
#include "tools/toolwindow.h"
#include "ui/appearance.h"
#include "ui/windowinstance.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace quintora;

namespace {
// The application font at 13 points; the font chooser later changes only family and style, so this
// size stays.
QFont systemFont13()
{
    QFont f = QApplication::font();
    f.setPointSize(13);
    return f;
}
} // namespace

micrwindow *micrwindow::instance() { return WindowInstance<micrwindow>::instance(); }
micrwindow *micrwindow::existing() { return WindowInstance<micrwindow>::existing(); }

micrwindow::micrwindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("micrwindow"));
    forgetOnClose(this);
    setWindowTitle(QStringLiteral("MICR Settings"));
    setMinimumSize(725, 663);
    setMaximumSize(32000, 32000);
    resize(725, 679);
    // White behind the cheque; in the dark appearance the window keeps its dark colour, so that
    // the light label and the controls' light text stay readable.
    setAutoFillBackground(true);
    if (!isDarkMode()) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        setPalette(colours);
    }

    Canvas1 = new Canvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(26, 23, 699, 561);
    Canvas1->setBackdrop(QStringLiteral("checkexample"));
    prefixfield = new QLineEdit(this);
    prefixfield->setObjectName(QStringLiteral("prefixfield"));
    prefixfield->setGeometry(39, 217, 284, 22);
    prefixfield->setFont(systemFont13());
    suffixfield = new QLineEdit(this);
    suffixfield->setObjectName(QStringLiteral("suffixfield"));
    suffixfield->setGeometry(404, 217, 270, 22);
    suffixfield->setFont(systemFont13());
    // Letter areas placed over the cheque picture; each one passes its letter to insertSymbol.
    const struct {
        const char *name;
        const char *letter;
        QRect place;
    } areas[] = {
        {"acanvas", "A", {251, 55, 40, 42}},
        {"bcanvas", "B", {313, 55, 44, 42}},
        {"ccanvas", "C", {376, 55, 37, 42}},
        {"dcanvas", "D", {431, 55, 42, 42}},
    };
    // Slot i receives the Canvas built from areas[i], so both arrays must list the letters in the
    // same order.
    Canvas **areaSlots[] = {&acanvas, &bcanvas, &ccanvas, &dcanvas};
    for (int i = 0; i < 4; ++i) {
        auto *area = new Canvas(this);
        area->setObjectName(QLatin1String(areas[i].name));
        area->setGeometry(areas[i].place);
        area->setCursor(Qt::PointingHandCursor);
        const QString letter = QLatin1String(areas[i].letter);
        // The letter is captured by value, so each area keeps its own letter after the loop moves
        // on.
        connect(area, &Canvas::mouseDown, this, [this, letter] { insertSymbol(letter); });
        *areaSlots[i] = area;
    }
    examplestring = new QLabel(this);
    examplestring->setObjectName(QStringLiteral("examplestring"));
    examplestring->setGeometry(203, 329, 479, 20);
    examplestring->setFont(systemFont13());
    // The sample sits on the white cheque in either appearance.
    examplestring->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    PushButton1 = new QPushButton(QStringLiteral("Input Settings"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(531, 639, 174, 24);
    PushButton1->setDefault(true);
    PushButton2 = new QPushButton(QStringLiteral("Additional Help"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(531, 604, 174, 24);
    CheckBox1 = new QCheckBox(QStringLiteral("Enable Check Mode (even numbering positions have no suffix or prefix)"),
                              this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(39, 640, 474, 22);
    PopupMenu1 = new QComboBox(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setGeometry(158, 601, 200, 24);
    StaticText1 = new QLabel(QStringLiteral("Select MICR Font:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(41, 602, 113, 20);
    setTabOrder(prefixfield, suffixfield);

    // The filters let eventFilter record which field had focus last, so a click on a letter area
    // inserts into the field the user was typing in.
    prefixfield->installEventFilter(this);
    suffixfield->installEventFilter(this);
    connect(prefixfield, &QLineEdit::textChanged, this, &micrwindow::prefixfield_TextChange);
    connect(suffixfield, &QLineEdit::textChanged, this, &micrwindow::suffixfield_TextChange);
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, &micrwindow::PopupMenu1_Change);
    connect(CheckBox1, &QCheckBox::clicked, this, &micrwindow::CheckBox1_Action);
    connect(PushButton1, &QPushButton::clicked, this, &micrwindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &micrwindow::PushButton2_Action);
    addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });

    // The textChanged connections already exist, so filling the fields here also runs updateSample
    // and the sample is right from the start. The list must be filled before Event_Open selects a
    // row in it.
    prefixfield_Open();
    suffixfield_Open();
    PopupMenu1_Open();
    StaticText1_Open();
    Event_Open();
    onActivation(this, [this] { Event_Activate(); });
}

void micrwindow::prefixfield_Open() { prefixfield->setText(numbering::instance()->prefacefield->text()); }

void micrwindow::suffixfield_Open() { suffixfield->setText(numbering::instance()->suffixfield->text()); }

void micrwindow::PopupMenu1_Open()
{
    numbering *w = numbering::instance();
    {
        // Filling selects the first row on its own; only the main window's row counts.
        const QSignalBlocker quiet(PopupMenu1);
        PopupMenu1->addItems(w->fontnumber);
        PopupMenu1->setCurrentIndex(-1);
    }
    // The main window's row is copied only when it is in range; otherwise the list stays at -1 and
    // shows no font. Setting it fires PopupMenu1_Change, which sets the fonts of both fields and
    // the sample.
    const int row = w->micrfontlist->currentIndex();
    if (row >= 0 && row < PopupMenu1->count())
        PopupMenu1->setCurrentIndex(row);
}

void micrwindow::StaticText1_Open()
{
    // Coloured once, for the appearance at creation.
    QPalette colours = StaticText1->palette();
    colours.setColor(QPalette::WindowText, isDarkMode() ? QColor(255, 255, 255) : QColor(0, 0, 0));
    StaticText1->setPalette(colours);
}

void micrwindow::Event_Open()
{
    micrsize = 12;
    const int row = numbering::instance()->micrfontlist->currentIndex();
    if (row >= 0 && row < PopupMenu1->count())
        PopupMenu1->setCurrentIndex(row);
    Event_Activate();
}

// Runs at construction and on every activation, so the box follows number-type changes made in the
// main window meanwhile.
void micrwindow::Event_Activate()
{
    // Shows the number type without acting on it.
    CheckBox1->setChecked(numbering::instance()->numtype->currentIndex() == 6);
}

void micrwindow::updateSample()
{
    // For example, prefix "A" and suffix "C" give "A1234C".
    examplestring->setText(prefixfield->text() + QStringLiteral("1234") + suffixfield->text());
}

void micrwindow::prefixfield_TextChange() { updateSample(); }

void micrwindow::suffixfield_TextChange() { updateSample(); }

void micrwindow::insertSymbol(const QString &letter)
{
    // Only the value 1 picks the prefix; any other value, including the one set before either
    // field has had focus, picks the suffix. insert replaces any selection at the cursor.
    QLineEdit *target = fieldfocus == 1 ? prefixfield : suffixfield;
    target->insert(letter);
}

void micrwindow::PopupMenu1_Change()
{
    const int row = PopupMenu1->currentIndex();
    // The index is -1 when the list is empty or has no selection; then nothing is written.
    if (row < 0)
        return;
    numbering *w = numbering::instance();
    micrfontstring = PopupMenu1->currentText();
    w->micrfont = micrfontstring;
    // The cheque prints the face the name stands for, whichever row of its family was chosen:
    // the sample shows that face.
    QFont f = systemFont13();
    // The installed face is looked up by name and style code; without a match the name itself is
    // used as the family.
    if (const InstalledFont *face = installedFontByName(micrfontstring, fontstylecode(micrfontstring))) {
        f.setFamily(face->family);
        f.setStyleName(face->style);
    } else {
        f.setFamily(micrfontstring);
    }
    for (QWidget *control : {static_cast<QWidget *>(prefixfield), static_cast<QWidget *>(suffixfield),
                             static_cast<QWidget *>(examplestring)})
        control->setFont(f);
    // The rows are matched by index, and the main window's list is set only when it has that row.
    if (row < w->micrfontlist->count())
        w->micrfontlist->setCurrentIndex(row);
}

// Unchecking writes 0, not the type that was set before check mode.
void micrwindow::CheckBox1_Action() { numbering::instance()->numtype->setCurrentIndex(CheckBox1->isChecked() ? 6 : 0); }

// Only this button copies the prefix and suffix back. Hiding keeps the window, so the fields keep
// their text for the next showing.
void micrwindow::PushButton1_Action()
{
    numbering *w = numbering::instance();
    w->prefacefield->setText(prefixfield->text());
    w->suffixfield->setText(suffixfield->text());
    hide();
}

void micrwindow::PushButton2_Action()
{
    // The help window in front, at the topic on this window; this window stays as it is.
    helpwindowprime::showTopic(quintora::help::kMicrSettingsRow);
}

// Hides without copying the fields back to the main window, and returns true, so the close command
// counts as done.
bool micrwindow::_FileCloseWindow_Action()
{
    hide();
    return true;
}

// Only records focus; the event always goes on to the base filter, so the fields still receive it.
bool micrwindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == prefixfield)
            fieldfocus = 1;
        else if (watched == suffixfield)
            fieldfocus = 2;
    }
    return QWidget::eventFilter(watched, event);
}

void micrwindow::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter press the default button, "Input Settings"; every other key goes to the
    // base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushButton1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
