/*
 * Checks the table's pure helpers without a window: editMove for where a key moves the cell
 * editor, clickRule for what a click on a cell does, offPage and warnsOnMinus for input warnings,
 * and the stripe, grid line and text colours. Each test calls a helper with fixed arguments and
 * compares against literal expectations, so a change to any rule shows up here before it reaches
 * the widget tests.
 */
#include "job/positionstable.h"

#include <gtest/gtest.h>

using namespace quintora;

TEST(PositionsTable, EditMoves)
{
    using K = TableKey;
    // An empty optional, the expected result when the key leaves the editor where it is and
    // editMove returns no cell.
    const std::optional<TableCell> stay;
    struct Case {
        K key;
        TableCell from;
        // The last column shown; it changes where Tab wraps: Tab from {3,7} with last 7 lands on
        // {4,0}, but from {3,8} with last 8 on {4,1}.
        int last;
        // The expected destination; an empty value means no move.
        std::optional<TableCell> to;
    } cases[] = {
        {K::Tab, {3, 2}, 7, TableCell{3, 3}},
        {K::Tab, {3, 7}, 7, TableCell{4, 0}},
        {K::Tab, {3, 8}, 8, TableCell{4, 1}},
        {K::Tab, {127, 7}, 7, TableCell{127, 0}},
        {K::Tab, {127, 8}, 8, TableCell{127, 1}},
        {K::Left, {3, 0}, 7, TableCell{2, 7}},
        {K::Left, {3, 0}, 8, TableCell{2, 8}},
        {K::Left, {0, 0}, 7, TableCell{0, 7}},
        {K::Left, {3, 1}, 8, TableCell{2, 7}},
        {K::Left, {0, 1}, 7, stay},
        {K::Left, {3, 4}, 7, TableCell{3, 1}},
        {K::Left, {0, 4}, 7, stay},
        {K::Left, {3, 6}, 7, TableCell{3, 5}},
        {K::Right, {3, 0}, 7, TableCell{3, 1}},
        {K::Right, {3, 1}, 7, TableCell{3, 4}},
        {K::Right, {3, 7}, 8, TableCell{4, 1}},
        {K::Right, {127, 7}, 8, stay},
        {K::Right, {3, 5}, 7, TableCell{3, 6}},
        {K::Right, {3, 7}, 7, TableCell{4, 0}},
        {K::Right, {127, 7}, 7, TableCell{127, 6}},
        {K::Right, {127, 8}, 8, TableCell{127, 7}},
        {K::Up, {3, 5}, 7, TableCell{2, 5}},
        {K::Up, {0, 5}, 7, stay},
        {K::Down, {3, 5}, 7, TableCell{4, 5}},
        {K::Down, {127, 5}, 7, stay},
        {K::Return, {126, 1}, 7, TableCell{127, 1}},
        {K::Return, {127, 1}, 7, stay},
    };
    for (const Case &c : cases) {
        const auto to = editMove(c.key, c.from, c.last);
        // Presence is compared first so a missing or extra move is reported with the key and
        // starting cell; the cells themselves are compared only when both sides have one.
        EXPECT_EQ(to.has_value(), c.to.has_value()) << int(c.key) << " from " << c.from.row << "," << c.from.column;
        if (to && c.to)
            EXPECT_EQ(*to, *c.to) << int(c.key) << " from " << c.from.row << "," << c.from.column;
    }
}

TEST(PositionsTable, ClickRules)
{
    // Row 0's Add cell takes the click, opens no editor and only explains why it is fixed.
    const ClickRule firstAdd = clickRule({0, 1});
    EXPECT_TRUE(firstAdd.consume);
    EXPECT_FALSE(firstAdd.openEditor);
    EXPECT_TRUE(firstAdd.hint.startsWith(QStringLiteral("The very first add position cannot be changed.")));

    const ClickRule label = clickRule({0, 0});
    EXPECT_TRUE(label.hint.startsWith(QStringLiteral("These are simply the position numbers")));
    EXPECT_FALSE(label.openEditor);
    EXPECT_TRUE(label.repaint);
    EXPECT_TRUE(clickRule({0, 2}).hint.startsWith(QStringLiteral("This number is determined")));
    EXPECT_TRUE(clickRule({0, 3}).hint.startsWith(QStringLiteral("This number is determined")));
    // The "determined" hint for columns 2 and 3 belongs to row 0 only; the same column on row 5
    // has none.
    EXPECT_TRUE(clickRule({5, 2}).hint.isEmpty());

    // On an ordinary row these are the editable columns: each opens the editor without a hint.
    for (int c : {1, 4, 5, 6, 7}) {
        const ClickRule opens = clickRule({5, c});
        EXPECT_TRUE(opens.openEditor) << c;
        EXPECT_TRUE(opens.hint.isEmpty()) << c;
    }
    for (int c : {0, 2, 3, 8})
        EXPECT_FALSE(clickRule({5, c}).openEditor) << c;
    // Column 8 opens the font window rather than an editor and needs no repaint.
    EXPECT_TRUE(clickRule({5, 8}).showFontWindow);
    EXPECT_FALSE(clickRule({5, 8}).repaint);
}

TEST(PositionsTable, OffPage)
{
    // US Letter in inches.
    EXPECT_FALSE(offPage(8.49, 612, 72));
    // offPage compares inches times scale against the side: 8.5 × 72 = 612 reaches the edge and
    // counts as off, while 8.49 × 72 = 611.28 stays on.
    EXPECT_TRUE(offPage(8.5, 612, 72));
    // Any negative coordinate is off, while 0 is on.
    EXPECT_TRUE(offPage(-0.1, 612, 72));
    EXPECT_FALSE(offPage(0, 612, 72));
    // The same bound against the height: 11 × 72 = 792.
    EXPECT_TRUE(offPage(11, 792, 72));
    EXPECT_FALSE(offPage(10.9, 792, 72));
    // A square page keeps its own sides.
    EXPECT_FALSE(offPage(3, 500, 72));
    // A minus in column 1 draws a warning; in column 5 it does not.
    EXPECT_TRUE(warnsOnMinus(1));
    EXPECT_FALSE(warnsOnMinus(5));
}

TEST(PositionsTable, Colours)
{
    // Even rows are tinted and odd rows plain, with a separate pair for the dark scheme.
    EXPECT_EQ(rowBackground(0, false), QColor(238, 243, 254));
    EXPECT_EQ(rowBackground(1, false), QColor(255, 255, 255));
    EXPECT_EQ(rowBackground(0, true), QColor(0, 13, 32));
    EXPECT_EQ(rowBackground(1, true), QColor(0, 0, 0));
    EXPECT_EQ(columnLine(false), QColor(230, 230, 230));
    EXPECT_EQ(columnLine(true), QColor(75, 75, 75));
    // Column 0, and row 0's fixed Add cell, get grey text; an empty result means the cell keeps
    // the default text colour.
    EXPECT_EQ(cellTextColour({3, 0}, false), QColor(100, 100, 100));
    EXPECT_EQ(cellTextColour({0, 1}, true), QColor(175, 175, 175));
    EXPECT_FALSE(cellTextColour({3, 1}, false).has_value());
    EXPECT_EQ(cellTextColour({3, 4}, false), QColor(0, 0, 0));
    EXPECT_EQ(cellTextColour({3, 4}, true), QColor(145, 145, 145));
    EXPECT_EQ(cellTextColour({3, 8}, false), QColor(100, 100, 100));
    EXPECT_FALSE(cellTextColour({3, 6}, true).has_value());
}
