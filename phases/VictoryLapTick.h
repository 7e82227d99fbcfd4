// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

struct Form1;

// One step of the winner's victory laps (Timer3, every 100 ms): ten laps at
// 12, 16, ..., 48 pixels a tick; then the winner is tired and the finale starts.
void VictoryLapTick(Form1& form);
