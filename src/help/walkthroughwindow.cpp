/*
 * Builds the two-page walkthrough window. Each page holds an instruction, a picture of the main
 * window, a description panel and navigation buttons. Round hot-spot widgets sit on the pictures
 * at the recorded centres, or at the defaults where the record lacks one. Hovering a spot fills it
 * black and shows that spot's heading and description help texts; leaving restores the orange fill
 * and the "nofeature" heading. The buttons step the stacked panel, whose page change updates the
 * title. Enter and Return are routed to the page's default button by hand.
 */
#include "help/walkthroughwindow.h"
#include "app/windowcommands.h"

#include "app/menubar1.h"
#include "help/helptexts.h"
#include "help/walkthroughspots.h"
#include "ui/appearance.h"
#include "ui/windowinstance.h"

#include <QFile>
#include <QKeySequence>
#include <QPainter>
#include <QKeyEvent>

#include <cmath>

namespace {

// Each oval's outline keeps this colour in both states; only the fill switches to kOver.
const QColor kIdle(255, 128, 0);
const QColor kOver(0, 0, 0);

// The page panel's corner in the window; controls are placed in window coordinates.
constexpr QPoint kPanelCorner(0, 41);

// Converts window coordinates to page coordinates by subtracting the panel's corner. For example,
// onPage(28, 43, 760, 24) gives a rectangle at (28, 2) on the page.
QRect onPage(int left, int top, int width, int height)
{
    return QRect(left - kPanelCorner.x(), top - kPanelCorner.y(), width, height);
}

QString text(int page, const QString &element)
{
    // Every text in the window is looked up by page and element name under "walkthroughwindow".
    return quintora::help::helpText(QStringLiteral("walkthroughwindow"), page, element);
}

// Labels keep black text in both appearances; they stand on white panels.
QLabel *label(QWidget *page, const QString &name, const QString &content, const QRect &place, int pixelSize,
              bool bold, bool wrap)
{
    auto *l = new QLabel(content, page);
    l->setObjectName(name);
    l->setGeometry(place);
    // Plain text, so help texts are shown literally and never read as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(wrap);
    QFont font = l->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(palette);
    return l;
}

QPushButton *button(QWidget *page, const QString &name, const QString &caption, const QRect &place)
{
    auto *b = new QPushButton(caption, page);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
}

// Where each pictured feature lies in our own pictures, as the picture program recorded it.
std::map<QString, QPointF> recordedCentres()
{
    QFile record(QStringLiteral(":/images/walkthroughfeatures.json"));
    // An unreadable resource gives an empty map, which leaves every hot-spot at its default place.
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return quintora::help::parseFeatureCentres(record.readAll());
}

} // namespace

// ---- hot-spots ----

WalkthroughOval::WalkthroughOval(const QString &name, int page, int diameter, QWidget *parent)
    : QWidget(parent), ownPage(page), fillColour(kIdle)
{
    setObjectName(name);
    resize(diameter, diameter);
    // The elliptical mask keeps the square's corners out of the widget, so enter and leave follow
    // the circle rather than its bounding box.
    setMask(QRegion(rect(), QRegion::Ellipse));
}

void WalkthroughOval::setFill(const QColor &colour)
{
    fillColour = colour;
    update();
}

void WalkthroughOval::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kIdle, 1));
    painter.setBrush(fillColour);
    // Inset by half a pixel so the one-pixel outline falls wholly inside the widget and is not
    // clipped at its edges.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void WalkthroughOval::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Emitted after the base handling, passing the oval itself so one pair of slots serves every
    // oval.
    emit MouseEnter(this);
}

void WalkthroughOval::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit MouseExit(this);
}

// ---- pictures ----

// ---- the window ----

walkthroughwindow *walkthroughwindow::instance()
{
    // Existence is tested before instance(), which creates the window when absent. Only a freshly
    // created window is shown here; an existing hidden one is returned as it is.
    const bool created = !quintora::WindowInstance<walkthroughwindow>::existing();
    walkthroughwindow *window = quintora::WindowInstance<walkthroughwindow>::instance();
    if (created)
        window->show();   // shown at once when it is created
    return window;
}

