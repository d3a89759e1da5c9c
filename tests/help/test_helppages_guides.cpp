// Help pages 17 to 38 (page indices 16 to 37): the quoted texts word for word, the facts every
// rewritten text must state in order, the picture boxes, the arrangement of lists, example pages
// and question pages, and that only the two arrows of the position indicator follow the pointer.

#include "help/helppages.h"
#include "help/helpwindowprime.h"
#include "support/scripteddialogs.h"
#include "support/testhelpers.h"
#include "ui/appearance.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kFirstGuidePage = 16;
constexpr int kLastGuidePage = 37;

class GuidePages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp opens the help window at the first guide page and then fetches it through
        // existing(); if no window results, the ASSERT stops the test here, so no test body runs
        // with a null window.
        helpwindowprime::showTopic(kFirstGuidePage);
        window = helpwindowprime::existing();
        ASSERT_TRUE(window);
    }
    void TearDown() override
    {
        // Deleting the window and then flushing DeferredDelete events destroys any objects
        // scheduled with deleteLater before the next test opens its own window. Resetting the
        // application palette undoes the dark palette that the appearance test installs.
        delete helpwindowprime::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setPalette(QPalette());
    }
    // Page indices are zero-based, matching the tables below, while failure messages print index +
    // 1 as the page number a reader sees.
    QWidget *page(int index) const { return window->helppanel->widget(index); }
    QWidget *element(int index, const char *name) const
    {
        // Only direct children of the page are searched, so a widget nested inside another widget
        // on the page is not found. findChild yields null when nothing matches, which the tests
        // catch with ASSERT_TRUE.
        return page(index)->findChild<QWidget *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }
    // qobject_cast gives null both when the element is missing and when it is not a QLabel, so one
    // ASSERT_TRUE covers both cases.
    QLabel *label(int index, const char *name) const { return qobject_cast<QLabel *>(element(index, name)); }

    helpwindowprime *window = nullptr;
    quintora::test::ScriptedDialogs dialogs;
};

// One label whose text must equal text exactly; page is the zero-based page index and element the
// label's object name.
struct Quote {
    int page;
    const char *element;
    const char *text;   // UTF-8
};

