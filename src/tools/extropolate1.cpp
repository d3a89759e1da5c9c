/*
 * Runs a six-page wizard that makes a run of positions from a step width and height and writes it
 * into the main window's positions table. The pages sit in a stacked widget. Next and Back move
 * between them, and page 1 branches to page 2, which takes the steps from an existing pair of
 * rows, or to page 3, where they are typed. Every page change retitles the header and rebuilds the
 * preview through Mainmethod. The preview and done both build the same parameters and call
 * patternRows. Each activation refills the row list from the main table and returns the wizard to
 * page 0.
 */
#include "tools/extropolate1.h"
#include "job/jobmodel.h"

#include "job/positionstable.h"
#include "mainwindow/numbering.h"
#include "mainwindow/numbering_formwidgets.h"
#include "tools/toolrules.h"
#include "tools/toolwindow.h"
#include "ui/dialogs.h"
#include "ui/windowinstance.h"
#include "ui/tablecells.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>

using namespace quintora;
namespace col = quintora::positionscolumn;

namespace {

// The length of the row list, of the hidden pair menu and of the target-row menu.
constexpr int TableRows = quintora::PositionCount;
// The page panel's place in the window; page controls are given in window coordinates.
constexpr int PanelLeft = -3, PanelTop = 38;

// Stripes and a column rule under the list's own selection and text, in both appearances.
class StripedCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *g, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        // Even rows (0, 2, 4…) get the blue tint and odd rows white. The fill and the right-edge
        // rule are drawn before the base paint, so selection and text land on top of them.
        g->fillRect(cell, index.row() % 2 == 0 ? QColor(0xEE, 0xF3, 0xFE) : QColor(0xFF, 0xFF, 0xFF));
        g->setPen(QColor(0xE6, 0xE6, 0xE6));
        g->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        QStyledItemDelegate::paint(g, option, index);
    }
};

QString unitHeading(bool cm, bool left)
{
    if (cm)
        return left ? QStringLiteral("cm from Left") : QStringLiteral("cm from Top");
    return left ? QStringLiteral("Inches from Left") : QStringLiteral("Inches from Top");
}

// Index 0 of the main window's scale menu means inches; every other index means centimetres.
bool centimetres() { return numbering::instance()->newscale->currentIndex() != 0; }

// Each list is a read-only, single-row-selection table with three columns. Its vertical scroll bar
// is always shown because setColumnWidths takes the bar's width off.
QTableWidget *makeList(QWidget *page, const char *name, const QRect &place)
{
    auto *list = new QTableWidget(page);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(place);
    list->setColumnCount(3);
    list->verticalHeader()->hide();
    // A chosen row would draw every heading bold, too wide for its column.
    list->horizontalHeader()->setHighlightSections(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFrameShape(QFrame::Box);
    list->setShowGrid(false);
    list->setItemDelegate(new StripedCells(list));
    list->verticalHeader()->setDefaultSectionSize(18);
    // The rows are always light, so their text stays dark in either appearance.
    QPalette colours = list->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    list->setPalette(colours);
    return list;
}

// The first column 50 wide, the other two sharing the rest.
void setColumnWidths(QTableWidget *list)
{
    // With a list 277 wide, a frame width of 1 and a scroll bar hint of 15, rest is 277 − 2 − 15 −
    // 50 = 210. Column 1 then gets 105, and the stretched last column takes what is left,
    // including any pixel lost by halving.
    const int rest = list->width() - 2 * list->frameWidth() - list->verticalScrollBar()->sizeHint().width() - 50;
    list->setColumnWidth(0, 50);
    list->setColumnWidth(1, rest / 2);
    list->horizontalHeader()->setStretchLastSection(true);
}

} // namespace

extropolate1 *extropolate1::instance() { return WindowInstance<extropolate1>::instance(); }
extropolate1 *extropolate1::existing() { return WindowInstance<extropolate1>::existing(); }

QString extropolate1::pageTitle(int page)
{
    static const char *const titles[] = {
        "Welcome",
        "Step 1 \u2014 What type of pattern?",
        "Step 2a \u2014 What row?",
        "Step 2b \u2014 Define a Pattern",
        "Step 3 \u2014 Pattern Parameters",
        "Step 4 \u2014 Preview & Done",
    };
    // Any index outside 0..5, such as −1 when the stack has no current page, gives an empty title.
    return page >= 0 && page < 6 ? QString::fromUtf8(titles[page]) : QString();
}

