// The texts of the two tutorials: "walkthroughwindow" (pages 0 and 1) and "quickstarttutorial"
// (pages 0 to 5). A hot-spot's texts are "<oval>.heading" and "<oval>.description" on its page;
// texts that serve the whole window sit on page 0.
#include "help/helptexts.h"

namespace quintora::help {

namespace {

// Builds one record keyed by the walkthrough window, a page and an element name. The text goes
// through fromUtf8 so that the dashes, bullets and degree signs in the literals decode as single
// characters.
HelpText walk(int page, const char *element, const char *text)
{
    return {QStringLiteral("walkthroughwindow"), page, QString::fromLatin1(element), QString::fromUtf8(text)};
}

// Works like walk but for the quick start window, under the key that text() in
// quickstarttutorial.cpp asks for. The element names must match the object names that window gives
// its labels, pictures and buttons.
HelpText quick(int page, const char *element, const char *text)
{
    return {QStringLiteral("quickstarttutorial"), page, QString::fromLatin1(element), QString::fromUtf8(text)};
}

// One hot-spot: its heading and its description, on its page.
void spot(std::vector<HelpText> &texts, int page, const char *oval, const char *heading, const char *description)
{
    // The suffix is appended in a QByteArray, and the constData pointer lives until the end of
    // each push_back statement, longer than walk needs it. Example: Oval12 gives Oval12.heading
    // and Oval12.description.
    const QByteArray name(oval);
    texts.push_back(walk(page, (name + ".heading").constData(), heading));
    texts.push_back(walk(page, (name + ".description").constData(), description));
}

void walkthroughTexts(std::vector<HelpText> &t)
{
    // Only page 0 carries the window title and the nofeature text, while each page has its own
    // titleofhelp. The navigation buttons differ by page: PushButton1 and PushButton2 belong to
    // page 0, PushButton3 and PushButton4 to page 1.
    t.push_back(walk(0, "windowtitle", "Explore the Interface"));
    t.push_back(walk(0, "titleofhelp", "Tutorial \u2014 Explore the Interface (1)"));
    t.push_back(walk(1, "titleofhelp", "Tutorial \u2014 Explore the Interface (2)"));
    // Each of these three texts is shared by both pages under a different element name on each:
    // Label3 and Label4, maindescriptiontext and maindescriptiontext1, bodytext and bodytext1.
    const char *instruction = "Roll over the mouse over each orange circle to learn what part of the interface does";
    const char *nothing = "Nothing Selected";
    const char *roll = "Roll your mouse over the orange circles to learn more about that interface element.";
    t.push_back(walk(0, "Label3", instruction));
    t.push_back(walk(1, "Label4", instruction));
    t.push_back(walk(0, "maindescriptiontext", nothing));
    t.push_back(walk(1, "maindescriptiontext1", nothing));
    t.push_back(walk(0, "bodytext", roll));
    t.push_back(walk(1, "bodytext1", roll));
    t.push_back(walk(0, "nofeature", "No Feature Selected"));
    t.push_back(walk(0, "PushButton1", "Next"));
    t.push_back(walk(0, "PushButton2", "Previous"));
    t.push_back(walk(1, "PushButton3", "Close Window"));
    t.push_back(walk(1, "PushButton4", "Previous"));

    // Page 0 carries eighteen hot-spots, Oval12 to Oval29, and each adds two records.
    spot(t, 0, "Oval12", "Preferences",
         "You can define where you want your PDFs to be saved, what default paper size you need, and other settings here");
    spot(t, 0, "Oval13", "Import Background",
         "Import a graphical background that you can place your numbers on top of. Backgrounds can either be a PDF, GIF, "
         "TIFF, or JPEG. PDFs are recommended for best quality and speed.");
    spot(t, 0, "Oval14", "Numbering Assistant",
         "Use numbering assistant to quickly set up your numbering jobs. All you need to do is answer a few simple "
         "questions about your job and Quintora will automatically load the correct settings.");
    spot(t, 0, "Oval15", "Interactive Preview", "Use this feature to see how your numbers change page to page.");
    spot(t, 0, "Oval16", "Page Setup", "Change your document to any standard size or pick your own custom sized document.");
    spot(t, 0, "Oval17", "Export PDF",
         "Export a PDF that contains a graphical background (optional) with your numbering placed on top. The PDF can be "
         "reviewed and then printed from any standard PDF application like Acrobat Reader or your PDF viewer");
    spot(t, 0, "Oval18", "File Managment", "Create new documents, save new documents, or open existing documents here.");
    spot(t, 0, "Oval19", "Basic Numbering",
         "Change whether you want your numbers to increment up or down, increment by certain amounts, or repeat here.");
    spot(t, 0, "Oval20", "Document Settings",
         "See your document settings at a glance here \u2014 the page setup and the number of documents.");
    spot(t, 0, "Oval21", "Text Settings",
         "You can change the font, size, color, prefix or suffix here. These settings apply to all of your numbering "
         "positions, but you can override individual text angle and font choices in the position tab, if desired.");
    spot(t, 0, "Oval22", "Position Data",
         "This tab allows up to 128 numbering positions to be defined. Each position can be defined by its location on "
         "the document, its text size, its angle of rotation, and the add number. ");
    spot(t, 0, "Oval23", "Quick Layout",
         "Instead of typing in where each number goes, you can lay out your job visually. Click where you want the "
         "numbering, and a number is placed at that spot. You can also zoom in and scroll to place your numbers better. "
         "The position you click is loaded into the position data for you.");
    spot(t, 0, "Oval24", "Variable Data",
         "You can import a properly configured 'csv' file and have your own variable data changing page to page. Check "
         "the variable data section of the help files for more information.");
    spot(t, 0, "Oval25", "Inches or Centimeters from the Top",
         "When you layout your document, the position of the number is defined by how far it is from the left or top. "
         "This column deals with how far the numbering is from the top edge of the document.");
    spot(t, 0, "Oval26", "Inches or Centimeters from the Left",
         "When you layout your document, the position of the number is defined by how far it is from the left or top. "
         "This column deals with how far the numbering is from the left edge of the document.");
    spot(t, 0, "Oval27", "Text Angle",
         "You can change the orientation or angle of the numbering by specifiying numbers like 90\u00BA, -90\u00BA, and "
         "so forth.");
    spot(t, 0, "Oval28", "Individual Position Font Size",
         "You can override your master text size by specifying an angle for a particular position.");
    // The text gives a worked example: with position 1 running from 1 to 500, adding 500 to
    // position 2 gives 501 to 1000, and adding 1000 to position 3 gives 1001 to 1500.
    spot(t, 0, "Oval29", "Add Column",
         "Position 1 holds the master number, and every other position relies on it. Say you have four positions and "
         "position 1 runs from 1 to 500: the other positions run from 1 to 500 as well. Add 500 to position 2, and its "
         "numbers start at 501. Add 1000 to position 3, and it runs from 1001 to 1500.");

    // Page 1 carries eight hot-spots, Oval35 to Oval42, so the walkthrough has 26 in all and 52
    // records from spot.
    spot(t, 1, "Oval35", "Position Selection",
         "You can use these arrows to choose which position number you're placing -- great if you need to make "
         "adjustments.");
    spot(t, 1, "Oval36", "Zoom", "You can zoom into or out of the document to precisely place your numbering.");
    spot(t, 1, "Oval37", "Show Grid/Background",
         "You can show a grid in quick layout to precisely layout your numbering.\n"
         "You can also hide the background to focus solely on the numbering.");
    spot(t, 1, "Oval38", "Move the Background",
         "You can move your background image up or down or left or right to find the perfect position");
    spot(t, 1, "Oval39", "Types of Numbering",
         "Quintora can number your documents with a wide variety of options from standard incrementing, shuffling, "
         "randomzed numbers, alphabetic, check numbering, and variable data.");
    spot(t, 1, "Oval40", "Page Setup",
         "You can pick from a set of common defined sizes, choose tall or wide landscape, and enter in your own sized "
         "paper.");
    spot(t, 1, "Oval41", "Skipping Number",
         "Don't want a number on every page? Quintora can number every page, every other page, every third page, or "
         "any interval you like. You can also choose whether the imported background shows on the pages without "
         "numbers.");
    spot(t, 1, "Oval42", "Raster DPI",
         "If you select a bmp, tiff, jpg, or gif background and it doesn't scale correctly to the page, change the "
         "setting here in order to fix that.");
}

// Pages 0 to 5 follow the order in which buildPages in quickstarttutorial.cpp adds its pages to
// the stack, and nothing is stored for page 6, the finished page. Page 1's Label2 is cut at its
// first triple newline to place the import picture, so no earlier paragraph break in it may use
// three newlines.
void quickStartTexts(std::vector<HelpText> &t)
{
    t.push_back(quick(0, "windowtitle", "Quick Start Tutorial"));
    // Next has two captions: page 0's, used on every page but the last, and page 5's, set when the
    // tutorial steps onto its last page. Previous is looked up only on page 0, and PushButton3
    // only on page 5, where that button lives.
    t.push_back(quick(0, "PushButton1", "Next"));
    t.push_back(quick(5, "PushButton1", "Close"));
    t.push_back(quick(0, "PushButton2", "Previous"));
    t.push_back(quick(5, "PushButton3", "Show more Help Files and Examples"));

    // There is one title per page, read each time the stack's current page changes; the window
    // title above is read once, at construction.
    t.push_back(quick(0, "titleofhelp", "Welcome"));
    t.push_back(quick(1, "titleofhelp", "Importing Backgrounds"));
    t.push_back(quick(2, "titleofhelp", "Using Quick Layout"));
    t.push_back(quick(3, "titleofhelp", "Quick Layout Icons"));
    t.push_back(quick(4, "titleofhelp", "Calibrating Position Numbers"));
    t.push_back(quick(5, "titleofhelp", "Exporting a PDF \u2014 then you're done!"));

    // The window sets Label15 in bold italic, above the indented bullet list of Label16.
    t.push_back(quick(0, "Label1", "Here's a quick look on how to produce a common numbering job with Quintora."));
    t.push_back(quick(0, "Label15", "Objectives:"));
    t.push_back(quick(0, "Label16",
                      "\u2022 Learn how to import backgrounds\n"
                      "\u2022 Learn how to place numbers on your docoment\n"
                      "\u2022 Learn how to setup numbers\n"
                      "\u2022 Learn how to export a PDF"));

    // Six empty lines leave room for the picture of the toolbar's import button (Canvas2).
    t.push_back(quick(1, "Label2",
                      "Let's make the two-up form on the left. Its top part is numbered from 1 to 500 and its bottom "
                      "part from 501 to 1000.\n\n"
                      "First go to the toolbar and click \"Import Background\":\n\n\n\n\n\n\n"
                      "Then find the example files and import \"Example2_Form_2Up.pdf\". Click Next when you are "
                      "done."));

    t.push_back(quick(2, "Label3",
                      "Click the \"Quick Layout\" tab. Notice how the placement lines follow the mouse. Place a number "
                      "by simply clicking where you want it."));

    t.push_back(quick(3, "Label9", "You can use the tool bar at the bottom of quick layout to aid you in placing your numbers."));
    // Label4 to Label8 each sit beside one icon row in an 18-pixel-high, 396-pixel-wide label, so
    // each caption has room for only one line.
    t.push_back(quick(3, "Label4", "Zoom into the layout"));
    t.push_back(quick(3, "Label5", "Zoom out of the layout"));
    t.push_back(quick(3, "Label6", "Show a ruler grid to have a guide for placing numbers"));
    t.push_back(quick(3, "Label7", "Hide or show the imported background graphic"));
    t.push_back(quick(3, "Label8", "Change the page setup of the document"));
    t.push_back(quick(3, "positionlargetext1", "Position 8"));
    t.push_back(quick(3, "Label10",
                      "You may click on the arrows on either side of the \"Position\" indicator if you wish to change "
                      "the placement of positions you previously placed.  "));

    // Page 4's two labels frame the howtopositionnumber picture that sits between them.
    t.push_back(quick(4, "Label11",
                      "Right now you have placed two numbers on your document, but they both run from 1-500. We want "
                      "to have the second number run from 501-1000. All you need to do is put \"500\" in the position "
                      "002 add column."));
    t.push_back(quick(4, "Label12",
                      "Essentially, think of position one as your master number. Say this was a 3-up form and you "
                      "wanted the third number to run from 1001-1500, you'd simply add 1000 to position 3."));

    // Label13 ends with a colon because the export button's picture sits just below it on the
    // page.
    t.push_back(quick(5, "Label13",
                      "You can use text sittings to change the size, font, or style of the numbers.\n\n"
                      "Your final step is to click:"));
    // Label14 sits above PushButton3, which hands over to the help window.
    t.push_back(quick(5, "Label14",
                      "Now you're done! The exported PDF can now be printed on any laser printer or high-speed copier.\n\n"
                      "To learn more, choose \"Help & Examples\" from the Help menu (Help > Help and Examples ...). It "
                      "explains all of Quintora's features in depth and holds more examples."));
}

} // namespace

// Collects the records of both tutorials into one vector, the walkthrough's first, and returns it
// by value.
std::vector<HelpText> tutorialTexts()
{
    std::vector<HelpText> texts;
    walkthroughTexts(texts);
    quickStartTexts(texts);
    return texts;
}

} // namespace quintora::help
