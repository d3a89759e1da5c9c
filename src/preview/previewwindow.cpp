/*
 * The interactive preview window: a fixed-layout options column on the left, a canvas and a
 * vertical scroll bar on the right, all inside one content widget. The scroll bar's value is the
 * preview page shown; its changes update the caption, the Previous/Next buttons and the canvas.
 * Each paint reads the main window's job, style and the options afresh through pageInputs(),
 * builds a scene with previewScene() and draws it with paintPreview(). Activation refills the
 * resolution pop-up and starts Timer3, which on a later event-loop turn syncs the background
 * switch, the unit, the page count and the prepared background, and starts Timer2 to refresh the
 * size label. The background is scaled once per change into backgroundpreview and reused on every
 * paint.
 */
#include "preview/previewwindow.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "jobfile/backgroundimport.h"
#include "mainwindow/numbering.h"
#include "mainwindow/numbering_formwidgets.h"
#include "prefs/prefwindow.h"
#include "preview/previewmenubar.h"
#include "preview/previewpages.h"
#include "ui/appearance.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"
#include "ui/windowinstance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

using namespace quintora;

namespace {

// Makes a named child label at a fixed place in its parent; a pointSize of 0 or less keeps the
// inherited font size. The helpers below do the same for the other control kinds, each owned by
// its parent through Qt's object tree.
QLabel *label(QWidget *parent, const char *name, const QString &text, QRect place, int pointSize = 0)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    if (pointSize > 0) {
        QFont f = l->font();
        f.setPointSize(pointSize);
        l->setFont(f);
    }
    return l;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, QRect place, bool on)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(place);
    c->setChecked(on);
    return c;
}

QLineEdit *field(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *f = new QLineEdit(text, parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(place);
    return f;
}

QComboBox *popup(QWidget *parent, const char *name, QRect place)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(place);
    return c;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

// The smallest content size (setContentSize never goes below it) and the width of the options
// column, where the canvas begins.
constexpr int FormWidth = 1024;
constexpr int FormHeight = 668;
constexpr int OptionsWidth = 316;

} // namespace

previewwindow *previewwindow::instance() { return WindowInstance<previewwindow>::instance(); }
previewwindow *previewwindow::existing() { return WindowInstance<previewwindow>::existing(); }

previewwindow::previewwindow()
{
    setObjectName(QStringLiteral("previewwindow"));
    forgetOnClose(this);
    setWindowTitle(QStringLiteral("Interactive Preview"));
    buildForm();
    // The bar outlives earlier windows, which left it hidden when they let it go.
    setMenuBar(InteractivePreviewMenuBar::instance());
    // Shown again here because earlier windows hid it when they gave it up.
    InteractivePreviewMenuBar::instance()->setVisible(true);
    // Runs after buildForm so every widget it connects exists.
    wire();
    // The controls open, then the window.
    scalepop_Open();
    PopupMenu1_Open();
    Event_Open();
}

previewwindow::~previewwindow()
{
    // The menu bar outlives the window: the next preview takes it again.
    if (QMenuBar *bar = InteractivePreviewMenuBar::existing(); bar && bar->parent() == this) {
        // Hidden and detached so Qt's deletion of this window's children does not destroy the
        // shared bar with it.
        bar->hide();
        bar->setParent(nullptr);
    }
}

