#!/usr/bin/env bash
# Cost of hostile inputs: builds the inputs that once made strandel take
# minutes or gigabytes (see bench/hostile_inputs.cpp) and converts each,
# printing wall time and peak memory (targets: seconds, under 64 MB) and
# what strandel said about the input.
# Usage: bench/hostile_inputs.sh   (BUILD_DIR overrides build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTRANDEL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target strandel hostile_inputs >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/hostile_inputs" "$work"

# Runs a command; sets `seconds` (wall time) and `peak_kib` (peak resident
# memory). Uses GNU time when present, else bash's clock and the process's
# high-water mark polled from /proc. Standard error goes to $work/err.
measure() {
    if [ -x /usr/bin/time ]; then
        local figures
        /usr/bin/time -o "$work/time" -f '%e %M' "$@" >/dev/null 2>"$work/err" || true
        figures=$(tail -n 1 "$work/time")
        seconds=${figures% *}
        peak_kib=${figures#* }
    else
        local start end pid hwm
        start=$(date +%s.%N)
        "$@" >/dev/null 2>"$work/err" &
        pid=$!
        peak_kib=0
        while kill -0 "$pid" 2>/dev/null; do
            hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
            if [ -n "$hwm" ] && [ "$hwm" -gt "$peak_kib" ]; then peak_kib=$hwm; fi
            sleep 0.02
        done
        wait "$pid" || true
        end=$(date +%s.%N)
        seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
    fi
}

for name in xml-chunks xml-recompletions zero-container huge-object-size; do
    input="$work/$name.blf"
    measure "$build/converter/strandel" "$input" "$work/out.pcapng"
    awk -v name="$name" -v mb="$(stat -c %s "$input")" -v t="$seconds" -v kib="$peak_kib" 'BEGIN {
        printf "%-18s input %7.1f MB  %6.2f s  peak %6.1f MB\n", name, mb / 1e6, t, kib / 1024 }'
    sed "s|$work/||g; s/^/    /" "$work/err"
    rm -f "$work/out.pcapng"
done