// Texts that stand on the pages word for word, old names, typos and versions included.
const Quote kQuotes[] = {
    {19, "StaticText90",
     "The Numbering Assistant allows two types of collating:\n"
     "1) Standard Collating - prints the numbers down through the stack for easy cutting.\n"
     "2) Non-Standard - Receipt book style collating\n"
     "These two types are illustrated below:"},
    {20, "StaticText18",
     "Suppose you were having a raffle of 1000 raffle tickets, printed with 4 tickets per page.  In the Number "
     "Assistant, you would have only had to specify 4-up, 1000 documents, and presto!"},
    {20, "StaticText19",
     "All that is needed now is to import a background image (optional), and position the numbers on the page, "
     "using the Inches or CM columns on the right."},
    {22, "Label1", "Quick Layout Toolbar Icons"},
    {22, "Label41", "Switch between dragging the document around quick layout or placing numbers onto the document"},
    {22, "Label2", "Zoom into the layout"},
    {22, "Label3", "Zoom out of the layout"},
    {22, "Label42", "Delete the most previously placed position on quick layout"},
    {22, "Label4", "Show the Quick Layout Inspector that allows you ro place rulers, guidelines, margins, and more."},
    {22, "Label5", "Hide or show the imported background graphic"},
    {22, "Label6", "Change the page setup of the document"},
    {22, "positionlargetext1", "Position 8"},
    {22, "xposition", "4.5 inches from the left"},
    {22, "yposition", "8.0 inches from the top"},
    {25, "StaticText20",
     "Quintora 6.0 exports numbered PDFs that can be previewed, reviewed, printed, and saved by for later use."},
    {25, "Label31",
     "Speed \u2014 Exporting to PDF is extremely fast and can be saved for later use\n"
     "Previewing \u2014 You can once again preview your document to make sure everything is perfect"},
    {25, "Label32",
     "Since PDF Export is the favored approach for Quintora 6.0, the preferences include options to best fit your "
     "workflow. You can enable or disable the following features:"},
    {25, "Label33",
     "Automatically export and overwrite the file in the desktop, documents, or other folder.\n"
     "Time stamp your exported PDF file.\n"
     "Specify the file name of the PDF when exporting\n"
     "Open PDFs automatically after export"},
    {27, "StaticText21", "One-Up Sequential Form"},
    {27, "StaticText22",
     "Job Description: 1000 sequentially numbered forms with one numbered position in the upper-right hand corner."},
    {27, "StaticText37", "Note: You can import the PDF from the following location:"},
    {27, "PdfPath", "Example 1/Example1_Form_1Up.pdf"},
    {28, "StaticText24", "Two-Up Form"},
    {28, "StaticText28",
     "Job Description: 250 Two-Up sequentially numbered documents. The first form runs from 1-250 and the second "
     "form runs from 251-500."},
    {28, "StaticText38", "Note: You can import the PDF from the following location:"},
    {28, "PdfPath", "Example 2/Example2_Form_2Up.pdf"},
    {29, "StaticText25", "6-Up with 2 Duplicate Numbers"},
    {29, "StaticText29", "Job Description: 250 6-Up documents with two duplicate numbers per guest check."},
    {29, "StaticText39", "Note: You can import the PDF from the following location:"},
    {29, "PdfPath", "Example 3/Example3_Form_6Up.pdf"},
    {30, "StaticText27", "1-Up 3-Part NCR Form"},
    {30, "StaticText30", "Job Description: 1000 1-Up 3-Part NCR discipline report forms."},
    {30, "StaticText40", "Note: You can import the PDF from the following location:"},
    {30, "PdfPath", "Example 4/Example4_Form_1Up_3Part.pdf"},
    {31, "StaticText26", "Four-Up with Rotated Text"},
    {31, "StaticText31",
     "Job Description: 250 4-Up documents with two duplicate numbers one being angled at -90\u00BA for each raffle "
     "ticket."},
    {31, "StaticText41", "Note: You can import the PDF from the following location:"},
    {31, "PdfPath", "Example 5/Example5_Form_4Up_AngledText.pdf"},
    {32, "StaticText34", "10-Up with Variable Data"},
    {32, "StaticText33",
     "Job Description: 100 10-Up documents with individualized serial numbers imported from a data file."},
    {32, "StaticText43", "Note: You can import the PDF from the following location:"},
    {32, "PdfPath", "Example 6/Example6_10Up_VariableData.pdf"},
    {32, "StaticText44", "Note: You can import the CSV data file from the following location:"},
    {32, "CsvPath", "Example 6/Example6_SerialNumbersData.csv"},
    {33, "StaticText47", "Multi-page PDF Import"},
    {33, "StaticText45",
     "Sequentially numbering page numbers 1-100 on an existing 5-page PDF document. The background will increment "
     "through the first five pages of the imported PDF over and over."},
    {33, "StaticText46", "Note: You can import the PDF from the following location:"},
    {33, "PdfPath", "Example 7/Example7_Multipage.pdf"},
    {34, "StaticText88", "Three-Up Checks"},
    {34, "StaticText89", "Note: You can import the PDF from the following location:"},
    {34, "PdfPath", "Example 8/Example8_3UpCheck.pdf"},
    {35, "StaticText53", "Why does my exported PDF not contain my background?"},
    {35, "StaticText55",
     "Quintora will export PDFs with backgrounds that are either PDF or raster (TIFF, GIF, JPEG, PNG, etc), but not "
     "formats like a Word document, Excel document, or other non-image formats.\n\n"
     "You must convert any background to either PDF or a raster image."},
    {35, "StaticText57", "How do I number existing paper documents through my printer?"},
    {35, "StaticText66", "How do I print my job?"},
    {35, "StaticText63",
     "The exported PDFs of Quintora can be previewed and printed from free PDF viewers such as Adobe Acrobat reader, "
     "FoxIt Reader, and so on."},
    {36, "StaticText71", "My imported raster image is not the right size. How can I fix this?"},
    {37, "StaticText75", "Why am I getting duplicate numbers or variable data?"},
    {37, "StaticText79", "My font did not appear correctly on my exported PDF. Why?"},
    {37, "StaticText82",
     "Quintora will handle the vast majority of your fonts with no issues at all. However, some fonts are poorly made "
     "and are incompatiable with being embedded in a PDF document."},
    {37, "StaticText84", "I re-exported a new PDF and the document did not change. Why?"},
};

// facts are searched one after another, each search starting just past the previous match, so
// repeated entries such as the two "500" on page index 18 need two separate occurrences. ending is
// optional; nullptr skips the end check.
struct Facts {
    int page;
    const char *element;
    std::vector<const char *> facts;   // each must stand in the text, in this order
    const char *ending = nullptr;      // a quoted sentence the text ends with
};

