/*
 * Implements the numbering assistant window, together with its spinning wheel and its please-wait
 * sheet. The left column asks for the collating style, start and end, ups, repeats, increment and
 * pages per number. answers() gathers these, and mainCalcMethod runs wizardCalculation and fills
 * the four-column preview on the right. Change handlers recalculate only once the preview has
 * rows, so the first calculation is the one Event_Open runs. A start-to-end distance above
 * autoCalcRange stops automatic recalculation; Calculate Sequence then shows the sheet and defers
 * the work to a single-shot timer. The input button writes the result into the main numbering
 * window, and the main window's ishelperopen flag follows whether this window is open and active.
 */
#include "assistants/newnumberinghelp.h"
#include "job/jobmodel.h"
#include "app/windowcommands.h"

#include "assistants/numberinghelp.h"
#include "job/positionstable.h"
#include "mainwindow/numbering.h"
#include "mainwindow/numbering_form_util.h"
#include "mainwindow/numbering_formwidgets.h"
#include "tools/toolwindow.h"
#include "ui/appearance.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"
#include "ui/windowinstance.h"
#include "ui/tablecells.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <cstdint>

using namespace quintora;
using namespace quintora::form;

namespace {

constexpr int formWidth = 934;
constexpr int formHeight = 552;   // the form's height; the window opens at its minimum, 562
constexpr int openingHeight = 562;
constexpr int leftColumn = 517;   // the right column starts here
constexpr int headerHeight = 38;
// A start-to-end distance above this stops automatic recalculation. Example: start 1 and end
// 1000001 give 1000000, so the Calculate Sequence button appears.
constexpr int autoCalcRange = 999999;

// Colour of the numbered marks on a light window.
const QColor questionMarkColour(0x07, 0x3F, 0x80);
// The form's hint greys (0x7F, 0x85) read at under 4.5:1 on either window: darker on a light one,
// lighter on a dark one.
QColor hintGrey() { return isDarkMode() ? QColor(0xAA, 0xAA, 0xAA) : QColor(0x5E, 0x5E, 0x5E); }

// Both roles are set, so labels (WindowText) and text-drawing widgets (Text) take the colour.
void setColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

void setBold(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// The preview list's cells: a tint on every other row and a line at each cell's right edge, both
// by the appearance at the time of the paint.
class PreviewDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Rows 0, 2, 4 and so on are tinted. A one-pixel line at x = left + width - 1 separates the
    // columns.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool dark = isDarkMode();
        const bool tinted = index.row() % 2 == 0;
        painter->fillRect(option.rect, dark ? (tinted ? QColor(0x00, 0x0D, 0x20) : QColor(0, 0, 0))
                                            : (tinted ? QColor(0xEE, 0xF3, 0xFE) : QColor(0xFF, 0xFF, 0xFF)));
        painter->setPen(dark ? QColor(0x4B, 0x4B, 0x4B) : QColor(0xE6, 0xE6, 0xE6));
        const QRect r = option.rect;
        painter->drawLine(r.left() + r.width() - 1, r.top(), r.left() + r.width() - 1, r.bottom());
        // The background brush, selection and focus state are cleared, and highlighted text takes
        // the normal text colour, so a selected row paints like the others over the fill above.
        QStyleOptionViewItem o = option;
        o.backgroundBrush = Qt::NoBrush;
        o.palette.setColor(QPalette::Text, dark ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
        o.palette.setColor(QPalette::HighlightedText, o.palette.color(QPalette::Text));
        o.state &= ~QStyle::State_Selected;
        o.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, o, index);
    }
};

// A whole part of a typed number as a 64-bit integer, saturated.
std::int64_t wholePart(double v)
{
    // Truncates toward zero, e.g. 12.9 becomes 12 and -3.7 becomes -3. A value at or beyond
    // ±9.2e18 is pinned at half the int64 range instead of being cast.
    if (v >= 9.2e18)
        return INT64_MAX / 2;
    if (v <= -9.2e18)
        return INT64_MIN / 2;
    return static_cast<std::int64_t>(std::trunc(v));
}

} // namespace

// ---- ProgressWheel ----

ProgressWheel::ProgressWheel(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    // Every 80 ms the step advances modulo 12 and the wheel repaints, so one full turn takes 960
    // ms.
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void ProgressWheel::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor base = palette().color(QPalette::WindowText);
    const double side = std::min(width(), height());
    g.translate(width() / 2.0, height() / 2.0);
    // The pen is a ninth of the shorter side, at least 1.5 pixels. Each spoke runs from 22% to 44%
    // of that side out from the centre.
    QPen pen(base, std::max(1.5, side / 9));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < 12; ++i) {
        QColor c = base;
        // The spoke at m_step has alpha 0.15 and the one just behind it has 1.0. Example: at step
        // 0, spoke 11 is opaque and spoke 0 faint, so the bright head moves one spoke (30°)
        // clockwise per tick.
        c.setAlphaF(0.15 + 0.85 * ((12 + i - m_step) % 12) / 11.0);
        pen.setColor(c);
        g.setPen(pen);
        g.save();
        g.rotate(i * 30.0);
        g.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.44));
        g.restore();
    }
}

