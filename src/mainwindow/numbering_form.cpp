#include "mainwindow/numbering.h"

#include "mainwindow/numbering_form_util.h"
#include "vardata/variabledatalist.h"
#include "ui/appearance.h"
#include "ui/windowinstance.h"

#include <QLineEdit>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QResizeEvent>

#include <limits>

using quintora::Canvas;
using quintora::Pictures;

numbering *numbering::instance() { return quintora::WindowInstance<numbering>::instance(); }
numbering *numbering::existing() { return quintora::WindowInstance<numbering>::existing(); }

numbering::numbering()
{
    buildForm();
    wireShell();
    wireJobModel();
    wirePageSetup();
    wirePreferences();
    wireExport();
    wireJobFiles();
    wireLayout();
    wireTimers();
    wireVariableData();
    Event_Open();
}

numbering::numbering(FormOnly) { buildForm(); }

numbering::~numbering()
{
    // QWidget's destructor still closes and deactivates the window: its Event_ handlers must not
    // run on what is left of it.
    delete findChild<QObject *>(QStringLiteral("ShellEvents"), Qt::FindDirectChildrenOnly);
    // Nor may an open cell editor: losing the focus as the window goes would commit it through
    // the window's own rules and handlers. It goes with the table, unheard.
    if (QLineEdit *editor = positionslistbox ? positionsEditor() : nullptr) {
        editor->removeEventFilter(positionslistbox->itemDelegate());
        editor->setValidator(nullptr);
        editor->disconnect(this);
    }
    unwireLayout();
    // The background worker's thread ends with the window.
    endBackgroundScaling();
}

namespace {
constexpr int kMinWidth = 1150;
constexpr int kMinHeight = 625;
constexpr int kMaxSize = 3000;
} // namespace

void numbering::buildForm()
{
    setObjectName(QStringLiteral("numbering"));
    setWindowTitle(QStringLiteral("Quintora"));
    quintora::form::setTextSize(this, 0);

    contentArea = new Canvas(this);
    contentArea->setObjectName(QStringLiteral("content"));
    contentArea->setMinimumSize(kMinWidth, kMinHeight);
    contentArea->setMaximumSize(kMaxSize, kMaxSize);
    contentArea->resize(kMinWidth, kMinHeight);
    setCentralWidget(contentArea);

    createPagePanel();
    createPositionsAndToolbar();
    createCanvasAndNumbering();
    createAdvancedAndPageSetup();
    createSettingsPanels();
    createStateControls();

    // The toolbar and menu bar sit outside the content area; the window grows to hold them.
    resize(kMinWidth, kMinHeight);
    contentArea->installEventFilter(this);
    ResizingMethod();
    Rectangle33_Open();
}

void numbering::place(QWidget *control, int left, int top, int width, int height)
{
    QWidget *parent = control->parentWidget();
    const QPoint origin = parent == contentArea ? QPoint() : parent->mapTo(contentArea, QPoint());
    control->setGeometry(left - origin.x(), top - origin.y(), width, height);
}

QRect numbering::formRect(const QWidget *control) const
{
    if (!control)
        return {};
    if (control == contentArea)
        return QRect(QPoint(), control->size());
    return QRect(control->mapTo(contentArea, QPoint()), control->size());
}

void numbering::setContentSize(const QSize &size)
{
    const QSize wanted = size.expandedTo(QSize(kMinWidth, kMinHeight))
                             .boundedTo(QSize(kMaxSize, kMaxSize));
    const QSize chrome = this->size() - contentArea->size();
    resize(wanted + chrome);
    if (contentArea->size() != wanted) {
        // Not shown yet: the window's layout has not run, so size the content area directly.
        contentArea->resize(wanted);
    }
    // A hidden widget gets its resize event only when shown; lay out now either way.
    ResizingMethod();
}

bool numbering::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentArea && event->type() == QEvent::Resize)
        ResizingMethod();
    // The text output frame takes the appearance's colours again when the palette changes.
    if (watched == contentArea && event->type() == QEvent::PaletteChange && Rectangle33)
        Rectangle33_Open();
    return QMainWindow::eventFilter(watched, event);
}

void numbering::changeEvent(QEvent *event)
{
    // Titles are set in many places; the placeholder is added here once so the changed mark shows.
    if (event->type() == QEvent::WindowTitleChange && !windowTitle().contains(QLatin1String("[*]")))
        setWindowTitle(windowTitle() + QStringLiteral("[*]"));
    QMainWindow::changeEvent(event);
}

QString numbering::jobTitle() const
{
    QString title = windowTitle();
    title.remove(QStringLiteral("[*]"));
    return title;
}

