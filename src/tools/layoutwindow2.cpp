/*
 * A floating inspector whose three tabs set the main window's layout guides. Basic covers the
 * ruler grid, page margins and the imported background. The second tab sets counts and offsets for
 * evenly spaced multiple-up rulers. The third takes up to sixteen typed horizontal and sixteen
 * typed vertical rulers. Every handler writes its value straight into a numbering field and
 * repaints the quick layout canvas. Distances go through guideDistance with the main window's
 * scalenumber; text that yields no value leaves the stored one unchanged. Event_Activate, run on
 * every show and activation, brings the unit labels and switches back in line with numbering's
 * fields. RulerListDelegate reports each keystroke in a ruler cell and lets Up and Down move
 * between rows.
 */
#include "tools/layoutwindow2.h"
#include "ui/floatingwindow.h"
#include "app/windowcommands.h"

#include "app/menubar1.h"
#include "job/positionstable.h"
#include "mainwindow/numbering.h"
#include "mainwindow/numbering_form_util.h"
#include "mainwindow/numbering_formwidgets.h"
#include "tools/positiontools.h"
#include "tools/toolwindow.h"
#include "tools/toolwindowplacement.h"
#include "ui/appearance.h"
#include "ui/numberformat.h"
#include "ui/windowinstance.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>

using namespace quintora;
namespace form = quintora::form;

namespace quintora {

// Paints the ruler lists' striped cells and turns their editors' keystrokes into the window's
// handlers: every change of the text stores the value, Up and Down move the edit between rows.
class RulerListDelegate : public QStyledItemDelegate {
public:
    // Parented to its list; window_ receives the cell handlers.
    RulerListDelegate(layoutwindow2 *window, QTableWidget *list) : QStyledItemDelegate(list), window_(window), list_(list)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool dark = isDarkMode();
        // Each row gets its stripe, and each column gets a line on its right, before the standard
        // painting. initStyleOption clears the item's own background so the stripe is not painted
        // over.
        painter->fillRect(option.rect, rowBackground(index.row(), dark));
        painter->setPen(columnLine(dark));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        QStyledItemDelegate::paint(painter, option, index);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            const int row = index.row();
            // The latest editor and its row are remembered for editor(), row() and the key filter.
            // They are mutable because createEditor is const.
            editor_ = line;
            row_ = row;
            guardField(line, FieldRule::Distance);
            // The row is captured by value, so every keystroke stores into the row the editor was
            // opened on.
            QObject::connect(line, &QLineEdit::textChanged, window_, [this, row](const QString &text) {
                window_->rulerbox_CellTextChange(list_, row, text);
            });
        }
        return editor;
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        // Forgets only the editor it remembered. QPointer also goes null if the widget is deleted
        // some other way.
        if (editor_ == editor)
            editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    QLineEdit *editor() const { return editor_; }
    // -1 when no editor is open.
    int row() const { return editor_ ? row_ : -1; }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // An empty background brush lets the stripe from paint show through.
        option->backgroundBrush = Qt::NoBrush;
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The item view installs the delegate as a filter on its editors, so key presses in the
        // line edit pass through here first.
        if (event->type() == QEvent::KeyPress && object == editor_) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                // From row 3, Down reopens the edit on row 4. Up on row 0, or Down on the last
                // row, is swallowed with no move. Returning true keeps the line edit from seeing
                // either arrow.
                const int target = row_ + (key == Qt::Key_Up ? -1 : 1);
                if (target >= 0 && target < list_->rowCount())
                    window_->rulerbox_CellClick(list_, target);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    layoutwindow2 *window_;
    QTableWidget *list_;
    mutable QPointer<QLineEdit> editor_;
    mutable int row_ = -1;
};

} // namespace quintora

