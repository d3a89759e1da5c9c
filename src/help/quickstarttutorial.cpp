/*
 * Builds and drives the quick start tutorial: a fixed-size floating window with a title band above
 * a stack of seven white pages and a Previous/Next button pair. Every label's text comes from the
 * help text table, looked up by the page's index in the stack and the label's object name, so each
 * page must be in the stack before its labels are made. Next and Previous step through the stack
 * and keep the buttons' enabled state and Next's caption in step. Stepping past the export page
 * hides the window on an empty seventh page. Each programmatic show resets the window to the first
 * page, and a button on the export page hands over to the help window.
 */
#include "help/quickstarttutorial.h"
#include "ui/floatingwindow.h"
#include "app/windowcommands.h"

#include "app/menubar1.h"
#include "help/helptexts.h"
#include "help/helpwindowprime.h"
#include "mainwindow/numbering.h"

#include <QEnterEvent>

#include <algorithm>
#include "ui/appearance.h"
#include "ui/titleband.h"
#include "ui/windowinstance.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPainter>
#include <QScreen>
#include <QKeyEvent>
#include <QShowEvent>

namespace {

// Every text of this window is looked up under the window key quickstarttutorial, by page index
// and element name.
QString text(int page, const QString &element)
{
    return quintora::help::helpText(QStringLiteral("quickstarttutorial"), page, element);
}

QPalette whitePage(QPalette palette)
{
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

} // namespace

// ---- the window ----

quickstarttutorial *quickstarttutorial::instance()
{
    // Existence is checked before instance() creates the window, so only a newly made window is
    // shown here; an existing hidden one stays hidden.
    const bool created = !quintora::WindowInstance<quickstarttutorial>::existing();
    quickstarttutorial *window = quintora::WindowInstance<quickstarttutorial>::instance();
    if (created)
        window->show();   // visible from its creation on
    return window;
}

quickstarttutorial *quickstarttutorial::existing() { return quintora::WindowInstance<quickstarttutorial>::existing(); }

// A floating window of the main window, so that it stays above it while the user works there
// between steps.
quickstarttutorial::quickstarttutorial()
    : QWidget(quintora::floatingOwner(), quintora::floatingFlags())
{
    setObjectName(QStringLiteral("quickstarttutorial"));
    quintora::forgetOnClose(this);
    setWindowTitle(text(0, QStringLiteral("windowtitle")));
    setFixedSize(482, 431);
    // The appearance is asked once, when the window opens: light gives a white window, and it
    // stays white after a switch to dark until the window is made again.
    if (!quintora::isDarkMode()) {
        setPalette(whitePage(palette()));
        setAutoFillBackground(true);
    }

    const quintora::TitleBand band = quintora::addTitleBand(this, QRect(0, 0, 482, 30), QStringLiteral("titleofhelp"),
                                                            text(0, QStringLiteral("titleofhelp")), QRect(10, 5, 462, 20), 14);
    Rectangle1 = band.band;
    titleofhelp = band.title;

    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    PagePanel1->setGeometry(0, 30, 482, 347);
    buildPages();

    PushButton2 = new QPushButton(text(0, QStringLiteral("PushButton2")), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(300, 393, 80, 24);
    PushButton2->setEnabled(false);
    PushButton1 = new QPushButton(text(0, QStringLiteral("PushButton1")), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(390, 393, 80, 24);
    // PushButton3 is made inside buildPages on the export page, so this loop and its connect below
    // must run after buildPages. Turning off auto-default keeps Return from pressing whichever
    // button has focus.
    for (QPushButton *b : {PushButton1, PushButton2, PushButton3}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(PagePanel1, &QStackedWidget::currentChanged, this, &quickstarttutorial::PagePanel1_Change);
    connect(PushButton1, &QPushButton::clicked, this, &quickstarttutorial::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &quickstarttutorial::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &quickstarttutorial::PushButton3_Action);

    quintora::addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });

    // Centred on the primary screen at its first showing.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget *quickstarttutorial::newPage()
{
    // The pages are white in both appearances, so that their black texts stay legible.
    auto *page = new QWidget(PagePanel1);
    // The name uses the count before the page is added, so each page's name matches its index in
    // the stack, page0 to page6.
    page->setObjectName(QStringLiteral("page%1").arg(PagePanel1->count()));
    page->setPalette(whitePage(page->palette()));
    page->setAutoFillBackground(true);
    PagePanel1->addWidget(page);
    return page;
}

QLabel *quickstarttutorial::label(QWidget *page, const char *name, const QRect &place, int pixelSize)
{
    const QString element = QString::fromLatin1(name);
    // The text key is the page's index in the stack plus the label's own name, so the page must
    // already be in PagePanel1. For a widget outside the stack, indexOf gives -1.
    auto *l = new QLabel(text(PagePanel1->indexOf(page), element), page);
    l->setObjectName(element);
    l->setGeometry(place);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    QFont font = l->font();
    font.setPixelSize(pixelSize);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(palette);
    return l;
}

quintora::PictureBox *quickstarttutorial::picture(QWidget *page, const char *name, const char *pictureName, const QRect &place)
{
    auto *canvas = new quintora::PictureBox(QString::fromLatin1(pictureName), page);
    canvas->setObjectName(QString::fromLatin1(name));
    canvas->setGeometry(place);
    // Grabs of our own windows follow the appearance; the exported example page does not.
    static const QStringList grabbed = {QStringLiteral("quicklayouthelp"), QStringLiteral("howtopositionnumber"),
                                        QStringLiteral("toolbar64_ImportBackground"), QStringLiteral("toolbar64_Export")};
    // Only the four listed pictures get setFollowsAppearance(true); every other picture made here
    // gets false.
    canvas->setFollowsAppearance(grabbed.contains(canvas->pictureName()));
    return canvas;
}

void quickstarttutorial::buildPages()
{
    // Places are on the page: 482 x 347 below the band.
    QWidget *welcome = newPage();
    label(welcome, "Label1", QRect(20, 16, 442, 40));
    QLabel *objectives = label(welcome, "Label15", QRect(20, 70, 442, 20));
    QFont boldItalic = objectives->font();
    boldItalic.setBold(true);
    boldItalic.setItalic(true);
    objectives->setFont(boldItalic);
    label(welcome, "Label16", QRect(36, 96, 426, 84));

    QWidget *importing = newPage();
    picture(importing, "Canvas1", "pdfexample2", QRect(4, 1, 273, 345));
    QLabel *steps = label(importing, "Label2", QRect(285, 6, 190, 336));
    // The picture of the import button goes into the six empty lines the text leaves for it.
    const QString before = steps->text().section(QStringLiteral("\n\n\n"), 0, 0);
    const QFontMetrics metrics(steps->font());
    const int gapTop = steps->y()
                       + metrics.boundingRect(QRect(0, 0, steps->width(), 10000), Qt::TextWordWrap, before).height();
    const int gapHeight = 6 * metrics.lineSpacing();
    // Example: with a line spacing of 15 the gap is 90 high, so the 69-high picture starts (90 -
    // 69) / 2 + 7 = 17 pixels below the gap's top.
    picture(importing, "Canvas2", "toolbar64_ImportBackground",
            QRect(steps->x() + 4, gapTop + (gapHeight - 69) / 2 + metrics.lineSpacing() / 2, 95, 69));

    QWidget *layout = newPage();
    picture(layout, "Canvas3", "quicklayouthelp", QRect(38, 4, 405, 290));
    label(layout, "Label3", QRect(20, 298, 442, 46));

    QWidget *icons = newPage();
    label(icons, "Label9", QRect(16, 8, 450, 34));
    const struct {
        const char *canvas, *picture, *caption;
    } rows[] = {
        {"Canvas4", "zoominlight", "Label4"}, {"Canvas5", "zoomoutlight", "Label5"}, {"Canvas6", "gridoff", "Label6"},
        {"Canvas8", "backgroundon", "Label7"}, {"Canvas7", "pagesetupminilight", "Label8"},
    };
    // Rows step by 38 from 48, so the five icons sit at 48, 86, 124, 162 and 200 and end at 230,
    // above the arrow row at 262. Each caption starts 6 pixels lower than its icon.
    int top = 48;
    for (const auto &row : rows) {
        picture(icons, row.canvas, row.picture, QRect(24, top, 32, 30));
        label(icons, row.caption, QRect(66, top + 6, 396, 18));
        top += 38;
    }
    // The arrows are made directly, not through picture(), because each takes a second picture
    // name and is kept as a member.
    Canvas10 = new quintora::PictureBox(QStringLiteral("leftarrowlight"), icons, QStringLiteral("leftarrowdark"));
    Canvas10->setObjectName(QStringLiteral("Canvas10"));
    Canvas10->setGeometry(20, 262, 20, 24);
    QLabel *position = label(icons, "positionlargetext1", QRect(42, 262, 84, 24), 14);
    position->setAlignment(Qt::AlignCenter);
    position->setWordWrap(false);
    Canvas9 = new quintora::PictureBox(QStringLiteral("rightarrowlight"), icons, QStringLiteral("rightarrowdark"));
    Canvas9->setObjectName(QStringLiteral("Canvas9"));
    Canvas9->setGeometry(128, 262, 14, 24);
    label(icons, "Label10", QRect(156, 246, 310, 92));

    QWidget *calibrating = newPage();
    label(calibrating, "Label11", QRect(16, 8, 450, 66));
    picture(calibrating, "Canvas11", "howtopositionnumber", QRect(78, 82, 325, 120));
    label(calibrating, "Label12", QRect(16, 214, 450, 66));

    QWidget *exporting = newPage();
    label(exporting, "Label13", QRect(16, 8, 450, 50));
    picture(exporting, "Canvas12", "toolbar64_Export", QRect(20, 60, 64, 64));
    label(exporting, "Label14", QRect(16, 134, 450, 130));
    // Its text is looked up on page 5 because the button sits on the export page, the sixth in the
    // stack.
    PushButton3 = new QPushButton(text(5, QStringLiteral("PushButton3")), exporting);
    PushButton3->setObjectName(QStringLiteral("PushButton3"));
    PushButton3->setGeometry(107, 306, 268, 26);

    // Index 6 is kFinishedPage. It has no texts, so it has no title of its own.
    newPage();   // the finished page
}

// findChild searches all pages recursively and returns null when no page holds an element of that
// name.
QWidget *quickstarttutorial::element(const QString &name) const { return PagePanel1->findChild<QWidget *>(name); }

void quickstarttutorial::PagePanel1_Change()
{
    // Runs on every currentChanged of the stack, and also from resetToFirstPage.
    const QString title = text(PagePanel1->currentIndex(), QStringLiteral("titleofhelp"));
    if (!title.isEmpty())   // the finished page leaves the title as it was
        titleofhelp->setText(title);
}

void quickstarttutorial::PushButton1_Action()
{
    // Example: from page 4 the next page is 5, so Next becomes Close. From page 5 the next page is
    // kFinishedPage, which is made current and the window hidden; the next showing starts again at
    // page 0 through showEvent.
    const int page = PagePanel1->currentIndex() + 1;
    if (page > kFinishedPage)
        return;
    PagePanel1->setCurrentIndex(page);
    if (page == kFinishedPage)
        hide();
    if (page == kFinishedPage - 1)
        PushButton1->setText(text(5, QStringLiteral("PushButton1")));
    PushButton1->setEnabled(true);
    PushButton2->setEnabled(true);
}

void quickstarttutorial::PushButton2_Action()
{
    // Going back from any page restores the Next caption, because only the step onto page 5
    // changes it.
    const int page = PagePanel1->currentIndex() - 1;
    if (page < 0)
        return;
    PagePanel1->setCurrentIndex(page);
    PushButton1->setText(text(0, QStringLiteral("PushButton1")));
    PushButton1->setEnabled(true);
    if (page == 0)
        PushButton2->setEnabled(false);
}

void quickstarttutorial::PushButton3_Action()
{
    hide();
    // A new one opens on "Welcome", an open one keeps its topic and comes to the front.
    quintora::showInFront(helpwindowprime::instance());
}

bool quickstarttutorial::_FileCloseWindow_Action()
{
    close();
    return true;
}

void quickstarttutorial::resetToFirstPage()
{
    PagePanel1->setCurrentIndex(0);
    // setCurrentIndex emits currentChanged only when the index changes, so the title is set here
    // directly for the case where the stack is already on page 0.
    PagePanel1_Change();
    PushButton2->setEnabled(false);
    PushButton2->setText(text(0, QStringLiteral("PushButton2")));
    PushButton1->setEnabled(true);
    // Next still reads Close after the step from page 5 to the finished page, so its caption is
    // restored here.
    PushButton1->setText(text(0, QStringLiteral("PushButton1")));
}

void quickstarttutorial::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each showing starts again at the first page; the window manager's own show events (a
    // return from another desktop, say) and activations leave the page alone, so a user who
    // works in the main window between steps comes back to the same page.
    if (!event->spontaneous())
        resetToFirstPage();
}
