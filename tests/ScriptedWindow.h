// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "app/RaceWindow.h"
#include "ScriptedDraws.h"

// The real window with every random draw scripted by the test, which runs
// every tick itself: the window's own timers never start.
struct ScriptedWindow {
    // Cat 1 runs 1 to 10 px, then 10 px a turn, so that it wins one pixel
    // past the line's x, under the line, where the line must be drawn over it.
    void winWithCatOne()
    {
        const Form1& form = window.form();
        const int distance = form.Finish.x + 1 - static_cast<int>(form.imgCat(1).Left);
        const int firstStep = (distance - 1) % 10 + 1;
        draws.add({0.0f, 0.5f, static_cast<float>(firstStep) / 20});
        window.runTick(1);
        while (window.form().Timer(1).enabled) {
            draws.add({0.0f, 0.5f, 0.5f});
            window.runTick(1);
        }
    }

    ScriptedDraws draws;
    RaceWindow window{draws.source(), RaceWindow::Ticks::FromCaller};
};
