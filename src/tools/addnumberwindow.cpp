/*
 * Shifts the "Add" column of the main window's positions table by one typed amount, added or
 * subtracted as the menu chooses. The constructor builds a fixed-size floating dialog and wires OK
 * and Cancel. Cancel, Escape and the close-window command all go through Cancel and only hide the
 * window. OK works out every shifted cell before writing any, so one value out of range leaves the
 * whole table as it was. It then sets the first row back to zero and tells the main window that
 * the table changed.
 */
#include "tools/addnumberwindow.h"
#include "ui/floatingwindow.h"

#include "job/positionstable.h"
#include "mainwindow/numbering.h"
#include "tools/toolrules.h"
#include "tools/toolwindow.h"
#include "ui/dialogs.h"
#include "ui/windowinstance.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <vector>

using namespace quintora;
namespace col = quintora::positionscolumn;

addnumberwindow *addnumberwindow::instance() { return WindowInstance<addnumberwindow>::instance(); }
addnumberwindow *addnumberwindow::existing() { return WindowInstance<addnumberwindow>::existing(); }

addnumberwindow::addnumberwindow()
    : QDialog(quintora::floatingOwner(), quintora::floatingFlags())
{
    setObjectName(QStringLiteral("addnumberwindow"));
    // Registers the window so that instance() forgets it once it closes, and the next instance()
    // call builds a new one.
    forgetOnClose(this);
    setWindowTitle(QStringLiteral("Add or Subtract"));
    setFixedSize(453, 104);

    addmenu = new QComboBox(this);
    addmenu->setObjectName(QStringLiteral("addmenu"));
    addmenu->setGeometry(20, 20, 100, 24);
    integerval = new QLineEdit(this);
    integerval->setObjectName(QStringLiteral("integerval"));
    integerval->setGeometry(128, 20, 70, 24);
    guardField(integerval, FieldRule::Number);
    StaticText2 = new QLabel(QStringLiteral("to every number in the \"Add\" collumn."), this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setGeometry(206, 20, 240, 24);
    Separator1 = new QFrame(this);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Separator1->setGeometry(20, 56, 413, 4);
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(253, 68, 86, 24);
    PushButton2->setAutoDefault(false);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(347, 68, 86, 24);
    PushButton1->setDefault(true);

    connect(PushButton1, &QPushButton::clicked, this, &addnumberwindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &addnumberwindow::PushButton2_Action);

    // The menu and the close-window command are set up once, here, after every widget exists.
    addmenu_Open();
    Event_Open();
}

void addnumberwindow::addmenu_Open()
{
    addmenu->addItems({QStringLiteral("Add"), QStringLiteral("Subtract")});
    // Index 0 is "Add"; PushButton1_Action reads any other index as "Subtract".
    addmenu->setCurrentIndex(0);
}

void addnumberwindow::Event_Open()
{
    // The close-window command goes through Cancel, so it hides the window instead of closing it.
    addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });
}

bool addnumberwindow::_FileCloseWindow_Action()
{
    // Clicking the button runs the same path as a real Cancel click, so both behave the same.
    PushButton2->click();
    return false;
}

void addnumberwindow::PushButton1_Action()
{
    numbering *w = numbering::instance();
    QTableWidget *table = w->positionslistbox;
    const QString amount = integerval->text();
    const bool subtract = addmenu->currentIndex() != 0;
    // Every sum first: one beyond what numbers hold exactly refuses the whole shift.
    std::vector<std::pair<QTableWidgetItem *, QString>> shifts;
    // Walks every row; a row whose "Add" cell has no item is left alone.
    for (int r = 0; r < table->rowCount(); ++r) {
        QTableWidgetItem *item = table->item(r, col::Add);
        if (!item)
            continue;
        // An empty result means the shifted value cannot be held exactly; returning here, before
        // the write loop below, leaves every cell unchanged.
        const auto shifted = shiftedAddCell(item->text(), amount, subtract);
        if (!shifted) {
            dialogs::message(numberTooLargeMessage(), this);
            return;
        }
        shifts.emplace_back(item, *shifted);
    }
    // Only reached when every sum succeeded, so the writes are all or nothing.
    for (const auto &[item, text] : shifts)
        item->setText(text);
    // The first position adds nothing.
    if (QTableWidgetItem *first = table->item(0, col::Add))
        first->setText(QStringLiteral("0"));
    // Tells the main window that its table changed, then the dialog hides and keeps its entries
    // for the next use.
    w->positionsTableEdited();
    hide();
}

void addnumberwindow::PushButton2_Action() { hide(); }

// Escape arrives here and hides the window through Cancel instead of closing it.
void addnumberwindow::reject() { PushButton2_Action(); }

// Accepts every close, so a close that does not come through Cancel really shuts the window.
void addnumberwindow::closeEvent(QCloseEvent *event) { event->accept(); }
