#pragma once
// The main window: the home of the job. Every control, property and method that any part of the
// program names is declared here, grouped by the subsystem that defines it; the definitions live
// beside their subsystem (see docs/design.md).

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QToolBar>
#include <QToolButton>

#include "app/numbertoolbar.h"
#include "mainwindow/numbering_formwidgets.h"


#include <functional>

#include "job/jobmodel.h"
#include "job/pagescene.h"
#include "job/pageview.h"
#include "job/positionstable.h"
#include "jobfile/backgroundimport.h"
#include "jobfile/jobfileformat.h"
#include "vardata/variabledatalist.h"

class QAction;
class QPainter;
class exportprogress;
namespace quintora {
class PdfLibrary;
struct ExportSnapshot;
struct ExportProgress;
enum class ExportKind;
enum class ExportOutcome;
}

class numbering : public QMainWindow {
    Q_OBJECT
public:
    static numbering *instance();   // the implicit instance, created on first use
    static numbering *existing();   // nullptr when there is none
    numbering();
    // The form alone, before any subsystem connects its handlers (tests of the form).
    struct FormOnly {};
    explicit numbering(FormOnly);
    ~numbering() override;

    // ---- form: controls, properties, timers (mainwindow/numbering_form*.cpp) ----
    // Every control carries its name as objectName. Places are in the content area's coordinates
    // (the area below the toolbar); formRect() reads a control's place that way. Pop-up menus whose
    // rows come from an Open handler are empty here: the owning subsystem fills them in its wire
    // hook. Setting a value in code runs the change signal, as the handlers expect.

    // Window state
    QList<int> customfontindex = QList<int>(129, 0);  // override font index per table row (0..127)
    // Variable-data entries, entry 0 included (vardata/); shared, never null.
    std::shared_ptr<const quintora::VariableDataTable> variabledata = quintora::VariableDataTable::empty();
    int varfieldcount = 0;           // variabledata->size()
    // Page geometry (points; job unit via scalenumber)
    float QX_PageWidth = 0.0f;
    float QX_PageHeight = 0.0f;
    float scalenumber = 0.0f;        // points per job unit: 72 or 28.346457
    int pageorientation_style = 0;   // 1 portrait, 0 landscape
    int pagesetup_style = 0;         // paper index 0..15
    float widthval = 0.0f;
    float heightval = 0.0f;
    // Number text style
    QColor textcolor = QColor(0, 0, 0);
    int clickyme = 0;
    float maintextsize = 0.0f;       // points
    QString mainstyle;
    QString micrfont;
    int textAlignment = 0;           // 0 left, 1 centre, 2 right
    QStringList fontlist;            // PostScript names, one per fontpopup row
    QStringList fontnumber;          // family names, same index
    int pref_fontvalue = 0;
    // Background
    QImage backimage;                // null when there is no background
    QImage picturebuffer;            // written by importthread too
    int isPDF = 0;
    QString pdfpath;
    int pdfpagecount = 0;
    QString imagefilename;
    QString imageFolderItem;         // path of the background file
    QString nameoffile;
    // The stored path of a job's background that is not loaded (not found and not located, not
    // readable, its reading stopped): saved again with nameoffile, so that the next opening looks
    // for it once more.
    QString unfoundBackgroundPath;
    int masterdpi = 0;               // 300 once start-up has run
    int layoutResolution = 1;        // 1, 2 or 4
    int backgroundtag = 0;
    int import_savedbackground = 0;
    bool backgroundLocated = false;  // the last reload found the job's background at a new place
    // Layout view, guides and magnet
    float scaleval = 0.0f;
    float scalevalhor = 0.0f;
    int gridtag = 0;
    int margincheck = 0;
    float marginval = 0.0f;          // 0.25 once the window has opened
    int marginboundscheck = 0;
    float leftrulerval = 0.0f;
    float toprulerval = 0.0f;
    float hor_ruleroffset = 0.0f;
    float vert_ruleroffset = 0.0f;
    QList<float> rulerlayoutval = QList<float>(37, 0.0f);
    bool magnetValue = false;
    float magValue = 0.25f;
    // Pointer and drag state of the layout canvas
    int canvasdraw = 0;
    float xpos = 0.0f;
    float ypos = 0.0f;
    float templeftposition = 0.0f;
    float temptopposition = 0.0f;
    int mousedownx = 0;
    int mousedowny = 0;
    float scrollwideinitial = 0.0f;
    float scrolltallinitial = 0.0f;
    int dragHover = 0;
    int buttontag = 0;                      // the drag button shows a pan in progress
    quintora::Canvas *litButton = nullptr;  // the toolbar button under the pointer, drawn lit
    // Window, file and export state
    QString filesavename;
    QString filesavepath;
    int dontcancelclose = 0;
    QString enclosedfolder;          // path of the last exported PDF
    QStringList errorstring;         // PDF layer messages, never emptied

