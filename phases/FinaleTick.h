// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

struct Form1;

// One breath of the tired winner's sleep (Timer4, from 200 ms): the sleeping
// frames alternate, the message changes colour and every tick comes 10 ms
// later than the one before, for as long as the window stays open.
void FinaleTick(Form1& form);
