#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Configures and builds Zaffle through a preset of CMakePresets.json: `dev`
# (the default: build/, tests and all), `asan`, `run` or `make`, each in a
# folder of its own, with any further CMake options after it.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
shift || true
cmake --preset "$preset" "$@" >/dev/null
# As many jobs as cores: Ninja's own default runs one or two more.
cmake --build --preset "$preset" -j "$(nproc)"
