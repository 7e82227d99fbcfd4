// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "scene/Form1.h"

#include <array>
#include <cstdint>

// The nine sprite frames of assets/, compiled in as the XPM text they are:
// the program needs no file beside it.
const char* const* SpriteXpm(SpriteFrame frame);

// A frame's pixels row by row, four bytes each: red, green, blue, alpha.
using SpriteRgba = std::array<std::uint8_t, kSpriteSize * kSpriteSize * 4>;

// Reads a frame as the desktop and the web page both draw it. Only what
// these XPMs use: one character a pixel, colours as #RRGGBB or None.
SpriteRgba DecodeSprite(SpriteFrame frame);