    // The content area every control is placed in; its paint signal draws the window background.
    quintora::Canvas *contentArea = nullptr;
    // A control's place in content-area coordinates, whatever its parent.
    QRect formRect(const QWidget *control) const;
    // Resizes the window so that its content area is `size` (clamped to 1150x625..3000x3000).
    void setContentSize(const QSize &size);
    // Places the right-hand controls for the content area's current size, then repaints.
    void ResizingMethod();

    // Page panel, painted tabs, text output page (page 2)
    quintora::Canvas *tab4 = nullptr;
    quintora::PagePanel *PagePanel1 = nullptr;
    quintora::RectangleShape *Rectangle33 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *audit_includeaudit = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *audit_linenum = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *audit_prefix = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *audit_suffix = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *audit_start = nullptr;
    QCheckBox *auditzerocheckbox = nullptr;
    QComboBox *audit_zerolist = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *audit_increment = nullptr;
    QCheckBox *audit_checkincbox = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *audit_samplestring = nullptr;
    QLabel *Label13 = nullptr;
    QGroupBox *GroupBox5 = nullptr;
    QLabel *Label9 = nullptr;
    QComboBox *audit_delimitertype = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QComboBox *audit_filetype = nullptr;
    QCheckBox *autolaunch = nullptr;
    QLabel *Label12 = nullptr;

    // Variable-data bar, positions page, scroll bars, update page, layout tool bar
    quintora::Canvas *Canvas12 = nullptr;
    QPushButton *PushButton13 = nullptr;       // "Go to data entry #"
    QLineEdit *gotoentry = nullptr;
    QLabel *entrynumber = nullptr;
    quintora::Canvas *Canvas13 = nullptr;
    QPushButton *PushButton14 = nullptr;       // "Clear all Data"
    QPushButton *cleardatabutton = nullptr;    // "Clear Row n"
    QPushButton *duplicatebutton = nullptr;    // "Duplicate Row n"
    QPushButton *PushButton15 = nullptr;       // " Override Font", hidden
    // Positions table: 128 rows, 9 columns (column 8 "Font Override" hidden unless multiple
    // fonts are on), column 0 labelled "001".."128"; the job model fills the other cells.
    QTableWidget *positionslistbox = nullptr;
    QScrollBar *ScrollBarTall = nullptr;
    QScrollBar *ScrollBarwide = nullptr;
    QTextBrowser *HTMLViewer1 = nullptr;
    quintora::Canvas *Canvas25 = nullptr;
    QPushButton *PushButton16 = nullptr;       // "Download New Version"
    quintora::Canvas *Canvas9 = nullptr;       // layout tool bar
    QLabel *positionlargetext = nullptr;
    QLabel *yposition = nullptr;
    QLabel *xposition = nullptr;
    quintora::Canvas *Canvas18 = nullptr;      // next position
    quintora::Canvas *Canvas17 = nullptr;      // previous position
    quintora::Canvas *zoomcanvasout = nullptr;
    quintora::Canvas *magnetCanvas = nullptr;
    QComboBox *zoommenu = nullptr;
    quintora::Canvas *gridcanvas = nullptr;
    quintora::Canvas *backgroundcanvas = nullptr;  // hidden until a background is set
    quintora::Canvas *dragcanvas = nullptr;
    quintora::Canvas *zoomcanvasin = nullptr;

