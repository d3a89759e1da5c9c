// The left-hand column of the form (numbering, document and text tab panels), the layout canvas,
// the variable-data page, the painted tabs, the timers and the hidden state controls.
#include "mainwindow/numbering.h"

#include "mainwindow/numbering_form_util.h"
#include "vardata/variabledatalist.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QIcon>

using namespace quintora::form;
using quintora::Canvas;

// Must run after createPositionsAndToolbar, because Canvas21 is put on Canvas9 and quickcanvas is
// stacked against ScrollBarTall, and both are made there. It also builds the variable-data list
// and its top bar, the Basic Numbering page, tab1 and tab3, Timer1, Timer2 and importthread.
void numbering::createCanvasAndNumbering()
{
    QWidget *page1 = PagePanel1->page(1);
    QWidget *page3 = PagePanel1->page(3);

    // Canvas21 is a child of the Quick Layout tool bar. Its coordinates are content-area terms
    // like every place() call, and it moves with Canvas9 when ResizingMethod moves the bar.
    Canvas21 = named(new Canvas(Canvas9), "Canvas21");
    Canvas21->setToolTip(QStringLiteral("Deletes the most recently placed position"));
    place(Canvas21, 771, 547, 26, 27);

    // quickcanvas is created after ScrollBarTall, ScrollBarwide and Canvas9 on page 3, so it would
    // be drawn over them. ScrollBarTall was the first of those siblings, so stacking quickcanvas
    // under it puts the canvas below all three. ResizingMethod gives the canvas W − 414 by H −
    // 162, which is 736 × 463 at the minimum size.
    quickcanvas = named(new Canvas(page3), "quickcanvas");
    quickcanvas->setOpaque(true);
    place(quickcanvas, 375, 86, 735, 452);
    // The tool bar and the scroll bars were created first but stay in front of the canvas's edge.
    quickcanvas->stackUnder(ScrollBarTall);

    // datalistbox is built around a VariableDataListModel created in place. ResizingMethod later
    // sizes it to W − 399 by H − 185, keeping left 374 and top 121.
    datalistbox = named(new quintora::StripedTableView(
                            new quintora::VariableDataListModel(
                                quintora::VariableDataListModel::Numbering::ThreeDigits, QStringLiteral("Data")),
                            55, page1),
                        "datalistbox");
    place(datalistbox, 374, 121, 752, 432);
    setTextSize(datalistbox, 12);
    // A 20-pixel row height, the same as positionslistbox uses.
    datalistbox->verticalHeader()->setDefaultSectionSize(20);

    Canvas15 = named(new Canvas(page1), "Canvas15");
    place(Canvas15, 374, 82, 750, 42);
    // ResizingMethod only widens Canvas15, to W − 400; its height and position stay as placed
    // here.
    connect(Canvas15, &Canvas::paint, this, &numbering::Canvas15_Paint);
    importdatabutton = pushButton(Canvas15, "importdatabutton",
                                  QStringLiteral("Import CSV Variable Data File"));
    place(importdatabutton, 391, 92, 231, 21);
    // ResizingMethod sets datafilename's left to W − 515 and keeps its 467-pixel width. Its right
    // edge therefore stays 48 pixels in from the content area's right: at W = 1150 the left is 635
    // and the right is 1102.
    datafilename = label(Canvas15, "datafilename",
                         QStringLiteral(" There is no variable data imported"), Qt::AlignRight, 12);
    place(datafilename, 634, 92, 467, 21);

    // State the user never sees: hidden, since a window taller than the form would show it.
    ntop = field(contentArea, "ntop", QString(), 12);
    place(ntop, 421, 1513, 80, 22);
    ntop->setVisible(false);

    tab1 = named(new Canvas(contentArea), "tab1");
    tab1->setBackdrop(QStringLiteral("tab1light"));
    // The tabs sit at lefts 375, 500, 625 and 750, each 126 wide on a 125-pixel step, so
    // neighbours overlap by one pixel. tab6 at 877 leaves a one-pixel gap after tab5.
    place(tab1, 375, 39, 126, 25);
    connect(tab1, &Canvas::paint, this, &numbering::tab1_Paint);

    // Timer1, Timer2, Timer3, selecttexttimer and fadetimer are only created and configured here;
    // buildForm starts none of them and connects nothing to them. With the FormOnly constructor
    // only buildForm runs, so they stay unconnected.
    Timer1 = named(new QTimer(this), "Timer1");
    // Being single-shot with a 1 ms interval, each start() fires timeout once, as soon as the
    // event loop gets to it after about a millisecond.
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);

    tab3 = named(new Canvas(contentArea), "tab3");
    tab3->setBackdrop(QStringLiteral("previewdark2"));
    tab3->setOpaque(true);
    place(tab3, 500, 39, 126, 25);
    connect(tab3, &Canvas::paint, this, &numbering::tab3_Paint);

    Timer2 = named(new QTimer(this), "Timer2");
    Timer2->setInterval(10);
    Timer2->setSingleShot(true);

    // importthread is parented to the window and is not started here. The destructor ends the
    // background work through endBackgroundScaling.
    importthread = named(new QThread(this), "importthread");

    // The three pages are fetched by index 0 to 2 in createAdvancedAndPageSetup, which adds more
    // controls to page 0.
    numberingtabpanel = named(
        new quintora::TabPanel({QStringLiteral("Basic Numbering"), QStringLiteral("Advanced"),
                                QStringLiteral("Page Setup")},
                               contentArea),
        "numberingtabpanel");
    setTextSize(numberingtabpanel, 12);
    // Keyboard focus skips the tab bar, so Tab moves between the page inputs chained below.
    numberingtabpanel->tabBar()->setFocusPolicy(Qt::NoFocus);
    place(numberingtabpanel, 20, 20, 326, 252);

    // The coordinates stay in content-area terms: start at (164, 59) lies inside a panel placed at
    // (20, 20).
    QWidget *basic = numberingtabpanel->page(0);
    start = field(basic, "start", QStringLiteral("1"), 12);
    place(start, 164, 59, 80, 22);
    endingpoint = field(basic, "endingpoint", QStringLiteral("500"), 12);
    place(endingpoint, 164, 90, 80, 22);
    copies = field(basic, "copies", QStringLiteral("1"), 12);
    place(copies, 164, 121, 80, 22);
    incrementnumber = field(basic, "incrementnumber", QStringLiteral("1"), 12);
    place(incrementnumber, 164, 153, 80, 22);
    StaticText2 = label(basic, "StaticText2", QStringLiteral("Count:"), Qt::AlignRight, 12);
    place(StaticText2, 43, 183, 110, 20);
    StaticText12 = label(basic, "StaticText12", QStringLiteral("Increment:"), Qt::AlignRight, 12);
    place(StaticText12, 43, 153, 110, 20);
    StaticText3 = label(basic, "StaticText3", QStringLiteral("Print each Number:"), Qt::AlignRight, 12);
    place(StaticText3, 30, 121, 123, 20);
    StaticText10 = label(basic, "StaticText10", QStringLiteral("Start at:"), Qt::AlignRight, 12);
    StaticText10->setToolTip(QStringLiteral(
        "Start at Number 1\n\nThis is the starting number for your first numbering location."));
    place(StaticText10, 43, 59, 110, 20);
    StaticText14 = label(basic, "StaticText14", QStringLiteral("every page"), Qt::AlignLeft, 12);
    place(StaticText14, 255, 155, 80, 20);
    StaticText15 = label(basic, "StaticText15", QStringLiteral("times"), Qt::AlignLeft, 12);
    place(StaticText15, 255, 123, 80, 20);
    StaticText8 = label(basic, "StaticText8", QStringLiteral("for Position 1"), Qt::AlignLeft, 12);
    place(StaticText8, 255, 92, 80, 20);
    StaticText6 = label(basic, "StaticText6", QStringLiteral("for Position 1"), Qt::AlignLeft, 12);
    place(StaticText6, 255, 61, 80, 20);
    zeropopup = popupMenu(basic, "zeropopup", 12);
    place(zeropopup, 163, 214, 100, 18);
    zerobox = checkBox(basic, "zerobox", QStringLiteral("Include Leading Zeros"), true, 12);
    place(zerobox, 164, 242, 151, 20);
}

