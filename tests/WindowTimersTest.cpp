// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The window's real QTimers: which of them runs, at what interval, and that
// a scripted window never lets one fire.
#include "app/RaceWindow.h"
#include "phases/Phases.h"
#include "scene/RandomSequence.h"
#include "SceneExpectations.h"
#include "ScriptedWindow.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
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

TEST(WindowTimersTest, TheRaceTimerStartsWhenTheWindowIsFirstOnScreen)
{
    RaceWindow window{RandomSequence(12345.7f)};
    WaitInEventLoop(200ms);
    EXPECT_FALSE(window.anyTimerActive()) << "a timer runs before the window was shown";
    window.show();
    EXPECT_FALSE(window.anyTimerActive()) << "a timer runs before the window is on screen";

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(RunningTimer(window), 1);
    EXPECT_EQ(window.timer(1).interval(), 50);
    EXPECT_GT(window.timer(1).remainingTime(), 0) << "the first tick is due one interval after the first frame";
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
        // Most of an interval goes by before the tick: a timer that kept its
        // old schedule would have at most 100 ms left after it.
        std::this_thread::sleep_for(150ms);
        window.runTick(4);
        const int interval = 200 + 10 * tick;
        EXPECT_TRUE(finale.isActive());
        EXPECT_EQ(finale.interval(), interval) << "tick " << tick;
        EXPECT_GT(finale.remainingTime(), interval - 60) << "tick " << tick << " did not restart the timer";
        EXPECT_LE(finale.remainingTime(), interval) << "tick " << tick;
    }
}

}  // namespace
