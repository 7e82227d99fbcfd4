// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// What README.md and the manual page tell users about the show, held to the
// rules: a change to a rule that leaves them saying the old one fails here.
#include "scene/Form1.h"
#include "SceneExpectations.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The file's words, each run of spaces and line breaks as one space.
std::string Words(const char* path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    std::string words;
    for (const char c : text.str()) {
        const bool space = c == ' ' || c == '\n';
        if (!space || (!words.empty() && words.back() != ' '))
            words += space ? ' ' : c;
    }
    return words;
}

std::string InWords(int n)
{
    static constexpr std::array<const char*, 21> kWords{"zero", "one", "two", "three", "four", "five", "six",
        "seven", "eight", "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
        "seventeen", "eighteen", "nineteen", "twenty"};
    return n >= 0 && n < static_cast<int>(kWords.size()) ? kWords[n] : std::to_string(n);
}

TEST(DescriptionTest, ReadmeAndManualPageSayWhatTheRulesDo)
{
    const Form1 form([] { return 0.0f; });
    const int celebrationMs = kCelebrationBlinks * form.Timer(2).interval;
    ASSERT_EQ(celebrationMs % 1000, 0) << "the celebration's length in whole seconds";
    const std::string celebration = "For " + InWords(celebrationMs / 1000) + " seconds the message blinks";
    const std::string laps = "the winner runs " + InWords(kVictoryLaps) + " victory laps";
    const std::string race = "Every " + std::to_string(form.Timer(1).interval) + " ";
    for (const char* path : {ZAFFLE_README, ZAFFLE_MANUAL_PAGE}) {
        const std::string words = Words(path);
        ASSERT_FALSE(words.empty()) << path;
        EXPECT_NE(words.find(celebration), std::string::npos) << path << " does not say: " << celebration;
        EXPECT_NE(words.find(laps), std::string::npos) << path << " does not say: " << laps;
        EXPECT_NE(words.find(race), std::string::npos) << path << " does not say: " << race;
    }
    EXPECT_NE(Words(ZAFFLE_README).find('"' + MessageText(2, kWins) + '"'), std::string::npos);
}

}  // namespace
