/*
 * Holds the help window's topic titles in their listed order and hands out each help page's
 * elements, building every page's list once on first use and giving an empty list for a page
 * number out of range.
 */
#include "help/helppages.h"

#include <array>

namespace quintora::help {

const QStringList &topicTitles()
{
    // The list lives in a function-local static for the whole program, so callers may keep the
    // returned reference.
    static const QStringList titles = {
        QStringLiteral("Welcome"),
        QStringLiteral("Numbering Location"),
        QStringLiteral("Background Image Import"),
        QStringLiteral("Background Settings"),
        QStringLiteral("Add Function"),
        QStringLiteral("Increment"),
        QStringLiteral("Print each Number"),
        QStringLiteral("Leading Zeros"),
        QStringLiteral("Skip Pages"),
        QStringLiteral("Rotating Text"),
        QStringLiteral("Type Options"),
        QStringLiteral("Types of Numbering"),
        QStringLiteral("Variable Data Printing"),
        QStringLiteral("Calendar Dates Numbering"),
        QStringLiteral("Setting up Page Size"),
        QStringLiteral("MICR Settings Window"),
        QStringLiteral("Numbering Assistant \u2014 Part 1"),
        QStringLiteral("Numbering Assistant \u2014 Part 2"),
        QStringLiteral("Numbering Assistant \u2014 Part 3"),
        QStringLiteral("Numbering Assistant \u2014 Part 4"),
        QStringLiteral("Numbering Assistant \u2014 Part 5"),
        QStringLiteral("Quick Layout \u2014 Part 1"),
        QStringLiteral("Quick Layout \u2014 Part 2"),
        QStringLiteral("Quick Layout Inspector"),
        QStringLiteral("Interactive Preview"),
        QStringLiteral("Exporting to PDF"),
        QStringLiteral("Exporting to Text"),
        QStringLiteral("Example:  1-Up Sequential Form"),
        QStringLiteral("Example:  2-Up Sequential Receipt"),
        QStringLiteral("Example:  6-Up with 2 Duplicate"),
        QStringLiteral("Example:  1-Up Three-Part Form"),
        QStringLiteral("Example:  4-Up with Rotated Text"),
        QStringLiteral("Example:  10-Up with Variable Data"),
        QStringLiteral("Example:  Multi-page PDF"),
        QStringLiteral("Example:  3-Up Checks"),
        QStringLiteral("Frequently Asked Questions (1)"),
        QStringLiteral("Frequently Asked Questions (2)"),
        QStringLiteral("Frequently Asked Questions (3)"),
    };
    return titles;
}

const std::vector<PageElement> &pageElements(int page)
{
    // The lambda runs once, on the first call, and fills every page in one pass.
    static const std::array<std::vector<PageElement>, kPageCount> pages = [] {
        std::array<std::vector<PageElement>, kPageCount> all;
        for (int p = 0; p < kPageCount; ++p)
            all[size_t(p)] = p < 16 ? settingsPageElements(p) : guidePageElements(p);
        return all;
    }();
    static const std::vector<PageElement> none;
    // A page outside 0 .. kPageCount - 1 gets the shared empty list, not an error.
    return page >= 0 && page < kPageCount ? pages[size_t(page)] : none;
}

} // namespace quintora::help
