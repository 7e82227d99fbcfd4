// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"

#include "scene/Form1.h"

void FinaleTick(Form1& form)
{
    ToggleFrame(form, form.currentCat, 6);
    form.lblWinMessage.colour = RandomColor(form);

    SceneTimer& timer = form.Timer(4);
    // Past the longest interval a timer accepts it stops growing; adding on
    // would in the end overflow a signed 32-bit number.
    timer.interval = timer.interval > kLongestTimerInterval - kFinaleSlowing ? kLongestTimerInterval
                                                                             : timer.interval + kFinaleSlowing;
}
