// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "scene/SceneChanges.h"

namespace {
// A part that changed is repainted where it was and where it is.
void AddMoved(SceneChanges& changes, const PixelRect& was, const PixelRect& is)
{
    // The old place is always added and the new one only when it moved, so each part takes at most
    // two of the 2 * (kCatCount + 2) slots: one pair per cat, one for the line and one for the
    // message.
    changes.rects[changes.count++] = was;
    if (is != was)
        changes.rects[changes.count++] = is;
}
}

void MarkShown(ShownScene& shown, const Form1& form)
{
    shown.cats = form.cats;
    shown.finish = form.Finish;
    shown.label = form.lblWinMessage;
}

// Each part is compared whole against what the screen last showed; an unchanged scene gives count
// 0 and both flags false.
SceneChanges ChangesToShow(const ShownScene& shown, const Form1& form)
{
    SceneChanges changes;
    for (int i = 0; i < kCatCount; ++i) {
        if (form.cats[i] != shown.cats[i])
            AddMoved(changes, CatPictureRect(shown.cats[i]), CatPictureRect(form.cats[i]));
    }
    if (form.Finish != shown.finish)
        AddMoved(changes, FinishLineRect(shown.finish), FinishLineRect(form.Finish));
    const MessageLabel& label = form.lblWinMessage;
    if (label != shown.label) {
        changes.newText = label.text != shown.label.text;
        // A message that differs only in colour or blink leaves both flags false, yet its box is
        // still repainted below.
        changes.newLayout = changes.newText || label.pointSize != shown.label.pointSize;
        AddMoved(changes, MessageLabelRect(shown.label), MessageLabelRect(label));
    }
    return changes;
}
