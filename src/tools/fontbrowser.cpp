/*
 * Shows the installed fonts one at a time in a sample box. FontInc, the shown row, changes through
 * the slider, the Left and Right keys, or stepUp and stepDown, and each change repaints the box.
 * The box, a FontSampleBox, paints by calling back into FontCanvas_Paint. That method draws the
 * example text in sampleFont and a numbered heading onto an offscreen white picture, then copies
 * the picture over. The row reads its name from numbering's font list and its count from
 * numbering's font popup. Use Selected Font selects the same row in that popup. Event_Open, run
 * once from the constructor, starts the slider in the middle of the list.
 */
#include "tools/fontbrowser.h"

#include "mainwindow/numbering.h"
#include "tools/toolrules.h"
#include "tools/toolwindow.h"
#include "ui/appearance.h"
#include "ui/windowinstance.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>

using namespace quintora;

namespace {
// Points per metre at 72 points an inch: the box draws one point as one unit.
constexpr int PointsPerMetre = 2835;
const QString IncompatibleMark = QStringLiteral("\u2014 This is an incompatiable font");
} // namespace

// The box keeps its browser so it can hand painting and focus changes back to it. StrongFocus lets
// Tab and clicks give it the keyboard. Key presses it does not handle pass up to the browser's
// keyPressEvent.
FontSampleBox::FontSampleBox(FontBrowser *browser) : QWidget(browser), browser(browser)
{
    setFocusPolicy(Qt::StrongFocus);
}

void FontSampleBox::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // All drawing is done by the browser, at the box's current size.
    browser->FontCanvas_Paint(g, size());
}

// The focus ring is drawn by the window around the box.
void FontSampleBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The browser repaints rather than the box, because the browser's paintEvent adds the ring
    // only while the box has focus.
    browser->update();
}

void FontSampleBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    browser->update();
}

FontBrowser *FontBrowser::instance() { return WindowInstance<FontBrowser>::instance(); }
FontBrowser *FontBrowser::existing() { return WindowInstance<FontBrowser>::existing(); }

