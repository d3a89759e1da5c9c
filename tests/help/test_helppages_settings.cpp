// Help pages 0 to 15 (where numbers go, backgrounds, the numbering settings): what each page says,
// its quoted texts, its named elements in their places, its pictures, and the white page in both
// appearances.

#include "help/helppages.h"
#include "help/helptexts.h"
#include "help/helpwindowprime.h"
#include "support/testhelpers.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>

#include <gtest/gtest.h>

using quintora::help::PageElement;

namespace {

// Origin of every help page inside the window. Page-relative geometry plus this offset gives
// window coordinates, so a list number at page x 17 lands at window x 260.
constexpr QPoint kPanelCorner(243, 41);


// Each test may leave a help window open or the dark palette set. TearDown removes both so the
// next test starts with no window and the default appearance.
class HelpSettingsPages : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so this is harmless when no window is open.
        delete helpwindowprime::existing();
        // Runs pending deleteLater deletions now, so no half-deleted help object survives into the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The appearance tests switch the application to the dark palette; this puts the default
        // one back.
        QApplication::setPalette(QPalette());
    }
};

// Everything a page says, element after element.
QString pageText(int page)
{
    // Only Text elements count, joined by newlines. Picture elements add nothing, so a page made
    // only of pictures gives an empty string.
    QStringList texts;
    for (const PageElement &e : quintora::help::pageElements(page))
        if (e.kind == PageElement::Kind::Text)
            texts << e.text;
    return texts.join(QLatin1Char('\n'));
}

// Largest difference of any single red, green or blue channel over all pixels; alpha is ignored.
// Differing sizes return the maximum 255, so a caller's small tolerance always fails. Example:
// white (255,255,255) against (250,252,255) gives 5.
int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// Looks up a label by object name among the direct children of the page at index `page` in the
// stacked panel. A label nested deeper is not found, and a missing one gives null, which callers
// assert on before use.
QLabel *element(helpwindowprime *w, int page, const QString &name)
{
    return w->helppanel->widget(page)->findChild<QLabel *>(name, Qt::FindDirectChildrenOnly);
}

} // namespace