walkthroughwindow *walkthroughwindow::existing() { return quintora::WindowInstance<walkthroughwindow>::existing(); }

walkthroughwindow::walkthroughwindow()
    : AppearanceWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("walkthroughwindow"));
    quintora::forgetOnClose(this);
    setWindowTitle(text(0, QStringLiteral("windowtitle")));
    setFixedSize(1046, 570);

    const quintora::TitleBand band = quintora::addTitleBand(this, QRect(0, 0, 1046, 38), QStringLiteral("titleofhelp"),
                                                            text(0, QStringLiteral("titleofhelp")), QRect(25, 9, 399, 20), 16);
    Rectangle1 = band.band;
    titleofhelp = band.title;

    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    PagePanel1->setGeometry(QRect(kPanelCorner, QSize(1047, 547)));
    // Pages are built in order 0 then 1, so their stack indices match page numbers. Both must
    // exist before the loop below uses Canvas1 and Canvas2, and before the buttons are connected.
    buildPage(0);
    buildPage(1);

    const std::map<QString, QPointF> centres = recordedCentres();
    for (const quintora::help::HotSpot &spot : quintora::help::placedHotSpots(centres)) {
        quintora::PictureBox *canvas = spot.page == 0 ? Canvas1 : Canvas2;
        auto *o = new WalkthroughOval(spot.oval, spot.page, spot.diameter, canvas);
        // Centre minus radius, rounded to whole pixels: centre (324.5, 454.5) with diameter 15
        // gives (317, 447), and centre (174, 26) with diameter 20 gives (164, 16).
        o->move(int(std::lround(spot.centre.x() - spot.diameter / 2.0)), int(std::lround(spot.centre.y() - spot.diameter / 2.0)));
        connect(o, &WalkthroughOval::MouseEnter, this, &walkthroughwindow::Oval_MouseEnter);
        connect(o, &WalkthroughOval::MouseExit, this, &walkthroughwindow::Oval_MouseExit);
        // The ovals list is what oval() searches by name.
        ovals.push_back(o);
    }

    connect(PagePanel1, &QStackedWidget::currentChanged, this, &walkthroughwindow::PagePanel1_Change);
    connect(PushButton1, &QPushButton::clicked, this, &walkthroughwindow::PushButton1_Action);
    connect(PushButton4, &QPushButton::clicked, this, &walkthroughwindow::PushButton4_Action);
    connect(PushButton3, &QPushButton::clicked, this, &walkthroughwindow::PushButton3_Action);

    quintora::addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });
}

