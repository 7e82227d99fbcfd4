#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# User-space instructions per race tick of the real window, its repaint and
# flush to the X server included. Callgrind counts the instructions of
# zaffle_ticklog on a private Xvfb while its event loop runs (--toggle-collect
# on QCoreApplication::exec(); the X event reader thread's loop likewise), in
# two runs that differ only in how many race ticks they run; what the two
# runs share (start-up inside the loop, the first paint, the way out) cancels
# out in the difference. The tick log's own reading of /proc at its first
# and last tick (Switches()) is left out: the shipped program does not do it.
#
# usage: bash bench/callgrind.sh [build-dir [ticklog options]]   (default: build)
#   e.g. bash bench/callgrind.sh build --qt-defaults   (GLib's event loop)
# Environment: SHORT_TICKS (default 100), LONG_TICKS (default 400),
#              KEEP=1 keeps the callgrind output files and says where.
set -euo pipefail
cd "$(dirname "$0")/.."
# The display of its own: Debian's xvfb-run finds a free number, waits until
# the server is ready, and takes it down again when this script ends.
if [ -z "${ZAFFLE_OWN_XVFB:-}" ]; then
    exec env ZAFFLE_OWN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash bench/callgrind.sh "$@"
fi
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
build=${1:-build}
shift || true
short=${SHORT_TICKS:-100}
long=${LONG_TICKS:-400}
ticklog=$build/bench/zaffle_ticklog
for tool in valgrind Xvfb; do
    command -v "$tool" >/dev/null || { echo "callgrind.sh: $tool is missing (bash scripts/setup.sh)" >&2; exit 1; }
done
[ -x "$ticklog" ] || { echo "callgrind.sh: $ticklog is not built (bash scripts/build.sh $build)" >&2; exit 1; }

work=$(mktemp -d)
cleanup() {
    if [ "${KEEP:-0}" = 1 ]; then echo "callgrind output kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

instructions() {
    local ticks=$1
    shift
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect='QCoreApplication::exec()' \
        --toggle-collect='QXcbEventQueue::run()' --toggle-collect='*::Switches()' --callgrind-out-file="$work/ticks$ticks.out" \
        "$ticklog" --ticks "$ticks" "$@" >"$work/ticks$ticks.log" 2>"$work/ticks$ticks.err"
    grep -q "^ticks=$ticks " "$work/ticks$ticks.log" ||
        { echo "callgrind.sh: the run of $ticks ticks failed" >&2; cat "$work/ticks$ticks.err" >&2; exit 1; }
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$work/ticks$ticks.out"
}

short_total=$(instructions "$short" "$@")
long_total=$(instructions "$long" "$@")
per_tick=$(( (long_total - short_total) / (long - short) ))
printf '%-28s %15s\n' "run" "instructions"
printf '%-28s %15d\n' "$short race ticks" "$short_total" "$long race ticks" "$long_total"
printf 'instructions per race tick, repaint included: %d\n' "$per_tick"
