#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Zaffle against the toolkit's floor and against oneko, on a private Xvfb.
#
# Each run first starts each program alone and notes when zaffle_xprobe sees
# its first paint (after one start of each that is not counted, to warm the
# disk cache). Then zaffle (the shipped program, untouched),
# zaffle_baseline (the smallest Qt window that moves one 32 x 32 picture every
# 50 ms under one line of text), oneko (its tick set to 50 ms, chasing a
# pointer that xdotool moves round a circle far from the other windows, so the
# cat keeps running) and zaffle_ticklog (the real window on a long race,
# noting its tick times) run side by side for SECONDS_OF_RACE. zaffle_xprobe
# sees every frame each program paints, with the program's CPU time and
# context switches at that moment. Shortly before the watch ends, when by
# then zaffle has usually won and drawn its message, the proportional set
# size of all of them is read at one moment: a library's pages count shared
# by all the programs then running, so only figures read together compare.
#
# usage: bash bench/measure.sh [build-dir]        (default: build)
# Environment: SECONDS_OF_RACE (whole seconds, default 30), RUNS (default 5),
#   TICKLOG_OPTIONS (more options for zaffle_ticklog, e.g. --qt-defaults),
#   ZAFFLE (the program to hold to the others, default build-dir/zaffle:
#   another build of it, to compare two builds through their ratios).
set -euo pipefail
cd "$(dirname "$0")/.."
# The display of its own: Debian's xvfb-run finds a free number, waits until
# the server is ready, and takes it down again when this script ends.
if [ -z "${ZAFFLE_OWN_XVFB:-}" ]; then
    exec env ZAFFLE_OWN_XVFB=1 xvfb-run -a -s "-screen 0 1600x1200x24" bash bench/measure.sh "$@"
fi
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
build=${1:-build}
seconds=${SECONDS_OF_RACE:-30}
runs=${RUNS:-5}
probe=$build/bench/zaffle_xprobe
zaffle=${ZAFFLE:-$build/zaffle}
baseline=$build/bench/zaffle_baseline
ticklog=$build/bench/zaffle_ticklog
oneko=$(command -v oneko || echo /usr/games/oneko)

for program in "$probe" "$zaffle" "$baseline" "$ticklog"; do
    [ -x "$program" ] || { echo "measure.sh: $program is not built (bash scripts/build.sh $build)" >&2; exit 1; }
done
for tool in "$oneko" Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "measure.sh: $tool is missing (bash scripts/setup.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Where each window stays: zaffle where Qt puts it (top left), the others
# beside and below it; oneko's cat runs round the pointer's circle, bottom
# right, away from all of them: once round in 2 s, faster than the cat runs,
# so it never catches up.
zaffle_cmd=("$zaffle")
baseline_cmd=("$baseline" -geometry +0+420)
oneko_cmd=("$oneko" -time 50000)
read -ra circle < <(awk 'BEGIN { for (i = 0; i < 40; ++i)
    printf "mousemove %d %d sleep 0.05 ", 1200 + 150 * cos(i * 3.14159265 / 20), 900 + 150 * sin(i * 3.14159265 / 20); print "" }')

# run_probe NAME [probe options]: the probe on that program's command, in
# place of the (sub)shell it runs in, so that the program is that shell's
# child: call it in the background or in ( ).
run_probe() {
    local -n command=$1_cmd
    shift
    exec "$probe" "$@" -- "${command[@]}"
}

pss_kb() { awk '/^Pss:/ { print $2 }' "/proc/$1/smaps_rollup" 2>/dev/null || echo nan; }

