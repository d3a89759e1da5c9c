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
#include "ui/appearance.h"
#include "app/menubar1.h"
#include "app/numbertoolbar.h"
#include "assistants/numberinghelp.h"
#include "job/jobmodel.h"
#include "prefs/prefwindow.h"
#include "vardata/datepanel.h"
#include "help/examplejobloader.h"
#include "help/examplejobs.h"
#include "help/helpwindowprime.h"
#include "mainwindow/numbering_formwidgets.h"
#include "mainwindow/numbering.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTabBar>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPalette>
#include <QPdfDocument>
#include <QMouseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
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
    QList<quintora::Answer> replies;   // then the default button
    void message(const quintora::MessageRequest &request) override
    {
        QTextStream(stderr) << "grabpictures: message: " << request.text << "\n";
    }
    quintora::Answer question(const quintora::QuestionRequest &) override
    {
        return replies.isEmpty() ? quintora::Answer::Action : replies.takeFirst();
    }
    QString file(const quintora::FileRequest &) override { return files.isEmpty() ? QString() : files.takeFirst(); }
    std::optional<QColor> color(const quintora::ColorRequest &) override { return std::nullopt; }
};


// With GRABPICTURES_TIMES set, each step's time since the start on stderr.
void stamp(const QString &what)
{
    static QElapsedTimer clock;
    static const bool on = qEnvironmentVariableIsSet("GRABPICTURES_TIMES");
    if (!clock.isValid())
        clock.start();
    if (on)
        QTextStream(stderr) << clock.elapsed() << " ms " << what << "\n";
}

void settle(int ms = 30)
{
    QTest::qWait(ms);
    QApplication::processEvents();
}

// A picture of `box` points: `shot` scaled to fit it from the top-left corner, at twice the box.
// A picture two pages show in boxes of different sizes is made for the larger box, its content
// fitted into `area`, the smaller one, so that neither page cuts it.
QImage fitted(const QImage &shot, const QSizeF &box, double *scale = nullptr, QSizeF area = {})
{
    const QSize pixels = (box * 2).toSize();
    if (area.isEmpty())
        area = box;
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const double s = std::min(1.0, std::min(area.width() * 2 / shot.width(), area.height() * 2 / shot.height()));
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
    // Pixels: a point on the 72-dpi PDF pages, a point of the picture's box on the images.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, int(std::lround(points))));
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

// The example files installed with the program: each example's form where its help page names
// it, and example 6's serial numbers.
QByteArray serialNumbersCsv()
{
    QByteArray data;
    for (int i = 1; i <= 1000; ++i)
        data += ",SN-" + QByteArray::number(48000 + i) + "\n";
    return data;
}

void writeExampleFiles(const QDir &folder)
{
    namespace help = quintora::help;
    for (int example = 1; example <= help::kExampleCount; ++example) {
        const QString path = folder.filePath(help::exampleFormPath(example));
        if (!QDir().mkpath(QFileInfo(path).path()) || !writeExampleForm(example, path))
            fail(QStringLiteral("cannot write ") + path);
    }
    QSaveFile csv(folder.filePath(help::exampleDataPath()));
    if (!csv.open(QIODevice::WriteOnly) || csv.write(serialNumbersCsv()) < 0 || !csv.commit())
        fail(QStringLiteral("cannot write ") + csv.fileName());
}

// ---- grabbing ----

// An empty picture of `box` points at twice its size, saved at 144 dpi.
QImage blank(const QSizeF &box)
{
    QImage out((box * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    out.setDotsPerMeterX(5669);
    out.setDotsPerMeterY(5669);
    return out;
}

// A page with position 1's number where its coordinates put it, and the two distances drawn:
// 1) from the left edge, 2) from the top edge.
void measuredPage(QPainter &g, const QRectF &area, const numbering *w)
{
    const quintora::Position p = w->jobSnapshot().positions[0];
    const QSizeF pageSize(w->QX_PageWidth, w->QX_PageHeight);
    const double k = std::min(area.width() / pageSize.width(), (area.height() - 4) / pageSize.height());
    const QRectF page(area.left() + 0.5, area.top() + 0.5, pageSize.width() * k, pageSize.height() * k);
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x8a, 0x8a, 0x90), 1));
    g.setBrush(Qt::white);
    g.drawRect(page);
    const double unit = double(w->scalenumber);
    const QPointF anchor(page.left() + p.left * unit * k, page.top() + p.top * unit * k);
    g.setPen(QColor(0x1d, 0x2b, 0x3a));
    g.setFont(formFont(7, true));
    g.drawText(QRectF(anchor.x(), anchor.y() - 9, page.right() - anchor.x(), 9), Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("No. 001"));
    const QColor accent(255, 128, 0);
    g.setPen(QPen(accent, 1.2));
    g.drawLine(QPointF(page.left(), anchor.y() + 6), QPointF(anchor.x(), anchor.y() + 6));
    g.drawLine(QPointF(anchor.x() - 6, page.top()), QPointF(anchor.x() - 6, anchor.y()));
    g.setBrush(accent);
    g.drawEllipse(anchor, 1.8, 1.8);
    g.setFont(formFont(8, true));
    g.setPen(accent.darker(130));
    g.drawText(QRectF(page.left() + 4, anchor.y() + 7, 40, 12), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("1)"));
    g.drawText(QRectF(anchor.x() - 22, page.top() + 4, 14, 12), Qt::AlignRight | Qt::AlignTop, QStringLiteral("2)"));
    g.restore();
}


