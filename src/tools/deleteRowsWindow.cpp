/*
 * Resets a chosen range of rows in the main window's positions table. The constructor makes a
 * fixed-size floating child of the main numbering window. It fills both menus with the row numbers
 * 1 to positionRowCount and maps Escape to Cancel. Delete passes the two zero-based menu indexes
 * and the main window's current font-size text to deleteRowsCells, writes every cell it returns
 * and reports the edit. The window stays open after Delete. It is centred on its first show only.
 */
#include "tools/deleteRowsWindow.h"
#include "ui/floatingwindow.h"
#include "app/windowcommands.h"

#include "mainwindow/numbering.h"
#include "mainwindow/numbering_form_util.h"
#include "tools/positiontools.h"
#include "tools/toolwindowplacement.h"
#include "ui/windowinstance.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace form = quintora::form;

namespace {
// Clears the menu first so that a second call does not repeat the numbers. Item k sits at index
// k−1, so an index is the zero-based row.
void fillRowNumbers(QComboBox *menu)
{
    menu->clear();
    for (int k = 1; k <= quintora::positionRowCount; ++k)
        menu->addItem(QString::number(k));
    menu->setCurrentIndex(0);
}
} // namespace

deleteRowsWindow *deleteRowsWindow::instance() { return quintora::WindowInstance<deleteRowsWindow>::instance(); }
deleteRowsWindow *deleteRowsWindow::existing() { return quintora::WindowInstance<deleteRowsWindow>::existing(); }

deleteRowsWindow::deleteRowsWindow()
    : QWidget(numbering::instance(), quintora::floatingFlags())
{
    setObjectName(QStringLiteral("deleteRowsWindow"));
    setWindowTitle(QStringLiteral("Delete Position Data Rows"));
    quintora::forgetOnClose(this);
    setFixedSize(402, 102);

    Label1 = form::label(this, "Label1", QStringLiteral("Delete all posiiton data from row"));
    Label1->setGeometry(14, 14, 206, 24);
    startDelete = form::popupMenu(this, "startDelete");
    startDelete->setGeometry(222, 13, 68, 26);
    Label2 = form::label(this, "Label2", QStringLiteral("to"), Qt::AlignHCenter);
    Label2->setGeometry(292, 14, 24, 24);
    endDelete = form::popupMenu(this, "endDelete");
    endDelete->setGeometry(318, 13, 68, 26);
    Separator1 = form::separator(this, "Separator1");
    Separator1->setGeometry(14, 50, 374, 4);
    PushButton2 = form::pushButton(this, "PushButton2", QStringLiteral("Cancel"));
    PushButton2->setGeometry(14, 64, 100, 28);
    PushButton1 = form::pushButton(this, "PushButton1", QStringLiteral("Delete"));
    PushButton1->setGeometry(288, 64, 100, 28);

    startDelete_Open();
    endDelete_Open();
    connect(PushButton1, &QPushButton::clicked, this, &deleteRowsWindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &deleteRowsWindow::PushButton2_Action);

    auto *cancel = new QAction(this);
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    // WindowShortcut makes Escape act only while this window is active; it clicks Cancel, which
    // hides the window.
    cancel->setShortcutContext(Qt::WindowShortcut);
    connect(cancel, &QAction::triggered, PushButton2, &QPushButton::click);
    addAction(cancel);
    // The close-window command closes the window rather than hiding it, so forgetOnClose drops it
    // and the next instance() builds a new one.
    quintora::addCloseWindowCommand(this, [this] { close(); });
}

void deleteRowsWindow::startDelete_Open() { fillRowNumbers(startDelete); }
void deleteRowsWindow::endDelete_Open() { fillRowNumbers(endDelete); }

void deleteRowsWindow::PushButton1_Action()
{
    numbering *w = numbering::instance();
    QTableWidget *table = w->positionslistbox;
    // An empty size is passed when the main window has no font-size menu.
    const QString textSize = w->fontsize ? w->fontsize->currentText() : QString();
    for (const quintora::CellWrite &cell :
         quintora::deleteRowsCells(startDelete->currentIndex(), endDelete->currentIndex(), textSize)) {
        // A cell that was never filled has no item, so one is created for it instead of being
        // skipped.
        if (QTableWidgetItem *item = table->item(cell.row, cell.column))
            item->setText(cell.text);
        else
            table->setItem(cell.row, cell.column, new QTableWidgetItem(cell.text));
    }
    // The window is not hidden after the edit, so further ranges can be deleted.
    w->positionsTableEdited();
}

void deleteRowsWindow::PushButton2_Action() { hide(); }

void deleteRowsWindow::showEvent(QShowEvent *event)
{
    // The flag limits centring to the first show, so a window the user moved stays there when
    // shown again.
    if (!placed) {
        placed = true;
        quintora::centreToolWindow(this);
    }
    QWidget::showEvent(event);
}
