// The layout toolbar below the Quick Layout canvas: its buttons' pictures and hover highlight,
// and what a press on each does. Also the files dropped on the canvas and the canvas's wiring.

#include "mainwindow/numbering.h"

#include "app/app.h"
#include "job/pageview.h"
#include "prefs/prefwindow.h"
#include "tools/layoutwindow2.h"
#include "ui/appearance.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"
#include "ui/tablecells.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>

using namespace quintora;

namespace {

// Index of the last position row; the arrow and delete buttons stop there, and a click that places
// this row leaves the selection on it.
constexpr int kLastRow = PositionCount - 1;

// Stretches the named picture over the whole canvas rectangle, smoothed; a picture that cannot be
// found draws nothing, so the canvas keeps whatever was beneath.
void drawScaled(QPainter *g, QWidget *canvas, const QString &picture)
{
    const QPixmap pixmap = Pictures::get(picture);
    if (pixmap.isNull())
        return;
    g->setRenderHint(QPainter::SmoothPixmapTransform);
    g->drawPixmap(canvas->rect(), pixmap);
}

// The canvas's drag and drop events and palette changes, handed to the window's handlers.
class LayoutCanvasEvents : public QObject {
public:
    // Parented to the window, so the filter lives and dies with it; w_ gets every handed-over
    // event.
    explicit LayoutCanvasEvents(numbering *w) : QObject(w), w_(w) {}

protected:
    // Returning true consumes the event so the canvas never sees it; false lets the canvas handle
    // it as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter: {
            auto *e = static_cast<QDragEnterEvent *>(event);
            // A drag without URLs is not accepted, so no hover banner appears and no drop follows.
            if (!e->mimeData()->hasUrls())
                return false;
            e->acceptProposedAction();
            w_->quickcanvas_DragEnter();
            // The hover state is set at once on entry, so the banner shows before the pointer
            // moves.
            w_->quickcanvas_DragOver(droppedPath(e->mimeData()));
            return true;
        }
        case QEvent::DragMove: {
            // Each move re-reads the path and refreshes dragHover, so the banner keeps matching
            // the dragged file.
            auto *e = static_cast<QDragMoveEvent *>(event);
            e->acceptProposedAction();
            w_->quickcanvas_DragOver(droppedPath(e->mimeData()));
            return true;
        }
        case QEvent::DragLeave:
            w_->quickcanvas_DragExit();
            return true;
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(event);
            // The path is read before accepting; when no URL is a local file the path is empty and
            // the drop just clears the hover, as leaving would.
            const QString path = droppedPath(e->mimeData());
            e->acceptProposedAction();
            if (!path.isEmpty())
                w_->quickcanvas_DropObject(path);
            else
                w_->quickcanvas_DragExit();
            return true;
        }
        // A palette change repaints the canvas so the dark or light page follows; false still lets
        // the widget see the change.
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
            if (auto *widget = qobject_cast<QWidget *>(watched))
                widget->update();
            return false;
        // A larger canvas can reveal area outside the buffer's part; refreshPictureBufferPart
        // rescales only when the visible area is no longer covered.
        case QEvent::Resize:
            w_->refreshPictureBufferPart();
            return false;
        default:
            return false;
        }
    }

private:
    // Takes the first local-file URL and ignores the rest; with none it returns an empty string.
    static QString droppedPath(const QMimeData *data)
    {
        for (const QUrl &url : data->urls())
            if (url.isLocalFile())
                return url.toLocalFile();
        return {};
    }
    numbering *w_;
};

} // namespace

// ---- pictures of the buttons ----

void numbering::Canvas17_Paint(QPainter *g)
{
    // The plain arrow when the pointer is elsewhere; the hovered picture depends on dark mode.
    drawScaled(g, Canvas17, litButton != Canvas17 ? QStringLiteral("r_leftarrowlight")
                            : isDarkMode() ? QStringLiteral("r_lefttarrowselect")
                                           : QStringLiteral("r_leftarrowlightcopy"));
}

void numbering::Canvas18_Paint(QPainter *g)
{
    drawScaled(g, Canvas18, litButton != Canvas18 ? QStringLiteral("r_rightarrowlight")
                            : isDarkMode() ? QStringLiteral("r_rightarrowselect")
                                           : QStringLiteral("r_rightarrowlightcopy"));
}

// Picture names gain the r_ prefix when the scaling factor is above 1.
void numbering::zoomcanvasin_Paint(QPainter *g)
{
    const bool hi = ScalingFactor() > 1;
    // At index 8, the top step the zoom-in button can reach, the max picture shows whether or not
    // the button is hovered.
    const QString name = zoommenu->currentIndex() == 8 ? QStringLiteral("zoominmax")
        : litButton == zoomcanvasin                    ? QStringLiteral("zoomindark")
                                                       : QStringLiteral("zoominlight");
    drawScaled(g, zoomcanvasin, hi ? QStringLiteral("r_") + name : name);
}

