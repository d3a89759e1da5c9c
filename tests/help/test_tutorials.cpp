// The two tutorials: the walkthrough with its 26 hot-spots (paging, hiding and closing, the
// pointer on every hot-spot, the ovals over the recorded features, both appearances) and the
// quick start (stepping, hiding and showing again, activation, the hand-over to the help window,
// the arrows); their texts, and that none is cut off.

#include "app/app.h"
#include "ui/appearance.h"
#include "app/menubar1.h"
#include "help/helppages.h"
#include "help/helptexts.h"
#include "help/helpwindowprime.h"
#include "help/quickstarttutorial.h"
#include "help/walkthroughspots.h"
#include "help/walkthroughwindow.h"
#include "mainwindow/numbering.h"
#include "preview/previewmenubar.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QJsonObject>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using quintora::help::helpText;

namespace {

// Orange is an oval's fill at rest, and black its fill while the pointer is over it.
const QColor kOrange(255, 128, 0);
const QColor kBlack(0, 0, 0);


// Both helpers look a text up by window name, page index and element name; a text missing on a
// page comes back empty, which the hot-spot check relies on.
QString walkText(int page, const QString &element) { return helpText(u"walkthroughwindow", page, element); }
QString quickText(int page, const QString &element) { return helpText(u"quickstarttutorial", page, element); }

// Flushes only pending deferred deletions, so a window that was closed or deleted is really gone
// before `existing()` is asked.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Whether a label shows its whole text: a wrapped label needs no more height than it has, any
// other label no more width and height.
::testing::AssertionResult fits(const QLabel *label)
{
    // For a wrapped label the width is fixed, so only the height needed at that width counts;
    // `sizeHint` alone would judge it at some other width.
    QSize needed = label->sizeHint();
    if (label->wordWrap())
        needed = QSize(label->width(), label->heightForWidth(label->width()));
    if (needed.width() <= label->width() && needed.height() <= label->height())
        return ::testing::AssertionSuccess();
    // On failure the message names the label, the size it needs against the size it has, and its
    // text.
    return ::testing::AssertionFailure() << label->objectName().toStdString() << " needs " << needed.width() << "x"
                                         << needed.height() << " in " << label->width() << "x" << label->height()
                                         << " for \"" << label->text().toStdString() << "\"";
}

// Labels and pictures of one page must not overlap one another (but for a picture set into the
// empty lines a text leaves for it).
void expectNoOverlap(const QWidget *page, const QStringList &setInto = {})
{
    // Only named child widgets count, and `bodyPanel` is left out of the comparison.
    QList<const QWidget *> elements;
    for (const QObject *child : page->children())
        if (auto *w = qobject_cast<const QWidget *>(child); w && !w->objectName().isEmpty() &&
                                                            w->objectName() != QLatin1String("bodyPanel"))
            elements.append(w);
    // Each unordered pair is checked once. A pair is exempt only when both names are in `setInto`:
    // with {"Label2", "Canvas2"}, Label2 against Canvas2 is skipped, but Label2 against Label3 is
    // still checked.
    for (qsizetype i = 0; i < elements.size(); ++i)
        for (qsizetype j = i + 1; j < elements.size(); ++j)
            if (!setInto.contains(elements[i]->objectName()) || !setInto.contains(elements[j]->objectName()))
                EXPECT_FALSE(elements[i]->geometry().intersects(elements[j]->geometry()))
                << elements[i]->objectName().toStdString() << " and " << elements[j]->objectName().toStdString();
}

// The offscreen platform stacks no windows: a pointer test moves over whichever window lies at
// that place of the screen. Other windows (the main window of earlier tests) step aside while
// a tutorial is tested.
class OtherWindowsHidden {
public:
    // Remembers and hides every visible top-level window, so pointer moves land on the tutorial
    // alone.
    OtherWindowsHidden()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                hidden.append(w);
                w->hide();
            }
    }
    ~OtherWindowsHidden()
    {
        // A `QPointer` turns null if its window was deleted meanwhile, so only windows that still
        // exist are shown again.
        for (const QPointer<QWidget> &w : hidden)
            if (w)
                w->show();
    }

private:
    QList<QPointer<QWidget>> hidden;
};

// Grabs the whole window afresh on each call, so the pixel shows the hover state at that moment.
QColor pixelAt(QWidget *window, QPoint p) { return QColor(window->grab().toImage().pixel(p)); }