namespace {

const QString gridOffText = QStringLiteral(
    "Define your own layout rulers either horizontally or vertically. You can use these rulers to help place your "
    "positions.");
const QString gridOnText = QStringLiteral("You must turn off the ruler grid in the basic tab to use layout rulers.");

// A label's text colour; nothing gives back the appearance's own text colour.
void setTextColour(QLabel *label, const QColor &colour = QColor())
{
    // A fresh default palette, so an invalid colour removes an earlier one, such as the red
    // warning.
    QPalette palette;
    if (colour.isValid())
        palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Index 0 of the scale menu means inches. Any other index, or no menu at all, selects the cm
// labels.
bool inches(numbering *w) { return w->newscale && w->newscale->currentIndex() == 0; }

void setIfChanged(QCheckBox *box, bool checked)
{
    if (box->isChecked() != checked)
        box->setChecked(checked);
}

} // namespace

layoutwindow2 *layoutwindow2::instance() { return WindowInstance<layoutwindow2>::instance(); }
layoutwindow2 *layoutwindow2::existing() { return WindowInstance<layoutwindow2>::existing(); }

layoutwindow2::layoutwindow2()
    : QWidget(numbering::instance(), quintora::floatingFlags())
{
    setObjectName(QStringLiteral("layoutwindow2"));
    setWindowTitle(QStringLiteral("Quick Layout Inspector"));
    forgetOnClose(this);
    setMinimumSize(64, 64);
    resize(470, 487);

    // Pages are built in tab order, and the first tab shows on opening.
    TabPanel1 = form::named(new QTabWidget(this), "TabPanel1");
    TabPanel1->setGeometry(12, 10, 446, 420);
    auto *basic = new QWidget;
    auto *multipleUp = new QWidget;
    auto *layoutRulers = new QWidget;
    TabPanel1->addTab(basic, QStringLiteral("Basic"));
    TabPanel1->addTab(multipleUp, QStringLiteral("Multiple-Up Rulers"));
    TabPanel1->addTab(layoutRulers, QStringLiteral("Layout Rulers"));
    buildBasicTab(basic);
    buildMultipleUpTab(multipleUp);
    buildLayoutRulersTab(layoutRulers);
    TabPanel1->setCurrentIndex(0);

    PushButton1 = form::pushButton(this, "PushButton1", QStringLiteral("Reset All"));
    PushButton1->setGeometry(20, 444, 110, 28);
    PushButton2 = form::pushButton(this, "PushButton2", QStringLiteral("Close"));
    PushButton2->setGeometry(350, 444, 100, 28);
    PushButton2->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &layoutwindow2::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &layoutwindow2::PushButton2_Action);
    quintora::closeOnEscape(this, PushButton2);

    quintora::addCloseWindowCommand(this, [this] { close(); });

    // The greys are set before anything is shown, and again on each palette change.
    paintExplanations();
    // The count menus are filled and select "0", which stores 0 and repaints.
    hrulers_Open();
    vrulers_Open();
}

void layoutwindow2::buildBasicTab(QWidget *page)
{
    CheckBox1 = form::checkBox(page, "CheckBox1", QStringLiteral("Show Ruler Grid"), false);
    CheckBox1->setGeometry(20, 18, 400, 22);
    Label4 = form::textBlock(page, "Label4",
                             QStringLiteral("A light blue ruler grid is placed onto quick layout to help position numbers"),
                             Qt::AlignLeft, 12);
    Label4->setGeometry(40, 42, 380, 34);

    margincheck = form::checkBox(page, "margincheck", QStringLiteral("Show Page Margins of "), false);
    margincheck->setGeometry(20, 96, 168, 22);
    marginsize = form::field(page, "marginsize", QStringLiteral("0.25"));
    guardField(marginsize, FieldRule::Distance);
    marginsize->setGeometry(190, 95, 60, 24);
    inchlabel1 = form::label(page, "inchlabel1", QStringLiteral("inches"));
    inchlabel1->setGeometry(256, 96, 100, 22);
    Label2 = form::textBlock(page, "Label2", QStringLiteral("A red box shows the printable areao of the page."),
                             Qt::AlignLeft, 12);
    Label2->setGeometry(40, 122, 380, 34);

    backgroundcheck = form::checkBox(page, "backgroundcheck", QStringLiteral("Show Imported Background Image"), false);
    backgroundcheck->setGeometry(20, 176, 400, 22);

    // Connected after the boxes get their starting values, so building stores nothing into
    // numbering. Event_Activate later sets the switches from numbering's fields.
    connect(CheckBox1, &QCheckBox::toggled, this, &layoutwindow2::CheckBox1_Action);
    connect(margincheck, &QCheckBox::toggled, this, &layoutwindow2::margincheck_Action);
    connect(marginsize, &QLineEdit::textChanged, this, &layoutwindow2::marginsize_TextChange);
    connect(backgroundcheck, &QCheckBox::toggled, this, &layoutwindow2::backgroundcheck_Action);
}