// Texts written in our own words: every point of the page, with its numbers, names and captions.
const Facts kFacts[] = {
    {16, "StaticText13", {"Numbering Assistant", "arithmetic", "Part 1"},
     "1) Click the Number Assistant icon in the toolbar and you will see"},
    {16, "StaticText14", {"\"How many up\"", "each page", "1\u20132", "8\u201310", "same number", "same position"},
     "Scale is self-explanatory."},
    {17, "StaticText16",
     {"skipping numbers", "even", "odd", "1, 2, 3", "Page 1, Page 1, Page 1, Page 2, Page 2, Page 2",
      "\"How many times do you want to print each page\"", "3"}},
    {18, "StaticText17",
     {"any number", "\"How many documents do you want\"", "500", "500", "pages", "corrections", "main window",
      "printing, cutting and use"}},
    {21, "StaticText10", {"Quick Layout", "mouse", "coordinates", "bottom of the tab", "Click", "positions table"}},
    {22, "Label7", {"arrow buttons", "bottom left", "coordinates", "\"Position\"", "placed earlier"}},
    {23, "StaticText614",
     {"guidelines and rulers", "Show Grid", "inches or cm", "Show Margins", "printable area", "Show Imported Background",
      "Multiple-Up Rulers", "6-up", "6x1, 3x2, 2x3 or 1x6", "Layout Rulers", "vertical or horizontal", "value"}},
    {24, "StaticText12", {"exactly", "before", "PDF"}, "A very important feature that we recommend you ALWAYS utilize!"},
    {24, "StaticText121",
     {"Orientation & Size", "page setup button", "File menu", "Show Number Locations", "not printed",
      "Show Imported Graphic", "Rulers", "light blue", "not printed", "Margins", "light orange", "Live Scrolling",
      "each page"}},
    {24, "Label24", {"first page", "multi-page PDF", "all pages", "repeating", "Background Image Import"}},
    {26, "StaticText201",
     {"Quintora 6.5", "text file", "high volume", "position #1", "\"Text Output\"", "\"audit data\"", "100th",
      "1000th", "static text", "increments", "few minutes"}},
    {34, "StaticText86",
     {"3000", "1-1000", "1001-2000", "2001-3000", "two numbering positions", "MICR", "prefix and a suffix",
      "check number", "without prefix or suffix", "Check mode", "different font styles"},
     "You must set the MICR font in the Check Settings Window."},
    {35, "StaticText59", {"Set up", "exported PDF", "hard to replace", "preview", "correct", "print"}},
    {36, "StaticText74",
     {"300 DPI", "every raster image", "any value", "must match", "scaling", "PDF backgrounds", "maximum resolution"}},
    {37, "StaticText78",
     {"first position", "heartbeat", "start and end of position one", "range", "add values", "duplicate numbers",
      "duplicate variable data", "Numbering Assistant", "recommend"}},
    {37, "StaticText87", {"Microsoft Windows", "fixed location", "close", "open it again", "Mac OS X", "automatically",
                          "behave differently"}},
};

// canvas is the object name of the picture widget and picture the name recorded for it in the page
// element table. width and height are the exact widget size and also the upper bound for the
// picture's drawn size.
struct Box {
    int page;
    const char *canvas, *picture;
    int width, height;
};

const Box kBoxes[] = {
    {16, "Canvas21", "assistanticon", 118, 54},   {16, "Canvas22", "helpbar", 554, 12},
    {16, "Canvas9", "assistant1", 356, 165},      {17, "Canvas10", "assistant2", 360, 171},
    {18, "Canvas11", "assistant3", 374, 176},     {19, "Canvas42", "collatingoptions", 337, 338},
    {20, "Canvas12", "assistant4", 545, 203},     {21, "Canvas8", "quicklayouthelp", 432, 299},
    {22, "Canvas56", "mousedragleft", 58, 30},    {22, "Canvas46", "zoominlight", 32, 30},
    {22, "Canvas47", "zoomoutlight", 32, 30},     {22, "Canvas57", "deletearrowlight", 32, 30},
    {22, "Canvas48", "gridoff", 32, 30},          {22, "Canvas49", "backgroundon", 32, 30},
    {22, "Canvas50", "pagesetupminilight", 32, 30}, {24, "Canvas23", "intpreviewicon", 105, 50},
    {24, "Canvas24", "helpbar", 554, 12},         {25, "Canvas33", "toolbar64_Export", 62, 64},
    {25, "Canvas32", "helpbar", 554, 12},         {26, "Canvas58", "exporttexticon", 68, 54},
    {26, "Canvas59", "helpbar", 554, 12},         {27, "Canvas13", "pdfexample1", 280, 356},
    {27, "Canvas25", "folderhelp", 34, 29},       {28, "Canvas15", "pdfexample2", 279, 356},
    {28, "Canvas26", "folderhelp", 34, 29},       {29, "Canvas17", "pdfexample3", 279, 356},
    {29, "Canvas27", "folderhelp", 34, 29},       {30, "Canvas19", "pdfexample4", 330, 267},
    {30, "Canvas28", "folderhelp", 34, 29},       {31, "Canvas18", "pdfexample5", 279, 356},
    {31, "Canvas29", "folderhelp", 34, 29},       {32, "Canvas20", "pdfexample6", 279, 356},
    {32, "Canvas34", "folderhelp", 34, 29},       {32, "Canvas35", "folderhelp", 34, 29},
    {33, "Canvas37", "pdfexample7", 279, 356},    {33, "Canvas36", "folderhelp", 34, 29},
    {34, "Canvas40", "pdfexample8", 279, 356},    {34, "Canvas41", "folderhelp", 34, 29},
};

