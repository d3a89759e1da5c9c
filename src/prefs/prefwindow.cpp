/*
 * Builds and runs the modal Preferences dialog: six tabs of controls whose values become a
 * PrefsRecord written to the preferences file, plus a side file holding the export folder and the
 * App's saved file details. The constructor must call buildForm before wireHandlers, because the
 * handlers and their first calls reach every widget. wireHandlers then replays the opening
 * selections so the save-location button, alignment segments, orientation picture and page fields
 * start out consistent. Several handlers write straight into the App singleton and the main
 * window's numbering object as the user edits, but only Save Settings and Restore Defaults write
 * the files. Closing, Escape and the close command all hide the window rather than destroy it.
 */
#include "prefs/prefwindow.h"
#include "app/windowcommands.h"

#include "app/app.h"
#include "export/datawindow.h"
#include "mainwindow/numbering.h"
#include "job/pagesetup.h"
#include "job/textstyle.h"
#include "prefs/prefsfile.h"
#include "prefs/prefspictures.h"
#include "prefs/sidefile.h"
#include "ui/appearance.h"
#include "ui/dialogs.h"
#include "ui/fittingvalidator.h"
#include "ui/numberformat.h"
#include "ui/windowinstance.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <cmath>

using namespace quintora;

namespace {

// Refuses an edit that would make a text longer than the file's length byte can count.
class PrefsTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The cursor position is ignored. There is no Intermediate state, so any keystroke or paste
    // that would make the text too long for the file is rejected outright and the field keeps its
    // previous text.
    State validate(QString &input, int &) const override
    {
        return fitsPrefsText(input) ? Acceptable : Invalid;
    }
};

// The magnet picture, scaled to fill the canvas.
class PictureCanvas : public QWidget {
public:
    // The name is kept as given and handed to prefsPicture on every paint, so changing it and
    // calling update() switches the picture.
    PictureCanvas(const QString &picture, QWidget *parent) : QWidget(parent), name(picture) {}
    QString name;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The pixmap is requested at device pixels, for example 56 by 56 for the 28 by 28 canvas
        // at a ratio of 2, and then drawn into rect(), so it stays sharp on high-density screens.
        // The dark variant follows the widget's current palette.
        p.drawPixmap(rect(), prefsPicture(name, size() * devicePixelRatioF(), isDarkPalette(palette())));
    }
};

// The job's unit row (0 inches, 1 centimetres): the main window's unit menu, or the window's own
// unit while there is no main window yet.
int jobUnit(const prefwindow *w)
{
    const numbering *main = numbering::existing();
    // The main window's unit menu wins whenever it exists. The window's own scale menu is
    // consulted only before the main window has been made.
    const int row = main && main->newscale ? main->newscale->currentIndex() : w->scalepopup->currentIndex();
    // Any row other than the centimetres row, including -1 from an empty menu, is read as inches
    // (0).
    return row == centimetresUnit ? centimetresUnit : 0;
}

// Makes a word-wrapped small-print label. The greyNote property marks it so refreshPictures can
// recolour it for light and dark palettes.
QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setProperty("greyNote", true);
    QFont f = label->font();
    // 11 times 0.85 gives 9.35 points.
    f.setPointSizeF(11.0 * 0.85);   // small print beside the 13-point system text
    label->setFont(f);
    return label;
}

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Sets the object name and returns the same widget, so a widget can be created, named and stored
// in one expression.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// One row per alignment segment, in button-id order (left, center, right). Column 0 is the light
// picture, used for the selected segment on the accent background; column 1 is the dark one, used
// for the others.
const char *segmentPictureNames[3][2] = {
    {"leftjustificationlight", "leftjustificationdark"},
    {"centerjustificationlight", "centerjustificationdark"},
    {"rightjustificationlight", "rightjustificationdark"},
};

} // namespace

// Moves the selection forward past every entry whose text begins with a period and stops at the
// last row, even if that row also begins with a period. For example, with rows ".A", ".B", "C" and
// row 0 selected, it ends on row 2. An empty menu (row -1) is left alone.
void quintora::stepPastDotNames(QComboBox *menu)
{
    int row = menu->currentIndex();
    if (row < 0)
        return;
    while (menu->itemText(row).startsWith(QLatin1Char('.')) && row < menu->count() - 1)
        menu->setCurrentIndex(++row);
}

prefwindow *prefwindow::instance() { return WindowInstance<prefwindow>::instance(); }
prefwindow *prefwindow::existing() { return WindowInstance<prefwindow>::existing(); }

// The order matters: buildForm creates every widget, wireHandlers connects them and runs the first
// selections against them, and Event_Open registers the close command for the finished window.
prefwindow::prefwindow()
{
    buildForm();
    wireHandlers();
    Event_Open();
}

prefwindow::~prefwindow() = default;