void previewwindow::buildForm()
{
    // Every geometry below is in content pixels and fixed; only Event_Resized moves the canvas and
    // scroll bar.
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->setMinimumSize(FormWidth, FormHeight);
    content->setMaximumSize(32000, 32000);
    setCentralWidget(content);

    QWidget *c = content;
    StaticText12 = label(c, "StaticText12", QStringLiteral("Options"), QRect(20, 12, 276, 18), 11);
    QFont bold = StaticText12->font();
    bold.setBold(true);
    StaticText12->setFont(bold);
    // Placeholder text; Timer2_Action replaces it with the job's page size.
    docinfo = label(c, "docinfo", QStringLiteral("8.5 x 11 inches, wide"), QRect(10, 36, 296, 28), 15);
    docinfo->setAlignment(Qt::AlignCenter);
    StaticText10 = label(c, "StaticText10", QStringLiteral("Scale"), QRect(20, 76, 276, 18));
    // Filled in scalepop_Open; PopupMenu1 is filled on each activation instead.
    scalepop = popup(c, "scalepop", QRect(20, 96, 276, 26));
    StaticText15 = label(c, "StaticText15", QStringLiteral("DPI Resolution"), QRect(20, 132, 276, 18));
    PopupMenu1 = popup(c, "PopupMenu1", QRect(20, 152, 276, 26));

    GroupBox1 = new QGroupBox(QStringLiteral("Preview Options"), c);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(12, 194, 292, 236);
    QWidget *g = GroupBox1;
    positioncheck = checkBox(g, "positioncheck", QStringLiteral("Show Position Numbers"), QRect(14, 28, 264, 24), false);
    import = checkBox(g, "import", QStringLiteral("Show Imported Graphic"), QRect(14, 56, 264, 24), false);
    import->setEnabled(false);
    CheckBox1 = checkBox(g, "CheckBox1", QStringLiteral("Show Rulers in inches"), QRect(14, 84, 264, 24), true);
    CheckBox2margin = checkBox(g, "CheckBox2margin", QStringLiteral("Show Margins"), QRect(14, 112, 264, 24), true);
    // Top and bottom margin in job units, read by pageInputs() through textToNumber at each paint.
    tlength = field(g, "tlength", QStringLiteral("0.25"), QRect(34, 146, 60, 24));
    // Two lines each, centred on their fields: "Centimeters from top and bottom" is wider than
    // the group.
    StaticText1 = label(g, "StaticText1", QStringLiteral("Inches from top and bottom"), QRect(102, 142, 186, 32));
    slength = field(g, "slength", QStringLiteral("0.25"), QRect(34, 180, 60, 24));
    StaticText2 = label(g, "StaticText2", QStringLiteral("Inches from sides"), QRect(102, 176, 186, 32));
    for (QLabel *unitLabel : {StaticText1, StaticText2}) {
        unitLabel->setWordWrap(true);
        unitLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    Label1 = label(c, "Label1",
                   QStringLiteral("Use the scrollbar on the right or the buttons below to see how the numbers change page to page"),
                   QRect(20, 446, 276, 54), 11);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    minusbutton = button(c, "minusbutton", QStringLiteral("Previous Page"), QRect(20, 506, 132, 32));
    plusbutton = button(c, "plusbutton", QStringLiteral("Next Page"), QRect(164, 506, 132, 32));
    pdfwarn = label(c, "pdfwarn",
                    QStringLiteral("Note: The interactive preview only shows the first page of a multiple-page PDF. However, "
                                   "the actual printed document will print all pages of an imported multiple-page PDF in a "
                                   "repeating fashion."),
                    QRect(20, 548, 276, 84), 10);
    pdfwarn->setWordWrap(true);
    pdfwarn->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Colours the note from the current palette; changeEvent repeats this when the palette
    // changes.
    colourNote();
    pdfwarn->hide();

    Canvas1 = new Canvas(c);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(OptionsWidth, 0, 693, 668);
    // Qt does not clear the canvas before painting, so paintPreview must cover all of it, which it
    // does by drawing the surround first.
    Canvas1->setAttribute(Qt::WA_OpaquePaintEvent);
    // The page view holds the keys that turn pages; it, not the Scale pop-up (whose arrow keys
    // would switch the job's unit), has the focus when the window opens.
    Canvas1->setFocusPolicy(Qt::StrongFocus);
    Canvas1->setFocus();

    ScrollBar1 = new QScrollBar(Qt::Vertical, c);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setGeometry(1007, 0, 17, 648);
    // A placeholder range until setPageCount() sets the maximum from the job; the value is the
    // preview page.
    ScrollBar1->setRange(1, 100);
    ScrollBar1->setValue(1);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(1);
    // With tracking on, valueChanged fires during a drag, so each page passed is repainted.
    ScrollBar1->setTracking(true);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Both timers are single-shot with no delay: start() only defers the action to a later
    // event-loop turn, after the handler that started it returns.
    Timer2->setSingleShot(true);
    Timer2->setInterval(0);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setSingleShot(true);
    Timer3->setInterval(0);

    setContentSize(QSize(FormWidth, FormHeight));
}

void previewwindow::wire()
{
    connect(Canvas1, &Canvas::paint, this, &previewwindow::Canvas1_Paint);
    // The lambda drops the int argument; the handler reads the value from the scroll bar itself.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1_ValueChanged(); });
    connect(minusbutton, &QPushButton::clicked, this, &previewwindow::minusbutton_Action);
    connect(plusbutton, &QPushButton::clicked, this, &previewwindow::plusbutton_Action);
    connect(Timer2, &QTimer::timeout, this, &previewwindow::Timer2_Action);
    connect(Timer3, &QTimer::timeout, this, &previewwindow::Timer3_Action);
    connect(scalepop, &QComboBox::currentIndexChanged, this, &previewwindow::scalepop_Change);
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, &previewwindow::PopupMenu1_Change);
    connect(positioncheck, &QCheckBox::toggled, this, &previewwindow::positioncheck_Action);
    connect(import, &QCheckBox::toggled, this, &previewwindow::import_Action);
    connect(CheckBox1, &QCheckBox::toggled, this, &previewwindow::CheckBox1_Action);
    connect(CheckBox2margin, &QCheckBox::toggled, this, &previewwindow::CheckBox2margin_Action);
    connect(tlength, &QLineEdit::textChanged, this, &previewwindow::tlength_TextChange);
    connect(slength, &QLineEdit::textChanged, this, &previewwindow::slength_TextChange);

    using menus::registerWindowHandler;
    // Menu items reach this window by name; the int argument is ignored.
    registerWindowHandler(this, QStringLiteral("FileCloseWindow"), [this](int) { _FileCloseWindow_Action(); });
    registerWindowHandler(this, QStringLiteral("GotoFullScreen"), [this](int) { _GotoFullScreen_Action(); });
    registerWindowHandler(this, QStringLiteral("GoToPreviousPage"), [this](int) { _GoToPreviousPage_Action(); });
    registerWindowHandler(this, QStringLiteral("GoToNextPage"), [this](int) { _GoToNextPage_Action(); });
}

