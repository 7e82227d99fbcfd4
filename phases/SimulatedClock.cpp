// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/SimulatedClock.h"

#include "phases/Phases.h"
#include "phases/TimerChange.h"
#include "scene/Form1.h"

SimulatedClock::SimulatedClock(Form1& form) : form_(form)
{
    // Reads the scene's timers at time 0 with no timer ticked: Timer1, enabled at 50 ms, falls due
    // at 50.
    follow(0);
}

int SimulatedClock::nextTimer() const
{
    int next = 0;
    for (int i = 0; i < 4; ++i) {
        // Only a strictly earlier due time replaces the choice, so on a tie the lower-numbered
        // timer fires first.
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
    // The tick runs before follow, so follow sees the timers the tick enabled, disabled or
    // changed.
    now_ = due_[timer - 1];
    TickTimer(form_, timer);
    follow(timer);
    return timer;
}

void SimulatedClock::runUntil(std::int64_t t)
{
    // Asked again after each step, since a tick may start a timer that falls due before t.
    for (int timer = nextTimer(); timer != 0 && due_[timer - 1] <= t; timer = nextTimer())
        step();
    now_ = t;
}

std::int64_t SimulatedClock::nextDue() const
{
    const int timer = nextTimer();
    return timer == 0 ? kIdle : due_[timer - 1];
}

void SimulatedClock::follow(int tickedTimer)
{
    for (int i = 0; i < 4; ++i) {
        const SceneTimer& wanted = form_.Timer(i + 1);
        RunningTimer& running = running_[i];
        switch (FollowSceneTimer(running, wanted)) {
        case TimerChange::Keep:
            // Only the timer that just ticked moves on; another kept timer keeps its pending due
            // time.
            if (i + 1 == tickedTimer)
                due_[i] = now_ + running.interval;  // a periodic timer's next tick
            break;
        case TimerChange::Stop:
            running = {};
            due_[i] = kIdle;
            break;
        case TimerChange::Start:
        case TimerChange::Restart:
            // A new interval counts from now: Timer4 ticking at 1000 ms with its interval raised
            // to 210 next falls due at 1210.
            running = {true, wanted.interval};
            due_[i] = now_ + wanted.interval;
            break;
        }
    }
}
