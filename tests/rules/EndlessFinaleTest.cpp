// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The finale never ends: millions of ticks in simulated time, and a run up to
// the longest timer interval, where the slowing stops instead of overflowing.
#include "phases/SimulatedClock.h"
#include "scene/Form1.h"
#include "scene/RandomSequence.h"
#include "SceneExpectations.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A real show, run in simulated time up to the tired message.
Form1 ShowAtItsFinale()
{
    Form1 form{RandomSequence(12345.7f)};
    SimulatedClock clock(form);
    while (!form.Timer(4).enabled && clock.step() != 0) {
    }
    return form;
}

class EndlessFinaleTest : public testing::Test {
protected:
    // What the finale began with, but what a finale tick may change: the
    // winner's frame, the message colour and the finale's interval.
    Form1 asBeganBut(const Form1& now) const
    {
        Form1 expected = began;
        const CatNumber winner = began.currentCat;
        expected.imgCat(winner).frame = now.imgCat(winner).frame;
        expected.lblWinMessage.colour = now.lblWinMessage.colour;
        expected.Timer(4).interval = now.Timer(4).interval;
        return expected;
    }

    Form1 form = ShowAtItsFinale();
    const Form1 began = form;
};

TEST_F(EndlessFinaleTest, TenMillionTicksSlowTheSleepByAStepEach)
{
    const std::int64_t first = StartOfTheShow().Timer(4).interval;
    constexpr std::int64_t kStep = kFinaleSlowing;
    ASSERT_TRUE(form.Timer(4).enabled);
    ASSERT_EQ(form.Timer(4).interval, first);
    ASSERT_EQ(form.lblWinMessage.text, MessageText(form.currentCat, kTired));
    const CatNumber winner = form.currentCat;

    constexpr std::int64_t kTicks = 10'000'000;
    SimulatedClock clock(form);
    std::int64_t firstWrongTick = 0;
    for (std::int64_t tick = 1; tick <= kTicks && firstWrongTick == 0; ++tick) {
        const bool right = clock.step() == 4 && form.Timer(4).interval == first + kStep * tick
            && form.imgCat(winner).frame == (tick % 2 == 1 ? 6 : 7) && form.lblWinMessage.colour.has_value();
        firstWrongTick = right ? 0 : tick;
    }
    ASSERT_EQ(firstWrongTick, 0) << "interval " << form.Timer(4).interval << ", frame " << form.imgCat(winner).frame;

    EXPECT_EQ(form.Timer(4).interval, first + kStep * kTicks);
    // Tick t comes first + step (t - 1) ms after the one before:
    // first n + step n (n - 1) / 2 in all.
    EXPECT_EQ(clock.now(), first * kTicks + kStep * kTicks * (kTicks - 1) / 2);
    ExpectSameScene(form, asBeganBut(form));
}

TEST_F(EndlessFinaleTest, AFewTicksBelowTheLongestIntervalItReachesItAndStaysThere)
{
    // Five whole steps below the bound and part of a step more: the sixth
    // step would pass it.
    constexpr std::int32_t kPart = (kFinaleSlowing + 1) / 2;
    constexpr std::int32_t kStart = kLongestTimerInterval - 5 * kFinaleSlowing - kPart;
    form.Timer(4).interval = kStart;
    SimulatedClock clock(form);

    std::int64_t wentBefore = 0;
    std::int32_t intervalBefore = kStart;
    for (int tick = 1; tick <= 1000; ++tick) {
        ASSERT_EQ(clock.step(), 4);
        // The clock waited exactly the interval the tick before had set.
        ASSERT_EQ(clock.now() - wentBefore, intervalBefore) << "tick " << tick;
        wentBefore = clock.now();
        const std::int32_t interval = form.Timer(4).interval;
        const std::int32_t wanted = tick <= 5 ? kStart + kFinaleSlowing * tick : kLongestTimerInterval;
        ASSERT_EQ(interval, wanted) << "tick " << tick;
        intervalBefore = interval;
    }
    ExpectSameScene(form, asBeganBut(form));
}

}  // namespace