    // Layout canvas, variable-data page, tabs, timers, "Basic Numbering" tab
    quintora::Canvas *Canvas21 = nullptr;      // delete last position
    quintora::Canvas *quickcanvas = nullptr;   // Quick Layout
    quintora::StripedTableView *datalistbox = nullptr;  // over variabledata (vardata/)
    quintora::Canvas *Canvas15 = nullptr;
    QPushButton *importdatabutton = nullptr;
    QLabel *datafilename = nullptr;
    QLineEdit *ntop = nullptr;                 // off-window, always empty
    quintora::Canvas *tab1 = nullptr;
    QTimer *Timer1 = nullptr;                  // 1 ms, single shot when armed
    quintora::Canvas *tab3 = nullptr;
    QTimer *Timer2 = nullptr;                  // 10 ms, single shot when armed
    QThread *importthread = nullptr;
    quintora::TabPanel *numberingtabpanel = nullptr;  // "Basic Numbering", "Advanced", "Page Setup"
    QLineEdit *start = nullptr;
    QLineEdit *endingpoint = nullptr;
    QLineEdit *copies = nullptr;
    QLineEdit *incrementnumber = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText12 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText10 = nullptr;
    QLabel *StaticText14 = nullptr;
    QLabel *StaticText15 = nullptr;
    QLabel *StaticText8 = nullptr;
    QLabel *StaticText6 = nullptr;
    QComboBox *zeropopup = nullptr;
    QCheckBox *zerobox = nullptr;

    // "Basic Numbering" (rest), "Advanced", "Page Setup", start of "Text Settings"
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText40 = nullptr;
    QLabel *StaticText35 = nullptr;
    QLabel *StaticText34 = nullptr;
    QLineEdit *skipnumbering = nullptr;
    QCheckBox *includebackgroundforskip = nullptr;
    QLabel *StaticText36 = nullptr;
    QLabel *numberingdescription = nullptr;
    QFrame *Separator1 = nullptr;
    QComboBox *numtype = nullptr;
    QLabel *Label16 = nullptr;
    quintora::SegmentedControl *CountControl = nullptr;  // "Up", "Down"; action(i) on a click
    QLineEdit *pwidth = nullptr;
    QLineEdit *pheight = nullptr;
    QLabel *Label19 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QRadioButton *tallbutton = nullptr;
    QRadioButton *widebutton = nullptr;
    QToolButton *orientbutton = nullptr;       // shows pagetall / pagewide
    QLabel *unitdisplay = nullptr;
    QComboBox *papersize = nullptr;
    QLabel *Label18 = nullptr;
    QPushButton *ApplyPageSetupButton = nullptr;
    QPushButton *PushButton17 = nullptr;       // "Default"
    quintora::TabPanel *TabPanel2 = nullptr;   // "Text Settings", "Background Settings", "Other"
    quintora::OvalShape *colorrectangle = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText5 = nullptr;
    QComboBox *colorpicker = nullptr;
    QLabel *StaticText18 = nullptr;

    // Settings panels and state controls
    QCheckBox *CheckBox2 = nullptr;            // "Include Suffix:"
    QLineEdit *suffixfield = nullptr;
    QLineEdit *prefacefield = nullptr;
    QCheckBox *CheckBoxpreface = nullptr;      // "Include Prefix:"
    QComboBox *fontpopup = nullptr;
    QFrame *Separator2 = nullptr;
    QLabel *StaticText42 = nullptr;
    quintora::UpDownArrows *UpDownArrows2 = nullptr;  // steps graphicleft
    quintora::UpDownArrows *UpDownArrows1 = nullptr;  // steps graphicdown
    QLineEdit *graphicdown = nullptr;
    QLabel *StaticText31 = nullptr;
    QLineEdit *graphicleft = nullptr;
    QComboBox *newscale = nullptr;
    QLabel *StaticText43 = nullptr;
    QLabel *StaticText44 = nullptr;
    QComboBox *micrfontlist = nullptr;
    QFrame *Separator3 = nullptr;
    QCheckBox *morefonts = nullptr;
    QComboBox *fontsize = nullptr;             // editable
    quintora::SegmentedControl *AlignmentControlPanel = nullptr;
    QComboBox *rasterField = nullptr;          // editable
    QLabel *scaletext1 = nullptr;
    QLabel *scaletext2 = nullptr;
    QToolButton *CenterAllButton = nullptr;
    QFrame *Separator4 = nullptr;
    QToolButton *CenterHorizontalButton = nullptr;
    QToolButton *CenterVerticalButton = nullptr;
    QLabel *Label17 = nullptr;
    quintora::TabPanel *TabPanel1 = nullptr;   // "Document Info", "Background Info"
    QLabel *docinfo = nullptr;
    QLabel *pgnumbers = nullptr;
    QLabel *nameofbackground = nullptr;
    QToolButton *alert = nullptr;              // "!"
    QTimer *selecttexttimer = nullptr;         // 0 ms
    QComboBox *typemenu = nullptr;             // hidden count direction: "Up", "Down"
    QTimer *fadetimer = nullptr;               // 500 ms
    QComboBox *sizePopupMenu = nullptr;        // off-window
    QLineEdit *nleft = nullptr;                // off-window, always empty
    QComboBox *stylepopup = nullptr;           // off-window, disabled
    quintora::Canvas *tab5 = nullptr;
    QTimer *Timer3 = nullptr;                  // 10 ms
    QLabel *remindertext = nullptr;            // hidden
    quintora::Canvas *tab6 = nullptr;          // hidden
    numberToolbar *numberToolbar1 = nullptr;
    QLineEdit *check1 = nullptr;               // hidden copies of the check boxes
    QLineEdit *check3 = nullptr;
    QLineEdit *check2 = nullptr;
    QLabel *PageWarningText = nullptr;         // off-window

