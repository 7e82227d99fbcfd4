// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"

#include "scene/Form1.h"

void VictoryLapTick(Form1& form)
{
    // lapSpeed starts at 0 and no other phase sets it, so 0 marks the first lap's first tick.
    if (form.lapSpeed == 0)
        form.lapSpeed = kFirstLapSpeed;

    const CatNumber winner = form.currentCat;
    ToggleFrame(form, winner, 0);
    CatPicture& cat = form.imgCat(winner);
    cat.Left += static_cast<float>(form.lapSpeed);
    // A lap ends only once Left passes Finish.x; until then the tick just moves the cat.
    if (cat.Left <= static_cast<float>(form.Finish.x))
        return;

    form.lapSpeed = static_cast<std::int16_t>(form.lapSpeed + kLapSpeedUp);
    // The tenth lap raises 48 to 52, past kLastLapSpeed, and the finale starts; earlier laps begin
    // again at Left 0.
    if (form.lapSpeed > kLastLapSpeed) {
        form.Timer(4).enabled = true;
        SetMessage(form.lblWinMessage, winner, kTired);
        form.Timer(3).enabled = false;
    } else {
        cat.Left = 0.0f;
    }
}