void walkthroughwindow::buildPage(int p)
{
    auto *page = new QWidget(PagePanel1);
    page->setObjectName(QStringLiteral("page%1").arg(p + 1));

    const QString instructionName = p == 0 ? QStringLiteral("Label3") : QStringLiteral("Label4");
    QLabel *instruction = label(page, instructionName, text(p, instructionName), onPage(28, 43, 760, 24), 16, false, false);
    // Shrunk to its text's width so the white panel behind it can fit the text.
    instruction->resize(instruction->sizeHint().width(), 24);
    // The panel starts 6 pixels left of the label and is 12 wider, leaving a 6-pixel margin each
    // side. lower() puts it beneath its siblings so it stays behind the label.
    quintora::addWhitePanel(page, onPage(22, 42, instruction->width() + 12, 26))->lower();

    auto *canvas = new quintora::PictureBox(p == 0 ? QStringLiteral("mainwindowwalk1") : QStringLiteral("mainwindowwalk2"), page);
    canvas->setFollowsAppearance(true);   // grabs of our own window
    canvas->setObjectName(p == 0 ? QStringLiteral("Canvas1") : QStringLiteral("Canvas2"));
    canvas->setGeometry(p == 0 ? onPage(4, 77, 788, 478) : onPage(4, 77, 792, 510));

    // The description stands on a white panel of its own, legible in both appearances. The
    // heading takes the panel's whole width: "Inches or Centimeters from the Left" needs it.
    quintora::addWhitePanel(page, onPage(797, 86, 249, 424))->lower();
    const QString headingName = p == 0 ? QStringLiteral("maindescriptiontext") : QStringLiteral("maindescriptiontext1");
    const QString bodyName = p == 0 ? QStringLiteral("bodytext") : QStringLiteral("bodytext1");
    QLabel *headingLabel = label(page, headingName, text(p, headingName), onPage(800, 93, 246, 20), 12, true, false);
    QLabel *bodyLabel = label(page, bodyName, text(p, bodyName), onPage(800, 117, 222, 373), 12, false, true);

    if (p == 0) {
        Label3 = instruction;
        Canvas1 = canvas;
        maindescriptiontext = headingLabel;
        bodytext = bodyLabel;
        PushButton2 = button(page, QStringLiteral("PushButton2"), text(0, QStringLiteral("PushButton2")), onPage(813, 520, 101, 20));
        // Disabled on the first page, since there is no earlier page to go back to.
        PushButton2->setEnabled(false);
        PushButton1 = button(page, QStringLiteral("PushButton1"), text(0, QStringLiteral("PushButton1")), onPage(926, 520, 101, 20));
        // PushButton1 steps forward; keyPressEvent clicks it for Enter on page 0.
        PushButton1->setDefault(true);
    } else {
        Label4 = instruction;
        Canvas2 = canvas;
        maindescriptiontext1 = headingLabel;
        bodytext1 = bodyLabel;
        PushButton4 = button(page, QStringLiteral("PushButton4"), text(1, QStringLiteral("PushButton4")), onPage(813, 520, 101, 20));
        // PushButton3 hides the window; it takes Enter on page 1.
        PushButton3 = button(page, QStringLiteral("PushButton3"), text(1, QStringLiteral("PushButton3")), onPage(922, 520, 100, 20));
        PushButton3->setDefault(true);
    }
    PagePanel1->addWidget(page);
}

WalkthroughOval *walkthroughwindow::oval(const QString &name) const
{
    for (WalkthroughOval *o : ovals)
        if (o->objectName() == name)
            return o;
    return nullptr;
}

void walkthroughwindow::PushButton1_Action() { PagePanel1->setCurrentIndex(PagePanel1->currentIndex() + 1); }

void walkthroughwindow::PushButton4_Action() { PagePanel1->setCurrentIndex(PagePanel1->currentIndex() - 1); }

void walkthroughwindow::PushButton3_Action() { hide(); }

void walkthroughwindow::PagePanel1_Change()
{
    const int page = PagePanel1->currentIndex();
    // Any index other than the two pages, such as -1 for an empty stack, leaves the title
    // unchanged.
    if (page == 0 || page == 1)
        titleofhelp->setText(text(page, QStringLiteral("titleofhelp")));
}

void walkthroughwindow::Oval_MouseEnter(WalkthroughOval *o)
{
    o->setFill(kOver);
    // Texts are keyed by the oval's name plus ".heading" or ".description" under its own page, and
    // shown in that page's labels.
    heading(o->page())->setText(text(o->page(), o->objectName() + QStringLiteral(".heading")));
    body(o->page())->setText(text(o->page(), o->objectName() + QStringLiteral(".description")));
}

void walkthroughwindow::Oval_MouseExit(WalkthroughOval *o)
{
    // Hiding a page under a resting pointer makes Qt report a leave; turning the page changes
    // no label and no oval.
    if (!o->isVisible())
        return;
    o->setFill(kIdle);
    // The "nofeature" heading is always taken from page 0's texts, whichever page the oval is on.
    heading(o->page())->setText(text(0, QStringLiteral("nofeature")));
    body(o->page())->clear();
}

void walkthroughwindow::keyPressEvent(QKeyEvent *event)
{
    // Not a dialog: no default button takes these keys unless the window hands them on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Page 0 hands Enter to PushButton1 and page 1 to PushButton3; a disabled button takes no
        // click. Returning here keeps the key from reaching the base class.
        QPushButton *byDefault = PagePanel1->currentIndex() == 0 ? PushButton1 : PushButton3;
        if (byDefault->isEnabled())
            byDefault->click();
        return;
    }
    AppearanceWindow::keyPressEvent(event);
}

bool walkthroughwindow::_FileCloseWindow_Action()
{
    close();
    return true;
}
