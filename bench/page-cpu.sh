#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# The web page's CPU per second of race in Debian's headless Chromium (and
# Firefox ESR), beside a page with a canvas of the same size that repaints
# one 32 x 32 square at the same pace (about what a race tick changes): the
# user and system time of all the browser's processes (its session) over
# MEASURE seconds of the race, after WARMUP seconds, each browser started
# afresh with a profile of its own. The two pages take turns, RUNS times;
# the medians are printed, in ms of CPU per second, for Chromium windows of
# 1280 x 800 at pixel ratio 1 and of 1920 x 1080 at ratio 2, and Firefox
# with the same view. Not a test: the figures move with the machine's load.
#
# usage: bash bench/page-cpu.sh [page]   (default: build-web/zaffle.html, scripts/web.sh)
# Environment: MEASURE (8), WARMUP (4), RUNS (3), BROWSERS ("chromium firefox").
set -euo pipefail
cd "$(dirname "$0")/.."
page=$(realpath "${1:-build-web/zaffle.html}")
[ -f "$page" ] || { echo "page-cpu.sh: $page is not built (bash scripts/web.sh)" >&2; exit 1; }
measure=${MEASURE:-8}
warmup=${WARMUP:-4}
runs=${RUNS:-3}
browsers=${BROWSERS:-chromium firefox}
# The race runs the same show every time: the seeded one of the page's tests.
seed=43200
square_ms=50
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tick=$(getconf CLK_TCK)

chromium_flags=(--headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update
    --disable-sync --no-first-run --disable-quic)

# Starts browser $1 in a session of its own on address $2; prints the
# session's id. Chromium's window is $window at $ratio; Firefox's headless
# window is its view, in device pixels: $view at $ratio.
start() {
    local profile
    profile=$(mktemp -d -p "$scratch")
    case $1 in
    chromium)
        setsid chromium "${chromium_flags[@]}" --user-data-dir="$profile" --window-size="$window" \
            --force-device-scale-factor="$ratio" "$2" >/dev/null 2>&1 &
        ;;
    firefox)
        printf 'user_pref("layout.css.devPixelsPerPx", "%s");\n' "$ratio" >"$profile/user.js"
        setsid firefox-esr --headless --no-remote --profile "$profile" --window-size "$view" "$2" >/dev/null 2>&1 &
        ;;
    esac
    echo $!
}

# User and system clock ticks of every process in session $1, those of its
# ended children included.
session_ticks() {
    local stat
    for stat in /proc/[0-9]*/stat; do
        cat "$stat" 2>/dev/null || true
    done | awk -v sid="$1" '{ sub(/^.*\) /, ""); if ($4 == sid) sum += $12 + $13 + $14 + $15 } END { print sum + 0 }'
}

stop() {
    kill -TERM -- "-$1" 2>/dev/null || true
    sleep 1
    kill -KILL -- "-$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# ms of CPU per second of browser $1 on address $2.
cpu() {
    local sid before after
    sid=$(start "$@")
    sleep "$warmup"
    before=$(session_ticks "$sid")
    sleep "$measure"
    after=$(session_ticks "$sid")
    stop "$sid"
    echo $(((after - before) * 1000 / tick / measure))
}

median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Zaffle's canvas element as Chromium lays it out in $window at $ratio,
# once the show has started (a busy machine may take a few tries).
zaffle_canvas() {
    local canvas tries
    for ((tries = 0; tries < 5; ++tries)); do
        canvas=$(chromium "${chromium_flags[@]}" --user-data-dir="$(mktemp -d -p "$scratch")" --window-size="$window" \
            --force-device-scale-factor="$ratio" --virtual-time-budget=5000 --dump-dom "file://$page?seed=$seed" 2>/dev/null |
            grep -o '<canvas [^>]*width=[^>]*>' || true)
        if [ -n "$canvas" ]; then
            echo "$canvas"
            return
        fi
    done
    echo "page-cpu.sh: the page never laid out its canvas in Chromium" >&2
    exit 1
}

# The view that canvas is centred in, in device pixels, as Firefox's
# --window-size takes it.
view_around() {
    sed 's/.*style="\([^"]*\)".*/\1/; s/px//g; s/[a-z]*: //g; s/;//g' <<<"$1" |
        awk -v r="$ratio" '{ printf "%d,%d\n", (2 * $3 + $1) * r + 0.5, (2 * $4 + $2) * r + 0.5 }'
}

# The comparison page: that canvas, and one square repainted on it.
square_page() {
    local file="$scratch/square-$ratio.html"
    cat >"$file" <<EOF
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>One square</title>
<style>body { margin: 0; background: #c8c8c8; } main { position: fixed; inset: 0; overflow: hidden; } canvas { display: block; position: absolute; }</style>
</head><body><main>$1</canvas></main>
<script>
var canvas = document.querySelector("canvas"), g = canvas.getContext("2d"), n = 0;
g.fillStyle = "#fff";
g.fillRect(0, 0, canvas.width, canvas.height);
setInterval(function () { g.fillStyle = ++n % 2 ? "#000" : "#fff"; g.fillRect(64, 64, 32, 32); }, $square_ms);
</script></body></html>
EOF
    echo "file://$file"
}

echo "page-cpu: $page, $measure s after $warmup s, median of $runs, ms of CPU per second; load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '| browser | Chromium window | canvas | the page | one square | ratio |\n|---|---|---|---|---|---|\n'
for size in "1280,800 1" "1920,1080 2"; do
    read -r window ratio <<<"$size"
    canvas=$(zaffle_canvas)
    view=$(view_around "$canvas")
    square=$(square_page "$canvas")
    for browser in $browsers; do
        command -v "$([ "$browser" = firefox ] && echo firefox-esr || echo "$browser")" >/dev/null || continue
        zaffle=() one=()
        for ((run = 0; run < runs; ++run)); do
            zaffle+=("$(cpu "$browser" "file://$page?seed=$seed")")
            one+=("$(cpu "$browser" "$square")")
        done
        z=$(median "${zaffle[@]}") o=$(median "${one[@]}")
        printf '| %s | %s, ratio %s | %s | %s (%s) | %s (%s) | %s |\n' "$browser" "${window/,/ x }" "$ratio" \
            "$(sed 's/.*width="\([0-9]*\)" height="\([0-9]*\)".*/\1 x \2/' <<<"$canvas")" \
            "$z" "${zaffle[*]}" "$o" "${one[*]}" "$(awk -v z="$z" -v o="$o" 'BEGIN { printf "%.2f", z / o }')"
    done
done
