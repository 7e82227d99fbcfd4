// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "scene/Form1.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <utility>

Form1::Form1(std::function<float()> source) : uniformSource(std::move(source)) {}

void ToggleFrame(Form1& form, CatNumber n, SpriteFrame a)
{
    CatPicture& cat = form.imgCat(n);
    cat.frame = cat.frame == a ? a + 1 : a;
}

float DrawUniform(Form1& form)
{
    const float draw = form.uniformSource();
    assert(draw >= 0.0f && draw < 1.0f);
    return draw;
}

int DrawWhole(Form1& form, double scale, double offset)
{
    return static_cast<int>(std::floor(static_cast<double>(DrawUniform(form)) * scale + offset));
}

static std::uint8_t ColourChannel(float draw)
{
    // The default rounding mode rounds halves to even; draw * 255 is exact in double.
    return static_cast<std::uint8_t>(std::nearbyint(static_cast<double>(draw) * 255.0));
}

Rgb RandomColor(Form1& form)
{
    const std::uint8_t red = ColourChannel(DrawUniform(form));
    const std::uint8_t green = ColourChannel(DrawUniform(form));
    const std::uint8_t blue = ColourChannel(DrawUniform(form));
    return {red, green, blue};
}

void SetMessage(MessageLabel& label, CatNumber n, const char* ending)
{
    // Assigned into the string's own buffer, which holds 15 characters
    // without allocating, as the ticks that call this must not; longer words
    // make it allocate, never cut them short.
    char number[8];
    char* numberEnd = std::to_chars(number, number + sizeof number, n).ptr;
    label.text.assign(kMessageStart);
    label.text.append(number, static_cast<std::size_t>(numberEnd - number));
    label.text.append(ending);
}
