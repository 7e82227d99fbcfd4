// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

// Emscripten 3.1.6's C++ library (Debian 12's) predates std::bit_cast, which
// the random sequence uses; the compiler's own builtin is the same thing.
// Included ahead of every source of the page, so the rules compile unchanged.
#include <bit>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
