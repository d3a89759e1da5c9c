// The positions table and the numbering options of the main window: their handlers read the
// controls into plain values, call the job model and write the results back.

#include "mainwindow/numbering.h"
#include "ui/floatingwindow.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "job/numbertext.h"
#include "job/pagesetup.h"
#include "job/positionstable.h"
#include "tools/fontwindow.h"
#include "job/jobmodel.h"
#include "ui/tablecells.h"
#include "ui/appearance.h"
#include "ui/dialogs.h"
#include "ui/fittingvalidator.h"
#include "ui/numberformat.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <functional>

using namespace quintora;
namespace col = quintora::positionscolumn;

namespace {

constexpr int RowCount = PositionCount;
// Nine columns, Label through FontOverride; openPositionCell refuses any column outside 0..8, and
// only the first eight get a width because FontOverride starts hidden.
constexpr int ColumnCount = 9;

// Indexed by numtype's current index, so the order must match the seven type names added in
// wireJobModel, from Standard to Check Mode; numtype_Change reads an entry only for an index from
// 0 up to NumberType::CheckMode.
const char *const TypeDescriptions[] = {
    "Standard numbering uses numeral values that are either incremented and/or duplicated.",
    "The shuffle option has the same capabilities of standard numbering, but randomly shuffles the ordering of "
    "the numbering between the start number and the ending number of position one.",
    "Random numbering uses completely random numbers between the start number and end number. Random numbering "
    "MAY have the same number more than once.",
    "The ABCD option places upper-case numbering ranging from A-Z onto the page. The numbering sequence loops. ",
    "The abcd option places lower-case numbering ranging from a-z onto the page. The numbering sequence loops. ",
    "The variable data printing option allows data to be imported via a CSV file and dynamically printed to each "
    "page. Note: The data MUST be placed in the second column of a spreadsheet and exported as a .csv file.",
    "Every even (white rows) numbering position has the prefix and suffix disabled to allow the check number to be "
    "printed alone. Please select 'MICR Check Settings...' from the features menu.  Refer to example 8 in help..",
};

// The text of the cell being edited, written into its cell now.
void commitPositionEdit(numbering *w)
{
    // With no open editor there is nothing to write. The text goes straight into the cell through
    // setCellText and not through the delegate's setModelData, so this write alone does not call
    // positionsTableEdited.
    QLineEdit *editor = w->positionsEditor();
    if (!editor)
        return;
    // The cell recorded by the delegate when it created the editor.
    const TableCell cell = w->positionsEditorCell();
    setCellText(w->positionslistbox, cell.row, cell.column, editor->text());
}

// Ends an edit without writing its text back.
void closePositionEdit(numbering *w)
{
    QWidget *editor = w->positionsEditor();
    if (!editor)
        return;
    // Emitting closeEditor without commitData first makes the view close the editor and drop its
    // text; NoHint keeps the current cell where it is.
    auto *delegate = w->positionslistbox->itemDelegate();
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// A coordinate beyond the page's side shows red in its cell editor.
void colourPositionEditor(numbering *w, QLineEdit *editor, int column, const QString &text)
{
    // Only Left and Top can turn red. The other columns from Add to Top are reset to the table's
    // text colour, and columns outside that range are left untouched.
    if (!editor || column < col::Add || column > col::Top)
        return;
    bool red = false;
    if (column == col::Left)
        red = offPage(textToNumber(text), w->QX_PageWidth, w->scalenumber);
    else if (column == col::Top)
        red = offPage(textToNumber(text), w->QX_PageHeight, w->scalenumber);
    // A cell that is no longer off the page takes the table's own text colour again, so an editor
    // that was red goes back to normal.
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, red ? QColor(255, 0, 0) : w->positionslistbox->palette().color(QPalette::Text));
    editor->setPalette(palette);
}

// A message about a cell is shown once the event that raised it has been delivered: a modal
// window opened from inside a key's delivery takes the focus, which closes and deletes the cell
// editor that the delivery then goes on to use.
void showCellMessage(numbering *w, const QString &text)
{
    // With w as the context object, the queued call is dropped if the window is destroyed before
    // the event loop reaches it.
    QTimer::singleShot(0, w, [w, text] { dialogs::message(text, w); });
}

void showFontOverrideWindow(numbering *)
{
    // The window argument is not used: the font window is a single shared instance, shown as a
    // floating window.
    quintora::showFloating(fontwindow::instance());
}

// Repaints the Quick Layout when its page is the one shown.
void repaintLayout(numbering *w)
{
    // Page 3 of PagePanel1 is the Quick Layout page. Without a canvas, or while another page is
    // shown, nothing is repainted.
    if (w->quickcanvas && w->PagePanel1->currentIndex() == 3)
        w->quickcanvas->update();
}

void showVariableDataPage(numbering *w)
{
    // Switches PagePanel1 to page 1 and sets tabinc to 4, then asks each tab that exists to
    // repaint; null tabs are skipped.
    w->PagePanel1->setCurrentIndex(1);
    w->tabinc = 4;
    for (QWidget *tab : {w->tab1, w->tab3, w->tab4, w->tab5, w->tab6})
        if (tab)
            tab->update();
}

// Runs a handler on mouse presses in one widget, letting the press go on unless the handler
// takes it. The filter is the watched widget's child, so it never outlives it; it reads nothing
// of the window for other events, which a widget still sends while the window is taken apart.
class PressFilter : public QObject {
public:
    // The watched widget is the QObject parent, so Qt deletes the filter together with that
    // widget.
    PressFilter(QWidget *watched, std::function<bool(QMouseEvent *)> onPress)
        : QObject(watched), onPress_(std::move(onPress))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Every other event, and any press the handler does not take, is passed on because the
        // filter returns false.
        return event->type() == QEvent::MouseButtonPress && onPress_(static_cast<QMouseEvent *>(event));
    }

private:
    std::function<bool(QMouseEvent *)> onPress_;
};

} // namespace

