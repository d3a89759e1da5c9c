/*
 * A floating window that edits the job's comments held in App::comments_string. Text typed into
 * the field is written to the App and marks the job changed. On each show or activation the field
 * is refreshed from the App, and an empty comment shows a placeholder that a click clears. The
 * showingPlaceholder flag and the equality test in commentsfield_TextChange keep that placeholder
 * from being stored as the comments.
 */
#include "jobfile/jobcommentswindow.h"
#include "ui/floatingwindow.h"
#include "app/windowcommands.h"

#include "app/app.h"
#include "mainwindow/numbering.h"
#include "ui/windowinstance.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QTextEdit>

const QString jobcommentswindow::placeholderText = QStringLiteral(
    "Write down any comments about your job here. This information will be saved with your numbering settings file.");

jobcommentswindow *jobcommentswindow::instance() { return quintora::WindowInstance<jobcommentswindow>::instance(); }
jobcommentswindow *jobcommentswindow::existing() { return quintora::WindowInstance<jobcommentswindow>::existing(); }

jobcommentswindow::jobcommentswindow()
    : QWidget(quintora::floatingOwner(), quintora::floatingFlags(Qt::WindowMaximizeButtonHint))
{
    setObjectName(QStringLiteral("jobcommentswindow"));
    quintora::forgetOnClose(this);
    setWindowTitle(QString());
    setMinimumSize(200, 100);
    setMaximumSize(32000, 32000);
    resize(468, 301);

    commentsfield = new QTextEdit(this);
    commentsfield->setObjectName(QStringLiteral("commentsfield"));
    commentsfield->setGeometry(0, 34, 468, 271);
    QFont fieldFont = commentsfield->font();
    fieldFont.setPointSize(12);
    commentsfield->setFont(fieldFont);
    commentsfield->setAcceptRichText(true);
    commentsfield->setTabChangesFocus(true);
    commentsfield->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    commentsfield->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    commentsfield->setStyleSheet(QStringLiteral("QTextEdit { color: black; background: white; }"));
    // This is set before textChanged is connected below, so this first text never reaches
    // comments_string.
    commentsfield->setPlainText(placeholderText);
    // Mouse presses land on the viewport rather than on the text edit itself, so the viewport is
    // what gets watched.
    commentsfield->viewport()->installEventFilter(this);

    Rectangle1 = new QFrame(this);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setGeometry(0, 0, 468, 35);
    Rectangle1->setStyleSheet(QStringLiteral("QFrame#Rectangle1 { background: rgb(0, 64, 128); border: 1px solid rgb(0, 64, 128); }"));

    Label1 = new QLabel(QStringLiteral("Job Comments"), Rectangle1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(11, 6, 209, 20);
    QFont labelFont = Label1->font();
    labelFont.setPointSize(18);
    labelFont.setBold(true);
    Label1->setFont(labelFont);
    Label1->setStyleSheet(QStringLiteral("color: white; background: transparent; border: none;"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(commentsfield, &QTextEdit::textChanged, this, &jobcommentswindow::commentsfield_TextChange);
    quintora::addCloseWindowCommand(this, [this] { close(); });
}

void jobcommentswindow::Event_Activate()
{
    const QString comments = App::instance()->comments_string;
    // Comments already in the App replace whatever the field shows. The equality test avoids
    // resetting the text and cursor when they already match.
    if (!comments.isEmpty()) {
        if (commentsfield->toPlainText() != comments)
            commentsfield->setPlainText(comments);
        return;
    }
    // The placeholder is shown without becoming the job's comments.
    if (commentsfield->toPlainText() == placeholderText)
        return;
    // The flag brackets the call because setPlainText emits textChanged at once, inside the call.
    showingPlaceholder = true;
    commentsfield->setPlainText(placeholderText);
    showingPlaceholder = false;
}

void jobcommentswindow::commentsfield_TextChange()
{
    if (showingPlaceholder)
        return;
    const QString text = commentsfield->toPlainText();
    // Unchanged text is ignored, so a refresh that sets the same text does not mark the job
    // changed. Clearing the placeholder while the comments are empty also stops here.
    if (text == App::instance()->comments_string)
        return;
    App::instance()->comments_string = text;
    numbering::instance()->markJobChanged();
}

void jobcommentswindow::commentsfield_MouseDown()
{
    // The match ignores case. Clearing emits textChanged with empty text, which only changes
    // comments_string if they were not already empty.
    if (commentsfield->toPlainText().compare(placeholderText, Qt::CaseInsensitive) == 0)
        commentsfield->clear();
}

void jobcommentswindow::Event_Resized()
{
    const int w = width();
    Rectangle1->setGeometry(Rectangle1->x(), Rectangle1->y(), w, Rectangle1->height());
    // The field keeps its 34-pixel top offset under the banner and takes the rest of the height,
    // never less than 0.
    commentsfield->setGeometry(commentsfield->x(), commentsfield->y(), w, std::max(0, height() - 34));
}

void jobcommentswindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void jobcommentswindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!placed) {
        placed = true;
        QWidget *front = QApplication::activeWindow();
        // The window is centred once, on its first show, on the screen of the window in front. It
        // uses the primary screen when no other window is active.
        QScreen *screen = front && front != this ? front->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect frame = geometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    Event_Activate();
}

void jobcommentswindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Event_Resized();
}

bool jobcommentswindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == commentsfield->viewport() && event->type() == QEvent::MouseButtonPress)
        commentsfield_MouseDown();
    // The press is passed on, so the field still places its cursor after clearing.
    return QWidget::eventFilter(watched, event);
}