class Walkthrough : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Deleting null does nothing, so this also works when a test deleted the window itself;
        // the palette is reset so the next test starts light.
        delete walkthroughwindow::existing();
        settle();
        QApplication::setPalette(QPalette());
    }
    static walkthroughwindow *open()
    {
        // The window is opened through the app's own Help action, and the test waits until it is
        // exposed so that pointer events reach it.
        App::instance()->_HelpQuickTutorial_Action();
        walkthroughwindow *w = walkthroughwindow::existing();
        if (w)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    // The pointer moves onto an oval's centre, or onto a place of the window.
    static void pointTo(walkthroughwindow *w, WalkthroughOval *oval)
    {
        // `mouseMove` takes window coordinates, so the oval's centre is mapped from the oval up to
        // the window.
        QTest::mouseMove(w, oval->mapTo(w, oval->rect().center()));
    }
    // All ovals lie within x 0 to 796 of the window, so x = 1000 puts the pointer right of every
    // one of them.
    static void pointAway(walkthroughwindow *w) { QTest::mouseMove(w, QPoint(1000, 300)); }
    // The state of a freshly made walkthrough: page 0, title "(1)", both headings "Nothing
    // Selected", both bodies holding the instruction, and every oval orange.
    static void expectInitial(walkthroughwindow *w)
    {
        EXPECT_EQ(w->PagePanel1->currentIndex(), 0);
        EXPECT_EQ(w->titleofhelp->text(), QString::fromUtf8("Tutorial \xE2\x80\x94 Explore the Interface (1)"));
        for (QLabel *heading : {w->maindescriptiontext, w->maindescriptiontext1})
            EXPECT_EQ(heading->text(), "Nothing Selected");
        for (QLabel *body : {w->bodytext, w->bodytext1})
            EXPECT_EQ(body->text(), "Roll your mouse over the orange circles to learn more about that interface element.");
        for (WalkthroughOval *o : w->ovals)
            EXPECT_EQ(o->fill(), kOrange) << o->objectName().toStdString();
    }
    // Members are built before the test body, so other windows are hidden first; `TearDown` runs
    // before the members are destroyed, so those windows come back only after the tutorial is
    // deleted.
    quintora::test::ScriptedDialogs dialogs;
    OtherWindowsHidden others;
};

class QuickStart : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The help window is deleted too, because the hand-over test opens it.
        delete quickstarttutorial::existing();
        delete helpwindowprime::existing();
        settle();
        QApplication::setPalette(QPalette());
    }
    static quickstarttutorial *open()
    {
        // Opens through the app's Help action and returns the singleton, or null if none was made.
        App::instance()->_HelpQuickStartTutorial_Action();
        return quickstarttutorial::existing();
    }
    // Title, "Previous" enabled, "Next" caption, page.
    static void expectState(quickstarttutorial *t, int page, bool previous, const char *next)
    {
        // PushButton2 is "Previous", enabled everywhere except page 0; PushButton1 is "Next" or
        // "Close" and is always enabled.
        EXPECT_EQ(t->PagePanel1->currentIndex(), page);
        EXPECT_EQ(t->titleofhelp->text(), quickText(page, QStringLiteral("titleofhelp"))) << page;
        EXPECT_EQ(t->PushButton2->isEnabled(), previous) << page;
        EXPECT_EQ(t->PushButton2->text(), "Previous");
        EXPECT_TRUE(t->PushButton1->isEnabled()) << page;
        EXPECT_EQ(t->PushButton1->text(), next) << page;
    }
    quintora::test::ScriptedDialogs dialogs;
    OtherWindowsHidden others;
};

} // namespace

// ---- texts ----

TEST(TutorialTexts, QuotedTextsKeepTheirWordsAndFreshTextsHoldTheirFacts)
{
    // Quoted texts stand as written, their typos included.
    const struct {
        // Each row names a window, a page, an element and a piece of text that must appear in it
        // word for word.
        const char *window;
        int page;
        const char *element, *contains;
    } quoted[] = {
        {"walkthroughwindow", 0, "Oval18.heading", "File Managment"},
        {"walkthroughwindow", 0, "Oval27.description", "by specifiying numbers like 90\xC2\xBA, -90\xC2\xBA, and so forth."},
        {"walkthroughwindow", 0, "Oval20.description", "at a glance here \xE2\x80\x94 the page setup"},
        {"walkthroughwindow", 0, "Oval28.description", "by specifying an angle for a particular position."},
        {"walkthroughwindow", 1, "Oval39.description", "shuffling, randomzed numbers, alphabetic"},
        {"walkthroughwindow", 1, "Oval35.description", "you're placing -- great if"},
        {"quickstarttutorial", 0, "Label16", "\xE2\x80\xA2 Learn how to place numbers on your docoment\n"},
        {"quickstarttutorial", 5, "Label13", "You can use text sittings to change the size, font, or style of the numbers.\n\nYour final step is to click:"},
        {"quickstarttutorial", 4, "Label11", "put \"500\" in the position 002 add column."},
        {"quickstarttutorial", 5, "titleofhelp", "Exporting a PDF \xE2\x80\x94 then you're done!"},
    };
    // The check uses `contains`, not equality, so each quoted piece may be part of a longer text.
    for (const auto &q : quoted)
        EXPECT_TRUE(helpText(QString::fromLatin1(q.window), q.page, QString::fromLatin1(q.element)).contains(QString::fromUtf8(q.contains)))
            << q.element;
    // Trailing spaces belong to these texts and must be kept.
    EXPECT_TRUE(walkText(0, "Oval22.description").endsWith(QLatin1String("the add number. ")));
    EXPECT_TRUE(quickText(3, "Label10").endsWith(QLatin1String("previously placed.  ")));
    // The platform's own viewer is named the Linux way.
    EXPECT_FALSE(walkText(0, "Oval17.description").contains(QLatin1String("Preview.app")));
    EXPECT_TRUE(walkText(0, "Oval17.description").contains(QLatin1String("your PDF viewer")));

    // Texts written afresh make every point they must, with its numbers and names.
    const struct {
        const char *window;
        int page;
        const char *element;
        QStringList facts;
    } fresh[] = {
        {"walkthroughwindow", 0, "Oval25.heading", {"Inches", "Centimeters", "Top"}},
        {"walkthroughwindow", 0, "Oval23.description", {"visually", "Click", "placed at that spot", "zoom", "scroll", "position data"}},
        {"walkthroughwindow", 0, "Oval29.description",
         {"Position 1", "master number", "four positions", "1 to 500", "500 to position 2", "501", "1000 to position 3", "1001 to 1500"}},
        {"walkthroughwindow", 1, "Oval41.description",
         {"every page", "every other page", "every third page", "interval", "background", "without numbers"}},
        {"quickstarttutorial", 1, "Label2",
         {"two-up form", "1 to 500", "501 to 1000", "toolbar", "\"Import Background\"", "example files",
          "\"Example2_Form_2Up.pdf\"", "Next"}},
        {"quickstarttutorial", 5, "Label14",
         {"Now you're done!", "laser printer", "high-speed copier", "\"Help & Examples\"", "Help menu",
          "Help and Examples ...", "features", "examples"}},
    };
    // Every listed fact must appear in the text; a failure names the element and the missing fact.
    for (const auto &f : fresh) {
        const QString text = helpText(QString::fromLatin1(f.window), f.page, QString::fromLatin1(f.element));
        for (const QString &fact : f.facts)
            EXPECT_TRUE(text.contains(fact)) << f.element << " lacks " << fact.toStdString();
    }
    // Every hot-spot has both texts on its own page and none on the other.
    for (const quintora::help::HotSpot &spot : quintora::help::hotSpots())
        for (const char *part : {".heading", ".description"}) {
            // Pages are 0 and 1, so `1 - spot.page` is the other page: a spot of page 0 needs both
            // texts on page 0 and none on page 1.
            EXPECT_FALSE(walkText(spot.page, spot.oval + QLatin1String(part)).isEmpty()) << spot.oval.toStdString();
            EXPECT_TRUE(walkText(1 - spot.page, spot.oval + QLatin1String(part)).isEmpty()) << spot.oval.toStdString();
        }
}

