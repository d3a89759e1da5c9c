// The main window's page setup, units, number text style and background settings: the handlers
// gather their controls, ask the rules in job/pagesetup.h and job/textstyle.h, and write back.
#include "mainwindow/numbering.h"
#include "ui/floatingwindow.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "job/fontlist.h"
#include "job/pagesetup.h"
#include "job/textstyle.h"
#include "prefs/prefwindow.h"
#include "tools/fontwindow.h"
#include "ui/appearance.h"
#include "ui/dialogs.h"
#include "ui/fittingvalidator.h"
#include "ui/numberformat.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>

#include <cmath>
#include <functional>

using namespace quintora;

namespace {

// Index of the PagePanel1 page treated as the quick layout; repaints that only matter there are
// skipped while another page is showing.
constexpr int quickLayoutPage = 3;
// Upper bound on the rows fontsize_TextChange writes; it matches PositionCount in the job model,
// and the table's own row count can lower it further.
constexpr int positionRows = 128;

// False while PagePanel1 does not exist yet, so handlers that run during construction never
// repaint.
bool quickLayoutShown(const numbering *w)
{
    return w->PagePanel1 && w->PagePanel1->currentIndex() == quickLayoutPage;
}

// Asks quickcanvas for a deferred repaint with update(); does nothing while the canvas is absent,
// so any handler may call it at any time.
void repaintLayout(numbering *w)
{
    if (w->quickcanvas)
        w->quickcanvas->update();
}

// Row of the unit menu, with 0 (Inches, the first row newscale_Open adds) whenever the menu does
// not exist yet.
int unitIndex(const numbering *w) { return w->newscale ? w->newscale->currentIndex() : 0; }

// A menu item of the application's menu bar by name; nullptr until the bar exists.
QAction *menuItem(const QString &name)
{
    MenuBar1 *bar = MenuBar1::existing();
    return bar ? bar->item(name) : nullptr;
}

// Columns at or beyond the table's column count are ignored; a column without a header item gets a
// new one, since horizontalHeaderItem returns null there.
void setHeading(QTableWidget *table, int column, const QString &text)
{
    if (!table || column >= table->columnCount())
        return;
    if (QTableWidgetItem *item = table->horizontalHeaderItem(column))
        item->setText(text);
    else
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
}

// Runs a handler on presses in a field, letting the press go on.
class PressWatcher : public QObject {
public:
    // The watcher is parented to the field it watches, so it is deleted together with that field.
    PressWatcher(QObject *parent, std::function<void()> onPress)
        : QObject(parent), m_onPress(std::move(onPress)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_onPress();
        // Returning false lets the press reach the field as usual; the handler only observes it.
        return false;
    }

private:
    std::function<void()> m_onPress;
};

// Ignores a null menu and any row outside the menu, such as -1 from a preferences menu with no
// selection.
void selectRowIfValid(QComboBox *menu, int row)
{
    if (menu && row >= 0 && row < menu->count())
        menu->setCurrentIndex(row);
}

// The preferences window's default paper and orientation, read from its controls as they stand,
// saved or not.
int preferredPaperRow() { return prefwindow::instance()->defaultpapersize->currentIndex(); }
// Read straight from the checkbox state, so an unsaved change in the preferences window already
// counts.
bool preferredTall() { return prefwindow::instance()->tallbutton->isChecked(); }

// The preferences window's unit follows the job's; never while the main window is still being
// built, when the preferences window's answer would build a second main window.
void syncPreferencesUnit(numbering *w, bool centimetres)
{
    if (numbering::existing() != w)
        return;
    // Row 1 of the preferences unit menu is centimetres and row 0 is inches.
    prefwindow::instance()->scalepopup->setCurrentIndex(centimetres ? 1 : 0);
}

void addPreferenceFonts(const QStringList &postscriptNames)
{
    // The preferences window outlives a main window: its menu is filled only once.
    QComboBox *menu = prefwindow::instance()->prefsfontmenu;
    if (menu->count() == 0)
        menu->addItems(postscriptNames);
}


// Showing creates the window through instance() if needed; hiding uses existing(), so hiding never
// creates a window only to hide it.
void showFontOverrideWindow(bool show)
{
    if (show) {
        quintora::showFloating(fontwindow::instance());
    } else if (fontwindow *window = fontwindow::existing()) {
        window->hide();
    }
}

void rebuildBackgroundPicture(numbering *w) { w->UpdatePicBuffer(); }

// Both sides arrive in inches and are written as text in the unit the menu currently shows.
void writeSides(numbering *w, float widthInches, float heightInches)
{
    const int unit = unitIndex(w);
    w->pwidth->setText(paperSideText(widthInches, unit));
    w->pheight->setText(paperSideText(heightInches, unit));
}

// The orientation choice shared by both radio buttons.
void chooseOrientation(numbering *w, bool tallHandler)
{
    // For a preset paper the sides come from the paper table and follow the Tall button; for
    // Custom they come from the typed fields and follow which handler fired; any other row leaves
    // the fields untouched.
    const int row = w->papersize->currentIndex();
    const bool tallSelected = w->tallbutton->isChecked();
    if (isPaperRow(row)) {
        const PageSides sides = arrangePaper(paperLongSide(row), paperShortSide(row), tallSelected);
        writeSides(w, sides.width, sides.height);
    } else if (row == customPaperRow) {
        const float width = float(textToNumber(w->pwidth->text()));
        const float height = float(textToNumber(w->pheight->text()));
        const PageSides sides = arrangeCustom(width, height, tallHandler);
        // Custom values are already in the field's unit, so they are written back without any unit
        // conversion.
        w->pwidth->setText(floatText(sides.width, QLocale()));
        w->pheight->setText(floatText(sides.height, QLocale()));
    }
    // Each handler only runs when its button turns on, so in practice the Tall handler stores 1
    // and the Wide handler stores 0.
    if (tallHandler)
        w->pageorientation_style = w->tallbutton->isChecked() ? 1 : 0;
    else
        w->pageorientation_style = w->widebutton->isChecked() ? 0 : 1;
    // The icon and its "picture" property follow the handler that fired, not a fresh reading of
    // the buttons.
    w->orientbutton->setIcon(QIcon(Pictures::get(tallHandler ? QStringLiteral("pagetall")
                                                             : QStringLiteral("pagewide"))));
    w->orientbutton->setProperty("picture", tallHandler ? "pagetall" : "pagewide");
    w->orientbutton->repaint();
    w->ApplyPageSetupButton->setEnabled(true);
}

// Once wirePageSetup has run, checking a button that was off emits toggled, so this call also runs
// chooseOrientation; checking a button that is already on emits nothing.
void selectOrientation(numbering *w, bool tall)
{
    if (tall) {
        w->tallbutton->setChecked(true);
        w->widebutton->setChecked(false);
    } else {
        w->widebutton->setChecked(true);
        w->tallbutton->setChecked(false);
    }
}

// Columns 6 and 7 of the positions table are the left and top coordinate columns, as the headings
// in morefonts_Action show.
void writeCoordinateHeadings(numbering *w, const QString &left, const QString &top)
{
    setHeading(w->positionslistbox, 6, left);
    setHeading(w->positionslistbox, 7, top);
}

// Does nothing without a background image, and leaves both fields unchanged when centreBackground
// gives no offsets; an axis that is not being centred is reset to "0".
void centre(numbering *w, bool horizontal, bool vertical)
{
    if (w->backimage.isNull())
        return;
    CentringInput in;
    in.pageWidth = w->QX_PageWidth;
    in.pageHeight = w->QX_PageHeight;
    in.scaleNumber = w->scalenumber;
    in.unitIndex = unitIndex(w);
    in.pixelWidth = w->backimage.width();
    in.pixelHeight = w->backimage.height();
    in.masterDpi = w->masterdpi;
    in.isPdf = w->isPDF == 1;
    in.layoutResolution = w->layoutResolution;
    const auto offsets = centreBackground(in);
    if (!offsets)
        return;
    w->graphicleft->setText(horizontal ? defaultNumberText(offsets->left, QLocale()) : QStringLiteral("0"));
    w->graphicdown->setText(vertical ? defaultNumberText(offsets->down, QLocale()) : QStringLiteral("0"));
}

} // namespace

