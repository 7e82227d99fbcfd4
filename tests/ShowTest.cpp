// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"
#include "phases/SimulatedClock.h"
#include "scene/Form1.h"
#include "scene/RandomSequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The real random sequence, with every draw kept so the test can check what
// each tick made of them.
struct RecordedDraws {
    // Seeded from the test's parameter in the constructor, so each seed runs the show through its
    // own history of draws.
    RandomSequence sequence;
    std::vector<float> drawn;

    // Draws are kept in order, so comparing drawn.size() before and after a tick marks exactly the
    // values that tick used.
    float next()
    {
        drawn.push_back(sequence());
        return drawn.back();
    }
};

// Reads three draws from first as red, green and blue, each scaled from 0..1 to 0..255 and rounded
// to nearest; for example, 0.5 gives 127.5, which nearbyint rounds to 128 under the default
// rounding mode.
Rgb ColourOf(const std::vector<float>& draws, std::size_t first)
{
    auto channel = [&](std::size_t i) { return static_cast<std::uint8_t>(std::nearbyint(draws[first + i] * 255.0)); };
    return {channel(0), channel(1), channel(2)};
}

class ShowTest : public testing::TestWithParam<float> {
protected:
    // Members are built in their declared order: draws, then form, then clock. So the lambda form
    // keeps, and the form clock keeps, both refer to members that already exist.
    ShowTest() : draws{RandomSequence(GetParam()), {}}, form{[this] { return draws.next(); }}, clock{form} {}

    // Runs the next tick and checks what must hold at every moment.
    int step()
    {
        // Marks where this tick's draws begin, for drawsThisTick and for the offsets that ColourOf
        // reads.
        drawsBefore = draws.drawn.size();
        const int timer = clock.step();
        EXPECT_NE(CurrentPhase(form), 0) << "not exactly one timer enabled at " << clock.now() << " ms";
        // Once the race is decided, losers holds the other cats as they stood, and every later
        // tick must leave them exactly so.
        if (winner != 0) {
            for (CatNumber n = 1; n <= kCatCount; ++n) {
                if (n != winner) {
                    EXPECT_TRUE(form.imgCat(n) == losers[n - 1]) << "loser " << n << " changed";
                }
            }
        }
        return timer;
    }

    std::size_t drawsThisTick() const { return draws.drawn.size() - drawsBefore; }

    RecordedDraws draws;
    Form1 form;
    SimulatedClock clock;
    std::size_t drawsBefore = 0;
    CatNumber winner = 0;
    std::array<CatPicture, kCatCount> losers{};
};

