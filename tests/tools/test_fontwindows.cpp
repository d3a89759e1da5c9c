// The font override window, the font browser and the MICR settings window, with font lists set
// into the main window.

#include "help/helpwindowprime.h"
#include "toolwindowtest.h"

#include "job/fontfallback.h"
#include "job/fontlist.h"
#include "tools/fontbrowser.h"
#include "tools/fontwindow.h"
#include "tools/micrwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

namespace {

class FontWindows : public ToolWindowTest {
protected:
    // Gives the main window a font list: PostScript names and families row for row.
    void setFonts(const QStringList &postscriptNames, QStringList families = {})
    {
        if (families.isEmpty())
            families = postscriptNames;
        w->fontlist = postscriptNames;
        w->fontnumber = families;
        w->fontpopup->clear();
        w->fontpopup->addItems(postscriptNames);
        w->micrfontlist->clear();
        w->micrfontlist->addItems(families);
    }
    static QStringList numbered(int n)
    {
        QStringList names;
        for (int i = 0; i < n; ++i)
            names << QStringLiteral("Font%1").arg(i);
        return names;
    }
};

} // namespace

// ---- font override ----

TEST_F(FontWindows, SwitchingMultipleFontsOnShowsTheWindowAtPositionOne)
{
    setFonts({".Hidden", ".Other", "Courier", "Courier-Bold"});
    w->fontpopup->setCurrentIndex(3);
    w->positionslistbox->selectRow(5);
    w->morefonts->setChecked(true);
    fontwindow *f = fontwindow::existing();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Font Override");
    EXPECT_EQ(f->PopupMenu1->currentText(), "1");
    EXPECT_EQ(f->nameofbackground->text(), "Override position ");
    EXPECT_EQ(f->masterfontname->text(), "from Courier-Bold  to");
    EXPECT_EQ(f->fontlist->count(), 4);
    EXPECT_EQ(f->fontlist->currentText(), "Courier");
    w->morefonts->setChecked(false);
    EXPECT_FALSE(f->isVisible());
    // The override cell and button reach it too.
    w->PushButton15_Action();
    EXPECT_TRUE(f->isVisible());
}

TEST_F(FontWindows, StepsApplyAndRevert)
{
    setFonts({".Hidden", "Courier", "Helvetica", "Times-Roman"});
    w->morefonts->setChecked(true);
    fontwindow *f = fontwindow::instance();
    // "<" at 1 and ">" at 128 stay; ">" with no position takes 1; the table follows.
    f->PushButton5->click();
    EXPECT_EQ(f->PopupMenu1->currentIndex(), 0);
    f->PopupMenu1->setCurrentIndex(127);
    EXPECT_EQ(selectedRow(), 127);
    f->PushButton4->click();
    EXPECT_EQ(f->PopupMenu1->currentIndex(), 127);
    f->PopupMenu1->setCurrentIndex(-1);
    f->PushButton5->click();
    EXPECT_EQ(f->PopupMenu1->currentIndex(), -1);
    f->PushButton4->click();
    EXPECT_EQ(f->PopupMenu1->currentIndex(), 0);
    f->PushButton4->click();
    EXPECT_EQ(selectedRow(), 1);

    // A font chosen from the menu and applied is the one stored, with its index.
    App::instance()->documentchange = 0;
    f->fontlist->setCurrentIndex(3);
    f->PushButton1->click();
    EXPECT_EQ(cell(1, 8), "Times-Roman");
    EXPECT_EQ(w->customfontindex[1], 3);
    EXPECT_EQ(App::instance()->documentchange, 1);
    // A "." name is stored like any other; Return applies.
    f->fontlist->setCurrentIndex(0);
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_EQ(cell(1, 8), ".Hidden");
    EXPECT_EQ(w->customfontindex[1], 0);
    // Escape reverts the table's row and keeps the index.
    App::instance()->documentchange = 0;
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_EQ(cell(1, 8), "No");
    EXPECT_EQ(w->customfontindex[1], 0);
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_TRUE(f->isVisible());
    // With no selected row neither button writes.
    t->clearSelection();
    f->PopupMenu1->setCurrentIndex(-1);
    App::instance()->documentchange = 0;
    f->PushButton1->click();
    f->PushButton2->click();
    EXPECT_EQ(App::instance()->documentchange, 0);
}