// Each group of controls is connected before its _Open call, so the selections those calls make
// already reach the change handlers and fill in the dependent fields.
void numbering::wirePageSetup()
{
    // Units first: its change rewrites the page fields, which the paper menu then fills.
    connect(newscale, &QComboBox::currentIndexChanged, this, [this] { newscale_Change(); });
    newscale_Open();

    // toggled fires for the button turning off as well as the one turning on; acting only on "on"
    // runs chooseOrientation once per change.
    connect(tallbutton, &QRadioButton::toggled, this, [this](bool on) { if (on) tallbutton_Action(); });
    connect(widebutton, &QRadioButton::toggled, this, [this](bool on) { if (on) widebutton_Action(); });
    connect(orientbutton, &QToolButton::clicked, this, [this] { orientbutton_Action(); });
    connect(papersize, &QComboBox::currentIndexChanged, this, [this] { papersize_Change(); });
    // Runs after the connections, so checking Tall here also sets pageorientation_style and the
    // orientation icon through tallbutton_Action.
    tallbutton_Open();
    papersize_Open();
    orientbutton_Open();

    // Numbers no page can hold are refused as they are typed; a side below the smallest page is
    // refused by Apply Changes, since typing passes through small values on the way.
    const auto sideFits = [this](const QString &text) {
        // The text is converted to points using the unit current at validation time; infinity,
        // NaN, or anything above maxPageSidePoints is refused.
        const double points = pageSideFromText(text, unitIndex(this));
        return std::isfinite(points) && points <= maxPageSidePoints;
    };
    pwidth->setValidator(new quintora::FittingValidator(sideFits, pwidth));
    pheight->setValidator(new quintora::FittingValidator(sideFits, pheight));
    connect(pwidth, &QLineEdit::textChanged, this, [this] { pwidth_TextChange(); });
    connect(pheight, &QLineEdit::textChanged, this, [this] { pheight_TextChange(); });
    // pwidth_MouseDown warns when the paper is not Custom; the press itself still reaches the
    // field.
    pwidth->installEventFilter(new PressWatcher(pwidth, [this] { pwidth_MouseDown(); }));
    pheight->installEventFilter(new PressWatcher(pheight, [this] { pheight_MouseDown(); }));
    connect(ApplyPageSetupButton, &QPushButton::clicked, this, [this] { ApplyPageSetupButton_Action(); });
    connect(PushButton17, &QPushButton::clicked, this, [this] { PushButton17_Action(); });
    ApplyPageSetupButton_Open();

    connect(fontpopup, &QComboBox::currentIndexChanged, this, [this] { fontpopup_Change(); });
    connect(stylepopup, &QComboBox::currentIndexChanged, this, [this] { stylepopup_Change(); });
    connect(sizePopupMenu, &QComboBox::currentIndexChanged, this, [this] { sizePopupMenu_Change(); });
    // The size is judged against whatever the size unit menu currently shows, so the same text can
    // fit under one unit and not under another.
    fontsize->setValidator(new quintora::FittingValidator(
        [this](const QString &text) { return mainTextSizeFits(text, sizePopupMenu->currentIndex()); }, fontsize));
    connect(fontsize, &QComboBox::currentTextChanged, this, [this] { fontsize_TextChange(); });
    fontpopup_Open();
    stylepopup_Open();
    sizePopupMenu_Open();
    fontsize_Open();

    connect(colorpicker, &QComboBox::currentIndexChanged, this, [this] { colorpicker_Change(); });
    connect(colorrectangle, &OvalShape::mouseDown, this, [this] { colorrectangle_MouseDown(); });
    connect(AlignmentControlPanel, &SegmentedControl::action, this,
            [this](int index) { AlignmentControlPanel_Action(index); });
    connect(micrfontlist, &QComboBox::currentIndexChanged, this, [this] { micrfontlist_Change(); });
    connect(morefonts, &QCheckBox::toggled, this, [this] { morefonts_Action(); });
    colorpicker_Open();
    AlignmentControlPanel_Open();
    micrfontlist_Open();

    connect(UpDownArrows2, &UpDownArrows::up, this, [this] { UpDownArrows2_Up(); });
    connect(UpDownArrows2, &UpDownArrows::down, this, [this] { UpDownArrows2_Down(); });
    connect(UpDownArrows1, &UpDownArrows::up, this, [this] { UpDownArrows1_Up(); });
    connect(UpDownArrows1, &UpDownArrows::down, this, [this] { UpDownArrows1_Down(); });
    // Offsets are scaled by scalenumber before anchorFits compares them with the page: the left
    // offset against QX_PageWidth, the down offset against QX_PageHeight.
    graphicleft->setValidator(new quintora::FittingValidator(
        [this](const QString &text) { return anchorFits(textToNumber(text) * double(scalenumber), QX_PageWidth); },
        graphicleft));
    graphicdown->setValidator(new quintora::FittingValidator(
        [this](const QString &text) { return anchorFits(textToNumber(text) * double(scalenumber), QX_PageHeight); },
        graphicdown));
    connect(graphicleft, &QLineEdit::textChanged, this, [this] { graphicleft_TextChange(); });
    connect(graphicdown, &QLineEdit::textChanged, this, [this] { graphicdown_TextChange(); });
    connect(rasterField, &QComboBox::currentTextChanged, this, [this] { rasterField_Change(); });
    connect(CenterAllButton, &QToolButton::clicked, this, [this] { CenterAllButton_Action(); });
    connect(CenterHorizontalButton, &QToolButton::clicked, this, [this] { CenterHorizontalButton_Action(); });
    connect(CenterVerticalButton, &QToolButton::clicked, this, [this] { CenterVerticalButton_Action(); });
    rasterField_Open();
}

