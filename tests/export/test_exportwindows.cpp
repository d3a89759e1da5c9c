#include "export/exportprogress.h"
#include "prefs/prefwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

TEST(ExportProgressWindow, ShowingResetsTheBarAndTheText)
{
    exportprogress *w = exportprogress::instance();
    EXPECT_EQ(w->windowTitle(), "PDF Export Progress");
    EXPECT_EQ(w->size(), QSize(350, 123));
    w->show();
    w->showPercent(40);
    EXPECT_EQ(w->ProgressBar1->value(), 40);
    EXPECT_EQ(w->pdfprogresstext->text(), "PDF Export Progress — 40%");
    w->hide();
    EXPECT_EQ(w->ProgressBar1->value(), 40);  // hidden, it keeps its last state
    w->show();
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    EXPECT_EQ(w->pdfprogresstext->text(), "PDF Export Progress");
    w->close();  // no close box: it stays
    EXPECT_TRUE(w->isVisible());
    w->hide();
}

TEST(ExportProgressWindow, LocationLineFollowsThePreferencesAsTheyStand)
{
    prefwindow *prefs = prefwindow::instance();
    exportprogress *w = exportprogress::instance();
    struct Case {
        bool autoSave;
        int row;
        QString line;
    } cases[] = {
        {true, 1, "Export Location: Your Desktop"},
        {true, 2, "Export Location: Custom Location"},
        {true, -1, "Export Location: Custom Location"},  // no row: the line keeps its text
        {true, 0, "Export Location: Documents Folder"},
        {false, 1, "You chose the save location"},
    };
    for (const Case &c : cases) {
        (c.autoSave ? prefs->autosaveradial : prefs->specifynamecheck)->setChecked(true);
        prefs->savewhere->setCurrentIndex(c.row);
        w->show();
        EXPECT_EQ(w->DIsplayDropText->text(), c.line) << c.row;
        w->hide();
    }
    prefs->specifynamecheck->setChecked(true);
    prefs->savewhere->setCurrentIndex(0);
}