// Job state always comes from the main window at the time of the call; the preview keeps only the
// caption, the cached levels and the prepared background.
numbering *previewwindow::mainWindow() const { return numbering::instance(); }

void previewwindow::setContentSize(const QSize &size)
{
    // Clamped to the form's minimum and 32000 a side; e.g. 800 x 600 asked gives 1024 x 668.
    const QSize wanted = size.expandedTo(QSize(FormWidth, FormHeight)).boundedTo(QSize(32000, 32000));
    // A visible menu bar adds its height to the window, so the content still receives the whole
    // wanted size.
    const int menuHeight = menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
    resize(wanted.width(), wanted.height() + menuHeight);
    content->resize(wanted);
}

// ---- window events ----

bool previewwindow::event(QEvent *event)
{
    // A show that comes from the program rather than the window system gives the focus back to the
    // canvas.
    if (event->type() == QEvent::Show && !event->spontaneous())
        Canvas1->setFocus();
    if (event->type() == QEvent::WindowActivate) {
        // The base handler runs first so the activation is complete before Event_Activate reads
        // the main window.
        const bool handled = QMainWindow::event(event);
        Event_Activate();
        if (auto *bar = InteractivePreviewMenuBar::existing())
            bar->updateAvailability();
        return handled;
    }
    return QMainWindow::event(event);
}