// Linear search of the page's element list by name, returning the first match or nullptr when the
// name is absent; callers assert on the result before using it.
const quintora::help::PageElement *pageElement(int page, const char *name)
{
    for (const quintora::help::PageElement &e : quintora::help::pageElements(page))
        if (e.name == QLatin1String(name))
            return &e;
    return nullptr;
}

} // namespace

TEST_F(GuidePages, QuotedTextsStandWordForWord)
{
    for (const Quote &q : kQuotes) {
        QLabel *l = label(q.page, q.element);
        // For example a failure on index 19 reports "page 20", the number a reader of the help
        // sees.
        ASSERT_TRUE(l) << "page " << q.page + 1 << " has no " << q.element;
        EXPECT_EQ(l->text(), QString::fromUtf8(q.text)) << "page " << q.page + 1 << ", " << q.element;
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << q.element;
        EXPECT_TRUE(l->wordWrap()) << q.element;
    }
}

// Checks that each fact appears as a substring, in table order, without requiring the text to
// match any exact wording.
TEST_F(GuidePages, RewrittenTextsMakeEveryPointInOrder)
{
    for (const Facts &f : kFacts) {
        QLabel *l = label(f.page, f.element);
        ASSERT_TRUE(l) << "page " << f.page + 1 << " has no " << f.element;
        const QString text = l->text();
        // from is the search start, advanced past each match so later facts must lie after earlier
        // ones.
        qsizetype from = 0;
        for (const char *fact : f.facts) {
            const qsizetype at = text.indexOf(QString::fromUtf8(fact), from);
            EXPECT_GE(at, 0) << "page " << f.page + 1 << ", " << f.element << ": \"" << fact << "\" missing or out of order";
            // A missing fact leaves from unchanged, so the remaining facts are still searched from
            // the last good position and one miss does not make all following facts fail. For
            // example, "1, 2, 3" found at offset 40 moves from to 47.
            if (at >= 0)
                from = at + qsizetype(strlen(fact));
        }
        // On failure the last 60 characters of the text are printed, enough to see how the text
        // really ends.
        if (f.ending)
            EXPECT_TRUE(text.endsWith(QString::fromUtf8(f.ending))) << f.element << " ends: " << text.right(60).toStdString();
    }
}

// Two sources must agree for each box: the live widget has the table's exact size, and the page
// element table names the table's picture for that canvas.
TEST_F(GuidePages, PictureBoxesHaveTheirPicturesAndSizes)
{
    for (const Box &b : kBoxes) {
        QWidget *canvas = element(b.page, b.canvas);
        ASSERT_TRUE(canvas) << "page " << b.page + 1 << " has no " << b.canvas;
        EXPECT_EQ(canvas->size(), QSize(b.width, b.height)) << b.canvas;
        const quintora::help::PageElement *e = pageElement(b.page, b.canvas);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->picture, QLatin1String(b.picture)) << b.canvas;
    }
}