bool isUniform(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = argb.pixel(0, 0);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (row[x] != first)
                return false;
    }
    return true;
}

class Grabber {
public:
    explicit Grabber(const QDir &out) : out_(out) {}

    // The smallest text a picture shows, in points as the help page draws it.
    void textSize(const QString &name, double points)
    {
        textSizes[name] = std::min(textSizes.value(name).toDouble(1e9), points);
    }
    QJsonObject textSizes;

    void save(const QString &name, bool dark, const QImage &image)
    {
        const QString file = out_.filePath(name + (dark ? QStringLiteral("_dark.png") : QStringLiteral(".png")));
        // A window that painted nothing (no fonts, no style) would give a picture of one colour.
        if (image.isNull() || isUniform(image))
            fail(QStringLiteral("nothing was drawn for ") + file);
        if (!image.save(file, "PNG"))
            fail(QStringLiteral("cannot write ") + file);
        stamp(file);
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

// ---- composed pictures: a part of a window beside a strip of sheets ----

// A strip of sheets, each with its number (or "skipped" for an empty sheet), left to right.
void sheetStrip(QPainter &g, const QRectF &area, const QStringList &numbers, const QString &caption)
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(0x1d, 0x2b, 0x3a));
    g.setFont(formFont(10.5, true));
    g.drawText(QRectF(area.left(), area.top(), area.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, caption);
    const int n = int(numbers.size());
    const double gap = 6;
    const double w = std::min(46.0, (area.width() - gap * (n - 1)) / n);
    const double h = w * 1.3;
    const double top = area.top() + 28;
    for (int i = 0; i < n; ++i) {
        const QRectF sheet(area.left() + i * (w + gap) + 0.5, top + 0.5, w, h);
        const bool skipped = numbers[i].isEmpty();
        g.setPen(QPen(QColor(0x8a, 0x8a, 0x90), 1));
        g.setBrush(skipped ? QColor(0xee, 0xee, 0xf0) : QColor(Qt::white));
        g.drawRect(sheet);
        g.setPen(skipped ? QColor(0x8a, 0x8a, 0x90) : QColor(0x1d, 0x2b, 0x3a));
        g.setFont(formFont(skipped ? 6.5 : 10, !skipped));
        g.drawText(sheet.adjusted(2, 4, -2, 0), Qt::AlignHCenter | Qt::AlignTop, skipped ? QStringLiteral("skipped") : numbers[i]);
        g.setPen(QPen(QColor(0xc8, 0xcc, 0xd2), 0.8));
        for (int l = 0; l < 3; ++l) {
            const double y = sheet.top() + h * (0.5 + l * 0.13);
            g.drawLine(QPointF(sheet.left() + 6, y), QPointF(sheet.right() - 6, y));
        }
        g.setPen(QColor(0x5b, 0x66, 0x72));
        g.setFont(formFont(7));
        g.drawText(QRectF(sheet.left() - 4, sheet.bottom() + 3, w + 8, 12), Qt::AlignCenter,
                   QStringLiteral("Page %1").arg(i + 1));
    }
    g.restore();
}

// The first `count` pages of the job's run: each number on `copies` pages, then the skipped ones.
QStringList runPages(const numbering *w, int count)
{
    const quintora::NumberingOptions options = w->jobSnapshot().options;
    const quintora::NumberRun run(options);
    const int copies = std::max(1, int(quintora::wholeCopies(options.copies)));
    const int skip = std::max(0, int(options.skip));
    QStringList pages;
    for (double k = 1; pages.size() < count && k <= run.count(); ++k) {
        for (int c = 0; c < copies && pages.size() < count; ++c)
            pages << QString::number(qint64(run.number(k)));
        for (int c = 0; c < skip && pages.size() < count; ++c)
            pages << QString();
    }
    return pages;
}

// A window part (`region`, window points, with `mark` framed) on the left of a `box` picture and
// the strip of the job's first pages on its right.
QImage fieldAndStrip(numbering *w, const QRectF &region, const QRectF &mark, const QSizeF &box, const QString &caption,
                     int pages)
{
    const QImage part = grabRegion(w, region);
    const QSizeF left(box.width() * 0.46, box.height());
    QImage picture = blank(box);
    const double s = std::min(1.0, std::min(left.width() * 2 / part.width(), left.height() * 2 / part.height()));
    QPainter g(&picture);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRectF(0, 0, part.width() * s, part.height() * s), part);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(255, 128, 0), 3));
    const double dpr = part.devicePixelRatio();
    const QRectF m((mark.topLeft() - region.topLeft()) * dpr * s, mark.size() * dpr * s);
    g.drawRoundedRect(m.adjusted(-3, -3, 3, 3), 6, 6);
    g.scale(2, 2);
    sheetStrip(g, QRectF(left.width() + 14, 12, box.width() - left.width() - 20, box.height() - 20),
               runPages(w, pages), caption);
    g.end();
    return picture;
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