void prefwindow::buildForm()
{
    setObjectName(QStringLiteral("prefwindow"));
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Modal, so the other windows take no input while preferences are open. The title-only flags
    // drop the window's own minimise and maximise controls.
    setModal(true);

    TabPanel1 = named(new QTabWidget(this), "TabPanel1");

    // ---- "General " ----
    auto *general = new QWidget;
    {
        auto *v = new QVBoxLayout(general);
        auto *heading = new QLabel(QStringLiteral("Scale"), general);
        heading->setAlignment(Qt::AlignHCenter);
        scalepopup = named(new QComboBox(general), "scalepopup");
        scalepopup->addItems({QStringLiteral("Inches"), QStringLiteral("Centimeters")});
        auto *row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(scalepopup);
        row->addStretch();
        v->addSpacing(20);
        v->addWidget(heading);
        v->addLayout(row);
        v->addStretch();
    }

    // ---- "Text" ----
    auto *text = new QWidget;
    {
        auto *v = new QVBoxLayout(text);
        auto *heading = new QLabel(QStringLiteral("Default text settings that will load on startup or a new document"), text);
        heading->setAlignment(Qt::AlignHCenter);
        heading->setWordWrap(true);
        v->addWidget(heading);

        auto *form = new QFormLayout;
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        prefsfontmenu = named(new QComboBox(text), "prefsfontmenu");
        prefsfontmenu->setMinimumWidth(300);
        prefsfontmenu->setMaxVisibleItems(24);
        form->addRow(QStringLiteral("Font:"), prefsfontmenu);

        AlignmentControlPanel = named(new QWidget(text), "AlignmentControlPanel");
        auto *segments = new QHBoxLayout(AlignmentControlPanel);
        segments->setContentsMargins(0, 0, 0, 0);
        segments->setSpacing(0);
        alignmentGroup = new QButtonGroup(AlignmentControlPanel);
        alignmentGroup->setExclusive(true);
        // A segment's index is its id in the button group. idClicked passes that id to
        // selectAlignment, and it is the value stored as AlignmentPref and saved in the record.
        const char *segmentNames[3] = {"AlignmentLeft", "AlignmentCenter", "AlignmentRight"};
        const char *segmentTips[3] = {"Left", "Center", "Right"};
        for (int i = 0; i < 3; ++i) {
            auto *segment = new QToolButton(AlignmentControlPanel);
            segment->setObjectName(QLatin1String(segmentNames[i]));
            segment->setAccessibleName(QLatin1String(segmentTips[i]));
            segment->setCheckable(true);
            segment->setFixedSize(76, 26);
            segment->setIconSize(QSize(22, 18));
            segment->setAutoRaise(false);
            // The selected segment's picture is the light one: it needs the accent behind it.
            segment->setStyleSheet(QStringLiteral(
                "QToolButton:checked { background-color: palette(highlight); border: 1px solid palette(highlight); }"));
            alignmentGroup->addButton(segment, i);
            segments->addWidget(segment);
        }
        segments->addStretch();
        form->addRow(QStringLiteral("Orientation:"), AlignmentControlPanel);

        preffontsize = named(new QComboBox(text), "preffontsize");
        preffontsize->setEditable(true);
        preffontsize->setInsertPolicy(QComboBox::NoInsert);
        preffontsize->addItems(fontSizeRows());
        // Row 4 is the opening selection. Restore Defaults sets the text to "24" instead of
        // choosing a row.
        preffontsize->setCurrentIndex(4);
        // The preferred size becomes the main Size field's text in points (a new job's unit), and
        // is refused as that field refuses it.
        preffontsize->setValidator(new FittingValidator(
            [](const QString &text) { return fitsPrefsText(text) && mainTextSizeFits(text, 0); }, preffontsize));
        preffontsize->setMaximumWidth(90);
        form->addRow(QStringLiteral("Size:"), preffontsize);

        CheckBoxpreface = named(new QCheckBox(QStringLiteral("Include Prefix:"), text), "CheckBoxpreface");
        // These opening states match the ones Restore Defaults sets: prefix on with "No. ", suffix
        // off, three digits, leading zeros on.
        CheckBoxpreface->setChecked(true);
        CheckBoxpreface->setToolTip(QStringLiteral(
            "Click the checkbox to include a prefix before each number. If you want a space between the prefix and number, be sure to enter a space after the prefix."));
        prefacefield = named(new QLineEdit(QStringLiteral("No. "), text), "prefacefield");
        prefacefield->setValidator(new PrefsTextValidator(prefacefield));
        form->addRow(CheckBoxpreface, prefacefield);

        CheckBoxSuffix = named(new QCheckBox(QStringLiteral("Include Suffix:"), text), "CheckBoxSuffix");
        CheckBoxSuffix->setToolTip(QStringLiteral(
            "Click the checkbox to include a suffix after each number. If you want a space between the suffix and number, be sure to enter a space before the suffix."));
        suffixfield = named(new QLineEdit(text), "suffixfield");
        suffixfield->setValidator(new PrefsTextValidator(suffixfield));
        form->addRow(CheckBoxSuffix, suffixfield);

        zeropopup = named(new QComboBox(text), "zeropopup");
        for (int i = 1; i <= 10; ++i)
            zeropopup->addItem(QString::number(i));
        // Row 2 is "3", since the rows run from 1 to 10. The record stores the row, not the digit
        // count.
        zeropopup->setCurrentIndex(2);
        zeropopup->setMaximumWidth(90);
        form->addRow(QStringLiteral("Number of Digits:"), zeropopup);
        zerobox = named(new QCheckBox(QStringLiteral("Include Leading Zeros"), text), "zerobox");
        zerobox->setChecked(true);
        form->addRow(QString(), zerobox);
        v->addLayout(form);
        v->addStretch();

        // The chain below sets the keyboard order of the Text tab. It differs from the layout
        // order: the alignment segments come after the leading-zeros box, and the size field comes
        // last.
        setTabOrder(prefsfontmenu, CheckBoxpreface);
        setTabOrder(CheckBoxpreface, prefacefield);
        setTabOrder(prefacefield, CheckBoxSuffix);
        setTabOrder(CheckBoxSuffix, suffixfield);
        setTabOrder(suffixfield, zeropopup);
        setTabOrder(zeropopup, zerobox);
        setTabOrder(zerobox, alignmentGroup->button(0));
        setTabOrder(alignmentGroup->button(0), alignmentGroup->button(1));
        setTabOrder(alignmentGroup->button(1), alignmentGroup->button(2));
        setTabOrder(alignmentGroup->button(2), preffontsize);
    }

    // ---- "Page Setup" ----
    auto *page = new QWidget;
    {
        auto *v = new QVBoxLayout(page);
        auto *heading = new QLabel(QStringLiteral("Default page setup settings "), page);
        heading->setAlignment(Qt::AlignHCenter);
        v->addWidget(heading);
        defaultpapersize = named(new QComboBox(page), "defaultpapersize");
        defaultpapersize->addItems(paperNames());
        auto *paperRow = new QHBoxLayout;
        paperRow->addStretch();
        paperRow->addWidget(defaultpapersize);
        paperRow->addStretch();
        v->addLayout(paperRow);
        auto *hint = note(QStringLiteral("Select a paper size you want Quintora to automatically load on launch"), page);
        hint->setAlignment(Qt::AlignHCenter);
        v->addWidget(hint);

        auto *group = new QGroupBox(QStringLiteral("Orientation"), page);
        auto *g = new QGridLayout(group);
        tallbutton = named(new QRadioButton(QStringLiteral("Tall (Portrait)"), group), "tallbutton");
        widebutton = named(new QRadioButton(QStringLiteral("Wide (Landscape)"), group), "widebutton");
        orientationGroup = new QButtonGroup(group);
        orientationGroup->addButton(tallbutton);
        orientationGroup->addButton(widebutton);
        orientbutton = named(new QToolButton(group), "orientbutton");
        orientbutton->setFixedSize(46, 43);
        orientbutton->setIconSize(QSize(38, 36));
        orientbutton->setAccessibleName(QStringLiteral("Orientation"));
        g->addWidget(tallbutton, 0, 0);
        g->addWidget(widebutton, 1, 0);
        g->addWidget(orientbutton, 0, 1, 2, 1);
        auto *groupRow = new QHBoxLayout;
        groupRow->addStretch();
        groupRow->addWidget(group);
        groupRow->addStretch();
        v->addLayout(groupRow);

        auto *sizeRow = new QHBoxLayout;
        pwidth = named(new QLineEdit(page), "pwidth");
        pheight = named(new QLineEdit(page), "pheight");
        // A side no page can hold is refused as it is typed, as in the main window's page setup;
        // one below the smallest page is refused by Save Settings, since typing passes through
        // small values on the way.
        const auto sideFits = [this](const QString &text) {
            // The typed value is read in the window's own scale (inches or centimetres) and turned
            // into points, so the limit is the same whichever unit is shown. The isfinite test
            // rejects text that overflows to infinity.
            const double points = textToNumber(text) * pageFieldPointsPerUnit(scalepopup->currentIndex());
            return fitsPrefsText(text) && std::isfinite(points) && points <= maxPageSidePoints;
        };
        for (QLineEdit *field : {pwidth, pheight}) {
            field->setValidator(new FittingValidator(sideFits, field));
            field->setMaximumWidth(90);
            // The filter lets a click on either size field reach pwidth_MouseDown, which explains
            // why the field cannot be edited when a standard paper is chosen.
            field->installEventFilter(this);
        }
        unitdisplay = named(new QLabel(QStringLiteral("inches"), page), "unitdisplay");
        sizeRow->addStretch();
        sizeRow->addWidget(pwidth);
        sizeRow->addWidget(new QLabel(QStringLiteral("by"), page));
        sizeRow->addWidget(pheight);
        sizeRow->addWidget(unitdisplay);
        sizeRow->addStretch();
        v->addLayout(sizeRow);
        v->addStretch();

        setTabOrder(defaultpapersize, pwidth);
        setTabOrder(pwidth, pheight);
        setTabOrder(pheight, tallbutton);
        setTabOrder(tallbutton, widebutton);
    }

    // ---- "PDF" ----
    auto *pdf = new QWidget;
    {
        auto *v = new QVBoxLayout(pdf);
        specifynamecheck = named(new QRadioButton(QStringLiteral("Specify the file name and location of the PDF when exporting"), pdf),
                                 "specifynamecheck");
        autosaveradial = named(new QRadioButton(QStringLiteral("Auto-save exported PDFs to:"), pdf), "autosaveradial");
        exportGroup = new QButtonGroup(pdf);
        exportGroup->addButton(specifynamecheck);
        exportGroup->addButton(autosaveradial);
        // The two export choices are exclusive through exportGroup. Asking for a name is the
        // opening state, and wireHandlers repeats its action so the App flag matches.
        specifynamecheck->setChecked(true);
        savewhere = named(new QComboBox(pdf), "savewhere");
        savewhere->addItems({QStringLiteral("The Documents Folder"), QStringLiteral("The Desktop"),
                             QStringLiteral("Other - Specify")});
        v->addWidget(specifynamecheck);
        auto *autoRow = new QHBoxLayout;
        autoRow->addWidget(autosaveradial);
        autoRow->addWidget(savewhere);
        autoRow->addStretch();
        v->addLayout(autoRow);

        auto *indented = new QVBoxLayout;
        indented->setContentsMargins(24, 0, 0, 0);
        indented->addWidget(note(QStringLiteral("When a time stamp is disabled, the existing PDF file will be overwritten in the selected save location."), pdf));
        // Enabled only while the save-location menu shows its third row, "Other - Specify";
        // savewhere_Change keeps it that way.
        PushButton2 = named(new QPushButton(QStringLiteral("Select Custom Folder Save Location"), pdf), "PushButton2");
        PushButton2->setAutoDefault(false);
        auto *buttonRow = new QHBoxLayout;
        buttonRow->addWidget(PushButton2);
        buttonRow->addStretch();
        indented->addLayout(buttonRow);
        filepathname = named(new QLineEdit(pdf), "filepathname");
        // Read-only, so the folder can only come from the chooser, which checks the path's length
        // before writing it here.
        filepathname->setReadOnly(true);
        indented->addWidget(filepathname);
        timestampcheck = named(new QCheckBox(QStringLiteral("Time stamp each auto-exported PDF"), pdf), "timestampcheck");
        indented->addWidget(timestampcheck);
        auto *stampNote = note(QStringLiteral("If this setting is enabled, the exported PDF will be stamped with a time and date preventing any files from being overwritten."), pdf);
        stampNote->setContentsMargins(24, 0, 0, 0);
        indented->addWidget(stampNote);
        v->addLayout(indented);
        launchpdfcheck = named(new QCheckBox(QStringLiteral("Open exported PDFs automatically after export"), pdf), "launchpdfcheck");
        launchpdfcheck->setChecked(true);
        v->addWidget(launchpdfcheck);
        v->addStretch();

        setTabOrder(savewhere, specifynamecheck);
        setTabOrder(specifynamecheck, autosaveradial);
        setTabOrder(autosaveradial, filepathname);
        setTabOrder(filepathname, timestampcheck);
        setTabOrder(timestampcheck, launchpdfcheck);
        setTabOrder(launchpdfcheck, PushButton2);
    }

    // ---- "Quick Layout" ----
    auto *layout = new QWidget;
    {
        auto *v = new QVBoxLayout(layout);
        auto *magnetRow = new QHBoxLayout;
        // The picture is named once here and never changed by this window.
        Canvas1 = named(new PictureCanvas(QStringLiteral("magnetOn"), layout), "Canvas1");
        Canvas1->setFixedSize(28, 28);
        magPopUp = named(new QComboBox(layout), "magPopUp");
        magPopUp->addItems({QStringLiteral("None"), QStringLiteral("Snaps within 0.10"), QStringLiteral("Snaps within 0.25"),
                            QStringLiteral("Snaps within 0.50"), QStringLiteral("Snaps within 1.00"),
                            QStringLiteral("Snaps within 1.50"), QStringLiteral("Snaps within 2.00")});
        magnetRow->addWidget(Canvas1);
        magnetRow->addWidget(new QLabel(QStringLiteral("Magnetic Alignment is set to"), layout));
        magnetRow->addWidget(magPopUp);
        magnetRow->addStretch();
        v->addLayout(magnetRow);
        v->addWidget(separator(layout));

        auto *qualityRow = new QHBoxLayout;
        ResolutionPopupMenu = named(new QComboBox(layout), "ResolutionPopupMenu");
        ResolutionPopupMenu->addItems({QStringLiteral("Normal"), QStringLiteral("High"), QStringLiteral("Very High")});
        // Row 1, "High", is the opening resolution. Any later change shows WarnLabel.
        ResolutionPopupMenu->setCurrentIndex(1);
        qualityRow->addWidget(new QLabel(QStringLiteral("Resolution"), layout));
        qualityRow->addWidget(ResolutionPopupMenu);
        qualityRow->addStretch();
        v->addLayout(qualityRow);
        v->addWidget(note(QStringLiteral("This does not affect the resolution of exported PDFs, but rather controls the quality of the preview image in Quick Layout. Selecting high or very high may cause a lag when changing zoom levels.\n\n"),
                          layout));
        v->addWidget(separator(layout));
        v->addWidget(note(QStringLiteral("Zooming \u2014 Note: You can zoom in and out of the quick layout with the scrollwheel when you are also holding the Alt key down"),
                          layout));
        WarnLabel = named(new QLabel(QStringLiteral("Changes do not take affect until Quintora is restarted\n"), layout), "WarnLabel");
        WarnLabel->setWordWrap(true);
        WarnLabel->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        // Hidden until ResolutionPopupMenu_Change shows it. Nothing in this window hides it again.
        WarnLabel->hide();
        v->addWidget(WarnLabel);
        v->addStretch();

        // Carried by the file only: it has no place in the window.
        scrollPopUp = named(new QComboBox(layout), "scrollPopUp");
        scrollPopUp->addItems({QStringLiteral("zooms the quick layout"), QStringLiteral("moves the document")});
        scrollPopUp->setCurrentIndex(1);
        scrollPopUp->hide();

        setTabOrder(ResolutionPopupMenu, magPopUp);
    }

    // ---- "Other" ----
    auto *other = new QWidget;
    {
        auto *v = new QVBoxLayout(other);
        auto *heading = new QLabel(QStringLiteral("Auto-Update"), other);
        QFont bold = heading->font();
        bold.setBold(true);
        bold.setPointSize(14);
        heading->setFont(bold);
        v->addWidget(heading);
        auto *updateRow = new QHBoxLayout;
        CheckBox1 = named(new QCheckBox(QStringLiteral("Check for app updates"), other), "CheckBox1");
        PushButton5 = named(new QPushButton(QStringLiteral("Check Now"), other), "PushButton5");
        PushButton5->setAutoDefault(false);
        updateRow->addWidget(CheckBox1);
        updateRow->addWidget(PushButton5);
        updateRow->addStretch();
        v->addLayout(updateRow);
        v->addWidget(note(QStringLiteral("Quintora will automatically check for upgrades every time you launch the app"), other));
        v->addWidget(separator(other));
        PushButton3 = named(new QPushButton(QStringLiteral("Show PDF Console Log"), other), "PushButton3");
        PushButton3->setAutoDefault(false);
        auto *logRow = new QHBoxLayout;
        logRow->addStretch();
        logRow->addWidget(PushButton3);
        logRow->addStretch();
        v->addLayout(logRow);
        v->addStretch();

        setTabOrder(PushButton3, CheckBox1);
        setTabOrder(CheckBox1, PushButton5);
    }

    TabPanel1->addTab(general, QStringLiteral("General "));
    TabPanel1->addTab(text, QStringLiteral("Text"));
    TabPanel1->addTab(page, QStringLiteral("Page Setup"));
    TabPanel1->addTab(pdf, QStringLiteral("PDF"));
    TabPanel1->addTab(layout, QStringLiteral("Quick Layout"));
    TabPanel1->addTab(other, QStringLiteral("Other"));
    TabPanel1->setCurrentIndex(0);

    restorebutton = named(new QPushButton(QStringLiteral("Restore Defaults"), this), "restorebutton");
    PushButton4 = named(new QPushButton(QStringLiteral("Don't Save Changes"), this), "PushButton4");
    PushButton1 = named(new QPushButton(QStringLiteral("Save Settings"), this), "PushButton1");
    restorebutton->setAutoDefault(false);
    PushButton4->setAutoDefault(false);
    // The other buttons are taken out of auto-default so that pressing Enter anywhere in the
    // dialog triggers Save Settings.
    PushButton1->setDefault(true);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(19, 10, 19, 12);
    outer->addWidget(TabPanel1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(restorebutton);
    buttons->addStretch();
    buttons->addWidget(PushButton4);
    buttons->addWidget(PushButton1);
    outer->addLayout(buttons);

    // These three calls link the bottom buttons into one keyboard cycle with the tab widget.
    setTabOrder(PushButton1, TabPanel1);
    setTabOrder(TabPanel1, PushButton4);
    setTabOrder(PushButton4, restorebutton);

    const QSize hint = sizeHint();
    // The window is never smaller than 530 by 384, and never smaller than its layout asks for. It
    // is then locked at that size.
    setFixedSize(std::max(530, hint.width()), std::max(384, hint.height()));
}

void prefwindow::wireHandlers()
{
    connect(PushButton1, &QPushButton::clicked, this, &prefwindow::PushButton1_Action);
    connect(PushButton4, &QPushButton::clicked, this, &prefwindow::PushButton4_Action);
    connect(restorebutton, &QPushButton::clicked, this, &prefwindow::restorebutton_Action);
    connect(PushButton2, &QPushButton::clicked, this, &prefwindow::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &prefwindow::PushButton3_Action);
    connect(PushButton5, &QPushButton::clicked, this, &prefwindow::PushButton5_Action);
    // The button is the connection's context, so the connection ends with the button. The label
    // switches between "Check Now" and "Stop Checking", and PushButton5_Action reads that label to
    // decide what a click does.
    connect(App::instance(), &App::updateCheckBusy, PushButton5, [this](bool busy) {
        PushButton5->setText(busy ? QStringLiteral("Stop Checking") : QStringLiteral("Check Now"));
    });
    connect(orientbutton, &QToolButton::clicked, this, &prefwindow::orientbutton_Action);
    // idClicked fires only on a user click. Programmatic selection goes through selectAlignment
    // directly.
    connect(alignmentGroup, &QButtonGroup::idClicked, this, &prefwindow::AlignmentControlPanel_Action);

    // currentIndexChanged fires only on a real change, which is why the opening values are pushed
    // through the handlers by hand below.
    connect(scalepopup, &QComboBox::currentIndexChanged, this, &prefwindow::scalepopup_Change);
    connect(savewhere, &QComboBox::currentIndexChanged, this, &prefwindow::savewhere_Change);
    connect(defaultpapersize, &QComboBox::currentIndexChanged, this, &prefwindow::defaultpapersize_Change);
    connect(ResolutionPopupMenu, &QComboBox::currentIndexChanged, this, &prefwindow::ResolutionPopupMenu_Change);
    connect(filepathname, &QLineEdit::textChanged, this, &prefwindow::filepathname_TextChange);
    // A radio button also emits toggled(false) when it is unchecked. The on test makes each action
    // run only for the button that became checked.
    connect(specifynamecheck, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            specifynamecheck_Action();
    });
    connect(autosaveradial, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            autosaveradial_Action();
    });
    connect(tallbutton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            tallbutton_Action();
    });
    connect(widebutton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            widebutton_Action();
    });

    // The open handlers' first selections and what they pass on.
    savewhere_Change(savewhere->currentIndex());
    // The specifying-a-name button is already checked by buildForm, so its toggled signal was
    // emitted before it was connected. This call sets the App flag to match.
    specifynamecheck_Action();
    selectAlignment(0);
    setOrientPicture(QStringLiteral("pagetall"));
    defaultpapersize->setCurrentIndex(13);   // the paper choice fills the size fields
}