// Keys that no control took (the page view takes none): pages turn as in a viewer.
void previewwindow::keyPressEvent(QKeyEvent *event)
{
    // Any modifier other than the keypad's goes to the base handler, so Shift+Down or Ctrl+Right
    // do not turn pages.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Down:
    case Qt::Key_Right:
        _GoToNextPage_Action();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_Up:
    case Qt::Key_Left:
        _GoToPreviousPage_Action();
        break;
    case Qt::Key_Home:
        // Setting the value runs ScrollBar1_ValueChanged, which updates caption and buttons.
        ScrollBar1->setValue(ScrollBar1->minimum());
        break;
    case Qt::Key_End:
        ScrollBar1->setValue(ScrollBar1->maximum());
        break;
    case Qt::Key_Escape:
        // In full screen Escape only leaves it; otherwise it hides the window.
        if (isFullScreen())
            _GotoFullScreen_Action();
        else
            _FileCloseWindow_Action();
        break;
    default:
        QMainWindow::keyPressEvent(event);
        return;
    }
    // Only keys handled above are accepted; the rest have already gone to the base class.
    event->accept();
}

void previewwindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

void previewwindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The scene's dark flag comes from the palette at paint time, so a repaint is enough to follow
    // it.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        colourNote();
        Canvas1->update();
    }
}

void previewwindow::colourNote()
{
    QPalette colours = pdfwarn->palette();
    // Only the note's text colour changes; the grey depends on whether the window palette is dark.
    colours.setColor(QPalette::WindowText, noteGrey(isDarkPalette(palette())));
    pdfwarn->setPalette(colours);
}

void previewwindow::Event_Open()
{
    Canvas1->update();
    // Set after update() is queued; the paint runs later, so it already sees this caption.
    pagenumberstring = QStringLiteral("Page: 1");
}

void previewwindow::Event_Activate()
{
    // Deferred: the pop-up refill and scroll reset below run before Timer3_Action.
    Timer3->start();
    numbering *w = mainWindow();
    {
        // Filled without handlers, then selected from no row, so the change handler runs.
        const QSignalBlocker blocker(PopupMenu1);
        PopupMenu1->clear();
        PopupMenu1->addItems(previewResolutionRows(w->masterdpi));
        PopupMenu1->setCurrentIndex(-1);
    }
    // Moving from no row to a real row always emits the change, so PopupMenu1_Change re-prepares
    // the background and repaints; it marks no edit when the resolution is unchanged.
    PopupMenu1->setCurrentIndex(previewResolutionRow(w->masterdpi));
    // Page 1 on each activation; when the value already is 1 no change handler runs.
    ScrollBar1->setValue(1);
}

void previewwindow::Timer3_Action()
{
    numbering *w = mainWindow();
    // The background switch.
    const bool noBackground = w->backimage.isNull();
    // The switch is off and unchecked only when there is no background picture and the main
    // window's pdf text is "false" in any case.
    if (noBackground && w->pdf.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
        import->setEnabled(false);
        import->setChecked(false);
    } else {
        import->setEnabled(true);
    }
    // Deferred, so Timer2_Action reads scalepop after it is set just below.
    Timer2->start();
    // The job's unit; creating the window never switches it.
    const int unit = w->newscale->currentIndex() == 1 ? 1 : 0;
    // Runs scalepop_Change only when the row actually changes, which resets the margin fields.
    scalepop->setCurrentIndex(unit);
    // The range is set before the caption and buttons are recomputed below, since setPageCount
    // emits no change.
    setPageCount();
    previewmethod();
    // The labels follow the stored scale: 72 points per unit is inches.
    const PreviewUnitTexts texts = previewUnitTexts(w->scalenumber == 72.0f);
    StaticText1->setText(texts.topBottom);
    StaticText2->setText(texts.sides);
    CheckBox1->setText(texts.rulers);
    // A background from a PDF shows its first page only; its resolution is its own.
    const bool pdfBackground = !noBackground && w->isPDF == 1;
    if (pdfBackground) {
        // Two or more PDF pages show the note that only page one is previewed.
        const bool severalPages = w->pdfpagecount >= 2;
        import->setText(severalPages ? QStringLiteral("Show Imported PDF - page one only")
                                     : QStringLiteral("Show Imported PDF"));
        pdfwarn->setVisible(severalPages);
        // The resolution pop-up is off because a PDF background's density is its own.
        PopupMenu1->setEnabled(false);
    } else {
        import->setText(QStringLiteral("Show background image"));
        pdfwarn->hide();
        PopupMenu1->setEnabled(true);
    }
    // The caption and buttons follow the new page count at once.
    applyButtonRule();
    // Caption from the copies field and the current page.
    pagenumberstring = previewPageCaption(textToNumber(w->copies->text()), ScrollBar1->value());
    Canvas1->update();
}

