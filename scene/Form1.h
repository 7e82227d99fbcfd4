// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "scene/Rgb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

// The whole show as plain data: what the window draws and the race state the
// phases share. Nothing here knows about a toolkit; the window paints it and
// delivers the ticks of its timers.

using CatNumber = std::int16_t;  // 1 to kCatCount, cat 1 in the top lane
using SpriteFrame = int;         // 0 to 8, see assets/

constexpr int kCatCount = 4;
constexpr int kSpriteSize = 32;
constexpr SpriteFrame kStartFrame = 2;

// The show's rules in numbers, each written here only: the ticks, the
// window, the web page, the tools and the tests read them. Only
// SceneFactsTest states them again, to hold them to the show as it is meant
// to be; DescriptionTest holds what README and the package's texts say to them.
constexpr std::int16_t kCelebrationBlinks = 20;  // Timer2's ticks
constexpr int kVictoryLaps = 10;
constexpr std::int16_t kFirstLapSpeed = 12;  // pixels a tick
constexpr std::int16_t kLapSpeedUp = 4;      // pixels a tick more on each lap
constexpr std::int16_t kLastLapSpeed = kFirstLapSpeed + (kVictoryLaps - 1) * kLapSpeedUp;
constexpr std::int32_t kFinaleSlowing = 10;  // ms more between the finale's ticks

// The message's words around the winner's number: at the win, then when
// the winner is tired.
inline constexpr char kMessageStart[] = "Zaffle ";
inline constexpr char kWins[] = " wins!";
inline constexpr char kTired[] = " tired.";

// The largest interval a timer accepts; the finale's ever slower timer stops
// growing here instead of overflowing.
constexpr std::int32_t kLongestTimerInterval = std::numeric_limits<std::int32_t>::max();

struct CatPicture {
    float Left = 8.0f;
    int top = 0;
    SpriteFrame frame = kStartFrame;

    friend bool operator==(const CatPicture&, const CatPicture&) = default;
};

struct FinishLine {
    int x = 544;  // the line's centre; a cat wins once its Left passes it
    int top = 16;
    int bottom = 368;
    int width = 8;
    Rgb colour{0, 192, 0};

    friend bool operator==(const FinishLine&, const FinishLine&) = default;
};

struct MessageLabel {
    int left = 48;
    int top = 8;
    int width = 553;
    int height = 97;
    std::string text;
    double pointSize = 8.25;
    std::optional<Rgb> colour;  // empty: the desktop's default text colour
    bool visible = true;

    friend bool operator==(const MessageLabel&, const MessageLabel&) = default;
};

struct SceneTimer {
    bool enabled = false;
    std::int32_t interval = 0;  // milliseconds

    friend bool operator==(const SceneTimer&, const SceneTimer&) = default;
};

struct Form1 {
    // Every random draw of the show comes from uniformSource, which must
    // return values in [0, 1); tests hand in a scripted list of draws.
    explicit Form1(std::function<float()> uniformSource);

    CatPicture& imgCat(CatNumber n) { return cats[n - 1]; }
    const CatPicture& imgCat(CatNumber n) const { return cats[n - 1]; }
    SceneTimer& Timer(int number) { return timers[number - 1]; }
    const SceneTimer& Timer(int number) const { return timers[number - 1]; }

    // The window's client area. Nothing in it moves when the window is resized.
    static constexpr int clientWidth = 632;
    static constexpr int clientHeight = 375;

    std::array<CatPicture, kCatCount> cats{{{8.0f, 72}, {8.0f, 152}, {8.0f, 232}, {8.0f, 312}}};
    FinishLine Finish;
    MessageLabel lblWinMessage;
    std::array<SceneTimer, 4> timers{{{true, 50}, {false, 400}, {false, 100}, {false, 200}}};

    CatNumber currentCat = 0;                    // the latest chosen cat, then the winner
    std::array<std::int16_t, 5> pauseCount{};    // by CatNumber; index 0 unused
    std::int16_t blinkCount = 0;
    std::int16_t lapSpeed = 0;

    std::function<float()> uniformSource;
};

// Shows frame a + 1 on cat n if it shows frame a, and frame a otherwise.
void ToggleFrame(Form1& form, CatNumber n, SpriteFrame a);

// Red, green and blue from three successive draws, each draw * 255 rounded
// to the nearest integer, ties to even.
Rgb RandomColor(Form1& form);

float DrawUniform(Form1& form);

// floor(DrawUniform * scale + offset), formed in double precision.
int DrawWhole(Form1& form, double scale, double offset);

// kMessageStart, n and ending, whole whatever their length; without
// allocating while they fit the string's own buffer.
void SetMessage(MessageLabel& label, CatNumber n, const char* ending);
