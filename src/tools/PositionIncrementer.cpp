/*
 * A floating tool window that fills a run of rows in the numbering window's positions table with
 * left and top coordinates, starting from a chosen row and adding a fixed step on each later row.
 * The constructor lays out fixed-geometry widgets, guards the number fields and fills both combo
 * boxes. Picking a start row copies that row's coordinates into the start fields when
 * takesOverStartRow accepts them. The button packs the fields into an IncrementRun, checks it
 * against the job page, writes the generated cells and then notifies the numbering window.
 */
#include "tools/PositionIncrementer.h"
#include "ui/floatingwindow.h"
#include "app/windowcommands.h"

#include "job/positionstable.h"
#include "mainwindow/numbering.h"
#include "mainwindow/numbering_form_util.h"
#include "tools/positiontools.h"
#include "tools/toolrules.h"
#include "tools/toolwindow.h"
#include "tools/toolwindowplacement.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"
#include "ui/windowinstance.h"
#include "ui/tablecells.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace form = quintora::form;
namespace col = quintora::positionscolumn;
using quintora::cellText;

PositionIncrementer *PositionIncrementer::instance() { return quintora::WindowInstance<PositionIncrementer>::instance(); }
PositionIncrementer *PositionIncrementer::existing() { return quintora::WindowInstance<PositionIncrementer>::existing(); }

// The window is parented to the numbering window and given floating flags, so building it also
// obtains the numbering instance.
PositionIncrementer::PositionIncrementer()
    : QWidget(numbering::instance(), quintora::floatingFlags())
{
    setObjectName(QStringLiteral("PositionIncrementer"));
    setWindowTitle(QStringLiteral("Position Auto-Incrementer"));
    quintora::forgetOnClose(this);
    setFixedSize(320, 345);

    Label5 = form::label(this, "Label5", QStringLiteral("Start position data on row"));
    Label5->setGeometry(16, 16, 176, 24);
    initialRowVal = form::popupMenu(this, "initialRowVal");
    initialRowVal->setGeometry(196, 15, 70, 26);
    Label1 = form::label(this, "Label1", QStringLiteral("with starting values of"));
    Label1->setGeometry(16, 52, 288, 20);

    // Labels are appended in creation order 0 to 3, and Event_Activate relies on that list order:
    // even positions get the "from left" text and odd positions get "from top".
    auto makeLabelSet = [this](int index, int top) {
        auto *label = form::label(this, "LabelSet", QString());
        label->setProperty("index", index);
        label->setGeometry(112, top, 192, 24);
        LabelSet.append(label);
    };
    startLeft = form::field(this, "startLeft", QStringLiteral("1"));
    startLeft->setGeometry(32, 76, 72, 24);
    makeLabelSet(0, 76);
    startRight = form::field(this, "startRight", QStringLiteral("1"));
    startRight->setGeometry(32, 106, 72, 24);
    makeLabelSet(1, 106);

    Separator2 = form::separator(this, "Separator2");
    Separator2->setGeometry(16, 142, 288, 4);
    Label6 = form::label(this, "Label6", QStringLiteral("Add the following to each subsequent row"));
    Label6->setGeometry(16, 154, 296, 20);
    LeftField = form::field(this, "LeftField", QStringLiteral("1"));
    LeftField->setGeometry(32, 178, 72, 24);
    makeLabelSet(2, 178);
    rightField = form::field(this, "rightField", QStringLiteral("1"));
    rightField->setGeometry(32, 208, 72, 24);
    makeLabelSet(3, 208);

    Label11 = form::label(this, "Label11", QStringLiteral("For the next"));
    Label11->setGeometry(32, 246, 86, 24);
    howManyRows = form::popupMenu(this, "howManyRows");
    howManyRows->setGeometry(120, 245, 64, 26);
    Label12 = form::label(this, "Label12", QStringLiteral("rows"));
    Label12->setGeometry(190, 246, 60, 24);

    Separator1 = form::separator(this, "Separator1");
    Separator1->setGeometry(16, 284, 288, 4);
    PushButton1 = form::pushButton(this, "PushButton1", QStringLiteral("Input Values into Position Data"));
    PushButton1->setGeometry(40, 300, 240, 30);

    // The start fields get the Left and Top rules, while both step fields share the Step rule.
    quintora::guardField(startLeft, quintora::FieldRule::Left);
    quintora::guardField(startRight, quintora::FieldRule::Top);
    quintora::guardField(LeftField, quintora::FieldRule::Step);
    quintora::guardField(rightField, quintora::FieldRule::Step);
    form::tabChain({initialRowVal, startLeft, startRight, LeftField, rightField, howManyRows, PushButton1});
    // This connection is made before initialRowVal_Open runs, so that function's final
    // setCurrentIndex(0) reaches initialRowVal_Change and loads row 1.
    connect(initialRowVal, &QComboBox::currentIndexChanged, this, &PositionIncrementer::initialRowVal_Change);
    connect(PushButton1, &QPushButton::clicked, this, &PositionIncrementer::PushButton1_Action);
    howManyRows_Open();
    initialRowVal_Open();

    quintora::addCloseWindowCommand(this, [this] { close(); });
}