# Name=value from a probe's line.
field() { sed -n "s/.*\\b$2=\\([^ ]*\\).*/\\1/p" "$1"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# The ticks a window paints only cat squares in (no rectangle wider than
# 64 px or taller than 32 px): from the first such frame after the first
# paint to the last one before a larger frame (zaffle's win). A frame is the
# rectangles painted within 2 ms of each other; its CPU time and switches are
# those read at its first rectangle. Prints "ticks cpu_us_per_tick
# switches_per_tick".
moving_ticks() {
    awk 'function flush() { if (n) print cpu, sw, w, h }
         n && $1 - last > 2000 { flush(); n = 0 }
         { if (!n) { cpu = $2; sw = $3; w = 0; h = 0 }
           if ($6 > w) w = $6; if ($7 > h) h = $7
           n++; last = $1 }
         END { flush() }' "$1" |
        awk 'NR == 1 { next }
             { small = $3 <= 64 && $4 <= 32 }
             small && !done { if (!n) { c0 = $1; s0 = $2 } c1 = $1; s1 = $2; n++ }
             !small && n { done = 1 }
             END { if (n > 1) printf "%d %.1f %.2f\n", n - 1, (c1 - c0) / 1000 / (n - 1), (s1 - s0) / (n - 1)
                   else print "0 0 0" }'
}

# oneko draws only when its cat changes; its ticks are counted by its clock:
# one per 50 ms between its first paint and the end of the watch.
timed_ticks() {
    awk -v c0="$(field "$1" cpu_first_paint_ns)" -v c1="$(field "$1" cpu_end_ns)" \
        -v s0="$(field "$1" switches_first_paint)" -v s1="$(field "$1" switches_end)" \
        -v t0="$(field "$1" painted_ms)" -v t1="$(field "$1" end_ms)" \
        'BEGIN { n = int((t1 - t0) / 50); printf "%d %.1f %.2f\n", n, (c1 - c0) / 1000 / n, (s1 - s0) / n }'
}

for name in zaffle baseline oneko; do (run_probe "$name" >/dev/null); done
: >"$work/rows"
for run in $(seq "$runs"); do
    echo "Run $run of $runs: first paints, then ${seconds} s side by side..." >&2
    for name in zaffle baseline oneko; do
        (run_probe "$name" >"$work/start.$name.$run")
    done
    while :; do xdotool "${circle[@]}"; done &
    circle_pid=$!
    pids+=("$circle_pid")
    # One after the other, so that each probe takes only its own program's
    # windows for its own; each then watches for $seconds after its first paint.
    watched=()
    for name in zaffle baseline oneko; do
        run_probe "$name" --seconds "$seconds" --frames "$work/frames.$name.$run" >"$work/run.$name.$run" &
        watched+=($!)
        sleep 0.5
    done
    # shellcheck disable=SC2086  # options are words
    "$ticklog" --seconds "$seconds" --at 700,0 ${TICKLOG_OPTIONS:-} >"$work/ticklog.$run" 2>/dev/null &
    sleep "$((seconds - 3))"
    for i in 0 1 2; do
        pss_kb "$(pgrep -P "${watched[$i]}")" >"$work/pss.$i.$run"
    done
    wait "${watched[@]}" "$!"
    kill "$circle_pid" 2>/dev/null || true
    wait "$circle_pid" 2>/dev/null || true

    i=0
    for name in zaffle baseline oneko; do
        if [ "$name" = oneko ]; then
            read -r ticks cpu switches < <(timed_ticks "$work/run.$name.$run")
        else
            read -r ticks cpu switches < <(moving_ticks "$work/frames.$name.$run")
        fi
        echo "$run $name $ticks $cpu $switches $(cat "$work/pss.$i.$run") $(field "$work/start.$name.$run" painted_ms)" \
            >>"$work/rows"
        i=$((i + 1))
    done
done

echo
echo "Zaffle, the toolkit's floor and oneko: ${seconds} s side by side on a private Xvfb, ${runs} runs."
echo "CPU/tick and switches/tick: CPU time and times put on a CPU, all threads (the scheduler's own account,"
echo "  /proc/<pid>/task/*/schedstat), from the first to the last frame of moving cats seen on the X server, over"
echo "  the ticks between: for zaffle its race (it ends at the win or at ${seconds} s), for the baseline all of it; for"
echo "  oneko the whole watch, one tick per 50 ms. PSS (smaps_rollup) of all three read at one moment, 3 s before"
echo "  the watch ends. First paint: each program started alone, from its start until the X server sees its first"
echo "  painted rectangle."
echo
table() {
    awk 'BEGIN { printf "%-4s %-9s %6s %12s %14s %8s %15s\n", "run", "program", "ticks", "CPU/tick_us", "switches/tick",
                        "PSS_MB", "first_paint_ms" }
         { printf "%-4s %-9s %6d %12.1f %14.2f %8.2f %15.1f\n", $1, $2, $3, $4, $5, $6 / 1024, $7 }'
}
table <"$work/rows"
for name in zaffle baseline oneko; do
    row="median $name"
    for column in 3 4 5 6 7; do
        row+=" $(awk -v n="$name" -v c="$column" '$2 == n { print $c }' "$work/rows" | median)"
    done
    echo "$row"
done | table | tail -n +2

# Zaffle's figures over the others', per run: CPU and switches as ratios,
# PSS as a difference in MB, first paint as a ratio.
echo
awk '{ v[$1, $2, "cpu"] = $4; v[$1, $2, "sw"] = $5; v[$1, $2, "pss"] = $6; v[$1, $2, "paint"] = $7; runs[$1] }
     END { printf "%-4s %14s %12s %17s %15s %16s %14s %18s\n", "run", "CPU z/baseline", "CPU z/oneko",
                  "switches z/base", "switches z/oneko", "PSS z-base MB", "PSS z/oneko", "first paint z/base"
           for (r = 1; r in runs; ++r)
               printf "%-4s %14.2f %12.2f %17.2f %15.2f %16.2f %14.1f %18.2f\n", r,
                      v[r, "zaffle", "cpu"] / v[r, "baseline", "cpu"], v[r, "zaffle", "cpu"] / v[r, "oneko", "cpu"],
                      v[r, "zaffle", "sw"] / v[r, "baseline", "sw"], v[r, "zaffle", "sw"] / v[r, "oneko", "sw"],
                      (v[r, "zaffle", "pss"] - v[r, "baseline", "pss"]) / 1024, v[r, "zaffle", "pss"] / v[r, "oneko", "pss"],
                      v[r, "zaffle", "paint"] / v[r, "baseline", "paint"] }' "$work/rows" >"$work/ratios"
cat "$work/ratios"
for column in 2 3 4 5 6 7 8; do tail -n +2 "$work/ratios" | awk -v c="$column" '{ print $c }' | median; done |
    paste -sd' ' | awk '{ printf "%-4s %14.2f %12.2f %17.2f %15.2f %16.2f %14.1f %18.2f\n", "median", $1, $2, $3, $4, $5, $6, $7 }'

echo
echo "Zaffle's tick timing (zaffle_ticklog: the real window, on a race that lasts past the watch), per run:"
for f in "$work"/ticklog.*; do
    awk '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
           printf "  %d ticks over %.1f s: median |interval - 50 ms| %.2f ms, 99th percentile %.2f ms, max %.2f ms, drift %+.2f ms; switches/tick %.2f\n",
                  v["ticks"], v["span_ms"] / 1000, v["median_dev_us"] / 1000, v["p99_dev_us"] / 1000, v["max_dev_us"] / 1000, v["drift_us"] / 1000, v["switches_per_tick"] }' "$f"
done
