// The main window's events, page tabs, toolbar commands and its own menu commands.
#include "mainwindow/numbering.h"
#include "ui/floatingwindow.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "assistants/newnumberinghelp.h"
#include "prefs/prefwindow.h"
#include "ui/appearance.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"
#include "ui/safehtmlview.h"

#include <QPointer>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>

using quintora::Canvas;

namespace {

// Routes the window's own Qt events to its Event_ handlers.
class ShellEvents : public QObject {
public:
    // The filter is a child of the window, so Qt deletes it with the window; wireShell installs it
    // on that same window.
    explicit ShellEvents(numbering *window) : QObject(window), window(window)
    {
        setObjectName(QStringLiteral("ShellEvents"));
    }

    // Only the window's own events are handled. Returning true stops the event there: this happens
    // for every Close, for every Drop, and for a drag that carries a local ".pdf". Anything else
    // goes on to the window's normal handling.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window)
            return false;
        switch (event->type()) {
        case QEvent::WindowActivate:
            window->Event_Activate();
            break;
        case QEvent::WindowDeactivate:
            window->Event_Deactivate();
            break;
        case QEvent::Close: {
            auto *close = static_cast<QCloseEvent *>(event);
            // Event_CancelClose returning true means keep the window: the close event is ignored
            // and swallowed. Otherwise the close is accepted first and Event_Close runs after it.
            if (window->Event_CancelClose()) {
                close->ignore();
                return true;
            }
            close->accept();
            window->Event_Close();
            return true;
        }
        case QEvent::DragEnter: {
            // The window takes ".pdf" drops on its own area and does nothing with them.
            auto *drag = static_cast<QDragEnterEvent *>(event);
            const auto urls = drag->mimeData()->urls();
            for (const QUrl &url : urls) {
                if (url.isLocalFile() && url.toLocalFile().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
                    drag->acceptProposedAction();
                    return true;
                }
            }
            // If none of the URLs is a local ".pdf" file, the drag falls through to return false,
            // so the window's normal handling decides.
            break;
        }
        // Every drop is accepted and swallowed without reading its data.
        case QEvent::Drop:
            event->accept();
            return true;
        default:
            break;
        }
        return false;
    }

private:
    numbering *window;
};

// Builds the reminder shown on the position page; for example, n = 3 gives "...location of
// position #3".
QString clickHint(int n)
{
    return QStringLiteral("Click to specify the location of position #") + QString::number(n);
}

} // namespace

void numbering::wireShell()
{
    setMenuBar(MenuBar1::instance());
    installEventFilter(new ShellEvents(this));
    quintora::setMainWindow(this);
    connect(contentArea, &Canvas::paint, this,
            [this](QPainter *g) { Event_Paint(*g, contentArea->width(), contentArea->height()); });

    // Each tab's handler gets the click position in the tab's own coordinates, rounded to
    // integers; of these handlers only tab6_MouseDown reads x.
    connect(tab1, &Canvas::mouseDown, this, [this](QMouseEvent *e) { tab1_MouseDown(e->position().toPoint().x(), e->position().toPoint().y()); });
    connect(tab3, &Canvas::mouseDown, this, [this](QMouseEvent *e) { tab3_MouseDown(e->position().toPoint().x(), e->position().toPoint().y()); });
    connect(tab4, &Canvas::mouseDown, this, [this](QMouseEvent *e) { tab4_MouseDown(e->position().toPoint().x(), e->position().toPoint().y()); });
    connect(tab5, &Canvas::mouseDown, this, [this](QMouseEvent *e) { tab5_MouseDown(e->position().toPoint().x(), e->position().toPoint().y()); });
    connect(tab6, &Canvas::mouseDown, this, [this](QMouseEvent *e) { tab6_MouseDown(e->position().toPoint().x(), e->position().toPoint().y()); });
    // The page index from the signal is dropped; PagePanel1_Change reads currentIndex itself.
    connect(PagePanel1, &quintora::PagePanel::currentChanged, this, [this](int) { PagePanel1_Change(); });
    connect(selecttexttimer, &QTimer::timeout, this, &numbering::selecttexttimer_Action);
    connect(numberToolbar1, &QToolBar::actionTriggered, this, &numbering::numberToolbar1_Action);
    connect(PushButton16, &QPushButton::clicked, this,
            [] { App::instance()->openUrl(QUrl(App::siteAddress(QStringLiteral("/download/")))); });
    HTMLViewer1_Open();
    // When HTMLViewer1 is not a SafeHtmlView, qobject_cast gives null and no link handler is
    // connected.
    if (auto *view = qobject_cast<quintora::SafeHtmlView *>(HTMLViewer1))
        connect(view, &quintora::SafeHtmlView::httpsLinkClicked, this, [](const QUrl &link) { App::instance()->openUrl(link); });

    using quintora::menus::registerWindowHandler;
    // The int passed by the menu bar is ignored by every handler except MenuMagnetic's, which
    // receives the index of the chosen item.
    registerWindowHandler(this, QStringLiteral("FileRemoveBackground"), [this](int) { _FileRemoveBackground_Action(); });
    // The menu bar asks again while the window is being torn down: by then only its QWidget part is
    // left, which qobject_cast sees and a plain downcast does not.
    quintora::menus::setAvailableWhen(QStringLiteral("FileRemoveBackground"), [self = QPointer<QObject>(this)] {
        // Once the window is deleted, the QPointer yields null, so the command reports itself
        // unavailable instead of touching a dead object.
        const auto *w = qobject_cast<const numbering *>(self.data());
        return w && w->namesBackground();
    });
    registerWindowHandler(this, QStringLiteral("GotoToggleBetweenPreviewandPosition116"),
                          [this](int) { _GotoToggleBetweenPreviewandPosition116_Action(); });
    registerWindowHandler(this, QStringLiteral("GotoFullScreen"), [this](int) { _GotoFullScreen_Action(); });
    registerWindowHandler(this, QStringLiteral("Preferences"), [this](int) { _Preferences_Action(); });
    registerWindowHandler(this, QStringLiteral("MenuMagnetic"), [this](int index) { _MenuMagnetic_Action(index); });
}