extropolate1::extropolate1()
    : QDialog(numbering::instance(), Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("extropolate1"));
    forgetOnClose(this);
    setWindowTitle(QStringLiteral("Position Pattern Maker"));
    // Window modality blocks input to the main window while the wizard is up.
    setWindowModality(Qt::WindowModal);
    setFixedSize(636, 309);
    // The form is built before the connections, because every connect needs its widget to exist.
    buildForm();

    // A change of the hidden pair menu takes the steps from rows k and k+1.
    connect(plist, &QComboBox::currentIndexChanged, this, &extropolate1::plist_Change);
    connect(PagePanel1, &QStackedWidget::currentChanged, this, &extropolate1::PagePanel1_Change);
    connect(newbox->selectionModel(), &QItemSelectionModel::selectionChanged, this, &extropolate1::newbox_Change);
    connect(widthfield, &QLineEdit::textChanged, this, &extropolate1::widthfield_TextChange);
    connect(heightfield, &QLineEdit::textChanged, this, &extropolate1::heightfield_TextChange);
    connect(startleft, &QLineEdit::textChanged, this, &extropolate1::startleft_TextChange);
    connect(starttop, &QLineEdit::textChanged, this, &extropolate1::starttop_TextChange);
    connect(numberval, &QComboBox::currentIndexChanged, this, &extropolate1::numberval_Change);
    connect(horval, &QComboBox::currentIndexChanged, this, &extropolate1::horval_Change);
    connect(vertval, &QComboBox::currentIndexChanged, this, &extropolate1::vertval_Change);
    connect(PushButton3, &QPushButton::clicked, this, &extropolate1::PushButton3_Action);
    connect(PushButton4, &QPushButton::clicked, this, &extropolate1::PushButton4_Action);
    connect(PushButton5, &QPushButton::clicked, this, &extropolate1::PushButton5_Action);
    // Event_Activate runs each time the window is activated, not only on the first show.
    onActivation(this, [this] { Event_Activate(); });
    addCloseWindowCommand(this, [this] { _FileCloseWindoW_Action(); });

    // The open handlers; their selections run the change handlers above.
    plist_Open();
    RadioButton2_Open();
    newbox_Open();
    numberval_Open();
    previewbox_Open();
    vertval_Open();
    horval_Open();
    whereto_Open();
}

namespace {
// The form's size for a text whose body size is 12. The application font is set in pixels, where
// a point size reads -1 and scaling it would be refused.
QFont scaledFont(QFont font, int size)
{
    // Size 12 is the body size and returns the font unchanged. Size 15 on a 13-point font gives
    // 16.25 points, and on a 16-pixel font it gives 20 pixels.
    if (size == 12)
        return font;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * size / 12.0);
    else
        font.setPixelSize(qRound(font.pixelSize() * size / 12.0));
    return font;
}
} // namespace

