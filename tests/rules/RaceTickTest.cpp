// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"
#include "SceneExpectations.h"
#include "ScriptedDraws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The float nearest to left + r * 20, ties to even, worked out apart from
// the tick: in whole units of 2^-24 both are exact integers, and converting
// their exact sum to float is the one rounding. A value that is no whole
// number of units gives NaN, which no position equals.
float NearestToStep(float left, float r)
{
    constexpr double kUnitsPerPixel = 0x1p24;
    const double leftUnits = left * kUnitsPerPixel;
    const double rUnits = r * kUnitsPerPixel;
    if (leftUnits != std::floor(leftUnits) || rUnits != std::floor(rUnits))
        return std::numeric_limits<float>::quiet_NaN();
    const auto units = static_cast<std::int64_t>(leftUnits) + 20 * static_cast<std::int64_t>(rUnits);
    return static_cast<float>(units) / static_cast<float>(kUnitsPerPixel);
}

// A step from Left 8 that rounding twice (the product to float, then the
// sum) gets one float step wrong, found by a search over the draws k * 2^-24.
constexpr float kStepFromEight = 0x667991p-24f;  // 8 + 20r = 16.00584984: 16.0058498, twice 16.0058479

// Where a cat wins: once its Left passes the line's x.
const float kLine = static_cast<float>(StartOfTheShow().Finish.x);

// A draw that takes a cat from 19.75 px before the line just past it, where
// rounding twice would stand it on the line: the first of the draws
// k * 2^-24 above 19.75 / 20 that does so. NaN when there is none.
float DrawJustPastTheLine()
{
    const float left = kLine - 19.75f;
    for (std::int64_t k = 0xfccccd; k < 0x1000000; ++k) {
        const float r = std::ldexp(static_cast<float>(k), -24);
        if (left + r * 20.0f == kLine && NearestToStep(left, r) > kLine)
            return r;
    }
    return std::numeric_limits<float>::quiet_NaN();
}
const float kStepPastTheLine = DrawJustPastTheLine();

const float kStart = StartOfTheShow().imgCat(1).Left;

// The chosen cat's state before and after one race tick; every other part
// of the scene must stay as it was.
struct RaceCase {
    const char* name;
    std::vector<float> draws;
    CatNumber cat;
    std::int16_t pauseBefore;
    SpriteFrame frameBefore;
    float leftBefore;
    std::int16_t pauseAfter;
    SpriteFrame frameAfter;
    float leftAfter;
    bool wins;
};

const RaceCase kRaceCases[] = {
    // name                           draws                                  cat pause frame left   pause frame left     wins
    {"FirstRunLeavesStartFrame",      {0.0f, 0.5f, 0.5f},                    1,  0,    kStartFrame, kStart, 0, 0,  kStart + 10, false},
    {"RunningFramesAlternate",        {0.2499999f, 0.5f, 0.25f},             1,  0,    0,    18.0f, 0,    1,    23.0f,   false},
    {"ChoiceOfCatTwo",                {0.25f, 0.5f, 0.0f},                   2,  0,    1,    8.0f,  0,    0,    8.0f,    false},
    {"ChoiceOfCatFourAtTheTop",       {0.99999994f, 0.5f, 0.99999994f},      4,  0,    2,    8.0f,  0,    0,    NearestToStep(8.0f, 0.99999994f), false},
    {"PauseTestAtExactlyOneTenthRuns",{0.5f, 0.1f, 0.25f},                   3,  0,    2,    8.0f,  0,    0,    13.0f,   false},
    {"ShortestScratchActsAtOnce",     {0.5f, 0.09999999f, 0.0f, 0.5f},       3,  0,    0,    40.0f, 3,    4,    40.0f,   false},
    {"LongestNap",                    {0.75f, 0.0f, 0.99999994f, 0.4999999f},4,  0,    1,    40.0f, -8,   6,    40.0f,   false},
    {"NewPauseReplacesARunningNap",   {0.0f, 0.05f, 0.5f, 0.5f},             1,  -3,   6,    60.0f, 6,    4,    60.0f,   false},
    {"ScratchContinues",              {0.0f, 0.5f},                          1,  2,    4,    60.0f, 1,    5,    60.0f,   false},
    {"NapContinues",                  {0.5f, 0.5f},                          3,  -2,   7,    60.0f, -1,   6,    60.0f,   false},
    {"LastNapTurnStillNaps",          {0.5f, 0.5f},                          3,  -1,   6,    60.0f, 0,    7,    60.0f,   false},
    {"StepLandingOnTheLineDoesNotWin",{0.0f, 0.5f, 0.5f},                    1,  0,    1,    kLine - 10, 0, 0,   kLine,   false},
    {"StepPastTheLineWins",           {0.75f, 0.5f, 0.5001f},                4,  0,    0,    kLine - 10, 0, 8,   NearestToStep(kLine - 10, 0.5001f), true},
    {"StepIsRoundedOnce",             {0.0f, 0.5f, kStepFromEight},          1,  0,    0,    8.0f,  0,    1,    NearestToStep(8.0f, kStepFromEight), false},
    {"StepJustPastTheLineWins",       {0.0f, 0.5f, kStepPastTheLine},        1,  0,    1,    kLine - 19.75f, 0, 8, NearestToStep(kLine - 19.75f, kStepPastTheLine), true},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const RaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class RaceTickTest : public testing::TestWithParam<RaceCase> {};

TEST_P(RaceTickTest, ChangesOnlyTheChosenCat)
{
    const RaceCase& c = GetParam();
    ScriptedDraws draws;
    Form1 form{draws.source()};
    form.pauseCount[c.cat] = c.pauseBefore;
    form.imgCat(c.cat).frame = c.frameBefore;
    form.imgCat(c.cat).Left = c.leftBefore;

    Form1 expected = form;
    expected.currentCat = c.cat;
    expected.pauseCount[c.cat] = c.pauseAfter;
    expected.imgCat(c.cat).frame = c.frameAfter;
    expected.imgCat(c.cat).Left = c.leftAfter;
    if (c.wins) {
        expected.Timer(1).enabled = false;
        expected.Timer(2).enabled = true;
        expected.lblWinMessage.text = MessageText(c.cat, kWins);
    }

    draws.add(c.draws);
    RaceTick(form);

    ExpectSameScene(form, expected);
    EXPECT_EQ(draws.left(), 0u) << "the tick drew fewer values than scripted";
}

INSTANTIATE_TEST_SUITE_P(Turns, RaceTickTest, testing::ValuesIn(kRaceCases),
    [](const testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.name); });