// ---- pictures ----

QAbstractButton *prefwindow::alignmentSegment(int index) const { return alignmentGroup->button(index); }

// value() returns an empty string for an index outside the list, for example before
// selectAlignment has filled it.
QString prefwindow::alignmentSegmentPicture(int index) const { return segmentPictures.value(index); }

void prefwindow::selectAlignment(int a)
{
    // Ids outside 0 to 2 are ignored, so the group, AlignmentPref and the pictures stay as they
    // were.
    if (a < 0 || a > 2)
        return;
    // An exclusive group will not let its checked button be unchecked, so exclusivity is dropped
    // while every segment is cleared and then restored before checking the chosen one.
    alignmentGroup->setExclusive(false);
    for (QAbstractButton *segment : alignmentGroup->buttons())
        segment->setChecked(false);
    alignmentGroup->setExclusive(true);
    alignmentGroup->button(a)->setChecked(true);
    segmentPictures.clear();
    for (int i = 0; i < 3; ++i)
        segmentPictures << QLatin1String(segmentPictureNames[i][i == a ? 0 : 1]);
    AlignmentPref = a;
    refreshPictures();
}

void prefwindow::setOrientPicture(const QString &name)
{
    orientPicture = name;
    refreshPictures();
    // An immediate repaint rather than update(), so the new icon is drawn before control returns.
    orientbutton->repaint();
}

