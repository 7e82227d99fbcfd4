// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

struct Form1;

// One blink of the win celebration (Timer2, every 400 ms): the finish line
// flashes a new colour and the message blinks in random sizes and colours;
// the 20th blink sends the winner back to the left edge for its laps.
void CelebrationTick(Form1& form);