void previewwindow::Timer2_Action()
{
    numbering *w = mainWindow();
    // The page size is in points; the unit passed is 0 for inches and 1 otherwise.
    docinfo->setText(previewDocumentSize(w->QX_PageWidth, w->QX_PageHeight, scalepop->currentIndex() == 0 ? 0 : 1));
}

void previewwindow::Event_Resized()
{
    // Resize events can arrive while either widget pointer is still null.
    if (!content || !Canvas1)
        return;
    const int width = content->width();
    const int height = content->height();
    if (width == Canvas1->x() + Canvas1->width() + 15 && height == Canvas1->height() && Canvas1->width() == 693)
        return;   // the form's own size: nothing moved yet
    // The canvas keeps its left edge and fills the rest less 333 pixels; e.g. content 1100 x 700
    // gives a canvas 767 x 700 and a scroll bar at x 1083, 685 high.
    Canvas1->setGeometry(OptionsWidth, 0, std::max(0, width - 333), height);
    ScrollBar1->setGeometry(width - 17, 0, 17, std::max(0, height - 15));
    // The view's scale changes with the canvas, so the background is scaled again.
    previewmethod();
}

bool previewwindow::_FileCloseWindow_Action()
{
    if (isFullScreen()) {
        // Full screen shows no title bar: point at the item that leaves it, by its caption now.
        const QAction *full = InteractivePreviewMenuBar::instance()->item(QStringLiteral("GotoFullScreen"));
        const QMenu *go = InteractivePreviewMenuBar::instance()->menu(QStringLiteral("GoMenu"));
        // Menu and item titles lose their '&' mnemonic markers before they are shown.
        dialogs::message(QStringLiteral("You cannot close this window via the File menu. Leave full screen first (%1 > %2).")
                             .arg(go->title().remove(QLatin1Char('&')), full->text().remove(QLatin1Char('&'))),
                         this);
        return true;
    }
    // Only hidden; the window object stays.
    hide();
    return true;
}

bool previewwindow::_GotoFullScreen_Action()
{
    QAction *item = InteractivePreviewMenuBar::instance()->item(QStringLiteral("GotoFullScreen"));
    if (isFullScreen()) {
        showNormal();
        // The item is looked up by name and may be absent; its caption follows the mode.
        if (item)
            item->setText(QStringLiteral("Fullscreen"));
    } else {
        showFullScreen();
        if (item)
            item->setText(QStringLiteral("Exit fullscreen"));
    }
    return true;
}

// ---- navigation ----

void previewwindow::setPageCount()
{
    numbering *w = mainWindow();
    // Row 0 counts up and row 1 down; any other row leaves the range as it was.
    const int direction = w->typemenu->currentIndex();
    if (direction != 0 && direction != 1)
        return;
    const int pages = previewPageCount(textToNumber(w->start->text()), textToNumber(w->endingpoint->text()),
                                       textToNumber(w->incrementnumber->text()),
                                       direction == 0 ? CountDirection::Up : CountDirection::Down);
    // Blocked, so a value clamped by the new range emits nothing; callers update caption and
    // buttons themselves.
    const QSignalBlocker blocker(ScrollBar1);
    // A count below 1 ends as the range 1..1: Qt lowers the minimum to the new maximum, then
    // setMinimum(1) raises the maximum back to 1.
    ScrollBar1->setMaximum(pages);
    ScrollBar1->setMinimum(1);
}

