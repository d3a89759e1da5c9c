// QuickCalc: the calculation's steps as a table of key sequences, and the window's keys and closing.
#include "app/app.h"
#include "app/menubar1.h"
#include "mainwindow/numbering.h"
#include "tools/mrunit.h"
#include "tools/quickcalc.h"
#include "tools/quickcalcengine.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include "support/testhelpers.h"
#include <gtest/gtest.h>

using quintora::CalcOperator;
using quintora::QuickCalcEngine;

namespace {
// Runs a sequence such as "5 + 3 =" : numbers are typed into the display, "+-x/" press operators,
// "=" presses Equals, "C" Clear Display, "K" the keypad clear. Returns the upper lines after each step.
QStringList run(QuickCalcEngine &e, const QString &keys)
{
    QStringList uppers;
    for (const QString &k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (k == QStringLiteral("+")) e.operatorPress(CalcOperator::Add);
        else if (k == QStringLiteral("-")) e.operatorPress(CalcOperator::Subtract);
        else if (k == QStringLiteral("x")) e.operatorPress(CalcOperator::Multiply);
        else if (k == QStringLiteral("/")) e.operatorPress(CalcOperator::Divide);
        else if (k == QStringLiteral("=")) e.equals();
        else if (k == QStringLiteral("C")) e.clearDisplay();
        else if (k == QStringLiteral("K")) e.keypadClear();
        else e.display += k;
        uppers << e.upper;
    }
    return uppers;
}

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
} // namespace

TEST(QuickCalc, DecimalResults)
{
    struct Case {
        const char *keys;
        const char *upper;
        const char *display;
    } cases[] = {
        {"5 + 3 =", "5 + 3 =", "8"},
        {"10 - 3 + 2 =", "7 + 2 =", "9"},
        {"5 + =", "5 +  =", "5"},
        {"0.1 + 0.2 =", "0.1 + 0.2 =", "0.3"},
        {"1 / 3 x 3 =", "0.333333333333333 x 3 =", "1"},
        {"2 / 3 =", "2 / 3 =", "0.666666666666667"},
        {"5 / 0 =", "Cannot divide by zero", ""},
        {"0 / 0 =", "Cannot divide by zero", ""},
        {"999999999 x 999999999 =", "Result too large", ""},
        {"5 x +", "0 +", ""},
        {"5 + 3 = =", "5 + 3 =", "8"},            // a second Equals does nothing
        {"5 + C =", "", ""},                        // Clear Display disarms Equals
        {"5 + C 4 x", "4 x", ""},                   // ... and the next operator applies the pending one to 0
        {"5 + K =", "=", ""},                       // the keypad clear leaves "=" over an empty display
        {"-1 x 1 =", "-1 x 1 =", "-1"},
        {"123456789 x 1000 =", "123456789 x 1000 =", "123456789000"},
        {"1,5 + 1 =", "1,5 + 1 =", "2.5"},         // a comma is a decimal separator in every locale
    };
    for (const Case &c : cases) {
        QuickCalcEngine e{QLocale::c()};
        run(e, QString::fromLatin1(c.keys));
        EXPECT_EQ(e.upper, QString::fromUtf8(c.upper)) << c.keys;
        EXPECT_EQ(e.display, QString::fromLatin1(c.display)) << c.keys;
    }
    // After an error the next operator starts afresh.
    QuickCalcEngine e{QLocale::c()};
    run(e, QStringLiteral("5 / 0 = 7 +"));
    EXPECT_EQ(e.upper, QStringLiteral("7 +"));

    // A decimal comma reads and writes as the locale does.
    QuickCalcEngine comma{QLocale(QLocale::German, QLocale::Germany)};
    run(comma, QStringLiteral("1,5 + 1 ="));
    EXPECT_EQ(comma.display, QStringLiteral("2,5"));
    run(comma, QStringLiteral("x 2 ="));
    EXPECT_EQ(comma.display, QStringLiteral("5"));
}

