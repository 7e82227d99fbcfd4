// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "assets/Sprites.h"

#include "assets/frame0.xpm"
#include "assets/frame1.xpm"
#include "assets/frame2.xpm"
#include "assets/frame3.xpm"
#include "assets/frame4.xpm"
#include "assets/frame5.xpm"
#include "assets/frame6.xpm"
#include "assets/frame7.xpm"
#include "assets/frame8.xpm"

#include <cassert>
#include <charconv>
#include <cstring>

const char* const* SpriteXpm(SpriteFrame frame)
{
    static constexpr std::array<const char* const*, 9> kFrames{
        frame0_xpm, frame1_xpm, frame2_xpm, frame3_xpm, frame4_xpm, frame5_xpm, frame6_xpm, frame7_xpm, frame8_xpm};
    // Frames 0 to 8 only, and the assert checks this only in builds that keep asserts.
    assert(frame >= 0 && frame < static_cast<SpriteFrame>(kFrames.size()));
    return kFrames[frame];
}

namespace {
// The next whole number in text, read in base; text moves past it.
unsigned Number(const char*& text, int base = 10)
{
    // from_chars does not skip leading spaces, so they are stepped over here.
    while (*text == ' ')
        ++text;
    unsigned value = 0;
    // On text that is no number, from_chars leaves value at 0 and ptr where it was.
    text = std::from_chars(text, text + std::strlen(text), value, base).ptr;
    return value;
}
}  // namespace

SpriteRgba DecodeSprite(SpriteFrame frame)
{
    const char* const* xpm = SpriteXpm(frame);
    const char* header = xpm[0];
    [[maybe_unused]] const unsigned width = Number(header), height = Number(header);
    const unsigned colours = Number(header);
    // The fourth header number, characters per pixel, is read only inside the assert; nothing
    // reads header after it.
    assert(width == kSpriteSize && height == kSpriteSize && Number(header) == 1);
    std::array<std::uint32_t, 256> rgba{};  // by character; None stays transparent
    for (unsigned i = 1; i <= colours; ++i) {
        // A colour line reads "X c #RRGGBB". The search starts past the key character X.
        const char* value = std::strstr(xpm[i] + 1, " c ") + 3;
        if (*value++ == '#')
            rgba[static_cast<unsigned char>(xpm[i][0])] = Number(value, 16) << 8 | 0xffu;
    }
    SpriteRgba pixels{};
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // Pixel rows follow the colour lines, one character a pixel.
            const std::uint32_t colour = rgba[static_cast<unsigned char>(xpm[1 + colours + y][x])];
            for (int channel = 0; channel < 4; ++channel)
                pixels[(y * kSpriteSize + x) * 4 + channel] = static_cast<std::uint8_t>(colour >> (24 - 8 * channel));
        }
    }
    return pixels;
}
