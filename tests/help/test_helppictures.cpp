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
    Output,   // a page the program exported, the same in both appearances
};

struct HelpPicture {
    const char *name;
    QSizeF box;   // points; the larger box where two pages show the picture (the export icon: the narrower)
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
    {"quicklayouthelp", {432, 299}, Made::Grabbed},
    {"assistant1", {356, 165}, Made::Grabbed},
    {"assistant2", {360, 171}, Made::Grabbed},
    {"assistant3", {374, 176}, Made::Grabbed},
    {"assistant4", {545, 203}, Made::Grabbed},
    {"datemakergraphic", {528, 231}, Made::Grabbed},
    {"addhelp", {552, 231}, Made::Grabbed},
    {"howtopositionnumber", {325, 120}, Made::Grabbed},
    {"positionnumbers", {429, 212}, Made::Grabbed},
    {"incrementhelp", {535, 255}, Made::Grabbed},
    {"copieshelp", {558, 221}, Made::Grabbed},
    {"skippageshelp", {540, 239}, Made::Grabbed},
    {"toolbar64_ImportBackground", {119, 71}, Made::Grabbed},
    {"toolbar64_Export", {62, 64}, Made::Grabbed},

    {"pdfexample1", {280, 356}, Made::Output},
    {"pdfexample2", {279, 356}, Made::Output},
    {"pdfexample3", {279, 356}, Made::Output},
    {"pdfexample4", {330, 267}, Made::Output},
    {"pdfexample5", {279, 356}, Made::Output},
    {"pdfexample6", {279, 356}, Made::Output},
    {"pdfexample7", {279, 356}, Made::Output},
    {"pdfexample8", {279, 356}, Made::Output},
    {"rotatedtexthelp", {469, 356}, Made::Output},
    {"checkpair", {363, 397}, Made::Output},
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

// Illustrations, icons and exported pages look the same in both appearances: no dark twin.
TEST(HelpPictures, DrawnAndExportedPicturesHaveOneVariant)
{
    int pictures = 0, made = 0;
    for (const HelpPicture &p : kPictures) {
        ++pictures;
        made += p.made != Made::Reused;
        if (p.made == Made::Drawn || p.made == Made::Output)
            EXPECT_FALSE(QFile::exists(resource(p.name, "_dark"))) << p.name;
    }
    EXPECT_EQ(pictures, 46);
    EXPECT_EQ(made, 36);
}

// An exported page read back is never an empty picture.
TEST(HelpPictures, ExportedPagesAreNotBlank)
{
    for (const char *name : {"pdfexample1", "pdfexample4", "rotatedtexthelp", "checkpair"}) {
        const QImage page = QImage(resource(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(page.isNull()) << name;
        int dark = 0;
        for (int y = 0; y < page.height(); y += 2)
            for (int x = 0; x < page.width(); x += 2)
                dark += qGray(page.pixel(x, y)) < 80 && qAlpha(page.pixel(x, y)) > 200;
        EXPECT_GT(dark, 50) << name;
    }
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
    const QStringList keys = features.keys();
    ASSERT_EQ(std::count_if(keys.begin(), keys.end(), [](const QString &k) { return k.startsWith(QLatin1String("Oval")); }),
              26);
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