void layoutwindow2::buildMultipleUpTab(QWidget *page)
{
    Label9 = form::textBlock(page, "Label9",
                             QStringLiteral("Sub-divide the document into equal horizontal or vertical portions. This is "
                                            "useful, for example, if you want to a multiple-up document."),
                             Qt::AlignLeft, 12);
    Label9->setGeometry(20, 12, 400, 46);
    marginbounds = form::checkBox(page, "marginbounds", QStringLiteral("Rulers are within page margins"), false);
    marginbounds->setGeometry(20, 64, 400, 22);
    Label10 = form::textBlock(page, "Label10",
                              QStringLiteral("The rulers are set within the bounds defined by the margins instead of the "
                                             "edge of the paper."),
                              Qt::AlignLeft, 12);
    Label10->setGeometry(40, 88, 380, 34);
    Separator1 = form::separator(page, "Separator1");
    Separator1->setGeometry(20, 132, 400, 4);

    Label6 = form::label(page, "Label6", QStringLiteral("Place"));
    Label6->setGeometry(20, 150, 66, 24);
    // hrulers, labelled as vertical rulers across the page, stores its count in leftrulerval;
    // vrulers stores in toprulerval.
    hrulers = form::popupMenu(page, "hrulers");
    hrulers->setGeometry(90, 149, 64, 26);
    inchlabel2 = form::label(page, "inchlabel2", QStringLiteral("vertical rulers across the page"));
    inchlabel2->setGeometry(162, 150, 260, 24);

    Label1 = form::label(page, "Label1", QStringLiteral("Offset by"));
    Label1->setGeometry(20, 186, 66, 24);
    // Each arrow steps horpos (or vertpos for the second pair) by a quarter unit.
    UpDownArrows1 = form::named(new UpDownArrows(page), "UpDownArrows1");
    UpDownArrows1->setGeometry(90, 184, 16, 28);
    horpos = form::field(page, "horpos", QStringLiteral("0"));
    guardField(horpos, FieldRule::Distance);
    horpos->setGeometry(110, 186, 64, 24);
    inchlabel3 = form::label(page, "inchlabel3", QStringLiteral("inches from the left"));
    inchlabel3->setGeometry(182, 186, 240, 24);

    Label8 = form::label(page, "Label8", QStringLiteral("Place"));
    Label8->setGeometry(20, 232, 66, 24);
    vrulers = form::popupMenu(page, "vrulers");
    vrulers->setGeometry(90, 231, 64, 26);
    inchlabel4 = form::label(page, "inchlabel4", QStringLiteral("horizontal rulers across the page"));
    inchlabel4->setGeometry(162, 232, 260, 24);

    Label5 = form::label(page, "Label5", QStringLiteral("Offset by"));
    Label5->setGeometry(20, 268, 66, 24);
    UpDownArrows2 = form::named(new UpDownArrows(page), "UpDownArrows2");
    UpDownArrows2->setGeometry(90, 266, 16, 28);
    vertpos = form::field(page, "vertpos", QStringLiteral("0"));
    guardField(vertpos, FieldRule::Distance);
    vertpos->setGeometry(110, 268, 64, 24);
    inchlabel5 = form::label(page, "inchlabel5", QStringLiteral("inches from the top"));
    inchlabel5->setGeometry(182, 268, 240, 24);

    Separator2 = form::separator(page, "Separator2");
    Separator2->setGeometry(20, 310, 400, 4);
    PushButton5 = form::pushButton(page, "PushButton5", QStringLiteral("Clear all Rulers"));
    PushButton5->setGeometry(20, 326, 150, 28);

    connect(marginbounds, &QCheckBox::toggled, this, &layoutwindow2::marginbounds_Action);
    connect(hrulers, &QComboBox::currentIndexChanged, this, &layoutwindow2::hrulers_Change);
    connect(vrulers, &QComboBox::currentIndexChanged, this, &layoutwindow2::vrulers_Change);
    connect(horpos, &QLineEdit::textChanged, this, &layoutwindow2::horpos_TextChange);
    connect(vertpos, &QLineEdit::textChanged, this, &layoutwindow2::vertpos_TextChange);
    connect(UpDownArrows1, &UpDownArrows::up, this, &layoutwindow2::UpDownArrows1_Up);
    connect(UpDownArrows1, &UpDownArrows::down, this, &layoutwindow2::UpDownArrows1_Down);
    connect(UpDownArrows2, &UpDownArrows::up, this, &layoutwindow2::UpDownArrows2_Up);
    connect(UpDownArrows2, &UpDownArrows::down, this, &layoutwindow2::UpDownArrows2_Down);
    connect(PushButton5, &QPushButton::clicked, this, &layoutwindow2::PushButton5_Action);
}

