/*
 * Joins the settings, guide and tutorial text tables once, on first use, and finds a text by a
 * linear search in which the first entry matching window, page and element wins.
 */
#include "help/helptexts.h"

namespace quintora::help {

const std::vector<HelpText> &helpTexts()
{
    // The three parts are appended in the order settings, guides, tutorials; the static is built
    // only on the first call.
    static const std::vector<HelpText> all = [] {
        std::vector<HelpText> texts = settingsPageTexts();
        for (auto part : {guidePageTexts(), tutorialTexts()})
            texts.insert(texts.end(), part.begin(), part.end());
        return texts;
    }();
    return all;
}

QString helpText(QStringView window, int page, QStringView element)
{
    for (const HelpText &entry : helpTexts())
        if (entry.page == page && entry.window == window && entry.element == element)
            return entry.text;
    return {};
}

} // namespace quintora::help
