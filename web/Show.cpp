// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The show for the web page: the rules of scene/ and phases/, run by their
// simulated clock, which the page drives from real time, and the state the
// page's few lines of JavaScript draw. Nothing of the race is decided here.
#include "phases/SimulatedClock.h"
#include "scene/Form1.h"
#include "scene/RandomSequence.h"

#include "assets/frame0.xpm"
#include "assets/frame1.xpm"
#include "assets/frame2.xpm"
#include "assets/frame3.xpm"
#include "assets/frame4.xpm"
#include "assets/frame5.xpm"
#include "assets/frame6.xpm"
#include "assets/frame7.xpm"
#include "assets/frame8.xpm"

#include <emscripten/emscripten.h>

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The seeded show and the clock that runs it.
struct Show {
    explicit Show(float seed) : form{RandomSequence(seed)} {}
    Show(const Show&) = delete;
    Show& operator=(const Show&) = delete;

    Form1 form;
    SimulatedClock clock{form};
};

Show* show = nullptr;

using Pixels = std::array<std::uint8_t, kSpriteSize * kSpriteSize * 4>;
std::array<Pixels, 9> sprites;

// The next whole number in text, read in base; text moves past it.
unsigned Number(const char*& text, int base = 10)
{
    while (*text == ' ')
        ++text;
    unsigned value = 0;
    text = std::from_chars(text, text + std::strlen(text), value, base).ptr;
    return value;
}

// Reads the XPMs of assets/ (one character a pixel, colours as #RRGGBB or
// None) into RGBA.
Pixels Decode(const char* const* xpm)
{
    const char* header = xpm[0];
    [[maybe_unused]] const unsigned width = Number(header), height = Number(header);
    const unsigned colours = Number(header);
    assert(width == kSpriteSize && height == kSpriteSize && Number(header) == 1);
    std::array<std::uint32_t, 256> rgba{};  // by character; None stays transparent
    for (unsigned i = 1; i <= colours; ++i) {
        const char* value = std::strstr(xpm[i] + 1, " c ") + 3;
        if (*value++ == '#')
            rgba[static_cast<unsigned char>(xpm[i][0])] = Number(value, 16) << 8 | 0xff;
    }
    Pixels pixels{};
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            const std::uint32_t colour = rgba[static_cast<unsigned char>(xpm[1 + colours + y][x])];
            for (int channel = 0; channel < 4; ++channel)
                pixels[(y * kSpriteSize + x) * 4 + channel] = static_cast<std::uint8_t>(colour >> (24 - 8 * channel));
        }
    }
    return pixels;
}

int Packed(Rgb colour)
{
    return colour.red << 16 | colour.green << 8 | colour.blue;
}

}  // namespace

extern "C" {

// Starts the show; the seed stands for the seconds since midnight, as on
// the desktop.
EMSCRIPTEN_KEEPALIVE void zaffle_start(float seed)
{
    static constexpr std::array<const char* const*, 9> xpms{
        frame0_xpm, frame1_xpm, frame2_xpm, frame3_xpm, frame4_xpm, frame5_xpm, frame6_xpm, frame7_xpm, frame8_xpm};
    for (std::size_t frame = 0; frame < xpms.size(); ++frame)
        sprites[frame] = Decode(xpms[frame]);
    delete show;
    show = new Show(seed);
}

// Runs every tick due by ms milliseconds after the start; returns whether
// anything drawn changed.
EMSCRIPTEN_KEEPALIVE int zaffle_advance(double ms)
{
    const Form1& form = show->form;
    const auto cats = form.cats;
    const FinishLine finish = form.Finish;
    const MessageLabel label = form.lblWinMessage;
    show->clock.runUntil(static_cast<std::int64_t>(std::floor(ms)));
    return !(cats == form.cats && finish == form.Finish && label == form.lblWinMessage);
}

// When the next tick falls due, in milliseconds after the start;
// infinity once no timer is left.
EMSCRIPTEN_KEEPALIVE double zaffle_next_due()
{
    const std::int64_t due = show->clock.nextDue();
    return due < 0 ? HUGE_VAL : static_cast<double>(due);
}

// What the page draws, back to front: the message, the cats, the line.
EMSCRIPTEN_KEEPALIVE const char* zaffle_text()
{
    const MessageLabel& label = show->form.lblWinMessage;
    return label.visible ? label.text.c_str() : "";
}
EMSCRIPTEN_KEEPALIVE const char* zaffle_announced() { return show->form.lblWinMessage.text.c_str(); }
EMSCRIPTEN_KEEPALIVE double zaffle_text_points() { return show->form.lblWinMessage.pointSize; }
// -1 for the default text colour.
EMSCRIPTEN_KEEPALIVE int zaffle_text_colour()
{
    const auto& colour = show->form.lblWinMessage.colour;
    return colour ? Packed(*colour) : -1;
}
// The box the message is drawn in (and clipped to): 0 left, 1 top, 2 width, 3 height.
EMSCRIPTEN_KEEPALIVE int zaffle_text_box(int i)
{
    const MessageLabel& label = show->form.lblWinMessage;
    return std::array{label.left, label.top, label.width, label.height}[i];
}
// Cat i (0 to 3): 0 left, 1 top, 2 frame. The picture stands at the
// nearest whole pixel, as on the desktop.
EMSCRIPTEN_KEEPALIVE int zaffle_cat(int i, int what)
{
    const CatPicture& cat = show->form.cats[i];
    return std::array{static_cast<int>(std::lround(cat.Left)), cat.top, cat.frame}[what];
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zaffle_sprite(int frame) { return sprites[frame].data(); }
// The finish line as a rectangle: 0 left, 1 top, 2 width, 3 height, 4 colour.
EMSCRIPTEN_KEEPALIVE int zaffle_finish(int what)
{
    const FinishLine& line = show->form.Finish;
    return std::array{line.x - line.width / 2, line.top, line.width, line.bottom - line.top, Packed(line.colour)}[what];
}
}
