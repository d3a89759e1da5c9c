/*
 * Runs the work on a detached thread and waits for a shared atomic flag that the thread sets when
 * the work ends, polling it every 15 ms. The first wait is a nested event loop that holds back
 * user input and ends when the flag is set or the window delay passes. Work still running then
 * gets a modal dialog with a busy bar and Stop, which the same poll accepts once the flag is set.
 * The test hold is taken out of its global, so it applies to one call only.
 */
#include "ui/offthread.h"

#include "ui/dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

namespace quintora {

namespace {
int g_windowDelay = 1000;
constexpr int kPollMs = 15;
std::function<void()> g_hold;
} // namespace

void setOffThreadHold(std::function<void()> hold) { g_hold = std::move(hold); }

void setOffThreadWindowDelay(int milliseconds)
{
    // Negative delays count as 0, so the window then shows at the first poll.
    g_windowDelay = std::max(0, milliseconds);
}

bool runOffThread(QWidget *parent, const QString &text, std::function<void()> work)
{
    // Shared, so the flag outlives this call when the user stops waiting and the detached thread
    // sets it later.
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([done, hold = std::exchange(g_hold, {}), work = std::move(work)] {
        if (hold)
            hold();
        work();
        done->store(true);
    }).detach();

    // The first moment: painting and timers go on, input waits (it is delivered afterwards).
    {
        QEventLoop wait;
        QTimer poll;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
            if (done->load() || clock.elapsed() >= g_windowDelay)
                wait.quit();
        });
        poll.start(kPollMs);
        // Work that has already ended returns at once instead of waiting for the first 15 ms poll.
        if (!done->load())
            wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (done->load())
        return true;

    // Declared before the window, so it acts once the window has gone.
    const dialogs::FrontWindowBack back;
    QDialog window(parent);
    window.setObjectName(QStringLiteral("offthreadwindow"));
    window.setWindowTitle(QStringLiteral("Quintora"));
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Without a parent nothing else would be blocked, so the whole application is.
    window.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    window.setMinimumWidth(420);
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(text, &window);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *bar = new QProgressBar(&window);
    bar->setRange(0, 0);   // busy: how far the work is cannot be told
    layout->addWidget(bar);
    auto *buttons = new QDialogButtonBox(&window);
    QPushButton *stop = buttons->addButton(QStringLiteral("Stop"), QDialogButtonBox::RejectRole);
    stop->setObjectName(QStringLiteral("StopButton"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (done->load())
            window.accept();
    });
    poll.start(kPollMs);
    // Escape and the close box reject the dialog, as Stop does.
    return window.exec() == QDialog::Accepted || done->load();
}

} // namespace quintora