// Ends the editing that Return moved to the next cell, and leaves no row selected.
void leaveTable(numbering *w)
{
    if (QLineEdit *editor = w->positionsEditor())
        QTest::keyClick(editor, Qt::Key_Escape);
    w->positionslistbox->clearSelection();
    settle(10);
}

void typeField(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    field->clearFocus();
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
    // The example loads its form: without it the toolbar shows "Import Background" under the
    // hot-spot that explains that item.
    quintora::menus::dispatch(QStringLiteral("FileRemoveBackground"), -1, w);
    QTest::mouseClick(w->tab1, Qt::LeftButton);
    w->activateWindow();
    settle();
    double scale = 1;
    const QImage shot1 = grabRegion(w);
    s.grabber->save(QStringLiteral("mainwindowwalk1"), s.dark, fitted(shot1, box1, &scale));
    const double k1 = scale * shot1.devicePixelRatio() / 2;
    if (!s.dark) {
        const numberToolbar *bar = w->numberToolbar1;
        // What the first picture's toolbar item reads, for the tests.
        features.insert(QStringLiteral("ImportItem"),
                        QJsonObject{{QStringLiteral("caption"), bar->ImportItem->text()}});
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
    // The example came with its form; the toolbar imports it where it did not.
    if (w->backimage.isNull()) {
        s.answers->files << twoUpForm;
        stamp(QStringLiteral("importing"));
        w->numberToolbar1->ImportItem->trigger();
        stamp(QStringLiteral("imported"));
    }
    settle(100);
    if (w->backimage.isNull())
        fail(QStringLiteral("the two-up form was not imported"));
    // The layout's picture of the form is scaled on the import thread; a busy builder may take
    // a while.
    QElapsedTimer waited;
    waited.start();
    while (w->picturebuffer.isNull() && waited.elapsed() < 20000)
        settle(20);
    if (w->picturebuffer.isNull())
        fail(QStringLiteral("the layout never showed the two-up form"));
    clickTab(w->numberingtabpanel, 1);
    clickTab(w->TabPanel2, 1);
    stamp(QStringLiteral("tabs"));
    QTest::mouseClick(w->tab3, Qt::LeftButton);
    stamp(QStringLiteral("layout"));
    settle(100);
    stamp(QStringLiteral("settled"));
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

// The toolbar's import and export items, before a background is imported.
void toolbarItems(Scene &s)
{
    numbering *w = s.w;
    const numberToolbar *bar = w->numberToolbar1;
    s.grabber->save(QStringLiteral("toolbar64_ImportBackground"), s.dark,
                    fitted(grabRegion(w, toolRect(w, bar->ImportItem)), QSizeF(119, 71), nullptr, QSizeF(95, 69)));
    s.grabber->save(QStringLiteral("toolbar64_Export"), s.dark,
                    fitted(grabRegion(w, toolRect(w, bar->exportButton)), QSizeF(62, 64)));
}

// The Quick Layout with its placement lines where the pointer rests.
void quickLayout(Scene &s)
{
    numbering *w = s.w;
    const QWidget *canvas = w->quickcanvas;
    const QPointF at(canvas->width() * 0.6, canvas->height() * 0.3);
    QMouseEvent move(QEvent::MouseMove, at, w->quickcanvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w->quickcanvas, &move);
    settle(50);
    const QRectF region = placeIn(w, w->tab1)
                              .united(placeIn(w, w->quickcanvas))
                              .united(placeIn(w, w->ScrollBarTall))
                              .united(placeIn(w, w->magnetCanvas))
                              .adjusted(-2, -2, 2, 4);
    s.grabber->save(QStringLiteral("quicklayouthelp"), s.dark,
                    fitted(grabRegion(w, region), QSizeF(432, 299), nullptr, QSizeF(405, 290)));
}

// The positions table with the Add values the help pages explain.
void positionsTable(Scene &s)
{
    numbering *w = s.w;
    QTest::mouseClick(w->tab1, Qt::LeftButton);
    clickTab(w->numberingtabpanel, 0);
    settle();
    // Quick start: the second form runs from 501 to 1000 with 500 in position 002's Add.
    typeField(w->start, QStringLiteral("1"));
    typeField(w->endingpoint, QStringLiteral("500"));
    typeCell(w, 1, 1, QStringLiteral("500"));
    leaveTable(w);
    {
        const QRectF region = headerRect(w, 0).united(cellRect(w, 3, 3));
        double scale = 1;
        const QImage part = grabRegion(w, region);
        QImage picture = fitted(part, QSizeF(325, 120), &scale);
        markControl(picture, cellRect(w, 1, 1).translated(-region.topLeft()), scale, part.devicePixelRatio());
        s.grabber->save(QStringLiteral("howtopositionnumber"), s.dark, picture);
    }
    // Coordinates of the two positions beside a drawn page that measures them.
    {
        const QRectF position = headerRect(w, 0).united(cellRect(w, 1, 0));
        const QRectF coordinates = headerRect(w, 6).united(cellRect(w, 1, 7));
        const QImage a = grabRegion(w, position), b = grabRegion(w, coordinates);
        QImage picture = blank(QSizeF(429, 212));
        QPainter g(&picture);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        const double dpr = a.devicePixelRatio();
        const double s1 = std::min(1.0, 429.0 * 2 * 0.62 / (a.width() + b.width()));
        g.drawImage(QRectF(0, 0, a.width() * s1, a.height() * s1), a);
        g.drawImage(QRectF(a.width() * s1, 0, b.width() * s1, b.height() * s1), b);
        g.scale(2, 2);
        const double tableBottom = a.height() * s1 / 2;
        g.setPen(s.dark ? QColor(0x1d, 0x2b, 0x3a) : QColor(0x1d, 0x2b, 0x3a));
        g.setFont(formFont(11));
        g.drawText(QRectF(4, tableBottom + 12, 429 * 0.62 - 8, 212 - tableBottom - 12), Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("1) Inches from Left: how far the number stands from the left edge of the document.\n\n"
                                  "2) Inches from Top: how far it stands from the top edge."));
        measuredPage(g, QRectF(429 * 0.66, 4, 429 * 0.34 - 4, 204), w);
        g.end();
        (void)dpr;
        s.grabber->save(QStringLiteral("positionnumbers"), s.dark, picture);
    }
    // The Add function: position 1 runs from 1 to 100, each further position adds 100 more; the
    // try-it strip below the table stays clear.
    typeField(w->endingpoint, QStringLiteral("100"));
    const char *adds[] = {"100", "200", "300", "400", "0"};
    for (int row = 1; row <= 5; ++row)
        typeCell(w, row, 1, QString::fromLatin1(adds[row - 1]));
    leaveTable(w);
    {
        const QRectF region = headerRect(w, 0).united(cellRect(w, 5, 3));
        const QImage part = grabRegion(w, region);
        double scale = 1;
        QImage table = fitted(part, QSizeF(552 * 0.64, 185), &scale);
        markControl(table, cellRect(w, 5, 0).united(cellRect(w, 5, 3)).translated(-region.topLeft()), scale,
                    part.devicePixelRatio());
        QImage picture = blank(QSizeF(552, 231));
        QPainter g(&picture);
        g.drawImage(0, 0, table);
        // Position 1's start and end, as the Basic Numbering tab holds them: the two lines from
        // "Start at:" to "for Position 1", beside the table and no smaller than it needs to be.
        const QRectF fields = placeIn(w, w->start).united(placeIn(w, w->endingpoint));
        const QFontMetricsF labels(w->StaticText10->font());
        const double left = placeIn(w, w->StaticText10).right() - labels.horizontalAdvance(w->StaticText10->text()) - 6;
        const double right = placeIn(w, w->StaticText6).left() + labels.horizontalAdvance(w->StaticText6->text()) + 6;
        const QRectF numbers(left, fields.top() - 4, right - left, fields.height() + 8);
        const QImage basic = grabRegion(w, numbers);
        const double tableRight = part.width() * scale;
        const double fieldsScale = std::min(1.0, (552 * 2 - tableRight - 24.0) / basic.width());
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(QRectF(tableRight + 24.0, 0, basic.width() * fieldsScale, basic.height() * fieldsScale), basic);
        g.end();
        const auto pixels = [](const QFont &font) { return double(QFontInfo(font).pixelSize()); };
        s.grabber->textSize(QStringLiteral("addhelp"), pixels(w->positionslistbox->font()) * scale);
        s.grabber->textSize(QStringLiteral("addhelp"), pixels(w->positionslistbox->horizontalHeader()->font()) * scale);
        s.grabber->textSize(QStringLiteral("addhelp"), pixels(w->StaticText10->font()) * fieldsScale);
        s.grabber->save(QStringLiteral("addhelp"), s.dark, picture);
    }
    // Back to example 2's numbers for what follows.
    typeField(w->endingpoint, QStringLiteral("250"));
}

// The Increment, Print each Number and Skip Pages fields beside the pages they give.
void runFields(Scene &s)
{
    numbering *w = s.w;
    clickTab(w->numberingtabpanel, 0);
    const QRectF basic = placeIn(w, w->numberingtabpanel).adjusted(-4, -4, 4, 4);
    typeField(w->incrementnumber, QStringLiteral("2"));
    s.grabber->save(QStringLiteral("incrementhelp"), s.dark,
                    fieldAndStrip(w, basic, placeIn(w, w->incrementnumber), QSizeF(535, 255),
                                  QStringLiteral("Increment 2: the pages"), 5));
    typeField(w->incrementnumber, QStringLiteral("1"));
    typeField(w->copies, QStringLiteral("2"));
    s.grabber->save(QStringLiteral("copieshelp"), s.dark,
                    fieldAndStrip(w, basic, placeIn(w, w->copies), QSizeF(558, 221),
                                  QStringLiteral("Print each Number 2 times: the pages"), 6));
    typeField(w->copies, QStringLiteral("1"));
    clickTab(w->numberingtabpanel, 1);
    typeField(w->skipnumbering, QStringLiteral("1"));
    s.grabber->save(QStringLiteral("skippageshelp"), s.dark,
                    fieldAndStrip(w, placeIn(w, w->numberingtabpanel).adjusted(-4, -4, 4, 4), placeIn(w, w->skipnumbering), QSizeF(540, 239),
                                  QStringLiteral("Skip 1 page between numbering: the pages"), 6));
    typeField(w->skipnumbering, QStringLiteral("0"));
    clickTab(w->numberingtabpanel, 0);
}

// The numbering assistant at its first three steps, then answered for a four-up raffle of 1000
// tickets; its result in the main window.
void assistant(Scene &s)
{
    numbering *w = s.w;
    numberinghelp *a = numberinghelp::showAssistant();
    if (!a)
        fail(QStringLiteral("no numbering assistant"));
    settle(30);
    a->howmanyup->setCurrentIndex(a->howmanyup->findText(QStringLiteral("4")));
    settle(10);
    s.grabber->save(QStringLiteral("assistant1"), s.dark, fitted(grabRegion(a), QSizeF(356, 165)));
    QTest::mouseClick(a->PushButton1, Qt::LeftButton);
    settle(10);
    s.grabber->save(QStringLiteral("assistant2"), s.dark, fitted(grabRegion(a), QSizeF(360, 171)));
    QTest::mouseClick(a->PushButton1, Qt::LeftButton);
    settle(10);
    typeField(a->starthere, QStringLiteral("1000"));
    s.grabber->save(QStringLiteral("assistant3"), s.dark, fitted(grabRegion(a), QSizeF(374, 176)));
    for (int step = 0; step < 3 && numberinghelp::existing() && numberinghelp::existing()->isVisible(); ++step) {
        QTest::mouseClick(a->PushButton1, Qt::LeftButton);
        settle(10);
    }
    if (numberinghelp::existing() && numberinghelp::existing()->isVisible())
        fail(QStringLiteral("the numbering assistant did not finish"));
    delete numberinghelp::existing();
    QTest::mouseClick(w->tab1, Qt::LeftButton);
    clickTab(w->numberingtabpanel, 0);
    w->positionslistbox->selectRow(0);
    settle(30);
    const QRectF region = placeIn(w, w->numberingtabpanel).united(cellRect(w, 4, 3)).adjusted(-4, -4, 4, 4);
    s.grabber->save(QStringLiteral("assistant4"), s.dark, fitted(grabRegion(w, region), QSizeF(545, 203)));
}

// The date range window with a generated list.
void dateRange(Scene &s)
{
    datepanel *d = datepanel::instance();
    d->show();
    settle(20);
    typeField(d->startmonth, QStringLiteral("3"));
    typeField(d->startday, QStringLiteral("1"));
    typeField(d->startyear, QStringLiteral("2027"));
    typeField(d->endmonth, QStringLiteral("3"));
    typeField(d->endday, QStringLiteral("31"));
    typeField(d->endyear, QStringLiteral("2027"));
    QTest::mouseClick(d->formatButton(1), Qt::LeftButton);
    QTest::mouseClick(d->PushButton5, Qt::LeftButton);
    settle(20);
    s.grabber->save(QStringLiteral("datemakergraphic"), s.dark, fitted(grabRegion(d), QSizeF(528, 231)));
    d->close();
    settle();
}

// ---- pictures of the program's output ----

// Page 1 of a PDF (or `crop` of it, in page points) as a picture of `box` points, fitted into the
// box's top-left `area` (the whole box when empty).
QImage renderedPage(const QString &file, const QSizeF &box, const QRectF &crop = {}, double *pixelsPerPoint = nullptr,
                    QSizeF area = {})
{
    if (area.isEmpty())
        area = box;
    QPdfDocument doc;
    if (doc.load(file) != QPdfDocument::Error::None || doc.pageCount() < 1)
        fail(QStringLiteral("cannot read the exported ") + file);
    const QSizeF page = doc.pagePointSize(0);
    const QRectF part = crop.isNull() ? QRectF(QPointF(), page) : crop;
    const double k = std::min(area.width() * 2 / part.width(), area.height() * 2 / part.height());
    const QImage full = doc.render(0, (page * k).toSize());
    if (full.isNull())
        fail(QStringLiteral("cannot render ") + file);
    QImage picture = blank(box);
    QPainter g(&picture);
    g.fillRect(QRectF(0, 0, part.width() * k, part.height() * k), Qt::white);
    g.drawImage(QPointF(), full.copy(QRectF(part.topLeft() * k, part.size() * k).toAlignedRect()));
    g.setPen(QPen(QColor(0x8a, 0x8a, 0x90), 2));
    g.drawRect(QRectF(1, 1, part.width() * k - 2, part.height() * k - 2));
    g.end();
    if (pixelsPerPoint)
        *pixelsPerPoint = k;
    return picture;
}

class OutputPictures {
public:
    OutputPictures(Scene &s) : s_(s) {}

    // Replaces the background by the stand-in form of `example` through the toolbar.
    void importForm(int example)
    {
        numbering *w = s_.w;
        if (!w->backimage.isNull())
            w->numberToolbar1->ImportItem->trigger();   // "Remove Background"
        settle(20);
        const QString form = s_.temp.filePath(QStringLiteral("form%1.pdf").arg(example));
        if (!writeExampleForm(example, form))
            fail(QStringLiteral("cannot draw the form of example %1").arg(example));
        s_.answers->files << form;
        stamp(QStringLiteral("importing"));
        w->numberToolbar1->ImportItem->trigger();
        stamp(QStringLiteral("imported"));
        settle(60);
        stamp(QStringLiteral("settled"));
        if (w->backimage.isNull())
            fail(QStringLiteral("the form of example %1 was not imported").arg(example));
    }

    void loadExample(int example)
    {
        helpwindowprime::showTopic(26 + example);
        helpwindowprime *help = helpwindowprime::existing();
        if (!help)
            fail(QStringLiteral("no help window"));
        // The job of the example before is not kept.
        s_.answers->replies << quintora::Answer::Alternate;
        help->PushButton[size_t(example - 1)]->click();
        s_.answers->replies.clear();
        settle(20);
        delete help;
        settle();
    }

    // The job's sample export (its first number), written where the preferences ask for a name.
    QString exportSample(const QString &name)
    {
        const QString file = s_.temp.filePath(name + QStringLiteral(".pdf"));
        QFile::remove(file);
        s_.answers->files << file;
        stamp(QStringLiteral("exporting"));
        s_.w->pdf_sample();
        stamp(QStringLiteral("exported"));
        settle();
        if (!QFile::exists(file))
            fail(QStringLiteral("the export of %1 wrote nothing").arg(name));
        return file;
    }

    void examples()
    {
        // The exports place the forms as PDF pages whatever the raster resolution; at 72 dpi the
        // layout's picture of each form is made at a fraction of the cost.
        s_.w->rasterField->setCurrentText(QStringLiteral("72"));
        settle(10);
        for (int example = 1; example <= 8; ++example) {
            importForm(example);
            loadExample(example);
            const QSizeF box = example == 4 ? QSizeF(330, 267) : example == 1 ? QSizeF(280, 356) : QSizeF(279, 356);
            if (example == 4)
                orientation(true);
            if (example == 6)
                importSerialNumbers();
            const QString name = QStringLiteral("pdfexample%1").arg(example);
            const QString file = exportSample(name);
            if (example == 4)
                orientation(false);
            // The quick start shows the two-up form in a smaller box.
            const QSizeF area = example == 2 ? QSizeF(273, 345) : box;
            s_.grabber->save(name, false, renderedPage(file, box, {}, nullptr, area));
            if (example == 8)
                checkPair(file);
        }
    }

    // The page turned wide or tall through the Page Setup tab.
    void orientation(bool wide)
    {
        numbering *w = s_.w;
        clickTab(w->numberingtabpanel, 2);
        QTest::mouseClick(wide ? w->widebutton : w->tallbutton, Qt::LeftButton);
        settle(10);
        if (w->ApplyPageSetupButton->isEnabled())
            QTest::mouseClick(w->ApplyPageSetupButton, Qt::LeftButton);
        settle(30);
        clickTab(w->numberingtabpanel, 0);
    }

    // Example 6's serial numbers, imported on the Variable Data page (without the assistant).
    void importSerialNumbers()
    {
        numbering *w = s_.w;
        const QString csv = s_.temp.filePath(QStringLiteral("Example6_SerialNumbersData.csv"));
        QSaveFile file(csv);
        if (!file.open(QIODevice::WriteOnly))
            fail(QStringLiteral("cannot write ") + csv);
        file.write(serialNumbersCsv());
        if (!file.commit())
            fail(QStringLiteral("cannot write ") + csv);
        QTest::mouseClick(w->tab4, Qt::LeftButton);
        s_.answers->files << csv;
        s_.answers->replies << quintora::Answer::Cancel;
        QTest::mouseClick(w->importdatabutton, Qt::LeftButton);
        settle(20);
        s_.answers->replies.clear();
        if (w->varfieldcount < 1000)
            fail(QStringLiteral("the serial numbers were not imported"));
        QTest::mouseClick(w->tab1, Qt::LeftButton);
    }

    // Example 8's cheques: for each cheque its two numbers cut out of the page at a size that can
    // be read, the cheque number at the right above the MICR line at the left, each with its red,
    // green or blue mark. The cut-outs keep to the box's left 214 points: the help page's text runs
    // over the rest.
    void checkPair(const QString &file)
    {
        QPdfDocument doc;
        if (doc.load(file) != QPdfDocument::Error::None || doc.pageCount() < 1)
            fail(QStringLiteral("cannot read the exported ") + file);
        const QSizeF page = doc.pagePointSize(0);
        constexpr double k = 2;   // picture pixels per point: the page at its own size
        const QImage rendered = doc.render(0, (page * k).toSize());
        if (rendered.isNull())
            fail(QStringLiteral("cannot render ") + file);
        QImage full(rendered.size(), QImage::Format_RGB32);   // the paper is white, not transparent
        full.fill(Qt::white);
        {
            QPainter paper(&full);
            paper.drawImage(0, 0, rendered);
        }
        const quintora::JobSnapshot job = s_.w->jobSnapshot();
        const double unit = double(s_.w->scalenumber);
        constexpr double width = 214, pad = 10;

        // Where a row's number has ink, in points: from its anchor rightwards until a gap of 9
        // points without ink (wider than a blank between its groups; the cheque's border lies
        // further right).
        auto inkRight = [&](const QPointF &anchor, double size) {
            const int top = int((anchor.y() - size) * k), bottom = int((anchor.y() + size * 0.3) * k);
            double right = anchor.x();
            for (int x = int(anchor.x() * k); x < full.width(); ++x) {
                bool ink = false;
                for (int y = std::max(0, top); y <= bottom && y < full.height() && !ink; ++y)
                    ink = qGray(full.pixel(x, y)) < 150;
                if (ink)
                    right = x / k;
                else if (x / k - right > 9)
                    break;
            }
            return right;
        };
        struct Cut {
            QRectF onPage;   // points
            QPointF anchor;
            double size;
        };
        auto cutFor = [&](int row) {
            const quintora::Position &p = job.positions[size_t(row)];
            const QPointF anchor(p.left * unit, p.top * unit);
            const double size = p.textSize;
            const double left = std::max(0.0, anchor.x() - 2 * pad);
            const double right = std::min(page.width(), inkRight(anchor, size) + pad);
            return Cut{QRectF(left, anchor.y() - 1.25 * size, right - left, 1.8 * size), anchor, size};
        };
        // One scale for all cut-outs: the widest must fit the box's width.
        double scale = 1;
        for (int row = 0; row < 6; ++row)
            scale = std::min(scale, width / cutFor(row).onPage.width());

        QImage picture = blank(QSizeF(363, 397));
        const QColor colours[3] = {QColor(230, 40, 40), QColor(30, 160, 60), QColor(40, 90, 230)};
        QPainter g(&picture);
        g.setRenderHint(QPainter::Antialiasing);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.scale(2, 2);   // points from here on
        double y = 1;
        double smallest = 1e9;
        for (int pair = 0; pair < 3; ++pair) {
            // The cheque number (the even position) above, at the right; the MICR line below, at the left.
            for (int row : {pair * 2 + 1, pair * 2}) {
                const Cut cut = cutFor(row);
                const QSizeF shown = cut.onPage.size() * scale;
                const double x = row % 2 == 1 ? width - shown.width() - 1 : 1;
                const QRectF place(QPointF(x, y), shown);
                g.drawImage(place, full, QRectF(cut.onPage.topLeft() * k, cut.onPage.size() * k));
                g.setPen(QPen(QColor(0x8a, 0x8a, 0x90), 0.75));
                g.setBrush(Qt::NoBrush);
                g.drawRect(place);
                const QPointF anchor = place.topLeft() + (cut.anchor - cut.onPage.topLeft()) * scale;
                g.setPen(QPen(colours[pair].darker(140), 1));
                g.setBrush(colours[pair]);
                g.drawEllipse(anchor + QPointF(-7, -0.75 * cut.size * scale), 2.75, 2.75);
                smallest = std::min(smallest, cut.size * scale);
                y += shown.height() + 4;
            }
            y += 10;
        }
        g.end();
        if (y > 397)
            fail(QStringLiteral("the cheques' numbers do not fit their picture"));
        s_.grabber->textSize(QStringLiteral("checkpair"), smallest);
        s_.grabber->save(QStringLiteral("checkpair"), false, picture);
    }

    // Numbers at 0, 45, 90, -90 and 180 degrees, each about its marked anchor.
    void rotatedText()
    {
        numbering *w = s_.w;
        if (!w->backimage.isNull())
            w->numberToolbar1->ImportItem->trigger();
        settle(20);
        loadExample(1);
        const struct {
            const char *left, *top, *angle;
            QPointF label;   // where the angle is written, from the anchor in picture pixels
        } rows[] = {{"0.8", "1.3", "0", {-14, 12}}, {"3.7", "2.7", "45", {10, 8}}, {"6.6", "2.7", "90", {10, 8}},
                    {"1.6", "3.5", "-90", {-70, -34}}, {"7.7", "4.9", "180", {10, 8}}};
        QTest::mouseClick(w->tab1, Qt::LeftButton);
        for (int row = 0; row < 5; ++row) {
            typeCell(w, row, 1, QStringLiteral("0"));
            typeCell(w, row, 5, QString::fromLatin1(rows[row].angle));
            typeCell(w, row, 6, QString::fromLatin1(rows[row].left));
            typeCell(w, row, 7, QString::fromLatin1(rows[row].top));
        }
        const QString file = exportSample(QStringLiteral("rotatedtexthelp"));
        const QSizeF box(469, 356);
        const double pageWidth = double(w->QX_PageWidth);
        double k = 1;
        QImage picture = renderedPage(file, box, QRectF(0, 0, pageWidth, pageWidth * box.height() / box.width()), &k);
        QPainter g(&picture);
        g.setRenderHint(QPainter::Antialiasing);
        const QColor red(220, 40, 40);
        for (const auto &r : rows) {
            const QPointF anchor(QString::fromLatin1(r.left).toDouble() * 72 * k, QString::fromLatin1(r.top).toDouble() * 72 * k);
            g.setPen(QPen(red, 2));
            g.setBrush(Qt::NoBrush);
            g.drawEllipse(anchor, 7, 7);
            g.drawLine(anchor - QPointF(12, 0), anchor + QPointF(12, 0));
            g.drawLine(anchor - QPointF(0, 12), anchor + QPointF(0, 12));
            g.setFont(formFont(20, true));
            g.setPen(red);
            g.drawText(QRectF(anchor + r.label, QSizeF(90, 28)), Qt::AlignLeft | Qt::AlignTop,
                       QString::fromLatin1(r.angle) + QChar(0x00B0));
        }
        g.end();
        s_.grabber->save(QStringLiteral("rotatedtexthelp"), false, picture);
    }

private:
    Scene &s_;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        QTextStream(stderr) << "usage: grabpictures <output folder> <example files folder>\n";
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
    writeExampleFiles(QDir(QString::fromLocal8Bit(argv[2])));
    QDir temp(home.path());
    const QString twoUpForm = temp.filePath(QStringLiteral("Example2_Form_2Up.pdf"));
    if (!writeExampleForm(2, twoUpForm))
        fail(QStringLiteral("cannot draw the two-up form"));

    Answers answers;
    quintora::dialogs::setAnswerer(&answers);
    App::instance()->networkAvailable = [] { return false; };
    App::instance()->openUrl = [](const QUrl &) {};
    MenuBar1::instance();
    // Exports ask for their file, which the answers give, and open nothing.
    prefwindow *prefs = prefwindow::instance();
    prefs->specifynamecheck->setChecked(true);
    prefs->launchpdfcheck->setChecked(false);
    prefs->hide();

    Grabber grabber(out);
    QJsonObject features;
    for (bool dark : {false, true}) {
        QApplication::setPalette(dark ? quintora::darkDesktopPalette() : QApplication::style()->standardPalette());
        App::instance()->Event_Open();
        Scene s{numbering::instance(), &answers, &grabber, temp, dark};
        s.w->show();
        s.w->activateWindow();
        settle(60);
        toolbarItems(s);
        walkthrough(s, twoUpForm, features);
        quickLayout(s);
        positionsTable(s);
        runFields(s);
        assistant(s);
        dateRange(s);
        if (!dark) {
            OutputPictures output(s);
            output.examples();
            output.rotatedText();
        }
        delete s.w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (features.size() != 26 + 1)   // the 26 hot-spots and the import item's caption
        fail(QStringLiteral("the walkthrough's features are incomplete"));
    QSaveFile sizes(out.filePath(QStringLiteral("picturetextsizes.json")));
    if (!sizes.open(QIODevice::WriteOnly) || sizes.write(QJsonDocument(grabber.textSizes).toJson()) < 0 || !sizes.commit())
        fail(QStringLiteral("cannot write the pictures' text sizes"));
    QSaveFile record(out.filePath(QStringLiteral("walkthroughfeatures.json")));
    if (!record.open(QIODevice::WriteOnly) || record.write(QJsonDocument(features).toJson()) < 0 || !record.commit())
        fail(QStringLiteral("cannot write the walkthrough's features"));
    return 0;
}
