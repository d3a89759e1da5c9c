/*
 * Implements the form's custom widgets: a cached picture loader, a canvas that hands its painting
 * and mouse input to signals, a page panel and a tab panel that each show one child page at a
 * time, a hand-painted segmented control, paired arrow buttons and two drawn shapes. Canvas and
 * SegmentedControl fetch their pictures through Pictures::get on every paint, so the cache spares
 * repaints from reloading files. PagePanel's pages are children of the window content, not of the
 * panel, so they are re-laid whenever the panel moves or resizes.
 */
#include "mainwindow/numbering_formwidgets.h"

#include "ui/appearance.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

namespace quintora {

// Asks for the current appearance each call, so after a switch of appearance the next paint picks
// the other variant.
QPixmap Pictures::get(const QString &name) { return get(name, isDarkMode()); }

QPixmap Pictures::get(const QString &name, bool dark)
{
    if (name.isEmpty())
        return {};
    // Keyed by the resolved resource path, so the light and dark variants of one name are cached
    // apart. Entries are never removed, and a path that fails to load is stored as a null pixmap
    // and returned as such afterwards.
    static QHash<QString, QPixmap> cache;
    const QString path = pictureResource(name, dark);
    auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return *it;
    QPixmap pixmap(path);
    // The pictures are drawn at twice their size in points.
    pixmap.setDevicePixelRatio(2.0);
    cache.insert(path, pixmap);
    return pixmap;
}

// ---- Canvas ----

Canvas::Canvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Mouse tracking makes moves without a held button reach mouseMoveEvent, so mouseMove is
    // emitted at all.
    setMouseTracking(true);
}

void Canvas::setBackdrop(const QString &pictureName)
{
    m_backdrop = pictureName;
    update();
}

void Canvas::setOpaque(bool opaque)
{
    m_opaque = opaque;
    update();
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // Order matters: window colour, then the backdrop stretched over the whole rectangle without
    // keeping its aspect ratio, then the paint handlers on top. The painter is local, so handlers
    // must use it only during the emit.
    if (m_opaque)
        g.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_backdrop.isEmpty()) {
        const QPixmap picture = Pictures::get(m_backdrop);
        if (!picture.isNull()) {
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            g.drawPixmap(rect(), picture);
        }
    }
    emit paint(&g);
}

void Canvas::mousePressEvent(QMouseEvent *event) { emit mouseDown(event); }

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
    // Any held button turns a move into a drag.
    if (event->buttons() != Qt::NoButton)
        emit mouseDrag(event);
    else
        emit mouseMove(event);
}

void Canvas::mouseReleaseEvent(QMouseEvent *event) { emit mouseUp(event); }
void Canvas::enterEvent(QEnterEvent *) { emit mouseEnter(); }
void Canvas::leaveEvent(QEvent *) { emit mouseExit(); }
void Canvas::wheelEvent(QWheelEvent *event) { emit mouseWheel(event); }

// ---- PagePanel ----

PagePanel::PagePanel(int pageCount, QWidget *windowContent) : QWidget(windowContent)
{
    // The panel itself is only a frame of reference; its pages take the clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each page is parented to the window content, making it a sibling of the panel. Only page 0
    // starts visible, matching m_current's initial 0.
    for (int i = 0; i < pageCount; ++i) {
        auto *page = new QWidget(windowContent);
        page->setObjectName(QStringLiteral("PagePanel1_page%1").arg(i));
        page->setVisible(i == 0);
        m_pages.append(page);
    }
}

void PagePanel::setCurrentIndex(int index)
{
    // Out-of-range or unchanged indexes are ignored, so currentChanged is emitted only on a real
    // change.
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    for (int i = 0; i < count(); ++i)
        m_pages[i]->setVisible(i == index);
    emit currentChanged(index);
}

QWidget *PagePanel::page(int index) const
{
    return index >= 0 && index < count() ? m_pages[index] : nullptr;
}

void PagePanel::layoutPages()
{
    QWidget *content = parentWidget();
    if (!content)
        return;
    // The area runs from the panel's top-left to whichever lies farther out, the panel's
    // bottom-right or the content's. Example: panel at (10,20) sized 300x200 in 400x500 content
    // gives corners (10,20) and (399,499), that is 390x480. The -1 is needed because QRect's point
    // constructor includes both corners.
    const QRect area(pos(), QPoint(qMax(x() + width(), content->width()) - 1,
                                   qMax(y() + height(), content->height()) - 1));
    for (QWidget *page : std::as_const(m_pages))
        page->setGeometry(area);
}

// The pages are not the panel's children, so they would not follow it without these handlers.
void PagePanel::moveEvent(QMoveEvent *) { layoutPages(); }
void PagePanel::resizeEvent(QResizeEvent *) { layoutPages(); }

// ---- TabPanel ----

