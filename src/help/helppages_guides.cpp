// Pages 16 to 38 of the help window: assistants, layout, preview, export, examples and questions.
// Texts come from the help text table; each page is laid out top to bottom, every text block as
// high as its wrapped text needs at the window's font, so the blocks below follow it closely.
#include "help/helppages.h"
#include "help/helptexts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <cmath>

namespace quintora::help {

namespace {

using Kind = PageElement::Kind;

// The page panel's width in page coordinates. Each right-hand text takes its width as kPanelWidth
// - kMargin - left, so it ends at the right margin whatever its left edge.
constexpr int kPanelWidth = 582;
constexpr int kMargin = 10;
// 562 pixels: the width of a text block that runs from the left margin to the right margin.
constexpr int kFullWidth = kPanelWidth - 2 * kMargin;
// The separator bar's width. header() centres the bar, which puts it (582 - 554) / 2 = 14 pixels
// from the panel's left edge.
constexpr int kHelpbarWidth = 554;
// The column for the list numbers "1." and on. list() starts the item text 6 pixels right of this
// column, at x 29.
constexpr int kListNumberWidth = 13;

// Builds the font a text is measured with: the application's font at the element's pixel size,
// weight and slant. Measured heights therefore follow the application's font family.
QFont pageFont(int pixelSize, bool bold, bool italic)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The height a word-wrapped plain-text label needs for `text` at `width`, as the label measures it.
int neededHeight(const QString &text, int width, const QFont &font)
{
    // qobject_cast yields null both when the application is only a QCoreApplication and when none
    // exists. Either case takes the estimate and never reaches QFontMetrics.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // No fonts without a GUI application: a generous estimate keeps the order of the page.
        int lines = 0;
        // Each paragraph takes max(1, ceil(chars × pixelSize × 0.6 / width)) lines of pixelSize +
        // 4 pixels each. A 200-character paragraph at 12 px in 562 pixels takes ceil(2.56) = 3
        // lines, 48 pixels. An empty paragraph, such as the gap of a "\n\n", still counts as one
        // line.
        for (const QString &paragraph : text.split(QLatin1Char('\n')))
            lines += std::max(1, int(std::ceil(paragraph.size() * font.pixelSize() * 0.6 / width)));
        return lines * (font.pixelSize() + 4);
    }
    // The 100000-pixel-high box keeps the result from being clipped, so the height covers every
    // wrapped line.
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000), Qt::AlignLeft | Qt::TextWordWrap, text).height();
}

// Collects one page's elements in painting order and fills each text in from the table for its
// page, measuring its height. Each method returns the placed rectangle, so the caller can put the
// next element under it or beside it through bottom() and right(), which are the rectangle's last
// pixel row and column.
class PageBuilder {
public:
    explicit PageBuilder(int page) : page(page) {}

    // A text block from the table at (x, y), `width` wide and as high as its text needs.
    QRect text(const char *name, int x, int y, int width, int pixelSize = 12, bool bold = false, bool italic = false,
               Qt::Alignment alignment = Qt::AlignLeft)
    {
        PageElement element;
        element.kind = Kind::Text;
        element.name = QString::fromLatin1(name);
        // Texts are looked up under this builder's page and the element's name. A lookup with no
        // entry returns an empty string, which the assertion below catches in debug builds.
        element.text = helpText(u"helpwindowprime", page, element.name);
        Q_ASSERT(!element.text.isEmpty());
        element.pixelSize = pixelSize;
        element.bold = bold;
        element.italic = italic;
        element.alignment = alignment;
        // The place carries the measured height plus one pixel. Callers then chain the next
        // element from this place's bottom().
        element.place = QRect(x, y, width, neededHeight(element.text, width, pageFont(pixelSize, bold, italic)) + 1);
        elements.push_back(element);
        return element.place;
    }

