#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Zaffle against the toolkit's floor and against oneko, on a private Xvfb.
#
# Start-up: each program is started alone STARTS times (after one start that
# is not counted, to warm the disk cache); zaffle_xprobe notes when its first
# window is mapped and when it is first painted.
#
# Running: zaffle (the shipped program, untouched), zaffle_baseline (the
# smallest Qt window that moves one 32 x 32 picture every 50 ms), oneko (its
# tick set to 50 ms, chasing a pointer that circles far from the other
# windows, so the cat keeps running) and zaffle_ticklog (the real window on a
# 31.7 s race, noting its tick times) run side by side for SECONDS of race.
# zaffle_xprobe sees every frame each program paints, with the program's CPU
# time at that moment. This is done RUNS times; the table gives the median
# run and the spread.
#
# usage: bash bench/measure.sh [build-dir]        (default: build)
# Environment: SECONDS_OF_RACE (default 20), RUNS (default 5), STARTS (default 5),
#   TICKLOG_OPTIONS (more options for zaffle_ticklog, e.g. --qt-defaults).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${SECONDS_OF_RACE:-20}
runs=${RUNS:-5}
starts=${STARTS:-5}
probe=$build/bench/zaffle_xprobe
zaffle=$build/zaffle
baseline=$build/bench/zaffle_baseline
ticklog=$build/bench/zaffle_ticklog
oneko=$(command -v oneko || echo /usr/games/oneko)

for program in "$probe" "$zaffle" "$baseline" "$ticklog"; do
    [ -x "$program" ] || { echo "measure.sh: $program is not built (bash scripts/build.sh $build)" >&2; exit 1; }
