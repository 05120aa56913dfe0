# Shared by the benchmark scripts (sourced, bash): GNU time for CPU time and
# peak memory, and a load of busy processes beside the runs.

if [ ! -x /usr/bin/time ]; then
    echo "GNU time (/usr/bin/time, Debian package 'time') is needed for CPU time and peak memory" >&2
    exit 1
fi

# Runs a command under GNU time, its output and errors where the caller
# sends them, and returns its exit status; sets wall (seconds), cpu (user +
# sys seconds, two decimals) and peak (peak resident memory, MB, one
# decimal). The figures go through $work/time, in the caller's scratch
# directory.
measure() {
    local status=0 user sys kib
    /usr/bin/time -o "$work/time" -f '%e %U %S %M' "$@" || status=$?
    # A failed command's figures follow a line that tells its status.
    read -r wall user sys kib < <(tail -n 1 "$work/time")
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
    peak=$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')
    return "$status"
}

busy_pids=()

# Starts one busy process per core.
start_load() {
    local i
    for ((i = 0; i < $1; i++)); do
        (while :; do :; done) &
        busy_pids+=($!)
    done
}

stop_load() {
    if [ "${#busy_pids[@]}" -gt 0 ]; then
        kill "${busy_pids[@]}" 2>/dev/null || true
        wait "${busy_pids[@]}" 2>/dev/null || true
        busy_pids=()
    fi
}
