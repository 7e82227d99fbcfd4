// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>

// Every operator new of the test program that links CountingAllocator.cpp
// counts here, so a test can see whether code between two reads allocated.
std::size_t AllocationsSoFar();