// The table's two rounding cases stay cases where rounding twice differs.
TEST(RaceStepRoundingTest, TheTableHoldsStepsThatRoundingTwiceGetsWrong)
{
    EXPECT_NE(8.0f + kStepFromEight * 20.0f, NearestToStep(8.0f, kStepFromEight));
    const float left = kLine - 19.75f;
    ASSERT_FALSE(std::isnan(kStepPastTheLine)) << "no draw takes a cat from " << left << " just past the line at "
                                               << kLine << " where rounding twice stands it on the line";
    EXPECT_EQ(left + kStepPastTheLine * 20.0f, kLine) << "rounded twice, the step would stand on the line";
    EXPECT_GT(NearestToStep(left, kStepPastTheLine), kLine);
    EXPECT_EQ(NearestToStep(8.0f, 0.5f), 18.0f);
}

// A scratch of four takes cat 1's next four turns and a nap of five cat 2's
// next five, each counted down on its own cat's turns only; the turn after
// the last, each runs one ordinary step from the start.
TEST(RaceTickPauseTest, TwoCatsPausingAtOnceEachCountDownTheirOwnPause)
{
    ScriptedDraws draws;
    Form1 form{draws.source()};
    struct Turn {
        std::vector<float> draws;
        std::int16_t scratchLeft;  // cat 1's count after the turn
        std::int16_t napLeft;      // cat 2's
    };
    const Turn turns[] = {
        {{0.0f, 0.01f, 0.0f, 0.9f}, 3, 0},   // cat 1 draws a scratch of 4
        {{0.25f, 0.01f, 0.2f, 0.1f}, 3, -4}, // cat 2 draws a nap of 5
        {{0.0f, 0.5f}, 2, -4},               // cat 1 scratches on
        {{0.5f, 0.5f, 0.5f}, 2, -4},         // cat 3 runs between them
        {{0.25f, 0.5f}, 2, -3},              // cat 2 naps on
        {{0.25f, 0.5f}, 2, -2},
        {{0.0f, 0.5f}, 1, -2},
        {{0.0f, 0.5f}, 0, -2},               // cat 1's last scratching turn
        {{0.0f, 0.5f, 0.5f}, 0, -2},         // cat 1 runs again; cat 2 still naps
        {{0.25f, 0.5f}, 0, -1},
        {{0.25f, 0.5f}, 0, 0},               // cat 2's last nap turn
        {{0.25f, 0.5f, 0.5f}, 0, 0},         // and it runs
    };
    for (const Turn& turn : turns) {
        draws.add(turn.draws);
        RaceTick(form);
        EXPECT_EQ(form.pauseCount[1], turn.scratchLeft) << "after " << draws.used() << " draws";
        EXPECT_EQ(form.pauseCount[2], turn.napLeft) << "after " << draws.used() << " draws";
    }
    EXPECT_EQ(form.imgCat(1).Left, kStart + 10) << "a pausing cat moved";
    EXPECT_EQ(form.imgCat(1).frame, 0);
    EXPECT_EQ(form.imgCat(2).Left, kStart + 10) << "a pausing cat moved";
    EXPECT_EQ(form.imgCat(2).frame, 0);
    EXPECT_EQ(form.imgCat(3).Left, kStart + 10);
    EXPECT_EQ(form.pauseCount[3], 0);
    EXPECT_EQ(draws.left(), 0u);
}

}  // namespace
