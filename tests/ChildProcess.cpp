// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include <fstream>
#include <string>

#include <signal.h>
#include <sys/resource.h>

using namespace std::chrono_literals;

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    process_.setProgram(QString::fromStdString(program));
    process_.setArguments(list);
    process_.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process_.setStandardInputFile(QProcess::nullDevice());
    // waitUntil wakes when this channel has something new.
    process_.setReadChannel(QProcess::StandardError);
    // A crash shows in the status; a core file would only litter the disk.
    process_.setChildProcessModifier([] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
    });
}

ChildProcess::~ChildProcess()
{
    // Politely first: an X server removes its lock and socket on SIGTERM.
    if (running() && !terminate(5s)) {
        process_.kill();
        process_.waitForFinished();
    }
}

void ChildProcess::setVariable(const char* name, const std::string& value)
{
    QProcessEnvironment environment = process_.processEnvironment();
    environment.insert(QString::fromUtf8(name), QString::fromStdString(value));
    process_.setProcessEnvironment(environment);
}

void ChildProcess::removeVariable(const char* name)
{
    QProcessEnvironment environment = process_.processEnvironment();
    environment.remove(QString::fromUtf8(name));
    process_.setProcessEnvironment(environment);
}

void ChildProcess::setWorkingFolder(const std::filesystem::path& folder)
{
    process_.setWorkingDirectory(QString::fromStdString(folder.string()));
}

bool ChildProcess::start()
{
    process_.start();
    return process_.waitForStarted();
}

bool ChildProcess::run(std::chrono::milliseconds limit)
{
    return start() && waitForExit(limit);
}

bool ChildProcess::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    for (;;) {
        collect();
        if (done())
            return true;
        if (!running() || deadline.hasExpired())
            return false;
        // Reads both outputs while it waits, and wakes at once when the
        // program writes to its standard error (where programs log as they
        // go) or ends; a closed standard error still waits its 20 ms.
        const QDeadlineTimer step(20ms);
        if (!process_.waitForReadyRead(20))
            process_.waitForFinished(static_cast<int>(step.remainingTime()));
    }
}

bool ChildProcess::waitForExit(std::chrono::milliseconds limit)
{
    const bool ended = !running() || process_.waitForFinished(static_cast<int>(limit.count()));
    if (!ended) {
        process_.kill();
        process_.waitForFinished();
    }
    collect();
    return ended;
}

bool ChildProcess::terminate(std::chrono::milliseconds limit)
{
    if (running()) {
        process_.terminate();
        // A stopped program acts on the signal only once it goes on.
        resume();
    }
    return waitForExit(limit);
}

bool ChildProcess::pause(std::chrono::milliseconds limit)
{
    return running() && ::kill(static_cast<pid_t>(process_.processId()), SIGSTOP) == 0
        && waitUntil([this] { return stopped(); }, limit);
}

bool ChildProcess::resume()
{
    return running() && ::kill(static_cast<pid_t>(process_.processId()), SIGCONT) == 0;
}

bool ChildProcess::stopped() const
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(process_.processId()) + "/task";
    std::error_code error;
    for (const std::filesystem::directory_entry& task : std::filesystem::directory_iterator(tasks, error)) {
        // The state follows the command's name, which may hold anything but
        // ends with the last ')'.
        std::ifstream file(task.path() / "stat");
        const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::size_t name = stat.rfind(')');
        if (name == std::string::npos || name + 2 >= stat.size() || stat[name + 2] != 'T')
            return false;
    }
    return !error;
}

bool ChildProcess::running() const
{
    return process_.state() != QProcess::NotRunning;
}

const std::string& ChildProcess::out()
{
    collect();
    return out_;
}

const std::string& ChildProcess::err()
{
    collect();
    return err_;
}

bool ChildProcess::exited() const
{
    return !running() && process_.exitStatus() == QProcess::NormalExit;
}

int ChildProcess::exitCode() const
{
    return exited() ? process_.exitCode() : -1;
}

int ChildProcess::signal() const
{
    // For a program that a signal ended, QProcess on Unix keeps the signal's
    // number where an exit status would be.
    return !running() && process_.exitStatus() == QProcess::CrashExit ? process_.exitCode() : 0;
}

void ChildProcess::collect()
{
    out_ += process_.readAllStandardOutput().toStdString();
    err_ += process_.readAllStandardError().toStdString();
}
