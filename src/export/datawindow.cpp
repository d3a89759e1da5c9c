/*
 * Shows numbering's errorstring log in a fixed-size window and saves it to a text file.
 * ConsoleList paints alternating bands behind every row slot of its viewport through
 * datawindow::consolelist_CellBackgroundPaint, and FixedRowDelegate keeps every item exactly one
 * band high. datawindow fills the list when it is created and again on every show, then polls the
 * log every 250 ms while visible and appends only the new lines. Saving writes the log through
 * SafeFile in 64 KiB blocks and reports any failure in a message.
 */
#include "export/datawindow.h"
#include "app/windowcommands.h"

#include "mainwindow/numbering.h"
#include "ui/dialogs.h"
#include "ui/safefile.h"
#include "ui/windowinstance.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QThread>
#include <QTimer>

namespace quintora {

namespace {
// Every row has the same height, so that the bands painted beneath the rows meet them.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    FixedRowDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), h(height) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Width comes from the default hint; the height is forced to the band height ConsoleList
        // passes in.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), h);
    }

private:
    int h;
};
} // namespace

ConsoleList::ConsoleList(QWidget *parent) : QListWidget(parent)
{
    // Four pixels above the font height; the same value goes to the delegate and to paintEvent so
    // that bands and rows line up.
    rowHeightPx = fontMetrics().height() + 4;
    setItemDelegate(new FixedRowDelegate(rowHeightPx, this));
    setUniformItemSizes(true);
    // Per-pixel scrolling makes verticalOffset() a pixel count, which paintEvent divides by the
    // row height.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The bands are always light, so the text is always dark.
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
}

void ConsoleList::paintEvent(QPaintEvent *event)
{
    {
        // The painter lives in its own block so that it is gone before the base class paints the
        // same viewport.
        QPainter g(viewport());
        const int offset = verticalOffset();
        const int width = viewport()->width();
        // Starts at the first row that is partly in view. Example: rows 20 pixels high and an
        // offset of 45 give row 2 with its top at -5. The loop runs past the last item, so the
        // empty area below it is banded too.
        for (int row = offset / rowHeightPx;; ++row) {
            const int top = row * rowHeightPx - offset;
            if (top >= viewport()->height())
                break;
            g.save();
            // Translated so the background callback paints from the origin of a cell-sized
            // rectangle.
            g.translate(0, top);
            datawindow::consolelist_CellBackgroundPaint(g, row, 0, QRect(0, 0, width, rowHeightPx));
            g.restore();
        }
    }
    // The items are drawn over the bands.
    QListWidget::paintEvent(event);
}

} // namespace quintora

datawindow *datawindow::instance() { return quintora::WindowInstance<datawindow>::instance(); }
datawindow *datawindow::existing() { return quintora::WindowInstance<datawindow>::existing(); }

datawindow::datawindow()
{
    setObjectName(QStringLiteral("datawindow"));
    setWindowTitle(QStringLiteral("PDF Export Console Log"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(899, 515);
    quintora::forgetOnClose(this);

    PushButton1 = new QPushButton(QStringLiteral("Save Console Log"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(705, 475, 174, 20);
    PushButton1->setAutoDefault(false);
    PushButton1->setDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &datawindow::PushButton1_Action);

    consolelist = new quintora::ConsoleList(this);
    consolelist->setObjectName(QStringLiteral("consolelist"));
    consolelist->setGeometry(0, 0, 899, 463);
    consolelist->setSelectionMode(QAbstractItemView::SingleSelection);
    consolelist->setDragDropMode(QAbstractItemView::NoDragDrop);
    consolelist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    consolelist->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    quintora::addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });

    // Lines logged while the window is open (an export run beside it) show within a moment.
    follow = new QTimer(this);
    // Started in showEvent and stopped in hideEvent, so the log is polled only while the window is
    // visible.
    follow->setInterval(250);
    connect(follow, &QTimer::timeout, this, &datawindow::showLogLines);

    Event_Open();
}

void datawindow::Event_Open() { showLogLines(); }

void datawindow::showLogLines()
{
    const numbering *main = numbering::existing();
    const QStringList log = main ? main->errorstring : QStringList();
    // The log only grows; a shorter one belongs to another main window: list it afresh.
    if (log.size() < consolelist->count())
        consolelist->clear();
    const int listed = consolelist->count();
    // Nothing new, so the list and its scroll position stay as they are.
    if (listed == log.size())
        return;
    const bool atEnd = listed == 0 || consolelist->verticalScrollBar()->value() == consolelist->verticalScrollBar()->maximum();
    consolelist->addItems(log.mid(listed));
    if (atEnd)
        consolelist->scrollToBottom();
}

void datawindow::showEvent(QShowEvent *event)
{
    showLogLines();
    follow->start();
    QWidget::showEvent(event);
}

void datawindow::hideEvent(QHideEvent *event)
{
    follow->stop();
    QWidget::hideEvent(event);
}

bool datawindow::consolelist_CellBackgroundPaint(QPainter &g, int row, int, const QRect &cell)
{
    // The fill starts at 0,0 rather than at the cell's corner, because paintEvent has already
    // translated the painter to the row's top.
    g.fillRect(QRect(0, 0, cell.width(), cell.height()),
               row % 2 == 0 ? QColor(238, 243, 254) : QColor(255, 255, 255));
    g.setPen(QColor(230, 230, 230));
    g.drawLine(cell.width() - 1, 0, cell.width() - 1, cell.height());
    return false;
}

void datawindow::PushButton1_Action()
{
    const QString path = quintora::dialogs::saveFile(QStringLiteral("Save Console Log"),
                                                     QStringLiteral("ExportLog"),
                                                     {QStringLiteral("Text (*)")}, this);
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    // The lines go out in blocks: a log of a long run holds hundreds of thousands of them.
    quintora::SafeFile file(path);
    // Once ok turns false nothing more is written; the short-circuit below then skips the last
    // write and the commit and goes straight to the message.
    bool ok = file.open();
    QByteArray block;
    for (const QString &message : numbering::instance()->errorstring) {
        if (!ok)
            break;
        block += message.toUtf8();
        block += '\n';
        // Flushes whenever the block reaches 64 KiB; the remainder goes out after the loop.
        if (block.size() >= 65536) {
            ok = file.write(block);
            block.clear();
        }
        QThread::yieldCurrentThread();
    }
    if (!ok || !file.write(block) || !file.commit())
        quintora::dialogs::message(QStringLiteral("The console log could not be saved to \u201C%1\u201D: %2")
                                       .arg(QDir::toNativeSeparators(path), file.errorString()),
                                   this);
}

bool datawindow::_FileCloseWindow_Action()
{
    // Hides instead of closing, so the window and its list live on and catch up with the log when
    // shown again.
    hide();
    return true;
}