void layoutwindow2::buildLayoutRulersTab(QWidget *page)
{
    LayoutLabel = form::textBlock(page, "LayoutLabel", gridOffText, Qt::AlignLeft, 12);
    LayoutLabel->setGeometry(20, 8, 400, 34);

    Label12 = form::label(page, "Label12", QStringLiteral("Horizontal Rulers"), Qt::AlignLeft, 12);
    Label12->setGeometry(20, 46, 200, 18);
    QFont bold = Label12->font();
    bold.setBold(true);
    Label12->setFont(bold);
    horizontalrulerbox = buildRulerList(page, "horizontalrulerbox");
    horizontalrulerbox->setGeometry(20, 66, 400, 108);
    PushButton3 = form::pushButton(page, "PushButton3", QStringLiteral("Clear all horizontal rulers"));
    PushButton3->setGeometry(20, 178, 200, 24);

    Label13 = form::label(page, "Label13", QStringLiteral("Vertical Rulers"), Qt::AlignLeft, 12);
    Label13->setGeometry(20, 210, 200, 18);
    Label13->setFont(bold);
    verticalrulerbox = buildRulerList(page, "verticalrulerbox");
    verticalrulerbox->setGeometry(20, 230, 400, 108);
    PushButton4 = form::pushButton(page, "PushButton4", QStringLiteral("Clear all vertical rulers"));
    PushButton4->setGeometry(20, 342, 200, 24);

    // Kept so that rulerEditor and rulerEditorRow can reach whichever editor is open in each list.
    horizontalDelegate = new RulerListDelegate(this, horizontalrulerbox);
    verticalDelegate = new RulerListDelegate(this, verticalrulerbox);
    horizontalrulerbox->setItemDelegate(horizontalDelegate);
    verticalrulerbox->setItemDelegate(verticalDelegate);
    horizontalrulerbox_Open();
    verticalrulerbox_Open();

    for (QTableWidget *list : {horizontalrulerbox, verticalrulerbox})
        connect(list, &QTableWidget::cellClicked, this, [this, list](int row, int) { rulerbox_CellClick(list, row); });
    connect(PushButton3, &QPushButton::clicked, this, &layoutwindow2::PushButton3_Action);
    connect(PushButton4, &QPushButton::clicked, this, &layoutwindow2::PushButton4_Action);
}

QTableWidget *layoutwindow2::buildRulerList(QWidget *page, const char *name)
{
    auto *list = form::named(new QTableWidget(page), name);
    form::setTextSize(list, 12);
    // Editing starts only through rulerbox_CellClick.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->verticalHeader()->setVisible(false);
    list->verticalHeader()->setDefaultSectionSize(20);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setShowGrid(false);
    return list;
}