// Paints the striped cells and turns the cell editors' keys and text changes into the table's
// handlers on the main window.
class PositionsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Parented to the table, so the delegate is deleted with it. window_ must outlive the table,
    // because every editor handler calls back into it.
    PositionsDelegate(numbering *window, QTableWidget *table)
        : QStyledItemDelegate(table), window_(window), table_(table)
    {
        // The menu bar that took the keyboard during an edit (see eventFilter) gives it on to
        // another widget than the cell: the edit ends now, as losing the focus ends it.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            // The edit stays open when no editor is open or its QPointer has gone null, when the
            // focus did not leave this window's menu bar, when it moved on to another menu bar or
            // menu, or when it went back into the editor or one of its children.
            QLineEdit *editor = editor_;
            if (!editor || !barOfWindow(old) || menus::menuBarOf(now) || (now && (now == editor || editor->isAncestorOf(now))))
                return;
            window_->endPositionsEdit();
        });
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Order matters here. The row's striped background goes down first, then a line on the
        // cell's right edge, and the base class paints text and selection on top. initStyleOption
        // clears the item brush so that the base painting does not cover the stripe.
        const bool dark = isDarkMode();
        painter->fillRect(option.rect, rowBackground(index.row(), dark));
        painter->setPen(columnLine(dark));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        QStyledItemDelegate::paint(painter, option, index);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        // Only line editors are tracked. The delegate keeps a single editor_ and cell_, so a newer
        // editor replaces the older one.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            const int row = index.row();
            const int column = index.column();
            // These members are mutable because createEditor is const. filled_ is reset so that
            // setEditorData wires textChanged once for this new editor.
            editor_ = line;
            cell_ = {row, column};
            filled_ = false;
            // cellRule returns an empty function for columns that have no check. The validator is
            // parented to the line edit, so it is deleted with it.
            if (auto fits = cellRule(column))
                line->setValidator(new FittingValidator(std::move(fits), line));
            // Only a refused Add has a message: the other cells keep their value silently.
            if (column == col::Add)
                QObject::connect(line, &QLineEdit::inputRejected, window_,
                                 [w = window_] { showCellMessage(w, numberTooLargeMessage()); });
        }
        return editor;
    }

    // Opening a cell is not an edit: the editor is filled with the cell's text before its changes
    // reach the window, so only what is typed (or written into it) afterwards marks and recomputes.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The base class fills the editor first, and textChanged is connected only afterwards, so
        // the fill itself never reaches positionslistbox_CellTextChange.
        QStyledItemDelegate::setEditorData(editor, index);
        // setEditorData can run again for the same open editor. Without the filled_ guard a second
        // connection would run the window's handler twice for each keystroke.
        if (editor != editor_ || filled_)
            return;
        filled_ = true;
        const int row = index.row();
        const int column = index.column();
        // Colours the editor for the value the cell already holds, before anything is typed.
        colourPositionEditor(window_, editor_, column, editor_->text());
        // Row and column are captured when the editor opens. Later keystrokes still report that
        // cell even if the selection moves.
        QObject::connect(editor_, &QLineEdit::textChanged, window_, [this, row, column](const QString &text) {
            window_->positionslistbox_CellTextChange(row, column, text);
        });
    }

    // The text goes into its cell. One that differs is an edit of the job even when typing it had
    // marked the job already: a save may have come in between, and Quit must still ask.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Compares the EditRole text before and after the base class writes it, so committing an
        // unchanged text does not mark the job.
        const QString before = index.data(Qt::EditRole).toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        if (index.data(Qt::EditRole).toString() != before)
            window_->positionsTableEdited();
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        // The base class schedules the editor's deletion rather than deleting it at once. Clearing
        // editor_ now makes positionsEditor() report no edit right away instead of only after the
        // deletion.
        if (editor_ == editor)
            editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

