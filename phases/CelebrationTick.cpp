// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"

#include "scene/Form1.h"

void CelebrationTick(Form1& form)
{
    form.Finish.colour = RandomColor(form);
    ++form.blinkCount;

    MessageLabel& label = form.lblWinMessage;
    // Even blinks show the label and odd ones hide it, so 20 blinks show it ten times; the size
    // floor(u * 40 + 10) is 10 to 49 points, drawn after the finish line's colour.
    if (form.blinkCount % 2 == 0) {
        label.pointSize = DrawWhole(form, 40, 10);
        label.colour = RandomColor(form);
        label.visible = true;
    } else {
        label.visible = false;
    }

    // Timer2 goes off and Timer3 on in the same tick, so one timer stays enabled.
    if (form.blinkCount >= kCelebrationBlinks) {
        form.Timer(2).enabled = false;
        CatPicture& winner = form.imgCat(form.currentCat);
        winner.frame = 0;
        winner.Left = 0.0f;
        form.Timer(3).enabled = true;
    }
}