FontBrowser::FontBrowser()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("FontBrowser"));
    forgetOnClose(this);
    setWindowTitle(QStringLiteral("Font Browser"));
    setMinimumSize(960, 265);
    // Equal minimum and maximum heights fix the height at 265, so only the width can change;
    // Event_Resized follows that width.
    setMaximumSize(32000, 265);
    resize(960, 265);

    FontCanvas = new FontSampleBox(this);
    FontCanvas->setObjectName(QStringLiteral("FontCanvas"));
    FontCanvas->setGeometry(20, 53, 900, 135);
    FontSlider = new QSlider(Qt::Horizontal, this);
    FontSlider->setObjectName(QStringLiteral("FontSlider"));
    FontSlider->setGeometry(20, 222, 900, 23);
    // This range is only a placeholder. FontSlider_Open below sets the maximum from the font
    // count, and Event_Open sets the value.
    FontSlider->setRange(0, 300);
    FontSlider->setValue(1);
    FontSlider->setSingleStep(1);
    FontSlider->setPageStep(1);
    FontSlider->setTracking(true);
    FontSlider->setTickPosition(QSlider::NoTicks);
    exampleField = new QLineEdit(QStringLiteral("The rain in Spain stays mainly ... 1234567890"), this);
    exampleField->setObjectName(QStringLiteral("exampleField"));
    exampleField->setGeometry(117, 19, 353, 22);
    Label1 = new QLabel(QStringLiteral("Example Text:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 20, 100, 20);
    Label2 = new QLabel(QStringLiteral("Text Size:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(495, 20, 70, 20);
    textSizeField = new QComboBox(this);
    textSizeField->setObjectName(QStringLiteral("textSizeField"));
    textSizeField->setGeometry(567, 18, 80, 24);
    // Editable so any size can be typed. With no completer and NoInsert, typed sizes never enter
    // the list. Index 2 starts it at 36.
    textSizeField->setEditable(true);
    textSizeField->setCompleter(nullptr);
    textSizeField->setInsertPolicy(QComboBox::NoInsert);
    textSizeField->addItems({QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("36"), QStringLiteral("48"),
                             QStringLiteral("64"), QStringLiteral("72"), QStringLiteral("96")});
    textSizeField->setCurrentIndex(2);
    UseThisFont = new QPushButton(QStringLiteral("Use Selected Font"), this);
    UseThisFont->setObjectName(QStringLiteral("UseThisFont"));
    UseThisFont->setGeometry(729, 19, 195, 24);
    Label3 = new QLabel(QStringLiteral("Press tab until there is a focus ring around the white box. You can then use "
                                       "the left and right arrow keys to browse the fonts."),
                        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(24, 194, 752, 20);
    // 11 like the form's other sizes: pixels, so that the whole hint fits its line.
    QFont eleven = Label3->font();
    eleven.setPixelSize(11);
    Label3->setFont(eleven);
    // The grey hint, dark enough on a light window and light enough on a dark one.
    Label3->setStyleSheet(quintora::isDarkMode() ? QStringLiteral("color: rgb(170, 170, 170);") : QStringLiteral("color: rgb(100, 100, 100);"));
    setTabOrder(FontCanvas, FontSlider);
    setTabOrder(FontSlider, exampleField);
    setTabOrder(exampleField, UseThisFont);
    setTabOrder(UseThisFont, textSizeField);

    // Runs before the signals are connected, so setting the maximum here cannot reach
    // FontSlider_ValueChanged.
    FontSlider_Open();
    connect(FontSlider, &QSlider::valueChanged, this, &FontBrowser::FontSlider_ValueChanged);
    connect(exampleField, &QLineEdit::textChanged, this, &FontBrowser::exampleField_TextChange);
    connect(textSizeField, &QComboBox::currentTextChanged, this, &FontBrowser::textSizeField_TextChanged);
    connect(UseThisFont, &QPushButton::clicked, this, &FontBrowser::UseThisFont_Action);
    addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });
    Event_Open();
}

// The count comes from the main window's font popup, the same list that Use Selected Font chooses
// in.
int FontBrowser::fontCount() const { return numbering::instance()->fontpopup->count(); }

QString FontBrowser::shownName() const
{
    const QStringList &names = numbering::instance()->fontlist;
    // A row out of range, as when there are no fonts, gives an empty name. The box then draws only
    // its frame.
    return FontInc >= 0 && FontInc < names.size() ? names[FontInc] : QString();
}

// With 40 fonts the slider runs from 0 to 39, one step per font row.
void FontBrowser::FontSlider_Open()
{
    // With no installed fonts the slider has nothing to choose.
    FontSlider->setMaximum(std::max(0, fontCount() - 1));
}

void FontBrowser::Event_Open()
{
    const int count = fontCount();
    // With no fonts both controls are disabled, and the slider is left at 0.
    UseThisFont->setEnabled(count > 0);
    FontSlider->setEnabled(count > 0);
    // int() truncates: 5 fonts give row 2, the middle one, and 4 fonts also give row 2.
    FontSlider->setValue(int(count * 0.5));
    // Needed when the value does not change. With 3 fonts, int(1.5) is 1, the slider's starting
    // value, so no valueChanged arrives and FontInc would otherwise stay 0.
    FontInc = FontSlider->value();
}

void FontBrowser::FontSlider_ValueChanged()
{
    FontInc = FontSlider->value();
    FontCanvas->update();
}

void FontBrowser::exampleField_TextChange() { FontCanvas->update(); }

void FontBrowser::textSizeField_TextChanged() { FontCanvas->update(); }

void FontBrowser::UseThisFont_Action()
{
    QComboBox *menu = numbering::instance()->fontpopup;
    // Out of range, nothing is chosen in the popup.
    if (FontInc >= 0 && FontInc < menu->count())
        menu->setCurrentIndex(int(FontInc));
}

void FontBrowser::stepUp()
{
    // Stops at the last row: with 10 fonts and FontInc at 9, the slider keeps its value. Setting
    // the slider runs FontSlider_ValueChanged, which moves FontInc. The box repaints even when
    // nothing moved.
    if (FontInc < fontCount() - 1)
        FontSlider->setValue(int(FontInc + 1));
    FontCanvas->update();
}

void FontBrowser::stepDown()
{
    if (FontInc > 0)
        FontSlider->setValue(int(FontInc - 1));
    FontCanvas->update();
}

QFont FontBrowser::sampleFont() const
{
    // Starts from installedRowFont for the row and its name. It then applies the bold, italic and
    // underline switches that fontSwitches gives for that name. A size of 0 or less from
    // fontBrowserSize falls back to the application font's size, in points when it has one and
    // otherwise in pixels.
    const QString name = shownName();
    QFont font = installedRowFont(int(FontInc), name);
    const FontSwitches style = fontSwitches(name);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    const float size = fontBrowserSize(textSizeField->currentText());
    // No size of its own: the application's, which is set in pixels.
    if (size > 0)
        font.setPointSizeF(double(size));
    else if (const QFont app = QApplication::font(); app.pointSizeF() > 0)
        font.setPointSizeF(app.pointSizeF());
    else
        font.setPixelSize(app.pixelSize());
    return font;
}

void FontBrowser::FontCanvas_Paint(QPainter &out, const QSize &box)
{
    const int W = box.width();
    const int H = box.height();
    const qreal ratio = FontCanvas->devicePixelRatioF();
    // The picture is sized in device pixels and tagged with the widget's ratio. At ratio 2, a 900
    // x 135 box gets an 1800 x 270 image that still draws in 900 x 135 logical units.
    QImage picture(QSize(qRound(W * ratio), qRound(H * ratio)), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.setDotsPerMeterX(PointsPerMetre);
    picture.setDotsPerMeterY(PointsPerMetre);
    // White whatever the window's appearance, which is why the heading colours are chosen for
    // contrast against white.
    picture.fill(Qt::white);
    {
        QPainter g(&picture);
        g.setRenderHint(QPainter::TextAntialiasing);
        const QString name = shownName();
        if (!name.isEmpty()) {
            const float size = fontBrowserSize(textSizeField->currentText());
            g.setPen(Qt::black);
            g.setFont(sampleFont());
            // The baseline comes from fontBrowserBaseline, given the box height and the size. The
            // x of 30 matches the heading's.
            g.drawText(QPointF(30, fontBrowserBaseline(H, size)), exampleField->text());

            QFont heading = QApplication::font();
            heading.setBold(false);
            heading.setItalic(false);
            heading.setUnderline(false);
            QString text = QStringLiteral("#") + QString::number(FontInc) + QStringLiteral(": ") + name;
            // A name that starts with a dot gets a red 16-point heading with the mark added. Every
            // other name gets a grey 24-point heading, for example "#7: " followed by the name.
            if (name.startsWith(QLatin1Char('.'))) {
                // Red and grey dark enough to read at 4.5:1 on the white box.
                g.setPen(QColor(0xD0, 0x00, 0x00));
                heading.setPointSize(16);
                text += IncompatibleMark;
            } else {
                g.setPen(QColor(0x70, 0x70, 0x70));
                heading.setPointSize(24);
            }
            g.setFont(heading);
            g.drawText(QPointF(30, 35), text);
        }
        // Two lines just inside the top and left edges give an inset look. The 0.5 offsets put the
        // dark outer frame on whole pixels. It is drawn last, so it lies over any text that
        // reaches the edge.
        g.setPen(QColor(0xB3, 0xB3, 0xB3));
        g.drawLine(QPointF(0, 1), QPointF(W, 1));
        g.drawLine(QPointF(1, 1), QPointF(1, H));
        g.setPen(QColor(0xE6, 0xE6, 0xE6));
        g.drawLine(QPointF(0, 2), QPointF(W, 2));
        g.drawLine(QPointF(2, 2), QPointF(2, H));
        g.setPen(QColor(50, 50, 50));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));
    }
    // The ratio stored on the picture makes it fill the box at logical size.
    out.drawImage(QPointF(0, 0), picture);
}

bool FontBrowser::_FileCloseWindow_Action()
{
    close();
    return true;
}

void FontBrowser::keyPressEvent(QKeyEvent *event)
{
    // Every press steps at once, the key's repeats included: a delayed step that each repeat
    // postponed never came while the key was held.
    if (fontCount() > 0) {
        // Arrows reach here from the sample box. With no fonts, they fall through to QWidget like
        // any other key.
        if (event->key() == Qt::Key_Right) {
            stepUp();
            return;
        }
        if (event->key() == Qt::Key_Left) {
            stepDown();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void FontBrowser::Event_Resized()
{
    const int W = width();
    // The box and slider keep 30 pixels on each side, and the button stays 223 pixels from the
    // right edge. At width 1000, the box and slider become 940 wide and the button moves to x 777.
    FontCanvas->resize(W - 60, FontCanvas->height());
    FontSlider->resize(W - 60, FontSlider->height());
    UseThisFont->move(W - 223, UseThisFont->y());
    FontCanvas->update();
}

void FontBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The form's places hold until the first resize by the user.
    if (event->oldSize().isValid())
        Event_Resized();
}

void FontBrowser::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The ring is a 3-pixel, semi-transparent highlight colour, 2 pixels outside the box's
    // geometry. It falls on the window around the box, so the box's focus handlers repaint the
    // window.
    if (!FontCanvas->hasFocus())
        return;
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    QColor ring = palette().color(QPalette::Highlight);
    ring.setAlpha(160);
    g.setPen(QPen(ring, 3));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(FontCanvas->geometry()).adjusted(-2, -2, 2, 2), 3, 3);
}