void extropolate1::buildForm()
{
    auto label = [](QWidget *parent, const char *name, const QString &text, int x, int y, int w, int h,
                    int size = 12, bool bold = false) {
        auto *l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        // Page children sit inside the panel, which is placed at (−3, 38), so window coordinates
        // turn into page coordinates. For example, window x 21, y 51 become 24, 13. Children of
        // the window itself keep their coordinates as given.
        l->setGeometry(x - (parent->isWindow() ? 0 : PanelLeft), y - (parent->isWindow() ? 0 : PanelTop), w, h);
        // Sizes are the form's points; the body text keeps the system's size.
        QFont f = scaledFont(l->font(), size);
        f.setBold(bold);
        l->setFont(f);
        l->setWordWrap(h > 24);
        // Labels taller than 24 wrap and align to the top. Height 34 is the exception: the page 4
        // questions stay vertically centred beside their answers.
        l->setAlignment(Qt::AlignLeft | (h > 24 && h != 34 ? Qt::AlignTop : Qt::AlignVCenter));
        return l;
    };
    // Converts window coordinates to page coordinates, in the same way as the label helper does
    // for page children.
    auto at = [](QWidget *control, int x, int y, int w, int h) { control->setGeometry(x - PanelLeft, y - PanelTop, w, h); };
    auto menu = [&at](QWidget *page, const char *name, int x, int y, int w) {
        auto *m = new QComboBox(page);
        m->setObjectName(QLatin1String(name));
        at(m, x, y, w, 24);
        return m;
    };
    auto field = [&at](QWidget *page, const char *name, int x, int y, int w, int h, int size) {
        auto *f = new QLineEdit(page);
        f->setObjectName(QLatin1String(name));
        at(f, x, y, w, h);
        f->setFont(scaledFont(f->font(), size));
        return f;
    };

    Rectangle1 = new QFrame(this);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setGeometry(0, 0, 636, 38);
    Rectangle1->setStyleSheet(QStringLiteral("QFrame#Rectangle1 { background: #1D6FA5; border: 1px solid #004080; }"));
    StaticText1 = label(this, "StaticText1", pageTitle(0), 21, 8, 405, 22, 15, true);
    StaticText1->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));

    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    // The panel starts 3 left of the window's edge, and its width of 643 overhangs the 636-wide
    // window.
    PagePanel1->setGeometry(PanelLeft, PanelTop, 643, 214);
    // Page indexes match pageTitle's indexes, and PushButton3_Action steps through them.
    QWidget *pages[6];
    for (QWidget *&page : pages) {
        page = new QWidget(PagePanel1);
        PagePanel1->addWidget(page);
    }

    // Page 0
    Canvas1 = new Canvas(pages[0]);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    at(Canvas1, 34, 63, 95, 122);
    Canvas1->setBackdrop(QStringLiteral("before"));
    Canvas3 = new Canvas(pages[0]);
    Canvas3->setObjectName(QStringLiteral("Canvas3"));
    at(Canvas3, 141, 112, 18, 22);
    Canvas3->setBackdrop(QStringLiteral("rightarrowlight"));
    Canvas2 = new Canvas(pages[0]);
    Canvas2->setObjectName(QStringLiteral("Canvas2"));
    at(Canvas2, 168, 63, 95, 122);
    Canvas2->setBackdrop(QStringLiteral("after"));
    Label10 = label(pages[0], "Label10", QStringLiteral("Before"), 34, 197, 95, 20, 12, true);
    Label10->setAlignment(Qt::AlignCenter);
    Label11 = label(pages[0], "Label11", QStringLiteral("After"), 168, 197, 95, 20, 12, true);
    Label11->setAlignment(Qt::AlignCenter);
    Label1 = label(pages[0], "Label1",
                   QStringLiteral("Use this feature to generate your own pattern of positions, such as 2, 4, 6, 8 "
                                  "inches.\n\n"),
                   282, 65, 334, 60);
    Label8 = label(pages[0], "Label8", QStringLiteral("Click next to proceed."), 282, 126, 334, 20, 12, true);

    // Page 1
    Label2 = label(pages[1], "Label2", QStringLiteral("What type of pattern do you want to make?"), 40, 64, 560, 20);
    // Only RadioButton1 is read, by Next on page 1; RadioButton2_Open checks the second one by
    // default, so the default path skips page 2.
    RadioButton1 = new QRadioButton(
        QStringLiteral("I would like to generate a pattern from an existing pair of positions"), pages[1]);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    at(RadioButton1, 52, 98, 560, 22);
    RadioButton2 = new QRadioButton(QStringLiteral("I would to define my own pattern"), pages[1]);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    at(RadioButton2, 52, 126, 560, 22);
    Label7 = label(pages[1], "Label7", QStringLiteral("Click next to proceed."), 40, 180, 400, 20, 12, true);

    // Page 2
    StaticText10114 = label(pages[2], "StaticText10114", QStringLiteral("Select a row:"), 29, 52, 277, 24, 15);
    // The rectangle is shifted by the panel offset in the same way as at().
    newbox = makeList(pages[2], "newbox", QRect(29 - PanelLeft, 79 - PanelTop, 277, 157));
    Label3 = label(pages[2], "Label3",
                   QStringLiteral("Select a row from the list to the left and the Position Pattern Maker calculates "
                                  "the height and width difference between that row and the next.\n\nThis height "
                                  "and width difference is used to generate a pattern.\n\nClick next to proceed.\n"),
                   318, 81, 298, 103);
    Label9 = label(pages[2], "Label9", QStringLiteral("Click next to proceed."), 318, 190, 298, 20, 12, true);
    // The form's 103 points cut the last paragraph in half at the desktop's size: the text takes
    // the height it needs and the bold line moves below it.
    if (const int needed = Label3->heightForWidth(Label3->width()); needed > Label3->height()) {
        Label3->resize(Label3->width(), needed);
        Label9->move(Label9->x(), Label3->geometry().bottom() + 7);
    }

    // Page 3
    Label4 = label(pages[3], "Label4", QStringLiteral("I want each position to be seperated by a width of:"), 40,
                   58, 560, 20);
    StaticText1011 = label(pages[3], "StaticText1011", QStringLiteral("\u2206W ="), 60, 86, 50, 22, 16);
    widthfield = field(pages[3], "widthfield", 112, 86, 80, 24, 16);
    Label5 = label(pages[3], "Label5", QStringLiteral("I want each position to be seperated by a height of:"), 40,
                   124, 560, 20);
    StaticText10111 = label(pages[3], "StaticText10111", QStringLiteral("\u2206H ="), 60, 152, 50, 22, 16);
    heightfield = field(pages[3], "heightfield", 112, 152, 80, 24, 16);
    Label6 = label(pages[3], "Label6", QStringLiteral("Click next to proceed."), 40, 196, 400, 20, 12, true);

    // Page 4: five questions, their answers at the right
    const struct {
        const char *name;
        const char *text;
    } questions[] = {
        {"StaticText10112", "How many additional positions do you want generated from the pattern?"},
        {"StaticText1011214", "Do you want the pattern to be fixed in the horizontal direction or to increment?"},
        {"StaticText10112141", "Do you want the pattern to be fixed in the vertical direction or to increment?"},
        {"StaticText101121", "How many inches or centimeters from the left should the pattern start?"},
        {"StaticText1011215", "How many inches or centimeters from the top should the pattern start?"},
    };
    QLabel *questionLabels[5];
    for (int q = 0; q < 5; ++q)
        questionLabels[q] = label(pages[4], questions[q].name, QString::fromLatin1(questions[q].text), 21,
                                  51 + q * 36, 420, 34);
    StaticText10112 = questionLabels[0];
    StaticText1011214 = questionLabels[1];
    StaticText10112141 = questionLabels[2];
    StaticText101121 = questionLabels[3];
    StaticText1011215 = questionLabels[4];
    numberval = menu(pages[4], "numberval", 451, 56, 100);
    horval = menu(pages[4], "horval", 451, 92, 100);
    vertval = menu(pages[4], "vertval", 451, 128, 100);
    startleft = field(pages[4], "startleft", 451, 164, 100, 24, 12);
    startleft->setText(QStringLiteral("0"));
    starttop = field(pages[4], "starttop", 451, 200, 100, 24, 12);
    starttop->setText(QStringLiteral("0"));
    // The step and start fields take their allowed input from toolrules' rules.
    guardField(widthfield, FieldRule::Step);
    guardField(heightfield, FieldRule::Step);
    guardField(startleft, FieldRule::Left);
    guardField(starttop, FieldRule::Top);

    // Page 5
    StaticText101141 = label(pages[5], "StaticText101141", QStringLiteral("Position Pattern Preview"), 21, 52, 277,
                             24, 15);
    previewbox = makeList(pages[5], "previewbox", QRect(21 - PanelLeft, 81 - PanelTop, 277, 162));
    // The preview is only for looking, so no row can be chosen in it.
    previewbox->setSelectionMode(QAbstractItemView::NoSelection);
    StaticText10112131 = label(pages[5], "StaticText10112131",
                               QStringLiteral("This is a preview of the calculated pattern. You can go back and "
                                              "change the parameters of this pattern."),
                               318, 81, 298, 52);
    StaticText1011213 = label(pages[5], "StaticText1011213", QStringLiteral("What row do you want to insert the data?"),
                              318, 146, 220, 36);
    whereto = menu(pages[5], "whereto", 540, 150, 76);
    StaticText10112132 = label(pages[5], "StaticText10112132",
                               QStringLiteral("Click done to insert the data back into the main window."), 318, 196,
                               298, 36);
    QFont italic = StaticText10112132->font();
    italic.setItalic(true);
    StaticText10112132->setFont(italic);

    // Frame below the pages
    Separator1 = new QFrame(this);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Separator1->setGeometry(21, 254, 595, 4);
    auto pushButton = [this](const char *name, const QString &caption, int x) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, 267, 80, 24);
        b->setAutoDefault(false);
        return b;
    };
    PushButton5 = pushButton("PushButton5", QStringLiteral("Cancel"), 21);
    PushButton4 = pushButton("PushButton4", QStringLiteral("Back"), 444);
    PushButton3 = pushButton("PushButton3", QStringLiteral("Next"), 536);
    PushButton3->setDefault(true);

    plist = new QComboBox(this);
    plist->setObjectName(QStringLiteral("plist"));
    // The pair menu sits at x 700, outside the 636-wide window, and takes no focus, so it cannot
    // be reached from the form.
    plist->setGeometry(700, 0, 80, 24);
    plist->setFocusPolicy(Qt::NoFocus);
}

