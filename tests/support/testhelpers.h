#pragma once
// Small helpers shared by the test programs: readable Qt values in failure messages, and keys
// that only reach an active window, and the messages Qt logs.
#include "ui/offthread.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << "[\"" << list.join(QStringLiteral("\", \"")).toStdString() << "\"]";
}

namespace quintora::test {
// A shortcut reaches a window only while it is the active one.
inline void pressCtrlW(QWidget *window, QWidget *focus = nullptr)
{
    window->show();
    QApplication::setActiveWindow(window);
    QTest::keyClick(focus ? focus : window, Qt::Key_W, Qt::ControlModifier);
}

// Collects, while it lives, the messages Qt logs that contain `text` (an ambiguous shortcut, say);
// every message still reaches the handler that was installed before.
class LoggedMessages {
public:
    explicit LoggedMessages(QString text) : text_(std::move(text))
    {
        outer_ = current();
        current() = this;
        previous_ = qInstallMessageHandler(&LoggedMessages::handle);
    }
    ~LoggedMessages()
    {
        qInstallMessageHandler(previous_);
        current() = outer_;
    }
    LoggedMessages(const LoggedMessages &) = delete;
    LoggedMessages &operator=(const LoggedMessages &) = delete;
    QStringList seen;

private:
    static LoggedMessages *&current()
    {
        static LoggedMessages *active = nullptr;
        return active;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        LoggedMessages *self = current();
        if (self && message.contains(self->text_))
            self->seen << message;
        if (self && self->previous_)
            self->previous_(type, context, message);
    }
    QString text_;
    QtMessageHandler previous_ = nullptr;
    LoggedMessages *outer_ = nullptr;
};

// Shows the window in front and waits until the window system has made it the active one.
inline bool showActive(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Ctrl+key typed into the window's focused control, as a user would, once the window is active.
inline void pressCtrl(QWidget *window, Qt::Key key)
{
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key, Qt::ControlModifier);
}

// Calls `act` once with the reading window of runOffThread as soon as it is up, while it lives
// (a test sets the window's delay to 0 so that it comes at once).
class OnReadingWindow {
public:
    explicit OnReadingWindow(std::function<void(QDialog *)> act) : act_(std::move(act))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto *reading = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (seen_ || !reading || reading->objectName() != QLatin1String("offthreadwindow"))
                return;
            seen_ = true;
            act_(reading);
        });
        poll_.start(2);
    }
    bool seen() const { return seen_; }
    static void pressStop(QDialog *reading)
    {
        QTest::mouseClick(reading->findChild<QPushButton *>(QStringLiteral("StopButton")), Qt::LeftButton);
    }

private:
    std::function<void(QDialog *)> act_;
    QTimer poll_;
    bool seen_ = false;
};

// Answers the next real modal window of type T in front (a file dialog, a question) as the user
// would, from a timer, while the code under test waits in the window's own event loop.
template <class T>
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(T *)> answer)
    {
        QObject::connect(&poll, &QTimer::timeout, [this, answer] {
            if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget()); window && window->isVisible()) {
                poll.stop();
                answered = true;
                answer(window);
            }
        });
        poll.start(20);
    }
    bool answered = false;

private:
    QTimer poll;
};

// Clicks the button of a real message box that carries `caption`.
inline void pressButton(QMessageBox *box, const QString &caption)
{
    for (QAbstractButton *button : box->buttons())
        if (button->text() == caption) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
    box->reject();
}

// Holds the next work of runOffThread at its start, until release() or the holder's end: a test
// sees the reading window and stops it before the work can end by itself.
class HeldReading {
public:
    HeldReading() { quintora::setOffThreadHold([r = released_] { while (!r->load()) QThread::msleep(1); }); }
    ~HeldReading()
    {
        quintora::setOffThreadHold({});
        release();
    }
    HeldReading(const HeldReading &) = delete;
    HeldReading &operator=(const HeldReading &) = delete;
    void release() { released_->store(true); }

private:
    std::shared_ptr<std::atomic<bool>> released_ = std::make_shared<std::atomic<bool>>(false);
};

// A label's text is shown whole: on one line within its width, or wrapped within its height.
inline ::testing::AssertionResult shownWhole(const QLabel *label)
{
    const QRect room = label->contentsRect();
    const QFontMetrics metrics(label->font());
    const QRect needed = label->wordWrap()
                             ? metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text())
                             : QRect(0, 0, metrics.horizontalAdvance(label->text()), metrics.height());
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << label->objectName().toStdString() << " \"" << label->text().toStdString()
                                         << "\" needs " << needed.width() << " x " << needed.height() << ", has "
                                         << room.width() << " x " << room.height();
}

// A blank US Letter PDF of `pages` pages at `path`; returns the path.
inline QString writePdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    for (int i = 1; i < pages; ++i)
        writer.newPage();
    return path;
}
} // namespace quintora::test
