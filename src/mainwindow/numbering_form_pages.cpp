// The right-hand side of the form: the page panel, the text output page, the positions page, the
// variable-data foot bar, the update page and the Quick Layout tool bar.
#include "mainwindow/numbering.h"
#include "ui/safehtmlview.h"

#include "mainwindow/numbering_form_util.h"

#include <QHeaderView>

using namespace quintora::form;
using quintora::Canvas;

// Creates PagePanel1 and fills its page 2, the text output page, along with tab4 above it. Every
// later create step that calls PagePanel1->page() needs this to have run first.
void numbering::createPagePanel()
{
    // If paintTab finds no picture for the current appearance it draws nothing, so this backdrop
    // is what shows. tab4_Paint lights the tab only while tabinc is 4.
    tab4 = named(new Canvas(contentArea), "tab4");
    tab4->setBackdrop(QStringLiteral("tab3dark"));
    place(tab4, 625, 39, 126, 25);
    connect(tab4, &Canvas::paint, this, &numbering::tab4_Paint);

    // PagePanel1 has five pages, fetched by index 0 to 4 across the create steps. The geometry
    // given here is only a starting value: ResizingMethod later resets its width to W − 50 and its
    // height to H − 107 from the content area's size, keeping this left and top.
    PagePanel1 = named(new quintora::PagePanel(5, contentArea), "PagePanel1");
    place(PagePanel1, 348, 82, 789, 531);
    // place() subtracts each parent's current position in the content area. The pages are
    // therefore laid out before any control is placed on them, so that coordinates are measured
    // from where each page really sits.
    PagePanel1->layoutPages();
    QWidget *page2 = PagePanel1->page(2);

    // These three colours are only a starting value. Rectangle33_Open runs at the end of buildForm
    // and again on each palette change, and replaces all three with the light or dark set.
    Rectangle33 = named(new quintora::RectangleShape(page2), "Rectangle33");
    Rectangle33->fillColor = QColor(229, 229, 229);
    Rectangle33->topLeftColor = QColor(153, 153, 153);
    Rectangle33->bottomRightColor = QColor(153, 153, 153);
    place(Rectangle33, 374, 82, 752, 519);

    // GroupBox1's children use content-area coordinates like every other place() call, and place()
    // subtracts the group box's own position. So audit_includeaudit at (414, 211), in a box placed
    // at (394, 145), ends up at (20, 66) inside it. ResizingMethod changes only this box's width,
    // so those offsets hold at any window size.
    GroupBox1 = named(new QGroupBox(QStringLiteral("Audit Data"), Rectangle33), "GroupBox1");
    place(GroupBox1, 394, 145, 711, 267);
    QWidget *g1 = GroupBox1;
    audit_includeaudit = checkBox(g1, "audit_includeaudit", QStringLiteral("Include Audit Data"), false);
    place(audit_includeaudit, 414, 211, 138, 20);
    Label1 = label(g1, "Label1", QStringLiteral("Include audit data every"));
    place(Label1, 435, 243, 153, 20);
    audit_linenum = field(g1, "audit_linenum", QStringLiteral("100"));
    place(audit_linenum, 597, 242, 80, 22);
    Label2 = label(g1, "Label2", QStringLiteral("th line"));
    place(Label2, 684, 243, 100, 20);
    Label3 = label(g1, "Label3", QStringLiteral("Prefix:"), Qt::AlignRight);
    place(Label3, 485, 275, 100, 20);
    audit_prefix = field(g1, "audit_prefix", QStringLiteral("A-"));
    place(audit_prefix, 597, 275, 80, 22);
    Label4 = label(g1, "Label4", QStringLiteral("Suffix:"), Qt::AlignRight);
    place(Label4, 485, 307, 100, 20);
    audit_suffix = field(g1, "audit_suffix", QStringLiteral("-B"));
    place(audit_suffix, 597, 306, 80, 22);
    Label5 = label(g1, "Label5", QStringLiteral("Audit Start Value:"), Qt::AlignRight);
    place(Label5, 460, 339, 125, 20);
    audit_start = field(g1, "audit_start", QStringLiteral("1"));
    place(audit_start, 597, 338, 80, 22);
    auditzerocheckbox = checkBox(g1, "auditzerocheckbox",
                                 QStringLiteral("Include this number of leading zeros:"), true);
    place(auditzerocheckbox, 758, 210, 255, 20);
    audit_zerolist = popupMenu(g1, "audit_zerolist");
    place(audit_zerolist, 1025, 210, 60, 20);
    Label6 = label(g1, "Label6", QStringLiteral("Audit Increment Value:"), Qt::AlignRight);
    place(Label6, 435, 371, 150, 20);
    audit_increment = field(g1, "audit_increment", QStringLiteral("1"));
    place(audit_increment, 597, 370, 80, 22);
    audit_checkincbox = checkBox(g1, "audit_checkincbox", QStringLiteral("Increment Audit Data"), true);
    place(audit_checkincbox, 580, 211, 166, 20);
    Label7 = label(g1, "Label7", QStringLiteral("Sample Audit String:"));
    place(Label7, 833, 327, 152, 22);
    audit_samplestring = label(g1, "audit_samplestring", QStringLiteral("No Audit Data"));
    place(audit_samplestring, 833, 361, 227, 20);
    Label13 = label(g1, "Label13",
                    QStringLiteral("Insert audit data into the numbered list at specifiec intervals "
                                   "for calibration"));
    place(Label13, 414, 178, 560, 21);

    // ResizingMethod keeps this box's left and top and sets its size from the content area: W −
    // 442 by H − 455. At the minimum 1150 × 625 that gives 708 × 170, not the 711 × 149 given
    // here.
    GroupBox5 = named(new QGroupBox(QStringLiteral("Text Output Settings"), Rectangle33), "GroupBox5");
    place(GroupBox5, 394, 420, 711, 149);
    QWidget *g5 = GroupBox5;
    Label9 = label(g5, "Label9", QStringLiteral("Data is delimited by"));
    place(Label9, 427, 463, 130, 20);
    audit_delimitertype = popupMenu(g5, "audit_delimitertype");
    place(audit_delimitertype, 569, 462, 112, 20);
    Label10 = label(g5, "Label10", QStringLiteral("between every data point"));
    place(Label10, 693, 463, 236, 20);
    Label11 = label(g5, "Label11", QStringLiteral("File Type:"), Qt::AlignRight);
    place(Label11, 457, 495, 100, 20);
    audit_filetype = popupMenu(g5, "audit_filetype");
    place(audit_filetype, 569, 494, 112, 20);
    autolaunch = checkBox(g5, "autolaunch",
                          QStringLiteral("Open file automatically after exporting \u2014 previous file "
                                         "must be closed for changes to take place"),
                          true);
    place(autolaunch, 427, 527, 658, 28);

    // Label12 is parented to Rectangle33 itself rather than to either group box, so it widens with
    // nothing but stays at the top of the frame.
    Label12 = textBlock(Rectangle33, "Label12",
                        QStringLiteral("Define your properties for an exported .csv or .txt file. The "
                                       "numbered list is based on position #1 data. These properties "
                                       "are for text export only and not for pdf export."));
    place(Label12, 394, 94, 711, 34);

    // Keyboard focus moves through the audit inputs in this order, then on to the two text output
    // menus and autolaunch. The labels are left out of the chain.
    tabChain({audit_includeaudit, audit_linenum, audit_prefix, audit_suffix, audit_start, auditzerocheckbox,
              audit_zerolist, audit_increment, audit_checkincbox, audit_delimitertype, audit_filetype, autolaunch});
}