void numbering::zoomcanvasout_Paint(QPainter *g)
{
    const bool hi = ScalingFactor() > 1;
    // Index 0 is the lowest step, so the zoom-out button then shows its max picture.
    const QString name = zoommenu->currentIndex() == 0 ? QStringLiteral("zoomoutmax")
        : litButton == zoomcanvasout                   ? QStringLiteral("zoomoutdark")
                                                       : QStringLiteral("zoomoutlight");
    drawScaled(g, zoomcanvasout, hi ? QStringLiteral("r_") + name : name);
}

void numbering::magnetCanvas_Paint(QPainter *g)
{
    drawScaled(g, magnetCanvas, magnetValue ? QStringLiteral("magnetOn") : QStringLiteral("magnetOff"));
}

void numbering::backgroundcanvas_Paint(QPainter *g)
{
    const bool hi = ScalingFactor() > 1;
    // backgroundtag 1 means the imported background is shown on the canvas.
    if (backgroundtag == 1)
        drawScaled(g, backgroundcanvas, hi ? QStringLiteral("r_backgroundoff") : QStringLiteral("backgroundon"));
    else
        drawScaled(g, backgroundcanvas, hi ? QStringLiteral("r_backgroundoffclear") : QStringLiteral("backgroundoff"));
}

void numbering::dragcanvas_Paint(QPainter *g)
{
    const bool dark = isDarkMode();
    QString name;
    // buttontag is 1 while a pan drag is under way (set in quickcanvas_MouseDrag, cleared on mouse
    // up), which switches the picture.
    if (ScalingFactor() > 1)
        name = buttontag == 1 ? (dark ? "r_mousedragrightdark" : "r_mousedragright")
                              : (dark ? "r_mousedragleftdark" : "r_mousedragleft");
    else
        name = buttontag == 1 ? "mousedragright" : "mousedragleft";
    drawScaled(g, dragcanvas, name);
}

void numbering::Canvas21_Paint(QPainter *g)
{
    const bool hi = ScalingFactor() > 1;
    const QString name = litButton == Canvas21 ? QStringLiteral("deletearrowdark") : QStringLiteral("deletearrowlight");
    drawScaled(g, Canvas21, hi ? QStringLiteral("r_") + name : name);
}

// Each button knows whether it is the one under the pointer: a flag shared by all of them lit
// every button that repainted while any one was hovered (when the layout page came back, say).
void numbering::toolbarButton_MouseEnter(Canvas *button)
{
    // Only one button can be lit: entering another replaces the pointer, so the old one draws
    // unlit on its next repaint.
    litButton = button;
    button->repaint();
}

void numbering::toolbarButton_MouseExit(Canvas *button)
{
    // Cleared only when this button is still the lit one, so a late exit from the previous button
    // leaves the new one lit.
    if (litButton == button)
        litButton = nullptr;
    button->repaint();
}

// Repaints nothing itself; zoommenu_Change, its caller here, repaints the zoom buttons afterwards.
void numbering::clearToolbarHighlight()
{
    buttontag = 0;
    litButton = nullptr;
}

// ---- commands ----

void numbering::selectFirstPositionWithHints()
{
    positionslistbox->selectRow(0);
    // The current column is kept, or column 0 when there is none, so a current cell always exists
    // on row 0.
    positionslistbox->setCurrentCell(0, positionslistbox->currentColumn() < 0 ? 0 : positionslistbox->currentColumn());
    // With row 0 current this is 1, and both labels name position 1.
    const int next = positionslistbox->currentRow() + 1;
    remindertext->setText(QStringLiteral("Click to specify the location of position #") + QString::number(next));
    positionlargetext->setText(QStringLiteral("Pos. ") + formatMask(next, QStringLiteral("###")));
}

void numbering::showSelectedPosition()
{
    const int r = selectedRow(positionslistbox);
    // With nothing selected the labels keep their previous text.
    if (r < 0)
        return;
    positionlargetext->setText(QStringLiteral("Position ") + QString::number(r + 1));
    // The reminder names the position the next click places: the selected one.
    remindertext->setText(QStringLiteral("Click to specify the location of position #") + QString::number(r + 1));
    const QString x = readoutNumber(textToNumber(cellText(positionslistbox, r, positionscolumn::Left)));
    const QString y = readoutNumber(textToNumber(cellText(positionslistbox, r, positionscolumn::Top)));
    // Index 0 of newscale is inches, the same test layoutInches uses.
    if (newscale->currentIndex() == 0) {
        xposition->setText(x + QStringLiteral(" inches to the left"));
        yposition->setText(y + QStringLiteral(" inches from the top "));
    } else {
        xposition->setText(x + QStringLiteral(" cm to the left "));
        yposition->setText(y + QStringLiteral(" cm from the top "));
    }
}