// ---- the feature record ----

TEST(WalkthroughSpots, FeatureRecordGivesCentresAndIgnoresWhatIsNoPlace)
{
    // Only Oval12 and Oval40 are usable. The others carry a page that isn't the hot-spot's own
    // (Oval13 belongs to the first picture), a string or missing x, an array, an unusable x of
    // 1e300, or name no hot-spot.
    const QByteArray record = R"({
        "Oval12": {"page": 1, "x": 123.5, "y": 45.0},
        "Oval13": {"page": 2, "x": 10, "y": 10},
        "Oval14": {"page": 1, "x": "12", "y": 10},
        "Oval15": {"page": 1, "y": 10},
        "Oval16": [1, 2, 3],
        "Oval17": {"page": 1, "x": 1e300, "y": 5},
        "Oval40": {"page": 2, "x": 300, "y": -2.25},
        "Oval99": {"page": 1, "x": 1, "y": 1}
    })";
    const std::map<QString, QPointF> centres = quintora::help::parseFeatureCentres(record);
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_EQ(centres.at("Oval12"), QPointF(123.5, 45.0));
    EXPECT_EQ(centres.at("Oval40"), QPointF(300, -2.25));
    // An empty document, an array, a truncated object, null, or an entry that isn't an object all
    // yield an empty map rather than an error.
    for (const char *broken : {"", "[]", "{", "null", "{\"Oval12\": 5}"})
        EXPECT_TRUE(quintora::help::parseFeatureCentres(broken).empty()) << broken;

    // Recorded ovals move to their features; the others keep their default places.
    const auto placed = quintora::help::placedHotSpots(centres);
    ASSERT_EQ(placed.size(), 26u);
    for (const quintora::help::HotSpot &spot : placed) {
        // Oval12 takes its recorded centre, while Oval13, whose entry was dropped, keeps its
        // default place.
        if (spot.oval == "Oval12")
            EXPECT_EQ(spot.centre, QPointF(123.5, 45.0));
        else if (spot.oval == "Oval13")
            EXPECT_EQ(spot.centre, QPointF(239, 26));   // 229, 16 and 20 across
    }
}

// ---- walkthrough ----

