// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// No tick of any phase allocates: a show left open for weeks must not touch
// the heap once a tick. Every operator new of this program is counted (see
// CountingAllocator.cpp).
#include "CountingAllocator.h"
#include "phases/Phases.h"
#include "phases/SimulatedClock.h"
#include "scene/Form1.h"
#include "scene/RandomSequence.h"
#include "SceneExpectations.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

TEST(CountingAllocatorTest, CountsAnAllocation)
{
    volatile std::size_t length = 100;  // too long for a string's inline buffer
    const std::size_t before = AllocationsSoFar();
    const std::string text(length, 'x');
    EXPECT_EQ(AllocationsSoFar(), before + 1);
    EXPECT_EQ(text.size(), 100u);
}

struct PhaseRun {
    std::int64_t ticks = 0;
    std::size_t allocations = 0;
};

class NoAllocationTest : public testing::TestWithParam<float> {};

TEST_P(NoAllocationTest, NoTickOfAnyPhaseAllocates)
{
    Form1 form{RandomSequence(GetParam())};
    SimulatedClock clock(form);
    constexpr std::int64_t kFinaleTicks = 200'000;
    std::array<PhaseRun, 5> phases{};  // by timer number; 0 unused

    while (phases[4].ticks < kFinaleTicks) {
        const std::size_t before = AllocationsSoFar();
        const int timer = clock.step();
        const std::size_t after = AllocationsSoFar();
        if (timer == 0)
            break;
        ++phases[timer].ticks;
        phases[timer].allocations += after - before;
    }

    // Each phase ran to its end, the win and the tired message included.
    EXPECT_GE(phases[1].ticks, FewestRaceTicks()) << "no race can be won in fewer";
    EXPECT_EQ(phases[2].ticks, kCelebrationBlinks);
    EXPECT_EQ(phases[3].ticks, AllLapTicks(form.Finish.x)) << "the laps were not run whole";
    EXPECT_EQ(phases[4].ticks, kFinaleTicks);
    EXPECT_EQ(form.lblWinMessage.text, MessageText(form.currentCat, kTired));

    for (int timer = 1; timer <= 4; ++timer)
        EXPECT_EQ(phases[timer].allocations, 0u) << "the " << PhaseName(timer) << " ticks allocated";
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoAllocationTest, testing::Values(0.0f, 12345.7f, 86399.5f));

}  // namespace
