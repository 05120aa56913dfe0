#!/usr/bin/env bash
# Conversion speed of strandel: writes a sample BLF file of CAN and CAN FD
# frames (zlib containers) and converts it to a plain, a gzip and a zstd
# pcapng file, printing wall time, frames per second, MB/s of input and peak
# memory of each run. Two references are measured in the same run: the
# standard capture editor converting the same file to pcapng, and merely
# inflating the file's log containers; the library's reading pipeline alone
# is shown beside them.
# Usage: bench/strandel_convert.sh [CAN frames] [CAN FD frames]
#        (defaults 3500000 and 1500000; BUILD_DIR overrides build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."

can=${1:-3500000}
canfd=${2:-1500000}
frames=$((can + canfd))
build=${BUILD_DIR:-build-bench}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTRANDEL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target blf-sample strandel blf_read_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

input="$work/sample.blf"
"$build/tools/blf-sample" --can "$can" --canfd "$canfd" "$input"
input_bytes=$(stat -c %s "$input")
input_mb=$(awk -v b="$input_bytes" 'BEGIN { printf "%.1f", b / 1e6 }')
echo "input: $frames frames ($can CAN, $canfd CAN FD), $input_mb MB, zlib log containers"

# Runs a command; sets `seconds` (wall time) and `peak_kib` (peak resident
# memory). Uses GNU time when present, else bash's clock and the process's
# high-water mark polled from /proc.
measure() {
    if [ -x /usr/bin/time ]; then
        local figures
        /usr/bin/time -o "$work/time" -f '%e %M' "$@" >/dev/null 2>&1
        figures=$(tail -n 1 "$work/time")
        seconds=${figures% *}
        peak_kib=${figures#* }
    else
        local start end pid hwm
        start=$(date +%s.%N)
        "$@" >/dev/null 2>&1 &
        pid=$!
        peak_kib=0
        while kill -0 "$pid" 2>/dev/null; do
            hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
            if [ -n "$hwm" ] && [ "$hwm" -gt "$peak_kib" ]; then peak_kib=$hwm; fi
            sleep 0.02
        done
        wait "$pid"
        end=$(date +%s.%N)
        seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
    fi
}

report() {
    awk -v name="$1" -v t="$seconds" -v kib="$peak_kib" -v n="$frames" -v mb="$input_mb" -v out="$2" 'BEGIN {
        printf "%-22s %7.2f s  %6.2f M frames/s  %7.1f MB/s input  peak %6.1f MB  output %s MB\n",
               name, t, n / t / 1e6, mb / t, kib / 1024, out }'
}

output_mb() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1e6 }'; }

declare -A strandel_seconds
for output in out.pcapng out.pcapng.gz out.pcapng.zst; do
    measure "$build/converter/strandel" "$input" "$work/$output"
    strandel_seconds[$output]=$seconds
    report "strandel -> ${output#out.}" "$(output_mb "$work/$output")"
    rm -f "$work/$output"
done

editcap_seconds=n/a
if command -v editcap >/dev/null; then
    measure editcap -T socketcan -F pcapng "$input" "$work/editcap.pcapng"
    editcap_seconds=$seconds
    report "editcap -> pcapng" "$(output_mb "$work/editcap.pcapng")"
    rm -f "$work/editcap.pcapng"
else
    echo "editcap: not installed"
fi

inflate_line=$("$build/bench/blf_read_bench" inflate "$input")
echo "$inflate_line"
# For comparison: the library's whole reading pipeline alone, every object
# read and deleted, nothing converted.
"$build/bench/blf_read_bench" read "$input"
inflate_seconds=$(echo "$inflate_line" | awk '{ print $2 }')

plain=${strandel_seconds[out.pcapng]}
awk -v p="$plain" -v e="$editcap_seconds" -v i="$inflate_seconds" 'BEGIN {
    if (e != "n/a") printf "plain conversion: %.1f times as fast as editcap (target: at least 5)\n", e / p
    printf "plain conversion: %.2f times the inflate-only time (target: at most 2)\n", p / i
}'
