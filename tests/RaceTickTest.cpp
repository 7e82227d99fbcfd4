// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"
#include "SceneExpectations.h"
#include "ScriptedDraws.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The chosen cat's state before and after one race tick; every other part
// of the scene must stay as it was.
struct RaceCase {
    // Shown as the parameter in test output and used as the test's own name, so each must be
    // unique and made of letters and digits.
    const char* name;
    // The values the tick draws, in order. In these rows the first picks the cat (0.2499999 gives
    // 1, 0.25 gives 2, 0.75 gives 4), and a running step moves it by its value times 20, as in 8 +
    // 0.5 × 20 = 18.
    std::vector<float> draws;
    CatNumber cat;
    // As the Continues rows expect, a positive count goes down by one each tick and a negative one
    // goes up by one.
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
    {"FirstRunLeavesStartFrame",      {0.0f, 0.5f, 0.5f},                    1,  0,    2,    8.0f,  0,    0,    18.0f,   false},
    {"RunningFramesAlternate",        {0.2499999f, 0.5f, 0.25f},             1,  0,    0,    18.0f, 0,    1,    23.0f,   false},
    {"ChoiceOfCatTwo",                {0.25f, 0.5f, 0.0f},                   2,  0,    1,    8.0f,  0,    0,    8.0f,    false},
    {"ChoiceOfCatFourAtTheTop",       {0.99999994f, 0.5f, 0.99999994f},      4,  0,    2,    8.0f,  0,    0,    8.0f + 0.99999994f * 20.0f, false},
    {"PauseTestAtExactlyOneTenthRuns",{0.5f, 0.1f, 0.25f},                   3,  0,    2,    8.0f,  0,    0,    13.0f,   false},
    {"ShortestScratchActsAtOnce",     {0.5f, 0.09999999f, 0.0f, 0.5f},       3,  0,    0,    40.0f, 3,    4,    40.0f,   false},
    {"LongestNap",                    {0.75f, 0.0f, 0.99999994f, 0.4999999f},4,  0,    1,    40.0f, -8,   6,    40.0f,   false},
    {"NewPauseReplacesARunningNap",   {0.0f, 0.05f, 0.5f, 0.5f},             1,  -3,   6,    60.0f, 6,    4,    60.0f,   false},
    {"ScratchContinues",              {0.0f, 0.5f},                          1,  2,    4,    60.0f, 1,    5,    60.0f,   false},
    {"NapContinues",                  {0.5f, 0.5f},                          3,  -2,   7,    60.0f, -1,   6,    60.0f,   false},
    {"LastNapTurnStillNaps",          {0.5f, 0.5f},                          3,  -1,   6,    60.0f, 0,    7,    60.0f,   false},
    {"StepLandingOnTheLineDoesNotWin",{0.0f, 0.5f, 0.5f},                    1,  0,    1,    534.0f,0,    0,    544.0f,  false},
    {"StepPastTheLineWins",           {0.75f, 0.5f, 0.5001f},                4,  0,    0,    534.0f,0,    8,    534.0f + 0.5001f * 20.0f, true},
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
    // pauseCount is indexed by the cat's own number, 1 to 4.
    form.pauseCount[c.cat] = c.pauseBefore;
    form.imgCat(c.cat).frame = c.frameBefore;
    form.imgCat(c.cat).Left = c.leftBefore;

    // Copied before the tick, so every field the case does not name must come out as it went in.
    Form1 expected = form;
    expected.currentCat = c.cat;
    expected.pauseCount[c.cat] = c.pauseAfter;
    expected.imgCat(c.cat).frame = c.frameAfter;
    expected.imgCat(c.cat).Left = c.leftAfter;
    // A win stops the race timer, starts timer 2 and sets the message; 534 + 0.5 × 20 = 544 lands
    // on the line and does not win, while 0.5001 carries the cat past it.
    if (c.wins) {
        expected.Timer(1).enabled = false;
        expected.Timer(2).enabled = true;
        expected.lblWinMessage.text = "Zaffle " + std::to_string(c.cat) + " wins!";
    }

    // Queued only now and counted at the end, so the tick must take exactly these values.
    draws.add(c.draws);
    RaceTick(form);

    ExpectSameScene(form, expected);
    EXPECT_EQ(draws.left(), 0u) << "the tick drew fewer values than scripted";
}

INSTANTIATE_TEST_SUITE_P(Turns, RaceTickTest, testing::ValuesIn(kRaceCases),
    [](const testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.name); });

TEST(RaceTickPauseTest, APauseOfFourTakesFourTurnsAndTheFifthRuns)
{
    ScriptedDraws draws;
    Form1 form{draws.source()};
    // 0.01 is below the 0.1 that still runs in PauseTestAtExactlyOneTenthRuns, so cat 1 pauses;
    // this first turn already counts, which leaves 3.
    draws.add({0.0f, 0.01f, 0.0f, 0.9f});  // cat 1 draws a scratch of 4
    RaceTick(form);
    EXPECT_EQ(form.pauseCount[1], 3);
    for (int turn = 2; turn <= 4; ++turn) {
        // A pausing turn takes two draws and no step.
        draws.add({0.0f, 0.5f});
        RaceTick(form);
    }
    EXPECT_EQ(form.pauseCount[1], 0);
    EXPECT_EQ(form.imgCat(1).Left, 8.0f) << "a pausing cat moved";
    draws.add({0.0f, 0.5f, 0.5f});
    RaceTick(form);
    EXPECT_EQ(form.imgCat(1).Left, 18.0f);
    EXPECT_EQ(form.imgCat(1).frame, 0);
    EXPECT_EQ(draws.left(), 0u);
}

}  // namespace