private:
    // Whether the widget is the menu bar of the cell editor's window or one of its menus.
    bool barOfWindow(QWidget *widget) const
    {
        const QMenuBar *bar = menus::menuBarOf(widget);
        // Needs an open editor, since the comparison is against the editor's top-level window.
        return bar && editor_ && bar->window() == editor_->window();
    }

    // Geometry cells refuse numbers no page can hold as they are typed, the Add cell one that
    // would carry a number of the run beyond 2^53.
    std::function<bool(const QString &)> cellRule(int column) const
    {
        // The lambdas capture the window, not values, so every check uses the scale and page size
        // in effect when the text is typed.
        numbering *w = window_;
        switch (column) {
        case col::Add:
            return [w](const QString &t) { return addFits(w->jobSnapshot().options, textToNumber(t)); };
        case col::Left:
            return [w](const QString &t) { return anchorFits(textToNumber(t) * double(w->scalenumber), w->QX_PageWidth); };
        case col::Top:
            return [w](const QString &t) { return anchorFits(textToNumber(t) * double(w->scalenumber), w->QX_PageHeight); };
        case col::TextSize:
            return [](const QString &t) { return textSizeFits(textToNumber(t)); };
        case col::Angle:
            // Angle accepts any finite value, with no range.
            return [](const QString &t) { return std::isfinite(textToNumber(t)); };
        // Label, StartsAt, EndsAt and FontOverride get no validator.
        default:
            return {};
        }
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Clears the item's own background brush so that the stripe painted in paint() shows
        // through.
        option->backgroundBrush = Qt::NoBrush;
        // cellTextColour gives a colour only for the cells it greys; every other cell keeps the
        // palette's text colour.
        if (auto grey = cellTextColour({index.row(), index.column()}, isDarkMode()))
            option->palette.setColor(QPalette::Text, *grey);
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            // Only key presses in a line editor reach the window's handler. When the handler
            // returns true the key is eaten, so the editor neither moves its cursor nor handles
            // Tab or Return itself.
            if (auto *line = qobject_cast<QLineEdit *>(object);
                line && window_->positionslistbox_CellKeyDown(static_cast<QKeyEvent *>(event)))
                return true;
        }
        // The menu bar taking the keyboard (Alt, or Alt and a menu's letter, whose menu may take
        // it in turn) does not end the edit: the Edit menu then acts on the cell's text, as when it
        // is opened with the mouse, and the bar gives the focus back to the cell when it is done.
        if (event->type() == QEvent::FocusOut && object == editor_ && barOfWindow(QApplication::focusWidget()))
            return false;
        // The base filter commits and closes the editor on Tab, Return, Escape and focus loss.
        return QStyledItemDelegate::eventFilter(object, event);
    }

public:
    // Null while no cell is being edited.
    QLineEdit *editor() const { return editor_; }
    // Still holds the last edited cell after the editor closes, so callers check editor() first.
    TableCell cell() const { return cell_; }

private:
    numbering *window_;
    QTableWidget *table_;
    // A QPointer, so it reads null once the editor object has been deleted, even if destroyEditor
    // was never called for it.
    mutable QPointer<QLineEdit> editor_;
    mutable TableCell cell_;
    mutable bool filled_ = false;
};

QLineEdit *numbering::positionsEditor() const
{
    // Null when the table has some other delegate than PositionsDelegate; qobject_cast works here
    // because the class declares Q_OBJECT.
    auto *delegate = qobject_cast<PositionsDelegate *>(positionslistbox->itemDelegate());
    return delegate ? delegate->editor() : nullptr;
}

TableCell numbering::positionsEditorCell() const
{
    auto *delegate = qobject_cast<PositionsDelegate *>(positionslistbox->itemDelegate());
    // A default TableCell when the table has some other delegate.
    return delegate ? delegate->cell() : TableCell{};
}

void numbering::endPositionsEdit()
{
    QLineEdit *editor = positionsEditor();
    if (!editor)
        return;
    // The menu bar may hold the keyboard that it took from the cell (Alt, then a command's key):
    // the keyboard then comes back to the table, where the cell was, not to the closed editor.
    QWidget *focus = QApplication::focusWidget();
    const QMenuBar *bar = menus::menuBarOf(focus);
    // The keyboard counts as being in the edit when the focus is the editor, one of its children,
    // or a menu bar that belongs to this window.
    const bool typing = focus && (focus == editor || editor->isAncestorOf(focus) || (bar && bar->window() == window()));
    auto *delegate = positionslistbox->itemDelegate();
    // commitData comes first, so setModelData writes the text and, if it changed, marks the job;
    // closeEditor then only closes the editor.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (typing)
        positionslistbox->setFocus(Qt::OtherFocusReason);
}

// ---- the table ----