void prefwindow::refreshPictures()
{
    const bool dark = isDarkPalette(palette());
    for (int i = 0; i < segmentPictures.size(); ++i) {
        QAbstractButton *segment = alignmentGroup->button(i);
        // Each icon is drawn at twice the icon size, so the 22 by 18 segments request 44 by 36,
        // and Qt scales it down when painting.
        segment->setIcon(QIcon(prefsPicture(segmentPictures[i], segment->iconSize() * 2, dark)));
    }
    // Empty until wireHandlers first calls setOrientPicture.
    if (!orientPicture.isEmpty())
        orientbutton->setIcon(QIcon(prefsPicture(orientPicture, orientbutton->iconSize() * 2, dark)));
    const QColor grey = dark ? QColor(200, 200, 200) : QColor(71, 71, 71);   // the tab pane is lighter than the window
    // Recolours only labels marked greyNote, that is, the ones made by note(). Other labels keep
    // their palette colour.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->property("greyNote").toBool()) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, grey);
            label->setPalette(p);
        }
    }
    // The canvas reads the palette inside paintEvent, so scheduling a repaint is enough for it to
    // pick up the new variant.
    Canvas1->update();
}

void prefwindow::changeEvent(QEvent *event)
{
    // The alignmentGroup check keeps a palette change that arrives before buildForm has made the
    // buttons from running refreshPictures.
    if (event->type() == QEvent::PaletteChange && alignmentGroup)
        refreshPictures();
    QDialog::changeEvent(event);
}