// The list is widened with both light and dark variants of the two position arrows, since the
// hover test swaps them at run time and each variant must fit the arrow's box.
TEST_F(GuidePages, EveryPictureLoadsAndFitsItsBox)
{
    // Pictures are drawn at twice their size; one that does not say so would show a quarter of itself.
    std::vector<Box> boxes(std::begin(kBoxes), std::end(kBoxes));
    for (const char *arrow : {"leftarrowlight", "leftarrowdark"})
        boxes.push_back({22, "Canvas54", arrow, 20, 24});
    for (const char *arrow : {"rightarrowlight", "rightarrowdark"})
        boxes.push_back({22, "Canvas53", arrow, 14, 24});
    // missing is deduplicated because helpbar and folderhelp occur in several boxes and would
    // otherwise be listed once per box.
    QStringList missing;
    for (const Box &b : boxes) {
        const QPixmap picture = quintora::namedPicture(QString::fromLatin1(b.picture), false);
        if (picture.isNull()) {
            if (!missing.contains(b.picture))
                missing << QString::fromLatin1(b.picture);
            continue;
        }
        // deviceIndependentSize divides the pixel size by the pixmap's device pixel ratio; for
        // example a 236 x 108 pixmap at ratio 2 gives 118 x 54, which fits the assistanticon box,
        // while at ratio 1 it would not.
        const QSizeF size = picture.deviceIndependentSize();
        EXPECT_TRUE(size.width() <= b.width && size.height() <= b.height)
            << b.picture << " is " << size.width() << " x " << size.height() << " for a box of " << b.width << " x "
            << b.height;
    }
    // Missing pictures are reported once at the end rather than failing per box, so a single run
    // names all of them.
    EXPECT_TRUE(missing.isEmpty()) << "missing: " << missing.join(u", ").toStdString();
}

// Each list number label reads "1.", "2." and so on, is 13 pixels wide, ends at or left of the
// list text's left edge, and sits on the line where its item begins.
TEST_F(GuidePages, ListNumbersStandBesideTheFirstLineOfTheirItem)
{
    struct List {
        int page;
        const char *text;
        std::vector<const char *> numbers;
        // For example, the value 4 for the third preview item means its number sits 4 line
        // spacings below the top of the text.
        std::vector<int> firstLines;   // the line each item starts on
    };
    // On the preview page the first two items take two lines each.
    const List lists[] = {
        {24, "StaticText121", {"Label25", "Label26", "Label27", "Label28", "Label29", "Label30"}, {0, 2, 4, 5, 6, 7}},
        {25, "Label33", {"Label36", "Label37", "Label38", "Label39"}, {0, 1, 2, 3}},
    };
    for (const List &list : lists) {
        QLabel *text = label(list.page, list.text);
        ASSERT_TRUE(text);
        // The line spacing of the list text's own font is the unit for the expected offsets, so
        // the check follows the font in use rather than a fixed pixel height.
        const int line = QFontMetrics(text->font()).lineSpacing();
        for (size_t i = 0; i < list.numbers.size(); ++i) {
            QLabel *number = label(list.page, list.numbers[i]);
            ASSERT_TRUE(number) << list.numbers[i];
            EXPECT_EQ(number->text(), QStringLiteral("%1.").arg(i + 1));
            EXPECT_EQ(number->width(), 13);
            // QRect::right() is left + width - 1, so a right edge less than or equal to text->x()
            // means the number ends before the text begins and the two never overlap.
            EXPECT_LE(number->geometry().right(), text->x()) << list.numbers[i];
            // A tolerance of one pixel allows for rounding between widget positions and font line
            // spacing.
            EXPECT_NEAR(number->y() - text->y(), list.firstLines[i] * line, 1) << list.numbers[i];
        }
    }
    // The uses of the PDF export: "2." beside its item however the first one wraps.
    EXPECT_EQ(label(25, "Label34")->y(), label(25, "Label31")->y());
    EXPECT_GT(label(25, "Label35")->y(), label(25, "Label34")->y());
}

