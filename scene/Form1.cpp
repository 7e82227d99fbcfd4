// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "scene/Form1.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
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
    // Short enough for the string's inline buffer: the ticks that call this
    // must not allocate.
    char text[32] = "Zaffle ";
    char* end = std::to_chars(text + 7, text + 16, n).ptr;
    const std::size_t endingLength = std::strlen(ending);
    assert(end + endingLength < text + sizeof text);
    std::memcpy(end, ending, endingLength);
    label.text.assign(text, end + endingLength);
}