// The timer runs only while the wheel is shown, so a hidden wheel never repaints.
void ProgressWheel::showEvent(QShowEvent *) { m_timer->start(); }

void ProgressWheel::hideEvent(QHideEvent *) { m_timer->stop(); }

// ---- waitNumberingWindow ----

namespace {
// The QPointer clears itself when the sheet is destroyed, so instance() then builds a new one.
QPointer<waitNumberingWindow> &waitSlot()
{
    static QPointer<waitNumberingWindow> window;
    return window;
}
} // namespace

// Only the first call's wizard becomes the parent; later calls ignore the argument and reuse the
// sheet.
waitNumberingWindow *waitNumberingWindow::instance(QWidget *wizard)
{
    if (!waitSlot())
        waitSlot() = new waitNumberingWindow(wizard);
    return waitSlot().data();
}

waitNumberingWindow *waitNumberingWindow::existing() { return waitSlot().data(); }

// A frameless, window-modal sheet: it blocks input to the wizard only, not to other windows.
waitNumberingWindow::waitNumberingWindow(QWidget *wizard) : QDialog(wizard, Qt::Sheet | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("waitNumberingWindow"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QString());
    setFixedSize(408, 95);
    setAutoFillBackground(true);
    Label1 = label(this, "Label1", QStringLiteral("Generating and analyzing numbering sequence. Please wait."));
    Label1->setGeometry(20, 20, 390, 30);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setGeometry(20, 48, 368, 27);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
}

// TimerSheet_Action hides the sheet when the calculation ends.
void waitNumberingWindow::closeEvent(QCloseEvent *event)
{
    // Hidden, not closed: the instance serves the next calculation.
    event->ignore();
}

// ---- the wizard: creation ----

newNumberingHelp *newNumberingHelp::instance() { return WindowInstance<newNumberingHelp>::instance(); }

newNumberingHelp *newNumberingHelp::existing() { return WindowInstance<newNumberingHelp>::existing(); }

newNumberingHelp *newNumberingHelp::showWizard() { return showCentredInstance<newNumberingHelp>(); }

// Widgets are built and placed before the signals are connected. The open handlers then fill the
// pop-ups.
newNumberingHelp::newNumberingHelp() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("newNumberingHelp"));
    setWindowTitle(QStringLiteral("Numbering Assistant"));
    forgetOnClose(this);
    setMinimumSize(formWidth, openingHeight);
    setMaximumSize(32000, 32000);
    buildForm();
    resize(formWidth, openingHeight);
    placeForm();

    // These connections must exist before the open handlers run, so that each pop-up's first
    // selection reaches its change handler. The handlers still skip the calculation while the
    // preview has no rows.
    connect(startField, &QLineEdit::textChanged, this, &newNumberingHelp::startField_TextChange);
    connect(endField, &QLineEdit::textChanged, this, &newNumberingHelp::endField_TextChange);
    connect(upPopUp, &QComboBox::currentIndexChanged, this, &newNumberingHelp::upPopUp_Change);
    connect(repeatPopUp, &QComboBox::currentIndexChanged, this, &newNumberingHelp::repeatPopUp_Change);
    connect(incPopUp, &QComboBox::currentIndexChanged, this, &newNumberingHelp::incPopUp_Change);
    connect(printPop, &QComboBox::currentIndexChanged, this, &newNumberingHelp::printPop_Change);
    connect(collating1, &QRadioButton::clicked, this, &newNumberingHelp::collating1_Action);
    connect(collating2, &QRadioButton::clicked, this, &newNumberingHelp::collating2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &newNumberingHelp::PushButton3_Action);
    connect(minusButtonA, &QPushButton::clicked, this, &newNumberingHelp::minusButtonA_Action);
    connect(plusButtonA, &QPushButton::clicked, this, &newNumberingHelp::plusButtonA_Action);
    connect(minusButtonB, &QPushButton::clicked, this, &newNumberingHelp::minusButtonB_Action);
    connect(plusButtonB, &QPushButton::clicked, this, &newNumberingHelp::plusButtonB_Action);
    connect(PushButton5, &QPushButton::clicked, this, &newNumberingHelp::PushButton5_Action);
    connect(InputButton, &QPushButton::clicked, this, &newNumberingHelp::InputButton_Action);
    connect(CalcSequenceButton, &QPushButton::clicked, this, &newNumberingHelp::CalcSequenceButton_Action);
    connect(TimerSheet, &QTimer::timeout, this, &newNumberingHelp::TimerSheet_Action);

    // The controls' open handlers, then the window's.
    upPopUp_Open();
    repeatPopUp_Open();
    incPopUp_Open();
    printPop_Open();
    Rectangle3_Open();
    Rectangle4_Open();
    NumberLabel_Open();
    previewBox_Open();


    // Both the menu's Close Window and Ctrl+W end in _FileCloseWindow_Action, which only hides the
    // window.
    quintora::addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });

    // Event_Open marks the assistant open in the main window and runs the first calculation.
    // previewBox_Open has given the preview its rows by then, so later changes recalculate.
    Event_Open();
}

