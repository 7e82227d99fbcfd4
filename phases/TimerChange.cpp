// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/TimerChange.h"

#include "scene/Form1.h"

TimerChange FollowSceneTimer(RunningTimer running, const SceneTimer& wanted)
{
    // A disabled timer that is already stopped gives Keep, which sets no due time.
    if (!wanted.enabled)
        return running.active ? TimerChange::Stop : TimerChange::Keep;
    if (!running.active)
        return TimerChange::Start;
    // Enabled and unchanged gives Keep, so it runs on one interval after its last tick.
    return running.interval == wanted.interval ? TimerChange::Keep : TimerChange::Restart;
}
