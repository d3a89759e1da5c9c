// The position pattern maker: its pages, the pair route, the preview and the rows Done writes.

#include "toolwindowtest.h"

#include "support/testhelpers.h"

#include "tools/extropolate1.h"

#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

// Fixture for the pattern maker window; the helpers below only read the window's state, so each
// test drives the window through its buttons and fields.
class PatternMaker : public ToolWindowTest {
protected:
    // Tests call this again after a Close Window or a Done, because once the window is discarded,
    // existing() gives null and instance() hands back a window with the form's defaults.
    extropolate1 *open()
    {
        extropolate1 *p = extropolate1::instance();
        p->show();
        return p;
    }
    // The steps seen in the tests run from page 0 (Welcome) to page 5 (Preview & Done).
    static int page(extropolate1 *p) { return p->PagePanel1->currentIndex(); }
    static QString heading(const QTableWidget *list, int c) { return list->horizontalHeaderItem(c)->text(); }
    // A cell that never got an item reads as an empty string, so an empty position compares equal
    // to "" instead of dereferencing a null item.
    static QString item(QTableWidget *list, int r, int c) { return list->item(r, c) ? list->item(r, c)->text() : QString(); }
    // Moves forward with Next alone, so the route taken depends on which radio button is checked
    // at the time.
    void toPage5(extropolate1 *p)
    {
        while (page(p) != 5)
            p->PushButton3->click();
    }
};

} // namespace

// Walks both routes page by page, then checks the keyboard shortcuts, a hide and reshow, and a
// window recreated after Close Window.
TEST_F(PatternMaker, PagesTitlesAndButtons)
{
    extropolate1 *p = open();
    EXPECT_EQ(p->windowTitle(), "Position Pattern Maker");
    EXPECT_EQ(p->windowModality(), Qt::WindowModal);
    EXPECT_EQ(p->parentWidget(), w);
    EXPECT_EQ(page(p), 0);
    EXPECT_EQ(p->StaticText1->text(), "Welcome");
    EXPECT_EQ(p->PushButton5->text(), "Cancel");
    EXPECT_EQ(p->PushButton4->text(), "Back");
    EXPECT_EQ(p->PushButton3->text(), "Next");
    // RadioButton2 is the default and takes the route that jumps from page 1 straight to page 3;
    // page 2 is reached on that route only by Back from page 3.
    EXPECT_TRUE(p->RadioButton2->isChecked());

    // Each press from the page shown: the page after it, its title and the default button's caption.
    const struct {
        bool pairRoute;
        const char *press;   // "next" or "back"
        int from, to;
        const char *title, *caption;
    } steps[] = {
        {false, "back", 0, 0, "Welcome", "Next"},
        {false, "next", 0, 1, "Step 1 \u2014 What type of pattern?", "Next"},
        {false, "next", 1, 3, "Step 2b \u2014 Define a Pattern", "Next"},
        {false, "back", 3, 2, "Step 2a \u2014 What row?", "Next"},
        {false, "next", 2, 3, "Step 2b \u2014 Define a Pattern", "Next"},
        {false, "next", 3, 4, "Step 3 \u2014 Pattern Parameters", "Next"},
        {false, "next", 4, 5, "Step 4 \u2014 Preview & Done", "Done"},
        {false, "back", 5, 4, "Step 3 \u2014 Pattern Parameters", "Next"},
        {true, "back", 4, 3, "Step 2b \u2014 Define a Pattern", "Next"},
        {true, "back", 3, 2, "Step 2a \u2014 What row?", "Next"},
        {true, "back", 2, 1, "Step 1 \u2014 What type of pattern?", "Next"},
        {true, "next", 1, 2, "Step 2a \u2014 What row?", "Next"},
    };
    for (const auto &s : steps) {
        // Asserting the starting page stops the loop at the first wrong turn, so one wrong step
        // does not make every later row fail.
        ASSERT_EQ(page(p), s.from);
        (s.pairRoute ? p->RadioButton1 : p->RadioButton2)->setChecked(true);
        (QString::fromLatin1(s.press) == "next" ? p->PushButton3 : p->PushButton4)->click();
        EXPECT_EQ(page(p), s.to) << s.press << " from " << s.from;
        EXPECT_EQ(p->StaticText1->text(), QString::fromUtf8(s.title));
        EXPECT_EQ(p->PushButton3->text(), QString::fromLatin1(s.caption));
    }
    // Return is Next, Escape is Cancel; the next showing starts at page 0 with the answers kept.
    QTest::keyClick(p, Qt::Key_Return);
    EXPECT_EQ(page(p), 3);
    // An answer is changed before Escape so the reshow can prove it was kept.
    p->numberval->setCurrentIndex(2);
    QTest::keyClick(p, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    p->show();
    EXPECT_EQ(page(p), 0);
    EXPECT_EQ(p->StaticText1->text(), "Welcome");
    EXPECT_EQ(p->numberval->currentIndex(), 2);
    // The pair route chosen by the last steps survives the hide as well.
    EXPECT_TRUE(p->RadioButton1->isChecked());

    // Close Window discards it; the next one has the form's answers.
    pressCloseWindow(p);
    // After Close Window no instance is left, so open() builds a new one.
    EXPECT_EQ(extropolate1::existing(), nullptr);
    p = open();
    EXPECT_TRUE(p->RadioButton2->isChecked());
    EXPECT_EQ(p->numberval->currentText(), "5");
    EXPECT_EQ(p->horval->currentText(), "fixed");
    EXPECT_EQ(p->vertval->currentText(), "pattern");
    EXPECT_EQ(p->startleft->text(), "0");
    EXPECT_EQ(p->starttop->text(), "0");
    // The target list starts with no entry chosen. It has 128 entries, one per position, while
    // plist has 127, one per adjacent pair, ending with "127-128".
    EXPECT_EQ(p->whereto->currentIndex(), -1);
    EXPECT_EQ(p->whereto->count(), 128);
    EXPECT_EQ(p->plist->count(), 127);
    EXPECT_EQ(p->plist->itemText(126), "127-128");
    // Moving between pages and changing answers never marks the document changed.
    EXPECT_EQ(App::instance()->documentchange, 0);
}

// Every text of every page shows whole in its place, each title as well.
TEST_F(PatternMaker, EveryTextIsShownWhole)
{
    extropolate1 *p = open();
    // Six pages, so every title is shown in turn in the same StaticText1.
    for (int title = 0; title < 6; ++title) {
        p->PagePanel1->setCurrentIndex(title);
        EXPECT_TRUE(quintora::test::shownWhole(p->StaticText1));
    }
    // ... on its page, clear of the others.
    const QList<QLabel *> labels = p->PagePanel1->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        // Hidden and empty labels have nothing to show and are skipped.
        if (label->isHidden() || label->text().isEmpty())
            continue;
        EXPECT_TRUE(quintora::test::shownWhole(label));
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << label->objectName().toStdString();
        for (const QLabel *other : labels)
            if (other != label && other->parentWidget() == label->parentWidget() && !other->isHidden())
                EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                    << label->objectName().toStdString() << " " << other->objectName().toStdString();
    }
}

