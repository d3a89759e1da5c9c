/*
 * Tests the job comments window, whose commentsfield edits App's comments_string. Each test gets
 * the window from jobcommentswindow::instance(). The fixture clears the stored comments before and
 * after each test. At teardown it also closes any open window and flushes deferred deletes, so the
 * next test starts with none existing.
 */
#include "app/app.h"
#include "jobfile/jobcommentswindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {
struct CommentsWindow : ::testing::Test {
    void SetUp() override { App::instance()->comments_string.clear(); }
    void TearDown() override
    {
        if (auto *w = jobcommentswindow::existing())
            w->close();
        // A closed window is expected to be deleted later, and until this flush existing() would
        // still find it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::instance()->comments_string.clear();
    }
};
} // namespace

TEST_F(CommentsWindow, PlaceholderIsShownButNeverStored)
{
    auto *w = jobcommentswindow::instance();
    w->show();
    EXPECT_EQ(w->commentsfield->toPlainText(), jobcommentswindow::placeholderText);
    EXPECT_TRUE(App::instance()->comments_string.isEmpty());

    // A click into the placeholder empties it; typing becomes the comments at once.
    QTest::mouseClick(w->commentsfield->viewport(), Qt::LeftButton);
    EXPECT_TRUE(w->commentsfield->toPlainText().isEmpty());
    QTest::keyClicks(w->commentsfield, "line one");
    QTest::keyClick(w->commentsfield, Qt::Key_Return);
    QTest::keyClicks(w->commentsfield, "two");
    // Return becomes a newline in the stored text. The store follows every keystroke, with no step
    // to close or confirm.
    EXPECT_EQ(App::instance()->comments_string, QStringLiteral("line one\ntwo"));

    // Closing loses nothing; the next window shows the stored comments.
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(jobcommentswindow::existing(), nullptr);
    auto *again = jobcommentswindow::instance();
    again->show();
    EXPECT_EQ(again->commentsfield->toPlainText(), QStringLiteral("line one\ntwo"));
}

TEST_F(CommentsWindow, CommentsEqualToThePlaceholderAreClearedByTheFirstClick)
{
    // Stored comments that differ from the placeholder only in case are shown as they are. Even
    // so, the first click is expected to clear them from the store too.
    App::instance()->comments_string = jobcommentswindow::placeholderText.toUpper();
    auto *w = jobcommentswindow::instance();
    w->show();
    EXPECT_EQ(w->commentsfield->toPlainText(), App::instance()->comments_string);
    QTest::mouseClick(w->commentsfield->viewport(), Qt::LeftButton);
    EXPECT_TRUE(App::instance()->comments_string.isEmpty());
}

TEST_F(CommentsWindow, FieldAndBannerFollowTheWindowSize)
{
    auto *w = jobcommentswindow::instance();
    w->show();
    w->resize(200, 100);
    EXPECT_EQ(w->Rectangle1->width(), w->width());
    EXPECT_EQ(w->commentsfield->width(), w->width());
    // QRect::bottom() is top + height − 1, hence the + 1: the field reaches the window's last row.
    EXPECT_EQ(w->commentsfield->geometry().bottom() + 1, w->height());
    // The label keeps a fixed geometry, 209 wide even inside a 200-wide window.
    EXPECT_EQ(w->Label1->geometry(), QRect(11, 6, 209, 20));
    w->resize(700, 500);
    // The field's height follows the window, always 34 pixels less, which leaves the top strip
    // free.
    EXPECT_EQ(w->commentsfield->height(), 500 - 34);
}