    // Painting of the tabs and bars (form)
    void tab1_Paint(QPainter *g);
    void tab3_Paint(QPainter *g);
    void tab4_Paint(QPainter *g);
    void tab5_Paint(QPainter *g);
    void tab6_Paint(QPainter *g);
    void Canvas9_Paint(QPainter *g);
    void Canvas12_Paint(QPainter *g);
    void Canvas13_Paint(QPainter *g);
    void Canvas15_Paint(QPainter *g);
    void Canvas25_Paint(QPainter *g);
    void Rectangle33_Open();

    // ---- window events, page tabs, toolbar, menu handlers (mainwindow/numbering_events.cpp) ----
    int tabinc = 0;   // the lit page tab: 1 positions, 3 Quick Layout, 4 variable data, 5 text output, 6 update

    void Event_Open();
    void Event_Activate();
    void Event_Deactivate();
    // Draws the frame and bar of the page area on the window's own background.
    void Event_Paint(QPainter &g, int width, int height);
    // True keeps the window open (and stops a quit under way).
    bool Event_CancelClose();
    void Event_Close();
    void selecttexttimer_Action();
    void fadetimer_Action() {}

    // Page tabs and page switching. A tab click returns false: it asks for no further events.
    bool tab1_MouseDown(int x, int y);
    bool tab3_MouseDown(int x, int y);
    bool tab4_MouseDown(int x, int y);
    bool tab5_MouseDown(int x, int y);
    bool tab6_MouseDown(int x, int y);
    void PagePanel1_Change();
    void HTMLViewer1_Open();
    void repaintTabs();                 // tab1, tab3, tab4, tab5, at once, in that order
    QString updateDescriptionAddress;   // the new version's description page

    // Toolbar: dispatches by the clicked item's caption.
    void numberToolbar1_Action(QAction *item);

    // Items of the menu bar that the window's code changes.
    QAction *ViewShowBackground() const;
    QAction *MenuMagnetic(int index) const;
    // The main window's own menu handlers.
    bool _FileRemoveBackground_Action();
    bool _Preferences_Action();
    bool _GotoToggleBetweenPreviewandPosition116_Action();
    bool _GotoFullScreen_Action();
    bool _MenuMagnetic_Action(int index);

