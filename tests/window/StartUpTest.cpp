// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Starts the built program where it cannot open its window, and with each
// kind of command line, and checks what it says and how it ends.
#include "ChildProcess.h"
#include "LanguageTable.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

// The 30 s limits are long enough for a loaded machine or a sanitizer build:
// only a hang reaches them.
constexpr auto kLimit = 30s;

const std::string kNoDisplay = "zaffle: cannot open the window: no display found (check DISPLAY or WAYLAND_DISPLAY)";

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

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The program with no display of any kind to find, in English in a UTF-8
// locale (LanguageTable.h says why); each case adds its own.
void WithoutAnyDisplay(ChildProcess& zaffle)
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
                             "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_DEBUG_PLUGINS", "LANGUAGE", "LC_ALL", "LC_MESSAGES",
                             "LANG"})
        zaffle.removeVariable(name);
    zaffle.setVariable("LANG", "C.UTF-8");
}

struct StartUpCase {
    std::string name;
    std::vector<std::pair<const char*, std::string>> environment;
    std::string said;  // all of it, or how its one line starts
};

TEST(StartUpTest, EachFailureSaysWhatFailedAndEndsWithStatusOne)
{
    const std::string refusingDisplay = DisplayWithoutServer();
    ASSERT_FALSE(refusingDisplay.empty()) << "every display number tried has a server";
    // An empty runtime folder, where no Wayland compositor listens.
    const TemporaryFolder runtime;
    ASSERT_FALSE(runtime.path().empty());

    const StartUpCase cases[] = {
        {"no display at all", {}, kNoDisplay + "\n"},
        {"an X display that refuses", {{"DISPLAY", refusingDisplay}, {"QT_QPA_PLATFORM", "xcb"}}, kNoDisplay + "\n"},
        {"a Wayland display that refuses",
         {{"XDG_RUNTIME_DIR", runtime.path().string()}, {"WAYLAND_DISPLAY", "zaffle-none"}, {"QT_QPA_PLATFORM", "wayland"}},
         kNoDisplay + "\n"},
        // Then the plugins there are, as Qt lists them.
        {"a missing platform plugin", {{"QT_QPA_PLATFORM", "zafflemissing"}},
         "zaffle: cannot open the window: the Qt platform plugin \"zafflemissing\" is not installed (installed: "},
        {"a platform plugin that fails to load",
         {{"QT_QPA_PLATFORM_PLUGIN_PATH", ZAFFLE_BROKEN_PLATFORM_DIR}, {"QT_QPA_PLATFORM", "zafflebroken"}},
         "zaffle: cannot open the window: the Qt platform plugin \"zafflebroken\" could not be loaded "
         "(QT_DEBUG_PLUGINS=1 shows why)\n"},
        // In the user's language, as every line the program writes.
        {"a missing platform plugin, in German", {{"QT_QPA_PLATFORM", "zafflemissing"}, {"LANGUAGE", "de"}},
         "zaffle: Das Fenster kann nicht geöffnet werden: das Qt-Plattform-Plugin \"zafflemissing\" ist nicht "
         "installiert (installiert: "},
        {"a platform plugin that fails to load, in French",
         {{"QT_QPA_PLATFORM_PLUGIN_PATH", ZAFFLE_BROKEN_PLATFORM_DIR}, {"QT_QPA_PLATFORM", "zafflebroken"},
          {"LANGUAGE", "fr"}},
         "zaffle: impossible d'ouvrir la fenêtre\u00a0: le module de plateforme Qt «\u00a0zafflebroken\u00a0» n'a pas pu "
         "être chargé (QT_DEBUG_PLUGINS=1 dit pourquoi)\n"},
    };
    for (const StartUpCase& test : cases) {
        SCOPED_TRACE(test.name);
        ChildProcess zaffle(ZAFFLE_PROGRAM);
        WithoutAnyDisplay(zaffle);
        for (const auto& [name, value] : test.environment)
            zaffle.setVariable(name, value);
        ASSERT_TRUE(zaffle.run(kLimit)) << "the program did not end";
        ASSERT_TRUE(zaffle.exited()) << "ended by signal " << zaffle.signal();
        EXPECT_EQ(zaffle.exitCode(), 1);
        EXPECT_EQ(zaffle.out(), "");
        if (test.said.back() == '\n') {
            EXPECT_EQ(zaffle.err(), test.said);
        } else {
            EXPECT_EQ(zaffle.err().rfind(test.said, 0), 0u) << zaffle.err();
            EXPECT_EQ(Lines(zaffle.err()).size(), 1u) << zaffle.err();
        }
    }
}

