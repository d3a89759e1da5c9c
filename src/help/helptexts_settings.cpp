// The texts of help pages 0 to 15: where numbers go, backgrounds and the numbering settings.
// Texts in quotation marks on the pages keep older names of tabs, buttons and versions on purpose.
#include "help/helptexts.h"

namespace quintora::help {

namespace {
HelpText page(int index, const char *element, const char16_t *text)
{
    // The braces fill HelpText's members in order: window name, page index, element name, text. A
    // change to HelpText's member order must be mirrored here, or the values land in the wrong
    // fields. QString::fromUtf16 reads the literal up to its terminating zero, so an empty literal
    // would give an empty text rather than an error.
    return {QStringLiteral("helpwindowprime"), index, QString::fromLatin1(element), QString::fromUtf16(text)};
}
} // namespace

// Builds a fresh vector on each call, with the entries in the order they are written: grouped by
// page index from 1 to 15, and within a page in the order given. Nothing here sorts the entries or
// checks that an index and element pair is unique, so a repeated pair would appear twice in the
// result. Pages that hold a numbered list pair each "NumberN" entry with an "ItemN" entry of the
// same N. Page 10 has five such pairs, page 11 has six and page 12 has four. Each of those pages
// also has an opening "Text1" entry.
std::vector<HelpText> settingsPageTexts()
{
    // Every text is plain text with "\n" line breaks and no markup. The quoted names of tabs,
    // buttons and versions are kept as they stand. The worked numbers must stay consistent with
    // each other: on page 5 an increment of 3 from 1 gives 1, 4, 7, 10, 13, each step adding 3. On
    // page 6 a repeat of 2 prints each number twice before moving on. On page 7 a setting of four
    // pads 25 to "0025". Page 4 "Text2" assumes position 1 runs from 1 to 100, the same bases that
    // helpwindowprime's TextField1_TextChange shows as "1 + value" and "100 + value". The list
    // numbers such as "1." have the digits-and-dot form that levelListNumbers treats as a list
    // number.
    return {
        // 1: "Numbering Location"
        page(1, "Text1",
             u"The place of each number on the page is set by two coordinates in the position data tab. "
             u"You can place up to 128 numbers on one page.\n\n"
             u"1) The distance from the left edge of the document, in inches or cm.\n"
             u"2) The distance from the top edge of the document, in inches or cm.\n\n"
             u"These rules are the same for tall documents and for landscape (wide) documents."),

        // 2: "Background Image Import"
        page(2, "Text1",
             u"Import a background for the pages you print, so that the background and the numbers print in the "
             u"same pass through the printer. Click the \"Import Background\" button, or choose "
             u"\"Import Background\" in the File menu.\n\n"
             u"Important: Use a PDF of your document. A PDF gives the best quality, the smallest file size and the "
             u"best performance.\n\n"
             u"Very Important: For a raster image (TIFF, JPEG, GIF and so on), choose the image's resolution in the "
             u"preferences or in the \"Graphic Settings\" tab. Otherwise the image will be skewed.\n\n"
             u"Still Important: A background PDF of several pages prints its pages in turn. A three-page PDF puts "
             u"the background pages 1, 2, 3, 1, 2, 3, 1, 2, 3 under the printed pages 1 to 9."),

        // 3: "Background Settings"
        page(3, "Text1",
             u"Background Settings\n\n"
             u"You can nudge the background horizontally or vertically by an offset, in inches or centimetres.\n\n"
             u"A raster image (GIF, TIFF or JPEG) needs its DPI. Without it, the image will not come out at the "
             u"correct scale."),

        // 4: "Add Function"
        page(4, "Text1",
             u"Set the start and end number of position one in the basic numbering tab. With start \"1\" and end "
             u"\"100\", every other position has the same start and end numbers.\n\n"
             u"To give another position different numbers, add a number to that position. Adding 100 to position "
             u"two raises its start and end numbers by 100. Adding 200 to position three raises them by 200, and so "
             u"forth."),
        page(4, "Text2",
             u"Try it - Put a number in for the add value for position 6 to see how the start and end numbers "
             u"change for that position.\n"
             u"Position 1 starts at 1 and ends at 100. For position 6, the value you type is added to both."),

        // 5: "Increment"
        page(5, "Text1",
             u"The default increment \u20181\u2019 numbers 1, 2, 3, 4, 5 \u2026\n\n"
             u"A larger increment skips the numbers in between: \u20182\u2019 gives 1, 3, 5, 7, 9 \u2026 and "
             u"\u20183\u2019 gives 1, 4, 7, 10, 13 \u2026"),

        // 6: "Print each Number"
        page(6, "Text1",
             u"This field sets how many times each number repeats.\n\n"
             u"The default \u20181\u2019 gives 1, 2, 3, 4, 5 \u2026\n"
             u"\u20182\u2019 gives 1, 1, 2, 2, 3, 3, 4, 4, 5, 5.\n"
             u"\u20183\u2019 gives 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5 \u2026"),

        // 7: "Leading Zeros"
        page(7, "Text1",
             u"A check box switches leading zeros on. Number 2500 raffle tickets with leading zeros on, and the "
             u"first ticket reads \"No. 0001\".\n\n"
             u"Here is the number \"No. 25\" under the five settings of leading zeros:\n\n"
             u"        1.   Zero gives \"No. 25\"\n"
             u"        2.   Two gives \"No. 25\"\n"
             u"        3.   Three gives \"No. 025\"\n"
             u"        4.   Four gives \"No. 0025\"\n"
             u"        5.   Five gives \"No. 00025\""),

        // 8: "Skip Pages"
        page(8, "Text1",
             u"Skip pages with this option in the advanced numbering tab. Its default value is zero.\n\n"
             u"A check box decides whether the background image is printed on a skipped page."),

        // 9: "Rotating Text"
        page(9, "Text1",
             u"Text is rotated around the intersection of the x and y axis.\n\n"
             u"Enter the angle in the 6th column of the positions data.\n\n"
             u"Text justified centre or right rotates in the same manner."),

        // 10: "Type Options"
        page(10, "Text1", u"Type Options\n\nQuintora allows you to change the following type settings:"),
        page(10, "Number1", u"1."),
        page(10, "Number2", u"2."),
        page(10, "Number3", u"3."),
        page(10, "Number4", u"4."),
        page(10, "Number5", u"5."),
        page(10, "Item1", u"Font: The pop-up menu offers every font installed on your system."),
        page(10, "Item2", u"Text Orientation: Left, centre or right justification."),
        page(10, "Item3",
             u"Size: Enter any size. Points are chosen by default; the pop-up menu to the right switches between "
             u"points, picas, inches and centimetres."),
        page(10, "Item4",
             u"Prefix: \"No. \" is entered by default, and you can type any prefix. Uncheck the check box to leave "
             u"the prefix out. For a space between the prefix and the number, type the space after the prefix."),
        page(10, "Item5",
             u"Suffix: Off by default; switch it on with its check box. For a space between the number and the "
             u"suffix, type the space before the suffix."),
        page(10, "Heading1", u"New in version Quintora 5.5 \u2014 Multiple Fonts"),
        page(10, "Text2",
             u"Switch multiple fonts on in the features menu or on the \"other tab\". Then, in the position data "
             u"tab, select the position to override and click \"Override Font\", or click \"No\" in that row. "
             u"Choose a custom font there: it overrides the master font for that position."),

        // 11: "Types of Numbering"
        page(11, "Text1", u"Types of Numbering\n\nQuintora allows you to have the following types of numbering:"),
        page(11, "Number1", u"1."),
        page(11, "Number2", u"2."),
        page(11, "Number3", u"3."),
        page(11, "Number4", u"4."),
        page(11, "Number5", u"5."),
        page(11, "Number6", u"6."),
        page(11, "Item1", u"Standard: Numerals that are incremented and/or duplicated."),
        page(11, "Item2",
             u"Shuffle: Does what standard numbering does, but shuffles the order of the numbers randomly between "
             u"position one's start and end number."),
        page(11, "Item3",
             u"Random: Completely random numbers between position one's start and end number. A number MAY come "
             u"more than once."),
        page(11, "Item4", u"ABCD: Places the upper-case letters A to Z. The sequence loops."),
        page(11, "Item5", u"abcd: Places the lower-case letters a to z. The sequence loops."),
        page(11, "Item6",
             u"Variable Data: Prints data imported from a CSV file on each page. The data MUST be in the second "
             u"column of a spreadsheet exported as a .csv file."),

        // 12: "Variable Data Printing"
        page(12, "Text1",
             u"Quintora can import variable data and place the data sequentially onto pages. The data must be "
             u"prepared in the following way:"),
        page(12, "Number1", u"1."),
        page(12, "Number2", u"2."),
        page(12, "Number3", u"3."),
        page(12, "Number4", u"4."),
        page(12, "Item1",
             u"The data must be placed in the B column of a spreadsheet with the first data entry starting at B1"),
        page(12, "Item2", u"There must not be any other data in any other column of the spreadsheet"),
        page(12, "Item3",
             u"The spreadsheet must be only two columns, an empty A column and the B column containing your data."),
        page(12, "Item4", u"Export the file as a comma separated value file (.csv)"),
        page(12, "Text2",
             u"Import the variable data in the variable data tab in Quintora. The data will be displayed in a "
             u"listview for your review."),

        // 13: "Calendar Dates Numbering"
        page(13, "Text1",
             u"Generate a list of dates from a start date to an end date. The list can be taken into the variable "
             u"data, where it is treated like any other variable data.\n\n"
             u"1. Enter a start date and an end date.\n"
             u"2. Select the date format.\n"
             u"3. Click \"Generate List\".\n"
             u"4. When the preview list is correct, click \"Import Data into Variable Data\"."),

        // 14: "Setting up Page Size"
        page(14, "Text1",
             u"The pagesetup is now located in a tab on the left of the main window. "
             u"Be sure to click \"Apply Settings\" to change the page setup."),

        // 15: "MICR Settings Window"
        page(15, "Text1",
             u"Each cheque is a pair of numbers. In the picture, red, green and blue indicators above and to the "
             u"left mark the pairs.\n\n"
             u"The odd positions (1, 3, 5 \u2026) make the MICR part of the cheque. The even positions "
             u"(2, 4, 6 \u2026) make the single cheque number.\n\n"
             u"Check mode MUST be selected, and a proper MICR font must be selected in the \"Scale/Other\" tab or "
             u"in the MICR Settings Window.\n\n"
             u"The font of the cheque number (positions 2, 4, 6) is set as usual with the font menu in the "
             u"\"Text Settings\" tab."),
    };
}

} // namespace quintora::help
