// Texts of help pages 16 to 37 (the topics from "Numbering Assistant — Part 1" to the questions).
// Quoted texts keep the words of the release they come from, typos and version numbers included.
#include "help/helptexts.h"

namespace quintora::help {

namespace {
// The window key of every entry in this file. The page builder looks texts up under
// "helpwindowprime", so an entry under any other key would not be found there.
const QString kWindow = QStringLiteral("helpwindowprime");

// These page numbers are the keys the page builder in helppages_guides.cpp uses. It defines the
// same values itself, so the two files must change together.
constexpr int kAssistant1 = 16, kAssistant2 = 17, kAssistant3 = 18, kAssistant4 = 19, kAssistant5 = 20;
constexpr int kLayout1 = 21, kLayout2 = 22, kInspector = 23, kPreview = 24, kExportPdf = 25, kExportText = 26;
// The three questions pages; page 38, the last page of the panel, has no texts.
constexpr int kQuestions1 = 35, kQuestions2 = 36, kQuestions3 = 37;

// Every example page's note row gets kPdfNote. Example 6's second row, for its data file, gets
// kCsvNote.
const QString kPdfNote = QStringLiteral("Note: You can import the PDF from the following location:");
const QString kCsvNote = QStringLiteral("Note: You can import the CSV data file from the following location:");
// A prefix joined with + to the descriptions of examples 1 to 6. The descriptions of examples 7
// and 8 are given without it.
const QString kJobDescription = QStringLiteral("Job Description: ");
} // namespace

// Builds the table's section for pages 16 to 37 by appending entries in order. helpText() returns
// the first match, so a later entry with the same page and element would never be shown.
std::vector<HelpText> guidePageTexts()
{
    std::vector<HelpText> t;
    // Appends one entry under kWindow. The element name is read as Latin-1, which covers the plain
    // ASCII names used here.
    auto add = [&t](int page, const char *element, const QString &text) {
        t.push_back({kWindow, page, QString::fromLatin1(element), text});
    };
    // Numbered lists: the numbers are labels of their own, "1." to "n.".
    auto numbers = [&add](int page, std::initializer_list<const char *> labels) {
        // n starts at 0 and is incremented before formatting, so the first label reads "1.".
        int n = 0;
        // Each label gets the next ordinal, in the order given. For the preview's six labels that
        // yields "1." to "6.", matching the order in which the page builder sets them beside the
        // list's items.
        for (const char *label : labels)
            add(page, label, QStringLiteral("%1.").arg(++n));
    };

    // ---- the numbering assistant ----
    add(kAssistant1, "StaticText13",
        QStringLiteral("The Numbering Assistant is the best place to begin numbering, and a quick way to learn how "
                       "Quintora works. It does the arithmetic of setting up a job for you, so it is always worth "
                       "using. Please read at least Part 1 on using it before you start.\n\n"
                       "1) Click the Number Assistant icon in the toolbar and you will see"));
    // StaticText14 stands beside the assistant screenshot in a column 166 pixels wide at 13 px.
    // Its height, and so the page's length, comes from this text's length and paragraph breaks.
    add(kAssistant1, "StaticText14",
        QStringLiteral("The second selection, \"How many up\", is how many numbers print on each page. Forms "
                       "typically have 1\u20132 ups, raffles 8\u201310.\n\n"
                       "The third option repeats the same number twice or more at the same position.\n\n"
                       "Scale is self-explanatory."));
    // Set at full width under its screenshot. Each "\n\n" leaves an empty paragraph, which still
    // takes one line of height.
    add(kAssistant2, "StaticText16",
        QStringLiteral("Incrementing means skipping numbers. Use it to number with even or odd numbers only, or "
                       "with any sequence other than 1, 2, 3 \u2026\n\n"
                       "To print a sequence such as Page 1, Page 1, Page 1, Page 2, Page 2, Page 2, set "
                       "\"How many times do you want to print each page\" to 3."));
    add(kAssistant3, "StaticText17",
        QStringLiteral("The first position can start at any number.\n\n"
                       "In \"How many documents do you want\", enter how many ups you want printed: for 500 forms "
                       "or raffle tickets, enter 500. Quintora works out how many pages are needed and tells you "
                       "of any corrections that are necessary.\n\n"
                       "Then you are brought back to the main window. The assistant's values are entered there in "
                       "the way best suited to printing, cutting and use."));
    // The numbered lines here are written into the text itself with "1)" and "2)". They do not go
    // through the separate number labels the list builder uses, so one block holds all four lines.
    add(kAssistant4, "StaticText90",
        QStringLiteral("The Numbering Assistant allows two types of collating:\n"
                       "1) Standard Collating - prints the numbers down through the stack for easy cutting.\n"
                       "2) Non-Standard - Receipt book style collating\n"
                       "These two types are illustrated below:"));
    // StaticText18 sits above the raffle screenshot and StaticText19 below it. Both are measured
    // at full width, so a longer text moves the screenshot and the closing text down.
    add(kAssistant5, "StaticText18",
        QStringLiteral("Suppose you were having a raffle of 1000 raffle tickets, printed with 4 tickets per page.  "
                       "In the Number Assistant, you would have only had to specify 4-up, 1000 documents, and "
                       "presto!"));
    add(kAssistant5, "StaticText19",
        QStringLiteral("All that is needed now is to import a background image (optional), and position the numbers "
                       "on the page, using the Inches or CM columns on the right."));

    // ---- Quick Layout ----
    add(kLayout1, "StaticText10",
        QStringLiteral("The Quick Layout gives you a quick view of how your document will look.\n\n"
                       "As you move the mouse over the document, the current position and its coordinates are "
                       "updated live at the bottom of the tab.\n\n"
                       "Click on the document to load those coordinates into the positions table."));
    // The heading of page 22, which the page sets bold at 14 px.
    add(kLayout2, "Label1", QStringLiteral("Quick Layout Toolbar Icons"));
    // The captions follow the order of the toolbar rows in quickLayoutPart2: Label41, 2, 3, 42, 4,
    // 5, 6. Each is centred on a 30-pixel row; a caption of two lines fills the row, and a longer
    // one runs past it.
    add(kLayout2, "Label41",
        QStringLiteral("Switch between dragging the document around quick layout or placing numbers onto the "
                       "document"));
    add(kLayout2, "Label2", QStringLiteral("Zoom into the layout"));
    add(kLayout2, "Label3", QStringLiteral("Zoom out of the layout"));
    add(kLayout2, "Label42", QStringLiteral("Delete the most previously placed position on quick layout"));
    add(kLayout2, "Label4",
        QStringLiteral("Show the Quick Layout Inspector that allows you ro place rulers, guidelines, margins, and "
                       "more."));
    add(kLayout2, "Label5", QStringLiteral("Hide or show the imported background graphic"));
    add(kLayout2, "Label6", QStringLiteral("Change the page setup of the document"));
    // These three form the sample position indicator. The first is centred between the two arrows
    // at 14 px, in a box 111 pixels wide; the coordinate lines are set at 10 px, 200 pixels wide.
    add(kLayout2, "positionlargetext1", QStringLiteral("Position 8"));
    add(kLayout2, "xposition", QStringLiteral("4.5 inches from the left"));
    add(kLayout2, "yposition", QStringLiteral("8.0 inches from the top"));
    // Label7 is placed at a fixed y under the indicator, so its height only affects how far the
    // page runs down.
    add(kLayout2, "Label7",
        QStringLiteral("The arrow buttons at the bottom left of the window move from position to position. Use "
                       "them to review the coordinates of each position, or to go to a position and change it.\n\n"
                       "Clicking the arrows on either side of the \"Position\" indicator is the way to change the "
                       "placement of positions you placed earlier."));
    // The inspector page shows this single block at 12 px. Its headings are ordinary lines set
    // apart only by the blank lines around them.
    add(kInspector, "StaticText614",
        QStringLiteral("The Quick Layout Inspector places guidelines and rulers that help you place your numbers "
                       "and lay out your document.\n\n"
                       "Show Grid\n"
                       "Puts a ruler grid on the document, in inches or cm.\n\n"
                       "Show Margins\n"
                       "Draws margin lines around the document that show the printable area. You specify the "
                       "margins.\n\n"
                       "Show Imported Background\n"
                       "Shows or hides the imported background image.\n\n"
                       "Multiple-Up Rulers\n"
                       "These rulers sub-divide the document. A 6-up document, for example, can be divided into "
                       "6x1, 3x2, 2x3 or 1x6 cells.\n\n"
                       "Layout Rulers\n"
                       "Place vertical or horizontal rulers anywhere on the document by giving their value."));

    // ---- preview and export ----
    add(kPreview, "StaticText12",
        QStringLiteral("See exactly how your numbering will look before you export a PDF. A very important feature "
                       "that we recommend you ALWAYS utilize!"));
    // The six labels must match the six lines of StaticText121. The page builder splits that text
    // at each "\n" and asserts one item per label, so no item can contain a line break of its own.
    numbers(kPreview, {"Label25", "Label26", "Label27", "Label28", "Label29", "Label30"});
    add(kPreview, "StaticText121",
        QStringLiteral("Orientation & Size \u2014 Set the orientation and size of the preview with the page setup "
                       "button, or from the File menu.\n"
                       "Show Number Locations \u2014 Shows which position each number belongs to. The marks are "
                       "not printed.\n"
                       "Show Imported Graphic \u2014 Draws the imported graphic, if any, on the preview.\n"
                       "Rulers \u2014 Draws a ruler grid in light blue. It is not printed.\n"
                       "Margins \u2014 Draws the margins of the page in light orange.\n"
                       "Live Scrolling \u2014 Shows automatically which numbers print on each page."));
    // Label24 follows the list at full width, 14 pixels below it.
    add(kPreview, "Label24",
        QStringLiteral("Note: The interactive preview shows only the first page of a multi-page PDF background. "
                       "The printed document holds all pages of the imported PDF, repeating over and over. See "
                       "the help on Background Image Import."));
    add(kExportPdf, "StaticText20",
        QStringLiteral("Quintora 6.0 exports numbered PDFs that can be previewed, reviewed, printed, and saved by for "
                       "later use."));
    // Two labels for Label31's two lines.
    numbers(kExportPdf, {"Label34", "Label35"});
    add(kExportPdf, "Label31",
        QStringLiteral("Speed \u2014 Exporting to PDF is extremely fast and can be saved for later use\n"
                       "Previewing \u2014 You can once again preview your document to make sure everything is "
                       "perfect"));
    add(kExportPdf, "Label32",
        QStringLiteral("Since PDF Export is the favored approach for Quintora 6.0, the preferences include options "
                       "to best fit your workflow. You can enable or disable the following features:"));
    // Four labels for Label33's four lines, which the page places under Label32.
    numbers(kExportPdf, {"Label36", "Label37", "Label38", "Label39"});
    add(kExportPdf, "Label33",
        QStringLiteral("Automatically export and overwrite the file in the desktop, documents, or other folder.\n"
                       "Time stamp your exported PDF file.\n"
                       "Specify the file name of the PDF when exporting\n"
                       "Open PDFs automatically after export"));
    // The export-text page is a single block under its icon and bar; all its paragraphs live in
    // this one entry.
    add(kExportText, "StaticText201",
        QStringLiteral("Quintora 6.5 exports large sequential lists as a text file. The file can feed equipment "
                       "that numbers in high volume.\n\n"
                       "The numbering is based on position #1. The options for the format of the file are on the "
                       "\"Text Output\" tab.\n\n"
                       "You can include \"audit data\" in the exported list at intervals you specify, for example "
                       "every 100th or 1000th position. The audit data can be static text or a number that "
                       "increments on its own.\n\n"
                       "Note: Very large lists may take a few minutes to export."));

    // ---- the example jobs ----
    struct Example {
        // The page, the element names of the title and description, the description text, and the
        // names from the note row.
        int page;
        const char *titleLabel, *title, *descriptionLabel;
        QString description;
        const char *noteCanvas, *noteLabel, *path;
    };
    // Pages 27 to 34 hold examples 1 to 8. Each entry's names match those in the examplePage table
    // in helppages_guides.cpp for the same example.
    const Example examples[] = {
        {27, "StaticText21", "One-Up Sequential Form", "StaticText22",
         kJobDescription + QStringLiteral("1000 sequentially numbered forms with one numbered position in the "
                                        "upper-right hand corner."),
         "Canvas25", "StaticText37", "Example 1/Example1_Form_1Up.pdf"},
        {28, "StaticText24", "Two-Up Form", "StaticText28",
         kJobDescription + QStringLiteral("250 Two-Up sequentially numbered documents. The first form runs from 1-250 "
                                        "and the second form runs from 251-500."),
         "Canvas26", "StaticText38", "Example 2/Example2_Form_2Up.pdf"},
        {29, "StaticText25", "6-Up with 2 Duplicate Numbers", "StaticText29",
         kJobDescription + QStringLiteral("250 6-Up documents with two duplicate numbers per guest check."), "Canvas27",
         "StaticText39", "Example 3/Example3_Form_6Up.pdf"},
        {30, "StaticText27", "1-Up 3-Part NCR Form", "StaticText30",
         kJobDescription + QStringLiteral("1000 1-Up 3-Part NCR discipline report forms."), "Canvas28", "StaticText40",
         "Example 4/Example4_Form_1Up_3Part.pdf"},
        {31, "StaticText26", "Four-Up with Rotated Text", "StaticText31",
         kJobDescription + QStringLiteral("250 4-Up documents with two duplicate numbers one being angled at -90\u00BA "
                                        "for each raffle ticket."),
         "Canvas29", "StaticText41", "Example 5/Example5_Form_4Up_AngledText.pdf"},
        {32, "StaticText34", "10-Up with Variable Data", "StaticText33",
         kJobDescription + QStringLiteral("100 10-Up documents with individualized serial numbers imported from a "
                                        "data file."),
         "Canvas34", "StaticText43", "Example 6/Example6_10Up_VariableData.pdf"},
        {33, "StaticText47", "Multi-page PDF Import", "StaticText45",
         QStringLiteral("Sequentially numbering page numbers 1-100 on an existing 5-page PDF document. The background "
                        "will increment through the first five pages of the imported PDF over and over."),
         "Canvas36", "StaticText46", "Example 7/Example7_Multipage.pdf"},
        {34, "StaticText88", "Three-Up Checks", "StaticText86",
         QStringLiteral("3000 sequentially numbered checks. The first check runs from 1-1000, the second from "
                        "1001-2000 and the third from 2001-3000. Each check has two numbering positions: a MICR "
                        "portion that includes a prefix and a suffix, and a check number without prefix or suffix. "
                        "Check mode lets the two positions have different font styles.\n\n"
                        "You must set the MICR font in the Check Settings Window."),
         "Canvas41", "StaticText89", "Example 8/Example8_3UpCheck.pdf"},
    };
    // Each example gets four entries: its title, its description, the PDF note under its note
    // label and the file path under "PdfPath". That name repeats on every example page, and the
    // lookup keeps them apart by page.
    for (const Example &e : examples) {
        add(e.page, e.titleLabel, QString::fromLatin1(e.title));
        add(e.page, e.descriptionLabel, e.description);
        add(e.page, e.noteLabel, kPdfNote);
        add(e.page, "PdfPath", QString::fromLatin1(e.path));
    }
    // Example 6 (page 32) has a second note row, for its data file. Its names, StaticText44 and
    // CsvPath, match the second file of that page's layout entry.
    add(32, "StaticText44", kCsvNote);
    add(32, "CsvPath", QStringLiteral("Example 6/Example6_SerialNumbersData.csv"));

    // ---- questions ----
    struct Pair {
        int page;
        const char *questionLabel, *questionName, *answerLabel, *answerName;
        QString question, answer;
    };
    // The pairs come in display order: three on page 35, one on page 36 and three on page 37. The
    // page layout stacks them in this order, each under the one before.
    const Pair pairs[] = {
        {kQuestions1, "StaticText54", "StaticText53", "StaticText61", "StaticText55",
         QStringLiteral("Why does my exported PDF not contain my background?"),
         QStringLiteral("Quintora will export PDFs with backgrounds that are either PDF or raster (TIFF, GIF, JPEG, "
                        "PNG, etc), but not formats like a Word document, Excel document, or other non-image "
                        "formats.\n\n"
                        "You must convert any background to either PDF or a raster image.")},
        {kQuestions1, "StaticText58", "StaticText57", "StaticText62", "StaticText59",
         QStringLiteral("How do I number existing paper documents through my printer?"),
         QStringLiteral("Set up your numbering and create an exported PDF. Paper documents may be hard to replace, "
                        "so the PDF gives you one more preview to make sure that everything is correct before you "
                        "print it.")},
        {kQuestions1, "StaticText65", "StaticText66", "StaticText64", "StaticText63",
         QStringLiteral("How do I print my job?"),
         QStringLiteral("The exported PDFs of Quintora can be previewed and printed from free PDF viewers such as "
                        "Adobe Acrobat reader, FoxIt Reader, and so on.")},
        {kQuestions2, "StaticText72", "StaticText71", "StaticText73", "StaticText74",
         QStringLiteral("My imported raster image is not the right size. How can I fix this?"),
         QStringLiteral("The default resolution setting is 300 DPI, and every raster image is taken to have this "
                        "resolution. You can change the setting to any value, but the imported raster image and "
                        "the setting of Quintora must match for the scaling to be right.\n\n"
                        "For imported PDF backgrounds the setting does not matter: they print at the maximum "
                        "resolution.")},
        {kQuestions3, "StaticText76", "StaticText75", "StaticText77", "StaticText78",
         QStringLiteral("Why am I getting duplicate numbers or variable data?"),
         QStringLiteral("The first position is the heartbeat of Quintora. Every other position adds its value to "
                        "the start and end of position one to get its range. Improper add values can produce "
                        "duplicate numbers or duplicate variable data.\n\n"
                        "The Numbering Assistant avoids such issues, and we recommend using it.")},
        {kQuestions3, "StaticText80", "StaticText79", "StaticText81", "StaticText82",
         QStringLiteral("My font did not appear correctly on my exported PDF. Why?"),
         QStringLiteral("Quintora will handle the vast majority of your fonts with no issues at all. However, some "
                        "fonts are poorly made and are incompatiable with being embedded in a PDF document.")},
        {kQuestions3, "StaticText85", "StaticText84", "StaticText83", "StaticText87",
         QStringLiteral("I re-exported a new PDF and the document did not change. Why?"),
         QStringLiteral("On Microsoft Windows, when PDFs are saved automatically to a fixed location, you must close "
                        "the open document and open it again to see the changes. Mac OS X shows the changes "
                        "automatically. The two operating systems simply behave differently here.")},
    };
    // Each pair yields four entries: the fixed "Question:" and "Answer:" labels, which the page
    // sets bold, and the two texts under their own names.
    for (const Pair &p : pairs) {
        add(p.page, p.questionLabel, QStringLiteral("Question:"));
        add(p.page, p.questionName, p.question);
        add(p.page, p.answerLabel, QStringLiteral("Answer:"));
        add(p.page, p.answerName, p.answer);
    }
    // Returns this section by value; helpTexts() appends it after the settings texts.
    return t;
}

} // namespace quintora::help
