// Pages 0 to 15 of the help window: where numbers go, backgrounds and the numbering settings.
// Places are written in window coordinates, as the help window's form gives them, and moved onto
// the page panel here.
#include "help/helppages.h"
#include "help/helptexts.h"

namespace quintora::help {

namespace {
constexpr int kPanelLeft = 243;
constexpr int kPanelTop = 41;
constexpr int kBody = 13;    // the default text size
constexpr int kSmall = 12;   // texts the pages set in 12

PageElement text(int page, const char *name, int x, int y, int w, int h, int pixelSize = kBody, bool bold = false)
{
    PageElement e;
    e.kind = PageElement::Kind::Text;
    e.name = QString::fromLatin1(name);
    e.place = QRect(x - kPanelLeft, y - kPanelTop, w, h);
    e.text = helpText(u"helpwindowprime", page, e.name);
    e.pixelSize = pixelSize;
    e.bold = bold;
    return e;
}

PageElement picture(const char *name, const char *pictureName, int x, int y, int w, int h)
{
    PageElement e;
    e.kind = PageElement::Kind::Picture;
    e.name = QString::fromLatin1(name);
    e.place = QRect(x - kPanelLeft, y - kPanelTop, w, h);
    e.picture = QString::fromLatin1(pictureName);
    return e;
}

// A numbered list: "1.", "2." … at x 260 beside items that start at x 284; each item's top and height.
// Number and item share their top, so the window can set both first lines level.
void addList(std::vector<PageElement> &out, int page, std::initializer_list<std::pair<int, int>> places,
             int pixelSize)
{
    int n = 0;
    for (const auto &[top, height] : places) {
        ++n;
        const QByteArray number = "Number" + QByteArray::number(n);
        const QByteArray item = "Item" + QByteArray::number(n);
        out.push_back(text(page, number.constData(), 260, top, 27, 18, kSmall));
        out.push_back(text(page, item.constData(), 284, top, 521, height, pixelSize));
    }
}
} // namespace

std::vector<PageElement> settingsPageElements(int page)
{
    std::vector<PageElement> e;
    switch (page) {
    case 0:   // Welcome: the picture says it all
        e.push_back(picture("oldpresscanvas", "ne", 249, 69, 576, 454));
        break;
    case 1:
        e.push_back(picture("Canvas1", "positionnumbers", 260, 51, 429, 212));
        e.push_back(text(page, "Text1", 260, 277, 545, 140));
        break;
    case 2:
        e.push_back(picture("Canvas1", "toolbar64_ImportBackground", 260, 51, 119, 71));
        e.push_back(picture("Canvas2", "helpbar", 260, 130, 554, 12));
        e.push_back(text(page, "Text1", 260, 154, 545, 250));
        break;
    case 3:
        e.push_back(text(page, "Text1", 260, 56, 545, 140));
        break;
    case 4:   // the try-it controls lie on the picture's lower strip (the window adds them)
        e.push_back(text(page, "Text1", 260, 56, 545, 140));
        e.push_back(picture("Canvas5", "addhelp", 260, 205, 552, 231));
        e.push_back(text(page, "Text2", 260, 444, 545, 92));
        break;
    case 5:
        e.push_back(picture("Canvas1", "incrementhelp", 260, 51, 535, 255));
        e.push_back(text(page, "Text1", 260, 318, 545, 90));
        break;
    case 6:
        e.push_back(picture("Canvas1", "copieshelp", 260, 51, 558, 221));
        e.push_back(text(page, "Text1", 260, 284, 545, 110));
        break;
    case 7:
        e.push_back(text(page, "Text1", 260, 56, 545, 260));
        break;
    case 8:
        e.push_back(picture("Canvas1", "skippageshelp", 260, 51, 540, 239));
        e.push_back(text(page, "Text1", 260, 302, 545, 80));
        break;
    case 9:
        e.push_back(picture("Canvas1", "rotatedtexthelp", 260, 51, 469, 356));
        e.push_back(text(page, "Text1", 260, 418, 545, 96));
        break;
    case 10:
        e.push_back(text(page, "Text1", 260, 56, 545, 50));
        addList(e, page, {{114, 20}, {136, 20}, {158, 36}, {196, 52}, {250, 36}}, kBody);
        e.push_back(text(page, "Heading1", 260, 304, 545, 20, kBody, true));
        e.push_back(text(page, "Text2", 260, 328, 545, 72));
        break;
    case 11:
        e.push_back(text(page, "Text1", 260, 56, 545, 48, kSmall));
        addList(e, page, {{112, 18}, {132, 30}, {166, 30}, {200, 18}, {220, 18}, {240, 30}}, kSmall);
        break;
    case 12:
        e.push_back(picture("Canvas1", "variableprinting", 260, 51, 534, 217));
        e.push_back(text(page, "Text1", 260, 278, 545, 34, kSmall));
        addList(e, page, {{318, 30}, {352, 18}, {372, 30}, {406, 18}}, kSmall);
        e.push_back(text(page, "Text2", 260, 436, 545, 34, kSmall));
        break;
    case 13:
        e.push_back(picture("Canvas1", "datemakergraphic", 260, 51, 528, 231));
        e.push_back(text(page, "Text1", 260, 294, 545, 130, kSmall));
        break;
    case 14:
        e.push_back(picture("Canvas1", "pagesetupicon", 260, 51, 118, 54));
        e.push_back(picture("Canvas2", "helpbar", 260, 113, 554, 12));
        e.push_back(text(page, "Text1", 260, 137, 545, 40));
        break;
    case 15:
        e.push_back(picture("Canvas1", "checkpair", 260, 51, 363, 397));
        e.push_back(text(page, "Text1", 477, 220, 322, 285));
        break;
    default:
        break;
    }
    return e;
}

} // namespace quintora::help
