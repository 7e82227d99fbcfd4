// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"
#include "SceneExpectations.h"
#include "ScriptedDraws.h"

#include <gtest/gtest.h>

namespace {

// One tick of the victory laps, as the winner's lap speed, frame and Left before and after it, and
// whether that tick tires the winner and ends the laps; a speed of 0 before means no lap has begun
// yet.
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

// Where the winner crosses: once its Left passes the line's x.
const int kLine = StartOfTheShow().Finish.x;
// The farthest a lap at speed takes the winner without passing the line.
float LastStepBeforeTheLine(int speed)
{
    // Integer division floors to the last multiple of speed not past the line: with the line at
    // 544 and speed 12, 544 / 12 = 45 and 45 * 12 = 540, so the next step, to 552, crosses. At
    // speed 16 the multiple is 544 itself, the line, which is why standing there is no crossing.
    return static_cast<float>(kLine / speed * speed);
}
constexpr int kFirst = kFirstLapSpeed;
constexpr int kLast = kLastLapSpeed;
constexpr int kUp = kLapSpeedUp;

// A crossing sets Left back to 0 and raises the speed by kUp, except at kLast, where Left keeps
// the step past the line and the winner is tired.
const LapCase kLapCases[] = {
    // name                              speed        frame left                                   speed       frame left                                        tired
    {"FirstTickSetsTheFirstSpeed",       0,           0,    0.0f,                                  kFirst,     1,    kFirst,                                     false},
    {"RunningFramesAlternate",           kFirst,      1,    kFirst,                                kFirst,     0,    2 * kFirst,                                 false},
    {"LastStepBeforeTheLineStopsShort",  kFirst,      0,    LastStepBeforeTheLine(kFirst) - kFirst, kFirst,    1,    LastStepBeforeTheLine(kFirst),              false},
    {"CrossingStartsAFasterLap",         kFirst,      1,    LastStepBeforeTheLine(kFirst),         kFirst + kUp, 0,  0.0f,                                       false},
    {"StandingOnTheLineIsNoCrossing",    kFirst + kUp, 0,   static_cast<float>(kLine - kFirst - kUp), kFirst + kUp, 1, static_cast<float>(kLine),                  false},
    {"NextToLastCrossingStillLaps",      kLast - kUp, 1,    LastStepBeforeTheLine(kLast - kUp),    kLast,      0,    0.0f,                                       false},
    {"LastCrossingTiresTheWinner",       kLast,       0,    LastStepBeforeTheLine(kLast),          kLast + kUp, 1,   LastStepBeforeTheLine(kLast) + kLast,       true},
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
    // A scene mid-laps: only timer 3 enabled, cat 4 the winner after a whole celebration, with a
    // colour, message and loser position the tick must leave alone.
    form.Timer(1).enabled = false;
    form.Timer(3).enabled = true;
    form.currentCat = 4;
    form.blinkCount = kCelebrationBlinks;
    form.Finish.colour = {10, 20, 30};
    form.lblWinMessage = {.text = MessageText(4, kWins), .pointSize = 33, .colour = Rgb{1, 2, 3}};
    form.imgCat(1).Left = 400.0f;
    form.lapSpeed = c.speedBefore;
    form.imgCat(4).frame = c.frameBefore;
    form.imgCat(4).Left = c.leftBefore;

    // A copy of the scene before the tick, so every field a case does not name must come out
    // unchanged.
    Form1 expected = form;
    expected.lapSpeed = c.speedAfter;
    expected.imgCat(4).frame = c.frameAfter;
    expected.imgCat(4).Left = c.leftAfter;
    // Only the last crossing hands over to the finale's timer and changes the message's ending.
    if (c.tired) {
        expected.Timer(3).enabled = false;
        expected.Timer(4).enabled = true;
        expected.lblWinMessage.text = MessageText(4, kTired);
    }

    VictoryLapTick(form);

    ExpectSameScene(form, expected);
    EXPECT_EQ(draws.used(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Steps, VictoryLapTickTest, testing::ValuesIn(kLapCases),
    [](const testing::TestParamInfo<LapCase>& info) { return std::string(info.param.name); });

}  // namespace
