// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "scene/Form1.h"

#include <gtest/gtest.h>

#include <string>

// The message for cat n in the scene's own words (kMessageStart, kWins,
// kTired), so that a test holds the label to them whatever they say.
inline std::string MessageText(int n, const char* ending)
{
    return kMessageStart + std::to_string(n) + ending;
}

// Checks every part of two scenes, so a tick that changes more than it
// should is caught, whatever it touched.
inline void ExpectSameScene(const Form1& actual, const Form1& expected)
{
    for (CatNumber n = 1; n <= kCatCount; ++n) {
        EXPECT_EQ(actual.imgCat(n).Left, expected.imgCat(n).Left) << "cat " << n;
        EXPECT_EQ(actual.imgCat(n).frame, expected.imgCat(n).frame) << "cat " << n;
        EXPECT_EQ(actual.imgCat(n).top, expected.imgCat(n).top) << "cat " << n;
        EXPECT_EQ(actual.pauseCount[n], expected.pauseCount[n]) << "cat " << n;
    }
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(actual.Timer(t).enabled, expected.Timer(t).enabled) << "Timer" << t;
        EXPECT_EQ(actual.Timer(t).interval, expected.Timer(t).interval) << "Timer" << t;
    }
    EXPECT_TRUE(actual.Finish == expected.Finish) << "the finish line changed";
    EXPECT_EQ(actual.lblWinMessage.text, expected.lblWinMessage.text);
    EXPECT_EQ(actual.lblWinMessage.pointSize, expected.lblWinMessage.pointSize);
    EXPECT_EQ(actual.lblWinMessage.colour.has_value(), expected.lblWinMessage.colour.has_value());
    EXPECT_TRUE(actual.lblWinMessage == expected.lblWinMessage) << "the message label differs";
    EXPECT_EQ(actual.currentCat, expected.currentCat);
    EXPECT_EQ(actual.blinkCount, expected.blinkCount);
    EXPECT_EQ(actual.lapSpeed, expected.lapSpeed);
}
