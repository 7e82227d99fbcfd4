// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

struct Form1;

// One turn of the race (Timer1, every 50 ms): a random cat runs, scratches
// or naps; the first cat past the finish line wins and the celebration starts.
void RaceTick(Form1& form);