// Sixteen numbered rows with empty distances; filling the cells runs no handler.
void layoutwindow2::fillRulerRows(QTableWidget *list)
{
    // Setting the count to 0 first discards the old items, so the refill starts from empty
    // distances rather than keeping typed ones.
    list->setRowCount(0);
    list->setRowCount(16);
    for (int r = 0; r < 16; ++r) {
        // Column 0 shows the one-based ruler number and cannot be edited; column 1 holds the
        // distance.
        auto *number = new QTableWidgetItem(QString::number(r + 1));
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        list->setItem(r, 0, number);
        auto *distance = new QTableWidgetItem(QString());
        distance->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        list->setItem(r, 1, distance);
    }
}

// ---- activation and the "Basic" tab ----

void layoutwindow2::Event_Activate()
{
    numbering *w = numbering::instance();
    const bool inch = inches(w);
    // The unit labels follow the main window's scale each time the window comes forward.
    inchlabel3->setText(inch ? QStringLiteral("inches from the left") : QStringLiteral("cm from the left"));
    inchlabel5->setText(inch ? QStringLiteral("inches from the top") : QStringLiteral("cm from the top"));
    inchlabel1->setText(inch ? QStringLiteral("inches") : QStringLiteral("cm"));

    if (w->backimage.isNull()) {
        // Nothing to show or hide: the switch goes off without its handler, so the View menu keeps
        // "No Background to Show or Hide".
        const QSignalBlocker quiet(backgroundcheck);
        backgroundcheck->setEnabled(false);
        backgroundcheck->setChecked(false);
    } else {
        backgroundcheck->setEnabled(true);
        // Any non-zero backgroundtag counts as shown. A changed box runs backgroundcheck_Action,
        // which stores the same value back and repaints.
        setIfChanged(backgroundcheck, w->backgroundtag != 0);
    }
    // These fields count as on only when exactly 1.
    setIfChanged(CheckBox1, w->gridtag == 1);
    setIfChanged(margincheck, w->margincheck == 1);
    setIfChanged(marginbounds, w->marginboundscheck == 1);
}

void layoutwindow2::CheckBox1_Action()
{
    const bool on = CheckBox1->isChecked();
    // Turning the grid on replaces the Layout Rulers explanation with a red warning. Turning it
    // off restores the explanation in the default colour.
    numbering::instance()->gridtag = on ? 1 : 0;
    LayoutLabel->setText(on ? gridOnText : gridOffText);
    setTextColour(LayoutLabel, on ? QColor(255, 0, 0) : QColor());
    repaintLayout();
}

void layoutwindow2::margincheck_Action()
{
    numbering::instance()->margincheck = margincheck->isChecked() ? 1 : 0;
    repaintLayout();
}

void layoutwindow2::marginsize_TextChange()
{
    numbering *w = numbering::instance();
    // Text that guideDistance cannot read leaves marginval unchanged, but the canvas still
    // repaints.
    if (const auto value = guideDistance(marginsize->text(), w->scalenumber))
        w->marginval = *value;
    repaintLayout();
}

void layoutwindow2::backgroundcheck_Action()
{
    numbering *w = numbering::instance();
    const bool on = backgroundcheck->isChecked();
    w->backgroundtag = on ? 1 : 0;
    // The backdrop is named by state, and the View menu item's text flips with it.
    if (w->backgroundcanvas)
        w->backgroundcanvas->setBackdrop(on ? QStringLiteral("backgroundon") : QStringLiteral("backgroundoff"));
    if (QAction *item = w->ViewShowBackground())
        item->setText(on ? QStringLiteral("Hide Imported Background") : QStringLiteral("Show Imported Background"));
    repaintLayout();
}

void layoutwindow2::PushButton1_Action()
{
    // Every state these calls change runs its own handler, which stores into numbering. The ruler
    // lists are refilled with no handlers, so their stored values are zeroed directly below.
    CheckBox1->setChecked(false);
    margincheck->setChecked(false);
    // Ticked even while disabled for want of a background: Reset All puts every switch in its
    // reset state, whether or not the job has a background yet.
    backgroundcheck->setChecked(true);
    marginbounds->setChecked(false);
    hrulers->setCurrentIndex(0);
    vrulers->setCurrentIndex(0);
    horpos->setText(QString());
    vertpos->setText(QString());
    fillRulerRows(verticalrulerbox);
    fillRulerRows(horizontalrulerbox);
    // All 32 slots, which hold both lists' sixteen rows, go to 0.
    QList<float> &rulers = numbering::instance()->rulerlayoutval;
    for (int i = 0; i < 32; ++i)
        rulers[i] = 0.0f;
    repaintLayout();
}

