// The progress window's Stop button: there only to be pressed while a run goes, and pressed once.
#include "export/exportprogress.h"

#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(ExportProgressStop, TheButtonStopsARunningExportOnce)
{
    exportprogress *w = exportprogress::instance();
    QSignalSpy stops(w, &exportprogress::stopRequested);
    w->show();
    ASSERT_NE(w->StopButton, nullptr);
    EXPECT_EQ(w->StopButton->text(), "Stop");
    EXPECT_TRUE(w->StopButton->isVisible());
    EXPECT_FALSE(w->StopButton->isEnabled());  // nothing to stop
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(stops.count(), 0);
    EXPECT_TRUE(w->isVisible());

    w->setRunning(true);
    EXPECT_TRUE(w->StopButton->isEnabled());
    // Beside the bar, inside the window.
    EXPECT_TRUE(w->rect().contains(w->StopButton->geometry()));
    EXPECT_FALSE(w->StopButton->geometry().intersects(w->ProgressBar1->geometry()));
    QTest::mouseClick(w->StopButton, Qt::LeftButton);
    EXPECT_EQ(stops.count(), 1);
    EXPECT_FALSE(w->StopButton->isEnabled());
    QTest::keyClick(w, Qt::Key_Escape);  // asked already: the run is ending
    EXPECT_EQ(stops.count(), 1);
    w->setRunning(false);
    w->hide();
}