// ---- window events ----

void numbering::Event_Open()
{
    // tabinc 1 matches page 0, which is tab1's page. The change counter is reset last, so anything
    // the steps above mark as changed still leaves a fresh window counted as unchanged.
    quickcanvas->repaint();
    tabinc = 1;
    marginval = 0.25f;
    setWindowTitle(QStringLiteral("Quintora"));
    loadPrefs();
    setAcceptDrops(true);
    App::instance()->documentchange = 0;
}

void numbering::Event_Activate()
{
    // Timer1 fires once per activation, after whatever interval it was given elsewhere.
    Timer1->setSingleShot(true);
    Timer1->start();
    // The raster field is an editable combo; it shows masterdpi as text.
    rasterField->setCurrentText(QString::number(masterdpi));
    pageSetupMethod();
    update();
    contentArea->repaint();
    quickcanvas->repaint();
}

void numbering::Event_Deactivate()
{
    // While the window is inactive, no toolbar item stays highlighted.
    clearToolbarHighlight();
    contentArea->repaint();
    quickcanvas->repaint();
}

void numbering::Event_Paint(QPainter &g, int width, int height)
{
    const bool dark = quintora::isDarkMode();
    g.setPen(dark ? QColor(67, 63, 72) : QColor(150, 150, 150));
    // The frame uses fixed x positions (375 on the left, 827 where the top edge starts) and edges
    // that follow the canvas size: 25 pixels from the right and 20 from the bottom.
    g.drawLine(width - 25, 63, width - 25, height - 20);
    g.drawLine(375, 60, 375, height - 20);
    g.setPen(dark ? QColor(100, 100, 100) : QColor(150, 150, 150));
    g.drawLine(827, 63, width - 25, 63);
    g.drawLine(375, height - 20, width - 25, height - 20);
    const QPixmap bar = quintora::Pictures::get(dark ? QStringLiteral("bar2023dark") : QStringLiteral("bar2017"), false);
    // The bar picture is 34 pixels tall in light mode and stretched to the full height in dark
    // mode; a picture that fails to load is skipped.
    if (!bar.isNull())
        g.drawPixmap(QRect(375, 64, width - 400, dark ? height : 34), bar);
}