// ---- the store ----

PrefsRecord prefwindow::storeRecord() const
{
    // Menus are saved as row indices, not as their texts, so reordering any menu's items changes
    // what a saved file means. Size fields, prefix, suffix and folder are saved as text.
    PrefsRecord r;
    r.unit = qint16(scalepopup->currentIndex());
    r.checkUpdates = CheckBox1->isChecked();
    r.saveWhere = qint16(savewhere->currentIndex());
    r.specifyName = specifynamecheck->isChecked();
    r.autoSave = autosaveradial->isChecked();
    r.launchPdf = launchpdfcheck->isChecked();
    r.timeStamp = timestampcheck->isChecked();
    r.paper = qint16(defaultpapersize->currentIndex());
    // The font is kept as its row number stored in a float, not as a font name.
    r.font = float(prefsfontmenu->currentIndex());
    r.fontSize = preffontsize->currentText();
    r.prefixOn = CheckBoxpreface->isChecked();
    r.prefix = prefacefield->text();
    r.suffixOn = CheckBoxSuffix->isChecked();
    r.suffix = suffixfield->text();
    r.digits = qint16(zeropopup->currentIndex());
    r.leadingZeros = zerobox->isChecked();
    r.tall = tallbutton->isChecked();
    r.wide = widebutton->isChecked();
    r.width = pwidth->text();
    r.height = pheight->text();
    r.folder = filepathname->text();
    // AlignmentPref is kept by selectAlignment, not read back from the buttons.
    r.alignment = qint16(AlignmentPref);
    r.quality = qint16(ResolutionPopupMenu->currentIndex());
    r.scrollWheel = qint16(scrollPopUp->currentIndex());
    r.magnet = qint16(magPopUp->currentIndex());
    return r;
}

