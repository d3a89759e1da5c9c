#pragma once
// "PDF Export Console Log": lists the PDF layer's messages collected in numbering.errorstring in
// striped rows and saves them as text. The list shows every line the log holds whenever the
// window is shown, also the lines logged while it was hidden or closed.

#include <QListWidget>
#include <QWidget>

class QPushButton;
class QTimer;

namespace quintora {
// The list of messages: every row band of the viewport, filled or not, gets its background from
// datawindow::consolelist_CellBackgroundPaint before the rows are drawn.
class ConsoleList : public QListWidget {
public:
    explicit ConsoleList(QWidget *parent);
    int rowHeight() const { return rowHeightPx; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int rowHeightPx;
};
} // namespace quintora

class datawindow : public QWidget {
    Q_OBJECT
public:
    static datawindow *instance();  // created (and filled) on first use; closing forgets it
    static datawindow *existing();
    datawindow();

    QPushButton *PushButton1 = nullptr;
    quintora::ConsoleList *consolelist = nullptr;

    void Event_Open();
    // Brings the list up to date with the log: the lines added since it was last filled.
    void showLogLines();
    // Paints one cell's background: pale blue on even rows, white on odd ones, a light grey rule
    // at the right edge. Returns false so that the list still draws the selection.
    static bool consolelist_CellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell);
    void PushButton1_Action();
    bool _FileCloseWindow_Action();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *follow = nullptr;   // the log has no signal of its own: looked at while shown
};
