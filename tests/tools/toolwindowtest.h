#pragma once
// A fixture for the tool windows of this folder: the main window shown on a US Letter page in
// inches, the job clean, and every tool window closed again afterwards.

#include "app/app.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = numbering::instance();
        w->show();
        t = w->positionslistbox;
        w->QX_PageWidth = 612;
        w->QX_PageHeight = 792;
        w->scalenumber = 72;
        App::instance()->documentchange = 0;
    }
    void TearDown() override
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != w && window->isWindow() && window->testAttribute(Qt::WA_DeleteOnClose))
                window->close();
        QCoreApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete w;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setPalette(QPalette());
    }

    QString cell(int r, int c) const { return t->item(r, c) ? t->item(r, c)->text() : QString(); }
    void setCell(int r, int c, const QString &text) { t->item(r, c)->setText(text); }
    int selectedRow() const
    {
        const auto rows = t->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    // The window's own Ctrl+W, pressed with the window in front.
    static void pressCloseWindow(QWidget *window)
    {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    numbering *w = nullptr;
    QTableWidget *t = nullptr;
    quintora::test::ScriptedDialogs dialogs;
};
