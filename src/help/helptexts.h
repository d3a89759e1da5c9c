#pragma once
// Every text of the help pages and the two tutorials, in one table: which window, which page,
// which element, and the text. The pages and tutorials read their texts from here and the tests
// compare against it, so a text is written once.

#include <QString>
#include <QStringView>
#include <vector>

namespace quintora::help {

struct HelpText {
    QString window;   // "helpwindowprime", "walkthroughwindow" or "quickstarttutorial"
    int page = 0;     // the page index in that window, from 0
    QString element;  // the element's name on that page
    QString text;
};

// The whole table.
const std::vector<HelpText> &helpTexts();

// One text; empty when the table has none for this window, page and element.
QString helpText(QStringView window, int page, QStringView element);

// The table's parts, each in a file of its own.
std::vector<HelpText> settingsPageTexts();   // help pages 0 to 15 (helptexts_settings.cpp)
std::vector<HelpText> guidePageTexts();      // help pages 16 to 38 (helptexts_guides.cpp)
std::vector<HelpText> tutorialTexts();       // walkthrough and quick start (tutorialtexts.cpp)

} // namespace quintora::help
