// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

struct SceneTimer;

// What becomes of a running timer after a tick so that it follows its timer
// in the scene. The window's real timers and the simulated clock both obey
// it, so a show runs the same in both. A timer that runs on ticks again one
// interval after its last tick; one started or restarted, one interval after
// now.
enum class TimerChange {
    Keep,     // runs on as it was, or stays stopped
    Stop,     // the scene disabled it
    Start,    // the scene enabled it
    Restart,  // its interval changed (the finale's, every tick)
};

// A timer as it runs: active or not, and at which interval.
struct RunningTimer {
    bool active = false;
    std::int32_t interval = 0;
};

TimerChange FollowSceneTimer(RunningTimer running, const SceneTimer& wanted);