// ---- paper table and orientation ----

void numbering::papersize_Open()
{
    {
        // The list is filled under a blocker and left at -1, so the unblocked selection below is a
        // real index change and papersize_Change runs exactly once with the full list, even if the
        // letter row was already current.
        const QSignalBlocker quiet(papersize);
        papersize->clear();
        papersize->addItems(paperNames());
        papersize->setCurrentIndex(-1);
    }
    papersize->setCurrentIndex(letterPaperRow);
}

void numbering::papersize_Change()
{
    // -1 shows up while the menu is being cleared or refilled; there is no paper to show then.
    const int row = papersize->currentIndex();
    if (row < 0)
        return;
    // A preset paper writes its own sides and locks both fields; Custom unlocks them and keeps
    // whatever values they show.
    if (isPaperRow(row)) {
        const PageSides sides = arrangePaper(paperLongSide(row, true), paperShortSide(row),
                                             tallbutton->isChecked());
        writeSides(this, sides.width, sides.height);
        pwidth->setEnabled(false);
        pheight->setEnabled(false);
    } else {
        // "Custom" starts from the size the fields show.
        pwidth->setEnabled(true);
        pheight->setEnabled(true);
    }
    // Any paper choice, preset or Custom, counts as a pending page setup change.
    ApplyPageSetupButton->setEnabled(true);
}

