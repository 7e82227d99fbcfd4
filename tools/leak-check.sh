#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Runs the real window on Qt's offscreen platform under valgrind memcheck and
# fails when a block that our code allocated is definitely lost. Blocks that a
# library allocated (fontconfig, Qt) are counted and shown, not failed.
#
#   bash tools/leak-check.sh [seconds]
#
# seconds: how long the program runs, 60 by default: enough for all four
# phases. Needs valgrind (apt-get install valgrind).
#
# Two runs, both from the normal build in build/:
# 1. the program itself for the given seconds; offscreen it has no window
#    manager that could close it, so it ends with SIGTERM and memcheck looks
#    for blocks that nothing points to any more;
# 2. PhaseCloseTest: the real window brought to each phase and closed as a
#    window manager would, so every destructor runs before the leak check.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
root=$(pwd)

if ! command -v valgrind >/dev/null; then
    echo "leak-check: valgrind is missing (apt-get install valgrind)" >&2
    exit 2
fi
bash scripts/build.sh build

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

memcheck=(valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite --num-callers=50
    --fullpath-after="$root/")
export QT_QPA_PLATFORM=offscreen

# Prints the definitely lost bytes and blocks: all of them, those with a frame
# of our sources anywhere in the stack, and those our code allocated (the
# first frame below the allocator, past frames inlined from /usr/include, lies
# in our sources). Returns 1 when our code allocated any of them: those are
# the leaks our code owns. A stack that merely passes through our code, as
# when a font is first loaded, shows a leak of the library that allocated it.
report() {
    local name=$1 log=$2
    awk -v name="$name" '
        function add(kind) { bytes_[kind] += bytes; blocks_[kind] += blocks }
        / are definitely lost in loss record / {
            inRecord = 1; through = 0; allocator = ""
            sub(/^==[0-9]+== +/, "")
            # "1,032 bytes in 1 blocks" or "288 (256 direct, 32 indirect) bytes in 1 blocks"
            gsub(/[,(]/, "")
            direct = $3 == "direct"
            bytes = direct ? $2 : $1; blocks = direct ? $8 : $4
            next
        }
        inRecord && /^==[0-9]+== +(at|by) / {
            ours = $0 ~ /\((app|scene|phases|tests|tools)\/[^:]+:[0-9]+\)$/
            through = through || ours
            if (allocator == "" && $0 ~ / by / && $0 !~ /\(\/usr\/include\//)
                allocator = ours ? "ours" : "library"
            next
        }
        inRecord {
            inRecord = 0
            add("all")
            if (through) add("through")
            if (allocator == "ours") add("ours")
        }
        END {
            printf "%s: definitely lost %d bytes in %d blocks; with frames of our code in the stack %d bytes in %d blocks; allocated by our code %d bytes in %d blocks\n",
                name, bytes_["all"], blocks_["all"], bytes_["through"], blocks_["through"], bytes_["ours"], blocks_["ours"]
            exit blocks_["ours"] > 0
        }' "$log"
}

status=0

"${memcheck[@]}" --log-file="$work/program.log" build/zaffle &
program=$!
sleep "$seconds"
kill -TERM "$program" 2>/dev/null || true
wait "$program" || true
report "program, $seconds s, ended by SIGTERM" "$work/program.log" || status=1

"${memcheck[@]}" --log-file="$work/close.log" build/tests/PhaseCloseTest >/dev/null || {
    echo "PhaseCloseTest failed under valgrind:" >&2
    status=1
}
report "window closed in every phase" "$work/close.log" || status=1

if [ "$status" -ne 0 ]; then
    echo "leak-check: leaks in our code; the valgrind logs follow" >&2
    cat "$work/program.log" "$work/close.log" >&2
fi
exit "$status"