// Each fact must be found after the start of the one before it, so a fact listed twice needs two
// separate occurrences. Page 1 needs "inches or cm" twice and page 11 needs "loops" twice. Pages
// 0, 12 and 14 are not listed here.
TEST_F(HelpSettingsPages, EachPageMakesItsPointsInOrder)
{
    struct Case {
        int page;
        std::vector<const char16_t *> facts;   // each found after the one before
    };
    const Case cases[] = {
        {1, {u"position data tab", u"128", u"1)", u"left edge", u"inches or cm", u"2)", u"top edge", u"inches or cm",
             u"tall", u"landscape (wide)"}},
        {2, {u"same pass", u"\"Import Background\" button", u"\"Import Background\" in the File menu", u"Important:",
             u"PDF", u"best quality", u"smallest file size", u"best performance", u"Very Important:", u"TIFF, JPEG, GIF",
             u"preferences", u"\"Graphic Settings\" tab", u"skewed", u"Still Important:", u"three-page PDF",
             u"1, 2, 3, 1, 2, 3, 1, 2, 3", u"pages 1 to 9"}},
        {3, {u"Background Settings\n\n", u"horizontally or vertically", u"offset", u"inches or centimetres",
             u"GIF, TIFF or JPEG", u"DPI", u"correct scale"}},
        {4, {u"start and end number of position one", u"basic numbering tab", u"\"1\"", u"\"100\"", u"every other position",
             u"Adding 100 to position two", u"by 100", u"Adding 200 to position three", u"by 200", u"and so forth",
             u"Try it - ", u"Position 1 starts at 1 and ends at 100", u"position 6", u"added to both"}},
        {5, {u"\u20181\u2019", u"1, 2, 3, 4, 5 \u2026", u"skips the numbers in between",
             u"\u20182\u2019 gives 1, 3, 5, 7, 9 \u2026", u"\u20183\u2019 gives 1, 4, 7, 10, 13 \u2026"}},
        {6, {u"how many times each number repeats", u"\u20181\u2019 gives 1, 2, 3, 4, 5 \u2026",
             u"\u20182\u2019 gives 1, 1, 2, 2, 3, 3, 4, 4, 5, 5",
             u"\u20183\u2019 gives 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5 \u2026"}},
        {7, {u"check box", u"2500 raffle tickets", u"\"No. 0001\"", u"\"No. 25\"", u"1.   Zero gives \"No. 25\"",
             u"2.   Two gives \"No. 25\"", u"3.   Three gives \"No. 025\"", u"4.   Four gives \"No. 0025\"",
             u"5.   Five gives \"No. 00025\""}},
        {8, {u"advanced numbering tab", u"default value is zero", u"check box", u"background image", u"skipped page"}},
        {9, {u"intersection of the x and y axis", u"6th column of the positions data", u"centre or right",
             u"same manner"}},
        {10, {u"Type Options\n\n", u"1.", u"Font:", u"every font installed", u"2.", u"Text Orientation:",
              u"Left, centre or right", u"3.", u"Size:", u"Points are chosen by default", u"points, picas, inches and centimetres",
              u"4.", u"Prefix: \"No. \"", u"Uncheck the check box", u"after the prefix", u"5.", u"Suffix: Off by default",
              u"check box", u"before the suffix", u"New in version Quintora 5.5 \u2014 Multiple Fonts", u"features menu",
              u"\"other tab\"", u"position data tab", u"\"Override Font\"", u"\"No\"", u"master font"}},
        {11, {u"Types of Numbering\n\n", u"1.", u"Standard:", u"incremented and/or duplicated", u"2.", u"Shuffle:",
              u"randomly between position one's start and end number", u"3.", u"Random:", u"MAY come more than once",
              u"4.", u"ABCD:", u"A to Z", u"loops", u"5.", u"abcd:", u"a to z", u"loops", u"6.", u"Variable Data:",
              u"CSV file", u"MUST be in the second column", u".csv file"}},
        {13, {u"list of dates", u"start date", u"end date", u"variable data", u"Enter a start date and an end date",
              u"date format", u"\"Generate List\"", u"preview list is correct", u"\"Import Data into Variable Data\""}},
        {15, {u"pair of numbers", u"red, green and blue", u"above and to the left", u"odd positions (1, 3, 5",
              u"MICR part", u"even positions (2, 4, 6", u"single cheque number", u"Check mode MUST be selected",
              u"MICR font", u"\"Scale/Other\" tab", u"MICR Settings Window", u"cheque number (positions 2, 4, 6)",
              u"font menu", u"\"Text Settings\" tab"}},
    };
    // One page text is built per case and searched from its start.
    for (const Case &c : cases) {
        const QString text = pageText(c.page);
        qsizetype from = 0;
        for (const char16_t *fact : c.facts) {
            // A fact that is not found leaves `from` where it was, so the remaining facts are
            // still checked and each missing one is reported separately.
            const qsizetype at = text.indexOf(QString::fromUtf16(fact), from);
            EXPECT_GE(at, 0) << "page " << c.page << " lacks, or has out of order: " << QString::fromUtf16(fact).toStdString();
            // Advancing by one character, not by the fact's length, only orders the start
            // positions. A fact may therefore begin inside the previous match.
            if (at >= 0)
                from = at + 1;
        }
    }
    // The types page lists six types and no seventh.
    EXPECT_FALSE(pageText(11).contains(QStringLiteral("Check Mode")));
    // Pages 0 to 15 are the whole range these tests cover.
    for (int page : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
        EXPECT_EQ(pageText(page).isEmpty(), page == 0) << page;   // only the welcome page is all picture
}

// Checks two things for each quoted text. The stored table entry (looked up by window class, page
// and element name) must match the expected text whole or as a prefix. The built label must then
// show exactly the stored entry, so the table and the widgets cannot drift apart.
TEST_F(HelpSettingsPages, QuotedTextsStandAsWritten)
{
    struct Case {
        int page;
        const char *element;
        const char16_t *text;
        bool whole;   // else the text opens the element
    };
    const Case cases[] = {
        {3, "Text1", u"Background Settings\n\n", false},
        {4, "Text2",
         u"Try it - Put a number in for the add value for position 6 to see how the start and end numbers change for that "
         u"position.",
         false},
        {10, "Text1", u"Type Options\n\nQuintora allows you to change the following type settings:", true},
        {10, "Heading1", u"New in version Quintora 5.5 \u2014 Multiple Fonts", true},
        {11, "Text1", u"Types of Numbering\n\nQuintora allows you to have the following types of numbering:", true},
        {12, "Text1",
         u"Quintora can import variable data and place the data sequentially onto pages. The data must be prepared in the "
         u"following way:",
         true},
        {12, "Item1", u"The data must be placed in the B column of a spreadsheet with the first data entry starting at B1", true},
        {12, "Item2", u"There must not be any other data in any other column of the spreadsheet", true},
        {12, "Item3", u"The spreadsheet must be only two columns, an empty A column and the B column containing your data.", true},
        {12, "Item4", u"Export the file as a comma separated value file (.csv)", true},
        {12, "Text2",
         u"Import the variable data in the variable data tab in Quintora. The data will be displayed in a listview for your "
         u"review.",
         true},
        {14, "Text1",
         u"The pagesetup is now located in a tab on the left of the main window. Be sure to click \"Apply Settings\" to "
         u"change the page setup.",
         true},
    };
    helpwindowprime *w = helpwindowprime::instance();
    for (const Case &c : cases) {
        const QString expected = QString::fromUtf16(c.text);
        const QString stored = quintora::help::helpText(u"helpwindowprime", c.page, QString::fromLatin1(c.element));
        EXPECT_TRUE(c.whole ? stored == expected : stored.startsWith(expected)) << c.page << " " << c.element;
        QLabel *label = element(w, c.page, QString::fromLatin1(c.element));
        // ASSERT ends the test here, before a missing label would be dereferenced on the next
        // line.
        ASSERT_TRUE(label) << c.page << " " << c.element;
        EXPECT_EQ(label->text(), stored) << c.page << " " << c.element;
    }
}

// Compares every built label against the element table, then checks a few fixed window positions
// and the layout of the numbered lists.
TEST_F(HelpSettingsPages, ElementsStandInTheirPlacesAndListNumbersLevelWithTheirItems)
{
    helpwindowprime *w = helpwindowprime::instance();
    // Every element of the table reaches its page under its name, plain, not selectable.
    for (int page = 0; page < 16; ++page)
        for (const PageElement &e : quintora::help::pageElements(page)) {
            // Every table element, picture or text, must exist as a direct child of its page under
            // the same name.
            QLabel *label = element(w, page, e.name);
            ASSERT_TRUE(label) << page << " " << e.name.toStdString();
            if (e.kind == PageElement::Kind::Picture) {
                EXPECT_EQ(label->property("picture").toString(), e.picture);
                // Table places are page-relative; they are compared with the label geometry as it
                // stands, without adding kPanelCorner.
                EXPECT_EQ(label->geometry(), e.place) << page << " " << e.name.toStdString();
                // Pictures carry no text, so the text checks below do not apply to them.
                continue;
            }
            EXPECT_EQ(label->text(), e.text);
            // Plain text format makes quotes and anything that looks like markup show exactly as
            // written.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
            EXPECT_TRUE(label->wordWrap());
            // Text uses only two pixel sizes; the label's font must carry the size from the table.
            EXPECT_TRUE(e.pixelSize == 12 || e.pixelSize == 13) << page << " " << e.name.toStdString();
            EXPECT_EQ(label->font().pixelSize(), e.pixelSize);
        }

    // The places the pages fix, in window coordinates.
    struct Fixed {
        int page;
        const char *name;
        QRect place;
    };
    // Window coordinates. Subtracting kPanelCorner gives the page-relative place, e.g. Canvas5 at
    // (260,205) is (17,164) on its page. The sizes match the pictures' boxes, e.g. 576 by 454 for
    // "ne".
    const Fixed fixed[] = {
        {0, "oldpresscanvas", {249, 69, 576, 454}}, {4, "Canvas5", {260, 205, 552, 231}},
        {15, "Canvas1", {260, 51, 363, 397}},       {15, "Text1", {477, 220, 322, 285}},
    };
    for (const Fixed &f : fixed) {
        QLabel *label = element(w, f.page, QString::fromLatin1(f.name));
        ASSERT_TRUE(label) << f.name;
        // Label geometry is relative to its page, so adding the panel corner converts it to window
        // coordinates.
        EXPECT_EQ(label->geometry().translated(kPanelCorner), f.place) << f.page << " " << f.name;
    }
    EXPECT_EQ(element(w, 0, QStringLiteral("oldpresscanvas"))->property("picture"), "ne");
    EXPECT_EQ(element(w, 4, QStringLiteral("Canvas5"))->property("picture"), "addhelp");
    EXPECT_EQ(element(w, 15, QStringLiteral("Canvas1"))->property("picture"), "checkpair");
    // The try-it box lies on the lower strip of the Add picture.
    const QRect addPicture = element(w, 4, QStringLiteral("Canvas5"))->geometry();
    for (QWidget *control : {static_cast<QWidget *>(w->TextField1), static_cast<QWidget *>(w->startval),
                             static_cast<QWidget *>(w->endval)}) {
        EXPECT_TRUE(addPicture.contains(control->geometry())) << control->objectName().toStdString();
        // The picture spans page y 164 to 394, so QRect::center gives y 279. Every control must
        // start below that, in the lower half.
        EXPECT_GT(control->y(), addPicture.center().y());
    }

    // "1." … stand at x 260, their items further right, both first lines on one baseline.
    const std::pair<int, int> lists[] = {{10, 5}, {11, 6}, {12, 4}};
    for (const auto &[page, count] : lists)
        for (int n = 1; n <= count; ++n) {
            QLabel *number = element(w, page, QStringLiteral("Number%1").arg(n));
            QLabel *item = element(w, page, QStringLiteral("Item%1").arg(n));
            ASSERT_TRUE(number && item) << page << " " << n;
            EXPECT_EQ(number->text(), QStringLiteral("%1.").arg(n));
            // Window x 260 is page x 17.
            EXPECT_EQ(number->x() + kPanelCorner.x(), 260);
            EXPECT_EQ(number->width(), 27);
            EXPECT_EQ(number->font().pixelSize(), 12);
            // Items start 23 to 25 pixels right of their number's left edge.
            EXPECT_GE(item->x() + kPanelCorner.x(), 283);
            EXPECT_LE(item->x() + kPanelCorner.x(), 285);
            // Equal y plus ascent means equal baselines. Where the item font is 13 px and the
            // number font 12 px, the ascents differ, so the two labels need different tops.
            EXPECT_EQ(number->y() + number->fontMetrics().ascent(), item->y() + item->fontMetrics().ascent())
                << "page " << page << " item " << n;
        }
}

TEST_F(HelpSettingsPages, PagesAreWhitePaperWithBlackTextInBothAppearances)
{
    // Each round builds a fresh window under its palette, because the window is deleted at the end
    // of the round.
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? quintora::darkDesktopPalette() : QPalette());
        // Topic 3 is a text-only page, so the sampled pixels are not covered by a picture.
        helpwindowprime::showTopic(3);   // a page of text only
        helpwindowprime *w = helpwindowprime::existing();
        const QImage shot = w->grab().toImage();
        // x 239 lies just left of the page's origin at x 243. There the window background shows,
        // and it follows the palette.
        EXPECT_EQ(QColor(shot.pixel(239, 300)), dark ? QColor(41, 36, 48) : QColor(Qt::white)) << "around the page";
        // A point inside the page area; the page stays white even under the dark palette.
        EXPECT_EQ(QColor(shot.pixel(815, 530)), QColor(Qt::white)) << "the page " << dark;
        // The scan covers a 200 by 40 pixel area from the top-left corner of the page's first
        // text. A gray value below 60 there shows that dark glyphs were painted on the white page.
        const QRect text = element(w, 3, QStringLiteral("Text1"))->geometry().translated(kPanelCorner);
        int darkest = 255;
        for (int y = text.top(); y < text.top() + 40; ++y)
            for (int x = text.left(); x < text.left() + 200; ++x)
                darkest = std::min(darkest, qGray(shot.pixel(x, y)));
        EXPECT_LT(darkest, 60) << "black text on the page " << dark;
        // Fields and buttons on the pages keep their light look.
        EXPECT_EQ(w->TextField1->palette().color(QPalette::Base), QColor(Qt::white));
        // Lightness above and below one half: light button faces with dark labels in both
        // appearances.
        EXPECT_GT(w->PushButton[0]->palette().color(QPalette::Button).lightnessF(), 0.5);
        EXPECT_LT(w->PushButton[0]->palette().color(QPalette::ButtonText).lightnessF(), 0.5);
        // The fixture's TearDown then finds no window to delete.
        delete w;
    }
}