    // A picture keeps exactly the size given here; unlike a text, nothing about it is measured.
    QRect picture(const char *name, const char *picture, int x, int y, int width, int height)
    {
        PageElement element;
        element.kind = Kind::Picture;
        element.name = QString::fromLatin1(name);
        element.picture = QString::fromLatin1(picture);
        element.place = QRect(x, y, width, height);
        elements.push_back(element);
        return element.place;
    }

    // A tool icon at the top left and the separator bar under it; returns where the text may begin.
    int header(const char *iconName, const char *icon, QSize iconSize, const char *barName)
    {
        // With the 118 × 54 assistant icon at y 8, the icon's last row is 61. The bar then runs
        // from y 68 to 79, and the text may begin at y 90.
        const QRect iconPlace = picture(iconName, icon, kMargin, 8, iconSize.width(), iconSize.height());
        const QRect bar = picture(barName, "helpbar", (kPanelWidth - kHelpbarWidth) / 2, iconPlace.bottom() + 7,
                                  kHelpbarWidth, 12);
        return bar.bottom() + 11;
    }

    // A numbered list: the lines of `textName`, one item a line (an item may wrap), and labels
    // "1.", "2." … at their left, each level with the first line of its item.
    QRect list(std::initializer_list<const char *> numbers, const char *textName, int y)
    {
        // Items start at x 29 (10 + 13 + 6) and run 543 pixels to the right margin. The numbers
        // sit at x 10 and are 13 pixels wide.
        const int textLeft = kMargin + kListNumberWidth + 6;
        const int width = kPanelWidth - kMargin - textLeft;
        // The whole list is one text element. Its lines are split again below only to find where
        // each item's first line lies.
        const QRect place = text(textName, textLeft, y, width);
        const QStringList items = elements.back().text.split(QLatin1Char('\n'));
        // The table must give exactly one line per number label. The numbers() helper in
        // helptexts_guides.cpp makes the labels "1." to "n." in this same order.
        Q_ASSERT(items.size() == int(numbers.size()));
        const QFont font = pageFont(12, false, false);
        // The height of a single line in the list's 12 px font, measured at the same width as the
        // list.
        const int oneLine = neededHeight(QStringLiteral("X"), width, font);
        int item = 0;
        for (const char *number : numbers) {
            // Where item k starts: the height of the items before it and one line, less that line.
            const QString before = QStringList(items.mid(0, item)).join(QLatin1Char('\n'));
            // Suppose item 0 takes one line and item 1 wraps to two, at 15 pixels a line. Item 2's
            // top is then the height of those three lines plus an "X" line (60) less 15, which
            // gives 45, the top of its first line. Item 0 always starts at 0.
            const int top = item == 0 ? 0 : neededHeight(before + QStringLiteral("\nX"), width, font) - oneLine;
            // Each number is itself a table text, 13 pixels wide, placed at the top of its item.
            text(number, kMargin, y + top, kListNumberWidth);
            ++item;
        }
        return place;
    }

    // The page number under which every text of this page is looked up.
    const int page;
    // The page's elements so far. Callers adjust the element they just added through back().
    std::vector<PageElement> elements;
};

// These page numbers are also the page keys of the text table. They must agree with the same
// constants in helptexts_guides.cpp, or text() finds no text.
constexpr int kAssistant1 = 16, kAssistant2 = 17, kAssistant3 = 18, kAssistant4 = 19, kAssistant5 = 20;
constexpr int kLayout1 = 21, kLayout2 = 22, kInspector = 23, kPreview = 24, kExportPdf = 25, kExportText = 26;
// kFirstQuestionsPage also ends the example range, so pages 27 to 34 are examples 1 to 8.
constexpr int kFirstExamplePage = 27, kFirstQuestionsPage = 35, kLastQuestionsPage = 37;

// ---- the numbering assistant, Quick Layout, preview and export ----

