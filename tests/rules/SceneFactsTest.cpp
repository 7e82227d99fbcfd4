// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The show as it is meant to be, fact by fact, as README.md ("What you will
// see") and the manual page describe it: the one place in the tests that
// states them. Every other test reads them from the rules (scene/Form1.h,
// scene/SceneRects.h), so that a wrong value there fails here, and only
// here, by name. A fact changed on purpose is changed here too, with the
// words of README.md, the manual page and the metainfo (DescriptionTest).
#include "Printers.h"
#include "SceneExpectations.h"
#include "scene/Form1.h"
#include "scene/SceneRects.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// One fact: what the rules have, and what the show is meant to have.
struct Fact {
    template <typename T>
    Fact(std::string name, const T& found, const T& meant)
        : name(std::move(name)), holds(found == meant), found(testing::PrintToString(found)),
          meant(testing::PrintToString(meant))
    {
    }

    std::string name;
    bool holds;
    std::string found;
    std::string meant;
};

void PrintTo(const Fact& fact, std::ostream* os)
{
    *os << fact.name;
}

template <typename T>
std::array<T, kCatCount> OfEachCat(const Form1& form, T CatPicture::*part)
{
    std::array<T, kCatCount> parts{};
    for (CatNumber n = 1; n <= kCatCount; ++n)
        parts[n - 1] = form.imgCat(n).*part;
    return parts;
}

std::vector<Fact> Facts()
{
    const Form1 start = StartOfTheShow();
    std::array<bool, 4> enabled{};
    for (int t = 1; t <= 4; ++t)
        enabled[t - 1] = start.Timer(t).enabled;
    return {
        {"WindowWidth", Form1::clientWidth, 632},
        {"WindowHeight", Form1::clientHeight, 375},
        // Each cat's square at the start: its lane, the start x, the sprite's size.
        {"Cat1Square", CatPictureRect(start.imgCat(1)), PixelRect{8, 72, 32, 32}},
        {"Cat2Square", CatPictureRect(start.imgCat(2)), PixelRect{8, 152, 32, 32}},
        {"Cat3Square", CatPictureRect(start.imgCat(3)), PixelRect{8, 232, 32, 32}},
        {"Cat4Square", CatPictureRect(start.imgCat(4)), PixelRect{8, 312, 32, 32}},
        {"CatsLeftAtTheStart", OfEachCat(start, &CatPicture::Left), std::array{8.0f, 8.0f, 8.0f, 8.0f}},
        {"CatsFrameAtTheStart", OfEachCat(start, &CatPicture::frame), std::array{2, 2, 2, 2}},
        // A cat wins once its Left passes the line's x.
        {"FinishLineX", start.Finish.x, 544},
        {"FinishLinePixels", FinishLineRect(start.Finish), PixelRect{540, 16, 8, 352}},
        {"FinishLineColour", start.Finish.colour, Rgb{0, 192, 0}},
        {"MessageBox", MessageLabelRect(start.lblWinMessage), PixelRect{48, 8, 553, 97}},
        {"MessagePointSize", start.lblWinMessage.pointSize, 8.25},
        {"TimersEnabledAtTheStart", enabled, std::array{true, false, false, false}},
        {"RaceInterval", start.Timer(1).interval, 50},
        {"CelebrationInterval", start.Timer(2).interval, 400},
        {"VictoryLapInterval", start.Timer(3).interval, 100},
        {"FinaleFirstInterval", start.Timer(4).interval, 200},
        {"FinaleSlowing", kFinaleSlowing, 10},
        {"CelebrationBlinks", static_cast<int>(kCelebrationBlinks), 20},
        {"VictoryLaps", kVictoryLaps, 10},
        {"FirstLapSpeed", static_cast<int>(kFirstLapSpeed), 12},
        {"LapSpeedUp", static_cast<int>(kLapSpeedUp), 4},
        {"MessageStart", std::string(kMessageStart), std::string("Zaffle ")},
        {"WinsEnding", std::string(kWins), std::string(" wins!")},
        {"TiredEnding", std::string(kTired), std::string(" tired.")},
    };
}

class SceneFactTest : public testing::TestWithParam<Fact> {};

TEST_P(SceneFactTest, IsAsTheShowIsMeant)
{
    const Fact& fact = GetParam();
    EXPECT_TRUE(fact.holds) << fact.name << ": the rules have " << fact.found << ", the show is meant to have "
                            << fact.meant;
}

INSTANTIATE_TEST_SUITE_P(Show, SceneFactTest, testing::ValuesIn(Facts()),
    [](const testing::TestParamInfo<Fact>& info) { return info.param.name; });

}  // namespace