TabPanel::TabPanel(const QStringList &tabs, QWidget *parent) : QWidget(parent)
{
    m_tabBar = new QTabBar(this);
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_tabBar->setUsesScrollButtons(false);
    for (const QString &text : tabs) {
        m_tabBar->addTab(text);
        auto *page = new QWidget(this);
        // Only the first page starts visible, since m_pages is still empty on the first pass.
        page->setVisible(m_pages.isEmpty());
        m_pages.append(page);
    }
    // Pages created after the tab bar would stack above it, so it is raised.
    m_tabBar->raise();
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        // Shows the page matching the new tab; an index of -1 hides all of them.
        for (int i = 0; i < m_pages.size(); ++i)
            m_pages[i]->setVisible(i == index);
        emit currentChanged(index);
    });
    placeTabBar();
}

// The tab bar holds the current index and tab count; m_pages gets one page per tab, so the two
// counts agree.
int TabPanel::count() const { return m_tabBar->count(); }
int TabPanel::currentIndex() const { return m_tabBar->currentIndex(); }
void TabPanel::setCurrentIndex(int index) { m_tabBar->setCurrentIndex(index); }
QString TabPanel::tabText(int index) const { return m_tabBar->tabText(index); }

QWidget *TabPanel::page(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

void TabPanel::placeTabBar()
{
    const QSize hint = m_tabBar->sizeHint();
    // Centred and clipped to the panel's width: a 180-wide hint in a 300-wide panel sits at x=60,
    // while a 400-wide hint is cut to 300 at x=0.
    const int w = qMin(hint.width(), width());
    m_tabBar->setGeometry((width() - w) / 2, 0, w, hint.height());
    for (QWidget *page : std::as_const(m_pages))
        page->setGeometry(rect());
    // Raised again so resized pages do not cover the tabs.
    m_tabBar->raise();
}

void TabPanel::resizeEvent(QResizeEvent *) { placeTabBar(); }

void TabPanel::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const bool dark = isDarkPalette(palette());
    // The frame starts halfway down the tab bar, so the tabs sit across its top edge; the 0.5
    // offsets put the 1-pixel pen on pixel centres.
    const int top = m_tabBar->height() / 2;
    const QRectF box = QRectF(rect()).adjusted(0.5, top + 0.5, -0.5, -0.5);
    const QColor window = palette().color(QPalette::Window);
    const QColor fill = dark ? window.lighter(118) : window.darker(104);
    const QColor border = dark ? window.lighter(160) : window.darker(125);
    g.setPen(QPen(border, 1));
    g.setBrush(fill);
    g.drawRoundedRect(box, 5, 5);
}

// ---- SegmentedControl ----