TEST_P(ShowTest, RunsFromStartUpToTheThousandthFinaleTick)
{
    // The race: one tick every 50 ms until a cat passes the line.
    int raceTicks = 0;
    while (form.Timer(1).enabled) {
        ASSERT_EQ(step(), 1);
        ++raceTicks;
        ASSERT_EQ(clock.now(), 50 * raceTicks);
    }
    // When timer 1 stops, currentCat is the cat that crossed, and it is taken as the winner.
    winner = form.currentCat;
    ASSERT_GE(winner, 1);
    ASSERT_LE(winner, 4);
    losers = form.cats;
    EXPECT_GT(form.imgCat(winner).Left, 544.0f);
    EXPECT_EQ(form.imgCat(winner).frame, 8);
    EXPECT_EQ(form.lblWinMessage.text, "Zaffle " + std::to_string(winner) + " wins!");
    EXPECT_EQ(form.lblWinMessage.pointSize, 8.25);
    EXPECT_FALSE(form.lblWinMessage.colour.has_value());
    ASSERT_TRUE(form.Timer(2).enabled);
    // Anchors the celebration's tick times, which fall at won + 400 ms per blink.
    const std::int64_t won = clock.now();
    const float winnerLeft = form.imgCat(winner).Left;

    // The celebration: twenty ticks, 400 ms apart.
    Rgb line = form.Finish.colour;
    for (int blink = 1; blink <= 20; ++blink) {
        ASSERT_EQ(step(), 2) << "blink " << blink;
        EXPECT_EQ(clock.now(), won + 400 * blink);
        // Odd blinks draw three values, the line's new colour. Even blinks draw seven: the line's
        // three, the label's size at offset 3, and its colour at offsets 4 to 6.
        ASSERT_EQ(drawsThisTick(), blink % 2 == 0 ? 7u : 3u);
        EXPECT_EQ(form.Finish.colour, ColourOf(draws.drawn, drawsBefore));
        EXPECT_NE(form.Finish.colour, line) << "the line kept its colour on blink " << blink;
        line = form.Finish.colour;
        const MessageLabel& label = form.lblWinMessage;
        EXPECT_EQ(label.visible, blink % 2 == 0);
        if (blink % 2 == 0) {
            // The size is floor(d * 40 + 10); for example, d = 0.5 gives 30.
            EXPECT_EQ(label.pointSize, std::floor(draws.drawn[drawsBefore + 3] * 40.0 + 10.0));
            EXPECT_EQ(label.colour, ColourOf(draws.drawn, drawsBefore + 4));
        }
        // On the twentieth blink the winner goes back to x 0 and frame 0 for the laps, which the
        // checks after the loop confirm.
        if (blink < 20) {
            EXPECT_EQ(form.imgCat(winner).frame, 8);
            EXPECT_EQ(form.imgCat(winner).Left, winnerLeft);
        }
    }
    EXPECT_EQ(form.imgCat(winner).frame, 0);
    EXPECT_EQ(form.imgCat(winner).Left, 0.0f);
    ASSERT_TRUE(form.Timer(3).enabled);
    // Kept so the test can show that the laps change only the message text, not its size or
    // colour.
    const MessageLabel celebrated = form.lblWinMessage;

    // The victory laps: ten laps from x 0, 100 ms a tick, no draws.
    const std::int64_t lapsBegan = clock.now();
    std::vector<int> speeds;
    std::vector<int> lapLengths;
    int ticksInLap = 0;
    int lapTicks = 0;
    std::vector<int> stoodOnTheLine;  // speeds of the laps that stood exactly on 544
    while (form.Timer(3).enabled) {
        // A lapSpeed of 0 means no lap tick has run yet. The first tick sets 12, so 12 is the
        // speed of the coming tick.
        const std::int16_t speed = form.lapSpeed == 0 ? 12 : form.lapSpeed;
        const float from = form.imgCat(winner).Left;
        if (ticksInLap == 0) {
            EXPECT_EQ(from, 0.0f) << "lap " << speeds.size() + 1 << " did not start at x 0";
            speeds.push_back(speed);
        }
        ASSERT_EQ(step(), 3);
        ++lapTicks;
        ++ticksInLap;
        EXPECT_EQ(clock.now(), lapsBegan + 100 * lapTicks);
        EXPECT_EQ(drawsThisTick(), 0u);
        // A lap that lands exactly on 544 has not crossed yet; it ends only on the next tick.
        if (form.imgCat(winner).Left == 544.0f)
            stoodOnTheLine.push_back(speed);
        // The speed changes on the tick that ends a lap, so the count up to and including that
        // tick is the lap's length. At 12 px, 45 ticks reach 540 and the 46th crosses.
        if (form.lapSpeed != speed) {
            lapLengths.push_back(ticksInLap);
            ticksInLap = 0;
        }
    }
    EXPECT_EQ(speeds, (std::vector<int>{12, 16, 20, 24, 28, 32, 36, 40, 44, 48}));
    // At 16 px, 34 ticks reach 544 exactly and the 35th crosses. At 20 px, 27 ticks reach 540 and
    // the 28th crosses.
    EXPECT_EQ(lapLengths, (std::vector<int>{46, 35, 28, 23, 20, 18, 16, 14, 13, 12}))
        << "the laps at 16 and 32 stand on 544 for a tick and end one tick later";
    EXPECT_EQ(stoodOnTheLine, (std::vector<int>{16, 32}));
    // The tenth crossing raises the speed once more, to 52, and leaves the winner past the line
    // instead of at x 0.
    EXPECT_EQ(form.lapSpeed, 52);
    EXPECT_GT(form.imgCat(winner).Left, 544.0f);
    EXPECT_EQ(form.lblWinMessage.text, "Zaffle " + std::to_string(winner) + " tired.");
    EXPECT_EQ(form.lblWinMessage.pointSize, celebrated.pointSize);
    EXPECT_EQ(form.lblWinMessage.colour, celebrated.colour);
    EXPECT_TRUE(form.Timer(4).enabled);

    // The finale: the sleep slows by 10 ms a tick and only the frame and the
    // message colour change.
    const std::int64_t finaleBegan = clock.now();
    // Copied as the finale begins. Each tick updates only the frame, the message colour and timer
    // 4's interval in it, and everything else must still match the form.
    Form1 expected = form;
    std::int64_t lastTick = finaleBegan;
    for (int t = 1; t <= 1000; ++t) {
        ASSERT_EQ(step(), 4);
        // Each tick comes one interval after the last, the interval that
        // tick set: 200 ms, then 210, 220 ...
        ASSERT_EQ(clock.now() - lastTick, 200 + 10 * (t - 1)) << "tick " << t;
        lastTick = clock.now();
        if (t == 10) {
            EXPECT_EQ(clock.now() - finaleBegan, 2450) << "200 + 210 + ... + 290 ms";
        }
        // Each finale tick draws exactly three values, the message's new colour.
        ASSERT_EQ(drawsThisTick(), 3u);
        EXPECT_NE(form.lblWinMessage.colour, expected.lblWinMessage.colour) << "tick " << t;
        expected.imgCat(winner).frame = t % 2 == 1 ? 6 : 7;
        expected.lblWinMessage.colour = ColourOf(draws.drawn, drawsBefore);
        expected.Timer(4).interval = 200 + 10 * t;
        ASSERT_TRUE(form.imgCat(winner) == expected.imgCat(winner)) << "tick " << t;
        ASSERT_TRUE(form.lblWinMessage == expected.lblWinMessage) << "tick " << t;
        ASSERT_TRUE(form.Finish == expected.Finish) << "tick " << t;
        // Comparing every timer also proves that timers 1 to 3 stay off throughout the finale.
        ASSERT_EQ(form.timers, expected.timers) << "tick " << t;
        ASSERT_EQ(form.lapSpeed, 52);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShowTest, testing::Values(0.0f, 12345.678f, 86399.5f));

TEST(SimulatedClockTest, RunUntilStopsAtTheGivenTime)
{
    Form1 form{[] { return 0.5f; }};  // cat 3 runs 10 px a turn
    SimulatedClock clock(form);
    // 149 ms falls one ms short of the tick due at 150, so only the ticks at 50 and 100 run.
    clock.runUntil(149);
    EXPECT_EQ(clock.now(), 149);
    // From a start at x 8, two ticks of 10 px give 28, and the tick at 150 adds a third 10.
    EXPECT_EQ(form.imgCat(3).Left, 28.0f) << "two ticks, at 50 and 100 ms";
    clock.runUntil(150);
    EXPECT_EQ(form.imgCat(3).Left, 38.0f);
}

TEST(SimulatedClockTest, WithNoTimerEnabledNothingTicks)
{
    Form1 form{[] { return 0.5f; }};
    // With every timer off, step finds nothing due: it returns 0 and leaves the time at 0.
    form.Timer(1).enabled = false;
    SimulatedClock clock(form);
    EXPECT_EQ(clock.step(), 0);
    EXPECT_EQ(clock.now(), 0);
}

}  // namespace
