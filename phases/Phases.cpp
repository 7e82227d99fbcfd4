// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"

#include "phases/CelebrationTick.h"
#include "phases/FinaleTick.h"
#include "phases/RaceTick.h"
#include "phases/VictoryLapTick.h"

#include <array>
#include <cassert>

void TickTimer(Form1& form, int timerNumber)
{
    static constexpr std::array<void (*)(Form1&), 4> ticks{RaceTick, CelebrationTick, VictoryLapTick, FinaleTick};
    assert(timerNumber >= 1 && timerNumber <= 4);
    ticks[timerNumber - 1](form);
}
