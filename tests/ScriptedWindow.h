// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "app/RaceWindow.h"
#include "ScriptedDraws.h"

// The real window with every random draw scripted by the test, which runs
// every tick itself: the window's own timers never start.
struct ScriptedWindow {
    // Cat 1 runs 7 px, then 10 px a turn: its 54th turn takes it to x 545,
    // across the line, where the line must be drawn over it.
    void winWithCatOne()
    {
        draws.add({0.0f, 0.5f, 0.35f});
        window.runTick(1);
        while (window.form().Timer(1).enabled) {
            draws.add({0.0f, 0.5f, 0.5f});
            window.runTick(1);
        }
    }

    ScriptedDraws draws;
    RaceWindow window{draws.source(), RaceWindow::Ticks::FromCaller};
};
