#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Figures that the machine's load does not move, per tick of Zaffle's race,
# alone on a display of its own (xvfb-run -a):
# - user-space instructions (valgrind's callgrind) and system calls (strace
#   -c -f), each the difference between a short and a longer run divided by
#   the ticks between them, so that start-up and shut-down cancel out;
# - context switches of the program and CPU time of the program and of its
#   X server (perf stat) over a stretch of plain running, per tick, and how
#   evenly its ticks came meanwhile (zaffle_ticklog's own log);
# - start-up instructions (callgrind, all threads: a run of Zaffle's to its
#   first race tick and out) and the proportional set size of the shipped
#   program after 5 s, beside the toolkit's floor (zaffle_baseline) on the
#   same display, both read at one moment.
# Zaffle is zaffle_ticklog: the real window with its fixed long race, which
# counts its race ticks and stops after as many as asked for.
#
# usage: bash bench/counts.sh [build-dir]      (default: build)
# Environment: SHORT_TICKS (default 100), LONG_TICKS (default 400),
#   PERF_SECONDS (default 10), KEEP=1 keeps the output files and says where,
#   TICKLOG and ZAFFLE (another zaffle_ticklog and zaffle to count, e.g. an
#   older build's), TICKLOG_OPTIONS (e.g. --qt-defaults: Qt's own event loop
#   and shared-memory pixels instead of app/PlatformTuning.h's choice).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
short=${SHORT_TICKS:-100}
long=${LONG_TICKS:-400}
perf_seconds=${PERF_SECONDS:-10}
ticklog=$(realpath "${TICKLOG:-$build/bench/zaffle_ticklog}")
baseline=$(realpath "$build/bench/zaffle_baseline")
zaffle=$(realpath "${ZAFFLE:-$build/zaffle}")
for tool in valgrind callgrind_annotate strace perf xvfb-run; do
    command -v "$tool" >/dev/null || { echo "counts.sh: $tool is missing (bash scripts/setup.sh)" >&2; exit 1; }
done
for program in "$ticklog" "$baseline" "$zaffle"; do
    [ -x "$program" ] || { echo "counts.sh: $program is not built (cmake --build $build --target zaffle zaffle_ticklog zaffle_baseline)" >&2; exit 1; }
done

work=$(mktemp -d)
cleanup() { if [ "${KEEP:-0}" = 1 ]; then echo "output kept in $work"; else rm -rf "$work"; fi; }
trap cleanup EXIT
# shellcheck disable=SC2206  # options are words
ticklog_options=(${TICKLOG_OPTIONS:-})
export work ticklog baseline

# Runs its arguments (a shell command) on a display of its own; in there,
# $xvfb is the X server's pid.
own_display() {
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c \
        'xvfb=$(pgrep -P "$PPID" -x Xvfb); export QT_QPA_PLATFORM=xcb; unset WAYLAND_DISPLAY; '"$1"
}

# Callgrind's instruction total ("totals:" line) of an output file.
totals() { sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$1"; }
# System calls made in an strace -c table $1.
syscalls() { awk '$NF == "total" { print $4 }' "$1"; }

zaffle_instructions() {  # ticks -> "instructions ticks"
    own_display "valgrind --tool=callgrind --collect-atstart=no --toggle-collect='QCoreApplication::exec()' \
        --toggle-collect='QXcbEventQueue::run()' \
        --callgrind-out-file=$work/zaffle.$1.cg $ticklog --ticks $1 ${ticklog_options[*]} >$work/zaffle.$1.cg.log 2>&1"
    grep -q "^ticks=$1 " "$work/zaffle.$1.cg.log" || { echo "counts.sh: zaffle's run of $1 ticks failed" >&2; exit 1; }
    echo "$(totals "$work/zaffle.$1.cg") $1"
}
zaffle_syscalls() {
    own_display "strace -f -c -o $work/zaffle.$1.st $ticklog --ticks $1 ${ticklog_options[*]} >$work/zaffle.$1.st.log 2>&1"
    echo "$(syscalls "$work/zaffle.$1.st") $1"
}
# "a_total a_ticks" "b_total b_ticks" -> per tick
per_tick() { awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, " "); split(b, y, " "); printf "%.1f", (y[1] - x[1]) / (y[2] - x[2]) }'; }

