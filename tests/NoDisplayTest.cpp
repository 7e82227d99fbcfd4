// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Starts the built program where no display can be reached and checks that it
// says so in one line and leaves with status 1, without an abort.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

// Runs the program to its end with DISPLAY set to display (unset when empty),
// no Wayland display and the xcb platform. The 30 s limit is long enough for
// a loaded machine or a sanitizer build: only a hang reaches it.
void RunWithDisplay(ChildProcess& zaffle, const std::string& display)
{
    if (display.empty())
        zaffle.removeVariable("DISPLAY");
    else
        zaffle.setVariable("DISPLAY", display);
    zaffle.removeVariable("WAYLAND_DISPLAY");
    zaffle.setVariable("QT_QPA_PLATFORM", "xcb");
    ASSERT_TRUE(zaffle.run(30s)) << "the program did not end";
}

bool FileExists(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0;
}

// A display number no X server here answers: no lock file, no socket file
// and no abstract socket of that number.
std::string DisplayWithoutServer()
{
    std::ifstream unixSockets("/proc/net/unix");
    std::stringstream listed;
    listed << unixSockets.rdbuf();
    for (int number = 20000; number < 20100; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        if (!FileExists("/tmp/.X" + std::to_string(number) + "-lock") && !FileExists(socket)
            && listed.str().find(socket) == std::string::npos)
            return ":" + std::to_string(number);
    }
    return {};
}

void ExpectOneLineSayingNoDisplayAndStatusOne(ChildProcess& zaffle)
{
    ASSERT_TRUE(zaffle.exited()) << "ended by signal " << zaffle.signal();
    EXPECT_EQ(zaffle.exitCode(), 1);
    EXPECT_EQ(zaffle.out(), "");
    const std::string& err = zaffle.err();
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "not exactly one line:\n" << err;
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
}

TEST(NoDisplayTest, WithoutDisplaySaysSoInOneLineAndExitsWithOne)
{
    ChildProcess zaffle(ZAFFLE_PROGRAM);
    ASSERT_NO_FATAL_FAILURE(RunWithDisplay(zaffle, ""));
    ExpectOneLineSayingNoDisplayAndStatusOne(zaffle);
}

TEST(NoDisplayTest, WithDisplayThatNoServerAnswersSaysSoInOneLineAndExitsWithOne)
{
    const std::string display = DisplayWithoutServer();
    ASSERT_FALSE(display.empty()) << "every display number tried has a server";
    ChildProcess zaffle(ZAFFLE_PROGRAM);
    ASSERT_NO_FATAL_FAILURE(RunWithDisplay(zaffle, display));
    ExpectOneLineSayingNoDisplayAndStatusOne(zaffle);
}

}  // namespace
