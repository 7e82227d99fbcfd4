// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The one rule by which the window's real timers and the simulated clock
// follow the scene's timers after a tick.
#include "phases/Phases.h"
#include "phases/SimulatedClock.h"
#include "phases/TimerChange.h"
#include "scene/Form1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ChangeCase {
    std::string name;
    RunningTimer running;
    SceneTimer wanted;
    TimerChange expected;
};

TEST(TimerChangeTest, EachStateOfTheTimerAndOfTheSceneGivesItsChange)
{
    const ChangeCase cases[] = {
        {"running on at its interval", {true, 50}, {true, 50}, TimerChange::Keep},
        {"stopped and still disabled", {false, 0}, {false, 400}, TimerChange::Keep},
        {"running, then disabled", {true, 50}, {false, 50}, TimerChange::Stop},
        {"stopped, then enabled", {false, 0}, {true, 400}, TimerChange::Start},
        {"stopped at another interval, then enabled", {false, 100}, {true, 400}, TimerChange::Start},
        {"running, a new interval", {true, 200}, {true, 210}, TimerChange::Restart},
        {"running, a shorter interval", {true, 210}, {true, 200}, TimerChange::Restart},
        {"running, disabled with a new interval", {true, 200}, {false, 210}, TimerChange::Stop},
    };
    for (const ChangeCase& test : cases)
        EXPECT_EQ(FollowSceneTimer(test.running, test.wanted), test.expected) << test.name;
}

// The finale lengthens its own interval on every tick: each tick restarts
// its timer at the new interval, so the pauses grow by 10 ms a tick, and
// the timers of the phases before stay stopped.
TEST(TimerChangeTest, EveryFinaleTickRestartsItsTimerTenMillisecondsSlower)
{
    Form1 form([] { return 0.5f; });
    form.currentCat = 1;
    for (int timer = 1; timer <= 3; ++timer)
        form.Timer(timer).enabled = false;
    form.Timer(4) = {true, 200};
    RunningTimer running{true, 200};
    for (int tick = 1; tick <= 50; ++tick) {
        FinaleTick(form);
        ASSERT_EQ(FollowSceneTimer(running, form.Timer(4)), TimerChange::Restart) << "tick " << tick;
        running.interval = form.Timer(4).interval;
        ASSERT_EQ(running.interval, 200 + 10 * tick) << "tick " << tick;
        for (int timer = 1; timer <= 3; ++timer)
            ASSERT_EQ(FollowSceneTimer({}, form.Timer(timer)), TimerChange::Keep) << "timer " << timer;
    }
}

// The clock applies the rule: a timer started or restarted is due one
// interval after now, one that runs on one interval after its last tick.
TEST(TimerChangeTest, SimulatedClockTicksWhereTheRuleSays)
{
    Form1 form([] { return 0.5f; });
    form.currentCat = 1;
    for (int timer = 1; timer <= 3; ++timer)
        form.Timer(timer).enabled = false;
    form.Timer(4) = {true, 200};
    SimulatedClock clock(form);
    std::vector<std::int64_t> times;
    for (int tick = 0; tick < 4; ++tick) {
        ASSERT_EQ(clock.step(), 4);
        times.push_back(clock.now());
    }
    EXPECT_EQ(times, (std::vector<std::int64_t>{200, 410, 630, 860}));
}

}  // namespace