void previewwindow::applyButtonRule()
{
    const int v = ScrollBar1->value();
    // E.g. with a range 1..5 at page 1, Previous is off and Next is on.
    minusbutton->setEnabled(v > ScrollBar1->minimum());
    plusbutton->setEnabled(v < ScrollBar1->maximum());
}

void previewwindow::ScrollBar1_ValueChanged()
{
    // Each page change rebuilds the caption from the copies field and repaints.
    pagenumberstring = previewPageCaption(textToNumber(mainWindow()->copies->text()), ScrollBar1->value());
    applyButtonRule();
    Canvas1->update();
}

void previewwindow::minusbutton_Action()
{
    // setValue clamps at the range ends, so at page 1 nothing changes and no signal fires; the
    // rule is applied here as well.
    ScrollBar1->setValue(ScrollBar1->value() - 1);
    applyButtonRule();
}

void previewwindow::plusbutton_Action()
{
    ScrollBar1->setValue(ScrollBar1->value() + 1);
    applyButtonRule();
}

bool previewwindow::_GoToPreviousPage_Action()
{
    // Caption and buttons follow through ScrollBar1_ValueChanged; the range ends clamp as with the
    // buttons.
    ScrollBar1->setValue(ScrollBar1->value() - 1);
    return true;
}

bool previewwindow::_GoToNextPage_Action()
{
    ScrollBar1->setValue(ScrollBar1->value() + 1);
    return true;
}

// ---- page and background ----

void previewwindow::previewmethod()
{
    numbering *w = mainWindow();
    // With no background both the cached levels and the scaled picture are dropped, so
    // pageInputs() sees a null picture and shows none.
    if (w->backimage.isNull()) {
        // A removed background leaves no copy here either.
        levels = BackgroundLevels();
        backgroundpreview = QImage();
        return;
    }
    // The same fit the scene uses at paint time, from the current canvas size; Event_Resized calls
    // this again when that size changes.
    const PreviewView view = previewView(Canvas1->width(), Canvas1->height(), w->QX_PageWidth, w->QX_PageHeight);
    // A PDF page keeps the size of its box: its pixels are taken at the density it was rendered
    // at when imported, whatever the resolution says since.
    double density = w->masterdpi <= 71 ? 72.0 : double(w->masterdpi);
    if (w->isPDF == 1)
        density = w->backimageDpi > 0 ? w->backimageDpi : density * std::max(1, w->layoutResolution);
    // E.g. 2550 pixels at 300 per inch are 612 points; at a scale of 0.9 that is 550.8, truncated
    // to 550 pixels.
    const QSize target = previewBackgroundSize(w->backimage.size(), density, view.scale);
    if (target.isEmpty()) {
        backgroundpreview = QImage();
        return;
    }
    // Rebuilt only when the main window's picture changes its cache key; resizes and resolution
    // changes reuse the levels.
    if (levels.isNull() || levels.key() != w->backimage.cacheKey())
        levels = BackgroundLevels(w->backimage);
    backgroundpreview = levels.scaled(target, QRect(QPoint(0, 0), target));
}

PreviewPage previewwindow::pageInputs() const
{
    numbering *w = mainWindow();
    PreviewPage page;
    // All inputs are gathered fresh on each paint, so no option handler needs to store anything.
    page.job = w->jobSnapshot();
    page.page = ScrollBar1->value();
    page.pageWidth = w->QX_PageWidth;
    page.pageHeight = w->QX_PageHeight;
    page.scalenumber = w->scalenumber;
    PreviewTextStyle &style = page.style;
    style.families = w->fontnumber;
    style.fontRow = w->fontpopup->currentIndex();
    style.mainFontName = w->fontpopup->currentText();
    style.multipleFonts = w->morefonts->isChecked();
    style.overrideIndex = w->customfontindex;
    style.micrFamily = w->micrfontlist->currentText();
    style.color = w->textcolor;
    style.alignment = w->textAlignment;
    page.showPositions = positioncheck->isChecked();
    // Shown only when both asked for and prepared; a null picture disables it whatever the switch
    // says.
    page.showBackground = import->isChecked() && !backgroundpreview.isNull();
    page.showRulers = CheckBox1->isChecked();
    page.showMargins = CheckBox2margin->isChecked();
    // Margins are read as job units from the fields' text.
    page.sideMargin = textToNumber(slength->text());
    page.topMargin = textToNumber(tlength->text());
    page.backgroundLeft = textToNumber(w->graphicleft->text());
    page.backgroundTop = textToNumber(w->graphicdown->text());
    page.caption = pagenumberstring;
    page.dark = isDarkPalette(palette());
    return page;
}

