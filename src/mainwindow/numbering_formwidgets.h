#pragma once
// Control kinds of the main window's form that Qt has no exact counterpart for: painted canvases,
// the page panel whose pages overhang it, tab panels with fixed page origins, segmented controls,
// up-down arrows and the drawn shapes.

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTabBar;
class QToolButton;

namespace quintora {

// A named picture of the user interface in the variant for the current appearance; a null
// pixmap when there is no such picture.
class Pictures {
public:
    static QPixmap get(const QString &name);
    static QPixmap get(const QString &name, bool dark);
};

// A painted area. It draws its backdrop picture stretched over itself, then lets its paint
// handlers draw on top, and reports the mouse.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    QString backdrop() const { return m_backdrop; }
    void setBackdrop(const QString &pictureName);
    // Opaque canvases fill themselves with the window colour before the backdrop.
    void setOpaque(bool opaque);

signals:
    void paint(QPainter *g);
    void mouseDown(QMouseEvent *event);
    void mouseDrag(QMouseEvent *event);
    void mouseUp(QMouseEvent *event);
    void mouseMove(QMouseEvent *event);
    void mouseEnter();
    void mouseExit();
    void mouseWheel(QWheelEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QString m_backdrop;
    bool m_opaque = false;
};

// The page panel: shows one of its pages. Its pages are siblings laid over the panel's area and
// reaching to the window's right and bottom edges, so controls on a page are not cut off at the
// panel's own bounds (the form places foot bars below the panel's lower edge).
class PagePanel : public QWidget {
    Q_OBJECT
public:
    PagePanel(int pageCount, QWidget *windowContent);

    int count() const { return int(m_pages.size()); }
    int currentIndex() const { return m_current; }
    // Shows the page; emits currentChanged when the page changes.
    void setCurrentIndex(int index);
    QWidget *page(int index) const;
    // Lays the pages over the panel's area, down to the window content's edges.
    void layoutPages();

signals:
    void currentChanged(int index);

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QWidget *> m_pages;
    int m_current = 0;
};

// A tab panel: a row of tabs centred over a framed box. Every page covers the whole panel, so a
// control's place on a page is its place relative to the panel's top-left corner.
class TabPanel : public QWidget {
    Q_OBJECT
public:
    TabPanel(const QStringList &tabs, QWidget *parent);

    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    QString tabText(int index) const;
    QWidget *page(int index) const;
    QTabBar *tabBar() const { return m_tabBar; }

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTabBar();

    QTabBar *m_tabBar;
    QList<QWidget *> m_pages;
};

// A row of segments, each with a caption or a picture; one segment is selected at a time.
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedControl(QWidget *parent = nullptr);

    int addSegment(const QString &caption, int width, const QString &picture = QString());
    int count() const { return int(m_segments.size()); }
    QString caption(int index) const;
    QString picture(int index) const;
    void setPicture(int index, const QString &pictureName);
    int segmentWidth(int index) const;
    // The selected segment, -1 when none.
    int selectedIndex() const { return m_selected; }
    bool isSelected(int index) const { return index == m_selected && index >= 0; }
    // Selects a segment from code; runs no action.
    void setSelectedIndex(int index);
    // Sizes the control to the sum of its segments' widths.
    void sizeToFit();

signals:
    // A click on a segment, after the segment has been selected.
    void action(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    // Left and Right act as a click on the neighbouring segment.
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Segment {
        QString caption;
        QString picture;
        int width = 0;
    };
    int segmentAt(int x) const;

    QList<Segment> m_segments;
    int m_selected = -1;
};

// Up-down arrows beside a field; they take no focus.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget *parent = nullptr);
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    void up();
    void down();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
};

// A filled rectangle with a border whose top-left and bottom-right edges may differ in colour.
class RectangleShape : public QWidget {
    Q_OBJECT
public:
    explicit RectangleShape(QWidget *parent = nullptr);

    QColor fillColor;
    QColor topLeftColor;
    QColor bottomRightColor;
    int borderWidth = 1;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A filled oval with a border, reporting presses.
class OvalShape : public QWidget {
    Q_OBJECT
public:
    explicit OvalShape(QWidget *parent = nullptr);

    QColor fillColor = Qt::white;
    QColor borderColor = Qt::black;
    int borderWidth = 1;

signals:
    void mouseDown(QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace quintora