bool prefwindow::Mainprefsmethod()
{
    QString error;
    // A failure here stops everything: the message is shown, the side file is not written, and
    // false keeps the caller's window open.
    if (!writePrefsFile(storeRecord(), prefsFilePath(), &error)) {
        dialogs::message(error, this);
        return false;
    }
    App *app = App::instance();
    // The side file carries the export folder shown in the window together with the App's fileinc,
    // savedfilename and savedfilepath.
    SideFileContent side{filepathname->text(), app->fileinc, app->savedfilename, app->savedfilepath};
    // A side-file failure is reported but still counts as success, so Save Settings closes the
    // window anyway.
    if (!writeSideFile(side, QLatin1Char(','), &error))
        dialogs::message(error, this);
    return true;
}

// Checking simply checks; an exclusive group then unchecks its partner. Unchecking needs the
// group's exclusivity lifted for a moment, because an exclusive group refuses to leave its checked
// button unchecked. A button that is already unchecked is left alone.
void prefwindow::setRadio(QRadioButton *button, bool on)
{
    if (on) {
        button->setChecked(true);
        return;
    }
    if (!button->isChecked())
        return;
    QButtonGroup *group = button->group();
    if (group)
        group->setExclusive(false);
    button->setChecked(false);
    if (group)
        group->setExclusive(true);
}

// ---- buttons ----