void numbering::tallbutton_Open() { selectOrientation(this, true); }

void numbering::tallbutton_Action() { chooseOrientation(this, true); }

void numbering::widebutton_Action() { chooseOrientation(this, false); }

// Only dark mode changes the button, giving it a fixed light grey background; in light mode it
// keeps its default palette.
void numbering::orientbutton_Open()
{
    if (isDarkMode()) {
        QPalette palette = orientbutton->palette();
        palette.setColor(QPalette::Button, QColor(220, 220, 220));
        orientbutton->setPalette(palette);
        orientbutton->setAutoFillBackground(true);
    }
}

// Flips the orientation from the Tall button's state; selectOrientation then fires the other
// button's toggled handler, which runs chooseOrientation and sets the icon again to match.
void numbering::orientbutton_Action()
{
    if (tallbutton->isChecked()) {
        orientbutton->setIcon(QIcon(Pictures::get(QStringLiteral("pagewide"))));
        orientbutton->setProperty("picture", "pagewide");
        selectOrientation(this, false);
    } else {
        orientbutton->setIcon(QIcon(Pictures::get(QStringLiteral("pagetall"))));
        orientbutton->setProperty("picture", "pagetall");
        selectOrientation(this, true);
    }
    ApplyPageSetupButton->setEnabled(true);
}

// Applies the preferred paper always in tall orientation (short side as width, long side as
// height); for the Custom row only the menu row and orientation change, and the page size stays as
// it was.
void numbering::Defaultpapersize()
{
    const int row = ::preferredPaperRow();
    if (row < 0 || row >= paperRowCount)
        return; // a damaged preference keeps the job's page
    papersize->setCurrentIndex(row);
    if (isPaperRow(row)) {
        writeSides(this, paperShortSide(row), paperLongSide(row));
    }
    selectOrientation(this, true);
    App::instance()->papertypeindex = row;
    pageorientation_style = 1;
    if (isPaperRow(row)) {
        // Page sizes are kept in points, at 72 per inch: a side of 8.5 inches becomes 612 points.
        QX_PageWidth = 72.0f * paperShortSide(row);
        QX_PageHeight = 72.0f * paperLongSide(row);
    }
}

// ---- page setup display and apply ----

void numbering::pageSetupMethod()
{
    // Rebuilds the fields from the job's page sizes in points, shown in the current unit; a stored
    // paper row outside the table leaves the menu where it is.
    const int row = App::instance()->papertypeindex;
    if (row >= 0 && row < paperRowCount)
        papersize->setCurrentIndex(row);
    selectOrientation(this, pageorientation_style == 1);
    const int unit = unitIndex(this);
    pheight->setText(pageSideText(QX_PageHeight, unit));
    pwidth->setText(pageSideText(QX_PageWidth, unit));
    unitdisplay->setText(unit == 0 ? QStringLiteral("inches") : QStringLiteral("cm"));
    const double width = textToNumber(pwidth->text());
    const double height = textToNumber(pheight->text());
    // widthval and heightval change only when both sides are nonzero and differ, so a square page
    // keeps the previous values.
    if (width == 0 || height == 0 || width == height)
        return;
    widthval = float(width);
    heightval = float(height);
}

