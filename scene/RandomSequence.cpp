// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "scene/RandomSequence.h"

#include <bit>
#include <cstring>

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}

RandomSequence::RandomSequence(float seed)
{
    // The seed's bit pattern, so fractions of a second give different races too.
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof seed);
    std::memcpy(&bits, &seed, sizeof bits);
    state_ = kIncrement + bits;
    nextBits();
}

std::uint32_t RandomSequence::nextBits()
{
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<int>(old >> 59u);
    return std::rotr(xorShifted, rotation);
}

float RandomSequence::operator()()
{
    return static_cast<float>(nextBits() >> 8) * 0x1p-24f;
}
