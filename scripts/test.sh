#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$(nproc)"

# The same suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# and with the program's asserts live; any report ends its program with a
# failure (see cmake/SanitizerDefaults.cpp).
bash scripts/build.sh build-asan -DZAFFLE_SANITIZE=ON
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