// Clears the main window's flag when the assistant is destroyed, whatever path led there.
newNumberingHelp::~newNumberingHelp()
{
    if (numbering *main = numbering::existing())
        main->ishelperopen = 0;
}

void newNumberingHelp::buildForm()
{
    // Builds the five numbered marks, one per question group; placeForm sets their geometry.
    auto mark = [this](const char *name, const QString &digit) {
        QLabel *l = label(this, name, digit, Qt::AlignCenter, 30);
        // The form's dark blue all but vanishes on a dark window: a lighter blue there.
        setColour(l, isDarkMode() ? QColor(0x5B, 0x9B, 0xE6) : questionMarkColour);
        return l;
    };
    auto hint = [this](const char *name, const QString &text, int size, const QColor &colour) {
        QLabel *l = label(this, name, text, Qt::AlignLeft, size);
        setColour(l, colour);
        return l;
    };
    Label6 = mark("Label6", QStringLiteral("\u2780"));
    Label7 = mark("Label7", QStringLiteral("\u2781"));
    Label10 = mark("Label10", QStringLiteral("\u2782"));
    Label12 = mark("Label12", QStringLiteral("\u2783"));
    Label13 = mark("Label13", QStringLiteral("\u2784"));
    Separator3 = separator(this, "Separator3");
    Separator1 = separator(this, "Separator1");
    Separator2 = separator(this, "Separator2");
    Separator4 = separator(this, "Separator4");
    Separator5 = separator(this, "Separator5");

    Label15 = label(this, "Label15", QStringLiteral("Type of Numbering"));
    collating1 = named(new QRadioButton(QStringLiteral("Standard Collating"), this), "collating1");
    StaticText16 = hint("StaticText16",
                        QStringLiteral("Standard Collating \u2014 prints the numbers down through the stack for easy "
                                       "cutting"),
                        11, hintGrey());
    collating2 = named(new QRadioButton(QStringLiteral("Non-Standard numbering"), this), "collating2");
    StaticText17 = hint("StaticText17", QStringLiteral("Non-Standard \u2014 Receipt book style collating"), 11, hintGrey());
    // The group makes the two collating choices exclusive. Standard collating is preselected, and
    // answers() reads it.
    auto *group = new QButtonGroup(this);
    group->addButton(collating1);
    group->addButton(collating2);
    collating1->setChecked(true);
    setTextSize(collating1, 0);
    setTextSize(collating2, 0);

    // These fields stay white with black text in both light and dark appearance.
    auto whiteField = [this](const char *name, const QString &text) {
        QLineEdit *e = field(this, name, text);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, Qt::black);
        e->setPalette(p);
        return e;
    };
    Label2 = label(this, "Label2", QStringLiteral("The first document starts at"));
    startField = whiteField("startField", QStringLiteral("1"));
    Label3 = label(this, "Label3", QStringLiteral("and ends at"), Qt::AlignCenter);
    endField = whiteField("endField", QStringLiteral("1000"));
    // Numbers stay exact only below 2^53: a keystroke or paste beyond it is refused.
    guardField(startField, FieldRule::Number);
    guardField(endField, FieldRule::Number);
    // "<>" swaps start and end; see PushButton3_Action.
    PushButton3 = pushButton(this, "PushButton3", QStringLiteral("<>"));
    // The step buttons stay hidden until mainCalcMethod finds the answers unworkable.
    auto stepButton = [this](const char *name, const QString &caption) {
        QPushButton *b = pushButton(this, name, caption);
        setBold(b);
        b->hide();
        return b;
    };
    minusButtonA = stepButton("minusButtonA", QStringLiteral("-"));
    plusButtonA = stepButton("plusButtonA", QStringLiteral("+"));
    minusButtonB = stepButton("minusButtonB", QStringLiteral("-"));
    plusButtonB = stepButton("plusButtonB", QStringLiteral("+"));

    Label4 = label(this, "Label4", QStringLiteral("A) There are "));
    upPopUp = popupMenu(this, "upPopUp");
    Label5 = label(this, "Label5", QStringLiteral("-Up per page"));
    Label9 = hint("Label9", QStringLiteral("The number of individual documents (slips, forms, raffles, etc) per page"), 0,
                  hintGrey());
    Label11 = label(this, "Label11", QStringLiteral("B) Each number for every UP will be duplicated "));
    repeatPopUp = popupMenu(this, "repeatPopUp");
    Label8 = label(this, "Label8", QStringLiteral("times"));

    Label14 = label(this, "Label14", QStringLiteral("The increment from one page to the next:"));
    incPopUp = popupMenu(this, "incPopUp");
    StaticText8 = hint("StaticText8", QStringLiteral("Entering 1 will result in a normal sequence. (1,2,3...)"), 0,
                       hintGrey());

    Label16 = label(this, "Label16", QStringLiteral("Print each numbered position for"));
    printPop = popupMenu(this, "printPop");
    printeachlabel = label(this, "printeachlabel", QStringLiteral("pages"));
    Label18 = hint("Label18",
                   QStringLiteral("Ex: Enter 3 if you want each page of 3-part NCR having the same number"), 0,
                   hintGrey());

    // Shown by startOrEndTyped when the range exceeds autoCalcRange, together with
    // CalcSequenceButton.
    AutoCalcLabel = textBlock(this, "AutoCalcLabel",
                              QStringLiteral("Auto-Calculate Disabled. Click the \"Calculate Sequence\" button to "
                                             "proceed."));
    setColour(AutoCalcLabel, QColor(0xFF, 0x26, 0x00));
    AutoCalcLabel->hide();
    PushButton5 = pushButton(this, "PushButton5", QStringLiteral("Open Legacy Numbering"));
    ProgressWheel1 = named(new ProgressWheel(this), "ProgressWheel1");
    ProgressWheel1->hide();
    CalcSequenceButton = pushButton(this, "CalcSequenceButton", QStringLiteral("Calculate Sequence"));
    // As the default button it takes Return. keyPressEvent also clicks it on Return or Enter, but
    // only while it is visible.
    CalcSequenceButton->setDefault(true);
    CalcSequenceButton->hide();
    // A single-shot 10 ms timer that runs the deferred calculation in TimerSheet_Action.
    TimerSheet = named(new QTimer(this), "TimerSheet");
    TimerSheet->setSingleShot(true);
    TimerSheet->setInterval(10);

    Rectangle3 = named(new RectangleShape(this), "Rectangle3");
    Rectangle3->fillColor = QColor(0xFF, 0xFF, 0xFF);
    Rectangle3->topLeftColor = Rectangle3->bottomRightColor = QColor(0xCC, 0xCC, 0xCC);
    NumberLabel = textBlock(this, "NumberLabel", QStringLiteral("500 pages, 12-up, 2000 individual documents"),
                            Qt::AlignLeft, 15);
    NumberLabel->setAttribute(Qt::WA_TranslucentBackground);
    // Starts with one column; previewBox_Open makes it four and gives it rows.
    previewBox = named(new QTableWidget(this), "previewBox");
    previewBox->setColumnCount(1);
    previewBox->horizontalHeader()->hide();
    previewBox->verticalHeader()->hide();
    previewBox->setSelectionMode(QAbstractItemView::SingleSelection);
    previewBox->setSelectionBehavior(QAbstractItemView::SelectRows);
    previewBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    previewBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    previewBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    previewBox->setShowGrid(false);
    previewBox->verticalHeader()->setDefaultSectionSize(22);
    previewBox->setItemDelegate(new PreviewDelegate(previewBox));
    Rectangle4 = named(new RectangleShape(this), "Rectangle4");
    Rectangle4->fillColor = QColor(0x79, 0x79, 0x79);
    Rectangle4->topLeftColor = Rectangle4->bottomRightColor = QColor(0x92, 0x92, 0x92);
    InputButton = pushButton(this, "InputButton", QStringLiteral("Input position data into the main window and close"));

    // Above the content area, never seen.
    StaticText1 = label(this, "StaticText1", QStringLiteral("Enter Numbering Parameters"), Qt::AlignLeft, 15);
    setBold(StaticText1);
    NumberingInfoLabel = label(this, "NumberingInfoLabel", QStringLiteral("Numbering Info Preview"), Qt::AlignLeft, 15);
    setBold(NumberingInfoLabel);
    Rectangle2 = named(new RectangleShape(this), "Rectangle2");
    StaticText1->setGeometry(20, -60, 274, 26);
    NumberingInfoLabel->setGeometry(541, -60, 274, 26);
    Rectangle2->setGeometry(517, -90, 274, 26);

    // The two rectangles are backgrounds, so they go to the bottom. InputButton is raised above
    // Rectangle4, which overlaps it.
    Rectangle3->lower();
    Rectangle4->lower();
    InputButton->raise();

    tabChain({collating1, collating2, startField, endField, PushButton3, upPopUp, repeatPopUp, incPopUp, printPop,
              PushButton5, CalcSequenceButton, previewBox, InputButton});
}

