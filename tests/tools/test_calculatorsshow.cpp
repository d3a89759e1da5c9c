// What the calculators and the font browser show: a long result from its start, a refused key
// that says why, every unit row without scrolling, and hints that are not cut off.
#include "app/menubar1.h"
#include "mainwindow/numbering.h"
#include "tools/fontbrowser.h"
#include "support/testhelpers.h"
#include "tools/mrunit.h"
#include "tools/quickcalc.h"
#include "tools/quickcalcengine.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

} // namespace

TEST(QuickCalcShows, TheStartOfALongResultAndWhyAKeyIsRefused)
{
    quickcalc *w = quickcalc::instance();
    w->show();
    QApplication::setActiveWindow(w);

    // A letter typed first is refused at once and says so; the next digit brings the line back.
    QTest::keyClicks(w->maindisplay, QStringLiteral("a"));
    EXPECT_TRUE(w->maindisplay->text().isEmpty());
    EXPECT_EQ(w->uppertext->text(), QStringLiteral("Not a number"));
    QTest::keyClicks(w->maindisplay, QStringLiteral("2"));
    EXPECT_EQ(w->maindisplay->text(), QStringLiteral("2"));
    EXPECT_TRUE(w->uppertext->text().isEmpty());

    // 2 ÷ 3 shows "0.6666…" from its start.
    QTest::keyClick(w->maindisplay, Qt::Key_Slash, Qt::KeypadModifier);
    EXPECT_EQ(w->uppertext->text(), QStringLiteral("2 /"));
    QTest::keyClicks(w->maindisplay, QStringLiteral("3"));
    QTest::keyClick(w->maindisplay, Qt::Key_Return);
    EXPECT_EQ(w->uppertext->text(), QStringLiteral("2 / 3 ="));
    EXPECT_EQ(w->maindisplay->text(), QStringLiteral("0.666666666666667"));
    EXPECT_EQ(w->maindisplay->cursorPosition(), 0);
    EXPECT_GT(QFontMetrics(w->maindisplay->font()).horizontalAdvance(w->maindisplay->text()),
              w->maindisplay->width());   // the case: it does not fit

    // A digit too many is refused without a message.
    w->PushButton7_Action();
    QTest::keyClicks(w->maindisplay, QStringLiteral("1234567890"));
    EXPECT_EQ(w->maindisplay->text(), QStringLiteral("123456789"));
    EXPECT_TRUE(w->uppertext->text().isEmpty());

    // A short result shown from its start still takes the next digit at its end.
    w->PushButton7_Action();
    QTest::keyClicks(w->maindisplay, QStringLiteral("5"));
    w->addmethod();
    QTest::keyClicks(w->maindisplay, QStringLiteral("3"));
    QTest::keyClick(w->maindisplay, Qt::Key_Return);
    EXPECT_EQ(w->maindisplay->text(), QStringLiteral("8"));
    QTest::keyClicks(w->maindisplay, QStringLiteral("1"));
    EXPECT_EQ(w->maindisplay->text(), QStringLiteral("81"));

    w->close();
    settle();
}

// A result outside the entry's places ("-2", "0.666666666666667") takes no letter and no digit
// beyond them, can be shortened, and stays the next operation's first operand.
TEST(QuickCalcShows, AResultOutsideTheEntryTakesNoLetterAndStaysANumber)
{
    quickcalc *w = quickcalc::instance();
    w->show();
    QApplication::setActiveWindow(w);
    struct Case {
        const char *first, *second;   // first - second =
        const char *typed;            // then typed: letters, digits; "<" is Backspace
        const char *shown;            // the display after typing
        const char *upper;            // the upper line after the next "+"
    } cases[] = {
        {"3", "5", "abc", "-2", "-2 +"},
        {"3", "5", "1x", "-21", "-21 +"},
        {"3", "5", "-", "-2", "-2 +"},
        {"1", "1.3333", "9", "-0.3333", "-0.3333 +"},
        {"0.6", "1.2222", "5", "-0.6222", "-0.6222 +"},
    };
    auto type = [w](const char *keys) {
        for (const char *k = keys; *k; ++k) {
            if (*k == '<')
                QTest::keyClick(w->maindisplay, Qt::Key_Backspace);
            else
                QTest::keyClicks(w->maindisplay, QString(QLatin1Char(*k)));
        }
    };
    for (const Case &c : cases) {
        w->PushButton7_Action();
        type(c.first);
        w->submethod();
        type(c.second);
        w->PushButton1_Action();
        type(c.typed);
        EXPECT_EQ(w->maindisplay->text(), QString::fromLatin1(c.shown)) << c.first << " - " << c.second << " " << c.typed;
        w->addmethod();
        EXPECT_EQ(w->uppertext->text(), QString::fromLatin1(c.upper)) << c.first << " - " << c.second << " " << c.typed;
    }
    // 2 / 3: no digit beyond the result's, a letter says why, Backspace shortens it.
    w->PushButton7_Action();
    type("2");
    w->dividemethod();
    type("3");
    w->PushButton1_Action();
    w->maindisplay->end(false);
    type("9");
    EXPECT_EQ(w->maindisplay->text(), QStringLiteral("0.666666666666667"));
    type("q");
    EXPECT_EQ(w->maindisplay->text(), QStringLiteral("0.666666666666667"));
    EXPECT_EQ(w->uppertext->text(), QStringLiteral("Not a number"));
    type("<<");
    EXPECT_EQ(w->maindisplay->text(), QStringLiteral("0.6666666666666"));
    w->multmethod();
    EXPECT_EQ(w->uppertext->text(), QStringLiteral("0.6666666666666 x"));
    w->close();
    settle();
}

