#include "export/exportprogress.h"

#include <QApplication>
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
