// The main window's events, page tabs, toolbar commands and its own menu commands.
#include "mainwindow/numbering.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "prefs/prefwindow.h"
#include "ui/appearance.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QEvent>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>

namespace {

// Routes the window's own Qt events to its Event_ handlers.
class ShellEvents : public QObject {
public:
    explicit ShellEvents(numbering *window) : QObject(window), window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window) {
            switch (event->type()) {
            case QEvent::WindowActivate:
                window->Event_Activate();
                break;
            case QEvent::WindowDeactivate:
                window->Event_Deactivate();
                break;
            case QEvent::Close: {
                auto *close = static_cast<QCloseEvent *>(event);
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
                break;
            }
            case QEvent::Drop:
                event->accept();
                return true;
            default:
                break;
            }
        }
        if (event->type() == QEvent::Paint && watched == paintTarget()) {
            QWidget *target = paintTarget();
            QPainter g(target);
            window->Event_Paint(g, target->width(), target->height());
        }
        return false;
    }

    // The window's own background: the central area when there is one.
    QWidget *paintTarget() const
    {
        return window->centralWidget() ? window->centralWidget() : static_cast<QWidget *>(window);
    }

private:
    numbering *window;
};

} // namespace

void numbering::wireShell()
{
    setMenuBar(MenuBar1::instance());
    auto *events = new ShellEvents(this);
    installEventFilter(events);
    if (centralWidget())
        centralWidget()->installEventFilter(events);

    quintora::menus::registerWindowHandler(this, QStringLiteral("GotoFullScreen"),
                                           [this](int) { _GotoFullScreen_Action(); });
    quintora::menus::registerWindowHandler(this, QStringLiteral("Preferences"),
                                           [this](int) { _Preferences_Action(); });
}

void numbering::Event_Open()
{
    tabinc = 1;
    setWindowTitle(QStringLiteral("Quintora"));
    setAcceptDrops(true);
    App::instance()->documentchange = 0;
}

void numbering::Event_Activate()
{
    update();
}

void numbering::Event_Deactivate()
{
    update();
}

void numbering::Event_Paint(QPainter &g, int width, int height)
{
    const bool dark = quintora::isDarkMode();
    g.setPen(dark ? QColor(67, 63, 72) : QColor(150, 150, 150));
    g.drawLine(width - 25, 63, width - 25, height - 20);
    g.drawLine(375, 60, 375, height - 20);
    g.setPen(dark ? QColor(100, 100, 100) : QColor(150, 150, 150));
    g.drawLine(827, 63, width - 25, 63);
    g.drawLine(375, height - 20, width - 25, height - 20);
    const QPixmap bar(quintora::pictureResource(dark ? QStringLiteral("bar2023dark") : QStringLiteral("bar2017"), false));
    if (!bar.isNull())
        g.drawPixmap(QRect(375, 64, width - 400, dark ? height : 34), bar);
}

bool numbering::Event_CancelClose()
{
    App *app = App::instance();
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
        // Saving is not wired yet: the window stays open, as after a failed save.
        return true;
    case quintora::Answer::Alternate:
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
    if (App::instance()->quitApplication)
        App::instance()->quitApplication(0);
}

QAction *numbering::ViewShowBackground() const
{
    return MenuBar1::instance()->item(QStringLiteral("ViewShowBackground"));
}

QAction *numbering::MenuMagnetic(int index) const
{
    return MenuBar1::instance()->item(QStringLiteral("MenuMagnetic"), index);
}

bool numbering::_GotoFullScreen_Action()
{
    QAction *item = MenuBar1::instance()->item(QStringLiteral("GotoFullScreen"));
    if (isFullScreen()) {
        showNormal();
        item->setText(QStringLiteral("Fullscreen"));
    } else {
        showFullScreen();
        item->setText(QStringLiteral("Exit fullscreen"));
    }
    return true;
}

bool numbering::_Preferences_Action()
{
    prefwindow *window = prefwindow::instance();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}
