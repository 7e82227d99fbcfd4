// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"

#include "scene/Form1.h"

void RaceTick(Form1& form)
{
    const auto n = static_cast<CatNumber>(DrawWhole(form, 4, 1));
    form.currentCat = n;

    std::int16_t& pause = form.pauseCount[n];
    if (DrawUniform(form) < 0.1f) {
        // A new pause replaces whatever the cat was doing, a pause included.
        pause = static_cast<std::int16_t>(DrawWhole(form, 6, 4));
        if (DrawUniform(form) < 0.5f)
            pause = static_cast<std::int16_t>(-pause);
    }

    if (pause > 0) {
        --pause;
        ToggleFrame(form, n, 4);  // scratching
        return;
    }
    if (pause < 0) {
        ++pause;
        ToggleFrame(form, n, 6);  // napping
        return;
    }

    ToggleFrame(form, n, 0);
    CatPicture& cat = form.imgCat(n);
    // Left + r * 20 is formed in double, where it is exact, and rounded once
    // to Left's single precision; rounding the product to float first would
    // put a few steps in a hundred one float step off.
    cat.Left = static_cast<float>(static_cast<double>(cat.Left) + static_cast<double>(DrawUniform(form)) * 20.0);
    if (cat.Left > static_cast<float>(form.Finish.x)) {
        form.Timer(1).enabled = false;
        SetMessage(form.lblWinMessage, n, kWins);
        cat.frame = 8;  // startled
        form.Timer(2).enabled = true;
    }
}
