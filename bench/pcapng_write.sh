#!/bin/sh
# Builds the pcapng write benchmark in a Release build directory and writes
# 5 million CAN-sized packets to a plain, a gzip and a zstd file, printing
# packets per second and MB/s for each, and below each its CPU time (user +
# sys: compressed output runs on several threads), peak memory and wall time
# as a multiple of the plain file's.
# Usage: bench/pcapng_write.sh [packet count]   (BUILD_DIR overrides build-bench)
set -eu
cd "$(dirname "$0")/.."

count=${1:-5000000}
build=${BUILD_DIR:-build-bench}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTRANDEL_TESTS=OFF >/dev/null
cmake --build "$build" --target pcapng_bench -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

plain_seconds=""
for name in bench.pcapng bench.pcapng.gz bench.pcapng.zst; do
    if [ -x /usr/bin/time ]; then
        line=$(/usr/bin/time -o "$out/time" -f '%U %S %M' "$build/bench/pcapng_bench" "$out/$name" "$count")
    else
        line=$("$build/bench/pcapng_bench" "$out/$name" "$count")
    fi
    echo "$line"
    # The wall time is the field before the first "s".
    seconds=$(echo "$line" | awk '{ for (i = 2; i <= NF; i++) if ($i == "s") { print $(i - 1); exit } }')
    [ -n "$plain_seconds" ] || plain_seconds=$seconds
    ratio=$(awk -v s="$seconds" -v p="$plain_seconds" 'BEGIN { printf "%.2f", s / p }')
    if [ -x /usr/bin/time ]; then
        awk -v r="$ratio" '{ printf "%18s cpu %.2f s, peak %.1f MB, %s x plain\n", "", $1 + $2, $3 / 1024, r }' "$out/time"
    else
        printf '%18s %s x plain\n' "" "$ratio"
    fi
done
