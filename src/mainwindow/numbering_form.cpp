#include "mainwindow/numbering.h"

#include "mainwindow/numbering_form_util.h"
#include "ui/appearance.h"
#include "ui/windowinstance.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QResizeEvent>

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
    Event_Open();
}

numbering::numbering(FormOnly) { buildForm(); }

numbering::~numbering() = default;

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

void numbering::ResizingMethod()
{
    const int W = contentArea->width();
    const int H = contentArea->height();
    auto setHeightWidth = [this](QWidget *w, int height, int width) {
        const QRect r = formRect(w);
        place(w, r.left(), r.top(), width, height);
    };
    auto setTopWidth = [this](QWidget *w, int top, int width) {
        const QRect r = formRect(w);
        place(w, r.left(), top, width, r.height());
    };
    auto setLeft = [this](QWidget *w, int left) {
        const QRect r = formRect(w);
        place(w, left, r.top(), r.width(), r.height());
    };
    auto setLeftTop = [this](QWidget *w, int left, int top) {
        const QRect r = formRect(w);
        place(w, left, top, r.width(), r.height());
    };
    auto setLeftHeight = [this](QWidget *w, int left, int height) {
        const QRect r = formRect(w);
        place(w, left, r.top(), r.width(), height);
    };

    setHeightWidth(PagePanel1, H - 107, W - 50);
    setHeightWidth(quickcanvas, H - 162, W - 414);
    setTopWidth(ScrollBarwide, H - 77, W - 401);
    setTopWidth(Canvas9, H - 62, W - 400);
    setLeftHeight(ScrollBarTall, W - 40, H - 159);
    setHeightWidth(positionslistbox, H - 144, W - 398);
    setTopWidth(Canvas13, H - 62, W - 400);
    setLeft(PushButton14, W - 177);
    setLeft(PushButton15, W - 326);
    setHeightWidth(datalistbox, H - 185, W - 399);
    setHeightWidth(HTMLViewer1, H - 144, W - 401);
    setTopWidth(Canvas25, H - 62, W - 400);
    setLeftTop(PushButton16, W - 228, H - 50);
    setTopWidth(Canvas12, H - 62, W - 400);
    {
        const QRect r = formRect(Canvas15);
        place(Canvas15, r.left(), r.top(), W - 400, r.height());
    }
    setLeft(datafilename, W - 515);
    {
        const QRect r = formRect(GroupBox1);
        place(GroupBox1, r.left(), r.top(), W - 442, r.height());
    }
    {
        const QRect r = formRect(GroupBox5);
        place(GroupBox5, r.left(), r.top(), W - 442, H - 455);
    }
    {
        const QRect r = formRect(Rectangle33);
        place(Rectangle33, r.left(), r.top(), W - 399, H - 82);
    }
    PagePanel1->layoutPages();
    m_laidOut = true;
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