TEST(QuickCalcShows, AnEntryThatIsNotANumberGivesTheMessage)
{
    for (const char *entry : {"a", "1.2.3", "12abc"}) {
        quintora::QuickCalcEngine e{QLocale::c()};
        e.display = QString::fromLatin1(entry);
        e.operatorPress(quintora::CalcOperator::Add);
        EXPECT_EQ(e.upper, QStringLiteral("Not a number")) << entry;
        EXPECT_FALSE(e.docalc) << entry;
        e.display = QStringLiteral("4");
        e.operatorPress(quintora::CalcOperator::Add);
        e.display = QString::fromLatin1(entry);
        e.equals();
        EXPECT_EQ(e.upper, QStringLiteral("Not a number")) << entry;
        EXPECT_TRUE(e.display.isEmpty()) << entry;
    }
    // An empty entry and a lone separator still count as 0.
    for (const char *entry : {"", "."}) {
        quintora::QuickCalcEngine e{QLocale::c()};
        e.display = QStringLiteral("5");
        e.operatorPress(quintora::CalcOperator::Add);
        e.display = QString::fromLatin1(entry);
        e.equals();
        EXPECT_EQ(e.display, QStringLiteral("5")) << entry;
    }
}

TEST(UnitConverterShows, EveryRowWithoutScrolling)
{
    mrunit *w = mrunit::instance();
    w->show();
    QApplication::processEvents();
    QTableWidget *table = w->unitTable;
    ASSERT_EQ(table->rowCount(), 7);
    EXPECT_EQ(table->verticalScrollBar()->maximum(), 0);
    const QRect viewport = table->viewport()->rect();
    for (int row = 0; row < table->rowCount(); ++row) {
        const QRect cell = table->visualItemRect(table->item(row, 0));
        EXPECT_TRUE(cell.top() >= viewport.top() && cell.bottom() <= viewport.bottom())
            << table->item(row, 1)->text().toStdString() << " rows " << cell.top() << " to " << cell.bottom()
            << " of " << viewport.height();
    }
    // The rows keep room for their text.
    EXPECT_GE(table->rowHeight(0), QFontMetrics(table->font()).height());
    w->close();
    settle();
}

TEST(FontBrowserShows, TheWholeHintAndAReadableFontName)
{
    numbering *main = numbering::instance();
    const QStringList savedNames = main->fontlist;
    // A font of the list in grey, and one whose name starts with "." in red.
    for (const QString &name : {QStringLiteral("DejaVuSans"), QStringLiteral(".HiddenFont")}) {
        main->fontlist = {name};
        main->fontpopup->clear();
        main->fontpopup->addItem(name);
        FontBrowser *w = FontBrowser::instance();
        w->show();
        QTest::qWait(150);   // the browser's first font comes with its timers
        EXPECT_TRUE(quintora::test::shownWhole(w->Label3));
        // The name over the sample, on the white box: its darkest ink against white.
        const QImage box = w->FontCanvas->grab().toImage();
        double darkest = 1;
        for (int y = 8; y < 42; ++y)
            for (int x = 28; x < std::min(box.width(), 500); ++x)
                darkest = std::min(darkest, luminance(box.pixel(x, y)));
        EXPECT_GE(1.05 / (darkest + 0.05), 4.5) << name.toStdString();
        w->close();
        settle();
    }
    main->fontlist = savedNames;
    main->fontpopup->clear();
    main->fontpopup->addItems(savedNames);
}
