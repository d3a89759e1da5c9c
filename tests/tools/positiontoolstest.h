#pragma once
// The fixture of the position tools' and the layout inspector's tests: a fresh main window on its
// Quick Layout page (so that a repaint paints at once), US Letter in inches, counting the layout
// view's paints; the tool windows and the main window are deleted after each test.

#include "app/app.h"
#include "app/menubar1.h"
#include "job/pageview.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"
#include "tools/PositionIncrementer.h"
#include "tools/deleteRowsWindow.h"
#include "tools/layoutwindow2.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLocale>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace quintora::test {

class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = numbering::instance();
        w->show();
        w->PagePanel1->setCurrentIndex(3);
        w->QX_PageWidth = 612;
        w->QX_PageHeight = 792;
        w->scalenumber = 72;
        w->zoommenu->setCurrentIndex(2);   // "100%"
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        w->quickcanvas->installEventFilter(&paints);
        App::instance()->documentchange = 0;
        w->setWindowModified(false);
    }
    void TearDown() override
    {
        delete layoutwindow2::existing();
        delete deleteRowsWindow::existing();
        delete PositionIncrementer::existing();
        delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setPalette(QPalette());
        QLocale::setDefault(QLocale::c());
    }

    QString cell(int r, int c) const
    {
        const QTableWidgetItem *item = w->positionslistbox->item(r, c);
        return item ? item->text() : QString();
    }
    void setCell(int r, int c, const QString &text) { w->positionslistbox->item(r, c)->setText(text); }
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < w->positionslistbox->columnCount(); ++c)
            cells << cell(r, c);
        return cells;
    }
    // Whether the layout view shows `colour` within a pixel of a page point (in points).
    bool layoutShows(const QColor &colour, QPointF pagePoint) const
    {
        const QImage image = w->quickcanvas->grab().toImage();
        const QPointF pixel = w->layoutPageView().toTarget(pagePoint);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(qRound(pixel.x()) + dx, qRound(pixel.y()) + dy);
                if (image.rect().contains(p) && QColor(image.pixel(p)) == colour)
                    return true;
            }
        }
        return false;
    }
    // How many dark pixels (number text) the layout view shows inside a page rectangle (points).
    int inkIn(const QRectF &pageRect) const
    {
        const QImage image = w->quickcanvas->grab().toImage();
        const quintora::PageView view = w->layoutPageView();
        const QRect area = QRectF(view.toTarget(pageRect.topLeft()), view.toTarget(pageRect.bottomRight()))
                               .toAlignedRect()
                               .intersected(image.rect());
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ++ink;
        return ink;
    }
    // Makes a window the active one, so that its keyboard shortcuts apply.
    static void activate(QWidget *window)
    {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(QApplication::activeWindow(), window);
    }
    // The menu bar's handlers as the main window in front reaches them.
    void frontMainWindow()
    {
        activate(w);
        MenuBar1::instance()->updateAvailability();
    }
    // Deletes windows that were closed with their close box.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    numbering *w = nullptr;
    PaintCounter paints;
    ScriptedDialogs dialogs;
};

} // namespace quintora::test
