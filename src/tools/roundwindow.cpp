/*
 * Builds the "Round Values" dialog, an application-modal window reached through instance(), and
 * applies the chosen step to the Left and Top cells of the main window's positions table. The
 * menu's row index is passed straight to roundedCell as the step index, so the row order must
 * match roundStep's table. Each activation relabels the unit text from the main window's scale
 * choice. OK rounds and checks every cell against the job's page before writing any of them, then
 * tells the main window once and hides; Cancel and Escape only hide.
 */
#include "tools/roundwindow.h"

#include "job/positionstable.h"
#include "mainwindow/numbering.h"
#include "tools/toolrules.h"
#include "tools/toolwindow.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"
#include "ui/windowinstance.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <vector>

using namespace quintora;
namespace col = quintora::positionscolumn;

roundwindow *roundwindow::instance() { return WindowInstance<roundwindow>::instance(); }
roundwindow *roundwindow::existing() { return WindowInstance<roundwindow>::existing(); }

roundwindow::roundwindow()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("roundwindow"));
    forgetOnClose(this);
    setWindowTitle(QStringLiteral("Round Values"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(470, 127);

    // Every widget sits at a fixed pixel position inside the 470 by 127 fixed size, so moving or
    // resizing one means checking its neighbours.
    StaticText1 = new QLabel(QStringLiteral("Round all position values to the nearest:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(20, 20, 262, 20);
    roundpop = new QComboBox(this);
    roundpop->setObjectName(QStringLiteral("roundpop"));
    roundpop->setGeometry(286, 19, 80, 22);
    StaticText2 = new QLabel(QStringLiteral("of an inch"), this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setGeometry(374, 20, 90, 20);
    Label1 = new QLabel(QStringLiteral("This action cannot be undone."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 50, 300, 20);
    QFont small = Label1->font();
    small.setItalic(true);
    Label1->setFont(small);
    Separator1 = new QFrame(this);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Separator1->setGeometry(20, 78, 430, 4);
    PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(270, 92, 86, 24);
    // With auto-default off, Enter still reaches OK (the default button) even while Cancel has the
    // focus.
    PushButton1->setAutoDefault(false);
    PushButton2 = new QPushButton(QStringLiteral("OK"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(364, 92, 86, 24);
    PushButton2->setDefault(true);

    connect(PushButton1, &QPushButton::clicked, this, &roundwindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &roundwindow::PushButton2_Action);
    onActivation(this, [this] { Event_Activate(); });
    // No "Close Window" of its own: Ctrl+W closes it like its close box.
    addCloseWindowCommand(this, [this] { close(); });

    // Called once here; because addItems appends, a second call would repeat the rows as indices 5
    // to 9, which roundStep turns into 0 and roundedCell then leaves unrounded.
    roundpop_Open();
}

void roundwindow::roundpop_Open()
{
    // The row order is the step index roundStep reads: 0.05, 0.1, 0.25, 0.5, 1.0; the texts "0.50"
    // and "1.0" are only labels.
    roundpop->addItems({QStringLiteral("0.05"), QStringLiteral("0.1"), QStringLiteral("0.25"), QStringLiteral("0.50"),
                        QStringLiteral("1.0")});
    roundpop->setCurrentIndex(0);
}

void roundwindow::Event_Activate()
{
    // Any scale row other than the first is labelled as centimetres. Because this runs on each
    // activation, a scale changed in the main window shows the next time this window comes
    // forward.
    const bool cm = numbering::instance()->newscale->currentIndex() != 0;
    StaticText2->setText(cm ? QStringLiteral("of a cm.") : QStringLiteral("of an inch."));
}

void roundwindow::PushButton1_Action() { hide(); }

void roundwindow::PushButton2_Action()
{
    numbering *w = numbering::instance();
    QTableWidget *table = w->positionslistbox;
    const int step = roundpop->currentIndex();
    // Every rounded value first: one the page cannot hold refuses the whole rounding.
    const PageInUnits page = jobPage();
    std::vector<std::pair<QTableWidgetItem *, QString>> rounds;
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c : {col::Left, col::Top}) {
            QTableWidgetItem *item = table->item(r, c);
            // Empty cells, and cells roundedCell leaves as they are (no positive number), keep
            // their text and are not checked.
            if (!item)
                continue;
            const auto rounded = roundedCell(item->text(), step);
            if (!rounded)
                continue;
            // The rounded text is read back as a number, so the page check sees the value that
            // will actually be written: Left goes through leftFits, Top through topFits.
            const double value = pointTextToNumber(*rounded);
            if (!(c == col::Left ? page.leftFits(value) : page.topFits(value))) {
                // Returning here leaves every cell unchanged and the window open, because nothing
                // has been written yet.
                dialogs::message(tooLargeForPageMessage(), this);
                return;
            }
            rounds.emplace_back(item, *rounded);
        }
    }
    for (const auto &[item, text] : rounds)
        item->setText(text);
    // The main window is notified once, after all cells are written, not once per cell.
    w->positionsTableEdited();
    hide();
}

// Escape takes Cancel's path, so the dialog is hidden rather than closed.
void roundwindow::reject() { PushButton1_Action(); }

void roundwindow::closeEvent(QCloseEvent *event) { event->accept(); }