TEST(QuickCalc, ResultsShowFifteenSignificantDigitsHoweverSmall)
{
    const QuickCalcEngine e{QLocale::c()};
    const QString zeros49(49, QLatin1Char('0'));
    struct Case {
        double value;
        QString text;
    } cases[] = {
        {1e-50, "0." + zeros49 + "1"},
        {2.0 / 3 * 1e-45, "0." + QString(45, QLatin1Char('0')) + "666666666666667"},
        {-1.5e-41, "-0." + QString(40, QLatin1Char('0')) + "15"},
        {123456789.123456789, "123456789.123457"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(e.resultText(c.value), c.text) << c.value;
    // The smallest double still shows its first digits.
    EXPECT_TRUE(e.resultText(5e-324).endsWith("494065645841247")) << e.resultText(5e-324).toStdString();
}

TEST(QuickCalc, WindowKeysAndClosing)
{
    ASSERT_TRUE(quintora::menus::dispatch(QStringLiteral("FeaturesQuickCalc"), -1, numbering::instance()));
    quickcalc *w = quickcalc::existing();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("QuickCalc"));
    EXPECT_EQ(w->size(), QSize(192, 183));
    EXPECT_EQ(w->PushButton5->text(), QStringLiteral("\u00D7"));
    EXPECT_EQ(w->PushButton3->focusPolicy(), Qt::NoFocus);

    // 5, keypad +, 3, Return.
    QTest::keyClicks(w->maindisplay, QStringLiteral("5"));
    QTest::keyClick(w->maindisplay, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(w->uppertext->text(), QStringLiteral("5 +"));
    EXPECT_TRUE(w->maindisplay->text().isEmpty());
    QTest::keyClicks(w->maindisplay, QStringLiteral("3"));
    QTest::keyClick(w->maindisplay, Qt::Key_Return);
    EXPECT_EQ(w->maindisplay->text(), QStringLiteral("8"));
    EXPECT_EQ(w->uppertext->text(), QStringLiteral("5 + 3 ="));

    // The display refuses a tenth digit and a fifth decimal, but keeps the calculator's results.
    w->maindisplay->clear();
    QTest::keyClicks(w->maindisplay, QStringLiteral("1234567890"));
    EXPECT_EQ(w->maindisplay->text(), QStringLiteral("123456789"));
    w->maindisplay->clear();
    QTest::keyClicks(w->maindisplay, QStringLiteral("1.23456"));
    EXPECT_EQ(w->maindisplay->text(), QStringLiteral("1.2345"));
    w->maindisplay->clear();
    QTest::keyClicks(w->maindisplay, QStringLiteral("2,5;"));
    EXPECT_EQ(w->maindisplay->text(), QStringLiteral("2,5"));

    // Keypad "=" with no control focused clears.
    w->maindisplay->setText(QStringLiteral("4"));
    w->PushButton3->click();
    w->maindisplay->clearFocus();
    QTest::keyClick(w, Qt::Key_Equal, Qt::KeypadModifier);
    EXPECT_TRUE(w->uppertext->text().isEmpty());
    EXPECT_EQ(w->engine.part, CalcOperator::None);

    // Ctrl+W hides and keeps a half-finished calculation; the close box discards it.
    w->maindisplay->setText(QStringLiteral("6"));
    w->PushButton5->click();
    w->show();
    quintora::test::pressCtrlW(w, w->maindisplay);
    EXPECT_FALSE(w->isVisible());
    quintora::menus::dispatch(QStringLiteral("FeaturesQuickCalc"), -1, numbering::instance());
    EXPECT_EQ(quickcalc::existing(), w);
    EXPECT_EQ(w->uppertext->text(), QStringLiteral("6 x"));
    w->close();
    settle();
    EXPECT_FALSE(quickcalc::existing());
    EXPECT_TRUE(quickcalc::instance()->uppertext->text().isEmpty());
    quickcalc::existing()->close();
    settle();
}

TEST(UnitConverter, WindowShowsEveryUnitAndTheHint)
{
    ASSERT_TRUE(quintora::menus::dispatch(QStringLiteral("FeaturesUnitConverter"), -1, numbering::instance()));
    mrunit *w = mrunit::existing();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ToConvertNumber->text(), QStringLiteral("10"));
    EXPECT_EQ(w->unitpopupMenu->currentText(), QStringLiteral("inches"));
    auto column = [w](int c) {
        QStringList texts;
        for (int r = 0; r < w->unitTable->rowCount(); ++r)
            texts << w->unitTable->item(r, c)->text();
        return texts;
    };
    EXPECT_EQ(column(0), (QStringList{"10.000", "0.833", "254.000", "25.400", "0.254", "720.000", "60.000"}));
    EXPECT_EQ(column(1), (QStringList{"inches", "feet", "mm", "cm", "m", "points", "picas"}));

    w->unitpopupMenu->setCurrentIndex(1);
    EXPECT_EQ(w->ToConvertNumber->text(), QStringLiteral("10"));
    EXPECT_EQ(column(0).at(0), QStringLiteral("120.000"));

    w->ToConvertNumber->setText(QStringLiteral("12 in"));
    EXPECT_EQ(column(0).at(0), QStringLiteral("144.000"));
    EXPECT_TRUE(w->hint->text().isEmpty());
    w->ToConvertNumber->setText(QStringLiteral("abc"));
    EXPECT_EQ(column(0), QStringList(7, QString()));
    EXPECT_EQ(w->hint->text(), QStringLiteral("Type a number, such as 12 or 2.5"));
    w->ToConvertNumber->setText(QString());
    EXPECT_EQ(column(0), QStringList(7, "0.000"));
    EXPECT_TRUE(w->hint->text().isEmpty());

    // A click opens the value cell so that it can be copied.
    w->ToConvertNumber->setText(QStringLiteral("1"));
    w->unitTable_CellClick(2, 1);
    EXPECT_TRUE(w->unitTable->item(2, 0)->flags() & Qt::ItemIsEditable);

    // Closing discards; the next one starts from "10" and inches.
    quintora::test::pressCtrlW(w);
    settle();
    EXPECT_FALSE(mrunit::existing());
    mrunit *again = mrunit::instance();
    EXPECT_EQ(again->ToConvertNumber->text(), QStringLiteral("10"));
    EXPECT_EQ(again->unitpopupMenu->currentIndex(), 0);
    again->close();
    settle();
}
