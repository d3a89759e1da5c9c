// The about window and the two notes of the Help menu.
#include "app/app.h"
#include "ui/appearance.h"
#include "app/menubar1.h"
#include "help/aboutwindow.h"
#include "help/notewindows.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include "support/testhelpers.h"
#include <gtest/gtest.h>

using quintora::test::ScriptedDialogs;

namespace {
// Delivers only the queued DeferredDelete events, so objects already scheduled for deletion are
// destroyed now; the `existing()` checks after a close rely on this to see the window gone.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Runs a menu command by its item name through the menu dispatcher, with the numbering window as
// the context; the result tells whether the dispatcher handled the name.
bool choose(const char *name) { return quintora::menus::dispatch(QString::fromLatin1(name), -1, numbering::instance()); }

} // namespace

TEST(AboutWindow, VersionVerseAndButtons)
{
    App *app = App::instance();
    // The app's URL opener is swapped for one that only records each URL, so the buttons launch
    // nothing; the saved handler is put back at the end.
    const auto oldOpen = app->openUrl;
    QList<QUrl> opened;
    app->openUrl = [&](const QUrl &url) { opened << url; };
    // Collects the messages shown while it exists, which lets the clicks below be checked without
    // a real message box.
    ScriptedDialogs script;

    ASSERT_TRUE(choose("FileAbout"));
    aboutwindow *w = aboutwindow::existing();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Quintora v8.23"));
    EXPECT_EQ(w->size(), QSize(384, 230));
    EXPECT_TRUE(w->windowTitle().isEmpty());

    // The verse comes from the icon and the version line only.
    QTest::mouseClick(w->Label2, Qt::LeftButton);
    // A click on the bare window, away from every label, must not show the verse either.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(script.messages.empty());
    QTest::mouseClick(w->Canvas1, Qt::LeftButton);
    QTest::mouseClick(w->Label1, Qt::LeftButton);
    // The icon and the version line each show the verse once, and both show the same text.
    ASSERT_EQ(script.messages.size(), 2u);
    EXPECT_EQ(script.messages[0].text, script.messages[1].text);
    // The verse has 22 lines, and the 21st of them is empty.
    const QStringList lines = script.messages[0].text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 22);
    EXPECT_TRUE(lines[20].isEmpty());

    // Clicking the web button and then the mail button must record exactly these two URLs, in that
    // order.
    w->PushButton2->click();
    w->PushButton1->click();
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://quintora.example")),
                                   QUrl(QStringLiteral("mailto:support@quintora.example"))}));

    // Its own Ctrl+W discards it.
    quintora::test::pressCtrlW(w);
    settle();
    EXPECT_FALSE(aboutwindow::existing());
    app->openUrl = oldOpen;
}

// With no browser or mail program the web and mail buttons say so, naming the address.
TEST(AboutWindow, WebAndMailButtonsSayWhenNothingOpensThem)
{
    App *app = App::instance();
    const auto oldOpen = app->openUrl;
    const QString oldOpener = app->opener;
    // The URL goes through `openReporting`, so a failure to launch is turned into a message shown
    // to the user.
    app->openUrl = [app](const QUrl &url) { app->openReporting(url); };
    app->opener = QStringLiteral("false");   // an opener that finds no program
    ASSERT_TRUE(choose("FileAbout"));
    aboutwindow *w = aboutwindow::existing();
    ASSERT_TRUE(w);
    const struct {
        QPushButton *button;
        const char *message;
    } cases[] = {
        {w->PushButton2, "No web browser on this computer could open \u201Chttps://quintora.example\u201D. Visit that "
                         "address in a web browser."},
        {w->PushButton1, "No mail program on this computer could write to \u201Csupport@quintora.example\u201D. Write "
                         "to that address from your mail account."},
    };
    // Each case gets its own script, so a message from the first button can't satisfy the second
    // button's check.
    for (const auto &c : cases) {
        ScriptedDialogs script;
        c.button->click();
        // The message doesn't appear at once, so the test waits up to 5 s for it; the expected
        // text is printed if it never comes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !script.messages.empty(); }, 5000)) << c.message;
        EXPECT_EQ(script.messageTexts(), QStringList{QString::fromUtf8(c.message)});
    }
    // A program that opens them says nothing.
    app->opener = QStringLiteral("true");
    ScriptedDialogs quiet;
    w->PushButton2->click();
    // A 300 ms wait gives a late report time to show, so an empty list means nothing was reported
    // at all.
    QTest::qWait(300);
    EXPECT_TRUE(quiet.messages.empty());
    // The window is deleted directly here, and the opener settings are restored after it.
    delete w;
    app->opener = oldOpener;
    app->openUrl = oldOpen;
}

TEST(NoteWindows, OneInstanceBandAndAppearance)
{
    for (const char *item : {"HelpWhereismyPDF", "HelpNoteaboutQuarkgeneratedPDFs"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(choose(item));
        // Picks the singleton accessor that matches the menu item just chosen.
        QWidget *first = QString::fromLatin1(item) == QStringLiteral("HelpWhereismyPDF")
                             ? static_cast<QWidget *>(wherepdfwindow::existing())
                             : static_cast<QWidget *>(quark::existing());
        ASSERT_TRUE(first);
        // Choosing the item a second time must not add a window: only visible top-level widgets
        // with the first window's object name are counted, each adding 0 or 1.
        choose(item);
        int count = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            count += top->objectName() == first->objectName() && top->isVisible();
        EXPECT_EQ(count, 1);
        EXPECT_TRUE(first->windowTitle().isEmpty());

        // Under both palettes the band keeps its colour and the body's panel stays white; only the
        // pixel near the bottom edge follows the appearance (white in light, 41, 36, 48 in dark).
        for (bool dark : {false, true}) {
            QApplication::setPalette(dark ? quintora::darkDesktopPalette() : QPalette());
            const QImage image = first->grab().toImage();
            EXPECT_EQ(QColor(image.pixel(3, 10)), QColor(0, 64, 128));            // the band
            EXPECT_EQ(QColor(image.pixel(3, first->height() - 3)), dark ? QColor(41, 36, 48) : QColor(Qt::white));
            EXPECT_EQ(QColor(image.pixel(first->width() / 2, first->height() - 20)), QColor(Qt::white));   // the body's panel
        }
        // Restores the default palette so later checks and tests start in the light appearance.
        QApplication::setPalette(QPalette());

        quintora::test::pressCtrlW(first);
        settle();
        // After Ctrl+W neither accessor may hand back the discarded window; `first` is only
        // compared as an address here, never used.
        EXPECT_FALSE(wherepdfwindow::existing() && first == wherepdfwindow::existing());
        EXPECT_FALSE(quark::existing() && first == quark::existing());
    }
    // The Part's steps, word for word.
    EXPECT_EQ(quark::instance()->StaticText2->text(),
              QStringLiteral("\n1) Open the mis-behaving PDF in a PDF reader application -- Acrobat, Foxit Reader, Preview, "
                             "etc.\n\n2) Using save-as, save the file under a new name.\n\n3) Import this newly saved PDF "
                             "into Quintora."));
    // The window reached through `instance()` is closed and its deletion flushed, so no note
    // window stays open for later tests.
    quark::existing()->close();
    settle();
}
