// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/SimulatedClock.h"

#include "phases/Phases.h"
#include "scene/Form1.h"

SimulatedClock::SimulatedClock(Form1& form) : form_(form)
{
    follow(0);
}

int SimulatedClock::nextTimer() const
{
    int next = 0;
    for (int i = 0; i < 4; ++i) {
        if (due_[i] != kIdle && (next == 0 || due_[i] < due_[next - 1]))
            next = i + 1;
    }
    return next;
}

int SimulatedClock::step()
{
    const int timer = nextTimer();
    if (timer == 0)
        return 0;
    now_ = due_[timer - 1];
    TickTimer(form_, timer);
    follow(timer);
    return timer;
}

void SimulatedClock::runUntil(std::int64_t t)
{
    for (int timer = nextTimer(); timer != 0 && due_[timer - 1] <= t; timer = nextTimer())
        step();
    now_ = t;
}

void SimulatedClock::follow(int tickedTimer)
{
    for (int i = 0; i < 4; ++i) {
        const SceneTimer& timer = form_.Timer(i + 1);
        if (!timer.enabled) {
            due_[i] = kIdle;
            continue;
        }
        const bool restarts = due_[i] == kIdle || i + 1 == tickedTimer || interval_[i] != timer.interval;
        if (restarts)
            due_[i] = now_ + timer.interval;
        interval_[i] = timer.interval;
    }
}