// This button only explains panning; the pan itself happens on the canvas with Alt or the middle
// button.
bool numbering::dragcanvas_MouseDown(int, int)
{
    dialogs::message(QStringLiteral("Hold down the Alt key while dragging to move the document around. Release the "
                                    "Alt key to once again place numbers onto the document."),
                     this);
    return false;
}

bool numbering::Canvas17_MouseDown(int, int)
{
    const int s = selectedRow(positionslistbox);
    // Row 0 has nothing above; -1 means no selection.
    if (s <= 0)
        return false;   // the first row, or nothing selected
    positionslistbox->selectRow(s - 1);
    showSelectedPosition();
    return false;
}

bool numbering::Canvas18_MouseDown(int, int)
{
    const int s = selectedRow(positionslistbox);
    // With no selection s is -1, so the press selects row 0.
    if (s >= kLastRow)
        return false;
    positionslistbox->selectRow(s + 1);
    showSelectedPosition();
    return false;
}

// Clears the Left and Top cells of the most recently placed row; cells without an item are
// skipped.
bool numbering::Canvas21_MouseDown(int, int)
{
    const int s = selectedRow(positionslistbox);
    if (s < 0)
        return false;
    // The most recently placed position is the row above the selection, or the selected last
    // row itself when a click placed it (the selection stays there).
    const int row = s == kLastRow && layoutLastPlacedRow == kLastRow ? kLastRow : s - 1;
    // With row 0 selected row is -1: nothing is cleared, but the canvas still repaints.
    if (row >= 0) {
        if (row != s)
            positionslistbox->selectRow(row);
        for (int column : {positionscolumn::Left, positionscolumn::Top})
            if (QTableWidgetItem *item = positionslistbox->item(row, column))
                item->setText(QString());
        layoutLastPlacedRow = -1;
        showSelectedPosition();
        positionsTableEdited();
    }
    quickcanvas->update();
    return false;
}

bool numbering::zoomcanvasin_MouseDown(int, int)
{
    const int index = zoommenu->currentIndex();
    // currentIndexChanged runs zoommenu_Change, which sets the new scale; at index 8 nothing
    // changes.
    if (index <= 7)
        zoommenu->setCurrentIndex(index + 1);
    zoomcanvasout->repaint();
    return false;
}

bool numbering::zoomcanvasout_MouseDown(int, int)
{
    const int index = zoommenu->currentIndex();
    // This button can reach step 0, while the wheel handler zooms out only from index 2 downward,
    // so never below 1.
    if (index >= 1)
        zoommenu->setCurrentIndex(index - 1);
    return false;
}

bool numbering::gridcanvas_MouseDown(int, int)
{
    // Raising and activating bring an already open window to the front as well.
    layoutwindow2 *inspector = layoutwindow2::instance();
    inspector->show();
    inspector->raise();
    inspector->activateWindow();
    return false;
}

bool numbering::backgroundcanvas_MouseDown(int, int)
{
    // Toggles between shown and hidden and renames the menu item; without that action only the
    // flag and pictures change.
    if (backgroundtag == 0) {
        backgroundtag = 1;
        if (QAction *item = ViewShowBackground())
            item->setText(QStringLiteral("Hide Imported Background"));
    } else {
        backgroundtag = 0;
        if (QAction *item = ViewShowBackground())
            item->setText(QStringLiteral("Show Imported Background"));
    }
    backgroundcanvas->repaint();
    // The canvas repaints because layoutSceneInputs adds the background only while backgroundtag
    // is 1.
    quickcanvas->update();
    return false;
}