TEST_F(Walkthrough, FirstShowingPagingHidingAndClosing)
{
    walkthroughwindow *w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Explore the Interface");
    // The window has a fixed size, with a minimize button but no maximize button.
    EXPECT_EQ(w->size(), QSize(1046, 570));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Both pictures sit at the same spot because they belong to the two stacked pages.
    EXPECT_EQ(w->Canvas1->mapTo(w, QPoint(0, 0)), QPoint(4, 77));
    EXPECT_EQ(w->Canvas2->mapTo(w, QPoint(0, 0)), QPoint(4, 77));
    EXPECT_EQ(w->Canvas1->pictureName(), "mainwindowwalk1");
    EXPECT_EQ(w->Canvas2->pictureName(), "mainwindowwalk2");
    EXPECT_EQ(w->Label3->text(), "Roll over the mouse over each orange circle to learn what part of the interface does");
    EXPECT_EQ(w->Label4->text(), w->Label3->text());
    // PushButton2 is disabled on page 0. PushButton1 ("Next") on page 0 and PushButton3 ("Close
    // Window") on page 1 are each their page's default button.
    EXPECT_FALSE(w->PushButton2->isEnabled());
    EXPECT_TRUE(w->PushButton1->isDefault());
    EXPECT_TRUE(w->PushButton3->isDefault());
    EXPECT_EQ(w->PushButton3->text(), "Close Window");
    expectInitial(w);

    // Paging, with the titles.
    QTest::mouseClick(w->PushButton1, Qt::LeftButton);
    EXPECT_EQ(w->PagePanel1->currentIndex(), 1);
    EXPECT_EQ(w->titleofhelp->text(), QString::fromUtf8("Tutorial \xE2\x80\x94 Explore the Interface (2)"));
    QTest::mouseClick(w->PushButton4, Qt::LeftButton);
    EXPECT_EQ(w->PagePanel1->currentIndex(), 0);
    EXPECT_EQ(w->titleofhelp->text(), QString::fromUtf8("Tutorial \xE2\x80\x94 Explore the Interface (1)"));

    // Turning the page by the keyboard under a resting pointer changes no label and no oval.
    pointTo(w, w->oval("Oval13"));
    w->PushButton1->setFocus();
    QTest::keyClick(w->PushButton1, Qt::Key_Space);
    EXPECT_EQ(w->PagePanel1->currentIndex(), 1);
    EXPECT_EQ(w->maindescriptiontext->text(), "Import Background");
    EXPECT_EQ(w->maindescriptiontext1->text(), "Nothing Selected");
    // A hover on page 2: "Close Window" keeps both pages' texts, and the page.
    pointTo(w, w->oval("Oval38"));
    pointAway(w);
    QTest::mouseClick(w->PushButton3, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    // Reopening returns the same object, still on page 2 and with both headings kept.
    ASSERT_EQ(open(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->PagePanel1->currentIndex(), 1);
    EXPECT_EQ(w->titleofhelp->text(), QString::fromUtf8("Tutorial \xE2\x80\x94 Explore the Interface (2)"));
    EXPECT_EQ(w->maindescriptiontext1->text(), "No Feature Selected");
    EXPECT_EQ(w->maindescriptiontext->text(), "Import Background");
    EXPECT_EQ(w->oval("Oval13")->fill(), kBlack) << "the pointer left it on another page";

    // The menu knows its Close Window; Ctrl+W deletes, and the next one starts afresh, also
    // with the menu bar's own Ctrl+W reaching every window.
    numbering::instance()->show();
    QApplication::setActiveWindow(w);
    EXPECT_TRUE(quintora::menus::canHandle(QStringLiteral("FileCloseWindow"), w));
    // Unlike "Close Window", Ctrl+W deletes the window, so the next one opened starts from the
    // initial state.
    quintora::test::pressCtrlW(w);
    settle();
    EXPECT_FALSE(walkthroughwindow::existing());
    w = open();
    ASSERT_TRUE(w);
    expectInitial(w);
    // The close box does the same.
    w->close();
    settle();
    EXPECT_FALSE(walkthroughwindow::existing());
    numbering::instance()->hide();
}

TEST_F(Walkthrough, ReturnPressesEachPagesDefaultButton)
{
    walkthroughwindow *w = open();
    ASSERT_TRUE(w);
    QApplication::setActiveWindow(w);
    // Both Return and Enter are tried, and each round starts again from page 0 with the window
    // shown; the key goes to the focused widget, or to the window if nothing has focus.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        w->PagePanel1->setCurrentIndex(0);
        w->show();
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : static_cast<QWidget *>(w), key);
        EXPECT_EQ(w->PagePanel1->currentIndex(), 1) << key;   // "Next"
        EXPECT_TRUE(w->isVisible()) << key;
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : static_cast<QWidget *>(w), key);
        EXPECT_FALSE(w->isVisible()) << key;                  // "Close Window"
    }
}

TEST_F(Walkthrough, EveryHotSpotByThePointerOnItsOwnPage)
{
    walkthroughwindow *w = open();
    ASSERT_TRUE(w);
    // Each of the 26 ovals is a square of its spot's diameter, placed on the picture of its own
    // page.
    ASSERT_EQ(w->ovals.size(), 26u);
    for (const quintora::help::HotSpot &spot : quintora::help::hotSpots()) {
        WalkthroughOval *o = w->oval(spot.oval);
        ASSERT_TRUE(o) << spot.oval.toStdString();
        EXPECT_EQ(o->size(), QSize(spot.diameter, spot.diameter));
        EXPECT_EQ(o->parentWidget(), spot.page == 0 ? w->Canvas1 : w->Canvas2);
    }

    const QString otherHeading = "Nothing Selected";
    for (const quintora::help::HotSpot &spot : quintora::help::hotSpots()) {
        const std::string name = spot.oval.toStdString();
        // The page's own heading and body are used, and the other page's heading is remembered so
        // the test can check that hovering leaves it alone.
        w->PagePanel1->setCurrentIndex(spot.page);
        QLabel *heading = spot.page == 0 ? w->maindescriptiontext : w->maindescriptiontext1;
        QLabel *body = spot.page == 0 ? w->bodytext : w->bodytext1;
        QLabel *otherPageHeading = spot.page == 0 ? w->maindescriptiontext1 : w->maindescriptiontext;
        const QString before = otherPageHeading->text();
        WalkthroughOval *o = w->oval(spot.oval);

        // The corner of its square is not the oval.
        QTest::mouseMove(w, o->mapTo(w, QPoint(0, 0)));
        EXPECT_EQ(o->fill(), kOrange) << name;
        pointTo(w, o);
        EXPECT_EQ(o->fill(), kBlack) << name;
        EXPECT_EQ(heading->text(), walkText(spot.page, spot.oval + ".heading")) << name;
        EXPECT_EQ(body->text(), walkText(spot.page, spot.oval + ".description")) << name;
        EXPECT_TRUE(fits(heading));
        EXPECT_TRUE(fits(body));
        EXPECT_EQ(otherPageHeading->text(), before) << name;
        // Only the oval under the pointer turns black; every other oval stays orange.
        for (WalkthroughOval *other : w->ovals)
            if (other != o)
                EXPECT_EQ(other->fill(), kOrange) << name << " and " << other->objectName().toStdString();
        // Leaving the oval turns it orange again, sets the heading to "No Feature Selected" and
        // empties the body.
        pointAway(w);
        EXPECT_EQ(o->fill(), kOrange) << name;
        EXPECT_EQ(heading->text(), "No Feature Selected") << name;
        EXPECT_TRUE(body->text().isEmpty()) << name;
        EXPECT_EQ(otherPageHeading->text(), before) << name;
    }

    // Straight from one hot-spot to the next: only the second is black and speaks.
    w->PagePanel1->setCurrentIndex(1);
    pointTo(w, w->oval("Oval36"));
    pointTo(w, w->oval("Oval37"));
    EXPECT_EQ(w->oval("Oval36")->fill(), kOrange);
    EXPECT_EQ(w->oval("Oval37")->fill(), kBlack);
    EXPECT_EQ(w->maindescriptiontext1->text(), "Show Grid/Background");
    // Its two sentences stand on two lines.
    const QStringList lines = w->bodytext1->text().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "You can show a grid in quick layout to precisely layout your numbering.");
    EXPECT_EQ(lines[1], "You can also hide the background to focus solely on the numbering.");
    // The two "Page Setup" hot-spots share a heading, not a description.
    EXPECT_EQ(walkText(0, "Oval16.heading"), walkText(1, "Oval40.heading"));
    EXPECT_NE(walkText(0, "Oval16.description"), walkText(1, "Oval40.description"));
}

