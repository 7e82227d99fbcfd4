// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Printers.h"
#include "phases/Phases.h"
#include "scene/Form1.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The message for cat n in the scene's own words (kMessageStart, kWins,
// kTired), so that a test holds the label to them whatever they say.
inline std::string MessageText(int n, const char* ending)
{
    return kMessageStart + std::to_string(n) + ending;
}

// The scene as the program starts it; its draws are never asked for.
inline Form1 StartOfTheShow()
{
    return Form1([] { return 0.0f; });
}

// The fewest race ticks that win, by the rules' own reckoning: cat 1 takes
// every turn and each time its longest step.
inline std::int64_t FewestRaceTicks()
{
    // A turn draws the cat, a chance of a pause, then the step.
    constexpr std::array<float, 3> kTurn{0.0f, 0.99999994f, 0.99999994f};
    std::size_t draw = 0;
    Form1 form([&draw, kTurn] { return kTurn[draw++ % kTurn.size()]; });
    std::int64_t ticks = 0;
    while (form.Timer(1).enabled && ticks < 1'000'000) {
        RaceTick(form);
        ++ticks;
    }
    return ticks;
}

// The speed of each victory lap, first to last, as the rules set them.
inline std::vector<int> LapSpeeds()
{
    std::vector<int> speeds;
    for (int lap = 0; lap < kVictoryLaps; ++lap)
        speeds.push_back(kFirstLapSpeed + lap * kLapSpeedUp);
    return speeds;
}

// The ticks a lap at speed takes from x 0 until the winner passes lineX:
// one more than it takes to reach the line, or to stand on it.
inline int LapTicks(int speed, int lineX)
{
    return lineX / speed + 1;
}

inline int AllLapTicks(int lineX)
{
    int ticks = 0;
    for (const int speed : LapSpeeds())
        ticks += LapTicks(speed, lineX);
    return ticks;
}

// Checks every part of two scenes, so a tick that changes more than it
// should is caught, whatever it touched.
inline void ExpectSameScene(const Form1& actual, const Form1& expected)
{
    for (CatNumber n = 1; n <= kCatCount; ++n) {
        EXPECT_EQ(actual.imgCat(n), expected.imgCat(n)) << "cat " << n;
        EXPECT_EQ(actual.pauseCount[n], expected.pauseCount[n]) << "cat " << n << "'s pause";
    }
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(actual.Timer(t), expected.Timer(t)) << "Timer" << t;
    EXPECT_EQ(actual.Finish, expected.Finish);
    EXPECT_EQ(actual.lblWinMessage, expected.lblWinMessage);
    EXPECT_EQ(actual.currentCat, expected.currentCat);
    EXPECT_EQ(actual.blinkCount, expected.blinkCount);
    EXPECT_EQ(actual.lapSpeed, expected.lapSpeed);
}