// Apply and Revert act on the position the window shows, also when the table's selection moved
// while the window stayed in front.
TEST_F(FontWindows, ApplyAndRevertActOnThePositionTheWindowShows)
{
    setFonts({"Courier", "Helvetica"});
    w->morefonts->setChecked(true);
    fontwindow *f = fontwindow::instance();
    QApplication::setActiveWindow(f);
    for (int row : {2, 5}) {
        f->PopupMenu1->setCurrentIndex(row);
        f->fontlist->setCurrentIndex(1);
        QTest::mouseClick(f->PushButton1, Qt::LeftButton);
    }
    t->selectRow(2);
    ASSERT_EQ(f->PopupMenu1->currentText(), "6");
    QTest::mouseClick(f->PushButton2, Qt::LeftButton);
    EXPECT_EQ(cell(5, 8), "No");
    EXPECT_EQ(cell(2, 8), "Helvetica");
}

TEST_F(FontWindows, EveryActivationResetsTheFontMenuAndTheMainFont)
{
    setFonts({".A", "Courier", "Helvetica"});
    w->fontpopup->setCurrentIndex(2);
    fontwindow *f = fontwindow::instance();
    f->show();
    f->fontlist->setCurrentIndex(2);
    f->PushButton1->click();
    EXPECT_EQ(f->fontlist->currentIndex(), 2);   // applying keeps the choice
    f->hide();
    w->fontpopup->setCurrentIndex(1);
    f->show();
    EXPECT_EQ(f->fontlist->currentText(), "Courier");
    EXPECT_EQ(f->masterfontname->text(), "from Courier  to");
}