void PositionIncrementer::howManyRows_Open()
{
    // Items "1" to "32" are added, and index 3 selects "4". PushButton1_Action turns the index
    // back into a count by adding one, so the default run is four rows.
    for (int k = 1; k <= 32; ++k)
        howManyRows->addItem(QString::number(k));
    howManyRows->setCurrentIndex(3);
}

// The first row's selection counts as a change: row "1"'s coordinates become the start.
void PositionIncrementer::initialRowVal_Open()
{
    {
        // The blocker stops the 96 addItem calls from emitting currentIndexChanged, since adding
        // the first item to an empty combo selects it. Resetting to -1 inside the block makes the
        // following setCurrentIndex(0) a real change that emits the signal.
        const QSignalBlocker quiet(initialRowVal);
        for (int k = 1; k <= 96; ++k)
            initialRowVal->addItem(QString::number(k));
        initialRowVal->setCurrentIndex(-1);
    }
    initialRowVal->setCurrentIndex(0);
}

void PositionIncrementer::initialRowVal_Change()
{
    // Item "1" is index 0, which is table row 0. The menu offers 96 rows, so any index at or
    // beyond positionRowCount is ignored.
    const int row = initialRowVal->currentIndex();
    if (row < 0 || row >= quintora::positionRowCount)
        return;
    QTableWidget *table = numbering::instance()->positionslistbox;
    const QString left = cellText(table, row, col::Left);
    const QString top = cellText(table, row, col::Top);
    // If takesOverStartRow rejects the row's texts, the start fields keep whatever values they
    // already held.
    if (!quintora::takesOverStartRow(left, top))
        return;
    startLeft->setText(left);
    startRight->setText(top);
}

void PositionIncrementer::PushButton1_Action()
{
    quintora::IncrementRun run;
    run.startRow = initialRowVal->currentIndex();
    run.count = howManyRows->currentIndex() + 1;
    run.stepLeft = float(quintora::textToNumber(LeftField->text()));
    run.stepTop = float(quintora::textToNumber(rightField->text()));
    run.startLeft = float(quintora::textToNumber(startLeft->text()));
    run.startTop = float(quintora::textToNumber(startRight->text()));
    // Nothing is written when the run does not fit the page; the user only sees the message.
    if (!quintora::incrementerFits(run, quintora::jobPage())) {
        quintora::dialogs::message(quintora::tooLargeForPageMessage(), this);
        return;
    }
    numbering *w = numbering::instance();
    QTableWidget *table = w->positionslistbox;
    for (const quintora::CellWrite &cell : quintora::incrementerCells(run)) {
        // Existing items are updated in place. An empty cell gets a new item, which the table
        // takes ownership of.
        if (QTableWidgetItem *item = table->item(cell.row, cell.column))
            item->setText(cell.text);
        else
            table->setItem(cell.row, cell.column, new QTableWidgetItem(cell.text));
    }
    // The edit notification is sent once, after every cell of the run has been written.
    w->positionsTableEdited();
}

void PositionIncrementer::Event_Activate()
{
    // Scale index 0 means inches, and any other index shows centimetre labels.
    const bool inches = numbering::instance()->newscale->currentIndex() == 0;
    const QString left = inches ? QStringLiteral("inches from left") : QStringLiteral("cm from left");
    const QString top = inches ? QStringLiteral("inches from top") : QStringLiteral("cm from top");
    for (int i = 0; i < LabelSet.size(); ++i)
        LabelSet[i]->setText(i % 2 == 0 ? left : top);
}

void PositionIncrementer::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The base handler runs first. Labels refresh only when the window gains activation, not when
    // it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void PositionIncrementer::showEvent(QShowEvent *event)
{
    // The window is centred only on its first show; on later shows it stays wherever it was last
    // placed.
    if (!placed) {
        placed = true;
        quintora::centreToolWindow(this);
    }
    QWidget::showEvent(event);
    Event_Activate();
}
