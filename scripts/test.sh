#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test. `--plain` builds and runs only the
# plain build in build/, leaving out the Makefiles check and the sanitizer
# build (for a second release, where those would repeat the first's). Each
# build is a preset of CMakePresets.json, in a folder of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
plain=
case "${1:-}" in
    --plain) plain=1 ;;
    "") ;;
    *) echo "usage: $0 [--plain]" >&2; exit 2 ;;
esac
bash scripts/setup.sh

# The program from a fresh tree with Unix Makefiles (the `make` preset:
# CMake's default generator, what Debian's debhelper uses) and two jobs: a
# target that needs another's files without depending on it fails here, in
# any order.
if [ -z "$plain" ]; then
    rm -rf build-make
    cmake --preset make >/dev/null
    if ! cmake --build --preset make -j2 >build-make/build.log 2>&1; then
        tail -n 25 build-make/build.log >&2
        echo "test: the parallel build with Unix Makefiles failed (build-make/build.log)" >&2
        exit 1
    fi
fi

# Every test's tools must be found: a missing one fails the configure rather
# than leaving its tests out.
bash scripts/build.sh dev -DZAFFLE_REQUIRE_ALL_TESTS=ON
ctest --preset dev -j "$(nproc)"
[ -z "$plain" ] || exit 0

# The same suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# and with the program's asserts live; any report ends its program with a
# failure (see cmake/SanitizerDefaults.cpp).
bash scripts/build.sh asan -DZAFFLE_REQUIRE_ALL_TESTS=ON
ctest --preset asan -j "$(nproc)"