    // ---- positions table and numbering options (job/numbering_positions.cpp) ----
    void upordown();         // count direction (typemenu) from start and end
    void startendnumbers();  // "Starts at" and "Ends at" of every row
    void numbersmethod();    // "Number of Pages: " label and its alert button
    // The job as plain values, for everything that numbers: export, layout view, preview.
    quintora::JobSnapshot jobSnapshot() const;
    int ishelperopen = 0;    // 1 while a numbering assistant is open: the direction stays
    // Table handlers. CellClick and CellKeyDown return true when they consumed the event.
    void positionslistbox_Open();
    bool positionslistbox_CellClick(int row, int column);
    bool positionslistbox_CellKeyDown(QKeyEvent *event);
    void positionslistbox_CellTextChange(int row, int column, const QString &text);
    void positionslistbox_Change();
    // Row commands.
    void cleardatabutton_Action();
    void duplicatebutton_Action();
    void PushButton15_Action();
    void PushButton14_Action();
    // Numbering options.
    void start_TextChange();
    void endingpoint_TextChange();
    void copies_TextChange();
    void copies_MouseDown();
    void incrementnumber_TextChange();
    void zeropopup_Change();
    void zerobox_Action();
    void skipnumbering_TextChange();
    void includebackgroundforskip_Action();
    void numtype_Change();
    void CountControl_Action(int segment);
    void CheckBoxpreface_Action();
    void CheckBox2_Action();
    void prefacefield_TextChange();
    void suffixfield_TextChange();
    void typemenu_Change();
    void alert_Action();
    // The editor of the cell being edited (nullptr when none) and its cell.
    QLineEdit *positionsEditor() const;
    quintora::TableCell positionsEditorCell() const;
    void openPositionCell(int row, int column);   // selects the row and opens the cell's editor
    // Ends an open cell's edit as Return ends it: its text goes into the cell (an edit when it
    // differs) and the table keeps the focus. Every command but the Edit items runs this first, so
    // that what is saved, printed or shown is what the table shows.
    void endPositionsEdit();
    // Every edit of the job goes through one of these two, whoever makes it.
    // Marks the job changed: App.documentchange and the title's changed mark.
    void markJobChanged();
    // The title without its changed-mark placeholder "[*]": the job's name as the save prompts
    // and tests compare it. Every title set on this window gets the placeholder appended.
    QString jobTitle() const;
    // Code (a tool window, an assistant, an example job) wrote cells of the positions table or the
    // numbering controls: marks the job changed, recomputes "Starts at" and "Ends at" and repaints
    // the layout view.
    void positionsTableEdited();
    // Every row back to no data (an open cell is dropped, not written back): empty Add and
    // coordinates, the main text size, angle 0, no font override; the first row's Add "0"; then
    // as positionsTableEdited().
    void clearPositionRows();

    // ---- page setup, units and text style (job/numbering_pagesetup.cpp) ----
    // Paper table and orientation
    void papersize_Open();
    void papersize_Change();
    void tallbutton_Open();
    void tallbutton_Action();
    void widebutton_Action();
    void orientbutton_Open();
    void orientbutton_Action();
    void Defaultpapersize();
    // Page setup display and apply
    void pageSetupMethod();
    void ApplyPageSetupChanges();
    void ApplyPageSetupButton_Open();
    void ApplyPageSetupButton_Action();
    void PushButton17_Action();
    void pwidth_MouseDown();
    void pheight_MouseDown();
    void pwidth_TextChange();
    void pheight_TextChange();
    // Units
    void newscale_Open();
    void newscale_Change();
    // Installed fonts, main font, style and size
    void EnumHostFonts();            // start-up: fills the font menus and lists from the installed fonts
    void fontpopup_Open();
    void fontpopup_Change();
    void stylepopup_Open();
    void stylepopup_Change();
    void fontsize_Open();
    void fontsize_TextChange();
    void sizePopupMenu_Open();
    void sizePopupMenu_Change();
    // Colour, alignment, MICR font, multiple fonts
    void colorpicker_Open();
    void colorpicker_Change();
    void colorrectangle_MouseDown();
    void AlignmentControlPanel_Open();
    void AlignmentControlPanel_Action(int index);
    void micrfontlist_Open();
    void micrfontlist_Change();
    void morefonts_Action();
    // Background offset, resolution, centring and removal
    void UpDownArrows2_Up();
    void UpDownArrows2_Down();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void graphicleft_TextChange();
    void graphicdown_TextChange();
    void rasterField_Open();
    void rasterField_Change();
    void CenterAllButton_Action();
    void CenterHorizontalButton_Action();
    void CenterVerticalButton_Action();
    void removeBackgroundMethod();
    QString pdf = QStringLiteral("false");  // background kind text, always "false"

    // ---- preferences (prefs/numbering_prefs.cpp) ----
    int quickLayoutScrollWheel = 0;  // copy of the stored scroll-wheel row; nothing reads it
    // Reads the preferences file into prefwindow and gives the job its saved defaults (unit,
    // paper and orientation, size, prefix, suffix, digits, alignment, layout quality, magnet);
    // with no file, writes the default record. Arms Timer3 for the preferred font.
    void loadPrefs();
    // Timer3: selects the preferred font once the font menus are filled.
    void Timer3_Action();