bool numbering::magnetCanvas_MouseDown(int, int)
{
    const prefwindow *prefs = prefwindow::existing();
    int p = prefs && prefs->magPopUp ? prefs->magPopUp->currentIndex() : 0;
    // A preference outside the seven menu items counts as item 0.
    if (p < 0 || p > 6)
        p = 0;
    // All seven items are cleared first, so exactly one ends up checked.
    for (int i = 0; i <= 6; ++i)
        if (QAction *item = MenuMagnetic(i))
            item->setChecked(false);
    // Switching off checks item 0; magValue keeps its last distance.
    if (magnetValue) {
        if (QAction *item = MenuMagnetic(0))
            item->setChecked(true);
    } else {
        // Switching on takes the preferred distance, so the checked item names the one in force;
        // the preference "None" gives 0.25.
        static const float distances[] = {0.25f, 0.10f, 0.25f, 0.50f, 1.00f, 1.50f, 2.00f};
        const int item = p == 0 ? 2 : p;
        magValue = distances[item];
        if (QAction *action = MenuMagnetic(item))
            action->setChecked(true);
    }
    // The flag flips last, since the branches above test its old value.
    magnetValue = !magnetValue;
    magnetCanvas->repaint();
    return false;
}

// ---- dropped files ----

void numbering::quickcanvas_DragEnter() { quickcanvas->setCursor(Qt::DragCopyCursor); }

void numbering::quickcanvas_DragOver(const QString &path)
{
    // 2 marks a file that will be refused, 1 one that may load; the page paint reads it through
    // PageAppearance.dropHover.
    dragHover = droppedBackgroundKind(QFileInfo(path).fileName()) == DroppedBackground::Refused ? 2 : 1;
    quickcanvas->repaint();
}

void numbering::quickcanvas_DragExit()
{
    // 0 removes the banner.
    dragHover = 0;
    quickcanvas->unsetCursor();
    quickcanvas->repaint();
}

void numbering::quickcanvas_DropObject(const QString &path)
{
    // The drop is taken: the banner goes now, not after the reading or a refusal's message.
    dragHover = 0;
    quickcanvas->unsetCursor();
    quickcanvas->repaint();
    const QString name = QFileInfo(path).fileName();
    // Only the file name is tested here; reading the file happens in importBackgroundFile.
    if (droppedBackgroundKind(name) == DroppedBackground::Refused) {
        // A file that cannot be a background leaves the job's background as it is.
        dialogs::message(QStringLiteral("You can only drop a PDF file or a raster file as a background image."), this);
        return;
    }
    // Checked first, committed only when it loads: a refused file keeps the previous background.
    if (!importBackgroundFile(path))
        return;
    // One delayed Timer1 run follows the new background; pageSetupMethod and positionsTableEdited
    // then apply it to the page and the job.
    Timer1->setSingleShot(true);
    Timer1->start();
    pageSetupMethod();
    positionsTableEdited();
    update();
    quickcanvas->repaint();
}

// ---- wiring ----

