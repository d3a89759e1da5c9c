// Makes the help pages' pictures of the program from the program itself: its windows, opened
// offscreen with default preferences and given a demonstration job through their controls, are
// grabbed once under a light and once under a dark palette ("<name>.png", "<name>_dark.png");
// pictures of its output are exported pages read back. Beside the two main window pictures it
// writes where the walkthrough's features lie in them ("walkthroughfeatures.json").
//
//   grabpictures <output folder>
//
// Every picture is twice its box in points and saved at 144 dpi. Any window that cannot be made
// ends the program with an error, so the build stops.

#include "app/app.h"
#include "app/menubar1.h"
#include "app/numbertoolbar.h"
#include "help/examplejobloader.h"
#include "help/helpwindowprime.h"
#include "mainwindow/numbering_formwidgets.h"
#include "mainwindow/numbering.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTabBar>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <map>

namespace {

[[noreturn]] void fail(const QString &why)
{
    QTextStream(stderr) << "grabpictures: " << why << "\n";
    std::exit(1);
}

// Answers the program's dialogs: files from a queue, every question with its default button.
class Answers : public quintora::DialogAnswerer {
public:
    QStringList files;
    void message(const quintora::MessageRequest &request) override
    {
        QTextStream(stderr) << "grabpictures: message: " << request.text << "\n";
    }
    quintora::Answer question(const quintora::QuestionRequest &) override { return quintora::Answer::Action; }
    QString file(const quintora::FileRequest &) override { return files.isEmpty() ? QString() : files.takeFirst(); }
    std::optional<QColor> color(const quintora::ColorRequest &) override { return std::nullopt; }
};

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 32));
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 44));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(60, 60, 64));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(10, 100, 220));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(80, 80, 84));
    p.setColor(QPalette::Midlight, QColor(70, 70, 74));
    p.setColor(QPalette::Mid, QColor(52, 52, 56));
    p.setColor(QPalette::Dark, QColor(28, 28, 30));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(120, 120, 124));
    return p;
}

void settle(int ms = 30)
{
    QTest::qWait(ms);
    QApplication::processEvents();
}

// A picture of `box` points: `shot` scaled to fit it from the top-left corner, at twice the box.
QImage fitted(const QImage &shot, const QSizeF &box, double *scale = nullptr)
{
    const QSize pixels = (box * 2).toSize();
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const double s = std::min(1.0, std::min(double(pixels.width()) / shot.width(), double(pixels.height()) / shot.height()));
    QPainter g(&out);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRectF(0, 0, shot.width() * s, shot.height() * s), shot);
    g.end();
    if (scale)
        *scale = s;
    out.setDotsPerMeterX(5669);
    out.setDotsPerMeterY(5669);
    return out;
}

// ---- stand-ins of the example forms ----
// Blank forms drawn where each example job prints its numbers (coordinates in inches, as the
// examples place them), so that the pictures show numbers on a form as a user would see them.

const QColor kFormInk(0x2a, 0x3a, 0x4c);
const QColor kFormRule(0xa8, 0xb4, 0xc0);
const QColor kFormTint(0xf2, 0xf6, 0xfa);

