// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "scene/Form1.h"
#include "scene/RandomSequence.h"
#include "ScriptedDraws.h"
#include "SceneExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct ToggleCase {
    SpriteFrame shown;
    SpriteFrame pair;
    SpriteFrame expected;
};

class ToggleFrameTest : public testing::TestWithParam<ToggleCase> {};

// ToggleFrame shows pair + 1 when the cat shows pair, and pair for any other frame. For example,
// shown 6 with pair 6 gives 7, while shown 8 or 1 with pair 6 gives 6. Only cat 3 may change.
TEST_P(ToggleFrameTest, ShowsTheOtherFrameOfThePairOrItsFirst)
{
    const ToggleCase c = GetParam();
    Form1 form{[] { return 0.0f; }};
    form.imgCat(3).frame = c.shown;
    ToggleFrame(form, 3, c.pair);
    EXPECT_EQ(form.imgCat(3).frame, c.expected);
    EXPECT_EQ(form.imgCat(2).frame, kStartFrame) << "another cat changed";
}

INSTANTIATE_TEST_SUITE_P(Pairs, ToggleFrameTest,
    testing::Values(ToggleCase{0, 0, 1}, ToggleCase{1, 0, 0}, ToggleCase{2, 0, 0},  // start frame goes to a
        ToggleCase{4, 4, 5}, ToggleCase{5, 4, 4}, ToggleCase{6, 4, 4},             // a frame of another pair
        ToggleCase{6, 6, 7}, ToggleCase{7, 6, 6}, ToggleCase{8, 6, 6}, ToggleCase{1, 6, 6}));

// The one place for the colours' rounding: each channel is the draw times
// 255 to the nearest whole number, a tie going to the even one. The phases'
// tests take colours as given.
TEST(RandomColorTest, DrawsRedGreenBlueInOrderRoundingHalvesToEven)
{
    struct ColourCase {
        std::vector<float> draws;
        Rgb colour;
        const char* why;
    };
    const ColourCase cases[] = {
        {{0.5f, 0.0f, 0.998f}, {128, 0, 254}, "127.5 is a tie and goes to the even 128; 254.49 rounds down"},
        {{0.99999994f, 0.2f, 0.1f}, {255, 51, 26}, "the largest float below 1: 254.99998 rounds to 255, never past"},
        {{0.25f, 0.75f, 0.1f}, {64, 191, 26}, "63.75 up, 191.25 down, 25.5000004 just above the tie"},
        {{0.2f, 0.6f, 0.4f}, {51, 153, 102}, "a hair above whole numbers"},
    };
    ScriptedDraws draws;
    Form1 form{draws.source()};
    // Each case scripts three draws, taken as red, green and blue. left() at the end shows that
    // every call took exactly three.
    for (const ColourCase& c : cases) {
        draws.add(c.draws);
        EXPECT_EQ(RandomColor(form), c.colour) << c.why;
    }
    EXPECT_EQ(draws.left(), 0u);
}

TEST(DrawWholeTest, FormsFloorInDoublePrecision)
{
    ScriptedDraws draws;
    Form1 form{draws.source()};
    // The expectations fit floor(4 × draw) + 1. For example, 0.74999994 × 4 = 2.99999976 floors to
    // 2 and gives 3, and the largest float below 1 gives 4, never 5.
    draws.add({0.0f, 0.99999994f, 0.25f, 0.74999994f});
    EXPECT_EQ(DrawWhole(form, 4, 1), 1);
    EXPECT_EQ(DrawWhole(form, 4, 1), 4);
    EXPECT_EQ(DrawWhole(form, 4, 1), 2);
    EXPECT_EQ(DrawWhole(form, 4, 1), 3);
}

TEST(RandomSequenceTest, StaysInsideZeroToOneOverMillionsOfDraws)
{
    RandomSequence sequence(43210.5f);
    float lowest = 1.0f;
    float highest = 0.0f;
    double sum = 0.0;
    constexpr int kDraws = 4'000'000;
    std::array<int, 4> catChoices{};
    // The range asserts come before the bucket count, so floor(draw × 4) stays within 0 to 3, the
    // four slots of catChoices.
    for (int i = 0; i < kDraws; ++i) {
        const float draw = sequence();
        ASSERT_GE(draw, 0.0f);
        ASSERT_LT(draw, 1.0f);
        lowest = std::min(lowest, draw);
        highest = std::max(highest, draw);
        sum += draw;
        ++catChoices[static_cast<int>(std::floor(draw * 4.0))];
    }
    // Over four million draws, the extremes must come within 1e-5 of both ends and the mean within
    // 0.001 of one half. Each quarter must lie within kDraws / 400 = 10,000 of its expected
    // 1,000,000.
    EXPECT_LT(lowest, 1e-5f);
    EXPECT_GT(highest, 1.0f - 1e-5f);
    EXPECT_NEAR(sum / kDraws, 0.5, 0.001);
    for (int count : catChoices)
        EXPECT_NEAR(count, kDraws / 4, kDraws / 400) << "the cats are not chosen evenly";
}

TEST(RandomSequenceTest, EachSeedGivesItsOwnRepeatableRace)
{
    // a and b share a seed and must agree draw for draw. c's seed differs by 0.001 and must give a
    // different value in at least one of the 16 draws.
    RandomSequence a(100.0f), b(100.0f), c(100.001f);
    bool differs = false;
    for (int i = 0; i < 16; ++i) {
        const float fromA = a();
        EXPECT_EQ(fromA, b());
        differs = differs || fromA != c();
    }
    EXPECT_TRUE(differs) << "a thousandth of a second later should race differently";
}

TEST(SetMessageTest, WritesTheCatNumberBetweenTheWords)
{
    MessageLabel label;
    SetMessage(label, 3, kWins);
    EXPECT_EQ(label.text, MessageText(3, kWins));
    SetMessage(label, 4, kTired);
    EXPECT_EQ(label.text, MessageText(4, kTired));
}

// Whatever the words and the number, the text comes out whole: no
// character lost or left unwritten, a longer one before it replaced.
TEST(SetMessageTest, AnyWordsAndAnyNumberComeOutWhole)
{
    struct Case {
        CatNumber n;
        const char* ending;
    };
    // The cases take in an empty ending, the numbers -32768 and 32767, and an ending longer than a
    // short string's inline buffer.
    const Case cases[] = {
        {1, ""},
        {2, kWins},
        {4, kTired},
        {10, " wins!"},
        {-32768, " is not a cat"},
        {32767, " wins after a very long race indeed, far longer than any string's own buffer."},
        {3, "!"},
    };
    // One label is reused across the cases, so a short text written after a long one shows that
    // nothing of the longer text remains.
    MessageLabel label;
    for (const Case& c : cases) {
        SetMessage(label, c.n, c.ending);
        EXPECT_EQ(label.text, MessageText(c.n, c.ending));
        // An embedded NUL would mean the text was sized longer than what was written into it.
        EXPECT_EQ(label.text.find('\0'), std::string::npos) << label.text;
    }
}

}  // namespace
