/*
 * Checks the small form widgets by building each on a throwaway host, driving it with synthetic
 * clicks, keys or setters, and counting its signals with QSignalSpy. The segmented control is the
 * richest case: a selection set from code emits nothing, while a user's click or arrow key emits
 * action, even on the segment already selected. The other tests check that presses and paints
 * reach their signals, that tab pages sit at the panel's origin with only the current one shown,
 * and that the arrow buttons take no focus.
 */
#include "mainwindow/numbering_formwidgets.h"

#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace quintora;

TEST(FormWidgets, SegmentedControlSelectsByClickAndByCode)
{
    QWidget host;
    SegmentedControl c(&host);
    c.addSegment(QStringLiteral("Up"), 50);
    c.addSegment(QStringLiteral("Down"), 50);
    c.resize(10, 24);
    // sizeToFit replaces the 10-pixel width with the sum of the segments: 50 + 50 = 100.
    c.sizeToFit();
    EXPECT_EQ(c.width(), 100);
    EXPECT_EQ(c.selectedIndex(), -1);
    QSignalSpy actions(&c, &SegmentedControl::action);
    c.setSelectedIndex(1); // from code: no action
    EXPECT_EQ(c.selectedIndex(), 1);
    EXPECT_EQ(actions.count(), 0);
    // x 20 falls in the first segment (0 to 49), so the click moves the selection from 1 to 0.
    QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_EQ(c.selectedIndex(), 0);
    QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(20, 12)); // the selected one again
    // Two actions: the first click and the repeated one on the already selected segment, both
    // carrying index 0.
    ASSERT_EQ(actions.count(), 2);
    EXPECT_EQ(actions.at(1).at(0).toInt(), 0);
    // x 75 lies in the second segment (50 to 99).
    QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(75, 12));
    EXPECT_EQ(c.selectedIndex(), 1);
    c.setSelectedIndex(7); // no such segment
    EXPECT_EQ(c.selectedIndex(), -1);
    // the keyboard acts as a click on the neighbouring segment, and stops at the ends
    actions.clear();
    // From -1 the first Right lands on 0 (one action) and the second reaches 1 (two). The third is
    // at the end and emits nothing, and Left makes three.
    QTest::keyClick(&c, Qt::Key_Right);
    EXPECT_EQ(c.selectedIndex(), 0);
    QTest::keyClick(&c, Qt::Key_Right);
    QTest::keyClick(&c, Qt::Key_Right);
    EXPECT_EQ(c.selectedIndex(), 1);
    QTest::keyClick(&c, Qt::Key_Left);
    EXPECT_EQ(c.selectedIndex(), 0);
    EXPECT_EQ(actions.count(), 3);
}

TEST(FormWidgets, CanvasReportsThePointer)
{
    QWidget host;
    Canvas c(&host);
    c.resize(126, 25);
    QSignalSpy downs(&c, &Canvas::mouseDown);
    QPoint at;
    // The lambda keeps the press position so it can be compared with the widget-local point sent.
    QObject::connect(&c, &Canvas::mouseDown, [&at](QMouseEvent *e) { at = e->position().toPoint(); });
    QTest::mousePress(&c, Qt::LeftButton, {}, QPoint(29, 10));
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(at, QPoint(29, 10));
    QSignalSpy paints(&c, &Canvas::paint);
    c.setBackdrop(QStringLiteral("tab1light"));
    EXPECT_EQ(c.backdrop(), QStringLiteral("tab1light"));
    // grab renders the widget offscreen, which must emit paint exactly once.
    c.grab();
    EXPECT_EQ(paints.count(), 1);
}

TEST(FormWidgets, TabPanelPagesShareThePanelsOrigin)
{
    QWidget host;
    TabPanel panel({QStringLiteral("One"), QStringLiteral("Two")}, &host);
    panel.setGeometry(20, 20, 326, 252);
    QSignalSpy changes(&panel, &TabPanel::currentChanged);
    // The panel sits at (20, 20) on its host, yet the page reports (0, 0), because pages are
    // placed in the panel's own coordinates.
    EXPECT_EQ(panel.page(1)->pos(), QPoint(0, 0));
    EXPECT_TRUE(panel.page(1)->isHidden());
    panel.setCurrentIndex(1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(panel.page(1)->isHidden());
    EXPECT_TRUE(panel.page(0)->isHidden());
    EXPECT_EQ(panel.page(5), nullptr);
}

TEST(FormWidgets, UpDownArrowsAndOvalReportClicks)
{
    QWidget host;
    UpDownArrows arrows(&host);
    arrows.resize(15, 22);
    QSignalSpy ups(&arrows, &UpDownArrows::up);
    QSignalSpy downs(&arrows, &UpDownArrows::down);
    QTest::mouseClick(arrows.upButton(), Qt::LeftButton);
    QTest::mouseClick(arrows.downButton(), Qt::LeftButton);
    QTest::mouseClick(arrows.downButton(), Qt::LeftButton);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(downs.count(), 2);
    EXPECT_EQ(arrows.upButton()->focusPolicy(), Qt::NoFocus);

    OvalShape oval(&host);
    oval.resize(20, 20);
    QSignalSpy presses(&oval, &OvalShape::mouseDown);
    QTest::mousePress(&oval, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(presses.count(), 1);
}
