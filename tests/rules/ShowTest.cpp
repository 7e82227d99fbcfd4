// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "phases/Phases.h"
#include "phases/SimulatedClock.h"
#include "scene/Form1.h"
#include "scene/RandomSequence.h"
#include "SceneExpectations.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

namespace {

// Three draws and the colour the rules make of them (their rounding is
// Form1Test's). Neighbours differ, so that each new colour shows.
struct ColourCase {
    std::array<float, 3> draws;
    Rgb colour;
};
const ColourCase kColours[] = {
    {{0.0f, 0.2f, 0.6f}, {0, 51, 153}},
    {{0.4f, 0.8f, 0.0f}, {102, 204, 0}},
    {{1.0f / 255, 0.6f, 0.2f}, {1, 153, 51}},
};

// A draw and the font size floor(draw * 40 + 10) it makes, in double
// precision: 0.7f * 40 in single precision would round up to 28 and give 38.
struct SizeCase {
    float draw;
    double points;
};
const SizeCase kSizes[] = {{0.0f, 10.0}, {0.99999994f, 49.0}, {0.7f, 37.0}, {0.5f, 30.0}, {0.025f, 11.0}};

// The real random sequence while the cats race, so that each seed runs its
// own race; after the win, draws the test chose (chosen()), with what the
// rules make of them worked out above. Every draw is counted.
class ShowDraws {
public:
    explicit ShowDraws(float seed) : race_(seed) {}

    float next()
    {
        ++drawn_;
        if (!raceOver_)
            return race_();
        if (next_ == chosen_.size()) {
            ADD_FAILURE() << "a tick drew more values than chosen (" << next_ << ")";
            return 0.0f;
        }
        return chosen_[next_++];
    }

    // Ends the race's draws; from here on only chosen ones are served.
    void chooseFromNowOn() { raceOver_ = true; }
    void choose(const ColourCase& colour) { chosen_.insert(chosen_.end(), colour.draws.begin(), colour.draws.end()); }
    void choose(const SizeCase& size) { chosen_.push_back(size.draw); }
    std::size_t drawn() const { return drawn_; }
    std::size_t chosenLeft() const { return chosen_.size() - next_; }

private:
    RandomSequence race_;
    bool raceOver_ = false;
    std::vector<float> chosen_;
    std::size_t next_ = 0;
    std::size_t drawn_ = 0;
};

class ShowTest : public testing::TestWithParam<float> {
protected:
    ShowTest() : draws(GetParam()), form{[this] { return draws.next(); }}, clock{form} {}

    // Runs the next tick and checks what must hold at every moment.
    int step()
    {
        drawsBefore = draws.drawn();
        const int timer = clock.step();
        EXPECT_NE(CurrentPhase(form), 0) << "not exactly one timer enabled at " << clock.now() << " ms";
        if (winner != 0) {
            for (CatNumber n = 1; n <= kCatCount; ++n) {
                if (n != winner) {
                    EXPECT_EQ(form.imgCat(n), losers[n - 1]) << "loser " << n << " changed";
                }
            }
        }
        return timer;
    }

    std::size_t drawsThisTick() const { return draws.drawn() - drawsBefore; }

