// Long work off the user-interface thread: the window keeps painting and its timers run while
// it goes on, a window with Stop appears once it takes long, and Stop returns at once.
#include "ui/offthread.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using quintora::runOffThread;

namespace {
struct Delay {
    explicit Delay(int ms) { quintora::setOffThreadWindowDelay(ms); }
    ~Delay() { quintora::setOffThreadWindowDelay(1000); }
};
} // namespace

TEST(OffThread, TheWindowGoesOnWhileTheWorkRuns)
{
    QWidget window;
    window.show();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    auto result = std::make_shared<int>(0);
    const bool finished = runOffThread(&window, "Working", [result] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        *result = 42;
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(*result, 42);
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);   // quick work shows no window
}

TEST(OffThread, StopEndsTheWaitAtOnceAndTheWorkFinishesUnseen)
{
    const Delay delay(50);
    QWidget window;
    window.show();
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    QString shown;
    // Stop is pressed as a user would, once the window is there.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = dialog->objectName();
            if (auto *stop = dialog->findChild<QPushButton *>("StopButton"))
                stop->click();
        }
    });
    press.start(20);
    QElapsedTimer clock;
    clock.start();
    const bool finished = runOffThread(&window, "Working", [release, ended] {
        while (!release->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ended->store(true);
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(shown, "offthreadwindow");
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(ended->load());
    release->store(true);
    for (int i = 0; i < 400 && !ended->load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(ended->load());
}