TEST_F(FontWindows, DotNamesOnlyAndNoFontsStopAtTheEnd)
{
    const struct {
        QStringList fonts;
        int expected;
    } cases[] = {{{".A", ".B", ".C"}, 2}, {{}, -1}};
    for (const auto &c : cases) {
        setFonts(c.fonts);
        setCell(4, 8, "No");
        fontwindow *f = fontwindow::instance();
        f->show();
        EXPECT_EQ(f->fontlist->currentIndex(), c.expected);
        f->PopupMenu1->setCurrentIndex(4);
        f->PushButton1->click();
        EXPECT_EQ(cell(4, 8), c.expected < 0 ? QStringLiteral("No") : c.fonts.last());
        f->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---- font browser ----

TEST_F(FontWindows, BrowserOpensAtTheMiddleAndStepsWithHeldArrowKeys)
{
    for (int n : {401, 400}) {
        setFonts(numbered(n));
        FontBrowser *b = FontBrowser::instance();
        b->show();
        EXPECT_EQ(b->FontInc, 200) << n;
        EXPECT_EQ(b->FontSlider->value(), 200);
        EXPECT_EQ(b->FontSlider->maximum(), n - 1);
        b->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    FontBrowser *b = FontBrowser::instance();
    b->show();
    b->FontCanvas->setFocus();
    // A key held down as X repeats it, every 40 ms: one step per press, the slider on the shown
    // font, and nothing more after the release. Each key stops at its end of the list.
    const struct {
        Qt::Key key;
        int from, presses, last;
    } holds[] = {{Qt::Key_Right, 200, 6, 206}, {Qt::Key_Left, 206, 3, 203},
                 {Qt::Key_Right, 397, 5, 399}, {Qt::Key_Left, 2, 4, 0}};
    for (const auto &h : holds) {
        b->FontSlider->setValue(h.from);
        for (int i = 0; i < h.presses; ++i) {
            QTest::simulateEvent(b->FontCanvas, true, h.key, Qt::NoModifier, QString(), i > 0);
            const int expected = std::clamp(h.key == Qt::Key_Right ? h.from + i + 1 : h.from - i - 1, 0, 399);
            EXPECT_EQ(b->FontInc, expected) << h.from << " press " << i;
            EXPECT_EQ(b->FontSlider->value(), expected) << h.from << " press " << i;
            QTest::simulateEvent(b->FontCanvas, false, h.key, Qt::NoModifier, QString(), i + 1 < h.presses);
            QTest::qWait(40);
        }
        EXPECT_EQ(b->FontInc, h.last) << h.from;
        EXPECT_EQ(b->FontSlider->value(), h.last) << h.from;
    }
}

TEST_F(FontWindows, BrowserBoxHeadingFrameAndStyle)
{
    setFonts({"Sans-BoldOblique", ".LastResort", "Foo-Bold-Italic", "Normal Oblique", "Serif-bold"});
    FontBrowser *b = FontBrowser::instance();
    b->show();
    auto redPixels = [](const QImage &box) {
        int red = 0;
        for (int y = 0; y < 45; ++y)
            for (int x = 30; x < 600; ++x) {
                const QColor c = box.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        return red;
    };
    const struct {
        int row;
        bool bold, italic, red;
    } cases[] = {{0, true, true, false}, {1, false, false, true}, {2, false, true, false},
                 {3, false, false, false}, {4, true, false, false}};
    for (bool dark : {false, true}) {
        QPalette palette;
        if (dark)
            palette.setColor(QPalette::Window, QColor(30, 30, 30));
        QApplication::setPalette(palette);
        for (const auto &c : cases) {
            b->FontSlider->setValue(c.row);
            const QFont font = b->sampleFont();
            EXPECT_EQ(font.bold(), c.bold) << c.row;
            EXPECT_EQ(font.italic(), c.italic) << c.row;
            const QImage box = b->FontCanvas->grab().toImage().scaled(b->FontCanvas->size());
            EXPECT_EQ(redPixels(box) > 20, c.red) << c.row;
            // The same frame and inset edge in either appearance.
            EXPECT_EQ(box.pixelColor(0, 60), QColor(50, 50, 50));
            EXPECT_EQ(box.pixelColor(1, 60), QColor(0xB3, 0xB3, 0xB3));
            EXPECT_EQ(box.pixelColor(2, 60), QColor(0xE6, 0xE6, 0xE6));
            EXPECT_EQ(box.pixelColor(500, 110), QColor(Qt::white));
        }
    }
}

TEST_F(FontWindows, BrowserSizesWidthAndUseSelectedFont)
{
    const auto &installed = quintora::installedFonts();
    QStringList names, families;
    for (const auto &font : installed) {
        names << font.postscriptName;
        families << font.family;
    }
    setFonts(names, families);
    FontBrowser *b = FontBrowser::instance();
    b->show();
    const struct {
        const char *size;
        double points;
    } sizes[] = {{"36", 36}, {"12.5", 12.5}, {"1000000000", 1000}, {"-4", QApplication::font().pointSizeF()}};
    for (const auto &s : sizes) {
        b->textSizeField->setCurrentText(QString::fromLatin1(s.size));
        EXPECT_DOUBLE_EQ(b->sampleFont().pointSizeF(), s.points) << s.size;
        b->FontCanvas->grab();   // paints, and returns
    }
    if (!installed.empty())
        EXPECT_EQ(b->sampleFont().family(), installed[size_t(b->FontInc)].family);

    b->resize(1000, 265);
    EXPECT_EQ(b->FontCanvas->width(), 940);
    EXPECT_EQ(b->FontSlider->width(), 940);
    EXPECT_EQ(b->UseThisFont->x(), 777);

    // A font other than the job's, by name: which rows a machine has, and in what order, is its own.
    const int current = w->fontpopup->currentIndex();
    int other = -1;
    for (int i = 0; i < names.size() && other < 0; ++i) {
        if (names[i] != w->fontpopup->currentText())
            other = i;
    }
    ASSERT_GE(other, 0) << "only one font is installed: the setup script installs the DejaVu fonts "
                           "(Debian package fonts-dejavu-core)";
    ASSERT_NE(other, current);
    b->FontSlider->setValue(other);
    App::instance()->documentchange = 0;
    b->UseThisFont->click();
    EXPECT_EQ(w->fontpopup->currentIndex(), other);
    EXPECT_EQ(w->fontpopup->currentText(), names[other]);
    EXPECT_EQ(App::instance()->documentchange, 1);
    // Ctrl+W closes it.
    pressCloseWindow(b);
    EXPECT_EQ(FontBrowser::existing(), nullptr);
}

TEST_F(FontWindows, BrowserWithoutFonts)
{
    setFonts({});
    FontBrowser *b = FontBrowser::instance();
    b->show();
    EXPECT_FALSE(b->UseThisFont->isEnabled());
    EXPECT_EQ(b->FontSlider->maximum(), 0);
    QTest::keyClick(b->FontCanvas, Qt::Key_Right);
    EXPECT_EQ(b->FontInc, 0);
    const QImage box = b->FontCanvas->grab().toImage().scaled(b->FontCanvas->size());
    EXPECT_EQ(box.pixelColor(0, 60), QColor(50, 50, 50));
    EXPECT_EQ(box.pixelColor(300, 30), QColor(Qt::white));
}

// ---- MICR settings ----

TEST_F(FontWindows, MicrSymbolsGoToTheFieldThatLastHadTheFocus)
{
    setFonts({"Courier", "MICR", ".Dot"});
    w->prefacefield->setText("P");
    w->suffixfield->setText("");
    micrwindow *m = micrwindow::instance();
    m->show();
    EXPECT_EQ(m->windowTitle(), "MICR Settings");
    EXPECT_EQ(m->prefixfield->text(), "P");
    EXPECT_EQ(m->examplestring->text(), "P1234");
    // Before either field had the focus: the suffix.
    QTest::mouseClick(m->acanvas, Qt::LeftButton);
    EXPECT_EQ(m->suffixfield->text(), "A");
    // A selection in the target is replaced.
    m->activateWindow();
    QApplication::setActiveWindow(m);
    m->prefixfield->setFocus();
    m->prefixfield->setText("XYZ");
    m->prefixfield->setSelection(1, 1);
    QTest::mouseClick(m->bcanvas, Qt::LeftButton);
    EXPECT_EQ(m->prefixfield->text(), "XBZ");
    // The prefix stays the target after a choice in the font menu.
    m->PopupMenu1->setFocus();
    m->PopupMenu1->setCurrentIndex(1);
    QTest::mouseClick(m->dcanvas, Qt::LeftButton);
    EXPECT_EQ(m->fieldFocus(), 1);
    EXPECT_TRUE(m->prefixfield->text().contains('D'));
    EXPECT_EQ(m->examplestring->text(), m->prefixfield->text() + "1234A");
    // The font choice reaches the main window and the sample's family.
    EXPECT_EQ(w->micrfont, "MICR");
    EXPECT_EQ(w->micrfontlist->currentIndex(), 1);
    EXPECT_EQ(m->examplestring->font().family(), "MICR");
    m->PopupMenu1->setCurrentIndex(2);
    EXPECT_EQ(w->micrfont, ".Dot");
}

// The sample and the fields show the face the cheque prints, not the chosen row's style (the first
// row of a family is often its bold face).
TEST_F(FontWindows, MicrSampleShowsThePrintedFace)
{
    const auto &fonts = quintora::installedFonts();
    QStringList postscriptNames, families;
    for (const auto &f : fonts)
        postscriptNames << f.postscriptName, families << f.family;
    setFonts(postscriptNames, families);
    int row = -1;
    const quintora::InstalledFont *printed = nullptr;
    for (size_t i = 0; i < fonts.size() && row < 0; ++i) {
        if (i > 0 && fonts[i - 1].family == fonts[i].family)
            continue;   // only the first row of each family
        const quintora::InstalledFont *face = quintora::installedFontByName(fonts[i].family, 0);
        if (face && face->style != fonts[i].style)
            row = int(i), printed = face;
    }
    if (row < 0)
        GTEST_SKIP() << "no installed family lists another face before the one it prints";
    micrwindow *m = micrwindow::instance();
    m->show();
    m->PopupMenu1->setCurrentIndex(row);
    ASSERT_EQ(w->micrfont, printed->family);
    for (const QWidget *c : {static_cast<QWidget *>(m->examplestring), static_cast<QWidget *>(m->prefixfield),
                             static_cast<QWidget *>(m->suffixfield)}) {
        const QFontInfo shown(c->font());
        EXPECT_EQ(shown.family().section(QStringLiteral(" ["), 0, 0), printed->family) << c->objectName().toStdString();
        EXPECT_EQ(shown.styleName(), printed->style) << c->objectName().toStdString() << " row " << row;
    }
}

TEST_F(FontWindows, MicrInputSettingsCloseWindowAndCloseBox)
{
    setFonts({"Courier", "MICR"});
    w->micrfontlist->setCurrentIndex(1);   // the last font opens selected
    w->prefacefield->setText("No. ");
    w->suffixfield->setText("S");
    micrwindow *m = micrwindow::instance();
    m->show();
    EXPECT_EQ(m->PopupMenu1->currentIndex(), 1);
    EXPECT_EQ(m->micrfontstring, "MICR");
    EXPECT_EQ(m->StaticText1->palette().color(QPalette::WindowText), QColor(0, 0, 0));

    // Close Window hides it with its texts; the main window is unchanged.
    m->prefixfield->setText("C");
    m->suffixfield->setText("D");
    App::instance()->documentchange = 0;
    pressCloseWindow(m);
    ASSERT_EQ(micrwindow::existing(), m);
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(w->prefacefield->text(), "No. ");
    EXPECT_EQ(App::instance()->documentchange, 0);
    m->show();
    EXPECT_EQ(m->prefixfield->text(), "C");
    // The close box loses them.
    m->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m = micrwindow::instance();
    m->show();
    EXPECT_EQ(m->prefixfield->text(), "No. ");
    // "Input Settings" with empty fields empties both main fields; Return presses it.
    m->prefixfield->clear();
    m->suffixfield->clear();
    QTest::keyClick(m->prefixfield, Qt::Key_Return);
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(w->prefacefield->text(), "");
    EXPECT_EQ(w->suffixfield->text(), "");
    EXPECT_EQ(App::instance()->documentchange, 1);
    // Additional Help: the help window on the MICR settings topic, even over another topic.
    helpwindowprime::showTopic(3);
    m->PushButton2->click();
    ASSERT_TRUE(helpwindowprime::existing());
    EXPECT_EQ(helpwindowprime::existing()->selectbox->currentRow(), 15);
    EXPECT_EQ(helpwindowprime::existing()->titleofhelp->text(), "MICR Settings Window");
    delete helpwindowprime::existing();
}

TEST_F(FontWindows, MicrCheckModeBox)
{
    w->numtype->setCurrentIndex(5);   // Variable Data
    micrwindow *m = micrwindow::instance();
    m->show();
    EXPECT_FALSE(m->CheckBox1->isChecked());
    QTest::mouseClick(m->CheckBox1, Qt::LeftButton, {}, QPoint(8, m->CheckBox1->height() / 2));
    EXPECT_EQ(w->numtype->currentIndex(), 6);
    QTest::mouseClick(m->CheckBox1, Qt::LeftButton, {}, QPoint(8, m->CheckBox1->height() / 2));
    EXPECT_EQ(w->numtype->currentIndex(), 0);
    // Activation shows the type without writing it.
    QTest::mouseClick(m->CheckBox1, Qt::LeftButton, {}, QPoint(8, m->CheckBox1->height() / 2));
    m->hide();
    w->numtype->setCurrentIndex(2);
    m->show();
    EXPECT_FALSE(m->CheckBox1->isChecked());
    EXPECT_EQ(w->numtype->currentIndex(), 2);
}

TEST_F(FontWindows, MicrLabelTakesTheAppearanceAtCreation)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QApplication::setPalette(dark);
    micrwindow *m = micrwindow::instance();
    EXPECT_EQ(m->StaticText1->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    QApplication::setPalette(QPalette());
    EXPECT_EQ(m->StaticText1->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}
