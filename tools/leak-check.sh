#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Runs the real window under valgrind memcheck and fails when a block is
# definitely lost, or on any other memory error. Leaks of the libraries
# that no code of ours can free are suppressed, by library, in
# tools/valgrind.supp; memcheck itself decides and sets the exit status.
#
#   bash tools/leak-check.sh [seconds]
#
# seconds: how long the program runs before it is closed; the default is
# meant to reach the finale, so that every phase has run. Needs valgrind, xvfb-run, openbox and xdotool (bash scripts/setup.sh).
#
# Two runs, both from the normal build in build/:
# 1. the program on a display of its own with a window manager, closed
#    after the given seconds as a user closes it (Alt+F4), so it ends
#    normally and every destructor runs before the leak check;
# 2. PhaseCloseTest: the real window brought to each phase and closed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

for tool in valgrind xvfb-run openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "leak-check: $tool is missing (bash scripts/setup.sh)" >&2; exit 2; }
done
bash scripts/build.sh

memcheck="valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite
    --error-exitcode=1 --suppressions=tools/valgrind.supp --num-callers=50"
export memcheck seconds
status=0

# shellcheck disable=SC2016  # expanded by the shell on the private display
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c '
    openbox >/dev/null 2>&1 & wm=$!
    QT_QPA_PLATFORM=xcb $memcheck build/zaffle & program=$!
    sleep "$seconds"
    window=$(xdotool search --sync --name "^Zaffle$" | head -n 1)
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
    wait "$program"; status=$?
    kill "$wm"
    exit "$status"' || { echo "leak-check: the program, $seconds s, then closed: memcheck found errors (above)" >&2; status=1; }

QT_QPA_PLATFORM=offscreen $memcheck build/tests/window/PhaseCloseTest >/dev/null ||
    { echo "leak-check: PhaseCloseTest under memcheck: errors (above) or a failed test" >&2; status=1; }
exit "$status"
