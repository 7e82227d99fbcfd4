// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

struct Form1;

// Runs the tick of timer 1 to 4: the race, the celebration, the victory laps
// or the finale.
void TickTimer(Form1& form, int timerNumber);