// The form's larger texts are larger than the body, whether the application font is set in
// points or, as the program sets it, in pixels.
TEST_F(PatternMaker, LargerTextsOfTheFormAreLarger)
{
    extropolate1 *p = open();
    // QFontInfo resolves the font actually used, so pixelSize compares sizes in one unit even when
    // the font was set in points.
    const auto height = [](const QWidget *w) { return QFontInfo(w->font()).pixelSize(); };
    EXPECT_GT(height(p->StaticText1), height(p->Label2));
    EXPECT_GT(height(p->StaticText1011), height(p->Label4));
    EXPECT_GT(height(p->widthfield), height(p->startleft));
}

TEST_F(PatternMaker, PositionListFollowsTheTableAndUnitAtEveryActivation)
{
    // Row 2, column 6 is the left value of position 3; the list shows it in row 2, column 1.
    // Position 1 holds 1 in a new job.
    setCell(2, 6, "1.5");
    extropolate1 *p = open();
    ASSERT_EQ(p->newbox->rowCount(), 128);
    EXPECT_EQ(heading(p->newbox, 0), "Position");
    EXPECT_EQ(heading(p->newbox, 1), "Inches from Left");
    EXPECT_EQ(heading(p->newbox, 2), "Inches from Top");
    EXPECT_EQ(heading(p->previewbox, 0), "#");
    EXPECT_EQ(heading(p->previewbox, 1), "Inches from Left");
    EXPECT_EQ(item(p->newbox, 0, 0), "1");
    EXPECT_EQ(item(p->newbox, 0, 1), "1");
    EXPECT_EQ(item(p->newbox, 2, 1), "1.5");
    EXPECT_EQ(item(p->newbox, 5, 0), "6");
    // Position 6 has no left value, so its cell is empty.
    EXPECT_EQ(item(p->newbox, 5, 1), "");
    EXPECT_EQ(item(p->newbox, 127, 0), "128");
    // Each turn hides the window with Cancel, changes the table and the unit, and shows it again;
    // the list must reload on every showing, not only on the first.
    for (int i = 0; i < 3; ++i) {
        p->PushButton5->click();
        setCell(2, 6, QString::number(i + 2));
        // Index 1 of newscale is the unit whose headings read "cm", as checked after the loop.
        w->newscale->setCurrentIndex(1);
        p->show();
        ASSERT_EQ(p->newbox->rowCount(), 128);
        EXPECT_EQ(item(p->newbox, 2, 1), QString::number(i + 2));
    }
    // Both lists name the unit of the job at every showing, the preview's included.
    for (const QTableWidget *list : {p->newbox, p->previewbox}) {
        EXPECT_EQ(heading(list, 1), "cm from Left");
        EXPECT_EQ(heading(list, 2), "cm from Top");
    }
    EXPECT_EQ(heading(p->previewbox, 0), "#");
    // Setting the unit back to index 0 must bring back the inch headings on the next showing.
    p->PushButton5->click();
    w->newscale->setCurrentIndex(0);
    p->show();
    EXPECT_EQ(heading(p->previewbox, 1), "Inches from Left");
    EXPECT_EQ(heading(p->previewbox, 2), "Inches from Top");
}

