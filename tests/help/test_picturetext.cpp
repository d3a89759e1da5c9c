// The help pictures that show small text (the Add function's table and fields, the cheques'
// number pairs) show it at 9 px or more as the help page draws them; the picture program records
// the smallest text each one shows.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

TEST(HelpPictureText, SmallestTextIsAtLeastNinePixels)
{
    QFile file(QStringLiteral(":/images/picturetextsizes.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject sizes = QJsonDocument::fromJson(file.readAll()).object();
    for (const char *name : {"addhelp", "checkpair"}) {
        ASSERT_TRUE(sizes.contains(QLatin1String(name))) << name;
        EXPECT_GE(sizes.value(QLatin1String(name)).toDouble(), 9.0) << name;
    }
}