void numbering::positionslistbox_Open()
{
    QTableWidget *t = positionslistbox;
    t->setColumnCount(ColumnCount);
    t->setRowCount(RowCount);
    // Each row gets its default cells, with a three-digit label such as "001" for row 0, Add "0",
    // " --" placeholders for both ranges and empty geometry.
    for (int i = 0; i < RowCount; ++i) {
        setCellText(t, i, col::Label, zeroPadded(i + 1, 3));
        setCellText(t, i, col::Add, QStringLiteral("0"));
        setCellText(t, i, col::StartsAt, QStringLiteral(" --"));
        setCellText(t, i, col::EndsAt, QStringLiteral(" --"));
        setCellText(t, i, col::TextSize, QString());
        setCellText(t, i, col::Angle, QStringLiteral("0"));
        setCellText(t, i, col::Left, QString());
        setCellText(t, i, col::Top, QString());
        setCellText(t, i, col::FontOverride, QStringLiteral("No"));
    }
    t->setHorizontalHeaderLabels({QStringLiteral("Position"), QStringLiteral("Add"), QStringLiteral("Starts at"),
                                  QStringLiteral("Ends at"), QStringLiteral("Textsize"), QStringLiteral("Angle"),
                                  QStringLiteral("Inches from Left"), QStringLiteral("Inches from Top"),
                                  QStringLiteral("Font Override")});
    // Eight widths for the eight visible columns; FontOverride is hidden below and gets none.
    const int widths[] = {75, 75, 85, 85, 77, 77, 128, 128};
    for (int c = 0; c < 8; ++c)
        t->setColumnWidth(c, widths[c]);
    t->setColumnHidden(col::FontOverride, true);
    t->horizontalHeader()->setVisible(true);
    // Only the first position starts with a range of 1 to 500 and an anchor one unit from the left
    // and top. Every other row keeps empty geometry.
    setCellText(t, 0, col::StartsAt, QStringLiteral("1"));
    setCellText(t, 0, col::EndsAt, QStringLiteral("500"));
    setCellText(t, 0, col::Left, QStringLiteral("1"));
    setCellText(t, 0, col::Top, QStringLiteral("1"));
    t->selectRow(0);
}

bool numbering::positionslistbox_CellClick(int row, int column)
{
    // The rule for the cell decides everything else. A hint is shown even when the click is then
    // consumed.
    const ClickRule rule = clickRule({row, column});
    if (!rule.hint.isEmpty())
        showCellMessage(this, rule.hint);
    // A consumed click stops here: no font window, no editor and no repaint.
    if (rule.consume)
        return true;
    if (rule.showFontWindow)
        showFontOverrideWindow(this);
    // Returning true keeps the press from reaching the view, so the view does not also handle it.
    if (rule.openEditor) {
        openPositionCell(row, column);
        return true;
    }
    // Repaints the window, not only the Quick Layout.
    if (rule.repaint)
        update();
    return false;
}

bool numbering::positionslistbox_CellKeyDown(QKeyEvent *event)
{
    // Keys matter only while a cell is being edited.
    if (!positionsEditor())
        return false;
    const TableCell cell = positionsEditorCell();
    const int key = event->key();
    // Only the main keyboard's minus warns, and only in the columns warnsOnMinus picks. The key is
    // not consumed, so the validator still decides whether the character is accepted.
    if (key == Qt::Key_Minus && !(event->modifiers() & Qt::KeypadModifier) && warnsOnMinus(cell.column))
        showCellMessage(this, QStringLiteral("This value cannot be negative."));

    // With FontOverride hidden, Top (7) is the last column a move can reach; otherwise it is
    // FontOverride (8).
    const int lastColumn = positionslistbox->isColumnHidden(col::FontOverride) ? 7 : 8;
    std::optional<TableKey> move;
    switch (key) {
    case Qt::Key_Tab:
        move = TableKey::Tab;
        break;
    case Qt::Key_Left:
        move = TableKey::Left;
        break;
    case Qt::Key_Right:
        move = TableKey::Right;
        break;
    case Qt::Key_Up:
        move = TableKey::Up;
        break;
    case Qt::Key_Down:
        move = TableKey::Down;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Returning false leaves Return to the base delegate, which commits and closes the editor.
        const std::optional<TableCell> to = editMove(TableKey::Return, cell, lastColumn);
        if (!to)
            return false;  // the last row passes the key on
        openPositionCell(to->row, to->column);
        // The new editor already exists here, so its text is selected right away; the other keys
        // select it only after a deferred call.
        if (positionsEditor())
            positionsEditor()->selectAll();
        return true;
    }
    default:
        return false;
    }
    // At an edge editMove gives nothing, and the editor stays where it is.
    const std::optional<TableCell> to = editMove(*move, cell, lastColumn);
    if (to)
        openPositionCell(to->row, to->column);
    // Select the text of whichever cell is being edited once the key has been handled.
    QTimer::singleShot(0, this, [this] {
        if (positionsEditor())
            positionsEditor()->selectAll();
    });
    // The key is eaten when the edit moved. Tab is eaten even when it cannot move, so it never
    // moves the keyboard focus out of the table.
    return to.has_value() || key == Qt::Key_Tab;
}