// Places the controls for the window's current size: the left column stays, the right column
// stretches, the bottom row keeps its distance from the bottom edge.
void newNumberingHelp::placeForm()
{
    // down is how far the window is taller than the form. At the opening height 562 it is 10, so
    // the bottom buttons sit at y 518; at height 700 it is 148.
    const int W = width();
    const int H = height();
    const int down = H - formHeight;
    const int x = 60; // questions start right of their marks
    auto markAt = [](QLabel *l, int y) { l->setGeometry(12, y, 40, 40); };

    markAt(Label6, 46);
    Label15->setGeometry(x, 50, 440, 20);
    collating1->setGeometry(x, 72, 250, 20);
    StaticText16->setGeometry(x + 22, 92, 430, 16);
    collating2->setGeometry(x, 112, 250, 20);
    StaticText17->setGeometry(x + 22, 132, 430, 16);
    Separator3->setGeometry(20, 154, 477, 4);

    markAt(Label7, 164);
    Label2->setGeometry(x, 170, 180, 22);
    startField->setGeometry(242, 170, 80, 22);
    Label3->setGeometry(324, 170, 80, 22);
    endField->setGeometry(406, 170, 80, 22);
    PushButton3->setGeometry(488, 169, 26, 24);
    minusButtonA->setGeometry(242, 196, 38, 22);
    plusButtonA->setGeometry(284, 196, 38, 22);
    minusButtonB->setGeometry(406, 196, 38, 22);
    plusButtonB->setGeometry(448, 196, 38, 22);
    Separator1->setGeometry(20, 224, 477, 4);

    markAt(Label10, 232);
    Label4->setGeometry(x, 238, 84, 24);
    upPopUp->setGeometry(x + 84, 238, 70, 24);
    Label5->setGeometry(x + 158, 238, 120, 24);
    Label9->setGeometry(x, 262, 450, 18);
    Label11->setGeometry(x, 284, 292, 24);
    repeatPopUp->setGeometry(x + 294, 284, 60, 24);
    Label8->setGeometry(x + 358, 284, 60, 24);
    Separator2->setGeometry(20, 316, 477, 4);

    markAt(Label12, 324);
    Label14->setGeometry(x, 330, 262, 24);
    incPopUp->setGeometry(x + 264, 330, 70, 24);
    StaticText8->setGeometry(x, 356, 450, 18);
    Separator4->setGeometry(20, 382, 477, 4);

    markAt(Label13, 390);
    Label16->setGeometry(x, 396, 212, 24);
    printPop->setGeometry(x + 214, 396, 60, 24);
    printeachlabel->setGeometry(x + 278, 396, 60, 24);
    Label18->setGeometry(x, 422, 450, 18);
    Separator5->setGeometry(20, 448, 477, 4);

    AutoCalcLabel->setGeometry(20, 456 + down, 490, 40);
    PushButton5->setGeometry(20, 508 + down, 172, 28);
    ProgressWheel1->setGeometry(305, 514 + down, 16, 16);
    CalcSequenceButton->setGeometry(327, 508 + down, 188, 28);

    Rectangle3->setGeometry(leftColumn, headerHeight, W - leftColumn, 83);
    NumberLabel->setGeometry(leftColumn + 12, headerHeight + 8, W - leftColumn - 24, 70);
    previewBox->setGeometry(519, 120, W - 519, 384 + down);
    Rectangle4->setGeometry(520, 504 + down, W - 519, 48);
    // Once InputButton has a positive x, it keeps it; Event_Resizing centres it under Rectangle4.
    // Only before then does it start at x 563.
    InputButton->setGeometry(InputButton->x() > 0 ? InputButton->x() : 563, 504 + down + 10, 330, 28);
    // Position gets 75 pixels, and the rest is split in thirds with the last column taking the
    // remainder. Example: a 400-pixel viewport gives 75, 108, 108, 109.
    if (previewBox->columnCount() == 4) {
        const int rest = previewBox->viewport()->width() - 75;
        previewBox->setColumnWidth(0, 75);
        previewBox->setColumnWidth(1, rest / 3);
        previewBox->setColumnWidth(2, rest / 3);
        previewBox->setColumnWidth(3, rest - 2 * (rest / 3));
    }
}

