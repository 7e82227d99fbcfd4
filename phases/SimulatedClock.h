// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "phases/TimerChange.h"

#include <array>
#include <cstdint>

struct Form1;

// Fires a Form1's timers in the order of their due times without waiting,
// the way the window's real timers would, following the scene's timers by
// the same rule (FollowSceneTimer).
// Tests, benchmarks and the picture tool run whole shows with it.
class SimulatedClock {
public:
    explicit SimulatedClock(Form1& form);

    std::int64_t now() const { return now_; }

    // Advances to the next due tick, runs it and returns its timer's number
    // (1 to 4); 0 when no timer is enabled.
    int step();

    // Runs every tick due up to and including time t, then stands at t.
    void runUntil(std::int64_t t);

    // When the next tick falls due; -1 when no timer is enabled.
    std::int64_t nextDue() const;

private:
    static constexpr std::int64_t kIdle = -1;

    int nextTimer() const;
    void follow(int tickedTimer);

    Form1& form_;
    std::int64_t now_ = 0;
    std::array<std::int64_t, 4> due_{kIdle, kIdle, kIdle, kIdle};
    std::array<RunningTimer, 4> running_{};
};