bool numbering::Event_CancelClose()
{
    // The close box and Quit judge the job with the cell being typed in it.
    endPositionsEdit();
    App *app = App::instance();
    // With no unsaved changes, the window closes without asking.
    if (app->documentchange == 0)
        return false;
    quintora::QuestionRequest request;
    request.text = QStringLiteral("Do you want to save changes to this document before quitting?");
    request.explanation = QStringLiteral("If you don't save, your changes will be lost. ");
    request.actionCaption = QStringLiteral("Save");
    request.alternateCaption = QStringLiteral("Don't Save");
    request.cancelCaption = QStringLiteral("Cancel");
    switch (quintora::dialogs::question(request, this)) {
    case quintora::Answer::Action:
        // A job that has never been saved has no file name, so it goes through save(); otherwise
        // it is written to its existing file with quick_save().
        if (filesavename.isEmpty())
            save();
        else
            quick_save();
        // Only a completed save lets the window close: it leaves no unsaved changes behind.
        return dontcancelclose == 1 || app->documentchange != 0;
    case quintora::Answer::Alternate:
        // Clearing the counter lets the close go ahead and makes later checks see no unsaved
        // changes.
        app->documentchange = 0;
        return false;
    case quintora::Answer::Cancel:
        break;
    }
    // Any answer but Save or Don't Save keeps the window and the job.
    return true;
}

void numbering::Event_Close()
{
    // quitApplication may be empty; when it is set, it is called with 0.
    if (App::instance()->quitApplication)
        App::instance()->quitApplication(0);
}

void numbering::selecttexttimer_Action()
{
    // The edit field of the cell being edited has the focus inside the table.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    // Only a line edit that belongs to the positions table has its text selected; focus anywhere
    // else is left alone.
    if (editor && positionslistbox->isAncestorOf(editor))
        editor->selectAll();
}

// ---- page tabs and page switching ----

void numbering::repaintTabs()
{
    // tab6 is not repainted here; it has its own visibility handling in tab6_MouseDown.
    tab1->repaint();
    tab3->repaint();
    tab4->repaint();
    tab5->repaint();
}

bool numbering::tab1_MouseDown(int, int)
{
    // Tab to page mapping: tab1 → page 0 (tabinc 1), tab3 → page 3 (tabinc 3), tab4 → page 1
    // (tabinc 4), tab5 → page 2 (tabinc 5), tab6 → page 4 (tabinc 6, set in PagePanel1_Change).
    // Every handler returns false.
    PagePanel1->setCurrentIndex(0);
    tabinc = 1;
    repaintTabs();
    return false;
}

bool numbering::tab3_MouseDown(int, int)
{
    quickcanvas->repaint();
    // quickcanvas is repainted both before and after the switch to page 3.
    PagePanel1->setCurrentIndex(3);
    quickcanvas->repaint();
    tabinc = 3;
    repaintTabs();
    return false;
}

bool numbering::tab4_MouseDown(int, int)
{
    tabinc = 4;
    PagePanel1->setCurrentIndex(1);
    repaintTabs();
    // The data list is rebuilt after page 1 is shown.
    datalistbox_Rebuild();
    return false;
}

bool numbering::tab5_MouseDown(int, int)
{
    tabinc = 5;
    repaintTabs();
    tab5->repaint();
    // The audit sample text is refreshed before page 2 is shown.
    csv_auditsampletext();
    PagePanel1->setCurrentIndex(2);
    return false;
}

bool numbering::tab6_MouseDown(int x, int)
{
    // The leftmost 30 pixels act as a close box. For example, x = 10 hides tab6 and goes back to
    // page 0, while x = 40 shows page 4.
    if (x > 29) {
        PagePanel1->setCurrentIndex(4);
    } else {
        tab6->setVisible(false);
        PagePanel1->setCurrentIndex(0);
        tabinc = 1;
        repaintTabs();
    }
    return false;
}

void numbering::PagePanel1_Change()
{
    // currentRow is zero-based, so n counts from 1; with no row selected, currentRow is -1 and n
    // becomes 0.
    const int n = positionslistbox->currentRow() + 1;
    remindertext->setText(clickHint(n));
    positionlargetext->setText(QStringLiteral("Position ") + quintora::formatMask(n, QStringLiteral("###")));
    const int page = PagePanel1->currentIndex();
    // The click reminder is visible only on page 3.
    remindertext->setVisible(page == 3);
    // tabinc 6 is set here rather than in tab6_MouseDown, so any switch to page 4 marks tab 6 as
    // current.
    if (page == 4) {
        tabinc = 6;
        repaintTabs();
    }
}

void numbering::HTMLViewer1_Open()
{
    // The address of the new version's description; the update check, which shows this page,
    // fetches it.
    updateDescriptionAddress = App::siteAddress(QStringLiteral("/download/autoupdate/quintora/version8macdescription.html"))
        + QStringLiteral("?Rand=") + QString::number(QRandomGenerator::global()->generateDouble(), 'g', 17);
}

