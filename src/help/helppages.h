#pragma once
// The help window's topics and the contents of its pages. The window builds its frame, its
// live controls and the example buttons itself; everything else a page shows comes from
// pageElements(), so the pages' texts and pictures can be added without touching the window.

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace quintora::help {

constexpr int kTopicCount = 38;   // rows of the topic list
constexpr int kPageCount = 39;    // pages of the page panel; the last one no topic selects
constexpr int kWelcomeRow = 0;
constexpr int kAddFunctionPage = 4;
constexpr int kMicrSettingsRow = 15;
constexpr int kQuickLayoutPart2Page = 22;
constexpr int kFirstExampleRow = 27;  // examples 1 to 8 sit on rows 27 to 34

// The topic list, row by row; row r selects page r.
const QStringList &topicTitles();

// One element of a page, placed in the page's coordinates.
struct PageElement {
    enum class Kind { Text, Picture };
    Kind kind = Kind::Text;
    QString name;        // the control's name where the page names one (object name of its widget)
    QRect place;
    QString text;        // Text: plain text, word-wrapped
    QString picture;     // Picture: the picture's name among the program's pictures
    int pixelSize = 12;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft;   // Text: horizontal alignment; lines start at the top
    bool sameInBothAppearances = false;         // Picture: never its dark variant (icons with one for the toolbar)
};

// The elements of page `page` (0 .. kPageCount - 1), in painting order; empty for any other index.
const std::vector<PageElement> &pageElements(int page);

// The pages come from two tables, each in a file of its own: pages 0 to 15 (the numbering
// settings, helppages_settings.cpp) and pages 16 to 38 (assistants, layout, preview, export,
// examples and questions, helppages_guides.cpp). Each returns the elements of one page of its range.
std::vector<PageElement> settingsPageElements(int page);
std::vector<PageElement> guidePageElements(int page);

// Live controls the window puts on the guide pages, in page coordinates: the "Input Example Data"
// button of example 1 to 8 (below its page's notes) and the hover arrows of the position indicator.
QRect exampleButtonPlace(int example);
QRect quickLayoutArrowPlace(bool left);

} // namespace quintora::help
