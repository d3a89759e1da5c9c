/*
 * Checks the font list. orderedFontList runs on a hand-made list, then the test scans the fonts
 * installed on the machine and tries the lookups by PostScript name, by row, and by family with
 * style. The second test needs the DejaVu fonts and fails with a setup hint when they are missing.
 */
#include "job/fontlist.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quintora;

namespace {
// Builds one InstalledFont; the file and face index default to "/f.ttf" and 0 where a case does
// not care.
InstalledFont font(const char *ps, const char *family, const char *style, const char *file = "/f.ttf",
                   int index = 0)
{
    return {QString::fromUtf8(ps), QString::fromUtf8(family), QString::fromUtf8(style),
            QString::fromUtf8(file), index};
}
QStringList names(const std::vector<InstalledFont> &fonts)
{
    QStringList result;
    for (const auto &f : fonts)
        result << f.postscriptName;
    return result;
}
} // namespace

TEST(FontList, OrdersByFamilyStyleAndNameAndDropsDuplicates)
{
    std::vector<InstalledFont> raw = {
        font("Zeta-Bold", "zeta", "Bold"),
        font("Alpha-Regular", "Alpha", "Regular", "/b.ttf"),
        font("Alpha-Bold", "Alpha", "Bold"),
        font("Alpha-Regular", "Alpha", "Regular", "/a.ttf"),  // same face installed twice
        font(".Hidden", "Alpha", "Regular"),
        font("", "Beta", "Regular"),                          // no name: left out
        font("beta-Book", "beta", "Book"),
        font("Beta-Book", "Beta", "Book"),
    };
    const auto first = orderedFontList(raw);
    // Families sort without regard to case, or "beta" would follow "Zeta". Styles sort within a
    // family, so Bold precedes Regular. Equal faces order by PostScript name, giving ".Hidden"
    // before "Alpha-Regular" and "Beta-Book" before "beta-Book". The nameless entry is gone and
    // the duplicate appears once.
    EXPECT_EQ(names(first), QStringList({"Alpha-Bold", ".Hidden", "Alpha-Regular", "Beta-Book",
                                         "beta-Book", "Zeta-Bold"}));
    // The copy that stays does not depend on the order fontconfig reported them in.
    EXPECT_EQ(first[2].file, "/a.ttf");
    // Reversing the input must give the same list, including which copy of the duplicate stays.
    std::reverse(raw.begin(), raw.end());
    EXPECT_EQ(orderedFontList(raw), first);
}

TEST(FontList, InstalledFontsAreScalableNamedFilesInAStableOrder)
{
    const auto &fonts = installedFonts();
    // A second scan, as a second start-up would make, gives the same rows.
    EXPECT_EQ(scanInstalledFonts(), fonts);
    EXPECT_EQ(orderedFontList(fonts), fonts);
    for (const auto &f : fonts) {
        EXPECT_FALSE(f.postscriptName.isEmpty());
        EXPECT_FALSE(f.family.isEmpty()) << f.postscriptName.toStdString();
        EXPECT_TRUE(QFileInfo(f.file).isFile()) << f.file.toStdString();
        EXPECT_GE(f.faceIndex, 0);
        EXPECT_LT(f.faceIndex, 0x10000);
    }
    if (fontRowByPostscriptName("DejaVuSans") < 0)
        FAIL() << "DejaVu fonts are missing: the setup script installs them (Debian package fonts-dejavu-core)";
    const InstalledFont *sans = fontByPostscriptName("DejaVuSans");
    ASSERT_NE(sans, nullptr);
    EXPECT_EQ(sans->family, "DejaVu Sans");
    EXPECT_EQ(&fonts[size_t(fontRowByPostscriptName("DejaVuSans"))], sans);
    // Family and style match regardless of case.
    const InstalledFont *bold = fontByFamilyStyle("dejavu sans", "BOLD");
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->postscriptName, "DejaVuSans-Bold");
    // With no style given, a face of the family is still found.
    EXPECT_EQ(fontByFamilyStyle("DejaVu Sans")->family, "DejaVu Sans");
    EXPECT_EQ(fontByFamilyStyle("No Such Family"), nullptr);
    EXPECT_EQ(fontByPostscriptName("NoSuchFont"), nullptr);
    EXPECT_EQ(fontRowByPostscriptName(""), -1);
}
