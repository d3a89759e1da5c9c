/*
 * Shows one typed length in every length unit. The text in ToConvertNumber and the unit chosen in
 * unitpopupMenu go to quintora::convertAll, and each rebuild of unitTable writes one row per unit,
 * with the converted value beside the unit's name. Text changes and menu changes both run
 * converisonMethod, so the table always follows the last edit. When convertAll refuses the text,
 * the value column stays empty and the reason shows in hint. The constructor must wire those
 * signals and set the column count before the menu is filled, because filling the menu is what
 * first builds the table.
 */
#include "tools/mrunit.h"
#include "ui/floatingwindow.h"
#include "app/windowcommands.h"

#include "app/menubar1.h"
#include "tools/unitconversion.h"
#include "ui/stripeddelegate.h"
#include "ui/windowinstance.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

mrunit *mrunit::instance() { return quintora::WindowInstance<mrunit>::instance(); }
mrunit *mrunit::existing() { return quintora::WindowInstance<mrunit>::existing(); }

mrunit::mrunit() : QWidget(quintora::floatingOwner(), quintora::floatingFlags())
{
    setObjectName(QStringLiteral("mrunit"));
    quintora::forgetOnClose(this);
    setWindowTitle(QStringLiteral("Unit Converter"));
    setFixedSize(340, 217);

    Label1 = new QLabel(QStringLiteral("Convert"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 14, 58, 22);
    ToConvertNumber = new QLineEdit(QStringLiteral("10"), this);
    ToConvertNumber->setObjectName(QStringLiteral("ToConvertNumber"));
    ToConvertNumber->setGeometry(80, 12, 110, 26);
    unitpopupMenu = new QComboBox(this);
    unitpopupMenu->setObjectName(QStringLiteral("unitpopupMenu"));
    unitpopupMenu->setGeometry(198, 12, 122, 26);

    unitTable = new QTableWidget(this);
    unitTable->setObjectName(QStringLiteral("unitTable"));
    unitTable->setGeometry(20, 46, 300, 134);
    unitTable->setShowGrid(false);
    unitTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    unitTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    unitTable->setSelectionMode(QAbstractItemView::SingleSelection);
    unitTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    unitTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    unitTable->verticalHeader()->hide();
    unitTable->horizontalHeader()->setFixedHeight(20);
    unitTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    unitTable->setItemDelegate(new quintora::StripedDelegate(unitTable));
    QFont tableFont = unitTable->font();
    tableFont.setPixelSize(12);
    unitTable->setFont(tableFont);
    // All seven rows share the list's height below its heading, so none waits behind a scroll.
    const int rowRoom = unitTable->height() - 2 * unitTable->frameWidth() - unitTable->horizontalHeader()->height();
    // Without lowering the minimum, the style's own minimum section height could override the
    // computed row height.
    unitTable->verticalHeader()->setMinimumSectionSize(1);
    unitTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Integer division rounds down, so the seven rows never overflow the space: with a 1-pixel
    // frame, 134 − 2 − 20 = 112, and each row is 16 pixels.
    unitTable->verticalHeader()->setDefaultSectionSize(rowRoom / quintora::kLengthUnitCount);

    hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setGeometry(20, 186, 300, 20);
    hint->setTextFormat(Qt::PlainText);

    connect(ToConvertNumber, &QLineEdit::textChanged, this, &mrunit::converisonMethod);
    connect(unitpopupMenu, &QComboBox::currentIndexChanged, this, &mrunit::converisonMethod);
    connect(unitTable, &QTableWidget::cellClicked, this, &mrunit::unitTable_CellClick);
    quintora::addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });

    unitTable->setColumnCount(2);
    unitpopupMenu_Open();
    unitTable_Open();
}

void mrunit::unitpopupMenu_Open()
{
    {
        // addItems on the empty menu would make item 0 current and emit a signal. With signals
        // blocked and the index put back to -1, the unblocked change to 0 below emits exactly once
        // and runs converisonMethod, which fills the table.
        const QSignalBlocker blocker(unitpopupMenu);
        unitpopupMenu->addItems(quintora::lengthUnitNames());
        unitpopupMenu->setCurrentIndex(-1);
    }
    unitpopupMenu->setCurrentIndex(0);
}

void mrunit::unitTable_Open()
{
    unitTable->setColumnWidth(0, 150);
    unitTable->setColumnWidth(1, 150);
    unitTable->setHorizontalHeaderLabels({QStringLiteral("Value"), QStringLiteral("Unit")});
    unitTable->selectRow(0);
}

void mrunit::converisonMethod()
{
    // Index -1, meaning nothing is chosen, falls back to the first unit.
    const int from = std::max(0, unitpopupMenu->currentIndex());
    QString refusal;
    const std::optional<QStringList> values =
        quintora::convertAll(ToConvertNumber->text(), quintora::LengthUnit(from), QLocale(), &refusal);
    hint->setText(values ? QString() : refusal);
    const QStringList names = quintora::lengthUnitNames();
    // Clearing to zero rows first discards every old item, including a value cell that a click
    // made editable, so each rebuild starts from read-only items.
    unitTable->setRowCount(0);
    unitTable->setRowCount(quintora::kLengthUnitCount);
    for (int row = 0; row < quintora::kLengthUnitCount; ++row) {
        auto *value = new QTableWidgetItem(values ? values->at(row) : QString());
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        unitTable->setItem(row, 0, value);
        auto *unit = new QTableWidgetItem(names.at(row));
        unit->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        unitTable->setItem(row, 1, unit);
    }
}

void mrunit::unitTable_CellClick(int row, int)
{
    // The value cell opens for editing so that the figure can be selected and copied; nothing
    // reads what is typed there.
    QTableWidgetItem *value = unitTable->item(row, 0);
    if (!value)
        return;
    // Only this item becomes editable, and the next rebuild replaces it with a read-only one.
    value->setFlags(value->flags() | Qt::ItemIsEditable);
    unitTable->editItem(value);
}

bool mrunit::_FileCloseWindow_Action()
{
    close();
    return false;
}
