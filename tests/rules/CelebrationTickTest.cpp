// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"
#include "SceneExpectations.h"
#include "ScriptedDraws.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One tick of the celebration: the blink count before it, the values the scripted source hands out
// in order, and the scene the tick must leave.
struct CelebrationCase {
    const char* name;
    std::int16_t blinkBefore;
    // The cases pair three values with the line colour, each draw times 255 (0.2 gives 51), and,
    // when the message shows, one for its size and three for its colour.
    std::vector<float> draws;
    Rgb lineColour;
    bool shown;
    std::optional<double> pointSize;  // when shown
    std::optional<Rgb> textColour;  // when shown
    bool ends;
};

// Sits at the top of the draw range without reaching 1; the table pairs it with size 49, as 0 with
// 10 and 0.5 with 30.
constexpr float kTop = 0.99999994f;  // the largest draw below 1

// Colours from draws that need no rounding: that is Form1Test's.
const CelebrationCase kCelebrationCases[] = {
    {"FirstTickHidesTheMessage", 0, {0.0f, 0.2f, 0.6f}, {0, 51, 153}, false, std::nullopt, std::nullopt, false},
    {"SecondTickShowsItInTheSmallestSize", 1, {0.2f, 0.4f, 0.6f, 0.0f, 1.0f / 255, 0.0f, 0.0f},
        {51, 102, 153}, true, 10, Rgb{1, 0, 0}, false},
    {"LargestSize", 3, {0.0f, 0.0f, 0.0f, kTop, 0.4f, 0.4f, 0.4f}, {0, 0, 0}, true, 49, Rgb{102, 102, 102}, false},
    {"NextToLastTickHidesWithoutEnding", kCelebrationBlinks - 2, {0.4f, 0.4f, 0.4f}, {102, 102, 102}, false,
        std::nullopt, std::nullopt, false},
    {"LastTickShowsAndEnds", kCelebrationBlinks - 1, {0.8f, 0.8f, 0.8f, 0.5f, 0.0f, 0.8f, 0.0f}, {204, 204, 204}, true, 30,
        Rgb{0, 204, 0}, true},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const CelebrationCase& c, std::ostream* os)
{
    *os << c.name;
}

class CelebrationTickTest : public testing::TestWithParam<CelebrationCase> {};

TEST_P(CelebrationTickTest, FlashesTheLineAndBlinksTheMessage)
{
    const CelebrationCase& c = GetParam();
    ScriptedDraws draws;
    Form1 form{draws.source()};
    // The state at the win: cat 2 won past the line, showing its startled frame.
    form.Timer(1).enabled = false;
    form.Timer(2).enabled = true;
    form.currentCat = 2;
    form.imgCat(2).Left = static_cast<float>(form.Finish.x) + 7.5f;
    form.imgCat(2).frame = 8;
    form.imgCat(3).Left = 300.0f;
    form.lblWinMessage.text = MessageText(2, kWins);
    form.blinkCount = c.blinkBefore;

    // A copy, so every field not set below must come out of the tick unchanged.
    Form1 expected = form;
    expected.blinkCount = static_cast<std::int16_t>(c.blinkBefore + 1);
    expected.Finish.colour = c.lineColour;
    expected.lblWinMessage.visible = c.shown;
    if (c.shown) {
        expected.lblWinMessage.pointSize = *c.pointSize;
        expected.lblWinMessage.colour = c.textColour;
    }
    // On the last blink, timer 2 hands over to timer 3 and cat 2 goes back to frame 0 at the left
    // edge.
    if (c.ends) {
        expected.Timer(2).enabled = false;
        expected.Timer(3).enabled = true;
        expected.imgCat(2).frame = 0;
        expected.imgCat(2).Left = 0.0f;
    }

    draws.add(c.draws);
    CelebrationTick(form);

    ExpectSameScene(form, expected);
    // ExpectSameScene cannot tell that scripted values went unread; this catches a tick that draws
    // fewer.
    EXPECT_EQ(draws.left(), 0u) << "the tick drew fewer values than scripted";
}

// Each instance takes its case's name, which must stay a valid test name.
INSTANTIATE_TEST_SUITE_P(Blinks, CelebrationTickTest, testing::ValuesIn(kCelebrationCases),
    [](const testing::TestParamInfo<CelebrationCase>& info) { return std::string(info.param.name); });

}  // namespace