void numbering::ApplyPageSetupChanges()
{
    const int unit = unitIndex(this);
    const double width = textToNumber(pwidth->text());
    // When the width is not positive the height is not read at all and is taken as 0.
    const double height = width > 0 ? textToNumber(pheight->text()) : 0.0;
    // A page no PDF can hold keeps the current page, and the fields show it again; the click
    // still counts as an edit, as it always has.
    if (!pageSideFits(width * pageFieldPointsPerUnit(unit)) || !pageSideFits(height * pageFieldPointsPerUnit(unit))) {
        pageSetupMethod();
        markJobChanged();
        return;
    }
    // Sides are stored in points after conversion from the field unit; the paper row goes both to
    // the window and to the application.
    QX_PageWidth = float(width * pageFieldPointsPerUnit(unit));
    QX_PageHeight = float(height * pageFieldPointsPerUnit(unit));
    pagesetup_style = papersize->currentIndex();
    App::instance()->papertypeindex = papersize->currentIndex();
    pageorientation_style = tallbutton->isChecked() ? 1 : 0;
    widthval = float(width);
    heightval = float(height);
    markJobChanged();
}

void numbering::ApplyPageSetupButton_Open() { ApplyPageSetupButton->setEnabled(false); }

// Applies the fields and then disables the button again, until the next edit enables it.
void numbering::ApplyPageSetupButton_Action()
{
    Timer1->start();
    ApplyPageSetupChanges();
    repaintLayout(this);
    ApplyPageSetupButton->setEnabled(false);
}

void numbering::PushButton17_Action()
{
    // The menu and orientation are set first, so their change handlers rewrite the side fields
    // before ApplyPageSetupChanges reads them.
    selectRowIfValid(papersize, ::preferredPaperRow());
    selectOrientation(this, ::preferredTall());
    // The same refresh as "Apply Changes": document size, background picture, button state.
    Timer1->start();
    ApplyPageSetupChanges();
    repaintLayout(this);
    ApplyPageSetupButton->setEnabled(false);
}

// Warns only when the paper is not Custom; under Custom the press goes on without a message.
void numbering::pwidth_MouseDown()
{
    if (papersize->currentIndex() != customPaperRow)
        dialogs::message(QStringLiteral("Change the paper size to custom to change this value"), this);
}

// Shows the same warning as the width field, but also enables Apply, which a press on the width
// field does not.
void numbering::pheight_MouseDown()
{
    pwidth_MouseDown();
    ApplyPageSetupButton->setEnabled(true);
}

void numbering::pwidth_TextChange() { ApplyPageSetupButton->setEnabled(true); }

// A height typed after tabbing into the field must be appliable as well as a width.
void numbering::pheight_TextChange() { ApplyPageSetupButton->setEnabled(true); }

// ---- units ----

void numbering::newscale_Open()
{
    {
        // The same -1 pattern as the paper menu makes the selection below a real change that runs
        // newscale_Change.
        const QSignalBlocker quiet(newscale);
        newscale->clear();
        newscale->addItems({QStringLiteral("Inches"), QStringLiteral("Centimeters")});
        newscale->setCurrentIndex(-1);
    }
    // The positions table finishes opening after the unit menu: its own headings stay.
    auto heading = [this](int column) {
        QTableWidgetItem *item = positionslistbox->horizontalHeaderItem(column);
        return item ? item->text() : QString();
    };
    // newscale_Change writes unit headings over columns 6 and 7, so the table's own headings are
    // read first and put back when both exist.
    const QString left = heading(6);
    const QString top = heading(7);
    newscale->setCurrentIndex(0);
    if (!left.isEmpty() && !top.isEmpty())
        writeCoordinateHeadings(this, left, top);
}

void numbering::newscale_Change()
{
    // Every unit change also sets the preferences unit (outside construction), recomputes
    // scalenumber, and converts the page fields in place.
    const bool centimetres = newscale->currentIndex() == centimetresUnit;
    ::syncPreferencesUnit(this, centimetres);
    scalenumber = scaleNumberForUnit(newscale->currentIndex());
    if (centimetres) {
        scaletext1->setText(QStringLiteral("cm to the left"));
        scaletext2->setText(QStringLiteral("cm down"));
        pwidth->setText(convertPageFieldText(pwidth->text(), true));
        pheight->setText(convertPageFieldText(pheight->text(), true));
        unitdisplay->setText(QStringLiteral("cm"));
        writeCoordinateHeadings(this, QStringLiteral("cm from Left"), QStringLiteral("cm from Top"));
    } else {
        scaletext1->setText(QStringLiteral("inches to the left"));
        scaletext2->setText(QStringLiteral("inches down"));
        writeCoordinateHeadings(this, QStringLiteral("inches from Left"), QStringLiteral("inches from Top"));
        pwidth->setText(convertPageFieldText(pwidth->text(), false));
        pheight->setText(convertPageFieldText(pheight->text(), false));
        unitdisplay->setText(QStringLiteral("inches"));
    }
    // Even the initial selection from newscale_Open marks the job as changed and starts Timer1.
    markJobChanged();
    Timer1->start();
}

