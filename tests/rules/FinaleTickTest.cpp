// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"
#include "SceneExpectations.h"
#include "ScriptedDraws.h"

#include <gtest/gtest.h>

namespace {

// One finale tick as a table row: the winner's frame and the finale timer's interval before the
// tick, and what both must be after it.
struct FinaleCase {
    const char* name;
    SpriteFrame frameBefore;
    std::int32_t intervalBefore;
    SpriteFrame frameAfter;
    std::int32_t intervalAfter;
};

constexpr std::int32_t kMax = kLongestTimerInterval;
constexpr std::int32_t kStep = kFinaleSlowing;
// The finale's first interval, as the scene starts its timer.
const std::int32_t kFirst = StartOfTheShow().Timer(4).interval;

// Frames go from 1 to 6 and then alternate between 6 and 7. The interval grows by kStep until it
// reaches kMax, then stays there. Worked: from kMax - kStep + 1 a whole step would give kMax + 1,
// so the tick stops at kMax; from kMax - kStep - 1 the whole step still fits and gives kMax - 1.
const FinaleCase kFinaleCases[] = {
    {"FirstTickFallsAsleep", 1, kFirst, 6, kFirst + kStep},
    {"SleepingFramesAlternate", 6, kFirst + kStep, 7, kFirst + 2 * kStep},
    {"AndBack", 7, kFirst + 2 * kStep, 6, kFirst + 3 * kStep},
    {"LastFullStepBelowTheBound", 6, kMax - kStep, 7, kMax},
    {"OneBelowTheLastFullStepStepsWhole", 6, kMax - kStep - 1, 7, kMax - 1},
    {"WouldPassTheBoundStopsAtIt", 6, kMax - kStep + 1, 7, kMax},
    {"StaysAtTheBound", 7, kMax, 6, kMax},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const FinaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class FinaleTickTest : public testing::TestWithParam<FinaleCase> {};

TEST_P(FinaleTickTest, SlowsTheSleepAndRecoloursTheMessage)
{
    // The scene as the finale finds it: race timer off, finale timer on, cat 1 the winner standing
    // 16 px past the line, and the tired message in another colour.
    const FinaleCase& c = GetParam();
    ScriptedDraws draws;
    Form1 form{draws.source()};
    form.Timer(1).enabled = false;
    form.Timer(4).enabled = true;
    form.Timer(4).interval = c.intervalBefore;
    form.currentCat = 1;
    form.lapSpeed = kLastLapSpeed + kLapSpeedUp;
    form.lblWinMessage = {.text = MessageText(1, kTired), .pointSize = 21, .colour = Rgb{9, 9, 9}};
    form.imgCat(1).Left = static_cast<float>(form.Finish.x + 16);  // past the line
    form.imgCat(1).frame = c.frameBefore;

    // Only the frame, the interval and the message colour may differ after the tick;
    // ExpectSameScene compares every other part with the scene before.
    Form1 expected = form;
    expected.imgCat(1).frame = c.frameAfter;
    expected.Timer(4).interval = c.intervalAfter;
    expected.lblWinMessage.colour = Rgb{0, 51, 204};

    // One triple of draws for the message colour: 0, 0.2 and 0.8 times 255 are 0, 51 and 204
    // exactly. left() being 0 afterwards shows the tick took all three.
    draws.add({0.0f, 0.2f, 0.8f});  // a colour that needs no rounding (Form1Test's)
    FinaleTick(form);

    ExpectSameScene(form, expected);
    EXPECT_EQ(draws.left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Breaths, FinaleTickTest, testing::ValuesIn(kFinaleCases),
    [](const testing::TestParamInfo<FinaleCase>& info) { return std::string(info.param.name); });

}  // namespace