void extropolate1::plist_Open()
{
    // Index k is labelled "k+1-k+2", for example index 0 is "1-2", and names rows k and k+1.
    for (int k = 0; k < TableRows - 1; ++k)
        plist->addItem(QStringLiteral("%1-%2").arg(k + 1).arg(k + 2));
    plist->setCurrentIndex(0);
}

void extropolate1::plist_Change()
{
    const int k = plist->currentIndex();
    // Skips the −1 index that a cleared menu reports.
    if (k >= 0 && k < TableRows - 1)
        takeStepsFromRows(k);
}

void extropolate1::takeStepsFromRows(int first)
{
    const QTableWidget *table = numbering::instance()->positionslistbox;
    // Uses the Left and Top values of a row and of the next one. Filling the two fields fires
    // their text-change handlers.
    const PatternSteps steps = pairSteps(cellText(table, first, col::Left), cellText(table, first, col::Top),
                                         cellText(table, first + 1, col::Left), cellText(table, first + 1, col::Top));
    widthfield->setText(stepText(steps.width));
    heightfield->setText(stepText(steps.height));
}

void extropolate1::PagePanel1_Change()
{
    // Each page change also rebuilds the preview, so it matches the current fields when page 5
    // shows.
    StaticText1->setText(pageTitle(PagePanel1->currentIndex()));
    Mainmethod();
}

