#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# The program from a fresh tree with CMake's default generator (Unix
# Makefiles, what Debian's debhelper uses) and two jobs: a target that needs
# another's files without depending on it fails here, in any order.
rm -rf build-make
cmake -S . -B build-make -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
if ! cmake --build build-make -j2 >build-make/build.log 2>&1; then
    tail -n 25 build-make/build.log >&2
    echo "test: the parallel build with Unix Makefiles failed (build-make/build.log)" >&2
    exit 1
fi

# Every test's tools must be found: a missing one fails the configure rather
# than leaving its tests out.
bash scripts/build.sh build -DZAFFLE_REQUIRE_ALL_TESTS=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"

# The same suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# and with the program's asserts live; any report ends its program with a
# failure (see cmake/SanitizerDefaults.cpp).
bash scripts/build.sh build-asan -DZAFFLE_SANITIZE=ON -DZAFFLE_REQUIRE_ALL_TESTS=ON
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
