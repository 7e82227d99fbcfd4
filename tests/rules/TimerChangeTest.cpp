// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The one rule by which the window's real timers and the simulated clock
// follow the scene's timers after a tick. The finale's ever longer interval
// that follows it is FinaleTickTest's, the clock that applies it ShowTest's.
#include "phases/TimerChange.h"
#include "scene/Form1.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