namespace {
// Fills a pop-up with 1 .. count unheard, then selects `selected` so its change handler runs once.
void fillCounting(QComboBox *popup, int count, int selected = 0)
{
    {
        // Items are added unheard. Adding the first item to an empty pop-up would select it, so
        // the index is reset to -1. Selecting `selected` then always changes the index and
        // signals, even when it is 0.
        const QSignalBlocker blocker(popup);
        for (int i = 1; i <= count; ++i)
            popup->addItem(QString::number(i));
        popup->setCurrentIndex(-1);
    }
    popup->setCurrentIndex(selected);
}
} // namespace

// Index 4 selects the item "5".
void newNumberingHelp::upPopUp_Open() { fillCounting(upPopUp, PositionCount, 4); }

// Offers 1 to 8 repeats, with "1" selected.
void newNumberingHelp::repeatPopUp_Open() { fillCounting(repeatPopUp, 8); }

void newNumberingHelp::incPopUp_Open() { fillCounting(incPopUp, 100); }

void newNumberingHelp::printPop_Open() { fillCounting(printPop, 10); }

// On a light window only the fill is set; the grey border from buildForm stays.
void newNumberingHelp::Rectangle3_Open()
{
    if (isDarkMode()) {
        Rectangle3->fillColor = QColor(0x22, 0x1D, 0x29);
        Rectangle3->topLeftColor = Rectangle3->bottomRightColor = QColor(0x1E, 0x1E, 0x1E);
    } else {
        Rectangle3->fillColor = QColor(0xFF, 0xFF, 0xFF);
    }
    Rectangle3->update();
}

