// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"

#include "scene/Form1.h"

#include <array>
#include <cassert>

void TickTimer(Form1& form, int timerNumber)
{
    // Indexed by timer number less one, so this order must stay race, celebration, victory laps,
    // finale.
    static constexpr std::array<void (*)(Form1&), 4> ticks{RaceTick, CelebrationTick, VictoryLapTick, FinaleTick};
    assert(timerNumber >= 1 && timerNumber <= 4);
    ticks[timerNumber - 1](form);
}

int CurrentPhase(const Form1& form)
{
    int phase = 0;
    // A second enabled timer returns 0 at once: Timers 2 and 3 both enabled give 0, Timer 3 alone
    // gives 3.
    for (int timer = 1; timer <= 4; ++timer) {
        if (!form.Timer(timer).enabled)
            continue;
        if (phase != 0)
            return 0;
        phase = timer;
    }
    return phase;
}

const char* PhaseName(int timerNumber)
{
    // Index 0 is "none", so CurrentPhase's 0 maps straight through.
    static constexpr std::array<const char*, 5> names{"none", "race", "celebration", "victory laps", "finale"};
    assert(timerNumber >= 0 && timerNumber <= 4);
    return names[timerNumber];
}