void numbering::positionslistbox_CellTextChange(int row, int column, const QString &text)
{
    // Every keystroke in a cell marks the document as changed, whether or not the text ends up
    // different.
    App::instance()->documentchange = 1;

    const int current = selectedRow(positionslistbox);
    // The range is recomputed for the selected row. When nothing is selected it is recomputed for
    // the edited row.
    const int rangeRow = current >= 0 ? current : row;
    NumberingOptions options = jobSnapshot().options;
    // The typed text is used only when it is the Add cell of that same row, because the editor's
    // text is not in the cell yet. In every other case the row's stored Add text is used.
    const QString addText = rangeRow == row && column == col::Add ? text : cellText(positionslistbox, rangeRow, col::Add);
    const PositionRange range = positionRange(options, textToNumber(addText));
    setCellText(positionslistbox, rangeRow, col::StartsAt, numberText(range.startsAt));
    setCellText(positionslistbox, rangeRow, col::EndsAt, numberText(range.endsAt));

    colourPositionEditor(this, positionsEditor(), column, text);
}

void numbering::positionslistbox_Change()
{
    // If selectedRow gives -1 because nothing is selected, both buttons read "Row 0".
    const int row = selectedRow(positionslistbox);
    const QString n = QString::number(row + 1);
    cleardatabutton->setText(QStringLiteral("Clear Row ") + n);
    duplicatebutton->setText(QStringLiteral("Duplicate Row ") + n);
}

void numbering::openPositionCell(int row, int column)
{
    // Moves that fall outside the table are ignored.
    if (row < 0 || row >= RowCount || column < 0 || column >= ColumnCount)
        return;
    // Moving the current cell commits and closes an open editor and selects the row.
    positionslistbox->setCurrentCell(row, column);
    // Only a cell that has an item can be edited; positionslistbox_Open gives every cell text.
    if (QTableWidgetItem *item = positionslistbox->item(row, column))
        positionslistbox->editItem(item);
}

// ---- row commands ----

void numbering::cleardatabutton_Action()
{
    // Without a selected row there is nothing to clear.
    const int r = selectedRow(positionslistbox);
    if (r < 0)
        return;
    // An open editor, whose row is the selected one because opening a cell selects its row, takes
    // "0" and is committed when the Add cell is opened. The Add editor that opens then also gets
    // "0", so its text change recomputes the row's range.
    if (positionsEditor())
        positionsEditor()->setText(QStringLiteral("0"));
    openPositionCell(r, col::Add);
    if (positionsEditor())
        positionsEditor()->setText(QStringLiteral("0"));
    setCellText(positionslistbox, r, col::Add, QStringLiteral("0"));
    setCellText(positionslistbox, r, col::StartsAt, QStringLiteral(" --"));
    setCellText(positionslistbox, r, col::EndsAt, QStringLiteral(" --"));
    // Text size goes back to the size shown in the fontsize box rather than to empty.
    setCellText(positionslistbox, r, col::TextSize, fontsize->currentText());
    setCellText(positionslistbox, r, col::Angle, QStringLiteral("0"));
    setCellText(positionslistbox, r, col::Left, QString());
    setCellText(positionslistbox, r, col::Top, QString());
    // The editor marks only a text that differs; a row whose Add already read "0" changes all the same.
    markJobChanged();
}

void numbering::duplicatebutton_Action()
{
    const int r = selectedRow(positionslistbox);
    if (r < 0)
        return;
    // Writes any typed text into its cell first, so the copy below reads what is on screen.
    commitPositionEdit(this);
    openPositionCell(r, col::Add);
    // The last row has no row below it: only the commit and the reopening happen.
    if (r == RowCount - 1)
        return;
    // Writes the just-opened Add editor's text into its cell before it is copied.
    commitPositionEdit(this);
    // Copies Add through Top. For example, row 4 (label "005") is copied into row 5 (label "006");
    // Label and FontOverride are not copied.
    for (int c = col::Add; c <= col::Top; ++c)
        setCellText(positionslistbox, r + 1, c, cellText(positionslistbox, r, c));
    // Opening the copy's Add cell also commits and closes row r's editor.
    openPositionCell(r + 1, col::Add);
    App::instance()->documentchange = 1;
}

void numbering::PushButton15_Action() { showFontOverrideWindow(this); }

void numbering::PushButton14_Action()
{
    QuestionRequest request;
    request.text = QStringLiteral("Do you want to delete all of your position data?");
    request.explanation = QStringLiteral("This action cannot be undone.");
    request.actionCaption = QStringLiteral("Delete all Data");
    request.cancelCaption = QStringLiteral("Cancel");
    // Cancel, and any answer other than the action, leave the table as it is.
    if (dialogs::question(request, this) != Answer::Action)
        return;
    clearPositionRows();
    // Gives the first position its starting anchor back, as positionslistbox_Open does.
    setCellText(positionslistbox, 0, col::Left, QStringLiteral("1"));
    setCellText(positionslistbox, 0, col::Top, QStringLiteral("1"));
    repaintLayout(this);
    positionslistbox->selectRow(0);
}

