// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// What README.md, the manual page, the metainfo, the desktop entry and the
// Debian package's description tell users about the show, held to the
// rules: a change to a rule that leaves one of them saying the old one
// fails here.
#include "scene/Form1.h"
#include "SceneExpectations.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The file's words in lower case, each run of spaces and line breaks as one space.
std::string Words(const char* path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    std::string words;
    for (const char c : text.str()) {
        const bool space = c == ' ' || c == '\n';
        if (!space || (!words.empty() && words.back() != ' '))
            words += space ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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

// The colour's plain name, by which of its channels are strong.
std::string ColourName(Rgb colour)
{
    static constexpr std::array<const char*, 8> kNames{
        "black", "blue", "green", "cyan", "red", "magenta", "yellow", "white"};
    const int strong = (colour.red >= 128 ? 4 : 0) + (colour.green >= 128 ? 2 : 0) + (colour.blue >= 128 ? 1 : 0);
    return kNames[strong];
}

// The number words InWords gives, and numbers in figures.
bool IsNumber(const std::string& word)
{
    for (int n = 0; n <= 20; ++n) {
        if (word == InWords(n))
            return true;
    }
    return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

bool IsColourName(const std::string& word)
{
    for (const char* name : {"black", "blue", "green", "cyan", "red", "magenta", "yellow", "white"}) {
        if (word == name)
            return true;
    }
    return false;
}

// What the word before a noun says of the rules: the only number or colour
// it may be. A text that names the fact twice and was changed in one place
// only says another there.
struct Figure {
    const char* noun;
    std::string word;
    bool (*kind)(const std::string&);
};

std::vector<Figure> Figures()
{
    const Form1 form = StartOfTheShow();
    const std::string colour = ColourName(form.Finish.colour);
    const std::string race = std::to_string(form.Timer(1).interval);
    const int celebrationMs = kCelebrationBlinks * form.Timer(2).interval;
    return {
        {"cats", InWords(kCatCount), IsNumber},
        {"lanes", InWords(kCatCount), IsNumber},
        {"victory laps", InWords(kVictoryLaps), IsNumber},
        {"seconds", InWords(celebrationMs / 1000), IsNumber},
        {"ms", race, IsNumber},
        {"milliseconds", race, IsNumber},
        {"finish line", colour, IsColourName},
        {"line", colour, IsColourName},
    };
}

// A text users read, and what it must say, in the rules' terms.
struct Text {
    const char* name;
    const char* path;
    std::vector<std::string> says;
};

void PrintTo(const Text& text, std::ostream* os)
{
    *os << text.name;
}

std::vector<Text> Texts()
{
    const Form1 form = StartOfTheShow();
    const std::string cats = InWords(kCatCount) + " cats";
    const std::string race = "every " + std::to_string(form.Timer(1).interval) + " ";
    const int celebrationMs = kCelebrationBlinks * form.Timer(2).interval;
    // In whole seconds, or in milliseconds when it is none (which no text says).
    const std::string celebration = "for " +
        (celebrationMs % 1000 == 0 ? InWords(celebrationMs / 1000) + " seconds" : std::to_string(celebrationMs) + " ms") +
        " the message blinks";
    const std::string laps = "the winner runs " + InWords(kVictoryLaps) + " victory laps";
    const std::string fasterLaps = InWords(kVictoryLaps) + " ever faster victory laps";
    const std::string colour = ColourName(form.Finish.colour);
    const std::string line = colour + " finish line";
    const std::string size = std::to_string(Form1::clientWidth) + " \u00d7 " + std::to_string(Form1::clientHeight);
    return {
        {"Readme", ZAFFLE_README,
            {cats, race, celebration, laps, colour + " line", size, '"' + MessageText(2, kWins) + '"',
                '"' + MessageText(2, kTired) + '"'}},
        {"ManualPage", ZAFFLE_MANUAL_PAGE, {cats, race, celebration, laps, line}},
        {"Metainfo", ZAFFLE_METAINFO, {cats, line, fasterLaps, "after " + InWords(kVictoryLaps) + " victory laps"}},
        {"DesktopEntry", ZAFFLE_DESKTOP_ENTRY, {cats}},
        {"PackageDescription", ZAFFLE_PACKAGE_SETTINGS, {cats, line, fasterLaps}},
    };
}

class DescriptionTest : public testing::TestWithParam<Text> {};

TEST_P(DescriptionTest, SaysWhatTheRulesDo)
{
    const Text& text = GetParam();
    const std::string words = Words(text.path);
    ASSERT_FALSE(words.empty()) << text.path;
    for (std::string phrase : text.says) {
        for (char& c : phrase)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(words.find(phrase), std::string::npos) << text.path << " does not say: " << phrase;
    }
}

TEST_P(DescriptionTest, SaysNoOtherFigureOfTheRules)
{
    const Text& text = GetParam();
    const std::string words = Words(text.path);
    ASSERT_FALSE(words.empty()) << text.path;
    for (const Figure& figure : Figures()) {
        const std::string noun = std::string(" ") + figure.noun;
        for (std::size_t at = words.find(noun); at != std::string::npos; at = words.find(noun, at + 1)) {
            const std::size_t end = at + noun.size();
            if (end < words.size() && std::isalpha(static_cast<unsigned char>(words[end])))
                continue;  // the noun is the start of a longer word
            const std::size_t start = words.rfind(' ', at - 1);
            const std::string before = words.substr(start == std::string::npos ? 0 : start + 1,
                                                    at - (start == std::string::npos ? 0 : start + 1));
            if (figure.kind(before)) {
                EXPECT_EQ(before, figure.word) << text.path << " says \"" << before << noun << "\" where the rules make it \""
                                               << figure.word << noun << "\"";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, DescriptionTest, testing::ValuesIn(Texts()),
    [](const testing::TestParamInfo<Text>& info) { return std::string(info.param.name); });

}  // namespace
