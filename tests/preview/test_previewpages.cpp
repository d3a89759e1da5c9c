// The preview's pages as plain values: page counts, captions, the number each page shows, the
// document size label and the resolution rows.
#include "preview/previewpages.h"
#include "jobfile/backgroundimport.h"
#include "preview/previewscene.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace quintora;

// previewPageCount takes no copies and counts the values of the run. For example, 1 to 10 by 3
// visits 1, 4, 7 and 10, so 4 pages, and 1 to 9 by 2 visits 1, 3, 5, 7 and 9, so 5. A span of 1e12
// stops at MaxPreviewPages.
TEST(PreviewPages, CountsTheNumbersOfTheRunWhateverTheCopies)
{
    struct Case { double start, end, increment; CountDirection direction; int pages; };
    const Case cases[] = {
        {1, 500, 1, CountDirection::Up, 500},
        {1, 10, 3, CountDirection::Up, 4},
        {1, 9, 2, CountDirection::Up, 5},
        {500, 1, 1, CountDirection::Down, 500},
        {7, 7, 1, CountDirection::Up, 1},
        {40000001, 40000010, 1, CountDirection::Up, 10},   // exact, not collapsed to single precision
        {1, 500, 0, CountDirection::Up, 500},              // an empty increment counts as 1
        {1, 500, 0.5, CountDirection::Up, 500},
        {10, 1, 1, CountDirection::Up, 8},                 // a direction at odds with the fields: the span's size
        {1, 1e12, 1, CountDirection::Up, MaxPreviewPages}, // the scroll bar's limit
    };
    for (const Case &c : cases)
        EXPECT_EQ(previewPageCount(c.start, c.end, c.increment, c.direction), c.pages)
            << c.start << " " << c.end << " " << c.increment;
}

