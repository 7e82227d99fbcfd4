// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The window's real QTimers: which of them runs, at what interval, and that
// a scripted window never lets one fire.
#include "app/RaceWindow.h"
#include "phases/Phases.h"
#include "scene/RandomSequence.h"
#include "SceneExpectations.h"
#include "ScriptedWindow.h"
#include "TimerWatchingDispatcher.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Runs the event loop for a while, as a test does when it waits for a paint.
void WaitInEventLoop(std::chrono::milliseconds wait)
{
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec();
}

// The number of the one real timer that runs; fails the test unless exactly
// one does.
int RunningTimer(const RaceWindow& window)
{
    std::vector<int> running;
    for (int timer = 1; timer <= 4; ++timer) {
        if (window.timer(timer).isActive())
            running.push_back(timer);
    }
    EXPECT_EQ(running.size(), 1u) << "real timers running: " << testing::PrintToString(running);
    return running.empty() ? 0 : running.front();
}

TEST(ScriptedWindowTest, WaitingPastTheRaceIntervalRunsNoTickTheTestDidNotRun)
{
    ScriptedWindow scripted;
    scripted.window.show();
    WaitInEventLoop(200ms);  // four race intervals
    Form1 expected{[] { return 0.0f; }};
    ExpectSameScene(scripted.window.form(), expected);

    scripted.draws.add({0.25f, 0.5f, 0.5f});  // cat 2 runs 10 px
    scripted.window.runTick(1);
    WaitInEventLoop(200ms);
    expected.currentCat = 2;
    expected.imgCat(2).Left = 18.0f;
    expected.imgCat(2).frame = 0;
    ExpectSameScene(scripted.window.form(), expected);
    EXPECT_EQ(scripted.draws.left(), 0u);
    EXPECT_FALSE(scripted.window.anyTimerActive());
}

// Shows the window and waits until it is on screen, when its real timers start.
void ShowOnScreen(RaceWindow& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

// The loop this program's main() installs, which notes every timer start.
TimerWatchingDispatcher& Dispatcher()
{
    auto* dispatcher = dynamic_cast<TimerWatchingDispatcher*>(QAbstractEventDispatcher::instance());
    if (!dispatcher) {
        std::fputs("Qt did not take the timer-watching event loop\n", stderr);
        std::abort();
    }
    return *dispatcher;
}

// The intervals each start of timer 1 to 4 asked for, in order.
std::vector<std::vector<int>> TimerStarts(const RaceWindow& window)
{
    std::vector<std::vector<int>> starts;
    for (int timer = 1; timer <= 4; ++timer)
        starts.push_back(Dispatcher().startsOf(window.timer(timer)));
    return starts;
}

TEST(WindowTimersTest, TheRaceTimerStartsWhenTheWindowIsFirstOnScreen)
{
    Dispatcher().forget();
    RaceWindow window{RandomSequence(12345.7f)};
    WaitInEventLoop(200ms);
    EXPECT_FALSE(window.anyTimerActive()) << "a timer runs before the window was shown";
    window.show();
    EXPECT_FALSE(window.anyTimerActive()) << "a timer runs before the window is on screen";
    const std::vector<std::vector<int>> none(4);
    EXPECT_EQ(TimerStarts(window), none) << "a timer was started before the window was on screen";

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(RunningTimer(window), 1);
    EXPECT_EQ(window.timer(1).interval(), 50);
    // Started at the first frame, the first tick is one interval away then.
    // Ticks that came since (a loaded machine lets some by) keep its schedule.
    const std::vector<std::vector<int>> raceTimerOnce{{50}, {}, {}, {}};
    EXPECT_EQ(TimerStarts(window), raceTimerOnce);
}

// Past the window's appearance the event loop never runs in the tests below,
// so no real timer fires: the test runs every tick itself and reads the
// timers in between.
TEST(WindowTimersTest, EachPhaseRunsItsOwnTimerAtItsInterval)
{
    RaceWindow window{RandomSequence(12345.7f)};
    ShowOnScreen(window);
    std::vector<int> phases{RunningTimer(window)};
    std::vector<int> intervals{window.timer(1).interval()};
    for (int tick = 0; phases.back() != 4 && tick < 10000; ++tick) {
        window.runTick(phases.back());
        const int running = RunningTimer(window);
        if (running != phases.back()) {
            phases.push_back(running);
            intervals.push_back(window.timer(running).interval());
        }
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(intervals, (std::vector<int>{50, 400, 100, 200}));
}

TEST(WindowTimersTest, EachFinaleTickComesOneNewIntervalAfterTheLast)
{
    RaceWindow window{RandomSequence(12345.7f)};
    ShowOnScreen(window);
    while (CurrentPhase(window.form()) != 4)
        window.runTick(CurrentPhase(window.form()));
    const QTimer& finale = window.timer(4);
    ASSERT_TRUE(finale.isActive());
    EXPECT_EQ(finale.interval(), 200);

    for (int tick = 1; tick <= 3; ++tick) {
        Dispatcher().forget();
        window.runTick(4);
        const int interval = 200 + 10 * tick;
        EXPECT_TRUE(finale.isActive());
        EXPECT_EQ(finale.interval(), interval) << "tick " << tick;
        // Scheduled anew from this tick, once: a timer that kept its old
        // schedule would come due less than an interval after the last tick.
        const std::vector<std::vector<int>> finaleOnceAnew{{}, {}, {}, {interval}};
        EXPECT_EQ(TimerStarts(window), finaleOnceAnew) << "tick " << tick;
    }
}

}  // namespace

// Qt's offscreen platform, as for the other window tests, on the event loop
// that notes timer starts.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setEventDispatcher(new TimerWatchingDispatcher);  // the main thread owns it
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
