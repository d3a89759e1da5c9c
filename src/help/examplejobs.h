#pragma once
// The eight example jobs of the help window as data: each is a list of steps that write the main
// window's controls and the cells of its positions table, in the order that gives the example its
// result. The steps are run by ExampleJobLoader (help/examplejobloader.h), through the controls
// themselves, so the main window's own change handlers derive everything else.

#include <QString>
#include <vector>

namespace quintora::help {

constexpr int kExampleCount = 8;

struct ExampleStep {
    enum class Kind {
        Text,           // a text control or the font size: `control` gets `text`
        Check,          // a check box: `control` on when `value` is 1
        Row,            // a pop-up menu: `control` selects row `value`
        Cell,           // a cell of the positions table: (`row`, `column`) gets `text`
        Coordinate,     // a coordinate cell: `text` in inches; `centimetres`, or 2.54 × the inches
        ResetPositions, // every row emptied, "--" ranges, the current font size, angle 0; row 0's Add "0"
        RefreshLayout,  // the layout canvas repainted
        SelectFirstRow, // row 0 selected, with the layout bar's and the table's hints
        HideLegacyClear,// the legacy clear-all-data window hidden when there is one
        DeriveRanges,   // "Starts at" and "Ends at" of every row recomputed
    };
    Kind kind = Kind::Text;
    const char *control = nullptr;
    QString text;
    int value = 0;
    int row = 0;
    int column = 0;
    QString centimetres;  // Coordinate: a fixed centimetre text; empty: computed from the inches
};

// The steps of example `number` (1 .. 8); empty for any other number.
const std::vector<ExampleStep> &exampleSteps(int number);

// ---- example files ----
// The forms the examples are printed on (the stand-in forms the build draws) and example 6's
// data, installed with the program.

// Where example `number`'s form lies among the example files, as its help page names it
// ("Example 4/Example4_Form_1Up_3Part.pdf"); empty for other numbers.
QString exampleFormPath(int number);
// Example 6's serial numbers among the example files.
QString exampleDataPath();
// Whether example `number`'s form is a wide US Letter page (the others are tall).
bool exampleFormIsWide(int number);
// The folder of the example files: the build tree's while the program runs from its build
// folder, else the installed data folder beside the program's.
QString exampleFilesFolder();

// An inch text such as "2.10" times 2.54, in exact decimal arithmetic, as plain text with a point
// and without trailing zeros ("5.334"); an empty text stays empty, and a text that is not a plain
// decimal number (digits with at most one point and a leading sign) gives an empty text.
QString inchTextToCentimetres(const QString &inches);

} // namespace quintora::help
