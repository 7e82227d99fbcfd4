// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// The program's one pseudo-random sequence: a PCG32 generator, seeded once at
// start-up from the seconds since midnight so that each run races differently.
class RandomSequence {
public:
    explicit RandomSequence(float seed);

    // Uniform in [0, 1), never 1.0: the top 24 bits of the next output scaled
    // by 2^-24 are exact in single precision. (Rounding a wider value to float
    // can give 1.0, and floor(1.0 * 4 + 1) names no cat.)
    float operator()();

private:
    std::uint32_t nextBits();

    std::uint64_t state_ = 0;
};
