// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "bench/TickStatistics.h"

#include <algorithm>
#include <cstdlib>

TickStatistics MeasureTicks(const std::vector<std::int64_t>& times, std::int64_t interval)
{
    TickStatistics statistics;
    // Fewer than two ticks leave no gap to measure, so every field stays 0.
    if (times.size() < 2)
        return statistics;
    std::vector<std::int64_t> deviations;
    deviations.reserve(times.size() - 1);
    for (std::size_t i = 1; i < times.size(); ++i)
        deviations.push_back(std::llabs(times[i] - times[i - 1] - interval));
    std::sort(deviations.begin(), deviations.end());
    const std::size_t count = deviations.size();
    statistics.spanMicroseconds = times.back() - times.front();
    // The lower median: with 4 deviations this is index 1.
    statistics.medianDeviation = deviations[(count - 1) / 2];
    // Nearest rank: the smallest deviation that at least 99 % of the intervals keep to.
    statistics.p99Deviation = deviations[(count * 99 + 99) / 100 - 1];
    statistics.maxDeviation = deviations.back();
    // n ticks make n - 1 gaps, so a positive drift means the last tick came late overall.
    statistics.drift = statistics.spanMicroseconds - static_cast<std::int64_t>(count) * interval;
    return statistics;
}
