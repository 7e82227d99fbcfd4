// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "scene/Form1.h"
#include "scene/SceneRects.h"

#include <array>
#include <span>

// What a tick changed on screen, worked out once for the desktop's window
// and the web page alike: each keeps what it last showed and repaints only
// the areas that differ from the scene now.

// The parts of the scene that a screen shows, as it last showed them.
struct ShownScene {
    std::array<CatPicture, kCatCount> cats;
    FinishLine finish;
    MessageLabel label;
};

// Makes `shown` what `form` holds; reuses the message's buffer, so that a
// tick allocates nothing.
void MarkShown(ShownScene& shown, const Form1& form);

// What differs between what a screen shows and the scene now.
struct SceneChanges {
    // The rectangles to repaint, old and new places of each part that
    // differs, in the scene's pixels; they may overlap.
    std::array<PixelRect, 2 * (kCatCount + 2)> rects{};
    int count = 0;
    // The message has a new text: news for a screen reader.
    bool newText = false;
    // The message must be laid out again (new text or size); a new colour or
    // a blink needs no layout.
    bool newLayout = false;

    std::span<const PixelRect> areas() const { return {rects.data(), static_cast<std::size_t>(count)}; }
};

SceneChanges ChangesToShow(const ShownScene& shown, const Form1& form);
