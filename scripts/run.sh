#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Sets up what the program needs, builds just the program and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
# No tests here: they need packages the program does not (scripts/test.sh).
# The `run` preset's folder is its own, so the tests' build/ keeps them.
cmake --preset run >/dev/null
cmake --build --preset run
exec build-run/zaffle
