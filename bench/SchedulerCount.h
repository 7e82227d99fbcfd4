// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

// What the scheduler has counted for all of one process's threads so far,
// from /proc/<process>/task/*/schedstat (CPU time, time waiting to run, times
// run). Both are -1 when the process's threads cannot be read (it is gone).
struct SchedulerCount {
    std::int64_t cpuNanoseconds = 0;
    std::int64_t switches = 0;  // times a thread was put on a CPU
};

// process: a process id, or "self".
SchedulerCount SchedulerCountSoFar(const std::string& process);
