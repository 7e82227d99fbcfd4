#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Runs the built program on its own Xvfb display for three minutes and prints
# its resident memory after the first and after the third minute. Fails when
# the two differ by 1 MiB or more: a show left open for weeks must not grow.
# By then the show is in its finale, which runs until the window is closed.
#
#   bash tools/soak.sh [program]      (default: build/zaffle, built if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
# The display of its own: Debian's xvfb-run finds a free number, waits until
# the server is ready, and takes it down again when this script ends.
if [ -z "${ZAFFLE_OWN_XVFB:-}" ]; then
    exec env ZAFFLE_OWN_XVFB=1 xvfb-run -a -s "-screen 0 800x600x24" bash tools/soak.sh "$@"
fi
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
program=${1:-build/zaffle}
if [ ! -x "$program" ]; then
    bash scripts/build.sh
fi

work=$(mktemp -d)
zaffle=
cleanup() {
    [ -n "$zaffle" ] && kill "$zaffle" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

"$program" 2>"$work/zaffle.log" &
zaffle=$!

resident_kib() {
    if ! kill -0 "$zaffle" 2>/dev/null; then
        echo "soak: the program ended early:" >&2
        cat "$work/zaffle.log" >&2
        exit 1
    fi
    awk '/^VmRSS:/ { print $2 }' "/proc/$zaffle/status"
}

sleep 60
first=$(resident_kib)
echo "resident after 1 minute:  $first KiB"
sleep 120
third=$(resident_kib)
echo "resident after 3 minutes: $third KiB"

difference=$((third - first))
echo "difference: $difference KiB (limit: less than 1024 KiB either way)"
[ "${difference#-}" -lt 1024 ]