// With c copies, page n names printed pages (n-1)*c+1 to n*c, so 3 copies on page 2 give 4 - 6.
// One, zero or negative copies give the page alone, and 2.7 copies act as 2: (5-1)*2+1 = 9 to 5*2
// = 10. The last row needs arithmetic wider than int, since 2147483647 * 1000 = 2147483647000.
TEST(PreviewPages, CaptionNamesThePrintedPagesOfTheNumber)
{
    struct Case { double copies; int page; const char *caption; };
    const Case cases[] = {
        {3, 2, "Page: 4 - 6"}, {3, 1, "Page: 1 - 3"}, {1, 2, "Page: 2"}, {0, 2, "Page: 2"},
        {2.7, 5, "Page: 9 - 10"}, {-4, 3, "Page: 3"}, {1000, 2147483647, "Page: 2147483646001 - 2147483647000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(previewPageCaption(c.copies, c.page), QString::fromLatin1(c.caption));
}

// Sizes are in points, 72 to the inch, so 612 x 792 is 8.5 x 11.0. The third argument picks inches
// (0) or centimetres (1): 595.2756 / 72 * 2.54 is 21.0. A square page counts as wide, and 36
// points shows as .5 with no leading zero.
TEST(PreviewPages, DocumentSizeLabel)
{
    EXPECT_EQ(previewDocumentSize(612, 792, 0), "8.5 x 11.0 inches, tall");
    EXPECT_EQ(previewDocumentSize(792, 612, 0), "11.0 x 8.5 inches, wide");
    EXPECT_EQ(previewDocumentSize(500, 500, 0), "6.9 x 6.9 inches, wide");
    EXPECT_EQ(previewDocumentSize(595.2756f, 841.8898f, 1), "21.0 x 29.7 cm, tall");
    EXPECT_EQ(previewDocumentSize(36, 36, 0), ".5 x .5 inches, wide");
}

// Twelve fixed rows run from 72 to 2400, and a 13th repeats the current resolution. 300 maps to
// its fixed row 3, but 144 has no fixed row and maps to the appended row 12, which
// previewResolutionOfRow does not resolve.
TEST(PreviewPages, ResolutionRowsEndWithTheCurrentResolution)
{
    const QStringList rows = previewResolutionRows(300);
    ASSERT_EQ(rows.size(), 13);
    EXPECT_EQ(rows.first(), "72");
    EXPECT_EQ(rows[11], "2400");
    EXPECT_EQ(rows.last(), "300");
    EXPECT_EQ(previewResolutionRow(300), 3);
    EXPECT_EQ(previewResolutionRow(144), 12);
    EXPECT_EQ(previewResolutionRows(144).last(), "144");
    EXPECT_EQ(previewResolutionOfRow(5), 600);
    EXPECT_FALSE(previewResolutionOfRow(12));
}

namespace {

// With the prefix and leading zeros off, the expected texts are the bare numbers.
PreviewPage plainPage()
{
    PreviewPage page;
    NumberingOptions &o = page.job.options;
    o.prefixOn = false;
    o.leadingZeros = false;
    return page;
}

// Each call starts a new preview number-text run, so repeated calls on a random or shuffled job
// can draw new values.
QString textOf(const PreviewPage &page, int row)
{
    return previewTexts(page, beginNumberText(page.job, NumberTextUser::Preview))[row];
}

} // namespace

// Up from 100 by 5, page 3 is 100 + 2*5 = 110, and counting down it is 100 - 10 = 90. Page 5 of a
// run from 1 plus an add of 10 gives 15. digitsRow 3 pads 7 to four digits, while 12345 is longer
// and stays whole. Page 4 from 123456789 must be exactly 123456789 + 3. Letters wrap after Z at
// page 27, ignore the add of 3, and follow the page even when the run counts down.
TEST(PreviewNumberValues, EachPageShowsItsNumberOfTheRun)
{
    struct Case {
        const char *what;
        double start, end, increment;
        CountDirection direction;
        NumberType type;
        int digitsRow;   // -1: leading zeros off
        int page;
        double add;
        const char *text;
    };
    const Case cases[] = {
        {"up from 100 by 5", 100, 500, 5, CountDirection::Up, NumberType::Standard, -1, 3, 0, "110"},
        {"down from 100 by 5", 100, 1, 5, CountDirection::Down, NumberType::Standard, -1, 3, 0, "90"},
        {"add value", 1, 500, 1, CountDirection::Up, NumberType::Standard, -1, 5, 10, "15"},
        {"four digits", 7, 500, 1, CountDirection::Up, NumberType::Standard, 3, 1, 0, "0007"},
        {"longer than the mask", 12345, 99999, 1, CountDirection::Up, NumberType::Standard, 3, 1, 0, "12345"},
        {"exact start", 123456789, 999999999, 1, CountDirection::Up, NumberType::Standard, -1, 1, 0, "123456789"},
        {"exact page 4", 123456789, 999999999, 1, CountDirection::Up, NumberType::Standard, -1, 4, 0, "123456792"},
        {"ABCD page 1", 1, 500, 1, CountDirection::Up, NumberType::UpperLetters, -1, 1, 3, "A"},
        {"ABCD page 26", 1, 500, 1, CountDirection::Up, NumberType::UpperLetters, -1, 26, 0, "Z"},
        {"ABCD page 27", 1, 500, 1, CountDirection::Up, NumberType::UpperLetters, -1, 27, 0, "A"},
        {"abcd page 2 counting down", 500, 1, 1, CountDirection::Down, NumberType::LowerLetters, -1, 2, 0, "b"},
    };
    for (const Case &c : cases) {
        PreviewPage page = plainPage();
        NumberingOptions &o = page.job.options;
        o.start = c.start;
        o.end = c.end;
        o.increment = c.increment;
        o.direction = c.direction;
        o.type = c.type;
        o.leadingZeros = c.digitsRow >= 0;
        o.digitsRow = c.digitsRow;
        o.copies = 3;   // copies never change a page's numbers
        page.page = c.page;
        // The add goes on position 4, the row that textOf reads back.
        page.job.positions[4].add = c.add;
        EXPECT_EQ(textOf(page, 4), QString::fromLatin1(c.text)) << c.what;
    }
}

// Of five entries, page 4 shows e4 on row 0, but row 1, with an add of 1, reaches past the table
// and gets the unavailable text, as does page 5 and any page once the table is not imported. Check
// mode puts the prefix and suffix on even rows only, and showPositions labels row n as Position
// n+1, up to row 127.
TEST(PreviewNumberValues, VariableDataCheckModeAndPositionLabels)
{
    PreviewPage page = plainPage();
    page.job.options.type = NumberType::VariableData;
    page.job.variableData.imported = true;
    page.job.variableData.entries = VariableDataTable::fromStrings({"e0", "e1", "e2", "e3", "e4"});
    page.job.variableData.count = 5;
    page.page = 4;
    page.job.positions[1].add = 1;
    EXPECT_EQ(textOf(page, 0), "e4");
    EXPECT_EQ(textOf(page, 1), "Variable Data Unavailable");
    page.page = 5;
    EXPECT_EQ(textOf(page, 0), "Variable Data Unavailable");
    page.job.variableData.imported = false;
    page.page = 1;
    EXPECT_EQ(textOf(page, 0), "Variable Data Unavailable");

    PreviewPage check = plainPage();
    check.job.options.type = NumberType::CheckMode;
    check.job.options.prefix = "A";
    check.job.options.suffix = "C";
    for (int row : {0, 2, 4})
        EXPECT_EQ(textOf(check, row), "A1C") << row;
    for (int row : {1, 3, 5})
        EXPECT_EQ(textOf(check, row), "1") << row;

    check.showPositions = true;
    EXPECT_EQ(textOf(check, 6), "Position 7");
    EXPECT_EQ(textOf(check, 127), "Position 128");
}

// Random values stay within start to end plus the add, 101 to 106, whichever end is larger, and 50
// fresh runs sample the draw. A shuffled run to 10 by 2 holds only 1, 3, 5, 7 and 9, and each of
// its five pages must show one of them on every repaint.
TEST(PreviewNumberValues, RandomAndShuffleStayInsideTheRun)
{
    for (auto [start, end] : {std::pair{1.0, 6.0}, std::pair{6.0, 1.0}}) {
        PreviewPage page = plainPage();
        page.job.options.type = NumberType::Random;
        page.job.options.start = start;
        page.job.options.end = end;
        page.job.positions[2].add = 100;
        for (int repaint = 0; repaint < 50; ++repaint) {
            const int value = textOf(page, 2).toInt();
            EXPECT_GE(value, 101);
            EXPECT_LE(value, 106);
        }
    }
    PreviewPage page = plainPage();
    page.job.options.type = NumberType::Shuffle;
    page.job.options.end = 10;
    page.job.options.increment = 2;
    const QSet<QString> run = {"1", "3", "5", "7", "9"};
    for (int v = 1; v <= 5; ++v) {
        page.page = v;
        for (int repaint = 0; repaint < 10; ++repaint)
            EXPECT_TRUE(run.contains(textOf(page, 0))) << "page " << v;
    }
}

// A letter page on a 693 x 668 canvas fits the 593-pixel height: scale is 593 / 792, which is
// 53.91 pixels per inch, so 612 points become 458.2 pixels. The page rectangle is about two pixels
// larger each way, and origin.y stays 17 on a taller canvas. fitWidth is the canvas width less 50
// for 693 and 801 but 750 for 1000, giving the wide page 612 * 750 / 792 = 579.5 pixels of height.
TEST(PreviewFrame, FitsThePageAsTheFiguresGive)
{
    const PreviewView letter = previewView(693, 668, 612, 792);
    EXPECT_EQ(letter.shape, PreviewView::Shape::Portrait);
    EXPECT_DOUBLE_EQ(letter.fitHeight, 593);
    EXPECT_DOUBLE_EQ(letter.fitWidth, 643);
    EXPECT_NEAR(letter.pixelWidth, 458.2, 0.05);
    EXPECT_NEAR(letter.scale * 72, 53.91, 0.005);
    EXPECT_NEAR(letter.origin.x(), 120.4, 0.05);
    EXPECT_DOUBLE_EQ(letter.origin.y(), 17);
    EXPECT_EQ(letter.pageRect().size(), QSizeF(460, 595));
    EXPECT_DOUBLE_EQ(previewView(693, 1400, 612, 792).origin.y(), 17);

    const PreviewView wide = previewView(1000, 700, 792, 612);
    EXPECT_DOUBLE_EQ(wide.fitWidth, 750);
    EXPECT_NEAR(wide.pixelHeight, 579.5, 0.05);
    EXPECT_NEAR(wide.origin.x(), 128, 0.05);
    EXPECT_NEAR(wide.origin.y(), 49.2, 0.05);
    EXPECT_DOUBLE_EQ(previewView(801, 700, 792, 612).fitWidth, 751);

    for (QSize canvas : {QSize(693, 668), QSize(1500, 1000)}) {
        const PreviewView square = previewView(canvas.width(), canvas.height(), 400, 400);
        EXPECT_EQ(square.pageRect().size(), QSizeF(527, 527));
    }
    // Degenerate pages draw no page and divide by nothing.
    for (auto [w, h] : {std::pair{0.0f, 0.0f}, std::pair{0.0f, 792.0f}, std::pair{-5.0f, 300.0f}, std::pair{612.0f, 0.0f}})
        EXPECT_FALSE(previewView(693, 668, w, h).drawable()) << w << " x " << h;
    EXPECT_FALSE(previewView(40, 60, 612, 792).drawable());
}

// k is pixels per point for the letter view. A 2550 x 3300 image at 300 dpi is 612 x 792 points,
// so 612 * k = 458.2 gives 458 and 792 * k gives 593, and at 600 dpi both halve. 71 dpi must size
// like 72, and a k of 0 gives an empty size.
TEST(PreviewFrame, BackgroundSizeAtTheResolution)
{
    const double k = 593.0 / 792.0;
    EXPECT_EQ(previewBackgroundSize({2550, 3300}, 300, k), QSize(458, 593));
    EXPECT_EQ(previewBackgroundSize({2550, 3300}, 600, k), QSize(229, 296));
    EXPECT_EQ(previewBackgroundSize({2550, 3300}, 71, k), previewBackgroundSize({2550, 3300}, 72, k));
    EXPECT_TRUE(previewBackgroundSize({2, 2}, 2400, k).isEmpty());   // under one pixel: not drawn
    EXPECT_TRUE(previewBackgroundSize({2550, 3300}, 300, 0).isEmpty());

    // A uniform red source must stay red at the centre of every scaled copy, including 700 x 906,
    // which is larger than the view size.
    QImage source(2550, 3300, QImage::Format_RGB32);
    source.fill(Qt::red);
    const BackgroundLevels levels(source);
    for (QSize target : {QSize(458, 593), QSize(700, 906), QSize(229, 296)}) {
        const QImage scaled = levels.scaled(target, QRect(QPoint(0, 0), target));
        EXPECT_EQ(scaled.size(), target);
        EXPECT_EQ(QColor(scaled.pixel(target.width() / 2, target.height() / 2)), QColor(Qt::red));
    }
}