// Close only hides, so the window and its values remain for the next showing.
void layoutwindow2::PushButton2_Action() { hide(); }

// ---- "Multiple-Up Rulers" ----

namespace {
// "0".."31", then "0" selected as a change, so that its handler stores 0.
void fillCountMenu(QComboBox *menu)
{
    {
        const QSignalBlocker quiet(menu);
        menu->clear();
        for (int i = 0; i <= 31; ++i)
            menu->addItem(QString::number(i));
        // Forcing -1 under the blocker makes the next setCurrentIndex(0) a real change.
        // currentIndexChanged then fires even if the menu held 0 before.
        menu->setCurrentIndex(-1);
    }
    menu->setCurrentIndex(0);
}
} // namespace

void layoutwindow2::hrulers_Open() { fillCountMenu(hrulers); }
void layoutwindow2::vrulers_Open() { fillCountMenu(vrulers); }

void layoutwindow2::hrulers_Change()
{
    // The index is the count: index 5 stores 5.0. std::max turns the -1 of an empty menu into 0.
    numbering::instance()->leftrulerval = float(std::max(0, hrulers->currentIndex()));
    repaintLayout();
}

void layoutwindow2::vrulers_Change()
{
    numbering::instance()->toprulerval = float(std::max(0, vrulers->currentIndex()));
    repaintLayout();
}

void layoutwindow2::horpos_TextChange()
{
    numbering *w = numbering::instance();
    if (const auto value = guideDistance(horpos->text(), w->scalenumber))
        w->hor_ruleroffset = *value;
    repaintLayout();
}

void layoutwindow2::vertpos_TextChange()
{
    numbering *w = numbering::instance();
    if (const auto value = guideDistance(vertpos->text(), w->scalenumber))
        w->vert_ruleroffset = *value;
    repaintLayout();
}

// setText runs horpos_TextChange, which stores the new offset and repaints. The same holds for the
// other three arrows with their fields.
void layoutwindow2::UpDownArrows1_Up() { horpos->setText(steppedOffsetText(horpos->text(), 0.25)); }
void layoutwindow2::UpDownArrows1_Down() { horpos->setText(steppedOffsetText(horpos->text(), -0.25)); }
void layoutwindow2::UpDownArrows2_Up() { vertpos->setText(steppedOffsetText(vertpos->text(), 0.25)); }
void layoutwindow2::UpDownArrows2_Down() { vertpos->setText(steppedOffsetText(vertpos->text(), -0.25)); }

void layoutwindow2::marginbounds_Action()
{
    numbering::instance()->marginboundscheck = marginbounds->isChecked() ? 1 : 0;
    repaintLayout();
}

void layoutwindow2::PushButton5_Action()
{
    // Clears only the multiple-up settings, through their controls, so each changed one stores its
    // reset value through its own handler. The layout ruler lists are left alone.
    marginbounds->setChecked(false);
    hrulers->setCurrentIndex(0);
    vrulers->setCurrentIndex(0);
    horpos->setText(QString());
    vertpos->setText(QString());
}

// ---- "Layout Rulers" ----

void layoutwindow2::horizontalrulerbox_Open()
{
    horizontalrulerbox->setColumnCount(2);
    // The unit in the heading is fixed when the list is opened. It does not follow later scale
    // changes the way the Basic tab's labels do.
    horizontalrulerbox->setHorizontalHeaderLabels(
        {QStringLiteral("Ruler #"), inches(numbering::instance())
                                        ? QStringLiteral("Place a horizontal ruler from the left in inches")
                                        : QStringLiteral("Place a horizontal ruler from the left in cm")});
    horizontalrulerbox->setColumnWidth(0, 65);
    fillRulerRows(horizontalrulerbox);
}