std::vector<PageElement> assistantPage(int page)
{
    PageBuilder b(page);
    // Only pages 16 to 20 have a case here; any other page yields no elements.
    switch (page) {
    case kAssistant1: {
        const int top = b.header("Canvas21", "assistanticon", QSize(118, 54), "Canvas22");
        const QRect intro = b.text("StaticText13", kMargin, top, kFullWidth);
        const QRect shot = b.picture("Canvas9", "assistant1", kMargin, intro.bottom() + 12, 356, 165);
        // The notes stand beside the screenshot, level with its top and 15 pixels past its last
        // column. That puts them at x 10 + 356 - 1 + 15 = 380, 166 pixels wide at 13 px.
        b.text("StaticText14", shot.right() + 15, shot.top(), 166, 13);
        break;
    }
    case kAssistant2: {
        const QRect shot = b.picture("Canvas10", "assistant2", kMargin, kMargin, 360, 171);
        b.text("StaticText16", kMargin, shot.bottom() + 15, kFullWidth);
        break;
    }
    case kAssistant3: {
        const QRect shot = b.picture("Canvas11", "assistant3", kMargin, kMargin, 374, 176);
        b.text("StaticText17", kMargin, shot.bottom() + 15, kFullWidth);
        break;
    }
    case kAssistant4: {
        const QRect lines = b.text("StaticText90", kMargin, kMargin, kFullWidth);
        // A fixed-size picture that follows the measured text, 12 pixels below it.
        b.picture("Canvas42", "collatingoptions", kMargin, lines.bottom() + 12, 337, 338);
        break;
    }
    case kAssistant5: {
        const QRect raffle = b.text("StaticText18", kMargin, kMargin, kFullWidth);
        const QRect shot = b.picture("Canvas12", "assistant4", kMargin, raffle.bottom() + 12, 545, 203);
        b.text("StaticText19", kMargin, shot.bottom() + 12, kFullWidth);
        break;
    }
    }
    return b.elements;
}

std::vector<PageElement> quickLayoutPart1()
{
    PageBuilder b(kLayout1);
    // The screenshot comes first at a fixed size; the text under it is measured.
    const QRect shot = b.picture("Canvas8", "quicklayouthelp", kMargin, kMargin, 432, 299);
    b.text("StaticText10", kMargin, shot.bottom() + 15, kFullWidth);
    return b.elements;
}

// Page 22's rows: the toolbar pictures at the left, each caption beside its picture.
constexpr int kToolRowsTop = 36;
constexpr int kToolRowPitch = 38;
constexpr int kToolRowHeight = 30;
// Seven tool rows from y 36 at a 38-pixel pitch, plus a 6-pixel gap, put the indicator at 36 + 266
// + 6 = 308.
constexpr int kIndicatorTop = kToolRowsTop + 7 * kToolRowPitch + 6;
constexpr QRect kLeftArrow(kMargin, kIndicatorTop, 20, 24);
// The indicator's text begins the column after the left arrow's last one (x 30) and is 111 pixels
// wide, so the right arrow starts at x 141.
constexpr QRect kIndicatorText(kLeftArrow.right() + 1, kIndicatorTop + 3, 111, 20);
constexpr QRect kRightArrow(kIndicatorText.right() + 1, kIndicatorTop, 14, 24);

