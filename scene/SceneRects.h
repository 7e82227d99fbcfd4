// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "scene/Form1.h"

// A rectangle of the window's client area, in its pixels.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where each part of the scene stands in the window, the one place that
// says so: the desktop's painter, the web page and the tests all place the
// parts by these.

// The sprite, at the whole pixel nearest the cat's Left.
PixelRect CatPictureRect(const CatPicture& cat);
// The line's x is its centre; an even width has its extra pixel left of it.
PixelRect FinishLineRect(const FinishLine& line);
// The box the message is laid out in and clipped to.
PixelRect MessageLabelRect(const MessageLabel& label);