void numbering::ResizingMethod()
{
    const int W = contentArea->width();
    const int H = contentArea->height();
    constexpr int keep = std::numeric_limits<int>::min();
    // One rule a row, in order: what a rule leaves as `keep` stays where the form put it.
    const struct {
        QWidget *control;
        int left, top, width, height;
    } rules[] = {
        {PagePanel1, keep, keep, W - 50, H - 107},
        {quickcanvas, keep, keep, W - 414, H - 162},
        {ScrollBarwide, keep, H - 77, W - 401, keep},
        {Canvas9, keep, H - 62, W - 400, keep},
        {ScrollBarTall, W - 40, keep, keep, H - 159},
        {positionslistbox, keep, keep, W - 398, H - 144},
        {Canvas13, keep, H - 62, W - 400, keep},
        {PushButton14, W - 177, keep, keep, keep},
        {PushButton15, W - 326, keep, keep, keep},
        {datalistbox, keep, keep, W - 399, H - 185},
        {HTMLViewer1, keep, keep, W - 401, H - 144},
        {Canvas25, keep, H - 62, W - 400, keep},
        {PushButton16, W - 228, H - 50, keep, keep},
        {Canvas12, keep, H - 62, W - 400, keep},
        {Canvas15, keep, keep, W - 400, keep},
        {datafilename, W - 515, keep, keep, keep},
        {GroupBox1, keep, keep, W - 442, keep},
        {GroupBox5, keep, keep, W - 442, H - 455},
        {Rectangle33, keep, keep, W - 399, H - 82},
    };
    for (const auto &rule : rules) {
        const QRect r = formRect(rule.control);
        place(rule.control, rule.left == keep ? r.left() : rule.left,
              rule.top == keep ? r.top() : rule.top, rule.width == keep ? r.width() : rule.width,
              rule.height == keep ? r.height() : rule.height);
    }
    PagePanel1->layoutPages();
    update();
    contentArea->update();
}

// ---- painted tabs and bars ----

void numbering::paintTab(QPainter *g, Canvas *tab, int number, const QString &lightLit,
                         const QString &lightDim, const QString &darkLit, const QString &darkDim)
{
    const bool dark = quintora::isDarkMode();
    const bool lit = tabinc == number;
    const QString name = dark ? (lit ? darkLit : darkDim) : (lit ? lightLit : lightDim);
    const QPixmap picture = Pictures::get(name, dark);
    if (picture.isNull())
        return;
    g->setRenderHint(QPainter::SmoothPixmapTransform);
    g->drawPixmap(tab->rect(), picture);
}

void numbering::tab1_Paint(QPainter *g)
{
    paintTab(g, tab1, 1, QStringLiteral("rtab1light"), QStringLiteral("rtab1dark"),
             QStringLiteral("darktheme_tab1light"), QStringLiteral("darktheme_tab1dark"));
}

void numbering::tab3_Paint(QPainter *g)
{
    paintTab(g, tab3, 3, QStringLiteral("rtab2light"), QStringLiteral("rtab2dark"),
             QStringLiteral("darktheme_tab2light"), QStringLiteral("darktheme_tab2dark"));
}

void numbering::tab4_Paint(QPainter *g)
{
    paintTab(g, tab4, 4, QStringLiteral("rtab3light"), QStringLiteral("rtab3dark"),
             QStringLiteral("darktheme_tab3light"), QStringLiteral("darktheme_tab3dark"));
}

void numbering::tab5_Paint(QPainter *g)
{
    paintTab(g, tab5, 5, QStringLiteral("rtab4light"), QStringLiteral("rtab4dark"),
             QStringLiteral("darktheme_tab4light"), QStringLiteral("darktheme_tab4dark"));
}

void numbering::tab6_Paint(QPainter *g)
{
    // The update tab has one face per appearance, lit or not.
    const bool dark = quintora::isDarkMode();
    const QPixmap picture =
        Pictures::get(dark ? QStringLiteral("darktheme_tab5light") : QStringLiteral("rtab6light"), dark);
    if (picture.isNull())
        return;
    g->setRenderHint(QPainter::SmoothPixmapTransform);
    g->drawPixmap(tab6->rect(), picture);
}

void numbering::paintBar(QPainter *g, Canvas *bar)
{
    if (!quintora::isDarkMode())
        return; // the light backdrop shows
    const QPixmap picture = Pictures::get(QStringLiteral("bottombar2023dark"), true);
    g->setRenderHint(QPainter::SmoothPixmapTransform);
    g->drawPixmap(bar->rect(), picture);
}

void numbering::Canvas9_Paint(QPainter *g) { paintBar(g, Canvas9); }
void numbering::Canvas12_Paint(QPainter *g) { paintBar(g, Canvas12); }
void numbering::Canvas13_Paint(QPainter *g) { paintBar(g, Canvas13); }
void numbering::Canvas25_Paint(QPainter *g) { paintBar(g, Canvas25); }

void numbering::Canvas15_Paint(QPainter *g)
{
    // The variable-data page's top bar has no backdrop: it draws its own picture either way.
    const bool dark = quintora::isDarkMode();
    const QPixmap picture = Pictures::get(
        dark ? QStringLiteral("bottombar2023dark") : QStringLiteral("bottombar2017_reg"), dark);
    g->setRenderHint(QPainter::SmoothPixmapTransform);
    g->drawPixmap(Canvas15->rect(), picture);
}

void numbering::Rectangle33_Open()
{
    if (quintora::isDarkMode()) {
        Rectangle33->fillColor = QColor(40, 36, 46);
        Rectangle33->topLeftColor = QColor(67, 63, 72);
        Rectangle33->bottomRightColor = QColor(67, 63, 72);
    } else {
        Rectangle33->fillColor = QColor(229, 227, 232);
        Rectangle33->topLeftColor = QColor(153, 153, 153);
        Rectangle33->bottomRightColor = QColor(153, 153, 153);
    }
    Rectangle33->update();
}