void numbering::clearPositionRows()
{
    // An open cell would write its old text back over the cleared row.
    closePositionEdit(this);
    const QString size = fontsize->currentText();
    for (int r = 0; r < RowCount; ++r) {
        // Every Add cell is emptied and only row 0 gets "0" back. positionsTableEdited then
        // recomputes every row's Starts at and Ends at from these values.
        setCellText(positionslistbox, r, col::Add, QString());
        setCellText(positionslistbox, r, col::TextSize, size);
        setCellText(positionslistbox, r, col::Angle, QStringLiteral("0"));
        setCellText(positionslistbox, r, col::Left, QString());
        setCellText(positionslistbox, r, col::Top, QString());
        setCellText(positionslistbox, r, col::FontOverride, QStringLiteral("No"));
    }
    setCellText(positionslistbox, 0, col::Add, QStringLiteral("0"));
    positionsTableEdited();
}

// ---- recompute operations ----

void numbering::upordown()
{
    // Skipped while ishelperopen is 1.
    if (ishelperopen == 1)
        return;
    const NumberingOptions o = jobSnapshot().options;
    // The menu keeps its choice when countDirection gives no direction. A new index fires
    // currentIndexChanged, which runs typemenu_Change and recounts the pages.
    if (const auto direction = countDirection(o.start, o.end))
        typemenu->setCurrentIndex(int(*direction));
}

void numbering::startendnumbers()
{
    const NumberingOptions o = jobSnapshot().options;
    for (int r = 0; r < RowCount; ++r) {
        // Every row is recomputed from its own Add text, whichever row is selected.
        const PositionRange range = positionRange(o, textToNumber(cellText(positionslistbox, r, col::Add)));
        setCellText(positionslistbox, r, col::StartsAt, numberText(range.startsAt));
        setCellText(positionslistbox, r, col::EndsAt, numberText(range.endsAt));
    }
}

void numbering::numbersmethod()
{
    const PageCount count = pageCount(jobSnapshot().options);
    pgnumbers->setText(pageCountText(count));
    QPalette palette = pgnumbers->palette();
    // A default QPalette removes the red; the alert button is shown only while the span is not
    // whole.
    if (count.spanIsWhole)
        palette = QPalette();
    else
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    pgnumbers->setPalette(palette);
    alert->setVisible(!count.spanIsWhole);
}

void numbering::alert_Action()
{
    const std::optional<EndProposal> proposal = endProposal(jobSnapshot().options);
    // Without a proposal no question is asked.
    if (!proposal)
        return;
    QuestionRequest request;
    request.text = QStringLiteral("Your numbering settings do not make sense. You should either change your ending "
                                  "number to:");
    // The two proposed ends become the button captions. The chosen one goes into endingpoint,
    // whose textChanged runs startOrEndChanged.
    request.actionCaption = numberText(proposal->first);
    request.alternateCaption = numberText(proposal->second);
    request.cancelCaption = QStringLiteral("Cancel");
    switch (dialogs::question(request, this)) {
    case Answer::Action:
        endingpoint->setText(numberText(proposal->first));
        break;
    case Answer::Alternate:
        endingpoint->setText(numberText(proposal->second));
        break;
    case Answer::Cancel:
        break;
    }
}

JobSnapshot numbering::jobSnapshot() const
{
    // Built fresh from the controls on every call, so each snapshot re-reads all RowCount rows of
    // the table.
    JobSnapshot job;
    NumberingOptions &o = job.options;
    o.start = textToNumber(start->text());
    o.end = textToNumber(endingpoint->text());
    o.copies = textToNumber(copies->text());
    o.increment = textToNumber(incrementnumber->text());
    o.skip = textToNumber(skipnumbering->text());
    o.direction = typemenu->currentIndex() == 0 ? CountDirection::Up : CountDirection::Down;
    const int type = numtype->currentIndex();
    // An index outside the known types, such as -1 for an empty box, falls back to Standard.
    o.type = type >= 0 && type <= int(NumberType::CheckMode) ? NumberType(type) : NumberType::Standard;
    o.leadingZeros = zerobox->isChecked();
    // This is the combo index, not a digit count: index 2 is the item "3", because the items run
    // from 1 to 10.
    o.digitsRow = zeropopup->currentIndex();
    o.prefixOn = CheckBoxpreface->isChecked();
    o.prefix = prefacefield->text();
    o.suffixOn = CheckBox2->isChecked();
    o.suffix = suffixfield->text();
    for (int r = 0; r < RowCount; ++r) {
        Position &p = job.positions[size_t(r)];
        p.add = textToNumber(cellText(positionslistbox, r, col::Add));
        p.textSize = textToNumber(cellText(positionslistbox, r, col::TextSize));
        p.angle = textToNumber(cellText(positionslistbox, r, col::Angle));
        p.left = textToNumber(cellText(positionslistbox, r, col::Left));
        p.top = textToNumber(cellText(positionslistbox, r, col::Top));
        p.fontOverride = cellText(positionslistbox, r, col::FontOverride);
    }
    // The import button offers an import exactly while no data is loaded.
    job.variableData.imported =
        importdatabutton->text().compare(QStringLiteral("Import CSV Variable Data File"), Qt::CaseInsensitive) != 0;
    // A null variabledata is replaced by the empty table, so entries is never null.
    job.variableData.entries = variabledata ? variabledata : quintora::VariableDataTable::empty();
    job.variableData.count = varfieldcount;
    return job;
}