// ---- installed fonts, main font, style and size ----

void numbering::EnumHostFonts()
{
    // fontlist acts as the once-per-run guard; the other three lists are filled from the same
    // loop, so one row index names the same font in fontpopup, fontlist, micrfontlist and
    // fontnumber.
    if (!fontlist.isEmpty())
        return; // filled once per run
    const auto &fonts = installedFonts();
    QStringList postscriptNames;
    QStringList families;
    postscriptNames.reserve(int(fonts.size()));
    families.reserve(int(fonts.size()));
    for (const auto &font : fonts) {
        postscriptNames << font.postscriptName;
        families << font.family;
    }
    // Adding rows to an empty combo box makes row 0 current, so when these menus were empty their
    // change handlers run here.
    micrfontlist->addItems(families);
    fontnumber << families;
    fontpopup->addItems(postscriptNames);
    fontlist << postscriptNames;
    ::addPreferenceFonts(postscriptNames);
}

void numbering::fontpopup_Open()
{
    // Empty until the installed fonts arrive; selecting row 0 of an empty menu does nothing.
    if (fontpopup->count() > 0)
        fontpopup->setCurrentIndex(0);
}

void numbering::fontpopup_Change()
{
    const QString name = fontpopup->currentText();
    // Names beginning with '.' never trigger a repaint, even on the quick layout page.
    if (quickLayoutShown(this) && !name.startsWith(QLatin1Char('.')))
        repaintLayout(this);
    App::instance()->documentchange = 1;
    // The style menu follows the chosen font, through its stylepopup_Change handler.
    stylepopup->setCurrentIndex(fontstylecode(name));
}

void numbering::stylepopup_Open()
{
    {
        const QSignalBlocker quiet(stylepopup);
        stylepopup->clear();
        stylepopup->addItems(styleNames());
        stylepopup->setCurrentIndex(-1);
    }
    stylepopup->setCurrentIndex(StylePlain);
}

void numbering::stylepopup_Change()
{
    mainstyle = stylepopup->currentText();
    App::instance()->documentchange = 1;
}

void numbering::fontsize_Open()
{
    {
        // The edit text is cleared under the blocker, so setting "13" afterwards is a real change:
        // fontsize_TextChange runs and copies 13 into every row's Textsize cell.
        const QSignalBlocker quiet(fontsize);
        fontsize->clear();
        fontsize->addItems(fontSizeRows());
        fontsize->setCurrentIndex(-1);
        fontsize->setEditText(QString());
    }
    fontsize->setEditText(QStringLiteral("13"));
}

void numbering::fontsize_TextChange()
{
    const QString text = fontsize->currentText();
    maintextsize = mainTextSize(text, sizePopupMenu->currentIndex());
    // The text is copied unchanged into column 4 (Textsize) for at most positionRows rows, and a
    // missing cell is created.
    for (int row = 0; row < positionRows && row < positionslistbox->rowCount(); ++row) {
        if (QTableWidgetItem *item = positionslistbox->item(row, 4))
            item->setText(text);
        else
            positionslistbox->setItem(row, 4, new QTableWidgetItem(text));
    }
    if (quickLayoutShown(this))
        repaintLayout(this);
    App::instance()->documentchange = 1;
}

void numbering::sizePopupMenu_Open()
{
    {
        const QSignalBlocker quiet(sizePopupMenu);
        sizePopupMenu->clear();
        sizePopupMenu->addItems(sizeUnitNames());
        sizePopupMenu->setCurrentIndex(-1);
    }
    sizePopupMenu->setCurrentIndex(0);
}

void numbering::sizePopupMenu_Change()
{
    // Only maintextsize is recomputed from the same text; the Textsize cells in the table stay as
    // they are.
    maintextsize = mainTextSize(fontsize->currentText(), sizePopupMenu->currentIndex());
}

// ---- colour, alignment, MICR font, multiple fonts ----

void numbering::colorpicker_Open()
{
    {
        const QSignalBlocker quiet(colorpicker);
        colorpicker->clear();
        colorpicker->addItems({QStringLiteral("Black"), QStringLiteral("Red"), QStringLiteral("Green"),
                               QStringLiteral("Blue"), QStringLiteral("Custom")});
        colorpicker->setCurrentIndex(-1);
    }
    colorpicker->setCurrentIndex(0);
}