// Builds the foot bars and contents of pages 0, 1, 3 and 4, plus the Quick Layout tool bar. It
// must run after createPagePanel, which makes PagePanel1. It must also run before
// createCanvasAndNumbering, which puts Canvas21 on Canvas9 and stacks quickcanvas under
// ScrollBarTall.
void numbering::createPositionsAndToolbar()
{
    QWidget *page0 = PagePanel1->page(0);
    QWidget *page1 = PagePanel1->page(1);
    QWidget *page3 = PagePanel1->page(3);
    QWidget *page4 = PagePanel1->page(4);
    // This one backdrop serves the foot bars of pages 0, 1 and 4. paintBar draws a dark picture
    // over it only in dark mode; in light mode the backdrop is what shows.
    const QString bar = QStringLiteral("bottombar2017_reg");

    // Foot bar of the variable-data page
    Canvas12 = named(new Canvas(page1), "Canvas12");
    Canvas12->setBackdrop(bar);
    place(Canvas12, 374, 541, 752, 61);
    connect(Canvas12, &Canvas::paint, this, &numbering::Canvas12_Paint);
    // PushButton13, gotoentry and entrynumber are not in ResizingMethod's rules. They move only
    // with Canvas12, which ResizingMethod moves to top H − 62 and widens to W − 400, so they keep
    // their offsets from the bar's top-left corner.
    PushButton13 = pushButton(Canvas12, "PushButton13", QStringLiteral("Go to data entry #"));
    place(PushButton13, 863, 551, 156, 20);
    gotoentry = field(Canvas12, "gotoentry", QString());
    place(gotoentry, 1029, 551, 80, 22);
    entrynumber = label(Canvas12, "entrynumber", QStringLiteral("No Entries"), Qt::AlignLeft, 16);
    place(entrynumber, 392, 552, 267, 20);

    // Positions page
    Canvas13 = named(new Canvas(page0), "Canvas13");
    Canvas13->setBackdrop(bar);
    place(Canvas13, 374, 541, 752, 48);
    connect(Canvas13, &Canvas::paint, this, &numbering::Canvas13_Paint);
    // ResizingMethod keeps PushButton14 a fixed distance from the right edge: its left becomes W −
    // 177, which is 973 for a 1150-wide content area.
    PushButton14 = pushButton(Canvas13, "PushButton14", QStringLiteral("Clear all Data"));
    place(PushButton14, 970, 551, 139, 20);
    cleardatabutton = pushButton(Canvas13, "cleardatabutton", QStringLiteral("Clear Row 1"));
    place(cleardatabutton, 391, 551, 160, 20);
    duplicatebutton = pushButton(Canvas13, "duplicatebutton", QStringLiteral("Duplicate Row 1"));
    place(duplicatebutton, 563, 551, 160, 20);
    PushButton15 = pushButton(Canvas13, "PushButton15", QStringLiteral(" Override Font"));
    place(PushButton15, 821, 551, 139, 20);
    // PushButton15 starts hidden, but ResizingMethod still moves its left to W − 326 on every
    // layout.
    PushButton15->setVisible(false);

    // The table has 128 rows and 9 columns, matching both loops below and the nine header labels.
    positionslistbox = named(new QTableWidget(128, 9, page0), "positionslistbox");
    place(positionslistbox, 375, 85, 752, 461);
    setTextSize(positionslistbox, 12);
    positionslistbox->setHorizontalHeaderLabels(
        {QStringLiteral("Position"), QStringLiteral("Add"), QStringLiteral("Starts at"),
         QStringLiteral("Ends at"), QStringLiteral("Textsize"), QStringLiteral("Angle"),
         QStringLiteral("Inches from Left"), QStringLiteral("Inches from Top"),
         QStringLiteral("Font Override")});
    positionslistbox->verticalHeader()->setVisible(false);
    positionslistbox->verticalHeader()->setDefaultSectionSize(20);
    positionslistbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    positionslistbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    positionslistbox->setSelectionMode(QAbstractItemView::SingleSelection);
    positionslistbox->setSelectionBehavior(QAbstractItemView::SelectRows);
    positionslistbox->setSortingEnabled(false);
    positionslistbox->setDragEnabled(false);
    positionslistbox->setAttribute(Qt::WA_MacShowFocusRect, false);
    positionslistbox->horizontalHeader()->setSectionsMovable(false);
    positionslistbox->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    positionslistbox->horizontalHeader()->setHighlightSections(false);
    {
        // Only columns 0 to 7 get a fixed width. Column 8 is hidden, and QHeaderView stretches the
        // last visible section, so column 7 takes whatever width is left.
        const int widths[8] = {75, 75, 85, 85, 77, 77, 128, 128};
        for (int c = 0; c < 8; ++c)
            positionslistbox->setColumnWidth(c, widths[c]);
        positionslistbox->horizontalHeader()->setStretchLastSection(true);
        positionslistbox->setColumnHidden(8, true);
        // Every one of the 128 × 9 cells gets an item now, so later code finds an item in any
        // cell. Column 0 holds the row number padded to three digits, from "001" for row 0 to
        // "128" for row 127; all other cells start empty.
        for (int r = 0; r < 128; ++r) {
            for (int c = 0; c < 9; ++c) {
                positionslistbox->setItem(
                    r, c,
                    new QTableWidgetItem(
                        c == 0 ? QStringLiteral("%1").arg(r + 1, 3, 10, QLatin1Char('0')) : QString()));
            }
        }
    }

    // Scroll bars of the Quick Layout page
    ScrollBarTall = named(new QScrollBar(Qt::Vertical, page3), "ScrollBarTall");
    // Both scroll bars start at 0, the middle of a range symmetric about zero: −21 to 21 here and
    // −25 to 25 for the wide bar. With tracking on, valueChanged fires continuously while the
    // thumb is dragged, not only on release.
    place(ScrollBarTall, 1110, 86, 15, 471);
    ScrollBarTall->setRange(-21, 21);
    ScrollBarTall->setSingleStep(1);
    ScrollBarTall->setPageStep(20);
    ScrollBarTall->setValue(0);
    ScrollBarTall->setTracking(true);
    ScrollBarTall->setFocusPolicy(Qt::StrongFocus);
    ScrollBarwide = named(new QScrollBar(Qt::Horizontal, page3), "ScrollBarwide");
    place(ScrollBarwide, 374, 526, 734, 15);
    ScrollBarwide->setRange(-25, 25);
    ScrollBarwide->setSingleStep(1);
    ScrollBarwide->setPageStep(20);
    ScrollBarwide->setValue(0);
    ScrollBarwide->setTracking(true);
    ScrollBarwide->setFocusPolicy(Qt::StrongFocus);

    // Update page
    HTMLViewer1 = named(new quintora::SafeHtmlView(page4), "HTMLViewer1");
    // ResizingMethod resizes HTMLViewer1 to W − 401 by H − 144, keeping this left and top.
    place(HTMLViewer1, 375, 82, 748, 471);
    Canvas25 = named(new Canvas(page4), "Canvas25");
    Canvas25->setBackdrop(bar);
    place(Canvas25, 374, 553, 752, 48);
    connect(Canvas25, &Canvas::paint, this, &numbering::Canvas25_Paint);
    // ResizingMethod anchors PushButton16 to the right and bottom, at (W − 228, H − 50). Its
    // parent Canvas25 moves to top H − 62, so at any height the button sits 12 pixels below the
    // bar's top.
    PushButton16 = pushButton(Canvas25, "PushButton16", QStringLiteral("Download New Version"));
    place(PushButton16, 921, 563, 188, 20);

    // Quick Layout tool bar
    Canvas9 = named(new Canvas(page3), "Canvas9");
    // Unlike the shared foot bars, Canvas9 is opaque and has its own backdrop. ResizingMethod
    // moves it to top H − 62 and widens it to W − 400, and all the tool bar controls below move
    // with it.
    Canvas9->setOpaque(true);
    Canvas9->setBackdrop(QStringLiteral("bottombar20172"));
    place(Canvas9, 375, 540, 751, 56);
    connect(Canvas9, &Canvas::paint, this, &numbering::Canvas9_Paint);
    positionlargetext = label(Canvas9, "positionlargetext", QStringLiteral("P1"), Qt::AlignHCenter, 14);
    place(positionlargetext, 485, 551, 111, 18);
    yposition = label(Canvas9, "yposition", QStringLiteral("--"), Qt::AlignLeft, 10);
    // yposition and xposition are 12 pixels high and stacked at tops 562 and 550, beside
    // positionlargetext.
    place(yposition, 637, 562, 160, 12);
    xposition = label(Canvas9, "xposition", QStringLiteral("--"), Qt::AlignLeft, 10);
    place(xposition, 637, 550, 160, 12);
    Canvas18 = named(new Canvas(Canvas9), "Canvas18");
    place(Canvas18, 598, 550, 14, 22);
    Canvas17 = named(new Canvas(Canvas9), "Canvas17");
    place(Canvas17, 467, 550, 14, 22);
    zoomcanvasout = named(new Canvas(Canvas9), "zoomcanvasout");
    zoomcanvasout->setToolTip(QStringLiteral("Zoom out of the document"));
    place(zoomcanvasout, 853, 548, 25, 25);
    magnetCanvas = named(new Canvas(Canvas9), "magnetCanvas");
    magnetCanvas->setToolTip(
        QStringLiteral("Magnetically \"snaps\" numbers to the closest desired increment"));
    place(magnetCanvas, 1076, 547, 29, 31);
    zoommenu = popupMenu(Canvas9, "zoommenu", 12);
    zoommenu->setToolTip(QStringLiteral(
        "Zoom into the document. Hold down the Alt key to zoom with the scrollwheel"));
    place(zoommenu, 890, 551, 70, 20);
    gridcanvas = named(new Canvas(Canvas9), "gridcanvas");
    gridcanvas->setBackdrop(QStringLiteral("gridoff"));
    gridcanvas->setToolTip(QStringLiteral(
        "Open the Quick Layout Inspector to insert guides, rulers, margins, and more."));
    place(gridcanvas, 986, 547, 30, 28);
    backgroundcanvas = named(new Canvas(Canvas9), "backgroundcanvas");
    backgroundcanvas->setToolTip(QStringLiteral("Show/Hide the background"));
    place(backgroundcanvas, 1027, 547, 25, 27);
    // backgroundcanvas starts hidden even though it is placed between gridcanvas and magnetCanvas.
    backgroundcanvas->setVisible(false);
    dragcanvas = named(new Canvas(Canvas9), "dragcanvas");
    dragcanvas->setBackdrop(QStringLiteral("mousedragleft"));
    dragcanvas->setToolTip(QStringLiteral(
        "Hold down the Alt key while dragging the mouse to drag "
        "the document around the window. Let go of the key to once again place numbers on the "
        "document.\r"));
    place(dragcanvas, 390, 548, 52, 26);
    zoomcanvasin = named(new Canvas(Canvas9), "zoomcanvasin");
    zoomcanvasin->setToolTip(QStringLiteral("Zoom into the document"));
    place(zoomcanvasin, 818, 548, 25, 25);
}