TEST_F(GuidePages, ToolbarRowsAndPositionIndicator)
{
    // Each pair is a toolbar picture and its caption on page index 22, listed in the order the
    // rows stand from top to bottom.
    const std::pair<const char *, const char *> rows[] = {{"Canvas56", "Label41"}, {"Canvas46", "Label2"},
                                                          {"Canvas47", "Label3"},  {"Canvas57", "Label42"},
                                                          {"Canvas48", "Label4"},  {"Canvas49", "Label5"},
                                                          {"Canvas50", "Label6"}};
    QFont heading = label(22, "Label1")->font();
    EXPECT_TRUE(heading.bold());
    EXPECT_EQ(heading.pixelSize(), 14);
    // previousBottom starts below the bold heading and then becomes the lower of each row's
    // picture and caption bottoms, so each following row must start below both parts of the row
    // above it.
    int previousBottom = label(22, "Label1")->geometry().bottom();
    for (const auto &[canvas, caption] : rows) {
        const QRect picture = element(22, canvas)->geometry();
        const QRect text = label(22, caption)->geometry();
        EXPECT_GT(picture.top(), previousBottom) << canvas;
        EXPECT_LE(picture.left(), 12) << canvas << " stands at the left edge";
        EXPECT_GT(text.left(), picture.right()) << caption;
        // The caption's vertical range must intersect the picture's, meaning they share at least
        // one pixel row, which is how "beside" is checked.
        EXPECT_TRUE(text.top() <= picture.bottom() && text.bottom() >= picture.top()) << caption << " beside " << canvas;
        previousBottom = std::max(picture.bottom(), text.bottom());
    }
    // Left arrow, "Position 8", right arrow on one line, the coordinates beside them, the text below.
    QLabel *position = label(22, "positionlargetext1");
    // The label between the arrows has a fixed width of 111 pixels and centred text, so the arrows
    // around it keep their places whatever the position number is.
    EXPECT_EQ(position->width(), 111);
    EXPECT_EQ(position->font().pixelSize(), 14);
    EXPECT_TRUE(position->alignment() & Qt::AlignHCenter);
    // The arrows are reached through the window members Canvas54 and Canvas53, which the hover
    // test also uses, rather than through a name search on the page.
    const QRect left = window->Canvas54->geometry(), right = window->Canvas53->geometry();
    EXPECT_EQ(left.size(), QSize(20, 24));
    EXPECT_EQ(right.size(), QSize(14, 24));
    // The indicator row must start below the last toolbar row, and both arrows share one top edge
    // so they stand on one line with the position label between them.
    EXPECT_GT(left.top(), previousBottom);
    EXPECT_LT(left.right(), position->x());
    EXPECT_GT(right.left(), position->geometry().right());
    EXPECT_EQ(left.top(), right.top());
    QLabel *x = label(22, "xposition"), *y = label(22, "yposition");
    EXPECT_EQ(x->font().pixelSize(), 10);
    EXPECT_GT(x->x(), right.right());
    EXPECT_LT(x->geometry().bottom(), y->y());
    // The explanatory text Label7 must start below both the arrows and the lower coordinate label.
    EXPECT_GT(label(22, "Label7")->y(), std::max(left.bottom(), y->geometry().bottom()));
}

TEST_F(GuidePages, ExamplePagesStackTheirBlocksBesideThePicture)
{
    struct Example {
        int page;
        const char *picture, *title, *description;
        // Each note pairs a folder icon with the note beside it; paths[i] is the label that
        // follows note i.
        std::vector<std::pair<const char *, const char *>> notes;   // folder, note; each followed by its path
        std::vector<const char *> paths;
    };
    const Example examples[] = {
        {27, "Canvas13", "StaticText21", "StaticText22", {{"Canvas25", "StaticText37"}}, {"PdfPath"}},
        {28, "Canvas15", "StaticText24", "StaticText28", {{"Canvas26", "StaticText38"}}, {"PdfPath"}},
        {29, "Canvas17", "StaticText25", "StaticText29", {{"Canvas27", "StaticText39"}}, {"PdfPath"}},
        {30, "Canvas19", "StaticText27", "StaticText30", {{"Canvas28", "StaticText40"}}, {"PdfPath"}},
        {31, "Canvas18", "StaticText26", "StaticText31", {{"Canvas29", "StaticText41"}}, {"PdfPath"}},
        {32, "Canvas20", "StaticText34", "StaticText33", {{"Canvas34", "StaticText43"}, {"Canvas35", "StaticText44"}},
         {"PdfPath", "CsvPath"}},
        {33, "Canvas37", "StaticText47", "StaticText45", {{"Canvas36", "StaticText46"}}, {"PdfPath"}},
        {34, "Canvas40", "StaticText88", "StaticText86", {{"Canvas41", "StaticText89"}}, {"PdfPath"}},
    };
    for (const Example &e : examples) {
        SCOPED_TRACE(e.page + 1);
        const QRect picture = element(e.page, e.picture)->geometry();
        // manhattanLength is x + y, so with non-negative coordinates the picture's top left corner
        // lies within 24 pixels of the page's corner in total.
        EXPECT_LE(picture.topLeft().manhattanLength(), 24) << "the sheet stands at the top left";
        QLabel *title = label(e.page, e.title);
        EXPECT_TRUE(title->font().bold());
        EXPECT_EQ(title->font().pixelSize(), 16);
        QLabel *description = label(e.page, e.description);
        EXPECT_EQ(description->font().pixelSize(), 12);
        // Only the descriptions on page indices 27 to 32 open with "Job Description: "; indices 33
        // and 34 must not, matching the quoted and rewritten texts above.
        EXPECT_EQ(description->text().startsWith(u"Job Description: "), e.page < 33);
        // column collects the blocks of the right-hand column from top to bottom: title,
        // description, each folder and note joined into one rectangle followed by its path, and
        // finally the button.
        std::vector<QRect> column = {title->geometry(), description->geometry()};
        for (size_t i = 0; i < e.notes.size(); ++i) {
            const QRect folder = element(e.page, e.notes[i].first)->geometry();
            const QRect note = label(e.page, e.notes[i].second)->geometry();
            EXPECT_LT(folder.right(), note.left()) << "the note stands right of its folder";
            EXPECT_TRUE(note.top() <= folder.bottom() && note.bottom() >= folder.top());
            column.push_back(folder.united(note));
            column.push_back(label(e.page, e.paths[i])->geometry());
        }
        // PushButton is indexed from the first example page, so page index 27 uses entry 0 and
        // index 34 uses entry 7. The parent check ensures each entry belongs to its own page.
        QPushButton *button = window->PushButton[size_t(e.page - 27)];
        EXPECT_EQ(button->parentWidget(), page(e.page));
        EXPECT_EQ(button->text(), "Input Example Data");
        EXPECT_EQ(button->size(), QSize(191, 20));
        column.push_back(button->geometry());
        // Every block must stand right of the picture and end by x = 582, and each must start
        // below the bottom of the block before it, so no two blocks overlap.
        for (size_t i = 0; i < column.size(); ++i) {
            EXPECT_GT(column[i].left(), picture.right()) << "block " << i << " right of the picture";
            EXPECT_LE(column[i].right(), 582) << "block " << i;
            if (i > 0)
                EXPECT_GT(column[i].top(), column[i - 1].bottom()) << "block " << i << " below block " << i - 1;
        }
        // The button, as the last block, must end by y = 502, the same lower limit the question
        // pages use.
        EXPECT_LE(column.back().bottom(), 502);
    }
}

