#!/bin/sh
# Reading speed of the BLF library: writes a sample of 5 million CAN frames
# (zlib containers) and reads it back through File::read(), beside the time
# of merely inflating the same containers on one thread.
# Usage: bench/blf_read.sh [objects]
set -eu
cd "$(dirname "$0")/.."
objects=${1:-5000000}

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSTRANDEL_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target blf-sample blf_read_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
./build-bench/tools/blf-sample --can "$objects" "$work/sample.blf"
echo "sample: $objects CAN objects, $(du -m "$work/sample.blf" | cut -f1) MB on disk"
inflate=$(./build-bench/bench/blf_read_bench inflate "$work/sample.blf")
read=$(./build-bench/bench/blf_read_bench read "$work/sample.blf")
echo "$inflate"
echo "$read"
awk -v a="$(echo "$inflate" | awk '{ print $2 }')" -v b="$(echo "$read" | awk '{ print $2 }')" \
    'BEGIN { printf "reading: %.2f times the inflate-only time (target: at most 1.5)\n", b / a }'
