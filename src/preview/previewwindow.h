#pragma once
// The Interactive Preview: the job's output page one number at a time, drawn from the main
// window's controls at every repaint, with page navigation, rulers, margins, units and the
// background resolution. One instance; Close Window hides it, its close box deletes it, so the
// next opening starts from the form again.

#include "jobfile/backgroundimport.h"
#include "preview/previewscene.h"

#include <QImage>
#include <QMainWindow>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class numbering;
namespace quintora { class Canvas; }

class previewwindow : public QMainWindow {
    Q_OBJECT
public:
    static previewwindow *instance();   // created on first use
    static previewwindow *existing();   // nullptr when there is none
    previewwindow();
    ~previewwindow() override;

    // ---- form: every control carries its name as objectName ----
    QWidget *content = nullptr;          // the window's area below the menu bar
    QLabel *StaticText12 = nullptr;      // "Options"
    QLabel *docinfo = nullptr;
    QLabel *StaticText10 = nullptr;      // "Scale"
    QComboBox *scalepop = nullptr;       // "Inches", "Centimeters"
    QLabel *StaticText15 = nullptr;      // "DPI Resolution"
    QComboBox *PopupMenu1 = nullptr;     // resolution rows, filled on every activation
    QGroupBox *GroupBox1 = nullptr;      // "Preview Options"
    QCheckBox *positioncheck = nullptr;
    QCheckBox *import = nullptr;
    QCheckBox *CheckBox1 = nullptr;      // rulers
    QCheckBox *CheckBox2margin = nullptr;
    QLineEdit *tlength = nullptr;
    QLabel *StaticText1 = nullptr;
    QLineEdit *slength = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *minusbutton = nullptr;  // "Previous Page"
    QPushButton *plusbutton = nullptr;   // "Next Page"
    QLabel *pdfwarn = nullptr;           // shown for a background PDF of several pages
    quintora::Canvas *Canvas1 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;    // the preview page number
    QTimer *Timer2 = nullptr;            // document size label, single shot
    QTimer *Timer3 = nullptr;            // set-up, single shot

    // ---- window properties ----
    QString pagenumberstring;            // the page caption
    QImage backgroundpreview;            // the background at the preview's scale

    // Resizes the window so that its area below the menu bar is `size` (at least 1024 x 668).
    void setContentSize(const QSize &size);
    // The note's grey, readable on the window in either appearance.
    void colourNote();

    // ---- window events (previewwindow.cpp) ----
    void Event_Open();
    void Event_Activate();
    void Event_Resized();
    void Event_Resizing() { Event_Resized(); }
    void Timer3_Action();                // the set-up after every activation
    void Timer2_Action();                // the document size label
    bool _FileCloseWindow_Action();
    bool _GotoFullScreen_Action();

    // ---- navigation ----
    void setPageCount();                 // the page count step of the set-up
    void ScrollBar1_ValueChanged();
    void minusbutton_Action();
    void plusbutton_Action();
    bool _GoToPreviousPage_Action();
    bool _GoToNextPage_Action();

    // ---- page and background ----
    void previewmethod();                // rescales the background for the canvas
    void Canvas1_Paint(QPainter *g);
    // The page as plain values, read from the main window and this window's options.
    quintora::PreviewPage pageInputs() const;
    // The scene the next paint draws (its texts are made anew, as a paint makes them).
    quintora::PreviewScene currentScene() const;

    // ---- options ----
    void scalepop_Open();
    void scalepop_Change();
    void PopupMenu1_Open();
    void PopupMenu1_Change();
    void positioncheck_Action();
    void import_Action();
    void CheckBox1_Action();
    void CheckBox2margin_Action();
    void tlength_TextChange();
    void slength_TextChange();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildForm();
    void wire();
    void applyButtonRule();
    numbering *mainWindow() const;
    quintora::BackgroundLevels levels;   // the background and its halvings, made once per picture
};
