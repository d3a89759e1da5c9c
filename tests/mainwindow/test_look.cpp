/*
 * Renders the main window in a light and a dark palette, and checks that each named picture
 * resolves to a resource path and loads as a pixmap. grabWindow shows the window, runs pending
 * events, renders it to an image and, when a folder variable is set, saves that image as a PNG.
 * PaletteScope swaps the application palette for one loop pass and puts the old one back when it
 * is destroyed. The first test visits every page, a larger window size and every tab of the three
 * left panels, then compares two tab images and samples one bar pixel. The second test walks a
 * table of picture names through pictureResource and Pictures::get for both appearances.
 */
#include "mainwindow/numbering.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QStyleFactory>
#include <gtest/gtest.h>
#include <memory>

namespace {


// Grabs the window; writes it to $QUINTORA_SCREENSHOTS/<name>.png when that folder is set.
QImage grabWindow(numbering &w, const QString &name)
{
    w.show();
    // Running the event loop lets the show and any pending layout and paint events finish first,
    // so the grab matches the page that was just selected.
    QApplication::processEvents();
    const QImage image = w.grab().toImage();
    const QByteArray dir = qgetenv("QUINTORA_SCREENSHOTS");
    // An unset or empty variable writes no file, but the image is still returned for the caller's
    // checks.
    if (!dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
    return image;
}

struct PaletteScope {
    // The default member initializer runs before the constructor body, so saved holds the palette
    // that was in place before the swap.
    QPalette saved = QApplication::palette();
    explicit PaletteScope(const QPalette &p) { QApplication::setPalette(p); }
    // Restoring here keeps the dark palette from leaking into the next pass or into later tests.
    ~PaletteScope() { QApplication::setPalette(saved); }
};

} // namespace

TEST(MainWindowLook, TabsAndBarsFollowTheAppearance)
{
    for (bool dark : {false, true}) {
        PaletteScope scope(dark ? quintora::darkDesktopPalette() : QApplication::style()->standardPalette());
        ASSERT_EQ(quintora::isDarkMode(), dark);
        // The window is declared after scope, so it is destroyed first at the end of each pass,
        // while the chosen palette is still set.
        auto w = std::make_unique<numbering>();
        w->tabinc = 1;
        for (int page : {0, 1, 2, 3, 4}) {
            w->PagePanel1->setCurrentIndex(page);
            // For example, the dark pass on page 2 produces the name "mainwindow_dark_page2".
            const QString name = QStringLiteral("mainwindow_%1_page%2")
                                     .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                     .arg(page);
            const QImage shot = grabWindow(*w, name);
            ASSERT_FALSE(shot.isNull());
        }
        // A larger window: the right-hand side follows it
        w->setContentSize(QSize(1500, 850));
        for (int page : {0, 3}) {
            w->PagePanel1->setCurrentIndex(page);
            grabWindow(*w, QStringLiteral("mainwindow_%1_large_page%2")
                               .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                               .arg(page));
        }
        // The tab shots below are taken at the base size again, so they do not mix with the
        // large-window shots.
        w->setContentSize(QSize(1150, 625));
        // Every tab of the left column
        for (quintora::TabPanel *panel : {w->numberingtabpanel, w->TabPanel1, w->TabPanel2}) {
            for (int i = 0; i < panel->count(); ++i) {
                panel->setCurrentIndex(i);
                // For example, the second tab of TabPanel1 in the light pass is saved as
                // "TabPanel1_light_1".
                grabWindow(*w, QStringLiteral("%1_%2_%3")
                                   .arg(panel->objectName(),
                                        dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                   .arg(i));
            }
            // Resetting to the first tab leaves each panel in its starting state for the image
            // checks below.
            panel->setCurrentIndex(0);
        }
        // The lit tab and a dimmed tab are drawn from different pictures.
        const QImage lit = w->tab1->grab().toImage();
        const QImage dim = w->tab3->grab().toImage();
        EXPECT_NE(lit, dim);
        // The bar draws the dark picture only in the dark appearance.
        const QColor bar = w->Canvas13->grab().toImage().pixelColor(300, 30);
        // A lightness under 0.5 at the sampled point counts as dark, so this fails if the bar's
        // picture does not switch with the palette.
        EXPECT_EQ(bar.lightnessF() < 0.5, dark);
    }
}

TEST(MainWindowLook, NamedPicturesAreLinkedIn)
{
    // Pictures the window's form, tabs, bars, buttons and toolbar name; the themed ones have a
    // dark twin.
    const struct {
        const char *name;
        // When true, the dark lookup must return a distinct path ending in "_dark.png"; when
        // false, it must not.
        bool darkTwin;
    } pictures[] = {
        {"tab1light", false}, {"tab1dark", false}, {"previewdark2", false},
        {"previewlight2", false}, {"tab3dark", false}, {"tab3light", false},
        {"textoutputdark", false}, {"rtab6light", false}, {"rtab1light", false},
        {"rtab1dark", false}, {"rtab2light", false}, {"rtab2dark", false}, {"rtab3light", false},
        {"rtab3dark", false}, {"rtab4light", false}, {"rtab4dark", false},
        {"darktheme_tab1light", false}, {"darktheme_tab1dark", false},
        {"darktheme_tab2light", false}, {"darktheme_tab2dark", false},
        {"darktheme_tab3light", false}, {"darktheme_tab3dark", false},
        {"darktheme_tab4light", false}, {"darktheme_tab4dark", false},
        {"darktheme_tab5light", false}, {"bar2017", false}, {"bar2023dark", false},
        {"bottombar2017_reg", false}, {"bottombar20172", false}, {"bottombar2023dark", false},
        {"gridoff", true}, {"gridon", true}, {"mousedragleft", true}, {"pagetall", true},
        {"pagewide", true}, {"CenterHorizontal", true}, {"CenterVertical", true},
        {"CenterBoth", true}, {"leftjustificationlight", false},
        {"centerjustificationlight", false}, {"rightjustificationlight", false},
        {"leftjustificationdark", true}, {"centerjustificationdark", true},
        {"rightjustificationdark", true}, {"deletearrowlight", true}, {"deletearrowdark", false},
        {"backgroundon", true}, {"magnetOn", false}, {"magnetOff", true},
        {"toolbar_new_set", true}, {"toolbar_open_set", false}, {"toolbar_save_set", true},
        {"toolbar_preferences_set", true}, {"toolbar_importBackground_set", true},
        {"toolbar_removeBackground_set", true}, {"toolbar_import", true},
        {"toolbar_assistant_set", false}, {"toolbar_preview_set", true},
        {"toolbar_onePDF_set", true}, {"toolbar_pdfexport", true}, {"orangehelp", false},
    };
    for (const auto &p : pictures) {
        const QString name = QString::fromLatin1(p.name);
        // The light path is built straight from the name, so "gridoff" must give
        // ":/images/gridoff.png".
        EXPECT_EQ(quintora::pictureResource(name, false), QStringLiteral(":/images/%1.png").arg(name));
        const QPixmap light = quintora::Pictures::get(name, false);
        EXPECT_FALSE(light.isNull()) << p.name;
        const QString dark = quintora::pictureResource(name, true);
        EXPECT_EQ(dark.endsWith(QStringLiteral("_dark.png")), p.darkTwin) << p.name;
        // Even without a dark twin, the dark lookup must still yield a loadable pixmap.
        EXPECT_FALSE(quintora::Pictures::get(name, true).isNull()) << p.name;
    }
}
