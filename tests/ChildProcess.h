// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QProcess>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A program that a test runs as its child, through QProcess: the test's
// environment with the changes it asks for, nothing on standard input, both
// outputs collected, no core file should it crash, and a time limit on every
// wait. A child still running when the test is done is terminated.
class ChildProcess {
public:
    explicit ChildProcess(const std::string& program, const std::vector<std::string>& arguments = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Before start().
    void setVariable(const char* name, const std::string& value);
    void removeVariable(const char* name);
    void setWorkingFolder(const std::filesystem::path& folder);

    bool start();
    // Starts the program and waits for its end.
    bool run(std::chrono::milliseconds limit);
    // Collects output until done() holds (true), the program ends or the
    // time is up (false).
    bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
    // False when it still runs at the limit; it is then killed.
    bool waitForExit(std::chrono::milliseconds limit);
    // Sends SIGTERM, as the end of a session would, and waits for the end.
    bool terminate(std::chrono::milliseconds limit);
    // Stops it where it is (SIGSTOP) and returns once every thread of it has
    // stopped, so that all it has written is in the pipes; resume() lets it
    // go on (SIGCONT).
    bool pause(std::chrono::milliseconds limit);
    bool resume();
    bool running() const;

    // What it wrote so far.
    const std::string& out();
    const std::string& err();

    // How it ended: an exit status, or the signal that ended it.
    bool exited() const;
    int exitCode() const;
    int signal() const;

private:
    void collect();
    bool stopped() const;

    QProcess process_;
    std::string out_;
    std::string err_;
};
