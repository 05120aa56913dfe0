#!/usr/bin/env bash
# Reading speed of the BLF library: writes a sample of 5 million CAN frames
# (zlib containers) and reads it back through File::read(), beside merely
# inflating the same containers with zlib on one thread; then both again
# while as many busy processes as there are cores run beside them. Every run
# prints its wall time, CPU time (user + sys) and peak memory.
# Usage: bench/blf_read.sh [objects]   (BUILD_DIR overrides build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
objects=${1:-5000000}
build=${BUILD_DIR:-build-bench}
cores=$(nproc 2>/dev/null || echo 2)

. bench/load.sh

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTRANDEL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$cores" --target blf-sample blf_read_bench >/dev/null

work=$(mktemp -d)
trap 'stop_load; rm -rf "$work"' EXIT

"$build/tools/blf-sample" --can "$objects" "$work/sample.blf"
echo "sample: $objects CAN objects, $(du -m "$work/sample.blf" | cut -f1) MB on disk; $cores cores"

declare -A wall_of
run() {
    local mode=$1 label=$2
    measure "$build/bench/blf_read_bench" "$mode" "$work/sample.blf"
    awk -v w="$wall" -v c="$cpu" -v p="$peak" -v l="$label" \
        'BEGIN { printf "         %s wall %.2f s, cpu %.2f s, peak %.1f MB\n", l, w, c, p }'
    wall_of[$mode$label]=$wall
}

run inflate ""
run read ""
start_load "$cores"
echo "--- with $cores busy processes beside"
run inflate "(loaded)"
run read "(loaded)"
stop_load

awk -v a="${wall_of[inflate]}" -v b="${wall_of[read]}" -v c="${wall_of[inflate(loaded)]}" -v d="${wall_of[read(loaded)]}" 'BEGIN {
    printf "reading: %.2f times the inflate-only time (target: at most 0.5)\n", b / a
    printf "reading under load: %.2f times the inflate-only time under the same load\n", d / c
}'