void prefwindow::PushButton1_Action()
{
    // Checks run in order and the first failure shows its message and leaves the window open: a
    // font name starting with a period, a zero side, a side no page can hold, then equal sides.
    // Only a successful write hides the window.
    if (prefsfontmenu->currentText().startsWith(QLatin1Char('.'))) {
        dialogs::message(QStringLiteral("You have chosen an incompatiable font. Choose another font that does not begin with a period from the font menu."),
                         this);
        return;
    }
    const double w = textToNumber(pwidth->text());
    const double h = textToNumber(pheight->text());
    if (w == 0 || h == 0) {
        dialogs::message(QStringLiteral("The page width or height cannot be zero."), this);
        return;
    }
    // Both sides are compared in points, converted from the unit the window's scale menu shows.
    const double perUnit = pageFieldPointsPerUnit(scalepopup->currentIndex());
    if (!pageSideFits(w * perUnit) || !pageSideFits(h * perUnit)) {
        // The message is chosen by the larger side only. If it exceeds the maximum the value is
        // called too large; otherwise the failure must be a side below the smallest page.
        const bool tooLarge = std::max(w, h) * perUnit > maxPageSidePoints;
        dialogs::message(tooLarge ? QStringLiteral("That value is too large for a page.")
                                  : QStringLiteral("The page width or height is too small for a page."),
                         this);
        return;
    }
    // Equal sides are refused exactly. A difference of even 0.01 in the typed values passes.
    if (w == h) {
        dialogs::message(QStringLiteral("The page width and page height cannot be exactly equal."), this);
        return;
    }
    if (Mainprefsmethod())
        hide();
}

void prefwindow::PushButton4_Action() { hide(); }

void prefwindow::restorebutton_Action()
{
    scalepopup->setCurrentIndex(0);
    // Setting row 13 has no effect unless the row changes; when it does, defaultpapersize_Change
    // refills the size fields.
    defaultpapersize->setCurrentIndex(13);
    // The default font is looked up by row. A row outside the menu falls back to row 0, and an
    // empty menu is left alone.
    if (const int font = prefsFontRow(defaultPrefsRecord().font); font >= 0 && font < prefsfontmenu->count())
        prefsfontmenu->setCurrentIndex(font);
    else if (prefsfontmenu->count() > 0)
        prefsfontmenu->setCurrentIndex(0);
    preffontsize->setCurrentText(QStringLiteral("24"));
    CheckBoxpreface->setChecked(true);
    prefacefield->setText(QStringLiteral("No. "));
    CheckBoxSuffix->setChecked(false);
    suffixfield->setText(QString());
    zeropopup->setCurrentIndex(2);
    zerobox->setChecked(true);
    // Through the toggled connections these calls also run specifynamecheck_Action and, when tall
    // becomes checked, tallbutton_Action, which refits the size fields.
    setRadio(specifynamecheck, true);
    setRadio(autosaveradial, false);
    launchpdfcheck->setChecked(true);
    CheckBox1->setChecked(true);
    setRadio(tallbutton, true);
    setRadio(widebutton, false);
    // Runs after the font row is set, so a restored font whose name begins with a period is moved
    // to the next usable row.
    stepPastDotNames(prefsfontmenu);
    selectAlignment(0);
    // The defaults are written at once, without Save Settings' checks and without closing the
    // window. A write failure shows its message and is otherwise ignored here.
    Mainprefsmethod();
}

void prefwindow::PushButton2_Action()
{
    // The chooser opens at the current folder. An empty result means the choice was cancelled, and
    // the field is left unchanged.
    const QString folder = dialogs::chooseFolder(QStringLiteral("Choose the Export Folder"), this, filepathname->text());
    if (folder.isEmpty())
        return;
    // The separators are converted before the length check, so the text checked is the exact text
    // stored.
    const QString path = QDir::toNativeSeparators(folder);
    if (!fitsPrefsText(path)) {
        dialogs::message(QStringLiteral("The path of this folder is too long to be kept in the preferences. Choose a folder with a shorter path."),
                         this);
        return;
    }
    filepathname->setText(path);
}

void prefwindow::PushButton3_Action()
{
    datawindow *log = datawindow::instance();
    // Above this modal window it would take no input unless it is modal itself.
    if (isModal() && isVisible() && !log->isVisible())
        log->setWindowModality(Qt::ApplicationModal);
    log->show();
    log->raise();
}

void prefwindow::PushButton5_Action()
{
    // While a check runs, the button stops it.
    App *app = App::instance();
    // The choice follows the button's label, which the updateCheckBusy connection keeps in step
    // with whether a check is running.
    if (PushButton5->text() == QLatin1String("Check Now"))
        app->updatemethod();
    else
        app->cancelUpdateCheck();
}

// ---- popup menus, radio buttons, fields ----

void prefwindow::scalepopup_Change(int row)
{
    // The sides are read before either field is rewritten, so both are converted from their old
    // values.
    const auto w = float(textToNumber(pwidth->text()));
    const auto h = float(textToNumber(pheight->text()));
    // Converts by 2.54 toward the new row. For example, 8.5 inches becomes 21.59 cm, and 21.59 cm
    // becomes 8.5 inches going back.
    if (row != 0) {
        pwidth->setText(lengthText(double(w) * 2.54, QLocale()));
        pheight->setText(lengthText(double(h) * 2.54, QLocale()));
    } else {
        pwidth->setText(lengthText(double(w) / 2.54, QLocale()));
        pheight->setText(lengthText(double(h) / 2.54, QLocale()));
    }
    numbering *main = numbering::existing();
    if (row == 0) {
        if (main)
            main->scalenumber = 72.0f;
        unitdisplay->setText(QStringLiteral("inches"));
    } else if (row == 1) {
        if (main)
            main->scalenumber = 28.346f;
        unitdisplay->setText(QStringLiteral("cm"));
    }
    // The job follows: its own unit change runs when the row changes there.
    if (main && main->newscale)
        main->newscale->setCurrentIndex(row);
}