// ---- toolbar ----

void numbering::numberToolbar1_Action(QAction *item)
{
    // As the menus' commands: the toolbar's read the job with the cell being typed in it.
    endPositionsEdit();
    const QString caption = item->text();
    // Captions must match in full, ignoring case; a caption that matches none of the tests below
    // does nothing.
    auto is = [&caption](const char *text) { return caption.compare(QLatin1String(text), Qt::CaseInsensitive) == 0; };
    if (is("Interactive Preview")) {
        App::instance()->_PreviewGraphicalPreview_Action();
    } else if (is("New")) {
        button_new();
    } else if (is("Open")) {
        button_open();
    } else if (is("Save")) {
        button_save();
    } else if (is("Preferences")) {
        _Preferences_Action();
    } else if (is("Import Background")) {
        // A picture is imported only when there is no background yet, but the background state and
        // canvas are refreshed either way.
        if (!hasBackground())
            OpenForCanvas();
        showBackgroundState();
        quickcanvas->repaint();
    } else if (is("Remove Background")) {
        _FileRemoveBackground_Action();
    } else if (is("Numbering Assistant")) {
        newNumberingHelp::showWizard();
    } else if (is("Export One")) {
        App::instance()->shuffleCheck();
        pdf_sample();
    } else if (is("Export PDF")) {
        App::instance()->shuffleCheck();
        // The direction is read after the check, which may have turned it.
        if (typemenu->currentIndex() == 0)
            pdfexportupmethod();
        else
            pdfexportmethoddown();
    }
}

// ---- the window's own menu commands ----

QAction *numbering::ViewShowBackground() const
{
    // Looks up the item in the shared menu bar by its name.
    return MenuBar1::instance()->item(QStringLiteral("ViewShowBackground"));
}

QAction *numbering::MenuMagnetic(int index) const
{
    return MenuBar1::instance()->item(QStringLiteral("MenuMagnetic"), index);
}

bool numbering::_FileRemoveBackground_Action()
{
    // A name kept without its picture goes too, so the exports stop asking about it. Only what is
    // there is removed: the toolbar's caption may lag behind a command.
    if (namesBackground()) {
        removeBackgroundMethod();
        markJobChanged();
    }
    showBackgroundState();
    quickcanvas->repaint();
    return true;
}

bool numbering::_GotoToggleBetweenPreviewandPosition116_Action()
{
    // Toggles between page 0 and page 3, keeping tabinc in step with the page, then repaints the
    // tabs either way.
    if (PagePanel1->currentIndex() != 0) {
        PagePanel1->setCurrentIndex(0);
        tabinc = 1;
    } else {
        quickcanvas->repaint();
        PagePanel1->setCurrentIndex(3);
        quickcanvas->repaint();
        tabinc = 3;
    }
    repaintTabs();
    return true;
}

bool numbering::_GotoFullScreen_Action()
{
    QAction *item = MenuBar1::instance()->item(QStringLiteral("GotoFullScreen"));
    // The item's caption names what choosing it again will do.
    if (isFullScreen()) {
        showNormal();
        item->setText(QStringLiteral("Fullscreen"));
    } else {
        showFullScreen();
        item->setText(QStringLiteral("Exit fullscreen"));
    }
    return true;
}

bool numbering::_MenuMagnetic_Action(int index)
{
    // An index outside 0 to 6 is refused with false, and nothing is changed.
    if (index < 0 || index > 6)
        return false;
    // All seven items are unchecked and then only the chosen one is checked, so they behave as a
    // radio group.
    for (int i = 0; i <= 6; ++i)
        MenuMagnetic(i)->setChecked(false);
    MenuMagnetic(index)->setChecked(true);
    static const float distances[] = {0.0f, 0.1f, 0.25f, 0.5f, 1.0f, 1.5f, 2.0f};
    // Index 0 turns the magnet off and leaves magValue as it was; any other index turns it on with
    // the matching distance, for example index 3 gives 0.5.
    magnetValue = index != 0;
    if (index != 0)
        magValue = distances[index];
    magnetCanvas->repaint();
    return true;
}

bool numbering::_Preferences_Action()
{
    // The single preferences window is shown, raised and activated, whether or not it was already
    // open.
    prefwindow *window = prefwindow::instance();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}