done
[ -x "$oneko" ] || { echo "measure.sh: oneko is missing (bash scripts/setup.sh)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "measure.sh: Xvfb is missing (bash scripts/setup.sh)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source bench/private-xvfb.sh
start_private_xvfb "$work" 1600x1200x24
pids+=("$xvfb_pid")

# Where each window stays: zaffle where Qt puts it (top left), the others
# beside and below it; oneko's cat runs round the pointer's circle, bottom
# right, away from all of them.
zaffle_cmd=("$zaffle")
baseline_cmd=("$baseline" -geometry +0+420)
oneko_cmd=("$oneko" -time 50000)
circle=1200,900,150

# Name=value from a probe's line.
field() { sed -n "s/.*\\b$2=\\([^ ]*\\).*/\\1/p" "$1"; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
spread() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s-%s", lo, hi }'; }

echo "Start-up: ${starts} starts of each program alone (after one warm-up start)..." >&2
start_up() {
    local name=$1
    shift
    "$probe" -- "$@" >/dev/null
    for _ in $(seq "$starts"); do
        "$probe" -- "$@" >>"$work/start.$name"
    done
}
start_up zaffle "${zaffle_cmd[@]}"
start_up baseline "${baseline_cmd[@]}"
start_up oneko "${oneko_cmd[@]}"

# Frames of one probe's log, a frame being the rectangles painted within 2 ms
# of each other: "start_us cpu_ns stat_ticks widest tallest" (CPU as read at
# the frame's first rectangle; the widest and tallest of its rectangles).
frames() {
    awk 'function flush() { if (n) print at, cpu, st, w, h }
         n && $1 - last > 2000 { flush(); n = 0 }
         { if (!n) { at = $1; cpu = $2; st = $3; w = 0; h = 0 }
           if ($6 > w) w = $6; if ($7 > h) h = $7
           n++; last = $1 }
         END { flush() }' "$1"
}

# The ticks a window paints only cat squares in (no rectangle wider than
# 64 px or taller than 32 px): from the first such frame after the first
# paint to the last one before a larger frame (zaffle's win). Prints
# "ticks cpu_us_per_tick stat_cpu_us_per_tick".
moving_ticks() {
    frames "$1" | awk -v clock_ticks_per_s="$(getconf CLK_TCK)" '
        NR == 1 { next }
        { small = $4 <= 64 && $5 <= 32 }
        small && !done { if (!n) { c0 = $2; s0 = $3 } c1 = $2; s1 = $3; n++ }
        !small && n { done = 1 }
        END { if (n > 1) printf "%d %.1f %.1f\n", n - 1, (c1 - c0) / 1000 / (n - 1), (s1 - s0) * 1e6 / clock_ticks_per_s / (n - 1)
              else print "0 0 0" }'
}

# oneko draws only when its cat changes; its ticks are counted by its clock:
# one per 50 ms between its first paint and the end of the watch.
timed_ticks() {
    local first_ns end_ns first_st end_st painted end
    first_ns=$(field "$1" cpu_first_paint_ns); end_ns=$(field "$1" cpu_end_ns)
    first_st=$(field "$1" stat_ticks_first_paint); end_st=$(field "$1" stat_ticks_end)
    painted=$(field "$1" painted_ms); end=$(field "$1" end_ms)
    awk -v c0="$first_ns" -v c1="$end_ns" -v s0="$first_st" -v s1="$end_st" -v t0="$painted" -v t1="$end" \
        -v clock_ticks_per_s="$(getconf CLK_TCK)" \
        'BEGIN { n = int((t1 - t0) / 50); printf "%d %.1f %.1f\n", n, (c1 - c0) / 1000 / n, (s1 - s0) * 1e6 / clock_ticks_per_s / n }'
}

for run in $(seq "$runs"); do
    echo "Run $run of $runs: ${seconds} s side by side..." >&2
    "$probe" --circle "$circle" &
    circle_pid=$!
    pids+=("$circle_pid")
    # One after the other, so that each probe takes only its own program's
    # windows for its own; each then watches for $seconds after its first paint.
    watched=()
    "$probe" --seconds "$seconds" --frames "$work/frames.zaffle.$run" -- "${zaffle_cmd[@]}" >"$work/run.zaffle.$run" &
    watched+=($!)
    sleep 0.5
    "$probe" --seconds "$seconds" --frames "$work/frames.baseline.$run" -- "${baseline_cmd[@]}" >"$work/run.baseline.$run" &
    watched+=($!)
    sleep 0.5
    "$probe" --seconds "$seconds" --frames "$work/frames.oneko.$run" -- "${oneko_cmd[@]}" >"$work/run.oneko.$run" &
    watched+=($!)
    sleep 0.5
    # shellcheck disable=SC2086  # options are words
    "$ticklog" --seconds "$seconds" --at 700,0 ${TICKLOG_OPTIONS:-} >"$work/run.ticklog.$run" 2>/dev/null &
    watched+=($!)
    wait "${watched[@]}"
    kill "$circle_pid" 2>/dev/null || true
    wait "$circle_pid" 2>/dev/null || true

    moving_ticks "$work/frames.zaffle.$run" >"$work/cpu.zaffle.$run"
    moving_ticks "$work/frames.baseline.$run" >"$work/cpu.baseline.$run"
    timed_ticks "$work/run.oneko.$run" >"$work/cpu.oneko.$run"
done

# One program's row: name ticks cpu stat rss_mb dirty_mb mapped painted
row() {
    local name=$1
    local cpu stat ticks rss dirty mapped painted
    cpu=$(cat "$work"/cpu."$name".* | awk '{ print $2 }' | median)
    stat=$(cat "$work"/cpu."$name".* | awk '{ print $3 }' | median)
    ticks=$(cat "$work"/cpu."$name".* | awk '{ print $1 }' | median)
    rss=$(for f in "$work"/run."$name".*; do field "$f" hwm_kb; done | median)
    dirty=$(for f in "$work"/run."$name".*; do field "$f" private_dirty_kb; done | median)
    mapped=$(field "$work/start.$name" mapped_ms | median)
    painted=$(field "$work/start.$name" painted_ms | median)
    echo "$name $ticks $cpu $stat $rss $dirty $mapped $painted"
}
row zaffle >"$work/rows"
row baseline >>"$work/rows"
row oneko >>"$work/rows"

cpu_runs() { cat "$work"/cpu."$1".* | awk '{ printf "%s ", $2 }'; }
start_spread() { field "$work/start.$1" "$2" | spread; }

echo
echo "Zaffle, the toolkit's floor and oneko: ${seconds} s side by side on a private Xvfb, ${runs} runs; median run."
echo "CPU/tick: process CPU of all threads (the scheduler's own account, /proc/<pid>/task/*/schedstat) from the first"
echo "  to the last frame of moving cats seen on the X server, over the ticks between: for zaffle its race (it ends at"
echo "  the win or at ${seconds} s), for the baseline all of it; for oneko the whole watch, one tick per 50 ms. 'stat':"
echo "  the same from utime + stime of /proc/<pid>/stat, which counts in 10 ms clock ticks."
echo "Memory at the end of the watch: VmHWM (peak resident) and Private_Dirty (smaps_rollup). Start-up: median of ${starts}."
echo
awk '{ printf "%-10s %6s %12s %10s %14s %17s %10s %11s\n", $1, $2, $3, $4, $5, $6, $7, $8 }' <<<"program ticks CPU/tick_us (stat_us) peak_RSS_MB private_dirty_MB mapped_ms painted_ms"
awk '{ printf "%-10s %6d %12.1f %10.1f %14.1f %17.2f %10.1f %11.1f\n", $1, $2, $3, $4, $5 / 1024, $6 / 1024, $7, $8 }' "$work/rows"
awk 'NR == 1 { for (i = 3; i <= 8; ++i) z[i] = $i }
     NR > 1 { printf "%-17s %12.2f %10.2f %14.2f %17.2f %10.2f %11.2f\n", "zaffle/" $1, z[3] / $3, ($4 ? z[4] / $4 : 0),
                     z[5] / $5, z[6] / $6, z[7] / $7, z[8] / $8 }' "$work/rows"
awk 'NR == 1 { z = $5 } NR == 2 { printf "peak RSS, zaffle - baseline: %+.1f MB\n", (z - $5) / 1024 }' "$work/rows"
echo
echo "CPU/tick of each run (µs): zaffle $(cpu_runs zaffle)| baseline $(cpu_runs baseline)| oneko $(cpu_runs oneko)"
paste -d' ' <(cat "$work"/cpu.zaffle.*) <(cat "$work"/cpu.baseline.*) <(cat "$work"/cpu.oneko.*) |
    awk '{ b = b sprintf(" %.2f", $2 / $5); o = o sprintf(" %.2f", $2 / $8) }
         END { print "CPU/tick ratio in each run: zaffle/baseline" b ", zaffle/oneko" o }'
echo "Start-up spread (ms, mapped / painted): zaffle $(start_spread zaffle mapped_ms) / $(start_spread zaffle painted_ms)," \
    "baseline $(start_spread baseline mapped_ms) / $(start_spread baseline painted_ms)," \
    "oneko $(start_spread oneko mapped_ms) / $(start_spread oneko painted_ms)"
echo
echo "Zaffle's tick timing (zaffle_ticklog: the real window, on a race that lasts past the watch), per run:"
for f in "$work"/run.ticklog.*; do
    awk '{ for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
           printf "  %d ticks over %.1f s: median |interval - 50 ms| %.2f ms, 99th percentile %.2f ms, max %.2f ms, drift %+.2f ms; in-process CPU/tick %.1f µs, wake-ups/tick %.2f\n",
                  v["ticks"], v["span_ms"] / 1000, v["median_dev_us"] / 1000, v["p99_dev_us"] / 1000, v["max_dev_us"] / 1000, v["drift_us"] / 1000, v["cpu_per_tick_us"], v["wakeups_per_tick"] }' "$f"
done