TEST_F(PatternMaker, HeadingsStayWholeWhenARowIsChosen)
{
    extropolate1 *p = open();
    p->RadioButton1->setChecked(true);
    // Two Next presses on the pair route go from page 0 through page 1 to page 2.
    p->PushButton3->click();
    p->PushButton3->click();
    ASSERT_EQ(page(p), 2);
    // A click on a row, as a user picks a position, and on the preview: the headings look as
    // before (a chosen row once drew them bold, cut to "Positio" and "nches from Lef").
    for (QTableWidget *list : {p->newbox, p->previewbox}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // newbox is tested on page 2, where it is shown; the preview is only visible on page 5.
        if (list == p->previewbox)
            toPage5(p);
        QCoreApplication::processEvents();
        QHeaderView *header = list->horizontalHeader();
        // The header is captured before the click and must match it pixel for pixel afterwards.
        const QImage before = header->grab().toImage();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 2)).center());
        QCoreApplication::processEvents();
        // An offset of 0 and a length no wider than the viewport mean that the headings neither
        // scrolled nor grew past the view when the cell was clicked.
        EXPECT_EQ(header->offset(), 0);
        EXPECT_LE(header->length(), list->viewport()->width());
        EXPECT_EQ(header->grab().toImage(), before);
    }
}

TEST_F(PatternMaker, StepsFromAPairAndFromTheFirstTwoPositions)
{
    // Position 001 at 1, 1 and 002 empty when the window is created.
    extropolate1 *p = open();
    // The steps are read from positions 1 and 2 on creation. With position 2 empty this gives 0 −
    // 1 = −1 for both, which fits an empty cell counting as 0.
    EXPECT_EQ(p->widthfield->text(), "-1");
    EXPECT_EQ(p->heightfield->text(), "-1");

    setCell(2, 6, "1");
    setCell(2, 7, "2");
    setCell(3, 6, "1");
    setCell(3, 7, "3.5");
    setCell(10, 6, "1.1");
    setCell(11, 6, "1.3");
    p->show();
    // Choosing row 2 pairs position 3 (1, 2) with position 4 (1, 3.5): the steps are 1 − 1 = 0 and
    // 3.5 − 2 = 1.5, and the proposed target is position 5, the one after the pair.
    p->newbox->selectRow(2);
    EXPECT_EQ(p->widthfield->text(), "0");
    EXPECT_EQ(p->heightfield->text(), "1.5");
    EXPECT_EQ(p->whereto->currentText(), "5");
    p->newbox->selectRow(10);
    // 1.3 − 1.1 comes out as 0.1999999 rather than 0.2, so the field shows the floating-point
    // difference without rounding; the pair 11 and 12 proposes target 13.
    EXPECT_EQ(p->widthfield->text(), "0.1999999");
    EXPECT_EQ(p->whereto->currentText(), "13");
    // Position 127 sets the steps and proposes no row; 128 and a cleared choice change nothing.
    setCell(126, 6, "2");
    setCell(127, 6, "2.5");
    // The pair 127 and 128 gives a step of 2.5 − 2 = 0.5, but there is no position after 128, so
    // the earlier target 13 stays.
    p->newbox->selectRow(126);
    EXPECT_EQ(p->widthfield->text(), "0.5");
    EXPECT_EQ(p->whereto->currentText(), "13");
    // A value typed into the field marks whether the next two selections touch it.
    p->widthfield->setText("7");
    p->newbox->selectRow(127);
    p->newbox->clearSelection();
    EXPECT_EQ(p->widthfield->text(), "7");
    EXPECT_EQ(p->whereto->currentText(), "13");
    EXPECT_EQ(App::instance()->documentchange, 0);
}

