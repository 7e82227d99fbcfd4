// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "scene/SceneRects.h"

#include <cmath>

PixelRect CatPictureRect(const CatPicture& cat)
{
    // Left may be fractional; lround rounds halves away from zero, so 12.5 gives 13.
    return {static_cast<int>(std::lround(cat.Left)), cat.top, kSpriteSize, kSpriteSize};
}

PixelRect FinishLineRect(const FinishLine& line)
{
    // For x 100, width 5 covers 98 to 102; width 4 covers 98 to 101.
    return {line.x - line.width / 2, line.top, line.width, line.bottom - line.top};
}

PixelRect MessageLabelRect(const MessageLabel& label)
{
    return {label.left, label.top, label.width, label.height};
}