SegmentedControl::SegmentedControl(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

// The control does not resize itself here; sizeToFit sets its width from the segments.
int SegmentedControl::addSegment(const QString &caption, int width, const QString &picture)
{
    m_segments.append({caption, picture, width});
    update();
    return int(m_segments.size()) - 1;
}

QString SegmentedControl::caption(int index) const
{
    return index >= 0 && index < count() ? m_segments[index].caption : QString();
}

QString SegmentedControl::picture(int index) const
{
    return index >= 0 && index < count() ? m_segments[index].picture : QString();
}

void SegmentedControl::setPicture(int index, const QString &pictureName)
{
    if (index < 0 || index >= count())
        return;
    m_segments[index].picture = pictureName;
    update();
}

int SegmentedControl::segmentWidth(int index) const
{
    return index >= 0 && index < count() ? m_segments[index].width : 0;
}

void SegmentedControl::setSelectedIndex(int index)
{
    // An out-of-range index clears the selection to -1.
    m_selected = (index >= 0 && index < count()) ? index : -1;
    update();
}

void SegmentedControl::sizeToFit()
{
    int total = 0;
    for (const Segment &s : std::as_const(m_segments))
        total += s.width;
    resize(total, height());
}

int SegmentedControl::segmentAt(int x) const
{
    int left = 0;
    for (int i = 0; i < count(); ++i) {
        // Segments run left to right from x=0. With widths 40 and 60, x=50 gives 1, and x=100 lies
        // past the end and gives -1.
        if (x >= left && x < left + m_segments[i].width)
            return i;
        left += m_segments[i].width;
    }
    return -1;
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    const int index = segmentAt(int(event->position().x()));
    if (index < 0)
        return;
    // Selecting before emitting lets slots read the new selection.
    setSelectedIndex(index);
    emit action(index);
}

void SegmentedControl::keyPressEvent(QKeyEvent *event)
{
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0 || count() == 0 || !isEnabled()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // With nothing selected, Right goes to the first segment (-1+1) and Left to the last
    // (count-1).
    const int from = m_selected < 0 ? (step > 0 ? -1 : count()) : m_selected;
    const int index = qBound(0, from + step, count() - 1);
    // At an end the clamp returns the same index, so nothing is emitted.
    if (index == m_selected)
        return;
    setSelectedIndex(index);
    emit action(index);
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    const bool dark = isDarkPalette(pal);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 1.5, -0.5, -1.5);
    const qreal radius = 5;
    QPainterPath clip;
    clip.addRoundedRect(outer, radius, radius);

    // These colours are fixed rather than taken from the palette; only the selection uses the
    // highlight colour.
    const QColor base = dark ? QColor(0x5a, 0x5a, 0x5e) : QColor(0xfd, 0xfd, 0xfd);
    const QColor border = dark ? QColor(0x6e, 0x6e, 0x72) : QColor(0xb8, 0xb8, 0xbc);
    const QColor selected = pal.color(QPalette::Highlight);
    g.fillPath(clip, base);

    g.save();
    // Clipping to the rounded outline rounds the square cells at both ends; the clip is restored
    // before the outline is stroked so the outline is not cut.
    g.setClipPath(clip);
    int left = 0;
    for (int i = 0; i < count(); ++i) {
        const Segment &s = m_segments[i];
        const QRect cell(left, 0, s.width, height());
        if (i == m_selected)
            g.fillRect(cell, selected);
        // A divider is drawn at segment i's left edge only when neither neighbour is selected.
        if (i > 0 && i != m_selected && i - 1 != m_selected) {
            g.setPen(QPen(border, 1));
            g.drawLine(QPointF(left + 0.5, outer.top() + 4), QPointF(left + 0.5, outer.bottom() - 4));
        }
        if (!s.picture.isEmpty()) {
            const QPixmap pic = Pictures::get(s.picture, dark);
            if (!pic.isNull()) {
                // Size in points, then scaled to fit the cell less an 8x6 margin with the aspect
                // kept. Example: a 64x32 pixmap at ratio 2 is 32x16, which fits a 40x24 cell's
                // 32x18 bound unchanged.
                QSizeF size = pic.size() / pic.devicePixelRatio();
                size.scale(QSizeF(cell.size()) - QSizeF(8, 6), Qt::KeepAspectRatio);
                const QRectF target(cell.center().x() - size.width() / 2 + 0.5,
                                    cell.center().y() - size.height() / 2 + 0.5, size.width(),
                                    size.height());
                g.setRenderHint(QPainter::SmoothPixmapTransform);
                g.drawPixmap(target, pic, QRectF(pic.rect()));
            }
        }
        if (!s.caption.isEmpty()) {
            g.setPen(i == m_selected ? pal.color(QPalette::HighlightedText)
                                     : pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                 QPalette::ButtonText));
            g.setFont(font());
            g.drawText(cell, Qt::AlignCenter, s.caption);
        }
        left += s.width;
    }
    g.restore();
    // Focus shows as a 2-pixel ring in the highlight colour.
    g.setPen(QPen(hasFocus() ? selected : border, hasFocus() ? 2 : 1));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(outer, radius, radius);
}

// ---- UpDownArrows ----

UpDownArrows::UpDownArrows(QWidget *parent) : QWidget(parent)
{
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);
        // Auto-repeat lets a held button emit up or down again and again.
        b->setAutoRepeat(true);
        b->setIconSize(QSize(7, 7));
    }
    connect(m_up, &QToolButton::clicked, this, &UpDownArrows::up);
    connect(m_down, &QToolButton::clicked, this, &UpDownArrows::down);
    setFocusPolicy(Qt::NoFocus);
}

void UpDownArrows::resizeEvent(QResizeEvent *)
{
    // An odd height gives the spare pixel to the down button: 15 splits into 7 and 8.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

// ---- RectangleShape ----

RectangleShape::RectangleShape(QWidget *parent) : QWidget(parent) {}

void RectangleShape::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), fillColor);
    if (borderWidth <= 0)
        return;
    const int b = borderWidth;
    // The top and left edges are painted first, so the bottom and right edges overwrite the
    // top-right and bottom-left corners with bottomRightColor.
    g.fillRect(0, 0, width(), b, topLeftColor);
    g.fillRect(0, 0, b, height(), topLeftColor);
    g.fillRect(0, height() - b, width(), b, bottomRightColor);
    g.fillRect(width() - b, 0, b, height(), bottomRightColor);
}

// ---- OvalShape ----

OvalShape::OvalShape(QWidget *parent) : QWidget(parent) {}

void OvalShape::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the ellipse's outline, so insetting by half the width keeps the stroke
    // inside the widget: a width of 2 insets by 1.
    const qreal inset = borderWidth / 2.0;
    g.setPen(borderWidth > 0 ? QPen(borderColor, borderWidth) : QPen(Qt::NoPen));
    g.setBrush(fillColor);
    g.drawEllipse(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}

void OvalShape::mousePressEvent(QMouseEvent *event) { emit mouseDown(event); }

} // namespace quintora
