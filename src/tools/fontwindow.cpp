/*
 * Gives one row of the main window's positions table a font of its own, or takes it away.
 * PopupMenu1 holds one entry per table row, and its index is the row itself. It follows the
 * table's selected row on activation and selects that row when it changes; the < and > buttons
 * step it. Apply writes the chosen font's name into the row's FontOverride cell and its index into
 * numbering's customfontindex. Revert writes "No" into that cell. Each then calls
 * positionsTableEdited. Escape runs Revert instead of closing.
 */
#include "tools/fontwindow.h"
#include "ui/floatingwindow.h"
#include "job/jobmodel.h"

#include "job/positionstable.h"
#include "mainwindow/numbering.h"
#include "tools/toolrules.h"
#include "tools/toolwindow.h"
#include "ui/windowinstance.h"
#include "ui/tablecells.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

using namespace quintora;
namespace col = quintora::positionscolumn;

namespace {
constexpr int Rows = quintora::PositionCount;

// autoDefault is off, so only PushButton1, made default in the constructor, answers Return.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(place);
    b->setAutoDefault(false);
    return b;
}

QLabel *centredLabel(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(11);
    label->setFont(f);
    return label;
}
} // namespace

fontwindow *fontwindow::instance() { return WindowInstance<fontwindow>::instance(); }
fontwindow *fontwindow::existing() { return WindowInstance<fontwindow>::existing(); }

fontwindow::fontwindow()
    : QDialog(quintora::floatingOwner(), quintora::floatingFlags())
{
    setObjectName(QStringLiteral("fontwindow"));
    forgetOnClose(this);
    setWindowTitle(QStringLiteral("Font Override"));
    setFixedSize(384, 178);

    nameofbackground = centredLabel(this, "nameofbackground", QStringLiteral("Overide Position"), {20, 9, 348, 17});
    QFont twelve = font();
    twelve.setPointSize(12);
    PushButton5 = button(this, "PushButton5", QStringLiteral("<"), {83, 36, 45, 20});
    PushButton5->setFont(twelve);
    PopupMenu1 = new QComboBox(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setGeometry(140, 34, 109, 24);
    PopupMenu1->setFont(twelve);
    PushButton4 = button(this, "PushButton4", QStringLiteral(">"), {261, 36, 45, 20});
    PushButton4->setFont(twelve);
    masterfontname = centredLabel(this, "masterfontname", QStringLiteral("Master font   to"), {20, 66, 348, 17});
    fontlist = new QComboBox(this);
    fontlist->setObjectName(QStringLiteral("fontlist"));
    fontlist->setGeometry(20, 91, 348, 24);
    PushButton2 = button(this, "PushButton2", QStringLiteral("Revert to Master Font"), {20, 138, 189, 24});
    PushButton1 = button(this, "PushButton1", QStringLiteral("Apply Override"), {221, 138, 147, 24});
    PushButton1->setDefault(true);

    PopupMenu1_Open();
    PushButton2_Open();
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, &fontwindow::PopupMenu1_Change);
    connect(PushButton5, &QPushButton::clicked, this, &fontwindow::PushButton5_Action);
    connect(PushButton4, &QPushButton::clicked, this, &fontwindow::PushButton4_Action);
    connect(PushButton1, &QPushButton::clicked, this, &fontwindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &fontwindow::PushButton2_Action);
    onActivation(this, [this] { Event_Activate(); });
    addCloseWindowCommand(this, [this] { close(); });
    Event_Open();
}

void fontwindow::PopupMenu1_Open()
{
    // Entries are one-based: index 0 reads "1", so a menu index equals a table row. Index -1
    // leaves nothing chosen until Event_Activate. It is set before the connection, so no handler
    // runs here.
    for (int r = 1; r <= Rows; ++r)
        PopupMenu1->addItem(QString::number(r));
    PopupMenu1->setCurrentIndex(-1);
}

void fontwindow::PushButton2_Open()
{
    // Centred on the main screen once per creation.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920 x 1080 screen at 0,0, the 384 x 178 window moves to 768, 451.
        move(area.x() + int(area.width() * 0.5 - width() * 0.5), area.y() + int(area.height() * 0.5 - height() * 0.5));
    }
}

void fontwindow::Event_Open()
{
    fontlist->addItems(numbering::instance()->fontlist);
    // Filled once per creation. firstChoiceRow reads the same list, so its row matches this menu's
    // order.
    chooseFirstFont();
}

void fontwindow::chooseFirstFont() { fontlist->setCurrentIndex(firstChoiceRow(numbering::instance()->fontlist)); }

void fontwindow::Event_Activate()
{
    numbering *w = numbering::instance();
    nameofbackground->setText(QStringLiteral("Override position "));
    // The change reaches PopupMenu1_Change. That handler finds the same row already selected and
    // returns, so the table is not touched again.
    PopupMenu1->setCurrentIndex(selectedRow(w->positionslistbox));
    masterfontname->setText(QStringLiteral("from ") + w->fontpopup->currentText() + QStringLiteral("  to"));
    // Each activation goes back to the first choice, so a font picked before the window lost focus
    // is not kept.
    chooseFirstFont();
}

void fontwindow::PopupMenu1_Change()
{
    QTableWidget *table = numbering::instance()->positionslistbox;
    const int row = PopupMenu1->currentIndex();
    // Returning when the table already shows this row stops the echo from Event_Activate.
    if (row == selectedRow(table))
        return;
    // Index -1, nothing chosen, clears the table's selection.
    if (row < 0)
        table->clearSelection();
    else
        table->selectRow(row);
}

void fontwindow::PushButton5_Action()
{
    const int row = PopupMenu1->currentIndex();
    // Stops at the first position. With nothing chosen (-1), < does nothing.
    if (row >= 1)
        PopupMenu1->setCurrentIndex(row - 1);
}

void fontwindow::PushButton4_Action()
{
    const int row = PopupMenu1->currentIndex();
    // From nothing chosen (-1), > picks the first position. At the last position, index Rows - 1,
    // it stays.
    if (row <= Rows - 2)
        PopupMenu1->setCurrentIndex(row + 1);
}

void fontwindow::PushButton1_Action()
{
    const int row = PopupMenu1->currentIndex();
    const int font = fontlist->currentIndex();
    // Nothing happens unless both a position and a font are chosen.
    if (row < 0 || row >= Rows || font < 0)
        return;
    numbering *w = numbering::instance();
    QTableWidgetItem *cell = w->positionslistbox->item(row, col::FontOverride);
    if (!cell)
        return;
    // The cell shows the font's name, while customfontindex keeps its index in fontlist for the
    // same row.
    cell->setText(fontlist->currentText());
    w->customfontindex[row] = font;
    w->positionsTableEdited();
}

void fontwindow::PushButton2_Action()
{
    // The position the window shows, as Apply uses: the table's selection may have moved since.
    numbering *w = numbering::instance();
    const int row = PopupMenu1->currentIndex();
    if (row < 0 || row >= Rows)
        return;
    // Only the cell's text changes here; customfontindex keeps the index Apply stored.
    if (QTableWidgetItem *cell = w->positionslistbox->item(row, col::FontOverride)) {
        cell->setText(QStringLiteral("No"));
        w->positionsTableEdited();
    }
}

// Escape reverts the shown position and leaves the dialog open, because QDialog's own reject is
// not called.
void fontwindow::reject() { PushButton2_Action(); }

// Closing is always allowed.
void fontwindow::closeEvent(QCloseEvent *event) { event->accept(); }
