#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Lets the Orca screen reader watch one show and prints what it said: the
# built program and Orca on a desktop of their own (a private session bus,
# the AT-SPI bus, Xvfb and openbox), speech going through speech-dispatcher
# and espeak-ng into libao's null driver, so nothing is heard. Stops once the
# winner is tired, or after three minutes.
#
#   bash tools/orca-listen.sh [program] [orca-first|zaffle-first]
#
# Needs, beyond the test packages: apt-get install orca openbox
# speech-dispatcher-espeak-ng. A manual check, not part of the tests: Orca's
# timing and its settings are its own.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
program=$(realpath "${1:-build/zaffle}")
order=${2:-orca-first}

if [ -z "${ZAFFLE_ORCA_WORK:-}" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/home/.config/speech-dispatcher" "$work/run" "$work/speech"
    chmod 700 "$work/run"
    printf 'default_driver=null\n' >"$work/home/.libao"
    cat >"$work/home/.config/speech-dispatcher/speechd.conf" <<EOF
LogLevel 5
LogDir "$work/speech"
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
    unset AT_SPI_BUS_ADDRESS
    HOME=$work/home XDG_RUNTIME_DIR=$work/run ZAFFLE_ORCA_WORK=$work \
        dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" bash "$self" "$program" "$order"
    echo "What Orca said (its debug log):"
    grep -a "SPEECH OUTPUT" "$work/orca.debug" | sed -e "s/^.*SPEECH OUTPUT: /    /" -e "s/{'established'.*$//"
    echo "What speech-dispatcher was given:"
    grep -a 'DATA:|<speak>' "$work/speech/speech-dispatcher.log" | sed -e 's/<[^>]*>//g' -e 's/^.*DATA:|/    /'
    exit
fi

# From here on, inside the private session bus, on xvfb-run's display.
work=$ZAFFLE_ORCA_WORK
pids=()
cleanup() {
    local spd=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
    [ -f "$spd" ] && pids+=("$(cat "$spd")")
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# Waits up to $3 seconds for the pattern $2 in the log $1.
logged() {
    for _ in $(seq $(($3 * 10))); do
        grep -aq "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

start_orca() {
    # Not --replace: that ends every Orca of this user, on any desktop.
    orca --debug-file="$work/orca.debug" >"$work/orca.log" 2>&1 &
    pids+=($!)
    logged "$work/speech/speech-dispatcher.log" "DATA:|<speak>.*Screen .*reader .*on\." 120 || { cat "$work/orca.log" >&2; echo "Orca did not start" >&2; exit 1; }
}
start_zaffle() {
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/zaffle.log" 2>&1 &
    pids+=($!)
}
if [ "$order" = orca-first ]; then
    start_orca
    start_zaffle
else
    start_zaffle
    sleep 2  # the window up before Orca looks for it
    start_orca
fi
# Orca writes its debug log in blocks; speech-dispatcher's is up to date.
logged "$work/speech/speech-dispatcher.log" "DATA:|<speak>.*tired\." 180 ||
    echo "Orca said nothing of a tired winner" >&2