PreviewScene previewwindow::currentScene() const
{
    const PreviewPage page = pageInputs();
    // A fresh text run per paint, with the alignment taken from the captured style.
    NumberTextRun run = beginNumberText(page.job, NumberTextUser::Preview);
    run.entryAlignment = page.style.alignment;
    // A null image when the background is not shown, so previewScene draws none.
    return previewScene(page, run, Canvas1->width(), Canvas1->height(),
                        page.showBackground ? backgroundpreview : QImage());
}

void previewwindow::Canvas1_Paint(QPainter *g)
{
    paintPreview(*g, currentScene());
}

// ---- options ----

void previewwindow::scalepop_Open()
{
    // Blocked so adding items runs no change handler; no row is selected, so Timer3's first
    // setCurrentIndex always changes it and runs scalepop_Change.
    const QSignalBlocker blocker(scalepop);
    scalepop->addItems({QStringLiteral("Inches"), QStringLiteral("Centimeters")});
    scalepop->setCurrentIndex(-1);
}

void previewwindow::scalepop_Change()
{
    const int row = scalepop->currentIndex();
    // No row, as after clear or the -1 above, changes nothing.
    if (row < 0)
        return;
    numbering *w = mainWindow();
    w->scalenumber = previewScaleNumber(row);
    // The preferences' unit follows, and through it the job's (each only when it changes).
    prefwindow::instance()->scalepopup->setCurrentIndex(row);
    const PreviewUnitTexts texts = previewUnitTexts(row == 0);
    StaticText1->setText(texts.topBottom);
    StaticText2->setText(texts.sides);
    CheckBox1->setText(texts.rulers);
    // Both margin fields reset to the new unit's default; their textChanged handlers repaint.
    tlength->setText(texts.margin);
    slength->setText(texts.margin);
    // The size label follows the new unit on a later turn.
    Timer2->start();
}

void previewwindow::PopupMenu1_Open()
{
    // A background file named as a PDF has its own resolution.
    numbering *w = mainWindow();
    // Off only when there is a PDF path and the background file is named as a PDF.
    PopupMenu1->setEnabled(w->pdfpath.isEmpty() || !isPdfBackgroundName(w->imagefilename));
}

void previewwindow::PopupMenu1_Change()
{
    // The resolution is part of the job; selecting the row it already has (every activation does)
    // is no edit.
    numbering *w = mainWindow();
    // A row with no resolution, or the job's own, leaves the job unchanged and unmarked.
    if (const auto dpi = previewResolutionOfRow(PopupMenu1->currentIndex()); dpi && *dpi != w->masterdpi) {
        w->masterdpi = *dpi;
        w->markJobChanged();
    }
    // The density, and with it the background's size, may have changed.
    previewmethod();
    Canvas1->update();
}

// Each option only repaints: pageInputs() reads the controls at paint time.
void previewwindow::positioncheck_Action() { Canvas1->update(); }
void previewwindow::import_Action() { Canvas1->update(); }
void previewwindow::CheckBox1_Action() { Canvas1->update(); }
void previewwindow::CheckBox2margin_Action() { Canvas1->update(); }
void previewwindow::tlength_TextChange() { Canvas1->update(); }
void previewwindow::slength_TextChange() { Canvas1->update(); }