TEST_F(Walkthrough, TheMenuItemsOfBothMenuBarsOpenTheTutorials)
{
    // The same two actions, found by object name, must exist in the main menu bar and in the
    // preview's menu bar, and each must open its tutorial visibly.
    for (QMenuBar *bar : {static_cast<QMenuBar *>(MenuBar1::instance()), static_cast<QMenuBar *>(InteractivePreviewMenuBar::instance())}) {
        QAction *explore = bar->findChild<QAction *>(QStringLiteral("HelpQuickTutorial"));
        QAction *quick = bar->findChild<QAction *>(QStringLiteral("HelpQuickStartTutorial"));
        ASSERT_TRUE(explore && quick);
        explore->trigger();
        ASSERT_TRUE(walkthroughwindow::existing());
        EXPECT_TRUE(walkthroughwindow::existing()->isVisible());
        delete walkthroughwindow::existing();
        quick->trigger();
        ASSERT_TRUE(quickstarttutorial::existing());
        EXPECT_TRUE(quickstarttutorial::existing()->isVisible());
        delete quickstarttutorial::existing();
    }
}

// The first picture is grabbed with no background, so its toolbar item reads what the hot-spot
// over it explains.
TEST(WalkthroughPictures, ShowTheImportItemAsItsHotSpotNamesIt)
{
    QFile record(QStringLiteral(":/images/walkthroughfeatures.json"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    // The caption the picture program recorded for the import item must equal the Oval13 heading,
    // which is "Import Background".
    const QJsonObject item = QJsonDocument::fromJson(record.readAll()).object().value("ImportItem").toObject();
    EXPECT_EQ(item.value("caption").toString(), walkText(0, QStringLiteral("Oval13.heading")));
    EXPECT_EQ(item.value("caption").toString(), "Import Background");
}

TEST_F(Walkthrough, OvalsSitOnTheRecordedFeaturesInsideTheirPictures)
{
    // The picture program records where each feature lies in our pictures.
    QFile record(QStringLiteral(":/images/walkthroughfeatures.json"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    // The resource must record all 26 features, since every spot is checked against it.
    const std::map<QString, QPointF> recorded = quintora::help::parseFeatureCentres(record.readAll());
    ASSERT_EQ(recorded.size(), 26u);
    walkthroughwindow *w = open();
    ASSERT_TRUE(w);
    for (const quintora::help::HotSpot &spot : quintora::help::placedHotSpots(recorded)) {
        WalkthroughOval *o = w->oval(spot.oval);
        ASSERT_TRUE(o);
        // An oval's centre must be within half a pixel of its recorded centre, and the whole oval
        // must lie inside its picture.
        const QPointF centre = QRectF(o->geometry()).center();
        EXPECT_LE(std::abs(centre.x() - spot.centre.x()), 0.5) << spot.oval.toStdString();
        EXPECT_LE(std::abs(centre.y() - spot.centre.y()), 0.5) << spot.oval.toStdString();
        EXPECT_TRUE(o->parentWidget()->rect().contains(o->geometry())) << spot.oval.toStdString();
        // Visible within the window, not under the description panel.
        const QRect inWindow(o->mapTo(w, QPoint(0, 0)), o->size());
        EXPECT_TRUE(QRect(0, 41, 797, 529).contains(inWindow)) << spot.oval.toStdString();
    }
}

TEST_F(Walkthrough, BackgroundFollowsTheAppearanceAndTextsStayLegible)
{
    const struct {
        bool dark;
        QColor background;
    } cases[] = {{false, QColor(255, 255, 255)}, {true, QColor(41, 36, 48)}};
    walkthroughwindow *w = open();
    ASSERT_TRUE(w);
    for (const auto &c : cases) {
        QApplication::setPalette(c.dark ? quintora::darkDesktopPalette() : QPalette());
        for (int page : {0, 1}) {
            w->PagePanel1->setCurrentIndex(page);
            // The pixel checks cover the window's background, the band, the description panel on
            // the right and the instruction line, on both pages and in both appearances.
            const QImage shot = w->grab().toImage();
            EXPECT_EQ(QColor(shot.pixel(1, 300)), c.background) << c.dark;
            EXPECT_EQ(QColor(shot.pixel(600, 10)), QColor(0, 64, 128)) << c.dark;
            // The description panel and the instruction line are white, their text black.
            EXPECT_EQ(QColor(shot.pixel(1035, 300)), QColor(255, 255, 255)) << c.dark;
            EXPECT_EQ(QColor(shot.pixel(24, 55)), QColor(255, 255, 255)) << c.dark;
            QLabel *heading = page == 0 ? w->maindescriptiontext : w->maindescriptiontext1;
            EXPECT_EQ(heading->palette().color(QPalette::WindowText), kBlack);
            EXPECT_TRUE(fits(page == 0 ? w->Label3 : w->Label4));
            EXPECT_TRUE(fits(heading));
            // Ovals are orange, and black under the pointer, in both appearances.
            WalkthroughOval *o = w->ovals[page == 0 ? 0 : 20];
            const QPoint centre = o->mapTo(w, o->rect().center());
            EXPECT_EQ(QColor(shot.pixel(centre)), kOrange) << c.dark;
            pointTo(w, o);
            // `pixelAt` grabs again after the move, so it sees the black fill under the pointer.
            EXPECT_EQ(pixelAt(w, centre), kBlack) << c.dark;
            pointAway(w);
        }
    }
}

// ---- quick start ----

TEST_F(QuickStart, StepsThroughThePagesAndBack)
{
    quickstarttutorial *t = open();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->windowTitle(), "Quick Start Tutorial");
    // The quick start is a tool window of fixed size with seven stacked pages: six shown in turn
    // and one more used once it is finished.
    EXPECT_EQ(t->windowType(), Qt::Tool);
    EXPECT_EQ(t->size(), QSize(482, 431));
    EXPECT_EQ(t->minimumSize(), t->maximumSize());
    EXPECT_EQ(t->PagePanel1->geometry(), QRect(0, 30, 482, 347));
    EXPECT_EQ(t->PagePanel1->count(), 7);
    EXPECT_EQ(t->PushButton1->width(), 80);
    EXPECT_EQ(t->PushButton2->width(), 80);
    EXPECT_FALSE(t->PushButton1->isDefault());
    expectState(t, 0, false, "Next");

    const char *titles[] = {"Welcome", "Importing Backgrounds", "Using Quick Layout", "Quick Layout Icons",
                            "Calibrating Position Numbers", "Exporting a PDF \xE2\x80\x94 then you're done!"};
    // Five "Next" clicks lead to page 5, whose button reads "Close"; going back, "Previous" is
    // disabled again at page 0.
    for (int p = 1; p <= 5; ++p) {
        QTest::mouseClick(t->PushButton1, Qt::LeftButton);
        expectState(t, p, true, p == 5 ? "Close" : "Next");
        EXPECT_EQ(t->titleofhelp->text(), QString::fromUtf8(titles[p]));
    }
    for (int p = 4; p >= 0; --p) {
        QTest::mouseClick(t->PushButton2, Qt::LeftButton);
        expectState(t, p, p > 0, "Next");
        EXPECT_EQ(t->titleofhelp->text(), QString::fromUtf8(titles[p]));
    }

    // "Close" on the last page hides it; the next showing starts at "Welcome".
    for (int p = 1; p <= 6; ++p)
        QTest::mouseClick(t->PushButton1, Qt::LeftButton);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(quickstarttutorial::existing(), t);
    EXPECT_EQ(t->PagePanel1->currentIndex(), quickstarttutorial::kFinishedPage);
    EXPECT_EQ(t->titleofhelp->text(), QString::fromUtf8(titles[5]));
    // Showing it again returns the same object, reset to "Welcome".
    ASSERT_EQ(open(), t);
    EXPECT_TRUE(t->isVisible());
    expectState(t, 0, false, "Next");
}

TEST_F(QuickStart, ActivationKeepsThePageAndShowingAgainResetsIt)
{
    quickstarttutorial *t = open();
    ASSERT_TRUE(t);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t));
    // Two "Next" clicks lead to page 2, "Using Quick Layout".
    QTest::mouseClick(t->PushButton1, Qt::LeftButton);
    QTest::mouseClick(t->PushButton1, Qt::LeftButton);
    // The user works in another window between steps and comes back.
    QWidget other;
    other.show();
    // Activating another window and coming back, then opening again while the tutorial is still
    // visible, keeps page 2.
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(t);
    open();
    expectState(t, 2, true, "Next");
    // Hidden from a middle page, it starts again at the first.
    t->hide();
    open();
    expectState(t, 0, false, "Next");
}

TEST_F(QuickStart, ShowMoreHandsOverToTheHelpWindowAtItsTopic)
{
    for (const bool helpOpen : {false, true}) {
        // On the second round the help window is already showing topic 9 before the hand-over.
        if (helpOpen)
            helpwindowprime::showTopic(9);
        quickstarttutorial *t = open();
        ASSERT_TRUE(t);
        // The hand-over button is checked on page 5.
        for (int p = 1; p <= 5; ++p)
            QTest::mouseClick(t->PushButton1, Qt::LeftButton);
        EXPECT_EQ(t->PushButton3->text(), "Show more Help Files and Examples");
        EXPECT_EQ(t->PushButton3->width(), 268);
        QTest::mouseClick(t->PushButton3, Qt::LeftButton);
        EXPECT_FALSE(t->isVisible());
        helpwindowprime *help = helpwindowprime::existing();
        ASSERT_TRUE(help);
        EXPECT_TRUE(help->isVisible());
        // A help window that is already open keeps its topic 9; one opened by the hand-over starts
        // at topic 0 and shows that topic's title.
        EXPECT_EQ(help->helppanel->currentIndex(), helpOpen ? 9 : 0) << helpOpen;
        EXPECT_EQ(help->titleofhelp->text(), quintora::help::topicTitles().at(helpOpen ? 9 : 0)) << helpOpen;
        // The tutorial comes back at "Welcome".
        ASSERT_EQ(open(), t);
        expectState(t, 0, false, "Next");
        delete helpwindowprime::existing();
        settle();
    }
}

TEST_F(QuickStart, CtrlWAndTheCloseBoxDeleteIt)
{
    quickstarttutorial *t = open();
    ASSERT_TRUE(t);
    QTest::mouseClick(t->PushButton1, Qt::LeftButton);
    // With the numbering window shown, Ctrl+W is handled through the menu's Close Window, which
    // deletes the tutorial.
    numbering::instance()->show();   // its menu bar's Ctrl+W reaches every window as well
    QApplication::setActiveWindow(t);
    EXPECT_TRUE(quintora::menus::canHandle(QStringLiteral("FileCloseWindow"), t));
    quintora::test::pressCtrlW(t);
    settle();
    EXPECT_FALSE(quickstarttutorial::existing());
    t = open();
    ASSERT_TRUE(t);
    expectState(t, 0, false, "Next");
    // Without a menu bar in reach, the key itself closes it.
    numbering::instance()->hide();
    // Ctrl+W is pressed with PushButton1 given as the target widget.
    quintora::test::pressCtrlW(t, t->PushButton1);
    settle();
    EXPECT_FALSE(quickstarttutorial::existing());
    t = open();
    t->close();
    settle();
    EXPECT_FALSE(quickstarttutorial::existing());
}

TEST_F(QuickStart, OnlyTheArrowsReactToThePointer)
{
    quickstarttutorial *t = open();
    ASSERT_TRUE(t);
    // Three "Next" clicks lead to page 3, "Quick Layout Icons", where the two arrows are.
    for (int p = 1; p <= 3; ++p)
        QTest::mouseClick(t->PushButton1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t));
    struct Case {
        quintora::PictureBox *arrow;
        const char *outside, *inside;
    };
    // Canvas10 is the left arrow and Canvas9 the right. Hovering swaps the light picture for the
    // dark one, a click keeps the dark one, and moving the pointer to 400, 100 brings the light
    // one back.
    for (const Case &c : {Case{t->Canvas10, "leftarrowlight", "leftarrowdark"}, Case{t->Canvas9, "rightarrowlight", "rightarrowdark"}}) {
        EXPECT_EQ(c.arrow->pictureName(), c.outside);
        QTest::mouseMove(t, c.arrow->mapTo(t, c.arrow->rect().center()));
        EXPECT_EQ(c.arrow->pictureName(), c.inside);
        QTest::mouseClick(c.arrow, Qt::LeftButton);
        EXPECT_EQ(c.arrow->pictureName(), c.inside);
        QTest::mouseMove(t, QPoint(400, 100));
        EXPECT_EQ(c.arrow->pictureName(), c.outside);
    }
    // Each arrow's picture is drawn at a non-empty size within its box.
    for (quintora::PictureBox *arrow : {t->Canvas9, t->Canvas10}) {
        const QSizeF drawn = arrow->drawnSize();
        EXPECT_TRUE(!drawn.isEmpty() && drawn.width() <= arrow->width() && drawn.height() <= arrow->height())
            << arrow->objectName().toStdString();
    }
    // Clicking the arrows didn't turn the page, which is still 3.
    expectState(t, 3, true, "Next");
    EXPECT_EQ(t->element("positionlargetext1")->property("text").toString(), "Position 8");
}

