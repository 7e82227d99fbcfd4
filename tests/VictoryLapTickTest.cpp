// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"
#include "SceneExpectations.h"
#include "ScriptedDraws.h"

#include <gtest/gtest.h>

namespace {

// One tick of the victory laps: the winner's speed, frame and x before the tick, what they must be
// after it, and whether the tick tires the winner.
struct LapCase {
    const char* name;
    std::int16_t speedBefore;
    SpriteFrame frameBefore;
    float leftBefore;
    std::int16_t speedAfter;
    SpriteFrame frameAfter;
    float leftAfter;
    bool tired;
};

// Each row traces one rule. The first tick sets speed 12, and frames alternate between 1 and 0.
// 528 + 12 = 540 stays short of the line, while 540 + 12 crosses back to x 0 at speed 16. 512 + 32
// lands exactly on 544 without crossing. 528 + 48 = 576 on the tenth lap tires the winner in
// place.
const LapCase kLapCases[] = {
    // name                            speed frame left    speed frame left    tired
    {"FirstTickSetsSpeedTwelve",       0,    0,    0.0f,   12,   1,    12.0f,  false},
    {"RunningFramesAlternate",         12,   1,    12.0f,  12,   0,    24.0f,  false},
    {"FortyFifthStepStopsShortAt540",  12,   0,    528.0f, 12,   1,    540.0f, false},
    {"CrossingStartsAFasterLap",       12,   1,    540.0f, 16,   0,    0.0f,   false},
    {"StandingOnTheLineIsNoCrossing",  32,   0,    512.0f, 32,   1,    544.0f, false},
    {"NinthCrossingStillLaps",         44,   1,    528.0f, 48,   0,    0.0f,   false},
    {"TenthCrossingTiresTheWinner",    48,   0,    528.0f, 52,   1,    576.0f, true},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LapCase& c, std::ostream* os)
{
    *os << c.name;
}

class VictoryLapTickTest : public testing::TestWithParam<LapCase> {};

TEST_P(VictoryLapTickTest, MovesOnlyTheWinnerAndDrawsNothing)
{
    const LapCase& c = GetParam();
    ScriptedDraws draws;  // empty: any draw fails the test
    Form1 form{draws.source()};
    // Only timer 3 runs, as in the laps phase. The other fields get distinct values, so any change
    // to them shows in the comparison.
    form.Timer(1).enabled = false;
    form.Timer(3).enabled = true;
    form.currentCat = 4;
    form.blinkCount = 20;
    form.Finish.colour = {10, 20, 30};
    form.lblWinMessage = {.text = MessageText(4, kWins), .pointSize = 33, .colour = Rgb{1, 2, 3}};
    // Cat 1 stands elsewhere, so a tick that moved any cat but currentCat would be caught.
    form.imgCat(1).Left = 400.0f;
    form.lapSpeed = c.speedBefore;
    form.imgCat(4).frame = c.frameBefore;
    form.imgCat(4).Left = c.leftBefore;

    Form1 expected = form;
    expected.lapSpeed = c.speedAfter;
    expected.imgCat(4).frame = c.frameAfter;
    expected.imgCat(4).Left = c.leftAfter;
    // Only the tenth crossing hands over to timer 4 and switches the message to the tired text;
    // its size and colour stay.
    if (c.tired) {
        expected.Timer(3).enabled = false;
        expected.Timer(4).enabled = true;
        expected.lblWinMessage.text = MessageText(4, kTired);
    }

    VictoryLapTick(form);

    // The whole form is compared, so every field the tick must not touch has to come out
    // unchanged.
    ExpectSameScene(form, expected);
    EXPECT_EQ(draws.used(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Steps, VictoryLapTickTest, testing::ValuesIn(kLapCases),
    [](const testing::TestParamInfo<LapCase>& info) { return std::string(info.param.name); });

}  // namespace