void numbering::colorpicker_Change()
{
    // Rows 0 to 3 are the fixed colours in menu order; row 4, Custom, is handled separately.
    static const QColor fixed[] = {QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    const int index = colorpicker->currentIndex();
    if (index < 0)
        return;
    if (index <= 3) {
        // The black swatch gets a light grey border two pixels wide; the other fixed colours get a
        // one-pixel black border.
        colorrectangle->borderColor = index == 0 ? QColor(200, 200, 200) : QColor(0, 0, 0);
        colorrectangle->borderWidth = index == 0 ? 2 : 1;
        colorrectangle->fillColor = fixed[index];
        textcolor = fixed[index];
    } else {
        // clickyme is the handshake with colorrectangle_MouseDown: the swatch sets it to 1 just
        // before selecting Custom, so this change skips a second colour dialog and clears the
        // flag.
        if (clickyme == 1) {
            clickyme = 0; // the swatch click chose the colour already
        } else {
            // The dialog starts from black; cancelling leaves black, and a chosen colour is copied
            // through red, green and blue only, dropping alpha.
            textcolor = QColor(0, 0, 0);
            if (auto chosen = dialogs::chooseColor(textcolor, QStringLiteral("Select a Color"), this))
                textcolor = QColor(chosen->red(), chosen->green(), chosen->blue());
            colorrectangle->borderWidth = 1;
            colorrectangle->fillColor = textcolor;
        }
    }
    colorrectangle->update();
    if (quickLayoutShown(this))
        repaintLayout(this);
    markJobChanged();
}

// Always opens the colour dialog, then routes the result through the Custom row, so the swatch and
// the menu end up agreeing.
void numbering::colorrectangle_MouseDown()
{
    textcolor = QColor(0, 0, 0);
    if (auto chosen = dialogs::chooseColor(textcolor, QStringLiteral("Select a Color"), this))
        textcolor = QColor(chosen->red(), chosen->green(), chosen->blue());
    colorrectangle->borderColor = QColor(0, 0, 0);
    colorrectangle->fillColor = textcolor;
    colorrectangle->borderWidth = 1;
    colorrectangle->update();
    clickyme = 1;
    if (colorpicker->currentIndex() == 4)
        colorpicker_Change(); // the menu shows "Custom" already: its change runs all the same
    else
        colorpicker->setCurrentIndex(4);
}

namespace {
// The selected segment gets the "light" picture and the other two the "dark" one; the picture
// names are a prefix plus that suffix.
void setAlignmentIcons(numbering *w, int selected)
{
    static const char *names[] = {"leftjustification", "centerjustification", "rightjustification"};
    for (int i = 0; i < 3; ++i) {
        w->AlignmentControlPanel->setPicture(
            i, QString::fromLatin1(names[i]) + (i == selected ? QStringLiteral("light") : QStringLiteral("dark")));
    }
}
} // namespace

void numbering::AlignmentControlPanel_Open()
{
    setAlignmentIcons(this, 0);
    textAlignment = 0;
}

// An index outside 0 to 2 leaves both the icons and textAlignment alone, yet the document is still
// marked changed and the layout repainted.
void numbering::AlignmentControlPanel_Action(int index)
{
    if (index >= 0 && index <= 2) {
        setAlignmentIcons(this, index);
        textAlignment = index;
    }
    AlignmentControlPanel->update();
    App::instance()->documentchange = 1;
    repaintLayout(this);
}

void numbering::micrfontlist_Open()
{
    if (micrfontlist->count() > 0)
        micrfontlist->setCurrentIndex(0);
}

void numbering::micrfontlist_Change()
{
    // -1 means the menu is empty or being cleared; micrfont keeps its previous value.
    if (micrfontlist->currentIndex() < 0)
        return;
    micrfont = micrfontlist->currentText();
    markJobChanged();
    if (quickLayoutShown(this))
        repaintLayout(this);
}

// Both modes rebuild the widths of columns 0 to 7 and their headings in the current unit; only the
// multiple-font mode also names column 8 and shows PushButton15.
void numbering::morefonts_Action()
{
    const bool cm = unitIndex(this) == centimetresUnit;
    const QString left = cm ? QStringLiteral("cm from Left") : QStringLiteral("Inches from Left");
    const QString top = cm ? QStringLiteral("cm from Top") : QStringLiteral("Inches from Top");
    const QStringList headings = {QStringLiteral("Position"), QStringLiteral("Add"),
                                  QStringLiteral("Starts at"), QStringLiteral("Ends at"),
                                  QStringLiteral("Textsize"), QStringLiteral("Angle"), left, top,
                                  QStringLiteral("Font Override")};
    // Null until the menu bar exists; the label is then simply not updated.
    QAction *menu = menuItem(QStringLiteral("FeaturesEnableMultipleFonts"));
    // Column 8 is hidden, not removed, so its cells keep their fonts.
    if (morefonts->isChecked()) {
        positionslistbox->setColumnHidden(8, false);
        const int widths[] = {55, 55, 70, 70, 65, 50, 105, 105};
        for (int c = 0; c < 8; ++c)
            positionslistbox->setColumnWidth(c, widths[c]);
        for (int c = 0; c < 9; ++c)
            setHeading(positionslistbox, c, headings[c]);
        PushButton15->setVisible(true);
        // Row 0 is selected, so the font override window opens with a row to work on.
        positionslistbox->selectRow(0);
        if (menu)
            menu->setText(QStringLiteral("Disable Multiple Fonts"));
        // Reading a job file leaves the window to the end of the opening (showJobFontOverride).
        if (!applyingJobFile)
            ::showFontOverrideWindow(true);
    } else {
        positionslistbox->setColumnHidden(8, true);
        const int widths[] = {75, 75, 85, 85, 77, 77, 128, 128};
        for (int c = 0; c < 8; ++c)
            positionslistbox->setColumnWidth(c, widths[c]);
        for (int c = 0; c < 8; ++c)
            setHeading(positionslistbox, c, headings[c]);
        if (menu)
            menu->setText(QStringLiteral("Show Font Override Window"));
        if (!applyingJobFile)
            ::showFontOverrideWindow(false);
        PushButton15->setVisible(false);
    }
    markJobChanged();
    repaintLayout(this);
}

void numbering::showJobFontOverride()
{
    // Shown and hidden within one opening, the window would leave the keyboard nowhere on X11 (its
    // activation reaches the window manager after it is gone). It comes up once, in front, without
    // the keyboard: the user opened a job to work in the main window, and its Return and Escape
    // would change the job.
    if (morefonts->isChecked())
        quintora::showFloating(fontwindow::instance(), quintora::Keyboard::Leave);
    else if (fontwindow *window = fontwindow::existing())
        window->hide();
}

// ---- background offset, resolution, centring and removal ----

void numbering::UpDownArrows2_Up() { graphicleft->setText(steppedOffsetText(graphicleft->text(), 0.25f)); }
void numbering::UpDownArrows2_Down() { graphicleft->setText(steppedOffsetText(graphicleft->text(), -0.25f)); }
void numbering::UpDownArrows1_Up() { graphicdown->setText(steppedOffsetText(graphicdown->text(), 0.25f)); }
void numbering::UpDownArrows1_Down() { graphicdown->setText(steppedOffsetText(graphicdown->text(), -0.25f)); }

// Any edit to either offset counts as a document change and repaints the layout;
// graphicdown_TextChange reuses this handler.
void numbering::graphicleft_TextChange()
{
    App::instance()->documentchange = 1;
    repaintLayout(this);
}

void numbering::graphicdown_TextChange() { graphicleft_TextChange(); }

void numbering::rasterField_Open()
{
    {
        const QSignalBlocker quiet(rasterField);
        rasterField->clear();
        // Filled under a blocker with empty edit text, so writing masterdpi afterwards is a real
        // change that runs rasterField_Change.
        rasterField->addItems({"72", "144", "300", "600", "1200"});
        rasterField->setCurrentIndex(-1);
        rasterField->setEditText(QString());
    }
    rasterField->setEditText(QString::number(masterdpi));
}

void numbering::rasterField_Change()
{
    const QString text = rasterField->currentText();
    const int previous = masterdpi;
    masterdpi = rasterDpiFromText(text);
    // A value from 72 to 100 rebuilds the picture; a larger value rebuilds only once the text has
    // three or more characters; anything under 72 never rebuilds.
    if ((masterdpi >= 72 && masterdpi <= 100) || (masterdpi > 100 && text.size() >= 3)) {
        ::rebuildBackgroundPicture(this);
        repaintLayout(this);
    }
    // Writing the value the job already has (every activation does) is no edit.
    if (masterdpi != previous)
        markJobChanged();
}

// The three centring buttons share centre() and differ only in which axes they centre; the other
// axis is reset to 0.
void numbering::CenterAllButton_Action() { centre(this, true, true); }
void numbering::CenterHorizontalButton_Action() { centre(this, true, false); }
void numbering::CenterVerticalButton_Action() { centre(this, false, true); }

// Every piece of background state is cleared before showBackgroundState, so the display refreshes
// from a job with no background.
void numbering::removeBackgroundMethod()
{
    releaseBackgroundPicture();
    pdf = QStringLiteral("false");
    pdfpath.clear();
    nameoffile.clear();
    unfoundBackgroundPath.clear();
    backgroundtag = 0;
    showBackgroundState();
}