    // ---- export (export/numbering_export.cpp) ----
    void pdfexportupmethod();    // the counting-up export
    void pdfexportmethoddown();  // the counting-down export
    void pdf_sample();           // the pages of the first number only
    // A PDF layer message, kept in errorstring behind its kind's prefix.
    int Event_Error(int code, const QString &message, int kind);
    // The job as the export reads it, once per run.
    quintora::ExportSnapshot exportSnapshot();
    // Logs every position whose font is not installed; when one of them prints, shows the
    // refusal naming the first and returns true (the PDF exports and the number list).
    bool refuseMissingFonts();

    // ---- job files, background import, new job (jobfile/numbering_jobfile.cpp) ----
    // Saves report through App::returnflag and dontcancelclose: 0 after a completed write, 1 when
    // nothing was written (cancelled dialog or failed write).
    void button_save();      // quick save when the job has a file, else save
    void save();             // save with a dialog, current layout
    void quick_save();       // save to filesavepath without a dialog
    void save5();            // save with a dialog, 5.5 layout
    void button_open();      // save prompt, then open
    // A refused file (unreadable, not text, too short) changes nothing: job, file name and path,
    // title and flags stay as they were.
    enum class OpenResult { Opened, Cancelled, Refused };
    OpenResult open();       // open a job file (dialog, or filesavepath while App::openrevert)
    OpenResult openJobFile(const QString &path);  // open the job file at path, without a dialog
    // Says that the job file at path could not be opened, and the reason.
    void refuseJobFile(const QString &path, const QString &reason);
    void open2x();           // import the values of a version-2 job file
    void OpenForCanvas();    // background import (dialog, or reload while import_savedbackground)
    bool hasBackground() const { return !backimage.isNull(); }
    // The job names a background that is not loaded (not located, not readable, its reading
    // stopped): a save keeps it, the export places none and asks first.
    bool backgroundNotLoaded() const { return !nameoffile.isEmpty() && pdfpath.isEmpty(); }
    // Remove Background has something to forget: a background loaded, or one only named.
    bool namesBackground() const { return hasBackground() || backgroundNotLoaded(); }
    // Keeps the background `name`, stored at `storedPath`, as the job's without loading it.
    void keepBackgroundUnloaded(const QString &name, const QString &storedPath);
    // Sets everything that tells whether the job has a background from whether it has one: the
    // toolbar item's caption and picture, the View menu item, the layout switch, the Background
    // Info label (which names a background not loaded as such) and the File menu's Remove
    // Background (available while one is named). Run after every command that may change it.
    void showBackgroundState();
    void button_new();       // new job with its save prompt
    // New's prompt for a changed job: Save (the save must complete), Don't Save, or Cancel (any
    // other answer too). Whatever replaces the job asks it first and goes on unless Cancelled.
    enum class SaveFirst { Unchanged, Saved, Discarded, Cancelled };
    SaveFirst offerToSaveChangedJob();
    // New's work once its prompt has been answered: the new-job values and the preferences'
    // defaults, the job clean. Loading an example starts from here too.
    void startNewJob(SaveFirst answer);
    // The job no longer belongs to its file: untitled, and the next save asks where to put it.
    void forgetJobFile();

    // Loads a background file and, only when it loads, makes it the job's background (shared
    // with the layout view's drop). A refused file shows its message and changes nothing; so does
    // a reading the user stopped, silently. The message of a refused file is the import's, or,
    // for the job's own background (a job opened, an example's form), that it could not be read
    // and that the job keeps it.
    enum class BackgroundRefusal { Import, JobKeepsIt };
    bool importBackgroundFile(const QString &path, BackgroundRefusal refusal = BackgroundRefusal::Import);
    // Rescales the background into picturebuffer on importthread (one run per start).
    void startBackgroundScaling();
    // Ends importthread after the scaling under way: at a quit and with the window. A scaling
    // still running when the process exits would crash it.
    void endBackgroundScaling();
    // The job as the job file carries it, gathered from the controls.
    quintora::JobRecord gatherJob() const;
    // Applies a job file that was read, through the controls; returns the prefix-switch line.
    QString applyJobFile(const quintora::JobFileContents &contents, const QString &displayName);
    // True while applyJobFile runs: the multiple-fonts switch then leaves Font Override alone.
    bool applyingJobFile = false;
    // Ends an opening: Font Override shown while the job has multiple fonts, else hidden.
    void showJobFontOverride();
    enum class NewJobReset { Unchanged, AfterSaving, AfterDiscarding };
    void newJobReset(NewJobReset variant);