// Runs four patterns through the preview and Done, checking the same rows in both.
TEST_F(PatternMaker, PreviewShowsExactlyTheRunDoneWrites)
{
    const struct {
        const char *width, *height, *startLeft, *startTop;
        // In these cases horizontal and vertical index 0 keeps the start value in every row, and
        // index 1 adds the step once per row.
        int count, horizontal, vertical, target;   // target: whereto row (entry - 1)
        std::vector<std::pair<const char *, const char *>> written;   // also the preview's rows
    } cases[] = {
        {"0", "1.5", "0", "0", 5, 0, 1, 20, {{"0", "0"}, {"0", "1.5"}, {"0", "3"}, {"0", "4.5"}, {"0", "6"}}},
        {"0.5", "0.5", "1.2", "2", 2, 0, 0, 30, {{"1.2", "2"}, {"1.2", "2"}}},
        {"0.25", "-0.5", "1", "1", 1, 1, 1, 40, {{"1", "1"}}},
        {"1", "0", "abc", "3", 16, 1, 0, 112, {}},
    };
    // The table is not reset between cases, so the targets are spread out (rows 20–24, 30–31, 40,
    // 112–127) and no run overlaps another.
    for (const auto &c : cases) {
        extropolate1 *p = open();
        p->widthfield->setText(QString::fromLatin1(c.width));
        p->heightfield->setText(QString::fromLatin1(c.height));
        p->startleft->setText(QString::fromLatin1(c.startLeft));
        p->starttop->setText(QString::fromLatin1(c.startTop));
        // Count entries start at 1, so entry index = count − 1.
        p->numberval->setCurrentIndex(c.count - 1);
        p->horval->setCurrentIndex(c.horizontal);
        p->vertval->setCurrentIndex(c.vertical);
        toPage5(p);
        ASSERT_EQ(p->previewbox->rowCount(), c.count);
        for (size_t k = 0; k < c.written.size(); ++k) {
            EXPECT_EQ(item(p->previewbox, int(k), 0), QString::number(k + 1));
            EXPECT_EQ(item(p->previewbox, int(k), 1), QString::fromLatin1(c.written[k].first));
            EXPECT_EQ(item(p->previewbox, int(k), 2), QString::fromLatin1(c.written[k].second));
        }
        p->whereto->setCurrentIndex(c.target);
        // Reset so the check after Done sees exactly one change for the whole run.
        App::instance()->documentchange = 0;
        p->PushButton3->click();
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(App::instance()->documentchange, 1);
        for (size_t k = 0; k < c.written.size(); ++k) {
            EXPECT_EQ(cell(c.target + int(k), 6), QString::fromLatin1(c.written[k].first)) << k;
            EXPECT_EQ(cell(c.target + int(k), 7), QString::fromLatin1(c.written[k].second)) << k;
        }
        EXPECT_TRUE(cell(c.target - 1, 6).isEmpty());
        // The row after the run must stay empty, except when the run ends at the table's last row
        // and there is no row after it.
        EXPECT_TRUE(cell(c.target + c.count, 6).isEmpty() || c.target + c.count == 128);
    }
    // Target 113 with 16 positions reaches position 128.
    EXPECT_EQ(cell(112, 6), "0");
    EXPECT_EQ(cell(127, 6), "15");
    EXPECT_EQ(cell(127, 7), "3");
    // Written rows run like rows typed: their ranges are there at once.
    EXPECT_EQ(cell(21, 2), "1");
}

TEST_F(PatternMaker, ARunThatDoesNotFitOrHasNoTargetWritesNothing)
{
    extropolate1 *p = open();
    // Index 15 is a count of 16, so the last entry that fits is 113: 113 + 15 = 128.
    p->numberval->setCurrentIndex(15);
    toPage5(p);
    const struct {
        int target;
    } cases[] = {{-1}, {113}, {127}};
    for (const auto &c : cases) {
        p->whereto->setCurrentIndex(c.target);
        dialogs.clear();
        p->PushButton3->click();
        ASSERT_EQ(dialogs.messageTexts(),
                  QStringList{"The pattern does not fit: choose a row from 1 to 113 in \"What row do you want to "
                              "insert the data?\""})
            << c.target;
        // A refused Done leaves the window open on page 5, so the user can pick another row.
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(page(p), 5);
    }
    // Row 0 is skipped because position 1 holds 1 in a new job.
    for (int r = 1; r < 128; ++r)
        ASSERT_TRUE(cell(r, 6).isEmpty()) << r;
    EXPECT_EQ(App::instance()->documentchange, 0);
}

TEST_F(PatternMaker, AChoiceInAPopUpListKeepsItsPage)
{
    extropolate1 *p = open();
    while (page(p) != 4)
        p->PushButton3->click();
    // The window is made active so that its pop-up list opens and closes as it would for a user.
    p->activateWindow();
    QApplication::setActiveWindow(p);
    p->vertval->showPopup();
    QCoreApplication::processEvents();
    p->vertval->setCurrentIndex(0);
    p->vertval->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_EQ(p->vertval->currentIndex(), 0);
    // Choosing from the open list must not move the wizard, for example as if Return had pressed
    // Next.
    EXPECT_EQ(page(p), 4);
}