// ---- numbering options ----

namespace {
void startOrEndChanged(numbering *w)
{
    App::instance()->documentchange = 1;
    const double s = textToNumber(w->start->text());
    const double e = textToNumber(w->endingpoint->text());
    // Segment 0 when start is below end, 1 when it is above, and -1 when they are equal or either
    // value is NaN. For example, 1 and 500 give 0.
    w->CountControl->setSelectedIndex(s < e ? 0 : e < s ? 1 : -1);
    // Page counts are exact at any size, so every change recounts.
    w->numbersmethod();
    w->upordown();
    w->startendnumbers();
    repaintLayout(w);
}
} // namespace

void numbering::markJobChanged()
{
    App::instance()->documentchange = 1;
}

void numbering::positionsTableEdited()
{
    // Marks the job, refreshes the Starts at and Ends at cells, and repaints the Quick Layout when
    // it is shown.
    markJobChanged();
    startendnumbers();
    repaintLayout(this);
}

void numbering::start_TextChange() { startOrEndChanged(this); }

void numbering::endingpoint_TextChange() { startOrEndChanged(this); }

void numbering::copies_TextChange()
{
    App::instance()->documentchange = 1;
    numbersmethod();
}

void numbering::incrementnumber_TextChange()
{
    // Only the exact text "0" is refused. setText fires textChanged again, and that second run,
    // now with "1", marks the job and recomputes.
    if (incrementnumber->text() == QStringLiteral("0")) {
        incrementnumber->setText(QStringLiteral("1"));
        dialogs::message(QStringLiteral("Your increment must be equal or greater than one"), this);
        return;
    }
    App::instance()->documentchange = 1;
    numbersmethod();
    startendnumbers();
}

void numbering::zeropopup_Change()
{
    App::instance()->documentchange = 1;
    repaintLayout(this);
}

void numbering::zerobox_Action()
{
    // The digit count can be picked only while leading zeros are on.
    zeropopup->setEnabled(zerobox->isChecked());
    App::instance()->documentchange = 1;
    repaintLayout(this);
}

void numbering::skipnumbering_TextChange()
{
    numbersmethod();
    App::instance()->documentchange = 1;
}

void numbering::includebackgroundforskip_Action()
{
    App::instance()->documentchange = 1;
}

void numbering::numtype_Change()
{
    const int row = numtype->currentIndex();
    // Indices outside the known types leave the description and check boxes alone, but still mark
    // the job.
    if (row >= 0 && row <= int(NumberType::CheckMode)) {
        numberingdescription->setText(QString::fromLatin1(TypeDescriptions[row]));
        const auto type = NumberType(row);
        // Variable Data switches to its page and turns the prefix off, and every other type turns
        // it on. Each setChecked that changes a box runs that box's handler, which marks the job
        // and repaints.
        if (type == NumberType::VariableData) {
            showVariableDataPage(this);
            CheckBoxpreface->setChecked(false);
        } else {
            CheckBoxpreface->setChecked(true);
        }
        // Check Mode also turns the suffix on; no type turns it off here.
        if (type == NumberType::CheckMode)
            CheckBox2->setChecked(true);
    }
    App::instance()->documentchange = 1;
    // The layout draws each type its own way.
    repaintLayout(this);
}

void numbering::CountControl_Action(int segment)
{
    // Both values are read before any field changes, so the swap uses the original texts.
    const double s = std::trunc(textToNumber(start->text()));
    const double e = std::trunc(textToNumber(endingpoint->text()));
    if (segment == 0) {
        // Segment 0 puts the start's text into the end and the truncated old end into the start;
        // segment 1 does the same the other way. For example, start "500" and end "1" with segment
        // 0 give end "500" and start "1". Each setText runs startOrEndChanged, and the first of
        // them sees both fields equal.
        endingpoint->setText(start->text());
        start->setText(numberText(e));
    } else {
        start->setText(endingpoint->text());
        endingpoint->setText(numberText(s));
    }
}

void numbering::CheckBoxpreface_Action()
{
    App::instance()->documentchange = 1;
    repaintLayout(this);
}

void numbering::CheckBox2_Action()
{
    App::instance()->documentchange = 1;
    repaintLayout(this);
}

void numbering::prefacefield_TextChange()
{
    repaintLayout(this);
    App::instance()->documentchange = 1;
}

void numbering::suffixfield_TextChange()
{
    repaintLayout(this);
    App::instance()->documentchange = 1;
}

void numbering::typemenu_Change() { numbersmethod(); }

// Any press in the copies field marks the job, even before a value changes.
void numbering::copies_MouseDown() { App::instance()->documentchange = 1; }


// ---- wiring ----

