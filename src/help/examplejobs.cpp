/*
 * Builds the eight example jobs once as step lists, says where their files lie, and converts inch
 * texts to centimetre texts in exact decimal arithmetic for coordinate cells. Small helpers fill
 * ExampleStep in its field order (kind, control, text, value, row, column, centimetres). The
 * opening and counts helpers append the steps most examples share, and buildExamples puts each
 * example together from these in the order its result needs. exampleSteps keeps the built array in
 * a function-local static, so the building runs only on the first call, and every number outside 1
 * .. kExampleCount gets one shared empty list.
 */
#include "help/examplejobs.h"

#include "job/positionstable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>

namespace quintora::help {

namespace {
namespace col = quintora::positionscolumn;
using K = ExampleStep::Kind;

// Control texts are read as UTF-8, while the cell and coordinate texts below are read as Latin-1.
ExampleStep text(const char *control, const char *value) { return {K::Text, control, QString::fromUtf8(value)}; }
// The check is stored as 1 or 0 in `value`; the loader treats any nonzero value as checked.
ExampleStep check(const char *control, bool on) { return {K::Check, control, {}, on ? 1 : 0}; }
ExampleStep menuRow(const char *control, int row) { return {K::Row, control, {}, row}; }
// The null control marks a table step, and row and column are table indexes here.
ExampleStep cell(int row, int column, const char *value) { return {K::Cell, nullptr, QString::fromLatin1(value), 0, row, column}; }
ExampleStep add(int row, const char *value) { return cell(row, col::Add, value); }
// An empty `cm` leaves `centimetres` empty, so a job in centimetres gets a value computed from the
// inches when the step runs.
ExampleStep left(int row, const char *inches, const char *cm = "")
{
    return {K::Coordinate, nullptr, QString::fromLatin1(inches), 0, row, col::Left, QString::fromLatin1(cm)};
}
ExampleStep top(int row, const char *inches, const char *cm = "")
{
    return {K::Coordinate, nullptr, QString::fromLatin1(inches), 0, row, col::Top, QString::fromLatin1(cm)};
}
// Only the kind is set; every other field keeps its default.
ExampleStep step(K kind) { return {kind}; }

// Reset, layout refresh and first row; `hideLegacy` adds the hiding of the legacy window.
void opening(std::vector<ExampleStep> &s, bool hideLegacy)
{
    s.push_back(step(K::ResetPositions));
    s.push_back(step(K::RefreshLayout));
    s.push_back(step(K::SelectFirstRow));
    if (hideLegacy)
        s.push_back(step(K::HideLegacyClear));
}

// Start, end, copies, increment and font size, the first settings of every example but the second.
void counts(std::vector<ExampleStep> &s, const char *end, const char *copies, const char *size)
{
    // Start and increment are 1 in each example that calls this; only the end, copies and font
    // size vary.
    s.push_back(text("start", "1"));
    s.push_back(text("endingpoint", end));
    s.push_back(text("copies", copies));
    s.push_back(text("incrementnumber", "1"));
    s.push_back(text("fontsize", size));
}

// The steps keep the order given, which matters because each write runs the main window's change
// handlers.
void append(std::vector<ExampleStep> &s, std::initializer_list<ExampleStep> more) { s.insert(s.end(), more); }

std::array<std::vector<ExampleStep>, kExampleCount> buildExamples()
{
    // Index 0 holds example 1, because exampleSteps maps number n to index n - 1.
    std::array<std::vector<ExampleStep>, kExampleCount> e;

    // 1: one-up sequential form.
    opening(e[0], true);
    counts(e[0], "1000", "1", "24");
    append(e[0], {check("CheckBoxpreface", true), menuRow("numtype", 0), text("prefacefield", "No. "),
                  text("suffixfield", ""), check("CheckBox2", false), left(0, "6.75", "17.15"), top(0, "0.85", "2.16"),
                  step(K::DeriveRanges)});

    // 2: two-up receipt; the number type and the texts come first.
    opening(e[1], true);
    append(e[1], {menuRow("numtype", 0), text("prefacefield", "No. "), text("suffixfield", "")});
    counts(e[1], "250", "1", "24");
    append(e[1], {check("CheckBoxpreface", true), check("CheckBox2", false), add(1, "250"), left(0, "6.35", "16.13"),
                  top(0, "1.00", "2.54"), left(1, "6.35", "16.13"), top(1, "6.35", "16.13"), step(K::DeriveRanges)});

    // 3: six-up with two duplicates; the number type and texts come after the positions.
    opening(e[2], true);
    counts(e[2], "250", "1", "14");
    e[2].push_back(check("CheckBoxpreface", false));
    {
        // Each pair of rows shares one Add value, so rows 0 and 1 get 0, rows 3 and 4 get 250, and
        // so on up to rows 15 and 16 with 1250.
        static const char *const adds[] = {"0", "250", "500", "750", "1000", "1250"};
        static const char *const lefts[] = {"2.10", "4.80", "7.50"};
        for (int pair = 0; pair < 6; ++pair) {
            e[2].push_back(add(pair * 3, adds[pair]));
            e[2].push_back(add(pair * 3 + 1, adds[pair]));
        }
        for (int pair = 0; pair < 6; ++pair) {
            const char *x = lefts[pair % 3];
            // Pairs 0–2 sit in the upper band and pairs 3–5 in the lower, and pair % 3 reuses the
            // three lefts; for example, pair 4 lands at left 4.80 with tops 6.25 and 7.20.
            const bool lower = pair >= 3;
            e[2].push_back(left(pair * 3, x));
            e[2].push_back(top(pair * 3, lower ? "6.25" : "1.00"));
            e[2].push_back(left(pair * 3 + 1, x));
            e[2].push_back(top(pair * 3 + 1, lower ? "7.20" : "1.95"));
            if (pair < 5) {  // the unplaced row after each pair but the last gets its empty place again
                // These are written as plain cells, not coordinates, so no inch-to-centimetre
                // conversion runs on the empty texts.
                e[2].push_back(cell(pair * 3 + 2, col::Left, ""));
                e[2].push_back(cell(pair * 3 + 2, col::Top, ""));
            }
        }
    }
    append(e[2], {menuRow("numtype", 0), text("prefacefield", ""), text("suffixfield", ""), check("CheckBox2", false),
                  step(K::DeriveRanges)});

    // 4: one-up three-part form, three copies; position 1 beyond a portrait Letter page on purpose.
    opening(e[3], false);
    counts(e[3], "1000", "3", "24");
    append(e[3], {check("CheckBoxpreface", true), menuRow("numtype", 0), text("prefacefield", "No. "),
                  text("suffixfield", ""), check("CheckBox2", false), add(0, "0"), left(0, "9.00"), top(0, "1.00"),
                  step(K::DeriveRanges)});

    // 5: four-up with rotated stub numbers.
    opening(e[4], true);
    counts(e[4], "250", "1", "20");
    e[4].push_back(check("CheckBoxpreface", true));
    {
        static const char *const adds[] = {"0", "250", "500", "750"};
        static const char *const mainTops[] = {"2.45", "4.95", "7.50", "10.00"};
        static const char *const stubTops[] = {"0.87", "3.40", "5.95", "8.50"};
        // Row t*3 holds each part's main number and row t*3+1 its stub, and both share adds[t].
        for (int t = 0; t < 4; ++t) {
            e[4].push_back(add(t * 3, adds[t]));
            e[4].push_back(add(t * 3 + 1, adds[t]));
        }
        for (int t = 0; t < 4; ++t) {
            e[4].push_back(left(t * 3, "6.95"));
            e[4].push_back(top(t * 3, mainTops[t]));
            e[4].push_back(left(t * 3 + 1, "1.70"));
            e[4].push_back(top(t * 3 + 1, stubTops[t]));
            // For example, t = 2 puts rows 6 and 7 at Add 500, with the stub at left 1.70 and top
            // 5.95, turned to -90.
            e[4].push_back(cell(t * 3 + 1, col::Angle, "-90"));
        }
    }
    append(e[4], {menuRow("numtype", 0), text("prefacefield", "No. "), text("suffixfield", ""), check("CheckBox2", false),
                  step(K::DeriveRanges)});

    // 6: ten-up with variable data.
    opening(e[5], true);
    counts(e[5], "100", "1", "16");
    append(e[5], {check("CheckBoxpreface", false), check("CheckBox2", false), menuRow("numtype", 5),
                  text("prefacefield", ""), text("suffixfield", "")});
    {
        static const char *const adds[] = {"0", "100", "200", "300", "400", "500", "600", "700", "800", "900"};
        static const char *const tops[] = {"1.90", "3.95", "6.00", "8.05", "10.10"};
        for (int r = 0; r < 10; ++r)
            e[5].push_back(add(r, adds[r]));
        // Rows 0–4 fill the left column and rows 5–9 the right, and both columns step through the
        // same five tops; row 7 lands at left 5.45, top 6.00.
        for (int r = 0; r < 10; ++r) {
            e[5].push_back(left(r, r < 5 ? "1.40" : "5.45"));
            e[5].push_back(top(r, tops[r % 5]));
        }
    }
    e[5].push_back(step(K::DeriveRanges));

    // 7: page numbers over a multi-page background.
    opening(e[6], false);
    counts(e[6], "100", "1", "24");
    append(e[6], {check("CheckBoxpreface", false), check("CheckBox2", false), left(0, "2.5"), top(0, "3.0"),
                  menuRow("numtype", 0), text("prefacefield", ""), text("suffixfield", ""), step(K::DeriveRanges)});

    // 8: three-up cheques; the suffix and the leading-zeros switch stay as they are.
    opening(e[7], false);
    counts(e[7], "1000", "1", "14");
    e[7].push_back(check("CheckBoxpreface", false));
    {
        static const char *const tops[] = {"3.25", "0.80", "6.80", "4.3", "10.3", "7.8"};
        // Even rows sit at left 0.65 and odd rows at 7.6, and each row takes its own top from the
        // table.
        for (int r = 0; r < 6; ++r) {
            e[7].push_back(left(r, r % 2 == 0 ? "0.65" : "7.6"));
            e[7].push_back(top(r, tops[r]));
        }
    }
    // The Add values come in pairs (0, 1000, 2000), so rows 0–1, 2–3 and 4–5 each share one range.
    append(e[7], {text("prefacefield", "A123456789A 000123456789C "), menuRow("numtype", 6), add(0, "0"), add(1, "0"),
                  add(2, "1000"), add(3, "1000"), add(4, "2000"), add(5, "2000"), check("CheckBoxpreface", true),
                  menuRow("zeropopup", 3)});
    // Even rows, the ones at left 0.65, get text size 12; odd rows get 14.
    for (int r = 0; r < 6; ++r)
        e[7].push_back(cell(r, col::TextSize, r % 2 == 0 ? "12" : "14"));
    // In every example DeriveRanges is the last step, after all the Add values and counts are
    // written.
    e[7].push_back(step(K::DeriveRanges));
    return e;
}
} // namespace

const std::vector<ExampleStep> &exampleSteps(int number)
{
    // This is built on the first call, and C++ initialises the static only once, even when first
    // calls run at the same time.
    static const std::array<std::vector<ExampleStep>, kExampleCount> examples = buildExamples();
    static const std::vector<ExampleStep> none;
    // For example, number 3 gives examples[2], while 0 or 9 get the empty list, for which the
    // loader returns false.
    return number >= 1 && number <= kExampleCount ? examples[size_t(number - 1)] : none;
}

QString exampleFormPath(int number)
{
    // These paths are relative to exampleFilesFolder and use '/' separators, which QDir accepts on
    // every platform.
    static const char *const forms[kExampleCount] = {
        "Example 1/Example1_Form_1Up.pdf",          "Example 2/Example2_Form_2Up.pdf",
        "Example 3/Example3_Form_6Up.pdf",          "Example 4/Example4_Form_1Up_3Part.pdf",
        "Example 5/Example5_Form_4Up_AngledText.pdf", "Example 6/Example6_10Up_VariableData.pdf",
        "Example 7/Example7_Multipage.pdf",         "Example 8/Example8_3UpCheck.pdf",
    };
    return number >= 1 && number <= kExampleCount ? QString::fromLatin1(forms[number - 1]) : QString();
}

QString exampleDataPath() { return QStringLiteral("Example 6/Example6_SerialNumbersData.csv"); }

bool exampleFormIsWide(int number) { return number == 4; }

QString exampleFilesFolder()
{
    // canonicalFilePath resolves links and gives an empty text for a path that does not exist, so
    // a build folder that is absent never matches.
    const QString program = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    const QString build = QFileInfo(QStringLiteral(QUINTORA_BUILD_DIR)).canonicalFilePath();
    // The added '/' makes this a folder-boundary test, so a sibling folder whose name only begins
    // with the build folder's name does not match.
    if (!build.isEmpty() && (program == build || program.startsWith(build + QLatin1Char('/'))))
        return QStringLiteral(QUINTORA_BUILD_EXAMPLES_DIR);
    // cleanPath folds any '..' in the installed folder's path relative to the program's folder.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                           + QStringLiteral(QUINTORA_INSTALLED_EXAMPLES_DIR));
}

QString inchTextToCentimetres(const QString &inches)
{
    if (inches.isEmpty())
        return {};
    QString digits;
    // decimals stays -1 until a point is seen, then counts the digits after it.
    int decimals = -1;
    bool negative = false;
    for (int i = 0; i < inches.size(); ++i) {
        const QChar c = inches.at(i);
        // A sign is accepted only as the first character; a sign anywhere else, a second point or
        // any other character makes the result empty.
        if (i == 0 && (c == u'-' || c == u'+')) {
            negative = c == u'-';
        } else if (c == u'.' && decimals < 0) {
            decimals = 0;
        } else if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            if (decimals >= 0)
                ++decimals;
        } else {
            return {};
        }
    }
    // A lone sign or point has no digits and gives an empty text.
    if (digits.isEmpty())
        return {};
    if (decimals < 0)
        decimals = 0;
    // inches × 254 in whole digits, then the point put back two places further left.
    QString product;
    int carry = 0;
    // This multiplies the digit string by 254 from its last digit, carrying upward; for "2.10" the
    // digits 210 give 53340.
    for (int i = digits.size() - 1; i >= 0; --i) {
        const int v = digits.at(i).digitValue() * 254 + carry;
        product.prepend(QChar(u'0' + v % 10));
        carry = v / 10;
    }
    while (carry > 0) {
        product.prepend(QChar(u'0' + carry % 10));
        carry /= 10;
    }
    // Because 254 is 2.54 × 100, the product has two more fractional places: 53340 with 2 + 2
    // places reads 5.3340.
    const int fraction = decimals + 2;
    // Short products are padded so at least one whole digit remains; "0.01" gives 254, which is
    // padded to 00254 and read as 0.0254.
    while (product.size() <= fraction)
        product.prepend(u'0');
    QString whole = product.left(product.size() - fraction);
    QString part = product.right(fraction);
    // Leading zeros are dropped but one is kept, and trailing fraction zeros go, so 5.3340 becomes
    // "5.334" and "+5" gives "12.7".
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (part.endsWith(u'0'))
        part.chop(1);
    QString result = part.isEmpty() ? whole : whole + u'.' + part;
    // A zero result is never signed, so "-0.00" gives "0".
    if (negative && result != QStringLiteral("0"))
        result.prepend(u'-');
    return result;
}

} // namespace quintora::help