void numbering::wireLayout()
{
    // The items are added and the selection cleared before the handler is connected, so neither
    // runs zoommenu_Change; that handler keeps the scale for an index of -1.
    zoommenu_Open();
    zoommenu->setCurrentIndex(-1);
    connect(zoommenu, &QComboBox::currentIndexChanged, this, [this] { zoommenu_Change(); });
    connect(ScrollBarTall, &QScrollBar::valueChanged, this, [this] { ScrollBarTall_ValueChanged(); });
    connect(ScrollBarwide, &QScrollBar::valueChanged, this, [this] { ScrollBarwide_ValueChanged(); });

    // Without this the canvas gets no drag events, and the filter below would see none.
    quickcanvas->setAcceptDrops(true);
    layoutCanvasFilter = new LayoutCanvasEvents(this);
    quickcanvas->installEventFilter(layoutCanvasFilter);
    connect(quickcanvas, &Canvas::paint, this, &numbering::quickcanvas_Paint);
    // The left button places (or pans with Alt), the middle one pans; any other does nothing.
    connect(quickcanvas, &Canvas::mouseDown, this, [this](QMouseEvent *e) {
        // Other buttons are ignored; layoutAlt and layoutMiddlePan are set before
        // quickcanvas_MouseDown, which reads both.
        if (e->button() != Qt::LeftButton && e->button() != Qt::MiddleButton)
            return;
        layoutAlt = e->modifiers().testFlag(Qt::AltModifier);
        layoutMiddlePan = e->button() == Qt::MiddleButton;
        const QPoint p = e->position().toPoint();
        quickcanvas_MouseDown(p.x(), p.y());
    });
    connect(quickcanvas, &Canvas::mouseDrag, this, [this](QMouseEvent *e) {
        // A drag tests the held buttons mask, since the event names no single button.
        if (!(e->buttons() & (Qt::LeftButton | Qt::MiddleButton)))
            return;
        layoutAlt = e->modifiers().testFlag(Qt::AltModifier);
        const QPoint p = e->position().toPoint();
        quickcanvas_MouseDrag(p.x(), p.y());
    });
    connect(quickcanvas, &Canvas::mouseUp, this, [this](QMouseEvent *e) {
        if (e->button() != Qt::LeftButton && e->button() != Qt::MiddleButton)
            return;
        layoutAlt = e->modifiers().testFlag(Qt::AltModifier);
        const QPoint p = e->position().toPoint();
        quickcanvas_MouseUp(p.x(), p.y());
    });
    connect(quickcanvas, &Canvas::mouseMove, this, [this](QMouseEvent *e) {
        // Every move refreshes layoutAlt, so releasing Alt mid-drag returns the canvas to placing.
        layoutAlt = e->modifiers().testFlag(Qt::AltModifier);
        const QPoint p = e->position().toPoint();
        quickcanvas_MouseMove(p.x(), p.y());
    });
    connect(quickcanvas, &Canvas::mouseEnter, this, [this] { quickcanvas_MouseEnter(); });
    connect(quickcanvas, &Canvas::mouseExit, this, [this] { quickcanvas_MouseExit(); });
    connect(quickcanvas, &Canvas::mouseWheel, this, [this](QWheelEvent *e) { layoutWheelEvent(e); });

    connect(Canvas17, &Canvas::paint, this, &numbering::Canvas17_Paint);
    connect(Canvas18, &Canvas::paint, this, &numbering::Canvas18_Paint);
    connect(zoomcanvasin, &Canvas::paint, this, &numbering::zoomcanvasin_Paint);
    connect(zoomcanvasout, &Canvas::paint, this, &numbering::zoomcanvasout_Paint);
    connect(magnetCanvas, &Canvas::paint, this, &numbering::magnetCanvas_Paint);
    connect(backgroundcanvas, &Canvas::paint, this, &numbering::backgroundcanvas_Paint);
    connect(dragcanvas, &Canvas::paint, this, &numbering::dragcanvas_Paint);
    connect(Canvas21, &Canvas::paint, this, &numbering::Canvas21_Paint);
    // magnetCanvas and dragcanvas get no hover handling, so litButton never points to them;
    // gridcanvas swaps its backdrop instead.
    for (Canvas *button : {Canvas17, Canvas18, zoomcanvasin, zoomcanvasout, backgroundcanvas, Canvas21}) {
        connect(button, &Canvas::mouseEnter, this, [this, button] { toolbarButton_MouseEnter(button); });
        connect(button, &Canvas::mouseExit, this, [this, button] { toolbarButton_MouseExit(button); });
    }
    connect(gridcanvas, &Canvas::mouseEnter, this, [this] { gridcanvas->setBackdrop(QStringLiteral("gridon")); });
    connect(gridcanvas, &Canvas::mouseExit, this, [this] { gridcanvas->setBackdrop(QStringLiteral("gridoff")); });
    // Press handlers through member pointers; each lambda copies its own pointer, and the
    // handler's result is dropped.
    const struct {
        Canvas *canvas;
        bool (numbering::*press)(int, int);
    } presses[] = {
        {dragcanvas, &numbering::dragcanvas_MouseDown},       {Canvas17, &numbering::Canvas17_MouseDown},
        {Canvas18, &numbering::Canvas18_MouseDown},           {Canvas21, &numbering::Canvas21_MouseDown},
        {zoomcanvasin, &numbering::zoomcanvasin_MouseDown},   {zoomcanvasout, &numbering::zoomcanvasout_MouseDown},
        {gridcanvas, &numbering::gridcanvas_MouseDown},       {backgroundcanvas, &numbering::backgroundcanvas_MouseDown},
        {magnetCanvas, &numbering::magnetCanvas_MouseDown},
    };
    for (const auto &p : presses) {
        auto press = p.press;
        connect(p.canvas, &Canvas::mouseDown, this, [this, press](QMouseEvent *e) {
            const QPoint at = e->position().toPoint();
            (this->*press)(at.x(), at.y());
        });
    }
    // Also starts importthread with the background worker.
    wireLayoutBackground();
}

void numbering::unwireLayout()
{
    // A null filter means the layout is not wired, so a second call does nothing.
    if (!layoutCanvasFilter)
        return;
    quickcanvas->removeEventFilter(layoutCanvasFilter);
    // Drops every connection from these senders to the window, Timer1 included; the filter object
    // stays, owned by the window, and importthread keeps running.
    for (QObject *sender : std::initializer_list<QObject *>{quickcanvas, Canvas17, Canvas18, zoomcanvasin, zoomcanvasout,
                                                            magnetCanvas, backgroundcanvas, dragcanvas, Canvas21,
                                                            gridcanvas, zoommenu, ScrollBarTall, ScrollBarwide, Timer1})
        QObject::disconnect(sender, nullptr, this, nullptr);
    layoutCanvasFilter = nullptr;
}