void layoutwindow2::verticalrulerbox_Open()
{
    verticalrulerbox->setColumnCount(2);
    verticalrulerbox->setHorizontalHeaderLabels(
        {QStringLiteral("Ruler #"), inches(numbering::instance())
                                        ? QStringLiteral("Place a vertical ruler from the top in inches")
                                        : QStringLiteral("Place a vertical ruler from the top in cm")});
    verticalrulerbox->setColumnWidth(0, 65);
    fillRulerRows(verticalrulerbox);
}

void layoutwindow2::rulerbox_CellClick(QTableWidget *list, int row)
{
    if (row < 0 || row >= list->rowCount())
        return;
    // Column 1 becomes current, and its item opens in the delegate's editor. createEditor connects
    // that editor to rulerbox_CellTextChange.
    list->setCurrentCell(row, 1);
    list->editItem(list->item(row, 1));
}

void layoutwindow2::rulerbox_CellTextChange(QTableWidget *list, int row, const QString &text)
{
    // Each list has sixteen rows.
    if (row < 0 || row >= 16)
        return;
    numbering *w = numbering::instance();
    // Row 2 of a list stores at rulerBase(list) + 2. Unreadable text keeps the stored value, but
    // the canvas still repaints.
    if (const auto value = guideDistance(text, w->scalenumber))
        w->rulerlayoutval[rulerBase(list) + row] = *value;
    repaintLayout();
}

void layoutwindow2::PushButton3_Action() { clearRulerList(horizontalrulerbox); }
void layoutwindow2::PushButton4_Action() { clearRulerList(verticalrulerbox); }

// Sixteen empty rows and no stored ruler for the list; the other list stays.
void layoutwindow2::clearRulerList(QTableWidget *list)
{
    // Only this list's sixteen slots are zeroed.
    fillRulerRows(list);
    QList<float> &rulers = numbering::instance()->rulerlayoutval;
    for (int i = 0; i < 16; ++i)
        rulers[rulerBase(list) + i] = 0.0f;
    repaintLayout();
}

QLineEdit *layoutwindow2::rulerEditor(QTableWidget *list) const
{
    // Any list other than verticalrulerbox is treated as the horizontal one.
    return list == verticalrulerbox ? verticalDelegate->editor() : horizontalDelegate->editor();
}

int layoutwindow2::rulerEditorRow(QTableWidget *list) const
{
    return list == verticalrulerbox ? verticalDelegate->row() : horizontalDelegate->row();
}

// ---- window ----

// The grey explanations; on a dark window the same greys would be unreadable, so they lighten.
void layoutwindow2::paintExplanations()
{
    const bool dark = isDarkMode();
    setTextColour(Label4, dark ? QColor(205, 205, 205) : QColor(100, 100, 100));
    setTextColour(Label2, dark ? QColor(205, 205, 205) : QColor(100, 100, 100));
    setTextColour(Label10, dark ? QColor(205, 205, 205) : QColor(102, 102, 102));
}

void layoutwindow2::repaintLayout()
{
    numbering *w = numbering::instance();
    // Without a canvas there is nothing to repaint.
    if (w->quickcanvas)
        w->quickcanvas->repaint();
}

void layoutwindow2::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Becoming active refreshes everything from numbering. A palette change, as when the
    // appearance switches between light and dark, recolours the grey explanations and the ruler
    // stripes.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    if (event->type() == QEvent::PaletteChange) {
        paintExplanations();
        horizontalrulerbox->viewport()->update();
        verticalrulerbox->viewport()->update();
    }
}

// Return that no control took (a cell being edited takes it) presses the default button "Close".
void layoutwindow2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushButton2->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void layoutwindow2::showEvent(QShowEvent *event)
{
    // placed stays true after the first show, so centreToolWindow runs only once per window.
    if (!placed) {
        placed = true;
        quintora::centreToolWindow(this, true);
    }
    QWidget::showEvent(event);
    // Refreshes on every show, not only on activation.
    Event_Activate();
}
