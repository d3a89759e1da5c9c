// The preview window driven offscreen: opening, activation and set-up, resizing, Close Window,
// full screen, page navigation, the options and the unit chain.
#include "app/app.h"
#include "app/menubar1.h"
#include "mainwindow/numbering.h"
#include "prefs/prefwindow.h"
#include "preview/previewmenubar.h"
#include "preview/previewwindow.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using quintora::test::ScriptedDialogs;

namespace {

// The seven type names are added only when the list is empty, so repeated calls keep one copy of
// each.
numbering *mainWindow()
{
    numbering *w = numbering::instance();
    if (w->numtype->count() == 0)
        w->numtype->addItems({"Standard", "Shuffle", "Random", "ABCD", "abcd", "Variable Data", "Check Mode"});
    return w;
}

// Shows the preview, runs its activation and lets its timers fire.
previewwindow *openPreview()
{
    // The form must have its type list before the preview reads the job.
    mainWindow();
    App::instance()->_PreviewGraphicalPreview_Action();
    previewwindow *p = previewwindow::existing();
    p->Event_Activate();
    QApplication::processEvents();
    QApplication::processEvents();
    return p;
}

// Closing and then delivering deferred deletes destroys the window, so existing() returns nullptr
// and the next opening builds a new window from the form.
void closePreview()
{
    if (previewwindow *p = previewwindow::existing()) {
        p->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The whole text shows inside the control: wrapped where the label wraps, never cut.
bool textFits(const QLabel *label)
{
    // Measures the text inside the label's contents rectangle with its alignment, and with word
    // wrap when the label wraps. A bounding rectangle larger than the contents means the text is
    // cut.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return label->contentsRect().contains(label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text()));
}

struct PreviewTest : ::testing::Test {
    // Resets the shared main window to a run of 1 to 500 by 1, one copy, 300 dpi and the first
    // unit, and closes any preview, so each test opens a new window on the same job.
    void SetUp() override
    {
        numbering *w = mainWindow();
        w->start->setText("1");
        w->endingpoint->setText("500");
        w->incrementnumber->setText("1");
        w->copies->setText("1");
        w->masterdpi = 300;
        w->newscale->setCurrentIndex(0);
        closePreview();
    }
    void TearDown() override { closePreview(); }
    // The scripted dialogs record message texts and file requests, which the tests read back.
    ScriptedDialogs dialogs;
};

} // namespace

// A second preview action returns the same window, and the toolbar button shows the hidden window
// again rather than making another.
TEST_F(PreviewTest, OpensOnceAsTheFormGives)
{
    previewwindow *p = openPreview();
    EXPECT_EQ(p->windowTitle(), "Interactive Preview");
    EXPECT_TRUE(p->isVisible());
    EXPECT_GE(p->content->width(), 1024);
    EXPECT_GE(p->content->height(), 668);
    EXPECT_EQ(p->content->minimumSize(), QSize(1024, 668));
    EXPECT_EQ(p->menuBar(), InteractivePreviewMenuBar::existing());
    App::instance()->_PreviewGraphicalPreview_Action();
    EXPECT_EQ(previewwindow::existing(), p);
    // The toolbar item shows the same window.
    numbering *w = mainWindow();
    EXPECT_TRUE(w->numberToolbar1->previewButton->isEnabled());
    p->hide();
    w->numberToolbar1_Action(w->numberToolbar1->previewButton);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(previewwindow::existing(), p);
    // The menu item reaches the application's handler.
    EXPECT_TRUE(quintora::menus::canHandle("PreviewGraphicalPreview", w));
}

// Activation fills 13 resolution rows and selects row 3, the fixed row of 300. 0.5 is the top and
// bottom length in inches, and the import box stays disabled without a background. A resolution of
// 144 selects the appended row 12 and leaves masterdpi unchanged.
TEST_F(PreviewTest, ActivationFillsTheResolutionMenuAndSetsUp)
{
    previewwindow *p = openPreview();
    ASSERT_EQ(p->PopupMenu1->count(), 13);
    EXPECT_EQ(p->PopupMenu1->itemText(12), "300");
    EXPECT_EQ(p->PopupMenu1->currentIndex(), 3);
    EXPECT_EQ(p->docinfo->text(), "8.5 x 11.0 inches, tall");
    EXPECT_EQ(p->scalepop->currentIndex(), 0);
    EXPECT_EQ(p->tlength->text(), "0.5");
    EXPECT_EQ(p->CheckBox1->text(), "Rulers in inches");
    EXPECT_FALSE(p->import->isEnabled());   // no background
    EXPECT_EQ(p->ScrollBar1->maximum(), 500);

    mainWindow()->masterdpi = 144;
    p->Event_Activate();
    QApplication::processEvents();
    EXPECT_EQ(p->PopupMenu1->currentIndex(), 12);
    EXPECT_EQ(p->PopupMenu1->currentText(), "144");
    EXPECT_EQ(mainWindow()->masterdpi, 144);

    numbering *w = mainWindow();
    const float width = w->QX_PageWidth, height = w->QX_PageHeight;
    w->QX_PageWidth = 792;
    w->QX_PageHeight = 612;
    // Timer2_Action rereads the page size into the size label. The size is restored afterwards
    // because the main window is shared.
    p->Timer2_Action();
    EXPECT_EQ(p->docinfo->text(), "11.0 x 8.5 inches, wide");
    w->QX_PageWidth = w->QX_PageHeight = 500;
    p->Timer2_Action();
    EXPECT_TRUE(p->docinfo->text().endsWith("wide"));
    w->QX_PageWidth = width;
    w->QX_PageHeight = height;
}

// The canvas starts at x 316 and the 17-wide scroll bar sits at the right edge. At 1400 x 900 the
// canvas is 1400 - 316 - 17 = 1067 wide and the bar stands at 1383 with a height of 900 - 15 =
// 885. Back at 1024 the canvas is 691 wide.
TEST_F(PreviewTest, ResizingMovesTheCanvasAndScrollBar)
{
    previewwindow *p = openPreview();
    EXPECT_EQ(p->Canvas1->geometry(), QRect(316, 0, 693, 668));
    p->setContentSize({1400, 900});
    QApplication::processEvents();
    EXPECT_EQ(p->Canvas1->geometry(), QRect(316, 0, 1067, 900));
    EXPECT_EQ(p->ScrollBar1->geometry(), QRect(1383, 0, 17, 885));
    p->setContentSize({1024, 668});
    QApplication::processEvents();
    EXPECT_EQ(p->Canvas1->size(), QSize(691, 668));
}

// In full screen, Close Window only shows the message. Outside it, the window is hidden but kept,
// so the next opening keeps the options and returns to page 1. The item reads Full Screen at first
// but Fullscreen after leaving full screen.
TEST_F(PreviewTest, CloseWindowHidesAndIsRefusedInFullScreen)
{
    previewwindow *p = openPreview();
    p->positioncheck->setChecked(true);
    p->ScrollBar1->setValue(7);
    QAction *full = InteractivePreviewMenuBar::instance()->item("GotoFullScreen");
    EXPECT_EQ(full->text(), "Full Screen");
    EXPECT_TRUE(quintora::menus::dispatch("GotoFullScreen", -1, p));
    EXPECT_TRUE(p->isFullScreen());
    EXPECT_EQ(full->text(), "Exit fullscreen");
    EXPECT_TRUE(quintora::menus::dispatch("FileCloseWindow", -1, p));
    ASSERT_EQ(dialogs.messageTexts(),
              QStringList{"You cannot close this window via the File menu. Leave full screen first (Go to > Exit fullscreen)."});
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(quintora::menus::dispatch("GotoFullScreen", -1, p));
    EXPECT_FALSE(p->isFullScreen());
    EXPECT_EQ(full->text(), "Fullscreen");

    EXPECT_TRUE(quintora::menus::dispatch("FileCloseWindow", -1, p));
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(previewwindow::existing(), p);
    // Shown again: the same options, back at page 1.
    p = openPreview();
    EXPECT_TRUE(p->positioncheck->isChecked());
    EXPECT_EQ(p->ScrollBar1->value(), 1);
    // The close box starts the next opening from the form.
    closePreview();
    EXPECT_EQ(previewwindow::existing(), nullptr);
    p = openPreview();
    EXPECT_FALSE(p->positioncheck->isChecked());
    EXPECT_EQ(full->text(), "Fullscreen");   // the menu bar outlives the window
}

// A run of 1 to 5 with 3 copies has 5 pages, and page 2 prints as 4 - 6. The minus button is
// disabled on page 1 and the plus button on page 5, and extra Next Page dispatches stop at 5. An
// empty copies field gives the single-number caption.
TEST_F(PreviewTest, NavigationCaptionAndButtons)
{
    numbering *w = mainWindow();
    w->endingpoint->setText("5");
    w->copies->setText("3");
    previewwindow *p = openPreview();
    ASSERT_EQ(p->ScrollBar1->maximum(), 5);
    EXPECT_EQ(p->pagenumberstring, "Page: 1 - 3");
    EXPECT_FALSE(p->minusbutton->isEnabled());
    EXPECT_TRUE(p->plusbutton->isEnabled());
    p->plusbutton->click();
    EXPECT_EQ(p->ScrollBar1->value(), 2);
    EXPECT_EQ(p->pagenumberstring, "Page: 4 - 6");
    EXPECT_TRUE(p->minusbutton->isEnabled());
    EXPECT_TRUE(p->plusbutton->isEnabled());
    for (int i = 0; i < 5; ++i)
        quintora::menus::dispatch("GoToNextPage", -1, p);
    EXPECT_EQ(p->ScrollBar1->value(), 5);
    EXPECT_TRUE(p->minusbutton->isEnabled());
    EXPECT_FALSE(p->plusbutton->isEnabled());
    p->minusbutton->click();   // stepping back from the last page enables "Next Page" again
    EXPECT_EQ(p->ScrollBar1->value(), 4);
    EXPECT_TRUE(p->plusbutton->isEnabled());
    quintora::menus::dispatch("GoToPreviousPage", -1, p);
    EXPECT_EQ(p->ScrollBar1->value(), 3);

    w->copies->setText("");
    p->ScrollBar1->setValue(2);
    EXPECT_EQ(p->pagenumberstring, "Page: 2");

    // Ctrl+S and Ctrl+A page forward and back and save nothing.
    p->activateWindow();
    // The window must be active and its menu availability refreshed before the shortcuts reach it.
    // Ctrl+S moves from page 2 to 3 and two Ctrl+A return to 1, with no file dialog and no change
    // to documentchange.
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    InteractivePreviewMenuBar::instance()->updateAvailability();
    const int documentchange = App::instance()->documentchange;
    QTest::keyClick(p->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(p->ScrollBar1->value(), 3);
    QTest::keyClick(p->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(p->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(p->ScrollBar1->value(), 1);
    EXPECT_TRUE(dialogs.files.empty());
    EXPECT_EQ(App::instance()->documentchange, documentchange);
}

// Centimetres chosen here reach the main window, the preferences and scalenumber, 72 / 2.54 =
// 28.346457, convert 0.5 inch to 1.27 and count one edit. The size label changes only after events
// run. Back in inches the length expects 0.5, not the typed 0.3 converted, and both labels must
// still fit.
TEST_F(PreviewTest, UnitChainFromThePreview)
{
    numbering *w = mainWindow();
    previewwindow *p = openPreview();
    App::instance()->documentchange = 0;
    p->scalepop->setCurrentIndex(1);
    EXPECT_EQ(w->newscale->currentIndex(), 1);
    EXPECT_EQ(prefwindow::instance()->scalepopup->currentIndex(), 1);
    EXPECT_FLOAT_EQ(w->scalenumber, 28.346457f);
    EXPECT_EQ(p->tlength->text(), "1.27");
    EXPECT_EQ(p->slength->text(), "1.27");
    EXPECT_EQ(p->CheckBox1->text(), "Rulers in centimeters");
    EXPECT_EQ(p->StaticText1->text(), "Centimeters from top and bottom");
    EXPECT_EQ(App::instance()->documentchange, 1);
    QApplication::processEvents();
    EXPECT_TRUE(p->docinfo->text().endsWith("cm, tall"));

    for (const QLabel *label : {p->StaticText1, p->StaticText2})
        EXPECT_TRUE(textFits(label)) << label->text().toStdString();

    p->tlength->setText("0.3");
    p->scalepop->setCurrentIndex(0);
    for (const QLabel *label : {p->StaticText1, p->StaticText2})
        EXPECT_TRUE(textFits(label)) << label->text().toStdString();
    EXPECT_FLOAT_EQ(w->scalenumber, 72.0f);
    EXPECT_EQ(p->tlength->text(), "0.5");
    EXPECT_EQ(p->CheckBox1->text(), "Rulers in inches");
    EXPECT_EQ(w->newscale->currentIndex(), 0);

    // Opening the preview on a centimetre job leaves the job as it is.
    closePreview();
    // The unit is set in the main window before opening, then reset at the end with
    // documentchange, so later tests start in inches and unedited.
    w->newscale->setCurrentIndex(1);
    App::instance()->documentchange = 0;
    p = openPreview();
    EXPECT_EQ(p->scalepop->currentIndex(), 1);
    EXPECT_EQ(w->newscale->currentIndex(), 1);
    EXPECT_EQ(App::instance()->documentchange, 0);
    EXPECT_EQ(p->tlength->text(), "1.27");
    w->newscale->setCurrentIndex(0);
    App::instance()->documentchange = 0;
}

// Only choosing a row counts as an edit: row 5 sets 600 dpi, raises documentchange and marks the
// main window modified.
TEST_F(PreviewTest, AChosenResolutionIsAnEditOfTheJob)
{
    numbering *w = mainWindow();
    App::instance()->documentchange = 0;
    previewwindow *p = openPreview();
    // Activation selects the row the job already has: no edit, also for a resolution of no row.
    EXPECT_EQ(App::instance()->documentchange, 0);
    w->masterdpi = 144;
    p->Event_Activate();
    QApplication::processEvents();
    EXPECT_EQ(App::instance()->documentchange, 0);
    // Choosing one changes the job, so Quit asks to save it.
    p->PopupMenu1->setCurrentIndex(5);
    EXPECT_EQ(w->masterdpi, 600);
    EXPECT_EQ(App::instance()->documentchange, 1);
    EXPECT_TRUE(w->isWindowModified());
    App::instance()->documentchange = 0;
}

// A 2550 x 3300 image at 300 dpi is 8.5 x 11 inches and scales to 458 x 593, then to 229 x 296 at
// 600 dpi. The main window's own field shows 600 after its activation.
TEST_F(PreviewTest, ResolutionAndBackground)
{
    numbering *w = mainWindow();
    w->backimage = QImage(2550, 3300, QImage::Format_RGB32);
    w->backimage.fill(Qt::gray);
    w->isPDF = 0;
    previewwindow *p = openPreview();
    EXPECT_TRUE(p->import->isEnabled());
    EXPECT_EQ(p->import->text(), "Show background image");
    EXPECT_EQ(p->backgroundpreview.size(), QSize(458, 593));
    p->PopupMenu1->setCurrentIndex(5);
    EXPECT_EQ(w->masterdpi, 600);
    EXPECT_EQ(p->backgroundpreview.size(), QSize(229, 296));
    w->Event_Activate();
    EXPECT_EQ(w->rasterField->currentText(), "600");

    // A PDF background keeps the size of its box whatever the resolution says afterwards.
    w->backimage = QImage(5100, 6600, QImage::Format_RGB32);
    w->backimage.fill(Qt::gray);
    w->isPDF = 1;
    // The PDF carries its own 600 dpi, and 5100 x 6600 at that is 8.5 x 11 inches, so choosing row
    // 1 (150 dpi) leaves the scaled size at 458 x 593.
    w->backimageDpi = 600;
    p->PopupMenu1->setCurrentIndex(1);
    EXPECT_EQ(w->masterdpi, 150);
    EXPECT_EQ(p->backgroundpreview.size(), QSize(458, 593));
    // Its resolution menu stays disabled and names its first page.
    w->pdfpagecount = 3;
    p->Event_Activate();
    QApplication::processEvents();
    EXPECT_FALSE(p->PopupMenu1->isEnabled());
    EXPECT_EQ(p->import->text(), "Show Imported PDF - page one only");
    EXPECT_FALSE(p->pdfwarn->isHidden());

    // A background removed while the preview is open leaves no scaled copy here.
    ASSERT_FALSE(p->backgroundpreview.isNull());
    w->removeBackgroundMethod();
    p->Event_Activate();
    QApplication::processEvents();
    EXPECT_TRUE(p->backgroundpreview.isNull());

    // A background file named in capitals as a PDF disables the menu from the start.
    closePreview();
    // Here only the file's name, in capitals, marks the background as a PDF, yet a new preview
    // disables the menu. The fields are then cleared for the tests that follow.
    w->pdfpath = "/tmp/Form.PDF";
    w->imagefilename = "Form.PDF";
    auto *fresh = previewwindow::instance();
    EXPECT_FALSE(fresh->PopupMenu1->isEnabled());
    w->pdfpath.clear();
    w->imagefilename.clear();
    w->backimage = QImage();
    w->isPDF = 0;
    w->backimageDpi = 0;
    w->pdfpagecount = 0;
    w->masterdpi = 300;
}

// Cells 6 and 7 hold left 2 and top 3 in job units, so the anchor is 2 and 3 times scalenumber,
// and the text is the form's prefix followed by 001. Checking positions relabels the text without
// reopening, and the canvas grabs at its own size.
TEST_F(PreviewTest, PaintReadsTheJobAndTheOptions)
{
    numbering *w = mainWindow();
    w->positionslistbox->item(0, 4)->setText("24");
    w->positionslistbox->item(0, 6)->setText("2");
    w->positionslistbox->item(0, 7)->setText("3");
    previewwindow *p = openPreview();
    std::vector<quintora::SceneText> texts = quintora::sceneTexts(p->currentScene().scene);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, w->prefacefield->text() + "001");
    EXPECT_EQ(texts[0].anchor, QPointF(2 * w->scalenumber, 3 * w->scalenumber));
    p->positioncheck->setChecked(true);
    texts = quintora::sceneTexts(p->currentScene().scene);
    EXPECT_EQ(texts[0].text, "Position 1");
    const QImage shot = p->Canvas1->grab().toImage();
    EXPECT_EQ(shot.size(), p->Canvas1->size());
    // The cells are cleared because the shared main window carries them into later tests.
    w->positionslistbox->item(0, 6)->setText("");
    w->positionslistbox->item(0, 7)->setText("");
    w->positionslistbox->item(0, 4)->setText("");
}
