// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Writes the scene's facts (scene/Form1.h) and where its parts stand
// (scene/SceneRects.h) as JSON, for the web page's test, which runs in
// node and cannot read them from the C++:
//
//     zaffle_scene_facts scene-facts.json
#include "scene/Form1.h"
#include "scene/SceneRects.h"

#include <cstdio>
#include <string>

namespace {

// Wraps text in double quotes and puts a backslash before each quote or backslash; every other
// character is copied as it stands, so a"b becomes "a\"b".
std::string Quoted(const char* text)
{
    std::string quoted = "\"";
    for (; *text != '\0'; ++text) {
        if (*text == '"' || *text == '\\')
            quoted += '\\';
        quoted += *text;
    }
    return quoted + '"';
}

// left, top, right and bottom, the right and bottom edges outside it.
std::string Box(const PixelRect& rect)
{
    // Right and bottom are left plus width and top plus height, so a box at left 10 with width 5
    // is written with right 15.
    return "{\"left\": " + std::to_string(rect.left) + ", \"top\": " + std::to_string(rect.top) +
           ", \"right\": " + std::to_string(rect.left + rect.width) +
           ", \"bottom\": " + std::to_string(rect.top + rect.height) + "}";
}

}  // namespace

int main(int argc, char* argv[])
{
    // Exit status 2 means wrong usage and 1 means the file could not be written.
    if (argc != 2) {
        std::fputs("usage: zaffle_scene_facts <out.json>\n", stderr);
        return 2;
    }
    // Form1 gets a source that always yields 0.0f, where the other tools pass
    // RandomSequence(seed); no tick is run, so every fact below is the form as constructed.
    const Form1 form([] { return 0.0f; });
    std::string laneTops;
    // The separator goes before every entry but the first, so tops 10 and 50 give "10, 50".
    for (const CatPicture& cat : form.cats)
        laneTops += (laneTops.empty() ? "" : ", ") + std::to_string(cat.top);
    std::string intervals;
    for (const SceneTimer& timer : form.timers)
        intervals += (intervals.empty() ? "" : ", ") + std::to_string(timer.interval);
    const std::string json = "{\n"
        "  \"width\": " + std::to_string(Form1::clientWidth) + ",\n"
        "  \"height\": " + std::to_string(Form1::clientHeight) + ",\n"
        "  \"spriteSize\": " + std::to_string(kSpriteSize) + ",\n"
        "  \"laneTops\": [" + laneTops + "],\n"
        "  \"startLeft\": " + std::to_string(CatPictureRect(form.imgCat(1)).left) + ",\n"
        "  \"lineX\": " + std::to_string(form.Finish.x) + ",\n"
        "  \"line\": " + Box(FinishLineRect(form.Finish)) + ",\n"
        "  \"lineColour\": [" + std::to_string(form.Finish.colour.red) + ", " +
            std::to_string(form.Finish.colour.green) + ", " + std::to_string(form.Finish.colour.blue) + "],\n"
        "  \"message\": " + Box(MessageLabelRect(form.lblWinMessage)) + ",\n"
        "  \"intervals\": [" + intervals + "],\n"
        "  \"blinks\": " + std::to_string(kCelebrationBlinks) + ",\n"
        "  \"laps\": " + std::to_string(kVictoryLaps) + ",\n"
        "  \"firstLapSpeed\": " + std::to_string(kFirstLapSpeed) + ",\n"
        "  \"lapSpeedUp\": " + std::to_string(kLapSpeedUp) + ",\n"
        "  \"finaleSlowing\": " + std::to_string(kFinaleSlowing) + ",\n"
        "  \"messageStart\": " + Quoted(kMessageStart) + ",\n"
        "  \"wins\": " + Quoted(kWins) + ",\n"
        "  \"tired\": " + Quoted(kTired) + "\n"
        "}\n";
    // fclose is checked as well as fputs, because buffered output may fail only when it is flushed
    // at close.
    std::FILE* file = std::fopen(argv[1], "w");
    if (file == nullptr || std::fputs(json.c_str(), file) < 0 || std::fclose(file) != 0) {
        std::fprintf(stderr, "zaffle_scene_facts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
