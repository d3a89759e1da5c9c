#pragma once
// What the assistants' window tests share: a main window to write into, the dark palette, a grab
// that can be kept, and a snapshot of everything the assistants could change in the job.

#include "app/app.h"
#include "assistants/newnumberinghelp.h"
#include "assistants/numberinghelp.h"
#include "mainwindow/numbering.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace quintora::test {


// Grabs a window; writes it to $QUINTORA_SCREENSHOTS/<name>.png when that folder is set.
inline QImage grabAndKeep(QWidget *w, const QString &name)
{
    QApplication::processEvents();
    const QImage image = w->grab().toImage();
    const QByteArray dir = qgetenv("QUINTORA_SCREENSHOTS");
    if (!dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
    return image;
}

// Everything of the job an assistant could write.
struct JobState {
    QStringList fields;   // start, end, increment, copies
    QStringList cells;    // columns 1 to 3 of every row
    int page = 0, tabinc = 0, unit = 0, direction = 0, documentchange = 0;
    float scalenumber = 0;
    bool operator==(const JobState &) const = default;
};

inline JobState jobState(const numbering *m)
{
    JobState s;
    s.fields = {m->start->text(), m->endingpoint->text(), m->incrementnumber->text(), m->copies->text()};
    for (int r = 0; r < m->positionslistbox->rowCount(); ++r)
        for (int c = 1; c <= 3; ++c)
            s.cells << (m->positionslistbox->item(r, c) ? m->positionslistbox->item(r, c)->text() : QString());
    s.page = m->PagePanel1->currentIndex();
    s.tabinc = m->tabinc;
    s.unit = m->newscale->currentIndex();
    s.direction = m->typemenu->currentIndex();
    s.documentchange = App::instance()->documentchange;
    s.scalenumber = m->scalenumber;
    return s;
}

inline QString cell(const numbering *m, int row, int column)
{
    const QTableWidgetItem *item = m->positionslistbox->item(row, column);
    return item ? item->text() : QString();
}

// Makes a window the active one (nullptr: the application moves to the background).
inline void activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

class AssistantTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = numbering::instance();
        main->show();
        QCoreApplication::processEvents();
        App::instance()->documentchange = 0;
    }
    void TearDown() override
    {
        delete newNumberingHelp::existing();
        delete numberinghelp::existing();
        QCoreApplication::processEvents();
        delete main;
        QApplication::setPalette(QPalette());
    }
    numbering *main = nullptr;
    ScriptedDialogs dialogs;
};

} // namespace quintora::test