    // ---- Quick Layout canvas (mainwindow/numbering_layout*.cpp) ----
    // Zoom and scroll
    void zoommenu_Open();
    void zoommenu_Change();
    void zoominmethod();
    void zoomoutmethod();
    void ScrollBarTall_ValueChanged();
    void ScrollBarwide_ValueChanged();
    // The scroll bars' ranges for the zoom step and the page size.
    void setLayoutScrollRanges();
    float ScalingFactor() const { return 2.0f; }
    // The layout's mapping for the current page, zoom, scroll values and canvas size.
    quintora::PageView layoutPageView() const;
    bool layoutInches() const;   // the unit menu's row 0
    // What the paint draws, read from the controls once.
    quintora::LayoutSceneInputs layoutSceneInputs(const quintora::PageView &view) const;
    QPointF backgroundOffsetPoints() const;   // graphicleft, graphicdown in points
    // The background at the view's scale (picturebuffer holds the part picturebufferPart of a
    // picture of picturebufferFull pixels).
    void UpdatePicBuffer();
    // Drops the background picture and every copy made of it (scaled buffer, halvings); a
    // worker's result still on its way is dropped when it arrives.
    void releaseBackgroundPicture();
    void refreshPictureBufferPart();          // a new part when the visible area left the buffer
    bool pictureBufferCovers(const quintora::PageView &view) const;
    QRect visibleBufferArea(const quintora::PageView &view) const;
    quintora::LayoutBufferInputs pictureBufferInputs() const;
    QRect picturebufferPart;
    QSize picturebufferFull;
    qint64 picturebufferKey = 0;
    int picturebufferLevels = 0;
    QRect wholeBufferPending;                 // the whole picture the worker is making, if any
    quint64 backgroundGeneration = 0;         // a worker's result counts only while its generation is current
    double backimageDpi = 0;                  // a PDF background's rendering density at its import
    quintora::BackgroundLevels backgroundLevels;  // the background's chain of halvings
    // Canvas handlers. Alt comes from each event's modifiers and is kept for the paint.
    void quickcanvas_Paint(QPainter *g);
    bool quickcanvas_MouseDown(int x, int y);
    void quickcanvas_MouseMove(int x, int y);
    void quickcanvas_MouseDrag(int x, int y);
    void quickcanvas_MouseUp(int x, int y);
    void quickcanvas_MouseEnter();
    void quickcanvas_MouseExit();
    // Deltas in notches, positive away from the user (Qt's sign): scrolls, or with Alt or Ctrl
    // zooms (away: in).
    bool quickcanvas_MouseWheel(int x, int y, int deltaX, int deltaY);
    void quickcanvas_DragEnter();
    void quickcanvas_DragOver(const QString &path);
    void quickcanvas_DragExit();
    void quickcanvas_DropObject(const QString &path);
    void layoutWheelEvent(QWheelEvent *event);  // sums touchpad amounts into notches
    void updatePointerReadouts(int x, int y, bool signedMask);
    void writePlacedCoordinate(int row, int column, float value);
    bool layoutAlt = false;          // Alt held, as the last canvas event reported it
    bool layoutWheelZoom = false;    // Ctrl held with the last wheel event: it zooms as Alt does
    bool layoutMiddlePan = false;    // the middle button pans like an Alt-drag
    QPoint layoutPointer;            // the pointer's last canvas pixel
    QPoint wheelRemainder;
    int layoutLastPlacedRow = -1;    // the row the last click placed
    // Layout toolbar
    void Canvas17_Paint(QPainter *g);
    void Canvas18_Paint(QPainter *g);
    void zoomcanvasin_Paint(QPainter *g);
    void zoomcanvasout_Paint(QPainter *g);
    void magnetCanvas_Paint(QPainter *g);
    void backgroundcanvas_Paint(QPainter *g);
    void dragcanvas_Paint(QPainter *g);
    void Canvas21_Paint(QPainter *g);
    void toolbarButton_MouseEnter(quintora::Canvas *button);
    void toolbarButton_MouseExit(quintora::Canvas *button);
    void clearToolbarHighlight();    // no button lit, no pan shown
    bool dragcanvas_MouseDown(int x, int y);
    bool Canvas17_MouseDown(int x, int y);
    bool Canvas18_MouseDown(int x, int y);
    bool Canvas21_MouseDown(int x, int y);
    bool zoomcanvasin_MouseDown(int x, int y);
    bool zoomcanvasout_MouseDown(int x, int y);
    bool gridcanvas_MouseDown(int x, int y);
    bool backgroundcanvas_MouseDown(int x, int y);
    bool magnetCanvas_MouseDown(int x, int y);
    void showSelectedPosition();     // label and readouts of the selected row's stored place
    // Selects row 001 after the positions were reset (Clear all, Revert, an example) and names it
    // in the hints, short form: the next click places it.
    void selectFirstPositionWithHints();
    void wireLayout();
    void wireLayoutBackground();
    // The canvases outlive this class's members while the window is destroyed: cut them off first.
    void unwireLayout();
    QObject *layoutCanvasFilter = nullptr;
    // ---- variable data, dates, number list (vardata/numbering_vardata.cpp) ----
    // File > Export Text: the number list into a file the user names.
    void csv_exportup();
    // The text output page's sample audit entry, from the page's current settings.
    void csv_auditsampletext();
    // The text output page's handlers.
    void audit_filetype_Change();
    // The import button: imports a CSV file while nothing is loaded, else removes the data.
    void importdatabutton_Action();
    // Removal of the variable data, from CSV data and dates alike (also the new-job reset).
    void removeVariableData();
    // "Go to data entry #".
    void PushButton13_Action();
    // The variable-data list rebuilt from variabledata and varfieldcount.
    void datalistbox_Rebuild();
    // The variable-data list emptied, the model left as it is.
    void datalistbox_DeleteAllRows();

