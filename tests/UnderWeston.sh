#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# usage: UnderWeston.sh SCALE COMMAND...
# Runs COMMAND as a Wayland client of a headless Weston of its own, whose one
# output has the given scale (device pixels to a pixel), with the pixman
# renderer; Weston and its runtime folder are gone when COMMAND ends.
set -eu
scale=$1
shift
runtime=$(mktemp -d /tmp/zaffle-weston-XXXXXX)
weston_pid=
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
printf '[shell]\nstartup-animation=none\nanimation=none\nclose-animation=none\n' >"$runtime/weston.ini"
XDG_CONFIG_HOME=$runtime XDG_RUNTIME_DIR=$runtime \
    weston --backend=headless-backend.so --use-pixman --scale="$scale" --width=1600 --height=1200 \
    --socket=zaffle-test >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 300); do [ -S "$runtime/zaffle-test" ] && break; sleep 0.1; done
[ -S "$runtime/zaffle-test" ] || { echo "UnderWeston.sh: Weston did not start" >&2; cat "$runtime/weston.log" >&2; exit 1; }
status=0
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=zaffle-test QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
