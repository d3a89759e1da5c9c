// The named pictures of the help pages and the tutorials, as the built resources hold them.

#include "ui/appearance.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QLineF>
#include <QPixmap>
#include <QSizeF>
#include <QString>

#include <vector>

namespace {

enum class Made {
    Reused,   // an existing picture of the user interface
    Drawn,    // an illustration or icon of drawpictures
    Grabbed,  // grabbed from the program's windows, light and dark
};

struct HelpPicture {
    const char *name;
    QSizeF box;   // points; the larger box where two pages show the picture
    Made made;
};

const HelpPicture kPictures[] = {
    {"mousedragleft", {58, 30}, Made::Reused},
    {"zoominlight", {32, 30}, Made::Reused},
    {"zoomoutlight", {32, 30}, Made::Reused},
    {"deletearrowlight", {32, 30}, Made::Reused},
    {"gridoff", {32, 30}, Made::Reused},
    {"backgroundon", {32, 30}, Made::Reused},
    {"leftarrowlight", {20, 24}, Made::Reused},
    {"leftarrowdark", {20, 24}, Made::Reused},
    {"rightarrowlight", {14, 24}, Made::Reused},
    {"rightarrowdark", {14, 24}, Made::Reused},

    {"ne", {576, 454}, Made::Drawn},
    {"helpbar", {554, 12}, Made::Drawn},
    {"folderhelp", {34, 29}, Made::Drawn},
    {"pagesetupicon", {118, 54}, Made::Drawn},
    {"assistanticon", {118, 54}, Made::Drawn},
    {"intpreviewicon", {105, 50}, Made::Drawn},
    {"exporttexticon", {68, 54}, Made::Drawn},
    {"pagesetupminilight", {32, 30}, Made::Drawn},
    {"collatingoptions", {337, 338}, Made::Drawn},
    {"variableprinting", {534, 217}, Made::Drawn},

    {"mainwindowwalk1", {788, 478}, Made::Grabbed},
    {"mainwindowwalk2", {792, 510}, Made::Grabbed},
};

QString resource(const char *name, const char *suffix = "")
{
    return QStringLiteral(":/images/%1%2.png").arg(QLatin1String(name), QLatin1String(suffix));
}

TEST(HelpPictures, EveryPictureIsBuiltIn)
{
    for (const HelpPicture &p : kPictures) {
        SCOPED_TRACE(p.name);
        EXPECT_FALSE(quintora::namedPicture(QLatin1String(p.name), false).isNull());
        EXPECT_FALSE(quintora::namedPicture(QLatin1String(p.name), true).isNull());
    }
}

// New pictures are drawn at twice their box and say so by their resolution, so that they cover
// exactly their box on the page.
TEST(HelpPictures, NewPicturesAreTwiceTheirBoxAndDrawAtTheBox)
{
    for (const HelpPicture &p : kPictures) {
        if (p.made == Made::Reused)
            continue;
        SCOPED_TRACE(p.name);
        const QImage image(resource(p.name));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), (p.box * 2).toSize());
        EXPECT_NEAR(image.dotsPerMeterX(), 5669, 1);
        EXPECT_NEAR(image.dotsPerMeterY(), 5669, 1);
        EXPECT_EQ(quintora::namedPicture(QLatin1String(p.name), false).deviceIndependentSize(), p.box);
    }
}

// Illustrations and icons look the same in both appearances: they have no dark twin.
TEST(HelpPictures, DrawnPicturesHaveOneVariant)
{
    for (const HelpPicture &p : kPictures)
        if (p.made == Made::Drawn)
            EXPECT_FALSE(QFile::exists(resource(p.name, "_dark"))) << p.name;
}

// Grabbed pictures come in the two appearances: the same box, another palette.
TEST(HelpPictures, GrabbedPicturesHaveADarkTwin)
{
    for (const HelpPicture &p : kPictures) {
        if (p.made != Made::Grabbed)
            continue;
        SCOPED_TRACE(p.name);
        const QImage light(resource(p.name));
        const QImage dark(resource(p.name, "_dark"));
        ASSERT_FALSE(dark.isNull());
        EXPECT_EQ(dark.size(), light.size());
        EXPECT_NEAR(dark.dotsPerMeterX(), 5669, 1);
        EXPECT_NE(dark, light);
        EXPECT_EQ(quintora::namedPicture(QLatin1String(p.name), true).deviceIndependentSize(), p.box);
    }
}

// Where the walkthrough's 26 features lie: each inside the picture of its page, and no two on
// one spot.
TEST(HelpPictures, WalkthroughFeaturesLieInTheirPictures)
{
    QFile file(QStringLiteral(":/images/walkthroughfeatures.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject features = QJsonDocument::fromJson(file.readAll()).object();
    ASSERT_EQ(features.size(), 26);
    const QSizeF boxes[2] = {{788, 478}, {792, 510}};
    std::vector<std::pair<int, QPointF>> seen;
    for (int oval = 12; oval <= 42; ++oval) {
        if (oval > 29 && oval < 35)
            continue;
        const QString name = QStringLiteral("Oval%1").arg(oval);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(features.contains(name));
        const QJsonObject f = features.value(name).toObject();
        const int page = f.value(QStringLiteral("page")).toInt();
        EXPECT_EQ(page, oval <= 29 ? 1 : 2);
        const QPointF at(f.value(QStringLiteral("x")).toDouble(-1), f.value(QStringLiteral("y")).toDouble(-1));
        EXPECT_TRUE(QRectF(QPointF(), boxes[page == 2]).contains(at)) << at.x() << ", " << at.y();
        for (const auto &[otherPage, other] : seen)
            EXPECT_FALSE(otherPage == page && QLineF(other, at).length() < 10) << at.x() << ", " << at.y();
        seen.emplace_back(page, at);
    }
}

} // namespace