TEST_F(GuidePages, QuestionPagesHoldTheirPairs)
{
    struct Pair {
        int page;
        const char *questionLabel, *question, *answerLabel, *answer;
    };
    // Pairs are listed by page and, within a page, from top to bottom, which the stacking check
    // after the layout checks depends on.
    const Pair pairs[] = {
        {35, "StaticText54", "StaticText53", "StaticText61", "StaticText55"},
        {35, "StaticText58", "StaticText57", "StaticText62", "StaticText59"},
        {35, "StaticText65", "StaticText66", "StaticText64", "StaticText63"},
        {36, "StaticText72", "StaticText71", "StaticText73", "StaticText74"},
        {37, "StaticText76", "StaticText75", "StaticText77", "StaticText78"},
        {37, "StaticText80", "StaticText79", "StaticText81", "StaticText82"},
        {37, "StaticText85", "StaticText84", "StaticText83", "StaticText87"},
    };
    // previousPage and previousBottom carry the last pair's page and answer bottom, so a pair is
    // only required to start below the one before it when both share a page; the first pair on
    // each page skips that check.
    int previousPage = -1, previousBottom = 0;
    for (const Pair &p : pairs) {
        SCOPED_TRACE(p.question);
        QLabel *questionLabel = label(p.page, p.questionLabel), *question = label(p.page, p.question);
        QLabel *answerLabel = label(p.page, p.answerLabel), *answer = label(p.page, p.answer);
        ASSERT_TRUE(questionLabel && question && answerLabel && answer);
        EXPECT_EQ(questionLabel->text(), "Question:");
        EXPECT_TRUE(questionLabel->font().bold());
        EXPECT_EQ(questionLabel->width(), 71);
        EXPECT_EQ(answerLabel->text(), "Answer:");
        EXPECT_TRUE(answerLabel->font().bold() && answerLabel->font().italic());
        EXPECT_TRUE(answerLabel->alignment() & Qt::AlignRight);
        EXPECT_EQ(answerLabel->width(), 61);
        // Question and answer share one left edge, right of their labels; the answer row below.
        EXPECT_EQ(question->x(), answer->x());
        // The question width may differ from 470 by up to 10 pixels either way.
        EXPECT_NEAR(question->width(), 470, 10);
        EXPECT_EQ(question->y(), questionLabel->y());
        EXPECT_EQ(answer->y(), answerLabel->y());
        EXPECT_LT(questionLabel->geometry().right(), question->x());
        EXPECT_LT(answerLabel->geometry().right(), answer->x());
        // The answer row must begin below the whole question text, however many lines the question
        // wraps to.
        EXPECT_GT(answer->y(), question->geometry().bottom());
        if (p.page == previousPage)
            EXPECT_GT(question->y(), previousBottom);
        previousPage = p.page;
        previousBottom = answer->geometry().bottom();
        EXPECT_LE(previousBottom, 502);
    }
    // Three pairs on the first and last question pages, one on the second.
    for (const auto &[index, count] : {std::pair{35, 3}, std::pair{36, 1}, std::pair{37, 3}}) {
        int questions = 0;
        for (QLabel *l : page(index)->findChildren<QLabel *>())
            questions += l->text() == u"Question:";
        EXPECT_EQ(questions, count) << "page " << index + 1;
    }
}