QFont formFont(double points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// One form of a sheet: a frame, a title band and ruled lines; `inches` is its place on the page.
void formBlock(QPainter &g, const QRectF &inches, const QString &title, int lines, bool tinted = true)
{
    const QRectF r(inches.topLeft() * 72, inches.size() * 72);
    const QRectF frame = r.adjusted(14, 12, -14, -12);
    g.setPen(QPen(kFormInk, 1.2));
    g.setBrush(tinted ? kFormTint : QColor(Qt::white));
    g.drawRoundedRect(frame, 6, 6);
    g.setPen(kFormInk);
    g.setFont(formFont(frame.width() > 200 ? 15 : 10, true));
    g.drawText(frame.adjusted(12, 8, -12, 0), Qt::AlignLeft | Qt::AlignTop, title);
    g.setFont(formFont(frame.width() > 200 ? 8 : 6.5));
    g.drawText(frame.adjusted(12, frame.width() > 200 ? 28 : 20, -12, 0), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Your Company Name · 123 Main Street"));
    g.setPen(QPen(kFormRule, 0.8));
    const double top = frame.top() + frame.height() * 0.38;
    const double step = (frame.bottom() - 14 - top) / std::max(1, lines);
    for (int i = 0; i < lines; ++i)
        g.drawLine(QPointF(frame.left() + 14, top + i * step), QPointF(frame.right() - 14, top + i * step));
}

// A dashed cutting line between forms.
void cutLine(QPainter &g, QPointF a, QPointF b)
{
    QPen pen(kFormRule, 0.8, Qt::DashLine);
    g.setPen(pen);
    g.drawLine(a * 72, b * 72);
}

// Writes the stand-in form of example `example` (1 .. 8) as a PDF; page 4 is landscape and
// example 7 has five pages.
bool writeExampleForm(int example, const QString &path)
{
    QPdfWriter pdf(path);
    pdf.setResolution(72);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    pdf.setPageOrientation(example == 4 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter g;
    if (!g.begin(&pdf))
        return false;
    g.setRenderHint(QPainter::Antialiasing);
    switch (example) {
    case 1:
        formBlock(g, QRectF(0, 0, 8.5, 11), QStringLiteral("SERVICE ORDER"), 22);
        break;
    case 2:
        for (int i = 0; i < 2; ++i)
            formBlock(g, QRectF(0, i * 5.35, 8.5, 5.35), QStringLiteral("RECEIPT"), 9);
        cutLine(g, QPointF(0.2, 5.35), QPointF(8.3, 5.35));
        break;
    case 3:
        for (int i = 0; i < 6; ++i)
            formBlock(g, QRectF((i % 3) * 2.7 + 0.1, (i / 3) * 5.25, 2.7, 5.25), QStringLiteral("GUEST CHECK"), 12);
        break;
    case 4:
        formBlock(g, QRectF(0, 0, 11, 8.5), QStringLiteral("DISCIPLINE REPORT"), 14);
        break;
    case 5:
        for (int t = 0; t < 4; ++t) {
            formBlock(g, QRectF(2.1, t * 2.52 + 0.25, 6.3, 2.52), QStringLiteral("RAFFLE TICKET · Grand Prize Drawing"), 3);
            formBlock(g, QRectF(0.1, t * 2.52 + 0.25, 2.0, 2.52), QStringLiteral("STUB"), 3, false);
            cutLine(g, QPointF(2.1, t * 2.52 + 0.35), QPointF(2.1, t * 2.52 + 2.67));
        }
        break;
    case 6:
        for (int i = 0; i < 10; ++i)
            formBlock(g, QRectF((i / 5) * 4.05 + 0.2, (i % 5) * 2.05 + 0.3, 4.05, 2.05), QStringLiteral("SERIAL LABEL"), 2);
        break;
    case 7:
        for (int page = 1; page <= 5; ++page) {
            if (page > 1)
                pdf.newPage();
            formBlock(g, QRectF(0, 0, 8.5, 11), QStringLiteral("MANUAL · CHAPTER %1").arg(page), 24, false);
            g.setPen(kFormInk);
            g.setFont(formFont(11, true));
            g.drawText(QRectF(1.2 * 72, 2.55 * 72, 80, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Page:"));
        }
        break;
    case 8:
        for (int c = 0; c < 3; ++c) {
            formBlock(g, QRectF(0, c * 3.5 + 0.1, 8.5, 3.5), QStringLiteral("YOUR COMPANY NAME"), 3);
            g.setPen(kFormInk);
            g.setFont(formFont(8));
            g.drawText(QRectF(0.5 * 72, (c * 3.5 + 1.3) * 72, 300, 14), Qt::AlignLeft,
                       QStringLiteral("PAY TO THE ORDER OF"));
        }
        break;
    default:
        return false;
    }
    return g.end();
}

// ---- grabbing ----

class Grabber {
public:
    explicit Grabber(const QDir &out) : out_(out) {}

    void save(const QString &name, bool dark, const QImage &image)
    {
        const QString file = out_.filePath(name + (dark ? QStringLiteral("_dark.png") : QStringLiteral(".png")));
        if (image.isNull() || !image.save(file, "PNG"))
            fail(QStringLiteral("cannot write ") + file);
    }

    QDir out_;
};

// A control's rectangle in its window, in points.
QRectF placeIn(const QWidget *window, const QWidget *control)
{
    if (!control)
        fail(QStringLiteral("a control is missing"));
    return QRectF(QPointF(control->mapTo(window, QPoint(0, 0))), QSizeF(control->size()));
}

// The window grabbed at twice its size; `region` (points) crops it.
QImage grabRegion(QWidget *window, const QRectF &region = {})
{
    const QImage shot = window->grab().toImage();
    if (shot.isNull())
        fail(QStringLiteral("cannot grab ") + window->objectName());
    if (region.isNull())
        return shot;
    const double dpr = shot.devicePixelRatio();
    return shot.copy(QRectF(region.topLeft() * dpr, region.size() * dpr).toAlignedRect());
}

// Draws an orange frame round a control in a picture made by fitted(): `r` in the grab's points,
// `scale` the fitting's scale of its pixels.
void markControl(QImage &picture, const QRectF &r, double scale, double dpr)
{
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(255, 128, 0), 3));
    g.setBrush(Qt::NoBrush);
    const QRectF px(r.topLeft() * dpr * scale, r.size() * dpr * scale);
    g.drawRoundedRect(px.adjusted(-3, -3, 3, 3), 6, 6);
}

// ---- the main window's pictures ----

struct Scene {
    numbering *w = nullptr;
    Answers *answers = nullptr;
    Grabber *grabber = nullptr;
    QDir temp;
    bool dark = false;
};

// The centre of `r` (window points) in a picture's box, in points: the picture holds the grab
// (twice the window) scaled by `scale`.
QJsonObject feature(int page, const QRectF &r, double scale)
{
    const QPointF c = r.center() * scale;
    QJsonObject o;
    o.insert(QStringLiteral("page"), page);
    o.insert(QStringLiteral("x"), std::round(c.x() * 10) / 10);
    o.insert(QStringLiteral("y"), std::round(c.y() * 10) / 10);
    return o;
}

QRectF tabRect(const numbering *w, const quintora::TabPanel *panel, int index)
{
    const QRect r = panel->tabBar()->tabRect(index);
    return QRectF(QPointF(panel->tabBar()->mapTo(w, r.topLeft())), QSizeF(r.size()));
}

QRectF headerRect(const numbering *w, int column)
{
    const QHeaderView *header = w->positionslistbox->horizontalHeader();
    const QRect r(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
    return QRectF(QPointF(header->viewport()->mapTo(w, r.topLeft())), QSizeF(r.size()));
}

QRectF cellRect(const numbering *w, int row, int column)
{
    const QTableWidget *t = w->positionslistbox;
    const QRect r = t->visualRect(t->model()->index(row, column));
    return QRectF(QPointF(t->viewport()->mapTo(w, r.topLeft())), QSizeF(r.size()));
}

QRectF toolRect(const numbering *w, QAction *item)
{
    return placeIn(w, w->numberToolbar1->widgetForAction(item));
}

void typeCell(numbering *w, int row, int column, const QString &text)
{
    w->openPositionCell(row, column);
    QLineEdit *editor = w->positionsEditor();
    if (!editor)
        fail(QStringLiteral("the positions table opens no editor"));
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    settle(10);
}

void typeField(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    settle(10);
}

void clickTab(quintora::TabPanel *panel, int index)
{
    QTest::mouseClick(panel->tabBar(), Qt::LeftButton, {}, panel->tabBar()->tabRect(index).center());
    settle(10);
}

// The walkthrough's two pictures and where their features lie.
void walkthrough(Scene &s, const QString &twoUpForm, QJsonObject &features)
{
    numbering *w = s.w;
    const QSizeF box1(788, 478), box2(792, 510);
    // Page 1: the positions page of example 2, as the help window's button loads it.
    helpwindowprime::showTopic(28);
    helpwindowprime *help = helpwindowprime::existing();
    if (!help)
        fail(QStringLiteral("no help window"));
    help->PushButton[1]->click();
    settle();
    help->close();
    delete help;
    QTest::mouseClick(w->tab1, Qt::LeftButton);
    w->activateWindow();
    settle();
    double scale = 1;
    const QImage shot1 = grabRegion(w);
    s.grabber->save(QStringLiteral("mainwindowwalk1"), s.dark, fitted(shot1, box1, &scale));
    const double k1 = scale * shot1.devicePixelRatio() / 2;
    if (!s.dark) {
        const numberToolbar *bar = w->numberToolbar1;
        const std::pair<const char *, QRectF> page1[] = {
            {"Oval12", toolRect(w, bar->prefsButton)},
            {"Oval13", toolRect(w, bar->ImportItem)},
            {"Oval14", toolRect(w, bar->assistantButton)},
            {"Oval15", toolRect(w, bar->previewButton)},
            {"Oval16", tabRect(w, w->numberingtabpanel, 2)},
            {"Oval17", toolRect(w, bar->exportButton)},
            {"Oval18", toolRect(w, bar->openButton)},
            {"Oval19", tabRect(w, w->numberingtabpanel, 0)},
            {"Oval20", tabRect(w, w->TabPanel1, 0)},
            {"Oval21", tabRect(w, w->TabPanel2, 0)},
            {"Oval22", placeIn(w, w->tab1)},
            {"Oval23", placeIn(w, w->tab3)},
            {"Oval24", placeIn(w, w->tab4)},
            {"Oval25", headerRect(w, 7)},
            {"Oval26", headerRect(w, 6)},
            {"Oval27", headerRect(w, 5)},
            {"Oval28", headerRect(w, 4)},
            {"Oval29", headerRect(w, 1)},
        };
        for (const auto &[oval, r] : page1)
            features.insert(QLatin1String(oval), feature(1, r, k1));
    }

    // Page 2: the Quick Layout over the imported form, with the advanced numbering options and
    // the background settings on the left.
    s.answers->files << twoUpForm;
    w->numberToolbar1->ImportItem->trigger();
    settle(100);
    if (w->backimage.isNull())
        fail(QStringLiteral("the two-up form was not imported"));
    clickTab(w->numberingtabpanel, 1);
    clickTab(w->TabPanel2, 1);
    QTest::mouseClick(w->tab3, Qt::LeftButton);
    settle(100);
    const QImage shot2 = grabRegion(w);
    s.grabber->save(QStringLiteral("mainwindowwalk2"), s.dark, fitted(shot2, box2, &scale));
    const double k2 = scale * shot2.devicePixelRatio() / 2;
    if (!s.dark) {
        const std::pair<const char *, QRectF> page2[] = {
            {"Oval35", placeIn(w, w->Canvas17).united(placeIn(w, w->Canvas18))},
            {"Oval36", placeIn(w, w->zoomcanvasin).united(placeIn(w, w->zoomcanvasout))},
            {"Oval37", placeIn(w, w->gridcanvas)},
            {"Oval38", placeIn(w, w->graphicleft)},
            {"Oval39", placeIn(w, w->numtype)},
            {"Oval40", tabRect(w, w->numberingtabpanel, 2)},
            {"Oval41", placeIn(w, w->skipnumbering)},
            {"Oval42", placeIn(w, w->rasterField)},
        };
        for (const auto &[oval, r] : page2)
            features.insert(QLatin1String(oval), feature(2, r, k2));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        QTextStream(stderr) << "usage: grabpictures <output folder>\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    // The windows' chatter about the offscreen platform would bury the build's own messages.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            QTextStream(stderr) << "grabpictures: " << text << "\n";
    });
    QTemporaryDir home;
    if (!home.isValid())
        fail(QStringLiteral("no temporary folder"));
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quintora"));
    QApplication::setOrganizationName(QStringLiteral("Quintora"));
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral(".")))
        fail(QStringLiteral("cannot create ") + out.path());
    QDir temp(home.path());
    const QString twoUpForm = temp.filePath(QStringLiteral("Example2_Form_2Up.pdf"));
    if (!writeExampleForm(2, twoUpForm))
        fail(QStringLiteral("cannot draw the two-up form"));

    Answers answers;
    quintora::dialogs::setAnswerer(&answers);
    App::instance()->networkAvailable = [] { return false; };
    App::instance()->openUrl = [](const QUrl &) {};
    MenuBar1::instance();

    Grabber grabber(out);
    QJsonObject features;
    for (bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
        App::instance()->Event_Open();
        Scene s{numbering::instance(), &answers, &grabber, temp, dark};
        s.w->show();
        s.w->activateWindow();
        settle(60);
        walkthrough(s, twoUpForm, features);
        delete s.w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (features.size() != 26)
        fail(QStringLiteral("the walkthrough's features are incomplete"));
    QSaveFile record(out.filePath(QStringLiteral("walkthroughfeatures.json")));
    if (!record.open(QIODevice::WriteOnly) || record.write(QJsonDocument(features).toJson()) < 0 || !record.commit())
        fail(QStringLiteral("cannot write the walkthrough's features"));
    return 0;
}