// Adds the remaining Basic Numbering controls, then the Advanced and Page Setup pages. It also
// creates TabPanel2 and its text page's colour and font labels. createSettingsPanels reads
// TabPanel2's pages and so must come after.
void numbering::createAdvancedAndPageSetup()
{
    QWidget *basic = numberingtabpanel->page(0);
    QWidget *advanced = numberingtabpanel->page(1);
    QWidget *pageSetup = numberingtabpanel->page(2);

    // StaticText1 labels zeropopup, which sits at the same top, 214.
    StaticText1 = label(basic, "StaticText1", QStringLiteral("Number of Digits:"), Qt::AlignRight, 12);
    place(StaticText1, 43, 214, 110, 20);

    StaticText40 = label(advanced, "StaticText40", QStringLiteral("Type of Numbering"), Qt::AlignHCenter);
    place(StaticText40, 106, 55, 146, 25);
    StaticText35 = label(advanced, "StaticText35", QStringLiteral("page(s) between numbering"));
    place(StaticText35, 120, 184, 187, 22);
    StaticText34 = label(advanced, "StaticText34", QStringLiteral("Skip"));
    place(StaticText34, 43, 186, 33, 21);
    skipnumbering = field(advanced, "skipnumbering", QStringLiteral("0"));
    place(skipnumbering, 80, 184, 33, 22);
    includebackgroundforskip = checkBox(advanced, "includebackgroundforskip",
                                        QStringLiteral("Include Background images on skipped pages"),
                                        true, 11);
    place(includebackgroundforskip, 40, 246, 283, 15);
    StaticText36 = textBlock(advanced, "StaticText36",
                             QStringLiteral("The above feature allows numbering on every page, every "
                                            "other page, every third page, and so on."),
                             Qt::AlignLeft, 10);
    place(StaticText36, 42, 213, 284, 27);
    numberingdescription = textBlock(advanced, "numberingdescription",
                                     QStringLiteral("Standard numbering uses numeral values that are "
                                                    "either incremented and/or duplicated.\n"),
                                     Qt::AlignHCenter, 10);
    place(numberingdescription, 31, 115, 305, 57);
    Separator1 = separator(advanced, "Separator1");
    place(Separator1, 36, 168, 286, 4);
    numtype = popupMenu(advanced, "numtype");
    place(numtype, 111, 85, 136, 20);
    // Focus on the Advanced page moves from the numbering type to the skip count, then to the
    // background checkbox.
    tabChain({numtype, skipnumbering, includebackgroundforskip});

    Label16 = label(basic, "Label16", QStringLiteral("End at:"), Qt::AlignRight, 12);
    place(Label16, 43, 91, 110, 20);
    CountControl = named(new quintora::SegmentedControl(basic), "CountControl");
    setTextSize(CountControl, 12);
    // sizeToFit runs only after both 50-wide segments exist, so it measures both. The 100 × 24
    // given to place() is a starting size.
    place(CountControl, 163, 181, 100, 24);
    CountControl->addSegment(QStringLiteral("Up"), 50);
    CountControl->addSegment(QStringLiteral("Down"), 50);
    CountControl->sizeToFit();
    // Focus order on Basic Numbering ends at CountControl, even though on screen it sits above
    // zeropopup (top 181 against 214).
    tabChain({start, endingpoint, copies, incrementnumber, zeropopup, zerobox, CountControl});

    // The page width and height fields start empty; nothing here fills them from papersize.
    pwidth = field(pageSetup, "pwidth", QString());
    place(pwidth, 120, 94, 60, 22);
    pheight = field(pageSetup, "pheight", QString());
    place(pheight, 207, 94, 60, 22);
    Label19 = label(pageSetup, "Label19", QStringLiteral("by"), Qt::AlignHCenter, 12);
    place(Label19, 181, 98, 25, 15);
    GroupBox2 = named(new QGroupBox(QStringLiteral("Orientation"), pageSetup), "GroupBox2");
    place(GroupBox2, 40, 131, 283, 89);
    tallbutton = named(new QRadioButton(QStringLiteral("Tall (Portrait)"), GroupBox2), "tallbutton");
    place(tallbutton, 57, 162, 100, 20);
    widebutton = named(new QRadioButton(QStringLiteral("Wide (Landscape)"), GroupBox2), "widebutton");
    place(widebutton, 57, 185, 158, 20);
    {
        // One group: turning one on turns the other off; both start off.
        auto *orientation = new QButtonGroup(GroupBox2);
        orientation->setExclusive(true);
        orientation->addButton(tallbutton);
        orientation->addButton(widebutton);
    }
    orientbutton = named(new QToolButton(GroupBox2), "orientbutton");
    // Besides the icon built from it, the button records its picture's name in the "picture"
    // property. The three centring buttons made by bevel do the same.
    orientbutton->setIcon(QIcon(quintora::Pictures::get(QStringLiteral("pagetall"))));
    orientbutton->setProperty("picture", QStringLiteral("pagetall"));
    orientbutton->setIconSize(QSize(37, 37));
    orientbutton->setFocusPolicy(Qt::NoFocus);
    orientbutton->setAutoRaise(true);
    place(orientbutton, 253, 162, 43, 43);
    unitdisplay = label(pageSetup, "unitdisplay", QStringLiteral("inches"), Qt::AlignLeft, 12);
    place(unitdisplay, 273, 98, 44, 15);
    papersize = popupMenu(pageSetup, "papersize");
    place(papersize, 120, 60, 206, 20);
    Label18 = label(pageSetup, "Label18", QStringLiteral("Paper Size"), Qt::AlignRight, 12);
    place(Label18, 40, 61, 72, 15);
    ApplyPageSetupButton = pushButton(pageSetup, "ApplyPageSetupButton", QStringLiteral("Apply Changes"));
    place(ApplyPageSetupButton, 190, 232, 129, 20);
    PushButton17 = pushButton(pageSetup, "PushButton17", QStringLiteral("Default"));
    place(PushButton17, 40, 232, 80, 20);
    tabChain({pwidth, pheight, tallbutton, widebutton, papersize, ApplyPageSetupButton, PushButton17});

    // TabPanel2 has three pages: text, background and other. This function puts only the Text
    // Color row and the Font and Size labels on page 0; createSettingsPanels fills the rest.
    TabPanel2 = named(
        new quintora::TabPanel({QStringLiteral("Text Settings"), QStringLiteral("Background Settings"),
                                QStringLiteral("Other")},
                               contentArea),
        "TabPanel2");
    setTextSize(TabPanel2, 12);
    place(TabPanel2, 20, 363, 324, 239);
    QWidget *text = TabPanel2->page(0);
    // colorrectangle is a 20 × 20 oval on the Text Color row at top 569, just left of colorpicker.
    colorrectangle = named(new quintora::OvalShape(text), "colorrectangle");
    place(colorrectangle, 204, 569, 20, 20);
    StaticText4 = label(text, "StaticText4", QStringLiteral("Font:"), Qt::AlignRight, 12);
    place(StaticText4, 37, 403, 43, 20);
    StaticText5 = label(text, "StaticText5", QStringLiteral("Size:"), Qt::AlignRight, 12);
    place(StaticText5, 138, 471, 53, 20);
    colorpicker = popupMenu(text, "colorpicker", 12);
    place(colorpicker, 232, 569, 90, 20);
    StaticText18 = label(text, "StaticText18", QStringLiteral("Text Color:"), Qt::AlignRight, 12);
    StaticText18->setToolTip(QStringLiteral("Click the circle to change the text color"));
    place(StaticText18, 81, 568, 110, 20);
}

