// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The show for the web page: the rules of scene/ and phases/, run by their
// simulated clock, which the page drives from real time, and the state the
// page's few lines of JavaScript draw. Nothing of the race is decided here.
#include "assets/Sprites.h"
#include "phases/SimulatedClock.h"
#include "scene/Form1.h"
#include "scene/RandomSequence.h"
#include "scene/SceneChanges.h"
#include "scene/SceneRects.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// The seeded show and the clock that runs it.
struct Show {
    explicit Show(float seed) : form{RandomSequence(seed)} { MarkShown(shown, form); }
    Show(const Show&) = delete;
    Show& operator=(const Show&) = delete;

    Form1 form;
    SimulatedClock clock{form};
    // What the page drew last, and what differs from it since.
    ShownScene shown;
    SceneChanges changes;
};

Show* show = nullptr;

std::array<SpriteRgba, 9> sprites;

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
    for (std::size_t frame = 0; frame < sprites.size(); ++frame)
        sprites[frame] = DecodeSprite(static_cast<SpriteFrame>(frame));
    delete show;
    show = new Show(seed);
}

// Runs every tick due by ms milliseconds after the start; returns how many
// rectangles of the scene the page must repaint (zaffle_changed).
EMSCRIPTEN_KEEPALIVE int zaffle_advance(double ms)
{
    show->clock.runUntil(static_cast<std::int64_t>(std::floor(ms)));
    show->changes = ChangesToShow(show->shown, show->form);
    MarkShown(show->shown, show->form);
    return show->changes.count;
}

// Rectangle i of what the last advance changed, in the scene's pixels:
// 0 left, 1 top, 2 width, 3 height.
EMSCRIPTEN_KEEPALIVE int zaffle_changed(int i, int what)
{
    const PixelRect area = show->changes.rects[i];
    return std::array{area.left, area.top, area.width, area.height}[what];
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
    const PixelRect box = MessageLabelRect(show->form.lblWinMessage);
    return std::array{box.left, box.top, box.width, box.height}[i];
}
// Cat i (0 to 3): 0 left, 1 top, 2 frame.
EMSCRIPTEN_KEEPALIVE int zaffle_cat(int i, int what)
{
    const CatPicture& cat = show->form.cats[i];
    const PixelRect at = CatPictureRect(cat);
    return std::array{at.left, at.top, cat.frame}[what];
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zaffle_sprite(int frame) { return sprites[frame].data(); }
EMSCRIPTEN_KEEPALIVE int zaffle_sprite_size() { return kSpriteSize; }
// The client area: 0 width, 1 height.
EMSCRIPTEN_KEEPALIVE int zaffle_size(int what) { return std::array{Form1::clientWidth, Form1::clientHeight}[what]; }
// The finish line as a rectangle: 0 left, 1 top, 2 width, 3 height, 4 colour.
EMSCRIPTEN_KEEPALIVE int zaffle_finish(int what)
{
    const PixelRect line = FinishLineRect(show->form.Finish);
    return std::array{line.left, line.top, line.width, line.height, Packed(show->form.Finish.colour)}[what];
}
}