TEST_F(HelpSettingsPages, PicturesLoadInTheirAppearanceAndDrawUnscaledFromTheCorner)
{
    // The window is built once, before either palette is set. Passing in the dark round therefore
    // shows that the picture boxes reload their pictures when the palette changes on an existing
    // window.
    helpwindowprime *w = helpwindowprime::instance();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? quintora::darkDesktopPalette() : QPalette());
        for (int page = 0; page < 16; ++page)
            for (const PageElement &e : quintora::help::pageElements(page)) {
                if (e.kind != PageElement::Kind::Picture)
                    continue;
                // The picture as the named-picture source gives it for this appearance; the box
                // must show exactly this.
                const QPixmap expected = quintora::namedPicture(e.picture, dark);
                QLabel *box = element(w, page, e.name);
                ASSERT_TRUE(box);
                ASSERT_FALSE(expected.isNull()) << "no picture " << e.picture.toStdString();
                // Drawn in the appearance it paints in, at the picture's own size from the box's corner: the
                // box on white shows what the picture drawn at its corner on white shows.
                auto white = [&] {
                    QImage image(box->size(), QImage::Format_ARGB32_Premultiplied);
                    image.fill(Qt::white);
                    return image;
                };
                QImage shown = white(), own = white();
                // Renders the box and its children as they would appear on screen.
                box->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
                {
                    QPainter painter(&own);
                    painter.setRenderHint(QPainter::SmoothPixmapTransform);
                    // drawPixmap at a point draws the pixmap at its own device-independent size,
                    // with no scaling to the box.
                    painter.drawPixmap(QPoint(0, 0), expected);
                }
                // A tolerance of 8 per channel allows small blending differences while still
                // catching scaled, shifted or wrong-appearance pictures.
                EXPECT_LE(largestDifference(shown, own), 8) << e.picture.toStdString() << " dark " << dark;
                // The label must hold the very picture, not a scaled or converted copy.
                EXPECT_EQ(box->pixmap().toImage(), expected.toImage()) << e.picture.toStdString() << " dark " << dark;
            }
    }
}
