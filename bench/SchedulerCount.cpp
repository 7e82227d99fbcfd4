// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "bench/SchedulerCount.h"

#include <filesystem>
#include <fstream>
#include <system_error>

SchedulerCount SchedulerCountSoFar(const std::string& process)
{
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/" + process + "/task", error);
    if (error)
        return {-1, -1};
    SchedulerCount count;
    for (const std::filesystem::directory_entry& task : tasks) {
        // A thread that ended meanwhile has no file to read: it counts no more.
        std::ifstream schedstat(task.path() / "schedstat");
        long long onCpu = 0, waiting = 0, runs = 0;
        if (schedstat >> onCpu >> waiting >> runs) {
            count.cpuNanoseconds += onCpu;
            count.switches += runs;
        }
    }
    return count;
}