    ShowDraws draws;
    Form1 form;
    SimulatedClock clock;
    std::size_t drawsBefore = 0;
    CatNumber winner = 0;
    std::array<CatPicture, kCatCount> losers{};
};

TEST_P(ShowTest, RunsFromStartUpToTheThousandthFinaleTick)
{
    const Form1 start = form;

    // The race: one tick every race interval until a cat passes the line.
    int raceTicks = 0;
    while (form.Timer(1).enabled) {
        ASSERT_EQ(step(), 1);
        ++raceTicks;
        ASSERT_EQ(clock.now(), start.Timer(1).interval * raceTicks);
    }
    winner = form.currentCat;
    ASSERT_GE(winner, 1);
    ASSERT_LE(winner, 4);
    losers = form.cats;
    const auto line = static_cast<float>(form.Finish.x);
    EXPECT_GT(form.imgCat(winner).Left, line);
    EXPECT_EQ(form.imgCat(winner).frame, 8);
    EXPECT_EQ(form.lblWinMessage.text, MessageText(winner, kWins));
    EXPECT_EQ(form.lblWinMessage.pointSize, start.lblWinMessage.pointSize);
    EXPECT_FALSE(form.lblWinMessage.colour.has_value());
    ASSERT_TRUE(form.Timer(2).enabled);
    const std::int64_t won = clock.now();
    const float winnerLeft = form.imgCat(winner).Left;

    // The celebration: its blinks, a celebration interval apart, each
    // drawing the line's colour; an even one then the message's size and colour.
    draws.chooseFromNowOn();
    std::size_t colours = 0;
    std::size_t sizes = 0;
    for (int blink = 1; blink <= kCelebrationBlinks; ++blink) {
        const ColourCase& lineColour = kColours[colours++ % std::size(kColours)];
        const SizeCase& size = kSizes[sizes % std::size(kSizes)];
        const ColourCase& textColour = kColours[colours % std::size(kColours)];
        draws.choose(lineColour);
        if (blink % 2 == 0) {
            draws.choose(size);
            draws.choose(textColour);
            ++sizes;
            ++colours;
        }
        ASSERT_EQ(step(), 2) << "blink " << blink;
        EXPECT_EQ(clock.now(), won + start.Timer(2).interval * blink);
        ASSERT_EQ(drawsThisTick(), blink % 2 == 0 ? 7u : 3u);
        EXPECT_EQ(form.Finish.colour, lineColour.colour) << "blink " << blink;
        const MessageLabel& label = form.lblWinMessage;
        EXPECT_EQ(label.visible, blink % 2 == 0);
        if (blink % 2 == 0) {
            EXPECT_EQ(label.pointSize, size.points) << "blink " << blink << ", draw " << size.draw;
            EXPECT_EQ(label.colour, textColour.colour) << "blink " << blink;
        }
        if (blink < kCelebrationBlinks) {
            EXPECT_EQ(form.imgCat(winner).frame, 8);
            EXPECT_EQ(form.imgCat(winner).Left, winnerLeft);
        }
    }
    EXPECT_EQ(form.imgCat(winner).frame, 0);
    EXPECT_EQ(form.imgCat(winner).Left, 0.0f);
    ASSERT_TRUE(form.Timer(3).enabled);
    const MessageLabel celebrated = form.lblWinMessage;

    // The victory laps from x 0, a lap interval a tick, no draws.
    const std::int64_t lapsBegan = clock.now();
    std::vector<int> speeds;
    std::vector<int> lapLengths;
    int ticksInLap = 0;
    int lapTicks = 0;
    std::vector<int> stoodOnTheLine;  // speeds of the laps that stood exactly on the line
    while (form.Timer(3).enabled) {
        const std::int16_t speed = form.lapSpeed == 0 ? kFirstLapSpeed : form.lapSpeed;
        const float from = form.imgCat(winner).Left;
        if (ticksInLap == 0) {
            EXPECT_EQ(from, 0.0f) << "lap " << speeds.size() + 1 << " did not start at x 0";
            speeds.push_back(speed);
        }
        ASSERT_EQ(step(), 3);
        ++lapTicks;
        ++ticksInLap;
        EXPECT_EQ(clock.now(), lapsBegan + start.Timer(3).interval * lapTicks);
        EXPECT_EQ(drawsThisTick(), 0u);
        if (form.imgCat(winner).Left == line)
            stoodOnTheLine.push_back(speed);
        if (form.lapSpeed != speed) {
            lapLengths.push_back(ticksInLap);
            ticksInLap = 0;
        }
    }
    // A lap whose speed divides the line's x stands on the line for a tick
    // and ends one tick later.
    std::vector<int> wantedLengths;
    std::vector<int> wantedOnTheLine;
    for (const int speed : LapSpeeds()) {
        wantedLengths.push_back(LapTicks(speed, start.Finish.x));
        if (start.Finish.x % speed == 0)
            wantedOnTheLine.push_back(speed);
    }
    EXPECT_EQ(speeds, LapSpeeds());
    EXPECT_EQ(lapLengths, wantedLengths);
    EXPECT_EQ(stoodOnTheLine, wantedOnTheLine);
    EXPECT_EQ(form.lapSpeed, kLastLapSpeed + kLapSpeedUp);
    EXPECT_GT(form.imgCat(winner).Left, line);
    EXPECT_EQ(form.lblWinMessage.text, MessageText(winner, kTired));
    EXPECT_EQ(form.lblWinMessage.pointSize, celebrated.pointSize);
    EXPECT_EQ(form.lblWinMessage.colour, celebrated.colour);
    EXPECT_TRUE(form.Timer(4).enabled);

    // The finale: the sleep slows by kFinaleSlowing a tick and only the
    // frame and the message colour change.
    const std::int64_t finaleBegan = clock.now();
    Form1 expected = form;
    std::int64_t lastTick = finaleBegan;
    const std::int32_t first = start.Timer(4).interval;
    for (int t = 1; t <= 1000; ++t) {
        const ColourCase& colour = kColours[t % std::size(kColours)];
        draws.choose(colour);
        ASSERT_EQ(step(), 4);
        // Each tick comes one interval after the last, the interval that
        // tick set: the first, then one step longer each time.
        ASSERT_EQ(clock.now() - lastTick, first + kFinaleSlowing * (t - 1)) << "tick " << t;
        lastTick = clock.now();
        if (t == 10) {
            EXPECT_EQ(clock.now() - finaleBegan, 10 * first + 45 * kFinaleSlowing) << "the first ten intervals";
        }
        ASSERT_EQ(drawsThisTick(), 3u);
        EXPECT_NE(form.lblWinMessage.colour, expected.lblWinMessage.colour) << "tick " << t;
        expected.imgCat(winner).frame = t % 2 == 1 ? 6 : 7;
        expected.lblWinMessage.colour = colour.colour;
        expected.Timer(4).interval = first + kFinaleSlowing * t;
        ASSERT_EQ(form.imgCat(winner), expected.imgCat(winner)) << "tick " << t;
        ASSERT_EQ(form.lblWinMessage, expected.lblWinMessage) << "tick " << t;
        ASSERT_EQ(form.Finish, expected.Finish) << "tick " << t;
        ASSERT_EQ(form.timers, expected.timers) << "tick " << t;
        ASSERT_EQ(form.lapSpeed, kLastLapSpeed + kLapSpeedUp);
    }
    EXPECT_EQ(draws.chosenLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShowTest, testing::Values(0.0f, 12345.678f, 86399.5f));

TEST(SimulatedClockTest, RunUntilStopsAtTheGivenTime)
{
    Form1 form{[] { return 0.5f; }};  // cat 3 runs 10 px a turn
    const std::int32_t interval = form.Timer(1).interval;
    const float start = form.imgCat(3).Left;
    SimulatedClock clock(form);
    clock.runUntil(3 * interval - 1);
    EXPECT_EQ(clock.now(), 3 * interval - 1);
    EXPECT_EQ(clock.nextDue(), 3 * interval);
    EXPECT_EQ(form.imgCat(3).Left, start + 20) << "two ticks, one and two intervals in";
    clock.runUntil(3 * interval);
    EXPECT_EQ(form.imgCat(3).Left, start + 30);
    EXPECT_EQ(clock.nextDue(), 4 * interval);
}

TEST(SimulatedClockTest, WithNoTimerEnabledNothingTicks)
{
    Form1 form{[] { return 0.5f; }};
    form.Timer(1).enabled = false;
    SimulatedClock clock(form);
    EXPECT_EQ(clock.step(), 0);
    EXPECT_EQ(clock.now(), 0);
    EXPECT_EQ(clock.nextDue(), -1);
}

}  // namespace