void numbering::wireJobModel()
{
    QTableWidget *t = positionslistbox;
    t->setItemDelegate(new PositionsDelegate(this, t));
    // No click or key opens an editor on its own. editItem ignores the triggers, so cells open
    // only through openPositionCell.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSortingEnabled(false);
    t->setShowGrid(false);
    t->setAlternatingRowColors(false);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setSectionsClickable(false);
    t->horizontalHeader()->setSortIndicatorShown(false);
    // A left press on a cell goes to positionslistbox_CellClick. When it returns true the press
    // never reaches the view, so the selection does not move.
    new PressFilter(t->viewport(), [this](QMouseEvent *mouse) {
        const QModelIndex index = positionslistbox->indexAt(mouse->position().toPoint());
        return mouse->button() == Qt::LeftButton && index.isValid()
            && positionslistbox_CellClick(index.row(), index.column());
    });
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu lives on the stack, and exec blocks until it is closed.
    connect(t, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // Copy and Paste are offered and change nothing.
        QMenu menu(positionslistbox);
        menu.addAction(QStringLiteral("Copy"))->setObjectName(QStringLiteral("Copy"));
        menu.addAction(QStringLiteral("Paste"))->setObjectName(QStringLiteral("Paste"));
        menu.exec(positionslistbox->viewport()->mapToGlobal(pos));
    });
    // Connected before positionslistbox_Open, so the selectRow(0) there can already refresh the
    // button labels; the explicit call sets them in any case.
    connect(t, &QTableWidget::itemSelectionChanged, this, &numbering::positionslistbox_Change);
    positionslistbox_Open();
    positionslistbox_Change();

    // These items must stay in the order of TypeDescriptions. Items and indices are set before any
    // handler is connected below, so setting up does not mark the job.
    numtype->clear();
    numtype->addItems({QStringLiteral("Standard"), QStringLiteral("Shuffle"), QStringLiteral("Random"),
                       QStringLiteral("ABCD"), QStringLiteral("abcd"), QStringLiteral("Variable Data"),
                       QStringLiteral("Check Mode")});
    numtype->setCurrentIndex(0);
    zeropopup->clear();
    for (int digits = 1; digits <= 10; ++digits)
        zeropopup->addItem(QString::number(digits));
    // Index 2 selects "3" digits.
    zeropopup->setCurrentIndex(2);
    typemenu->clear();
    typemenu->addItems({QStringLiteral("Up"), QStringLiteral("Down")});
    typemenu->setCurrentIndex(0);
    CountControl->setSelectedIndex(0);

    // Each field takes only digits, up to n of them, or nothing. start accepts up to 12 digits,
    // with no sign and no decimal point.
    auto digits = [](int n) {
        return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(n)));
    };
    start->setValidator(digits(12));
    endingpoint->setValidator(digits(12));
    copies->setValidator(digits(6));
    incrementnumber->setValidator(digits(6));
    skipnumbering->setValidator(digits(3));
    // Returning false lets the press go on, so the field still takes the focus.
    new PressFilter(copies, [this](QMouseEvent *) {
        copies_MouseDown();
        return false;
    });

    connect(start, &QLineEdit::textChanged, this, &numbering::start_TextChange);
    connect(endingpoint, &QLineEdit::textChanged, this, &numbering::endingpoint_TextChange);
    connect(copies, &QLineEdit::textChanged, this, &numbering::copies_TextChange);
    connect(incrementnumber, &QLineEdit::textChanged, this, &numbering::incrementnumber_TextChange);
    connect(skipnumbering, &QLineEdit::textChanged, this, &numbering::skipnumbering_TextChange);
    connect(zeropopup, &QComboBox::currentIndexChanged, this, &numbering::zeropopup_Change);
    connect(zerobox, &QCheckBox::toggled, this, &numbering::zerobox_Action);
    connect(includebackgroundforskip, &QCheckBox::toggled, this, &numbering::includebackgroundforskip_Action);
    connect(numtype, &QComboBox::currentIndexChanged, this, &numbering::numtype_Change);
    connect(CheckBoxpreface, &QCheckBox::toggled, this, &numbering::CheckBoxpreface_Action);
    connect(CheckBox2, &QCheckBox::toggled, this, &numbering::CheckBox2_Action);
    connect(prefacefield, &QLineEdit::textChanged, this, &numbering::prefacefield_TextChange);
    connect(suffixfield, &QLineEdit::textChanged, this, &numbering::suffixfield_TextChange);
    connect(typemenu, &QComboBox::currentIndexChanged, this, &numbering::typemenu_Change);
    connect(CountControl, &SegmentedControl::action, this, &numbering::CountControl_Action);
    connect(alert, &QAbstractButton::clicked, this, &numbering::alert_Action);
    connect(cleardatabutton, &QAbstractButton::clicked, this, &numbering::cleardatabutton_Action);
    connect(duplicatebutton, &QAbstractButton::clicked, this, &numbering::duplicatebutton_Action);
    connect(PushButton14, &QAbstractButton::clicked, this, &numbering::PushButton14_Action);
    connect(PushButton15, &QAbstractButton::clicked, this, &numbering::PushButton15_Action);

    // The window's first page count; the ranges keep their placeholders until an option changes.
    numbersmethod();
}

#include "numbering_positions.moc"
