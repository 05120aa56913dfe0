#!/usr/bin/env bash
# Cost of hostile inputs: builds the inputs that once made strandel take
# minutes or gigabytes (see bench/hostile_inputs.cpp) and converts each,
# printing wall time and peak memory (targets: seconds, under 64 MB) and
# what strandel said about the input. The last input is converted once more
# into a pipe that is read only after 10 s, as a slow output would: its peak
# memory must stay as bounded as into a file.
# Usage: bench/hostile_inputs.sh   (BUILD_DIR overrides build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build-bench}

. bench/load.sh

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTRANDEL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target strandel hostile_inputs >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/hostile_inputs" "$work"

for name in xml-chunks xml-recompletions zero-container huge-object-size large-texts; do
    input="$work/$name.blf"
    # What strandel says is shown below the figures, whether it fails or not.
    measure "$build/converter/strandel" "$input" "$work/out.pcapng" >/dev/null 2>"$work/err" || true
    awk -v name="$name" -v mb="$(stat -c %s "$input")" -v t="$wall" -v p="$peak" 'BEGIN {
        printf "%-18s input %7.1f MB  %6.2f s  peak %6.1f MB\n", name, mb / 1e6, t, p }'
    sed "s|$work/||g; s/^/    /" "$work/err"
    rm -f "$work/out.pcapng"
done

# The output is a pipe whose reader starts late: everything the reader has
# run ahead by waits in memory meanwhile.
mkfifo "$work/slow.pcapng"
(sleep 10; cat "$work/slow.pcapng" >/dev/null) &
reader=$!
measure "$build/converter/strandel" "$work/large-texts.blf" "$work/slow.pcapng" >/dev/null 2>"$work/err" || true
wait "$reader"
awk -v t="$wall" -v p="$peak" 'BEGIN {
    printf "%-18s into a pipe read after 10 s  %6.2f s  peak %6.1f MB\n", "large-texts", t, p }'
sed "s|$work/||g; s/^/    /" "$work/err"
