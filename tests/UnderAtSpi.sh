#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# usage: UnderAtSpi.sh AT_SPI_BUS_LAUNCHER COMMAND...
# Runs COMMAND where a screen reader would find it: with a session bus of its
# own carrying the AT-SPI bus (started by the given at-spi-bus-launcher), an
# X server of its own, and Qt told that assistive technology listens
# (QT_LINUX_ACCESSIBILITY_ALWAYS_ON, as no screen reader runs to say so).
# Every service and what it started is gone when COMMAND ends.
set -eu
launcher=$1
shift
work=$(mktemp -d /tmp/zaffle-atspi-XXXXXX)
groups=
cleanup() {
    for group in $groups; do kill -TERM "-$group" 2>/dev/null || :; done
    for group in $groups; do wait "$group" 2>/dev/null || :; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "UnderAtSpi.sh: $1" >&2
    exit 1
}
# Waits up to 30 s for a service to write its first line to a file.
first_line() {
    for _ in $(seq 300); do [ -s "$1" ] && break; sleep 0.1; done
    head -n 1 "$1"
}

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY
# Each service leads a process group of its own (a background job of this
# shell leads none, so setsid starts it in place), so that stopping the group
# stops what the service started too: the AT-SPI bus and its registry.
setsid dbus-daemon --session --nofork --print-address=3 3>"$work/bus" &
groups="$groups $!"
DBUS_SESSION_BUS_ADDRESS=$(first_line "$work/bus")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS

setsid "$launcher" --launch-immediately &
groups="$groups $!"
# Asked before the launcher owns its name, the session bus would start a
# second launcher of its own.
owned=
for _ in $(seq 300); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
        owned=yes
        break
    fi
    sleep 0.1
done
[ -n "$owned" ] || fail "the AT-SPI bus launcher did not start"

setsid Xvfb -displayfd 4 -screen 0 1600x1200x24 -nolisten tcp 4>"$work/display" &
groups="$groups $!"
display=$(first_line "$work/display")
[ -n "$display" ] || fail "Xvfb did not start"

status=0
DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
exit "$status"
