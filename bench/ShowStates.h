// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "scene/Form1.h"

// Shows brought to a known moment, for the benchmarks and the tick log.

// Seeds the show's own random sequence for a race of 634 ticks (31.7 s):
// long enough that 20 s of measured race never runs into the win (the tick
// log says race_still_on=1 when that holds).
inline constexpr float kLongRaceSeed = 81962.867f;

// A show from kLongRaceSeed at the moment timer 1 to 4 has just been
// enabled: the start of the race, the celebration, the laps or the finale.
Form1 ShowInPhase(int timerNumber);

// A show from kLongRaceSeed after `ticks` ticks of its finale.
Form1 ShowAfterFinaleTicks(int ticks);