echo "Counting instructions (callgrind) and system calls (strace)..." >&2
# One uncounted start first, so that no counted run pays alone for a cache
# that a start writes (fontconfig's, after fonts were installed).
own_display "$ticklog --ticks 1 >/dev/null 2>&1; $baseline >/dev/null 2>&1 & sleep 2; kill \$!"
zi=$(per_tick "$(zaffle_instructions "$short")" "$(zaffle_instructions "$long")")
zs=$(per_tick "$(zaffle_syscalls "$short")" "$(zaffle_syscalls "$long")")

# Start-up: all threads, from exec to the first race tick and out.
own_display "valgrind --tool=callgrind --callgrind-out-file=$work/startup.cg $ticklog --ticks 1 ${ticklog_options[*]} >/dev/null 2>&1"
startup=$(totals "$work/startup.cg")

echo "Counting switches and CPU time (perf stat) over ${perf_seconds} s..." >&2
# perf stat on the program and on its X server at once, after 3 s of
# start-up; then $stop. Zaffle's tick log ends by itself a little after.
perf_run='sleep 3; perf stat -x, -e task-clock,context-switches -p $p -o $work/$name.perf -- sleep '"$perf_seconds"' &
    perf stat -x, -e task-clock -p $xvfb -o $work/$name.xperf -- sleep '"$perf_seconds"'; wait $!; eval "$stop"'
own_display "name=zaffle; stop='wait \$p'; $ticklog --seconds $((perf_seconds + 4)) ${ticklog_options[*]} \
    >$work/zaffle.ticks 2>/dev/null & p=\$!; $perf_run"
# The shipped program and the floor side by side, their PSS read at one
# moment: a shared library's pages count shared among every process on the
# machine that maps it, so only figures read together compare.
own_display "$zaffle >/dev/null 2>&1 & z=\$!; $baseline >/dev/null 2>&1 & b=\$!; sleep 5;
    awk '/^Pss:/ { print \$2 }' /proc/\$z/smaps_rollup >$work/zaffle.pss;
    awk '/^Pss:/ { print \$2 }' /proc/\$b/smaps_rollup >$work/baseline.pss; kill \$z \$b; wait"
perf_field() { awk -F, -v e="$2" '$3 == e || $3 ~ "^" e ":" { print $1 }' "$work/$1"; }

# The race's interval, as the tick log read it from the rules.
interval=$(awk '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == "interval_ms") print kv[2] } }' "$work/zaffle.ticks")
ticks=$((perf_seconds * 1000 / interval))
echo
printf 'Per tick (%d ticks of %d ms), alone on its own Xvfb:\n' "$ticks" "$interval"
printf '%-8s %14s %14s %15s %14s %16s %10s\n' program instructions syscalls "ctx switches" "CPU_us" "Xvfb CPU_us" "both_us"
awk -v n=zaffle -v i="$zi" -v s="$zs" -v t="$ticks" \
    -v c="$(perf_field zaffle.perf task-clock)" -v w="$(perf_field zaffle.perf context-switches)" \
    -v x="$(perf_field zaffle.xperf task-clock)" \
    'BEGIN { printf "%-8s %14.0f %14.2f %15.2f %14.1f %16.1f %10.1f\n", n, i, s, w / t, c * 1000 / t, x * 1000 / t, (c + x) * 1000 / t }'
echo
awk '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
       printf "Zaffle'"'"'s ticks meanwhile: %d over %.1f s, median |interval - %d ms| %.2f ms, 99th percentile %.2f ms, max %.2f ms, drift %+.2f ms\n",
              v["ticks"], v["span_ms"] / 1000, v["interval_ms"], v["median_dev_us"] / 1000, v["p99_dev_us"] / 1000, v["max_dev_us"] / 1000, v["drift_us"] / 1000 }' \
    "$work/zaffle.ticks"
printf 'Zaffle start-up (zaffle_ticklog --ticks 1, all threads): %d instructions\n' "$startup"
printf 'PSS after 5 s, side by side: zaffle %.2f MB, baseline %.2f MB\n' \
    "$(awk '{ print $1 / 1024 }' "$work/zaffle.pss")" "$(awk '{ print $1 / 1024 }' "$work/baseline.pss")"
