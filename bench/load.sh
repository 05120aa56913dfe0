# Shared by the benchmark scripts (sourced, bash): GNU time for CPU time and
# peak memory, and a load of busy processes beside the runs.

if [ ! -x /usr/bin/time ]; then
    echo "GNU time (/usr/bin/time, Debian package 'time') is needed for CPU time and peak memory" >&2
    exit 1
fi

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
