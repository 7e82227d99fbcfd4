# Sourced by the bench scripts: start_private_xvfb WORK SCREEN starts an Xvfb
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# of its own (WIDTHxHEIGHTxDEPTH), waits until it accepts clients, points
# DISPLAY and the xcb platform at it and leaves its pid in xvfb_pid.
start_private_xvfb() {
    local work=$1 screen=$2
    # Xvfb writes its display number, then a newline, once it is ready.
    Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp >"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 200); do [ "$(wc -l <"$work/display")" -ge 1 ] && break; sleep 0.05; done
    [ "$(wc -l <"$work/display")" -ge 1 ] || { echo "${0##*/}: Xvfb did not start" >&2; exit 1; }
    DISPLAY=:$(head -1 "$work/display")
    export DISPLAY
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
}
