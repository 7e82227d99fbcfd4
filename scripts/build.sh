#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Configures and builds Zaffle, tests and all, into build/ (or the folder
# given as $1 with any further CMake options after it).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "$@" >/dev/null
# As many jobs as cores: Ninja's own default runs one or two more.
cmake --build "$dir" -j "$(nproc)"