void prefwindow::savewhere_Change(int row)
{
    // Only the third row, "Other - Specify", allows a custom folder to be picked.
    PushButton2->setEnabled(row == 2);
    // The range check keeps the -1 of an emptied menu out of the App.
    if (row >= 0 && row <= 2)
        App::instance()->savelocationindex = row;
}

// Only the flag changes. The chosen location row is kept so that it still applies if auto-save is
// chosen again.
void prefwindow::specifynamecheck_Action() { App::instance()->specifycustomlocation = false; }

void prefwindow::autosaveradial_Action()
{
    App::instance()->specifycustomlocation = true;
    // Re-sends the menu's current row, since the location may not have been recorded while the
    // other choice was active.
    const int row = savewhere->currentIndex();
    if (row >= 0 && row <= 2)
        App::instance()->savelocationindex = row;
}

// Every change to the folder field, including the one made by the chooser, reaches the App at
// once, before anything is saved.
void prefwindow::filepathname_TextChange(const QString &text) { App::instance()->customfilepath = text; }

void prefwindow::writePageFields(float width, float height)
{
    // The fields follow the job's unit, which can differ from this window's scale menu when the
    // main window exists.
    const int unit = jobUnit(this);
    pwidth->setText(paperSideText(width, unit));
    pheight->setText(paperSideText(height, unit));
}

void prefwindow::defaultpapersize_Change(int row)
{
    // Choosing the custom row only unlocks the fields and keeps whatever sides they hold.
    if (row == customPaperRow) {
        pwidth->setEnabled(true);
        pheight->setEnabled(true);
        return;
    }
    // Rows that are neither custom nor a paper leave the fields and their locked state untouched.
    if (!isPaperRow(row))
        return;
    // A paper row fills the sides, arranged by the tall button's state, and locks both fields so
    // they cannot be typed into.
    const PageSides sides = arrangePaper(paperLongSide(row, true), paperShortSide(row), tallbutton->isChecked());
    writePageFields(sides.width, sides.height);
    pwidth->setEnabled(false);
    pheight->setEnabled(false);
}

void prefwindow::orientationChoice(bool tall)
{
    const int row = defaultpapersize->currentIndex();
    // For the custom row the typed sides are rearranged by arrangeCustom and written back in plain
    // float text. For a paper row the sides are recomputed from the paper table instead.
    if (row == customPaperRow) {
        const auto w = float(textToNumber(pwidth->text()));
        const auto h = float(textToNumber(pheight->text()));
        const PageSides sides = arrangeCustom(w, h, tall);
        pwidth->setText(floatText(sides.width, QLocale()));
        pheight->setText(floatText(sides.height, QLocale()));
    } else if (isPaperRow(row)) {
        const PageSides sides = arrangePaper(paperLongSide(row), paperShortSide(row), tallbutton->isChecked());
        writePageFields(sides.width, sides.height);
    }
    // The picture follows the choice that triggered this call.
    setOrientPicture(tall ? QStringLiteral("pagetall") : QStringLiteral("pagewide"));
}

void prefwindow::tallbutton_Action() { orientationChoice(true); }

void prefwindow::widebutton_Action() { orientationChoice(false); }

// Flips the orientation. Checking the other radio button fires its toggled handler, which
// rearranges the fields and sets the same picture again.
void prefwindow::orientbutton_Action()
{
    if (tallbutton->isChecked()) {
        setOrientPicture(QStringLiteral("pagewide"));
        setRadio(widebutton, true);
    } else {
        setOrientPicture(QStringLiteral("pagetall"));
        setRadio(tallbutton, true);
    }
}

void prefwindow::pwidth_MouseDown()
{
    // Only explains the lock. The click itself is not consumed, because eventFilter still passes
    // it on.
    if (defaultpapersize->currentIndex() != customPaperRow)
        dialogs::message(QStringLiteral("Change the paper size to custom to change this value"), this);
}

void prefwindow::AlignmentControlPanel_Action(int segment) { selectAlignment(segment); }

// Only the warning is shown. The new resolution is saved with the other settings by Save Settings
// or Restore Defaults.
void prefwindow::ResolutionPopupMenu_Change(int) { WarnLabel->show(); }

// ---- window events ----

void prefwindow::Event_Open()
{
    // Registers this window's close-window command, which, like every other close path, hides the
    // window.
    quintora::addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });
}

// Runs on every activation, so a font menu left on a name beginning with a period is moved on
// before the user works with it.
void prefwindow::Event_Activate() { stepPastDotNames(prefsfontmenu); }

void prefwindow::Event_Close() {}

void prefwindow::_FileCloseWindow_Action() { PushButton4_Action(); }

// Escape and other rejections hide the window without writing the file. The edited controls keep
// their values until changed again.
void prefwindow::reject() { PushButton4_Action(); }

void prefwindow::closeEvent(QCloseEvent *event)
{
    // Never closed while the program runs: a close from the window manager hides it.
    Event_Close();
    // The close is refused, so the widget stays alive for the next opening, and the window is
    // hidden instead.
    event->ignore();
    PushButton4_Action();
}

bool prefwindow::event(QEvent *event)
{
    // The event is still passed to QDialog, so normal activation handling continues.
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    return QDialog::event(event);
}

bool prefwindow::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == pwidth || watched == pheight) && event->type() == QEvent::MouseButtonPress)
        pwidth_MouseDown();
    // The base class's answer is returned, so the press still reaches the field.
    return QDialog::eventFilter(watched, event);
}