std::vector<PageElement> quickLayoutPart2()
{
    PageBuilder b(kLayout2);
    // The page heading, bold at 14 px.
    b.text("Label1", kMargin, kMargin, kFullWidth, 14, true);
    struct Row {
        const char *canvas, *picture;
        int width;
        const char *caption;
    };
    // These seven rows match the 7 in kIndicatorTop. A row added here without raising that count
    // would put the indicator on top of the last row.
    const Row rows[] = {
        {"Canvas56", "mousedragleft", 58, "Label41"},  {"Canvas46", "zoominlight", 32, "Label2"},
        {"Canvas47", "zoomoutlight", 32, "Label3"},    {"Canvas57", "deletearrowlight", 32, "Label42"},
        {"Canvas48", "gridoff", 32, "Label4"},         {"Canvas49", "backgroundon", 32, "Label5"},
        {"Canvas50", "pagesetupminilight", 32, "Label6"},
    };
    // Captions start 12 pixels past the widest picture, the 58-pixel drag icon. That is x 80, 492
    // pixels wide, so every caption shares one column.
    const int captionLeft = kMargin + 58 + 12;
    int y = kToolRowsTop;
    for (const Row &row : rows) {
        // The toolbar's own pictures have dark variants for the toolbar; the page is paper in both.
        b.picture(row.canvas, row.picture, kMargin, y, row.width, kToolRowHeight);
        b.elements.back().sameInBothAppearances = true;
        // Centred on its picture; a caption of two lines fills the row.
        const QRect caption = b.text(row.caption, captionLeft, y, kPanelWidth - kMargin - captionLeft);
        // A caption 15 pixels high moves down to y + 7, that is (30 - 15) / 2. One 30 or more
        // pixels high stays at y, because max(0, …) keeps a tall caption from moving up. The local
        // `caption` still holds the place from before the move.
        b.elements.back().place.moveTop(y + std::max(0, (kToolRowHeight - caption.height()) / 2));
        y += kToolRowPitch;
    }

    // The position indicator; its two arrows are the window's own hover pictures.
    b.text("positionlargetext1", kIndicatorText.left(), kIndicatorText.top(), kIndicatorText.width(), 14, false, false,
           Qt::AlignHCenter);
    // The coordinate texts start 14 pixels past the right arrow's last column, at x 168. The x
    // line sits level with the indicator's top, and the y line sits right under it at 10 px.
    const int coordinatesLeft = kRightArrow.right() + 14;
    const QRect x = b.text("xposition", coordinatesLeft, kIndicatorTop, 200, 10);
    b.text("yposition", coordinatesLeft, x.bottom() + 1, 200, 10);
    // The closing note begins 16 pixels under the 24-pixel-high arrows, at y 348, whatever height
    // the coordinate texts took.
    b.text("Label7", kMargin, kIndicatorTop + 24 + 16, kFullWidth);
    return b.elements;
}

std::vector<PageElement> inspectorPage()
{
    PageBuilder b(kInspector);
    // The inspector page is a single text block under the top margin.
    b.text("StaticText614", kMargin, kMargin, kFullWidth);
    return b.elements;
}

std::vector<PageElement> previewPage()
{
    PageBuilder b(kPreview);
    const int top = b.header("Canvas23", "intpreviewicon", QSize(105, 50), "Canvas24");
    const QRect intro = b.text("StaticText12", kMargin, top, kFullWidth);
    // The list begins 14 pixels under the introduction, and the note after it 14 pixels under the
    // list's text.
    const QRect list = b.list({"Label25", "Label26", "Label27", "Label28", "Label29", "Label30"}, "StaticText121",
                              intro.bottom() + 14);
    b.text("Label24", kMargin, list.bottom() + 14, kFullWidth);
    return b.elements;
}

std::vector<PageElement> exportPdfPage()
{
    PageBuilder b(kExportPdf);
    const int top = b.header("Canvas33", "toolbar64_Export", QSize(62, 64), "Canvas32");
    const QRect intro = b.text("StaticText20", kMargin, top, kFullWidth);
    // Two lists share this page. Each list() call adds its text and then its number labels, and
    // the second list goes under the paragraph that follows the first.
    const QRect uses = b.list({"Label34", "Label35"}, "Label31", intro.bottom() + 10);
    const QRect preferences = b.text("Label32", kMargin, uses.bottom() + 14, kFullWidth);
    b.list({"Label36", "Label37", "Label38", "Label39"}, "Label33", preferences.bottom() + 10);
    return b.elements;
}

std::vector<PageElement> exportTextPage()
{
    PageBuilder b(kExportText);
    const int top = b.header("Canvas58", "exporttexticon", QSize(68, 54), "Canvas59");
    b.text("StaticText201", kMargin, top, kFullWidth);
    return b.elements;
}

// ---- the example jobs ----

struct ExampleFile {
    // One note row: the element names of the folder picture, of the note text and of the text that
    // holds the file's path.
    const char *folder, *note, *path;
};

