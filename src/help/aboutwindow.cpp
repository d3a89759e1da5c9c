#include "help/aboutwindow.h"
#include "ui/titleband.h"
#include "app/windowcommands.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "ui/dialogs.h"
#include "ui/floatingwindow.h"
#include "ui/windowinstance.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

aboutwindow *aboutwindow::instance() { return quintora::WindowInstance<aboutwindow>::instance(); }
aboutwindow *aboutwindow::existing() { return quintora::WindowInstance<aboutwindow>::existing(); }

namespace {
// Draws the application icon stretched over the whole canvas.
class IconCanvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The resource image is loaded on every paint; if it cannot be loaded, the application's
    // window icon is asked for at twice the widget's size and drawn scaled down into the canvas.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPixmap icon(QStringLiteral(":/images/qx_icon.png"));
        if (icon.isNull())
            icon = QApplication::windowIcon().pixmap(size() * 2);
        // When neither image is available, the canvas stays blank.
        if (!icon.isNull())
            painter.drawPixmap(rect(), icon);
    }
};
} // namespace

// These window flags leave a title bar with only a close button, and the title itself is set to
// empty.
aboutwindow::aboutwindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("aboutwindow"));
    quintora::forgetOnClose(this);
    setWindowTitle(QString());
    setFixedSize(384, 230);

    Canvas1 = new IconCanvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    // (384 - 123) / 2 = 130 centres the 123-pixel icon in the 384-pixel-wide window.
    Canvas1->setGeometry((384 - 123) / 2, 8, 123, 123);
    // This text is only a placeholder until Label1_Open appends the version at the end of the
    // constructor.
    Label1 = quintora::addCentredLabel(this, QStringLiteral("Label1"), QStringLiteral("Quintora v"), 22,
                                       QRect(10, 136, 364, 30));
    Label2 = quintora::addCentredLabel(this, QStringLiteral("Label2"),
                                       QStringLiteral("Copyright \u00A9 Quintora. All rights reserved."), 10,
                                       QRect(10, 168, 364, 16));
    PushButton2 = new QPushButton(App::siteHost(), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(24, 192, 164, 28);
    PushButton2->setAutoDefault(false);
    PushButton1 = new QPushButton(QStringLiteral("Email Support"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(196, 192, 164, 28);
    PushButton1->setAutoDefault(false);

    // Neither the canvas nor the label handles mouse presses itself, so the filter is what turns a
    // press on them into the verse.
    Canvas1->installEventFilter(this);
    Label1->installEventFilter(this);
    connect(PushButton1, &QPushButton::clicked, this, &aboutwindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &aboutwindow::PushButton2_Action);
    quintora::addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });
    quintora::closeOnEscape(this);
    Label1_Open();
}

void aboutwindow::Label1_Open() { Label1->setText(QStringLiteral("Quintora v") + App::shortVersion()); }

// The empty QString leaves a blank line between the last verse line and the signature once the
// lines are joined with newlines.
QString aboutwindow::verse()
{
    return QStringList{
        QStringLiteral("The Numberer's Song"),
        QStringLiteral("A ticket waits without a name,"),
        QStringLiteral("a form without its place,"),
        QStringLiteral("a cheque that cannot prove its claim"),
        QStringLiteral("with nothing on its face."),
        QStringLiteral("So set the start and set the end,"),
        QStringLiteral("and let the counting run:"),
        QStringLiteral("each page will carry, without bend,"),
        QStringLiteral("its number, one by one."),
        QStringLiteral("The raffle stub, the NCR,"),
        QStringLiteral("the docket and the pass,"),
        QStringLiteral("will know exactly who they are"),
        QStringLiteral("in every print-shop class."),
        QStringLiteral("No number lost, no number twice,"),
        QStringLiteral("from first to millionth sheet;"),
        QStringLiteral("the press runs on, and in a trice"),
        QStringLiteral("the job is done and neat."),
        QStringLiteral("So here's to ink and here's to sums,"),
        QStringLiteral("to order kept with care,"),
        QStringLiteral("and to the count that always comes out fair."),
        QString(),
        QStringLiteral("-- the Quintora team"),
    }.join(QLatin1Char('\n'));
}

void aboutwindow::Canvas1_MouseDown() { quintora::dialogs::message(verse(), this); }

void aboutwindow::Label1_MouseDown() { quintora::dialogs::message(verse(), this); }

void aboutwindow::PushButton1_Action() { App::instance()->openUrl(QUrl(QStringLiteral("mailto:") + App::supportMail())); }

void aboutwindow::PushButton2_Action() { App::instance()->openUrl(QUrl(App::siteAddress())); }

// Closing goes through close(), so whatever forgetOnClose arranged in the constructor also runs
// for this command.
bool aboutwindow::_FileCloseWindow_Action()
{
    close();
    return false;
}

// A press on either watched widget opens the verse, and the event is still passed on to
// QWidget::eventFilter instead of being consumed here.
bool aboutwindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Canvas1)
            Canvas1_MouseDown();
        else if (watched == Label1)
            Label1_MouseDown();
    }
    return QWidget::eventFilter(watched, event);
}