// Visits every guide page and sends each descendant widget an enter event and a leave event.
// Widgets that are neither picture boxes nor buttons also receive a click. Afterwards the page
// must look exactly as before and still be the current page.
TEST_F(GuidePages, OnlyThePositionArrowsFollowThePointer)
{
    for (int index = kFirstGuidePage; index <= kLastGuidePage; ++index) {
        // Selecting the row in selectbox must make that page current; the ASSERT stops the test
        // when the selection does not switch the panel.
        window->selectbox->setCurrentRow(index);
        QWidget *shown = page(index);
        ASSERT_EQ(window->helppanel->currentWidget(), shown);
        // The image taken before any pointer events is the reference the page must match once all
        // events are sent.
        const QImage before = shown->grab().toImage();
        for (QWidget *child : shown->findChildren<QWidget *>()) {
            auto *arrow = qobject_cast<quintora::PictureBox *>(child);
            // outside holds the picture name before the pointer enters, so the leave event can be
            // checked to restore it.
            const QString outside = arrow ? arrow->pictureName() : QString();
            // Local, window and screen positions are all (2, 2), a point inside any widget at
            // least 3 pixels wide and high.
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(child, &enter);
            if (arrow) {
                // Any PictureBox that did not show leftarrowlight must switch to rightarrowdark,
                // so on these pages the only picture boxes allowed are the two position arrows.
                EXPECT_EQ(arrow->pictureName(), outside == u"leftarrowlight" ? QStringLiteral("leftarrowdark") : QStringLiteral("rightarrowdark"));
            } else if (!qobject_cast<QPushButton *>(child)) {
                // Buttons are left unclicked; every other widget is clicked near its top left
                // corner, which must neither change the page's image nor the current page.
                QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(2, 2));
            }
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(child, &leave);
            if (arrow)
                EXPECT_EQ(arrow->pictureName(), outside);
        }
        // Comparing whole-page grabs catches any lasting change, such as a label that kept a hover
        // colour or text that a click altered.
        EXPECT_EQ(shown->grab().toImage(), before) << "page " << index + 1 << " changed under the pointer";
        EXPECT_EQ(window->helppanel->currentIndex(), index);
    }
    // After all pages the arrows must be back to their light pictures and the position label must
    // still read "Position 8", so no event changed the indicator.
    EXPECT_EQ(window->Canvas54->pictureName(), "leftarrowlight");
    EXPECT_EQ(window->Canvas53->pictureName(), "rightarrowlight");
    EXPECT_EQ(label(22, "positionlargetext1")->text(), "Position 8");
}

TEST_F(GuidePages, InspectorPageIsItsTextAloneAndTheLastPageIsEmpty)
{
    // The inspector page, index 23, must hold exactly one direct child widget, its text label.
    const QList<QWidget *> inspector = page(23)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(inspector.size(), 1);
    EXPECT_EQ(inspector.front()->objectName(), "StaticText614");
    // Index 38, one past the last guide page, must have no widgets of any depth.
    EXPECT_TRUE(page(38)->findChildren<QWidget *>().isEmpty());
}

// Each picture box is grabbed under the default palette and again after a dark palette is
// installed. Only the pictures of the program's windows are left out of the comparison.
TEST_F(GuidePages, IconsAndIllustrationsStayTheSameInDarkAppearance)
{
    // Pictures of the program's windows follow the appearance; everything else is drawn for paper.
    const QStringList ofWindows = {"assistant1", "assistant2", "assistant3", "assistant4", "quicklayouthelp",
                                   "toolbar64_Export"};
    // Each entry keeps a pointer into kBoxes, which is static and so outlives the test, together
    // with the light grab.
    std::vector<std::pair<const Box *, QImage>> light;
    for (const Box &b : kBoxes)
        if (!ofWindows.contains(b.picture))
            light.emplace_back(&b, element(b.page, b.canvas)->grab().toImage());
    QPalette dark;
    // A dark window colour with white text is set as the application palette; TearDown restores
    // the default palette afterwards.
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    // The ASSERT confirms the program itself sees dark mode, so an unchanged grab means the
    // picture really ignored the appearance, not that the palette change went unnoticed.
    ASSERT_TRUE(quintora::isDarkMode());
    for (const auto &[box, image] : light)
        EXPECT_EQ(element(box->page, box->canvas)->grab().toImage(), image) << box->canvas << " " << box->picture;
}