// One example page: its title, its sheet picture and that picture's size, its description, and one
// note row per example file.
struct ExamplePage {
    const char *title, *canvas, *picture;
    QSize pictureSize;
    const char *description;
    std::vector<ExampleFile> files;
};

const ExamplePage &examplePage(int example)
{
    // Entry i is example i + 1, on page 27 + i. The names here must match those
    // helptexts_guides.cpp adds for the same page. Example 6 alone has a second row, for its CSV
    // file.
    static const ExamplePage pages[] = {
        {"StaticText21", "Canvas13", "pdfexample1", {280, 356}, "StaticText22", {{"Canvas25", "StaticText37", "PdfPath"}}},
        {"StaticText24", "Canvas15", "pdfexample2", {279, 356}, "StaticText28", {{"Canvas26", "StaticText38", "PdfPath"}}},
        {"StaticText25", "Canvas17", "pdfexample3", {279, 356}, "StaticText29", {{"Canvas27", "StaticText39", "PdfPath"}}},
        {"StaticText27", "Canvas19", "pdfexample4", {330, 267}, "StaticText30", {{"Canvas28", "StaticText40", "PdfPath"}}},
        {"StaticText26", "Canvas18", "pdfexample5", {279, 356}, "StaticText31", {{"Canvas29", "StaticText41", "PdfPath"}}},
        {"StaticText34", "Canvas20", "pdfexample6", {279, 356}, "StaticText33",
         {{"Canvas34", "StaticText43", "PdfPath"}, {"Canvas35", "StaticText44", "CsvPath"}}},
        {"StaticText47", "Canvas37", "pdfexample7", {279, 356}, "StaticText45", {{"Canvas36", "StaticText46", "PdfPath"}}},
        {"StaticText88", "Canvas40", "pdfexample8", {279, 356}, "StaticText86", {{"Canvas41", "StaticText89", "PdfPath"}}},
    };
    // example must lie in 1 to 8. exampleButtonPlace checks the range, and guidePageElements only
    // passes pages 27 to 34.
    return pages[example - 1];
}

constexpr QSize kExampleButtonSize(191, 20);

// Lays out example `example` (1 to 8); `button` receives the place of its "Input Example Data".
std::vector<PageElement> examplePageElements(int example, QRect *button)
{
    const ExamplePage &page = examplePage(example);
    PageBuilder b(kFirstExamplePage + example - 1);
    const QRect sheet = b.picture(page.canvas, page.picture, kMargin, kMargin, page.pictureSize.width(),
                                  page.pictureSize.height());
    // The text column begins 15 pixels past the sheet picture. For a 279-pixel sheet that is x
    // 303, 269 pixels wide.
    const int left = sheet.right() + 15;
    const int width = kPanelWidth - kMargin - left;
    const QRect title = b.text(page.title, left, kMargin, width, 16, true);
    int y = b.text(page.description, left, title.bottom() + 10, width).bottom() + 14;
    for (const ExampleFile &file : page.files) {
        // The note row: the folder and its note, then the file's place in the example files.
        const QRect folder = b.picture(file.folder, "folderhelp", left, y, 34, 29);
        // The note starts 7 pixels past the folder and runs to the right margin. With left 303 it
        // is at x 343, 229 pixels wide.
        const QRect note = b.text(file.note, folder.right() + 7, y, kPanelWidth - kMargin - folder.right() - 7);
        // The path goes under whichever of folder and note ends lower. A note that wraps past the
        // 29-pixel folder therefore pushes the path down.
        const int rowBottom = std::max(folder.bottom(), note.bottom());
        y = b.text(file.path, left, rowBottom + 6, width).bottom() + 14;
    }
    // A null pointer is allowed. guidePageElements passes null, and only exampleButtonPlace asks
    // for the place.
    if (button)
        *button = QRect(QPoint(left, y + 4), kExampleButtonSize);
    return b.elements;
}

// ---- frequently asked questions ----