void newNumberingHelp::Rectangle4_Open()
{
    if (isDarkMode()) {
        Rectangle4->fillColor = QColor(0x22, 0x1D, 0x29);
        Rectangle4->topLeftColor = Rectangle4->bottomRightColor = QColor(0x22, 0x1D, 0x29);
    } else {
        Rectangle4->fillColor = QColor(0xAF, 0xAF, 0xAF);
    }
    Rectangle4->update();
}

void newNumberingHelp::NumberLabel_Open()
{
    setColour(NumberLabel, isDarkMode() ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
}

// Setting the rows lets the change handlers recalculate. placeForm runs again so the column widths
// apply now that there are four columns.
void newNumberingHelp::previewBox_Open()
{
    previewBox->setColumnCount(4);
    previewBox->setHorizontalHeaderLabels(
        {QStringLiteral("Position"), QStringLiteral("Add"), QStringLiteral("Starts at"), QStringLiteral("Ends at")});
    previewBox->horizontalHeader()->show();
    previewBox->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    previewBox->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    previewBox->setRowCount(9);
    placeForm();
}

void newNumberingHelp::Event_Open()
{
    if (numbering *main = numbering::existing())
        main->ishelperopen = 1;
    mainCalcMethod();
}

// ---- the calculation ----

WizardAnswers newNumberingHelp::answers() const
{
    WizardAnswers a;
    a.start = textToNumber(startField->text());
    a.end = textToNumber(endField->text());
    // Each pop-up lists 1 to count, so the answer is the index plus one. Example: upPopUp at index
    // 4 means 5 ups.
    a.ups = upPopUp->currentIndex() + 1;
    a.repeats = repeatPopUp->currentIndex() + 1;
    a.increment = incPopUp->currentIndex() + 1;
    a.pagesPerNumber = printPop->currentIndex() + 1;
    a.standardCollating = collating1->isChecked();
    return a;
}

void newNumberingHelp::mainCalcMethod()
{
    const WizardResult r = wizardCalculation(answers());
    // Painting pauses while the rows are rebuilt, and emptying the table first discards the old
    // items.
    previewBox->setUpdatesEnabled(false);
    previewBox->setRowCount(0);
    previewBox->setRowCount(int(r.rows.size()));
    for (int i = 0; i < int(r.rows.size()); ++i) {
        const WizardRow &row = r.rows[size_t(i)];
        previewBox->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        previewBox->setItem(i, 1, new QTableWidgetItem(row.add));
        previewBox->setItem(i, 2, new QTableWidgetItem(row.startsAt));
        previewBox->setItem(i, 3, new QTableWidgetItem(row.endsAt));
    }
    previewBox->setUpdatesEnabled(true);

    // Both states show the summary; an unworkable one shows it in red.
    if (r.workable) {
        setColour(NumberLabel, isDarkMode() ? QColor(0xFF, 0xFF, 0xFF) : QColor(0, 0, 0));
        NumberLabel->setText(r.summary.join(QLatin1Char('\n')));
        Rectangle2->fillColor = QColor(0x66, 0x66, 0x66);
    } else {
        setColour(NumberLabel, QColor(0xFF, 0x00, 0x00));
        NumberLabel->setText(r.summary.join(QLatin1Char('\n')));
        Rectangle2->fillColor = QColor(0xFF, 0x00, 0x00);
    }
    // The step buttons appear only for an unworkable result, and the input button is disabled
    // then. InputButton_Action relies on that enabled state.
    for (QPushButton *b : {minusButtonA, plusButtonA, minusButtonB, plusButtonB})
        b->setVisible(!r.workable);
    NumberingInfoLabel->setText(r.infoHeading);
    InputButton->setEnabled(r.workable);
}

void newNumberingHelp::CalcSequenceButton_Action()
{
    ProgressWheel1->show();
    CalcSequenceButton->setText(QStringLiteral("Please wait ..."));
    waitNumberingWindow *wait = waitNumberingWindow::instance(this);
    // Centres the sheet horizontally on the wizard, just below the header band.
    wait->move(geometry().center().x() - wait->width() / 2, geometry().top() + headerHeight);
    wait->show();
    // The calculation waits for the timer, so the event loop can show the wheel, the new caption
    // and the sheet before the calculation runs.
    TimerSheet->start();
}

void newNumberingHelp::TimerSheet_Action()
{
    // The row check keeps the calculation from running before previewBox_Open has set up the
    // preview.
    if (previewBox->rowCount() > 0)
        mainCalcMethod();
    CalcSequenceButton->setText(QStringLiteral("Calculate Sequence"));
    if (waitNumberingWindow *wait = waitNumberingWindow::existing())
        wait->hide();
    ProgressWheel1->hide();
}

// ---- answers ----

void newNumberingHelp::startOrEndTyped()
{
    const std::int64_t a = wholePart(textToNumber(startField->text()));
    const std::int64_t b = wholePart(textToNumber(endField->text()));
    // The absolute distance, whichever field is larger. Example: start 1 and end 1000 give 999, so
    // recalculation happens at once.
    const std::int64_t range = b > a ? b - a : a - b;
    if (range > autoCalcRange) {
        AutoCalcLabel->show();
        CalcSequenceButton->show();
        return;
    }
    AutoCalcLabel->hide();
    CalcSequenceButton->hide();
    if (previewBox->rowCount() > 0)
        mainCalcMethod();
}

void newNumberingHelp::startField_TextChange() { startOrEndTyped(); }

void newNumberingHelp::endField_TextChange() { startOrEndTyped(); }

void newNumberingHelp::upPopUp_Change()
{
    // With non-standard collating, the increment follows the ups: 5 ups select increment 5. That
    // selection runs incPopUp_Change as well.
    if (collating2->isChecked())
        incPopUp->setCurrentIndex(upPopUp->currentIndex());
    if (previewBox->rowCount() > 0)
        mainCalcMethod();
}

void newNumberingHelp::repeatPopUp_Change()
{
    if (previewBox->rowCount() > 0)
        mainCalcMethod();
}

void newNumberingHelp::incPopUp_Change()
{
    if (previewBox->rowCount() > 0)
        mainCalcMethod();
}

void newNumberingHelp::printPop_Change()
{
    if (previewBox->rowCount() > 0)
        mainCalcMethod();
    // Index 0 is one page, so the label is singular.
    printeachlabel->setText(printPop->currentIndex() == 0 ? QStringLiteral("page") : QStringLiteral("pages"));
}

void newNumberingHelp::collating1_Action()
{
    {
        // One calculation, below; the pop-up's own handler would run a second one.
        const QSignalBlocker blocker(incPopUp);
        incPopUp->setCurrentIndex(0);
    }
    mainCalcMethod();
    // Standard collating resets the increment to 1 and makes the increment question answerable
    // again.
    for (QWidget *w : std::initializer_list<QWidget *>{Label12, Label14, incPopUp, StaticText8})
        w->setEnabled(true);
}

void newNumberingHelp::collating2_Action()
{
    {
        const QSignalBlocker blocker(incPopUp);
        // Non-standard collating ties the increment to the ups. The increment question is disabled
        // below, since upPopUp_Change keeps the two in step.
        incPopUp->setCurrentIndex(upPopUp->currentIndex());
    }
    mainCalcMethod();
    for (QWidget *w : std::initializer_list<QWidget *>{Label12, Label14, incPopUp, StaticText8})
        w->setEnabled(false);
}

void newNumberingHelp::PushButton3_Action()
{
    // Both values are read before either field is written. Each write runs the text-change
    // handler, so a swap can recalculate twice, the first time with start equal to end.
    const double s = textToNumber(startField->text());
    const double e = textToNumber(endField->text());
    endField->setText(defaultNumberText(s));
    startField->setText(defaultNumberText(e));
}

void newNumberingHelp::stepField(QLineEdit *field, double by)
{
    // Example: "1000" stepped by 1 becomes "1001". The text change then runs startOrEndTyped.
    field->setText(defaultNumberText(textToNumber(field->text()) + by));
}

void newNumberingHelp::minusButtonA_Action() { stepField(startField, -1); }
void newNumberingHelp::plusButtonA_Action() { stepField(startField, 1); }
void newNumberingHelp::minusButtonB_Action() { stepField(endField, -1); }
void newNumberingHelp::plusButtonB_Action() { stepField(endField, 1); }

// Hides this assistant and opens the other one.
void newNumberingHelp::PushButton5_Action()
{
    hide();
    numberinghelp::showAssistant();
}

void newNumberingHelp::InputButton_Action()
{
    // instance() yields the main numbering window, which receives the results.
    numbering *main = numbering::instance();
    // Afresh: the preview may stand for older answers while automatic recalculation is off.
    mainCalcMethod();
    const WizardAnswers a = answers();
    const WizardInput in = wizardInput(a, startField->text());
    // A refusal is shown as a message and nothing is written to the main window.
    if (!in.refusal.isEmpty()) {
        dialogs::message(in.refusal, this);
        return;
    }
    if (!InputButton->isEnabled())
        return; // unworkable: the failure state shows, nothing is written

    main->incrementnumber->setText(in.increment);
    main->copies->setText(in.copies);
    for (int i = 0; i < int(in.adds.size()); ++i)
        setCellText(main->positionslistbox, i, positionscolumn::Add, in.adds[size_t(i)]);
    // Both values are always written. The order follows the direction: start first for an
    // ascending run, end first otherwise.
    if (a.end > a.start) {
        main->start->setText(in.start);
        main->endingpoint->setText(in.end);
    } else {
        main->endingpoint->setText(in.end);
        main->start->setText(in.start);
    }
    hide();
    // The deactivation of the hidden window may reach us only later: the direction must follow now.
    main->ishelperopen = 0;
    // After the fields are filled, the main window recomputes its numbers, direction and positions
    // table, in that order.
    main->numbersmethod();
    main->upordown();
    main->positionsTableEdited();
}

// ---- window events ----

bool newNumberingHelp::ownWindowInFront() const
{
    // The front window is an open pop-up list if there is one, otherwise the active window. The
    // answer is true only when that window is a child of this one, such as the wait sheet, and not
    // this window itself.
    const QWidget *front = QApplication::activePopupWidget();
    if (!front)
        front = QApplication::activeWindow();
    for (const QWidget *w = front; w; w = w->parentWidget())
        if (w == this)
            return front != this;
    return false;
}

void newNumberingHelp::deactivated()
{
    // Activation resets the guard, so Event_Deactivate runs once per activation even when both a
    // deactivation and a hide reach it.
    if (m_deactivated)
        return;
    m_deactivated = true;
    Event_Deactivate();
}

bool newNumberingHelp::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        m_deactivated = false;
        Event_Activate();
        break;
    case QEvent::WindowDeactivate:
        // A list of its own or its please-wait window in front is no deactivation.
        if (!ownWindowInFront())
            deactivated();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void newNumberingHelp::Event_Deactivate()
{
    // Marks the assistant inactive and has the main window recompute its start and end numbers.
    if (numbering *main = numbering::existing()) {
        main->ishelperopen = 0;
        main->startendnumbers();
    }
}

void newNumberingHelp::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Only a real hide counts. Hiding through the input button, the close command or Open Legacy
    // Numbering informs the main window even if no deactivation event arrives.
    if (!isVisible())
        deactivated();
}

