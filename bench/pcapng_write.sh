#!/bin/sh
# Builds the pcapng write benchmark in a Release build directory and writes
# 5 million CAN-sized packets to a plain, a gzip and a zstd file, printing
# packets per second and MB/s for each.
# Usage: bench/pcapng_write.sh [packet count]   (BUILD_DIR overrides build-bench)
set -eu
cd "$(dirname "$0")/.."

count=${1:-5000000}
build=${BUILD_DIR:-build-bench}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTRANDEL_TESTS=OFF >/dev/null
cmake --build "$build" --target pcapng_bench -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for name in bench.pcapng bench.pcapng.gz bench.pcapng.zst; do
    "$build/bench/pcapng_bench" "$out/$name" "$count"
done
