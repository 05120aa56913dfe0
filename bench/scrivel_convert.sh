#!/bin/sh
# Speed of the scrivel library: converts a generated ASC trace of mixed frame
# lines through libscrivel.so (loaded at run time by the host program) in a
# Release build, and sets the time beside that of counting the file's lines
# with wc -l (best of three runs each, the file in the page cache). Prints
# lines per second, MB/s and the host's peak memory, also for a tenth of the
# trace: memory must not grow with the file. The host program is built with
# the tests, so this script has a Release build of its own, with the tests,
# in build-bench-scrivel (the other scripts build without them).
#
#   bench/scrivel_convert.sh [frame lines]     (default 2000000;
#                                               BUILD_DIR overrides build-bench-scrivel)
set -eu
cd "$(dirname "$0")/.."

lines=${1:-2000000}
build=${BUILD_DIR:-build-bench-scrivel}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTRANDEL_SANITIZE=OFF -DSTRANDEL_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs" --target scrivel scrivel_host >/dev/null
library="$build/scrivel/libscrivel.so"
host="$build/tests/scrivel/scrivel_host"

work=$(mktemp -d "${TMPDIR:-/tmp}/scrivel-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# One line in ten of each of Ethernet, LIN and FlexRay, the rest CAN and CAN FD.
generate() {
    awk -v n="$1" 'BEGIN {
        srand(7)
        print "date Mon Sep 30 10:24:41.417 am 2019"
        print "CAN Kanal 1: Powertrain"
        print "//BusMapping: LIN 1 = Doors"
        print "Begin Triggerblock Mon Sep 30 10:24:41.417 am 2019"
        for (i = 0; i < 64; i++) hex[i] = sprintf("%02X", i * 37 % 256)
        for (i = 0; i < n; i++) {
            t = sprintf("%11.6f", i * 0.000125)
            kind = i % 10
            dir = (i % 3 == 0) ? "Tx" : "Rx"
            if (kind < 4) {
                line = sprintf("%s %d  %X%s %s   d 8", t, i % 4 + 1, i % 2048, (i % 5 == 0) ? "x" : " ", dir)
                for (b = 0; b < 8; b++) line = line " " hex[(i + b) % 64]
            } else if (kind < 7) {
                len = (kind == 4) ? 12 : (kind == 5) ? 32 : 64
                line = sprintf("%s CANFD %d %s %X Msg%d 1 0 %X %d", t, i % 4 + 1, dir, i % 2048, i % 7, len, len)
                for (b = 0; b < len; b++) line = line " " hex[(i + b) % 64]
                line = line "   0 0 1000 0 0 0 0 0"
            } else if (kind == 7) {
                line = sprintf("%s L1 %X %s 8", t, i % 60, dir)
                for (b = 0; b < 8; b++) line = line " " hex[(i + b) % 64]
                line = line " checksum = 123"
            } else if (kind == 8) {
                line = sprintf("%s FR RMSG 0 0 1 %d %X %X %s 0 0 0 0 %X Frame%d 30 0", t, i % 2 + 1, i % 2047 + 1, i % 64, dir, i % 2048, i % 9)
                for (b = 0; b < 48; b++) line = line " " hex[(i + b) % 64]
            } else {
                line = sprintf("%s ETH 1 %s 64:", t, dir)
                for (b = 0; b < 100; b++) line = line hex[(i + b) % 64]
            }
            print line
        }
        print "End TriggerBlock"
    }'
}

trace="$work/trace.asc"
small="$work/small.asc"
generate "$lines" > "$trace"
generate $((lines / 10)) > "$small"
size=$(wc -c < "$trace")
cat "$trace" > /dev/null  # into the page cache, for both runs alike

# The best of three runs each, so that other load on the machine weighs less.
wc_seconds=
seconds=
for run in 1 2 3; do
    start=$(date +%s.%N)
    counted=$(wc -l < "$trace")
    end=$(date +%s.%N)
    wc_seconds=$(echo "$end $start ${wc_seconds:-999}" | awk '{ t = $1 - $2; print (t < $3) ? t : $3 }')

    report=$("$host" --report "$library" "$trace" "$work/trace.pcapng")
    s=$(echo "$report" | awk '$1 == "seconds" { print $2 }')
    seconds=$(echo "$s ${seconds:-999}" | awk '{ print ($1 < $2) ? $1 : $2 }')
    rss=$(echo "$report" | awk '$1 == "peak_rss_kib" { print $2 }')
done
small_rss=$("$host" --report "$library" "$small" "$work/small.pcapng" | awk '$1 == "peak_rss_kib" { print $2 }')
output_size=$(wc -c < "$work/trace.pcapng")

awk -v lines="$counted" -v size="$size" -v s="$seconds" -v w="$wc_seconds" -v rss="$rss" -v small_rss="$small_rss" \
    -v out="$output_size" 'BEGIN {
    printf "input:       %d lines, %.1f MB; output %.1f MB\n", lines, size / 1e6, out / 1e6
    printf "wc -l:       %.3f s   %12.0f lines/s   %8.1f MB/s\n", w, lines / w, size / 1e6 / w
    printf "from_asc:    %.3f s   %12.0f lines/s   %8.1f MB/s\n", s, lines / s, size / 1e6 / s
    printf "ratio:       %.1f times the time of wc -l\n", s / w
    printf "peak RSS:    %d KiB for the whole trace, %d KiB for a tenth of it\n", rss, small_rss
}'
