// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Starts the built program where no display can be reached and checks that it
// says so in one line and leaves with status 1, without an abort.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
    int status = -1;  // as from waitpid; -1: still running at the deadline, then killed
    std::string out;
    std::string err;
};

// Runs the program with DISPLAY set to display (unset when null), no Wayland
// display and the xcb platform, and collects what it writes.
Outcome RunWithDisplay(const char* display)
{
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        if (display)
            setenv("DISPLAY", display, 1);
        else
            unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // Should it abort after all, the status shows it; no core file is left behind.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        for (int fd = 3; fd < 256; ++fd)
            close(fd);
        execl(ZAFFLE_PROGRAM, ZAFFLE_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);

    Outcome outcome;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&outcome.out, &outcome.err};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        if (poll(fds, 2, 100) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& fd : fds) {
        if (fd.fd >= 0)
            close(fd.fd);
    }
    if (open > 0)
        kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.status = open > 0 ? -1 : status;
    return outcome;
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

void ExpectOneLineSayingNoDisplayAndStatusOne(const Outcome& outcome)
{
    ASSERT_NE(outcome.status, -1) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(outcome.status)) << "ended by signal " << WTERMSIG(outcome.status);
    EXPECT_EQ(WEXITSTATUS(outcome.status), 1);
    EXPECT_EQ(outcome.out, "");
    ASSERT_FALSE(outcome.err.empty());
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "not exactly one line:\n" << outcome.err;
    EXPECT_NE(outcome.err.find("no display"), std::string::npos) << outcome.err;
}

TEST(NoDisplayTest, WithoutDisplaySaysSoInOneLineAndExitsWithOne)
{
    ExpectOneLineSayingNoDisplayAndStatusOne(RunWithDisplay(nullptr));
}

TEST(NoDisplayTest, WithDisplayThatNoServerAnswersSaysSoInOneLineAndExitsWithOne)
{
    const std::string display = DisplayWithoutServer();
    ASSERT_FALSE(display.empty()) << "every display number tried has a server";
    ExpectOneLineSayingNoDisplayAndStatusOne(RunWithDisplay(display.c_str()));
}

}  // namespace