std::vector<PageElement> questionsPage(int page)
{
    // One question and its answer: the page it belongs to, then the element names of the bold
    // "Question:" label, the question, the "Answer:" label and the answer.
    struct Pair {
        int page;
        const char *questionLabel, *question, *answerLabel, *answer;
    };
    // The pairs are kept in display order: three on page 35, one on 36 and three on 37. The same
    // names and pages appear in helptexts_guides.cpp.
    static const Pair pairs[] = {
        {35, "StaticText54", "StaticText53", "StaticText61", "StaticText55"},
        {35, "StaticText58", "StaticText57", "StaticText62", "StaticText59"},
        {35, "StaticText65", "StaticText66", "StaticText64", "StaticText63"},
        {36, "StaticText72", "StaticText71", "StaticText73", "StaticText74"},
        {37, "StaticText76", "StaticText75", "StaticText77", "StaticText78"},
        {37, "StaticText80", "StaticText79", "StaticText81", "StaticText82"},
        {37, "StaticText85", "StaticText84", "StaticText83", "StaticText87"},
    };
    constexpr int kQuestionLabelWidth = 71;
    constexpr int kAnswerLabelWidth = 61;
    // Question and answer texts start at x 85 and are 470 pixels wide, ending at x 554.
    constexpr int kTextLeft = kMargin + kQuestionLabelWidth + 4;
    constexpr int kTextWidth = 470;
    PageBuilder b(page);
    int y = kMargin;
    for (const Pair &pair : pairs) {
        if (pair.page != page)
            continue;
        const QRect questionLabel = b.text(pair.questionLabel, kMargin, y, kQuestionLabelWidth, 12, true);
        const QRect question = b.text(pair.question, kTextLeft, y, kTextWidth);
        // The answer row starts 8 pixels under whichever is taller, the question or its label.
        y = std::max(questionLabel.bottom(), question.bottom()) + 8;
        // The bold italic, right-aligned answer label spans x 20 to 80 (85 - 4 - 61). It ends 4
        // pixels before the answer text, just as the question label does before the question.
        const QRect answerLabel = b.text(pair.answerLabel, kTextLeft - 4 - kAnswerLabelWidth, y, kAnswerLabelWidth, 12,
                                         true, true, Qt::AlignRight);
        const QRect answer = b.text(pair.answer, kTextLeft, y, kTextWidth);
        // Pairs are 22 pixels apart, counted from the lower of the answer and its label.
        y = std::max(answerLabel.bottom(), answer.bottom()) + 22;
    }
    return b.elements;
}

} // namespace

std::vector<PageElement> guidePageElements(int page)
{
    // Dispatch: pages 16 to 20, then 27 to 34 as examples 1 to 8, then 35 to 37, then the six
    // single pages.
    if (page >= kAssistant1 && page <= kAssistant5)
        return assistantPage(page);
    if (page >= kFirstExamplePage && page < kFirstQuestionsPage)
        return examplePageElements(page - kFirstExamplePage + 1, nullptr);
    if (page >= kFirstQuestionsPage && page <= kLastQuestionsPage)
        return questionsPage(page);
    switch (page) {
    case kLayout1: return quickLayoutPart1();
    case kLayout2: return quickLayoutPart2();
    case kInspector: return inspectorPage();
    case kPreview: return previewPage();
    case kExportPdf: return exportPdfPage();
    case kExportText: return exportTextPage();
    }
    // This also covers any index outside 16 to 37, including pages 0 to 15, which
    // settingsPageElements serves.
    return {};   // the last page, which no topic selects, stays empty
}

// Builds the whole example page only to learn where the button goes, so the button follows the
// measured heights of that page's texts. Outside 1 to 8 the result is an empty QRect.
QRect exampleButtonPlace(int example)
{
    QRect place;
    if (example >= 1 && example <= 8)
        examplePageElements(example, &place);
    return place;
}

// These are the same rectangles quickLayoutPart2 lays the indicator text between, so the window's
// arrows sit flush with that text.
QRect quickLayoutArrowPlace(bool left) { return left ? kLeftArrow : kRightArrow; }

} // namespace quintora::help