TEST_F(QuickStart, PagesShowTheirTextsAndPicturesWholeInBothAppearances)
{
    // Grabs of our windows follow the appearance; the exported page and the icons do not.
    const struct {
        // `grabbed` marks pictures that come in a separate dark version; the others keep one
        // picture in both appearances.
        int page;
        const char *name, *picture;
        QSize size;
        bool grabbed;
    } pictures[] = {
        {1, "Canvas1", "pdfexample2", {273, 345}, false},
        {1, "Canvas2", "toolbar64_ImportBackground", {95, 69}, true},
        {2, "Canvas3", "quicklayouthelp", {405, 290}, true},
        {3, "Canvas4", "zoominlight", {32, 30}, false},
        {3, "Canvas5", "zoomoutlight", {32, 30}, false},
        {3, "Canvas6", "gridoff", {32, 30}, false},
        {3, "Canvas8", "backgroundon", {32, 30}, false},
        {3, "Canvas7", "pagesetupminilight", {32, 30}, false},
        {4, "Canvas11", "howtopositionnumber", {325, 120}, true},
        {5, "Canvas12", "toolbar64_Export", {64, 64}, true},
    };
    // Rows are padded with null pointers up to five entries, and the null entries are skipped
    // below.
    const char *labels[][5] = {
        {"Label1", "Label15", "Label16"}, {"Label2"}, {"Label3"},
        {"Label9", "Label4", "Label5", "Label6", "Label7"}, {"Label11", "Label12"}, {"Label13", "Label14"},
    };
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? quintora::darkDesktopPalette() : QPalette());
        quickstarttutorial *t = open();
        ASSERT_TRUE(t);
        for (const auto &p : pictures) {
            auto *canvas = qobject_cast<quintora::PictureBox *>(t->element(QString::fromLatin1(p.name)));
            ASSERT_TRUE(canvas) << p.name;
            EXPECT_EQ(canvas->parentWidget(), t->PagePanel1->widget(p.page)) << p.name;
            EXPECT_EQ(canvas->pictureName(), p.picture);
            EXPECT_EQ(canvas->size(), p.size) << p.name;
            // Every picture loads and is drawn whole inside its box.
            const QString expected = QStringLiteral(":/images/%1%2.png").arg(QLatin1String(p.picture), dark && p.grabbed ? "_dark" : "");
            EXPECT_EQ(canvas->resource(), expected) << p.name;
            EXPECT_TRUE(QFile::exists(expected)) << p.name;
            const QSizeF drawn = canvas->drawnSize();
            EXPECT_FALSE(drawn.isEmpty()) << p.name;
            EXPECT_TRUE(drawn.width() <= p.size.width() && drawn.height() <= p.size.height()) << p.name;
            // Pictures made for these boxes fill them (the icons of page 3 keep their own size).
            if (p.page != 3)
                EXPECT_TRUE(drawn.width() >= 0.9 * p.size.width() || drawn.height() >= 0.9 * p.size.height()) << p.name;
        }
        // Only the six content pages are checked; the finished page is left out.
        for (int page = 0; page < 6; ++page) {
            QWidget *widget = t->PagePanel1->widget(page);
            for (const char *name : labels[page]) {
                if (!name)
                    continue;
                auto *label = qobject_cast<QLabel *>(t->element(QString::fromLatin1(name)));
                ASSERT_TRUE(label) << name;
                EXPECT_EQ(label->parentWidget(), widget) << name;
                EXPECT_EQ(label->text(), quickText(page, QString::fromLatin1(name))) << name;
                EXPECT_EQ(label->palette().color(QPalette::WindowText), kBlack) << name;
                EXPECT_TRUE(fits(label));
            }
            // Label2 and Canvas2 are exempt from the overlap check only against each other.
            expectNoOverlap(widget, {"Label2", "Canvas2"});
            // Each page's children must lie within the stacked panel's rect.
            EXPECT_TRUE(t->PagePanel1->rect().contains(widget->childrenRect())) << page;
        }
        // These labels, missing from the table above, must still show their whole text.
        for (const char *name : {"Label8", "Label10", "positionlargetext1"})
            EXPECT_TRUE(fits(qobject_cast<QLabel *>(t->element(QString::fromLatin1(name)))));
        // The import button's picture lies in the empty lines the text leaves for it.
        auto *steps = qobject_cast<QLabel *>(t->element("Label2"));
        const QFontMetrics metrics(steps->font());
        // The text before the first blank gap is measured wrapped at the label's width, in a 10000
        // px tall box so nothing is cut off. If it measures 48 px and the label sits at y 20, the
        // icon must start at 68 or lower and end within seven line spacings of that.
        const QString before = steps->text().section("\n\n\n", 0, 0);
        const int gapTop = steps->y() + metrics.boundingRect(QRect(0, 0, steps->width(), 10000), Qt::TextWordWrap, before).height();
        const QRect icon = t->element("Canvas2")->geometry();
        EXPECT_GE(icon.top(), gapTop);
        EXPECT_LE(icon.bottom(), gapTop + 7 * metrics.lineSpacing());

        // The pages are white in both appearances; the window is white when opened light.
        t->PagePanel1->setCurrentIndex(0);
        const QImage shot = t->grab().toImage();
        // The page stays white and the band keeps its colour, while the window area near the
        // bottom follows the appearance the window was opened in.
        EXPECT_EQ(QColor(shot.pixel(470, 300)), QColor(255, 255, 255)) << dark;
        EXPECT_EQ(QColor(shot.pixel(300, 15)), QColor(0, 64, 128)) << dark;
        EXPECT_EQ(QColor(shot.pixel(10, 420)), dark ? quintora::darkDesktopPalette().color(QPalette::Window) : QColor(255, 255, 255)) << dark;
        // Each appearance gets a fresh window, so the next `open()` builds it under the new
        // palette.
        delete t;
        settle();
    }

    // Opened light, it stays white after a switch to dark.
    QApplication::setPalette(QPalette());
    quickstarttutorial *t = open();
    // The window keeps the white it got when opened light after the switch to dark; `TearDown`
    // deletes it.
    QApplication::setPalette(quintora::darkDesktopPalette());
    EXPECT_EQ(QColor(t->grab().toImage().pixel(10, 420)), QColor(255, 255, 255));
}
