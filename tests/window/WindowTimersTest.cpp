// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The window's real QTimers: which of them runs, at what interval, and that
// a scripted window never lets one fire.
#include "RaceWindowTestSeam.h"
#include "phases/Phases.h"
#include "scene/RandomSequence.h"
#include "SceneExpectations.h"
#include "ScriptedWindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QProperty>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
        if (RaceWindowTestSeam::timer(window, timer).isActive())
            running.push_back(timer);
    }
    EXPECT_EQ(running.size(), 1u) << "real timers running: " << testing::PrintToString(running);
    return running.empty() ? 0 : running.front();
}

// Long enough for the race timer to have fired a few times, had it run.
const std::chrono::milliseconds kSomeRaceIntervals(4 * StartOfTheShow().Timer(1).interval);

TEST(ScriptedWindowTest, WaitingPastTheRaceIntervalRunsNoTickTheTestDidNotRun)
{
    ScriptedWindow scripted;
    scripted.window.show();
    WaitInEventLoop(kSomeRaceIntervals);
    Form1 expected = StartOfTheShow();
    ExpectSameScene(scripted.window.form(), expected);

    scripted.draws.add({0.25f, 0.5f, 0.5f});  // cat 2 runs 10 px
    RaceWindowTestSeam::runTick(scripted.window, 1);
    WaitInEventLoop(kSomeRaceIntervals);
    expected.currentCat = 2;
    expected.imgCat(2).Left = 18.0f;
    expected.imgCat(2).frame = 0;
    ExpectSameScene(scripted.window.form(), expected);
    EXPECT_EQ(scripted.draws.left(), 0u);
    EXPECT_FALSE(RaceWindowTestSeam::anyTimerActive(scripted.window));
}

// Shows the window and waits until it is on screen, when its real timers start.
void ShowOnScreen(RaceWindow& window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

// Each start of the window's timers 1 to 4, and the interval it started
// with, as the timers themselves tell it: a QTimer tells whoever watches its
// `active` property of every start and stop, a restart being a stop and a
// start. (A running timer given a new interval is scheduled anew without
// either: its remaining time tells of that.)
class TimerStarts {
public:
    explicit TimerStarts(const RaceWindow& window)
    {
        // The window's children, as tools find them, give the timers to watch.
        const QList<QTimer*> children = window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < 4; ++i) {
            const auto found = std::find(children.begin(), children.end(), &RaceWindowTestSeam::timer(window, i + 1));
            if (found == children.end()) {
                ADD_FAILURE() << "timer " << i + 1 << " is no child of the window";
                continue;
            }
            QTimer* timer = *found;
            watches_.push_back(timer->bindableActive().addNotifier([this, i, timer] {
                if (timer->isActive())
                    starts_[i].push_back(timer->interval());
            }));
        }
    }

    // The intervals of each start of timer 1 to 4 since this watch began, in order.
    const std::vector<std::vector<int>>& intervals() const { return starts_; }

private:
    std::vector<std::vector<int>> starts_ = std::vector<std::vector<int>>(4);
    std::vector<QPropertyNotifier> watches_;
};

TEST(WindowTimersTest, TheRaceTimerStartsWhenTheWindowIsFirstOnScreen)
{
    RaceWindow window{RandomSequence(12345.7f)};
    const TimerStarts starts(window);
    WaitInEventLoop(kSomeRaceIntervals);
    EXPECT_FALSE(RaceWindowTestSeam::anyTimerActive(window)) << "a timer runs before the window was shown";
    window.show();
    EXPECT_FALSE(RaceWindowTestSeam::anyTimerActive(window)) << "a timer runs before the window is on screen";
    const std::vector<std::vector<int>> none(4);
    EXPECT_EQ(starts.intervals(), none) << "a timer was started before the window was on screen";

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(RunningTimer(window), 1);
    const int race = StartOfTheShow().Timer(1).interval;
    EXPECT_EQ(RaceWindowTestSeam::timer(window, 1).interval(), race);
    // Started at the first frame, the first tick is one interval away then.
    // Ticks that came since (a loaded machine lets some by) keep its schedule.
    const std::vector<std::vector<int>> raceTimerOnce{{race}, {}, {}, {}};
    EXPECT_EQ(starts.intervals(), raceTimerOnce);
}

// Past the window's appearance the event loop never runs in the tests below,
// so no real timer fires: the test runs every tick itself and reads the
// timers in between.
TEST(WindowTimersTest, EachPhaseRunsItsOwnTimerAtItsInterval)
{
    RaceWindow window{RandomSequence(12345.7f)};
    ShowOnScreen(window);
    std::vector<int> phases{RunningTimer(window)};
    std::vector<int> intervals{RaceWindowTestSeam::timer(window, 1).interval()};
    for (int tick = 0; phases.back() != 4 && tick < 10000; ++tick) {
        RaceWindowTestSeam::runTick(window, phases.back());
        const int running = RunningTimer(window);
        if (running != phases.back()) {
            phases.push_back(running);
            intervals.push_back(RaceWindowTestSeam::timer(window, running).interval());
        }
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4}));
    // Each phase's first interval is its timer's at the start of the show.
    const Form1 start = StartOfTheShow();
    EXPECT_EQ(intervals, (std::vector<int>{start.Timer(1).interval, start.Timer(2).interval, start.Timer(3).interval,
                                           start.Timer(4).interval}));
}

// How long the finale's timer waits, unserved, before each tick the test
// runs: what a schedule kept from before the tick would have lost.
constexpr std::chrono::milliseconds kOldScheduleAge = 150ms;
// Far below that age, far above the rounding of a timer's time to whole
// milliseconds.
constexpr int kScheduleSlack = 10;

TEST(WindowTimersTest, EachFinaleTickComesOneNewIntervalAfterTheLast)
{
    RaceWindow window{RandomSequence(12345.7f)};
    ShowOnScreen(window);
    while (CurrentPhase(window.form()) != 4)
        RaceWindowTestSeam::runTick(window, CurrentPhase(window.form()));
    const QTimer& finale = RaceWindowTestSeam::timer(window, 4);
    ASSERT_TRUE(finale.isActive());
    // As the rules set it at the show's start: nothing before the finale changes it.
    const int first = StartOfTheShow().Timer(4).interval;
    EXPECT_EQ(finale.interval(), first);

    for (int tick = 1; tick <= 3; ++tick) {
        QTest::qSleep(static_cast<int>(kOldScheduleAge.count()));
        QElapsedTimer sinceTick;
        sinceTick.start();
        RaceWindowTestSeam::runTick(window, 4);
        const int left = finale.remainingTime();
        const auto took = static_cast<int>(sinceTick.elapsed());
        const int interval = first + kFinaleSlowing * tick;
        EXPECT_TRUE(finale.isActive());
        EXPECT_EQ(finale.interval(), interval) << "tick " << tick;
        // Scheduled anew from this tick: all of the new interval but the time
        // the tick took is still to come. A timer that kept its old schedule
        // would come due at least kOldScheduleAge sooner, at once if it is overdue.
        EXPECT_GE(left + took, interval - kScheduleSlack)
            << "tick " << tick << ": " << left << " ms left of " << interval << " ms, " << took << " ms after the tick began";
    }
}

}  // namespace