// Must run after createAdvancedAndPageSetup, which creates TabPanel2. It creates TabPanel1 at its
// end, and createStateControls then fills TabPanel1's two pages.
void numbering::createSettingsPanels()
{
    QWidget *text = TabPanel2->page(0);
    QWidget *background = TabPanel2->page(1);
    QWidget *other = TabPanel2->page(2);

    // "Text Settings": font, alignment, size, prefix, suffix (colour row above)
    CheckBox2 = checkBox(text, "CheckBox2", QStringLiteral("Include Suffix:"), false, 12);
    CheckBox2->setToolTip(QStringLiteral(
        "Click the checkbox to include a suffix after each number. If you want a space between the "
        "suffix and number, be sure to enter a space before the suffix."));
    place(CheckBox2, 40, 535, 140, 20);
    suffixfield = field(text, "suffixfield", QString(), 12);
    place(suffixfield, 197, 534, 125, 22);
    // The prefix starts as "No. " with a trailing space, which matches what CheckBoxpreface's
    // tooltip asks for.
    prefacefield = field(text, "prefacefield", QStringLiteral("No. "), 12);
    place(prefacefield, 197, 502, 125, 22);
    CheckBoxpreface = checkBox(text, "CheckBoxpreface", QStringLiteral("Include Prefix:"), true, 12);
    CheckBoxpreface->setToolTip(QStringLiteral(
        "Click the checkbox to include a prefix before each number. If you want a space between the "
        "prefix and number, be sure to enter a space after the prefix."));
    place(CheckBoxpreface, 40, 503, 140, 20);
    fontpopup = popupMenu(text, "fontpopup", 12);
    place(fontpopup, 86, 403, 236, 20);

    // "Background Settings": offsets, centring, raster resolution
    Separator2 = separator(background, "Separator2");
    place(Separator2, 36, 490, 292, 4);
    StaticText42 = label(background, "StaticText42", QStringLiteral("Raster Image DPI"), Qt::AlignLeft, 12);
    place(StaticText42, 40, 561, 140, 20);
    // UpDownArrows2 sits beside graphicleft (top 428) and UpDownArrows1 beside graphicdown (top
    // 458), so the numbers in the names run opposite to the rows.
    UpDownArrows2 = named(new quintora::UpDownArrows(background), "UpDownArrows2");
    place(UpDownArrows2, 40, 428, 15, 22);
    UpDownArrows1 = named(new quintora::UpDownArrows(background), "UpDownArrows1");
    place(UpDownArrows1, 40, 458, 15, 22);
    graphicdown = field(background, "graphicdown", QStringLiteral("0"), 12);
    place(graphicdown, 60, 458, 60, 22);
    StaticText31 = label(background, "StaticText31", QStringLiteral("Move the background image by"),
                         Qt::AlignLeft, 12);
    place(StaticText31, 40, 400, 280, 20);
    graphicleft = field(background, "graphicleft", QStringLiteral("0"), 12);
    place(graphicleft, 60, 428, 60, 22);

    // "Other": unit, MICR font, multiple fonts
    newscale = popupMenu(other, "newscale", 12);
    place(newscale, 70, 424, 224, 22);
    StaticText43 = label(other, "StaticText43", QStringLiteral("Scale"), Qt::AlignHCenter, 12);
    place(StaticText43, 70, 403, 224, 18);
    StaticText44 = label(other, "StaticText44", QStringLiteral("MICR Font (Check Mode Only)"),
                         Qt::AlignHCenter, 12);
    place(StaticText44, 70, 458, 224, 18);
    micrfontlist = popupMenu(other, "micrfontlist", 12);
    place(micrfontlist, 70, 479, 224, 22);
    Separator3 = separator(other, "Separator3");
    place(Separator3, 36, 518, 292, 4);
    morefonts = checkBox(other, "morefonts", QStringLiteral("Enable Multiple Fonts in Position Data"),
                         false, 12);
    place(morefonts, 40, 536, 284, 20);

    fontsize = popupMenu(text, "fontsize", 12);
    // The size can be typed as well as picked. NoInsert keeps typed values out of the list, and no
    // completer is attached.
    fontsize->setEditable(true);
    fontsize->setCompleter(nullptr);
    fontsize->setInsertPolicy(QComboBox::NoInsert);
    fontsize->addItems({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
                        QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"),
                        QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("36"),
                        QStringLiteral("48"), QStringLiteral("64"), QStringLiteral("72"),
                        QStringLiteral("96"), QStringLiteral("144"), QStringLiteral("288")});
    // Index 4 of the list 9, 10, 11, 12, 13, … selects "13".
    fontsize->setCurrentIndex(4);
    place(fontsize, 197, 470, 80, 22);

    AlignmentControlPanel = named(new quintora::SegmentedControl(text), "AlignmentControlPanel");
    place(AlignmentControlPanel, 68, 435, 228, 24);
    AlignmentControlPanel->addSegment(QString(), 76, QStringLiteral("leftjustificationlight"));
    // Index 0 is selected right after the first segment exists, so left justification is the
    // starting choice. sizeToFit waits until all three 76-wide segments are added.
    AlignmentControlPanel->setSelectedIndex(0);
    AlignmentControlPanel->addSegment(QString(), 76, QStringLiteral("centerjustificationlight"));
    AlignmentControlPanel->addSegment(QString(), 76, QStringLiteral("rightjustificationlight"));
    AlignmentControlPanel->sizeToFit();

    rasterField = popupMenu(background, "rasterField", 12);
    // rasterField is editable like fontsize but gets no items here, so it starts with an empty
    // list.
    rasterField->setEditable(true);
    rasterField->setCompleter(nullptr);
    rasterField->setInsertPolicy(QComboBox::NoInsert);
    place(rasterField, 190, 560, 100, 22);
    scaletext1 = label(background, "scaletext1", QStringLiteral("inches to the left"), Qt::AlignLeft, 12);
    place(scaletext1, 128, 430, 190, 20);
    scaletext2 = label(background, "scaletext2", QStringLiteral("inches down"), Qt::AlignLeft, 12);
    place(scaletext2, 128, 460, 190, 20);

    // bevel makes a tool button on the background page with a 22 × 22 icon from the named picture.
    // It stores that name in the "picture" property and takes no focus; each caller places its
    // button at 30 × 30.
    auto bevel = [background](const char *name, const QString &picture) {
        auto *b = named(new QToolButton(background), name);
        b->setIcon(QIcon(quintora::Pictures::get(picture)));
        b->setProperty("picture", picture);
        b->setIconSize(QSize(22, 22));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // The three centring buttons sit on top 503 at lefts 206, 242 and 278, 36 apart.
    // CenterAllButton is created first but sits rightmost.
    CenterAllButton = bevel("CenterAllButton", QStringLiteral("CenterBoth"));
    place(CenterAllButton, 278, 503, 30, 30);
    Separator4 = separator(background, "Separator4");
    place(Separator4, 36, 545, 292, 4);
    CenterHorizontalButton = bevel("CenterHorizontalButton", QStringLiteral("CenterHorizontal"));
    place(CenterHorizontalButton, 206, 503, 30, 30);
    CenterVerticalButton = bevel("CenterVerticalButton", QStringLiteral("CenterVertical"));
    place(CenterVerticalButton, 242, 503, 30, 30);
    Label17 = label(background, "Label17", QStringLiteral("Center Background"), Qt::AlignLeft, 12);
    place(Label17, 40, 508, 150, 20);

    // Document and background information, between the two larger panels
    TabPanel1 = named(new quintora::TabPanel({QStringLiteral("Document Info"),
                                              QStringLiteral("Background Info")},
                                             contentArea),
                      "TabPanel1");
    setTextSize(TabPanel1, 12);
    // TabPanel1 fills the gap between numberingtabpanel, which ends at 272, and TabPanel2, which
    // starts at 363: 276 + 82 ends at 358.
    place(TabPanel1, 20, 276, 326, 82);
    docinfo = label(TabPanel1->page(0), "docinfo", QStringLiteral("Document DImensions"),
                    Qt::AlignHCenter, 11);
    place(docinfo, 30, 328, 306, 18);
}

// Finishes the form. It adds TabPanel1's info labels and the alert button, the remaining timers,
// the hidden state controls, tab5 and tab6, the tool bar and the warning text. It needs TabPanel1
// from createSettingsPanels.
void numbering::createStateControls()
{
    QWidget *documentInfo = TabPanel1->page(0);
    pgnumbers = label(documentInfo, "pgnumbers", QStringLiteral("Number of Pages: n/a"),
                      Qt::AlignHCenter, 11);
    place(pgnumbers, 48, 305, 270, 18);
    nameofbackground = label(TabPanel1->page(1), "nameofbackground",
                             QStringLiteral("No Background Imported"), Qt::AlignHCenter, 11);
    place(nameofbackground, 30, 316, 306, 18);
    // alert is a bold red "!" whose pixel size comes from pixelSizeFor(20). The red is set as the
    // palette's ButtonText, so it colours only the button's text.
    alert = named(new QToolButton(documentInfo), "alert");
    alert->setText(QStringLiteral("!"));
    {
        QFont f = alert->font();
        f.setPixelSize(pixelSizeFor(20));
        f.setBold(true);
        alert->setFont(f);
        QPalette p = alert->palette();
        p.setColor(QPalette::ButtonText, QColor(0xFF, 0x00, 0x00));
        alert->setPalette(p);
    }
    alert->setFocusPolicy(Qt::NoFocus);
    alert->setAutoRaise(true);
    place(alert, 316, 300, 24, 26);

    selecttexttimer = named(new QTimer(this), "selecttexttimer");
    // With interval 0 and single-shot, each start() fires timeout once, as soon as the event loop
    // has handled what is already pending.
    selecttexttimer->setInterval(0);
    selecttexttimer->setSingleShot(true);

    typemenu = popupMenu(contentArea, "typemenu");
    // typemenu is placed outside the form's starting area and hidden, so it never shows even in a
    // larger window.
    place(typemenu, 1640, -164, 80, 20);
    typemenu->setVisible(false);

    fadetimer = named(new QTimer(this), "fadetimer");
    // fadetimer is not single-shot: once started, it fires every 500 ms until stopped.
    fadetimer->setInterval(500);

    sizePopupMenu = popupMenu(contentArea, "sizePopupMenu");
    place(sizePopupMenu, 432, 1584, 146, 20);
    sizePopupMenu->setVisible(false);
    nleft = field(contentArea, "nleft", QString());
    place(nleft, 672, 1606, 80, 22);
    nleft->setVisible(false);
    stylepopup = popupMenu(contentArea, "stylepopup");
    // stylepopup is both disabled and hidden from the start.
    stylepopup->setEnabled(false);
    place(stylepopup, 432, 1547, 119, 25);
    stylepopup->setVisible(false);

    tab5 = named(new Canvas(contentArea), "tab5");
    tab5->setBackdrop(QStringLiteral("textoutputdark"));
    // tab5_Paint lights this tab only while tabinc is 5.
    place(tab5, 750, 39, 126, 25);
    connect(tab5, &Canvas::paint, this, &numbering::tab5_Paint);

    Timer3 = named(new QTimer(this), "Timer3");
    Timer3->setInterval(10);
    Timer3->setSingleShot(true);

    remindertext = label(contentArea, "remindertext",
                         QStringLiteral("Click to load the position data into the table"),
                         Qt::AlignLeft, 10);
    // remindertext ends at 81, just above the page panel's top at 82. Its translucent background
    // lets the form behind show through, and it starts hidden.
    remindertext->setAttribute(Qt::WA_TranslucentBackground);
    place(remindertext, 378, 67, 383, 14);
    remindertext->setVisible(false);

    // tab6 starts hidden. tab6_Paint does not check tabinc, so it shows one face per appearance
    // whenever it is visible.
    tab6 = named(new Canvas(contentArea), "tab6");
    tab6->setBackdrop(QStringLiteral("rtab6light"));
    place(tab6, 877, 39, 126, 25);
    tab6->setVisible(false);
    connect(tab6, &Canvas::paint, this, &numbering::tab6_Paint);

    // The tool bar is not placed with place(). It goes into the window's top tool bar area outside
    // the content area, which is why buildForm resizes the window after the content area.
    numberToolbar1 = new numberToolbar(this);
    numberToolbar1->setObjectName(QStringLiteral("numberToolbar1"));
    addToolBar(Qt::TopToolBarArea, numberToolbar1);

    // check1 and check3 start at "1" and check2 at "0"; all three are hidden fields below the
    // form.
    check1 = field(contentArea, "check1", QStringLiteral("1"));
    place(check1, 773, 1608, 28, 20);
    check1->setVisible(false);
    check3 = field(contentArea, "check3", QStringLiteral("1"));
    place(check3, 809, 1608, 28, 20);
    check3->setVisible(false);
    check2 = field(contentArea, "check2", QStringLiteral("0"));
    place(check2, 849, 1606, 28, 20);
    check2->setVisible(false);

    // PageWarningText starts as "All is well" in red, hidden and placed above and right of the
    // form at (1750, −80).
    PageWarningText = textBlock(contentArea, "PageWarningText", QStringLiteral("All is well"),
                                Qt::AlignLeft, 11);
    {
        QPalette p = PageWarningText->palette();
        p.setColor(QPalette::WindowText, QColor(0xFB, 0x01, 0x06));
        PageWarningText->setPalette(p);
    }
    place(PageWarningText, 1750, -80, 130, 27);
    PageWarningText->setVisible(false);
}
