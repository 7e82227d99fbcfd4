// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

// How evenly ticks meant to come every `interval` microseconds came.
struct TickStatistics {
    std::int64_t spanMicroseconds = 0;  // first tick to last
    std::int64_t medianDeviation = 0;   // of |interval - wanted interval|
    std::int64_t p99Deviation = 0;      // nearest rank
    std::int64_t maxDeviation = 0;
    std::int64_t drift = 0;             // last tick against first + (n - 1) intervals
};

// times: when each tick came, in microseconds, oldest first.
TickStatistics MeasureTicks(const std::vector<std::int64_t>& times, std::int64_t interval);
