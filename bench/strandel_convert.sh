#!/usr/bin/env bash
# Conversion speed of strandel: writes a sample BLF file of CAN and CAN FD
# frames (zlib containers of 128 KiB, objects straddling them) and converts it
# to a plain, a gzip and a zstd pcapng file. Beside them, on the same file:
# the standard capture editor converting it (editcap, when installed) and
# merely inflating its containers with zlib on one thread, the reference of
# the targets. Then the same runs again while as many busy processes as
# there are cores run beside them (the script starts and stops them). Every
# run prints its wall time, CPU time (user + sys) and peak memory.
# Usage: bench/strandel_convert.sh [CAN frames] [CAN FD frames]
#        (defaults 3500000 and 1500000; BUILD_DIR overrides build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."

can=${1:-3500000}
canfd=${2:-1500000}
frames=$((can + canfd))
build=${BUILD_DIR:-build-bench}
cores=$(nproc 2>/dev/null || echo 2)

. bench/load.sh

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTRANDEL_TESTS=OFF >/dev/null
cmake --build "$build" -j "$cores" --target blf-sample strandel blf_read_bench >/dev/null

work=$(mktemp -d)
trap 'stop_load; rm -rf "$work"' EXIT

input="$work/sample.blf"
"$build/tools/blf-sample" --can "$can" --canfd "$canfd" "$input"
input_mb=$(awk -v b="$(stat -c %s "$input")" 'BEGIN { printf "%.1f", b / 1e6 }')
echo "input: $frames frames ($can CAN, $canfd CAN FD), $input_mb MB, zlib log containers; $cores cores"

report() {
    printf '%-30s wall %6.2f s   cpu %6.2f s   %6.0f ns cpu/frame   peak %6.1f MB\n' \
        "$1" "$wall" "$cpu" "$(awk -v c="$cpu" -v n="$frames" 'BEGIN { print c / n * 1e9 }')" "$peak"
}

declare -A wall_of cpu_of

# One round of every run; `label` tells the round.
round() {
    local label=$1 output
    measure "$build/bench/blf_read_bench" inflate "$input" >/dev/null 2>&1
    report "zlib inflate only$label"
    wall_of[inflate$label]=$wall
    for output in out.pcapng out.pcapng.gz out.pcapng.zst; do
        measure "$build/converter/strandel" "$input" "$work/$output" >/dev/null 2>&1
        report "strandel -> ${output#out.}$label"
        wall_of[$output$label]=$wall
        cpu_of[$output$label]=$cpu
        rm -f "$work/$output"
    done
    measure "$build/bench/blf_read_bench" read "$input" >/dev/null 2>&1
    report "File::read() only$label"
    if command -v editcap >/dev/null; then
        measure editcap -T socketcan -F pcapng "$input" "$work/editcap.pcapng" >/dev/null 2>&1
        report "editcap -> pcapng$label"
        wall_of[editcap$label]=$wall
        rm -f "$work/editcap.pcapng"
    fi
}

round ""

start_load "$cores"
echo "--- with $cores busy processes beside"
round " (loaded)"
stop_load

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "--- targets"
echo "plain: $(ratio "${wall_of[out.pcapng]}" "${wall_of[inflate]}") x the zlib inflate-only time (at most 0.5)"
if [ -n "${wall_of[editcap]:-}" ]; then
    echo "plain: $(ratio "${wall_of[editcap]}" "${wall_of[out.pcapng]}") x as fast as editcap (at least 40)"
fi
echo ".zst: $(ratio "${wall_of[out.pcapng.zst]}" "${wall_of[out.pcapng]}") x plain (at most 1.5)"
echo ".gz: $(ratio "${wall_of[out.pcapng.gz]}" "${wall_of[out.pcapng]}") x plain (at most 3)"
echo "loaded plain: $(ratio "${wall_of[out.pcapng (loaded)]}" "${wall_of[inflate (loaded)]}") x the loaded inflate-only time (at most 1.5)"
echo "loaded plain: $(ratio "${cpu_of[out.pcapng (loaded)]}" "${cpu_of[out.pcapng]}") x the quiet CPU time per frame (at most 1.5)"