void newNumberingHelp::closeEvent(QCloseEvent *e)
{
    // A true answer from Event_CancelClose refuses the close and keeps the window.
    if (Event_CancelClose()) {
        e->ignore();
        return;
    }
    Event_Close();
    e->accept();
}

void newNumberingHelp::Event_Close()
{
    if (numbering *main = numbering::existing())
        main->ishelperopen = 0;
}

bool newNumberingHelp::_FileCloseWindow_Action()
{
    // Hides rather than closes, so closeEvent and Event_Close don't run on this path; hideEvent
    // reports the change instead.
    hide();
    return true;
}

void newNumberingHelp::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Event_Paint(g);
}

void newNumberingHelp::Event_Paint(QPainter &g)
{
    QFont f = font();
    f.setPixelSize(pixelSizeFor(16));
    f.setBold(true);
    g.setFont(f);
    // A dark blue band spans the left column, with its title at baseline 25.
    g.fillRect(0, 0, leftColumn, headerHeight, QColor(0x00, 0x40, 0x80));
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    g.drawText(20, 25, QStringLiteral("Numbering Parameters"));
    // The form's mid grey under white bold text reads at under 4.5:1: a darker grey.
    g.fillRect(leftColumn, 0, width() - leftColumn, headerHeight,
               isDarkMode() ? QColor(0x18, 0x14, 0x1D) : QColor(0x6A, 0x6A, 0x6A));
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    g.drawText(541, 25, QStringLiteral("Numbering Info Preview"));
}

void newNumberingHelp::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // placeForm runs first, because Event_Resizing centres the button on Rectangle4's new
    // geometry.
    placeForm();
    Event_Resizing();
}

void newNumberingHelp::Event_Resizing()
{
    // Centres InputButton on Rectangle4. Example: at width 934, Rectangle4 is 415 wide at x 520
    // and the button is 330 wide, so x = trunc(520 + 42.5) = 562.
    const int left = int(std::trunc(Rectangle4->x() + (Rectangle4->width() - InputButton->width()) * 0.5));
    InputButton->move(left, InputButton->y());
}

void newNumberingHelp::keyPressEvent(QKeyEvent *e)
{
    // Escape doesn't close the window: it clicks the swap button.
    if (e->key() == Qt::Key_Escape) {
        PushButton3->click();
        return;
    }
    // Return or Enter starts a calculation only while automatic recalculation is off and the
    // button shows; otherwise the key goes to the default handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && CalcSequenceButton->isVisible()) {
        CalcSequenceButton->click();
        return;
    }
    QWidget::keyPressEvent(e);
}