void extropolate1::RadioButton2_Open() { RadioButton2->setChecked(true); }

void extropolate1::newbox_Change()
{
    const int d = selectedRow(newbox);
    // A cleared choice, or the last position, which has no next one: nothing to take.
    if (d < 0 || d >= TableRows - 1)
        return;
    takeStepsFromRows(d);
    // The row after the pair, when the table has one.
    if (d + 2 < TableRows)
        whereto->setCurrentIndex(d + 2);
}

void extropolate1::newbox_Open()
{
    // These inch headings hold only until showUnitHeadings runs, in previewbox_Open and on every
    // activation.
    newbox->setHorizontalHeaderLabels(
        {QStringLiteral("Position"), unitHeading(false, true), unitHeading(false, false)});
    setColumnWidths(newbox);
}

void extropolate1::numberval_Open()
{
    for (int n = 1; n <= 16; ++n)
        numberval->addItem(QString::number(n));
    // Index 4 is "5". The parameters add 1 to the index, so 5 additional positions is the default.
    numberval->setCurrentIndex(4);
}

void extropolate1::previewbox_Open()
{
    showUnitHeadings();
    setColumnWidths(previewbox);
}

// Both lists name the job's unit as it is when the window shows, not as it was when it was made.
void extropolate1::showUnitHeadings()
{
    const bool cm = centimetres();
    newbox->setColumnCount(3);
    newbox->setHorizontalHeaderLabels({QStringLiteral("Position"), unitHeading(cm, true), unitHeading(cm, false)});
    previewbox->setHorizontalHeaderLabels({QStringLiteral("#"), unitHeading(cm, true), unitHeading(cm, false)});
}

void extropolate1::vertval_Open()
{
    vertval->addItems({QStringLiteral("fixed"), QStringLiteral("pattern")});
    // Index 1, "pattern", is read as incrementing. By default the run moves downwards and keeps a
    // fixed left.
    vertval->setCurrentIndex(1);
}

void extropolate1::horval_Open()
{
    horval->addItems({QStringLiteral("fixed"), QStringLiteral("pattern")});
    horval->setCurrentIndex(0);
}

void extropolate1::whereto_Open()
{
    for (int r = 1; r <= TableRows; ++r)
        whereto->addItem(QString::number(r));
    // No target row is chosen until a row of the pair list is picked.
    whereto->setCurrentIndex(-1);
}

