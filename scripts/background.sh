# Sourced by the scripts that run programs in the background (the rest cost
# and start cost benchmarks, the accessibility walk): a scratch folder $work
# and the background processes in $pids, both gone when the script exits,
# and an Xvfb server of its own.

work=$(mktemp -d)
pids=()
cleanup_background() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup_background EXIT

# Starts Xvfb on a free display (width x height x depth as $1) and exports
# DISPLAY once it takes clients; says why and returns 1 when it does not.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    local server=$!
    pids+=("$server")
    for _ in $(seq 600); do
        [[ -s $work/display ]] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    if [[ ! -s $work/display ]]; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=:$(tr -d '[:space:]' <"$work/display")
}
