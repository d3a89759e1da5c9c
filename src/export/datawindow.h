#pragma once
// "PDF Export Console Log": lists the PDF layer's messages collected in numbering.errorstring in
// striped rows and saves them as text.

#include <QListWidget>
#include <QWidget>

class QPushButton;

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
    // Paints one cell's background: pale blue on even rows, white on odd ones, a light grey rule
    // at the right edge. Returns false so that the list still draws the selection.
    static bool consolelist_CellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell);
    void PushButton1_Action();
    bool _FileCloseWindow_Action();
};