void extropolate1::Mainmethod()
{
    // Runs on every page change, and does nothing while any widget it reads is missing.
    if (!previewbox || !numberval || !horval || !vertval)
        return;
    // Built exactly as in done(), so the preview and the written rows cannot differ.
    const PatternParameters p =
        patternParameters(startleft->text(), starttop->text(), widthfield->text(), heightfield->text(),
                          numberval->currentIndex() + 1, horval->currentIndex() == 1, vertval->currentIndex() == 1);
    // Exactly the rows Done writes.
    const auto rows = patternRows(p);
    // Dropping to zero rows first discards the previous items before the new count is set.
    previewbox->setRowCount(0);
    previewbox->setRowCount(int(rows.size()));
    for (int k = 0; k < int(rows.size()); ++k) {
        previewbox->setItem(k, 0, new QTableWidgetItem(QString::number(k + 1)));
        previewbox->setItem(k, 1, new QTableWidgetItem(rows[size_t(k)].left));
        previewbox->setItem(k, 2, new QTableWidgetItem(rows[size_t(k)].top));
    }
}

void extropolate1::PushButton3_Action()
{
    const int page = PagePanel1->currentIndex();
    // Pages 0, 2 and 3 go one page on, and page 1 branches. Page 4 goes to page 5 and renames the
    // button "Done". On page 5 the button runs done().
    switch (page) {
    case 0:
        PagePanel1->setCurrentIndex(1);
        break;
    case 1:
        PagePanel1->setCurrentIndex(RadioButton1->isChecked() ? 2 : 3);
        break;
    case 2:
    case 3:
        PagePanel1->setCurrentIndex(page + 1);
        break;
    case 4:
        PagePanel1->setCurrentIndex(5);
        PushButton3->setText(QStringLiteral("Done"));
        return;
    default:
        done();
        return;
    }
    PushButton3->setText(QStringLiteral("Next"));
}

// Checks both the table room and the page size before writing, so a refused pattern changes no
// cell.
void extropolate1::done()
{
    // The zero-based row where the first generated position goes.
    const int target = whereto->currentIndex();
    const PatternParameters p =
        patternParameters(startleft->text(), starttop->text(), widthfield->text(), heightfield->text(),
                          numberval->currentIndex() + 1, horval->currentIndex() == 1, vertval->currentIndex() == 1);
    if (!patternFits(target, p.count)) {
        dialogs::message(patternDoesNotFitMessage(p.count), this);
        return;
    }
    if (!patternFitsPage(p, jobPage())) {
        dialogs::message(tooLargeForPageMessage(), this);
        return;
    }
    numbering *w = numbering::instance();
    const auto rows = patternRows(p);
    for (int k = 0; k < int(rows.size()); ++k) {
        // Row k of the pattern goes to table row target + k, with Top and Left set in place of the
        // old values.
        setCellText(w->positionslistbox, target + k, col::Top, rows[size_t(k)].top);
        setCellText(w->positionslistbox, target + k, col::Left, rows[size_t(k)].left);
    }
    // Reports the edit to the main window and hides the wizard, keeping its entries.
    w->positionsTableEdited();
    hide();
}

void extropolate1::PushButton4_Action()
{
    // Back on page 0 stays there. Resetting the caption turns "Done" back into "Next" when leaving
    // page 5.
    const int page = PagePanel1->currentIndex();
    if (page > 0)
        PagePanel1->setCurrentIndex(page - 1);
    PushButton3->setText(QStringLiteral("Next"));
}

void extropolate1::PushButton5_Action() { hide(); }

// Called on every activation, so the pair list always mirrors the main table's current Left and
// Top values.
void extropolate1::Event_Activate()
{
    numbering *w = numbering::instance();
    showUnitHeadings();
    // Keeps newbox_Change from running while the list is refilled, so the step fields are not
    // overwritten.
    const QSignalBlocker quiet(newbox->selectionModel());
    newbox->setRowCount(TableRows);
    for (int r = 0; r < TableRows; ++r) {
        setCellText(newbox, r, 0, QString::number(r + 1));
        setCellText(newbox, r, 1, cellText(w->positionslistbox, r, col::Left));
        setCellText(newbox, r, 2, cellText(w->positionslistbox, r, col::Top));
    }
    PushButton3->setText(QStringLiteral("Next"));
    // Setting the index that is already current emits no change signal, so on page 0 the handler
    // is called directly to retitle and refresh the preview.
    if (PagePanel1->currentIndex() == 0)
        PagePanel1_Change();
    else
        PagePanel1->setCurrentIndex(0);
}

// Closes rather than hides, so forgetOnClose drops the window and the next instance() builds a new
// one.
bool extropolate1::_FileCloseWindoW_Action()
{
    close();
    return true;
}

// Escape goes through Cancel and only hides the wizard.
void extropolate1::reject() { PushButton5_Action(); }
