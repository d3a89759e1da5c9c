// The Add calculator on help page 5: whatever is typed, both sums are shown whole in their labels,
// in at least 9 px.
#include "help/helpwindowprime.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <gtest/gtest.h>

namespace {
::testing::AssertionResult shownWhole(const QLabel *label)
{
    // The room is the label's contents rectangle, inside any frame and margins, so the text is
    // measured against the space it can really use.
    const QRect room = label->contentsRect();
    // The text is laid out at the room's width with a height of 100000 that it never reaches, so
    // the rectangle shows how tall the wrapped text grows; a word too long to break comes back
    // wider than the room.
    const QRect needed = QFontMetrics(label->font()).boundingRect(QRect(0, 0, room.width(), 100000),
                                                                  Qt::AlignHCenter | Qt::TextWordWrap, label->text());
    // It passes only when the label wraps, the laid-out text fits both ways and the pixel size is
    // at least 9; a font set in points reports a pixel size of -1 and so fails.
    if (label->wordWrap() && needed.width() <= room.width() && needed.height() <= room.height() &&
        label->font().pixelSize() >= 9)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << label->objectName().toStdString() << " \"" << label->text().toStdString()
                                         << "\" at " << label->font().pixelSize() << " px needs " << needed.width()
                                         << " x " << needed.height() << ", has " << room.width() << " x "
                                         << room.height();
}
} // namespace

TEST(AddCalculatorFit, LongSumsAreShownWhole)
{
    // The C locale gives '.' as the decimal point and no group separators, which the exact texts
    // checked below depend on.
    QLocale::setDefault(QLocale::c());
    helpwindowprime::showTopic(4);
    helpwindowprime *w = helpwindowprime::existing();
    ASSERT_TRUE(w);
    // The inputs cover zero, twelve digits, a negative, a tiny fraction, many decimals, and
    // exponents from 1e-40 up to the most negative double.
    for (const char *typed : {"0", "123456789012", "-999999999999", "0.000000000001", "12345.678901234", "1e-40",
                              "1e300", "-1.7976931348623157e308"}) {
        w->TextField1->setText(QString::fromLatin1(typed));
        EXPECT_TRUE(shownWhole(w->startval)) << typed;
        EXPECT_TRUE(shownWhole(w->endval)) << typed;
    }
    // Short sums keep the form's 14 px.
    w->TextField1->setText(QStringLiteral("250"));
    EXPECT_EQ(w->startval->font().pixelSize(), 14);
    EXPECT_EQ(w->endval->text(), QStringLiteral("100 + 250 = 350"));
    // A long one keeps every digit.
    w->TextField1->setText(QStringLiteral("123456789012"));
    // 100 + 123456789012 = 123456789112: all twelve digits stay, with no exponent form.
    EXPECT_EQ(w->endval->text(), QStringLiteral("100 + 123456789012 = 123456789112"));
    delete w;
}