// Qt's plugin debugging output is shown, not swallowed, and the
// explanation still follows it.
TEST(StartUpTest, PluginDebuggingOutputIsShown)
{
    ChildProcess zaffle(ZAFFLE_PROGRAM);
    WithoutAnyDisplay(zaffle);
    zaffle.setVariable("QT_DEBUG_PLUGINS", "1");
    zaffle.setVariable("QT_QPA_PLATFORM", "zafflemissing");
    ASSERT_TRUE(zaffle.run(kLimit));
    EXPECT_EQ(zaffle.exitCode(), 1);
    EXPECT_NE(zaffle.err().find("qt.core.plugin.factoryloader: checking directory path"), std::string::npos) << zaffle.err();
    EXPECT_NE(zaffle.err().find("the Qt platform plugin \"zafflemissing\" is not installed"), std::string::npos);
}

struct CommandLineCase {
    std::string name;
    std::vector<std::string> arguments;
    int status;
    std::string out;  // the first line of standard output
    std::string err;  // all of standard error
};

TEST(StartUpTest, CommandLineIsAnsweredWithoutADisplay)
{
    const CommandLineCase cases[] = {
        {"--version", {"--version"}, 0, "zaffle " ZAFFLE_VERSION, ""},
        {"a widget option: there are no widgets", {"-style", "fusion"}, 2, "",
         "zaffle: Unknown option 'style'. Try 'zaffle --help'.\n"},
    };
    for (const CommandLineCase& test : cases) {
        SCOPED_TRACE(test.name);
        ChildProcess zaffle(ZAFFLE_PROGRAM, test.arguments);
        WithoutAnyDisplay(zaffle);
        ASSERT_TRUE(zaffle.run(kLimit)) << "the program did not end";
        ASSERT_TRUE(zaffle.exited()) << "ended by signal " << zaffle.signal();
        EXPECT_EQ(zaffle.exitCode(), test.status);
        const std::vector<std::string> out = Lines(zaffle.out());
        EXPECT_EQ(out.empty() ? std::string() : out.front(), test.out);
        EXPECT_EQ(zaffle.err(), test.err);
    }
}

// The program in its build folder finds the catalogues built beside it, and
// answers in one language, the user's first that it has.
TEST(StartUpTest, BuiltProgramWritesInOneLanguageThroughout)
{
    language_table::ExpectOneLanguageThroughout(ZAFFLE_PROGRAM);
}

// Qt's own options reach Qt: -platform offscreen needs no display, and the
// show starts and runs until it is ended. Qt's warnings of a good start
// are shown too, once start-up is over: here the one QGuiApplication gives
// for a setting of its own that it does not know.
TEST(StartUpTest, QtOwnOptionsStillWork)
{
    ChildProcess zaffle(ZAFFLE_PROGRAM, {"-platform", "offscreen"});
    WithoutAnyDisplay(zaffle);
    zaffle.setVariable("QT_SCALE_FACTOR_ROUNDING_POLICY", "Zaffled");
    ASSERT_TRUE(zaffle.start());
    const bool warned = zaffle.waitUntil(
        [&zaffle] { return zaffle.err().find("Unknown scale factor rounding policy: Zaffled") != std::string::npos; },
        kLimit);
    EXPECT_TRUE(warned) << "Qt's warning was swallowed, or the program ended:\n" << zaffle.err();
    ASSERT_TRUE(zaffle.running()) << "the program ended after start-up:\n" << zaffle.err();
    EXPECT_TRUE(zaffle.terminate(kLimit));
    EXPECT_FALSE(zaffle.exited()) << "it left on its own, status " << zaffle.exitCode();
    EXPECT_EQ(zaffle.signal(), SIGTERM) << "it did not run until it was ended";
    EXPECT_EQ(zaffle.err().find("zaffle:"), std::string::npos) << zaffle.err();
}

}  // namespace