    // ---- the one-shot timers Timer1 and Timer2 (mainwindow/numbering_timers.cpp) ----
    // Timer1: the document-size text in docinfo, then the layout's picture buffer and a repaint.
    void Timer1_Action();
    // Timer2: the page setup display, then a repaint of the layout.
    void Timer2_Action();
    void wireTimers();
    // After New and Open: both timers refresh the size text, the layout and the page setup
    // fields ("Apply Changes" off).
    void refreshPageDisplays();
    // "8.5 x 11.0 inches, tall": the page in the job's unit.
    QString documentSizeText() const;

private:
    // Each subsystem builds or connects its part of the window; the constructor calls them in
    // this order.
    void buildForm();        // mainwindow/numbering_form.cpp
    // Form stages (mainwindow/numbering_form*.cpp), in creation order.
    void createPagePanel();
    void createPositionsAndToolbar();
    void createCanvasAndNumbering();
    void createAdvancedAndPageSetup();
    void createSettingsPanels();
    void createStateControls();
    void place(QWidget *control, int left, int top, int width, int height);
    void paintBar(QPainter *g, quintora::Canvas *bar);
    void paintTab(QPainter *g, quintora::Canvas *tab, int number, const QString &lightLit,
                  const QString &lightDim, const QString &darkLit, const QString &darkDim);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void wireShell();        // mainwindow/numbering_events.cpp
    void wireJobModel();     // job/numbering_positions.cpp
    void wirePageSetup();    // job/numbering_pagesetup.cpp
    void wirePreferences();  // prefs/numbering_prefs.cpp
    void wireExport();       // export/numbering_export.cpp
    void exportRun(quintora::ExportKind kind);  // export/numbering_export.cpp
    quintora::ExportOutcome runExportInBackground(const quintora::ExportSnapshot &snapshot, quintora::ExportKind kind,
                                                  const QString &output, exportprogress *window,
                                                  QString *fileFailure = nullptr, int showAfterMs = 0,
                                                  std::int64_t *leftOut = nullptr);
    // Runs work on a worker thread while the progress window paints and takes Stop; with
    // showAfterMs, the window (hidden until then) appears only when the work runs that long.
    void runInBackground(const std::function<void(const quintora::ExportProgress &)> &work, exportprogress *window,
                         int showAfterMs = 0);
    void wireJobFiles();     // jobfile/numbering_jobfile.cpp
    void wireVariableData(); // vardata/numbering_vardata.cpp
    void saveWithDialog(bool v55);
    bool writeJobTo(const QString &path, bool v55, QChar pageSizeDecimal);
    QObject *backgroundWorker = nullptr;            // lives on importthread
    quintora::LayoutBufferInputs scalingInputs;     // read by importthread at its start
};
