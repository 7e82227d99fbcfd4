// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "bench/ShowStates.h"

#include "phases/SimulatedClock.h"
#include "scene/RandomSequence.h"

#include <stdexcept>

Form1 ShowInPhase(int timerNumber)
{
    Form1 form{RandomSequence(kLongRaceSeed)};
    SimulatedClock clock(form);
    while (!form.Timer(timerNumber).enabled) {
        // A step that fires no timer returns 0. That ends the search with an error rather than an
        // endless loop.
        if (clock.step() == 0)
            throw std::logic_error("the show never reaches that phase");
    }
    return form;
}

Form1 ShowAfterFinaleTicks(int ticks)
{
    Form1 form = ShowInPhase(4);
    // A fresh clock over the copy continues from the moment the finale was enabled.
    SimulatedClock clock(form);
    for (int tick = 0; tick < ticks; ++tick)
        clock.step();
    return form;
}
