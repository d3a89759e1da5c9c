#pragma once
// The preferences window. Its controls are the preferences while the program runs: the export,
// the job saves, page setup, the layout and the update check read them directly, so an edit
// counts at once, saved or not. There is one instance for the whole run; every way out of the
// window only hides it.

#include "prefs/prefsfile.h"

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace quintora {
// Moves a font menu's selection past names beginning with "."; stops at the last row.
void stepPastDotNames(QComboBox *menu);
} // namespace quintora

class prefwindow : public QDialog {
    Q_OBJECT
public:
    static prefwindow *instance();   // created on first use, never closed
    static prefwindow *existing();   // nullptr before the first use
    prefwindow();
    ~prefwindow() override;

    // ---- the store (each control carries its name as objectName) ----
    QTabWidget *TabPanel1 = nullptr;
    QPushButton *restorebutton = nullptr;     // "Restore Defaults"
    QPushButton *PushButton4 = nullptr;       // "Don't Save Changes" (Escape)
    QPushButton *PushButton1 = nullptr;       // "Save Settings" (Return)

    // "General "
    QComboBox *scalepopup = nullptr;          // 0 "Inches", 1 "Centimeters"

    // "Text"
    QComboBox *prefsfontmenu = nullptr;       // installed fonts, filled at start-up
    QWidget *AlignmentControlPanel = nullptr; // three segments: left, centre, right
    int AlignmentPref = 0;                    // 0 left, 1 centre, 2 right
    QComboBox *preffontsize = nullptr;        // editable; its text is the preference
    QCheckBox *CheckBoxpreface = nullptr;
    QLineEdit *prefacefield = nullptr;
    QCheckBox *CheckBoxSuffix = nullptr;
    QLineEdit *suffixfield = nullptr;
    QComboBox *zeropopup = nullptr;           // "1" to "10"
    QCheckBox *zerobox = nullptr;

    // "Page Setup"
    QComboBox *defaultpapersize = nullptr;    // the sixteen papers, "Custom" last
    QRadioButton *tallbutton = nullptr;
    QRadioButton *widebutton = nullptr;
    QToolButton *orientbutton = nullptr;      // shows pagetall / pagewide
    QLineEdit *pwidth = nullptr;
    QLineEdit *pheight = nullptr;
    QLabel *unitdisplay = nullptr;            // "inches" or "cm"

    // "PDF"
    QRadioButton *specifynamecheck = nullptr;
    QRadioButton *autosaveradial = nullptr;
    QComboBox *savewhere = nullptr;           // Documents, Desktop, "Other - Specify"
    QPushButton *PushButton2 = nullptr;       // "Select Custom Folder Save Location"
    QLineEdit *filepathname = nullptr;        // read-only custom folder
    QCheckBox *timestampcheck = nullptr;
    QCheckBox *launchpdfcheck = nullptr;

    // "Quick Layout"
    QWidget *Canvas1 = nullptr;               // the magnet picture
    QComboBox *magPopUp = nullptr;
    QComboBox *ResolutionPopupMenu = nullptr; // "Normal", "High", "Very High"
    QLabel *WarnLabel = nullptr;              // restart warning, shown after a quality change
    QComboBox *scrollPopUp = nullptr;         // carried by the file only; never shown

    // "Other"
    QCheckBox *CheckBox1 = nullptr;           // "Check for app updates"
    // The preferences file was there at the last load but could not be read, so the user's
    // "Check for app updates" is unknown: start-up sends no request.
    bool storedFileUnreadable = false;
    QPushButton *PushButton5 = nullptr;       // "Check Now"
    QPushButton *PushButton3 = nullptr;       // "Show PDF Console Log"

    // The segments of the alignment control and the picture each shows.
    QAbstractButton *alignmentSegment(int index) const;
    QString alignmentSegmentPicture(int index) const;
    QString orientbuttonPicture() const { return orientPicture; }

    // ---- methods ----
    // The store as a file record.
    quintora::PrefsRecord storeRecord() const;
    // Writes the preferences file and the side file. False (after a message) when the
    // preferences file could not be written; the old file then stays whole.
    bool Mainprefsmethod();
    // Selects segment a (0 to 2) with its pictures and sets AlignmentPref; other values change
    // nothing.
    void selectAlignment(int a);
    // Selects or deselects one radio button of a pair (deselecting both is allowed).
    static void setRadio(QRadioButton *button, bool on);

    // ---- handlers ----
    void PushButton1_Action();                 // Save Settings
    void PushButton4_Action();                 // Don't Save Changes
    void restorebutton_Action();               // Restore Defaults
    void PushButton2_Action();                 // folder choice
    void PushButton3_Action();                 // console log window
    void PushButton5_Action();                 // Check Now
    void scalepopup_Change(int row);
    void savewhere_Change(int row);
    void specifynamecheck_Action();
    void autosaveradial_Action();
    void filepathname_TextChange(const QString &text);
    void defaultpapersize_Change(int row);
    void tallbutton_Action();
    void widebutton_Action();
    void orientbutton_Action();
    void AlignmentControlPanel_Action(int segment);
    void ResolutionPopupMenu_Change(int row);
    void pwidth_MouseDown();

    void Event_Open();
    void Event_Activate();
    void Event_Close();
    void _FileCloseWindow_Action();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

public slots:
    void reject() override;   // Escape: "Don't Save Changes"

private:
    void buildForm();
    void wireHandlers();
    void setOrientPicture(const QString &name);
    void orientationChoice(bool tall);
    void writePageFields(float width, float height);
    void refreshPictures();

    QButtonGroup *alignmentGroup = nullptr;
    QButtonGroup *exportGroup = nullptr;
    QButtonGroup *orientationGroup = nullptr;
    QString orientPicture;
    QStringList segmentPictures;
};
