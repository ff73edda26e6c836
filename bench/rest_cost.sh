#!/usr/bin/env bash
# The console's cost at rest, against a bare Qt window, measured side by side.
#
#   bench/rest_cost.sh [SECONDS [RUNS]]      (default: 60 seconds, 1 run)
#
# The console runs on the demo controller with the live chart recording
# (tools/rest_load presses the chart's start button once it is connected;
# otherwise it is the console as `vepe-console --demo` starts it). Beside it
# runs bench/bare_window: a bare main window of the same size with the
# console's 200 ms and 100 ms timers, the first writing a counter into a
# small label. Both run under QT_QPA_PLATFORM=offscreen at the same time.
#
# Once both are up and have settled for SETTLE seconds (default 3), their
# CPU time (utime + stime of /proc/PID/stat, all threads) is read, and again
# SECONDS later: CPU % is that time over the wall time between the two
# reads, as a share of one core. RSS is the process's peak (VmHWM), start-up
# included. The last column is console / bare.
#
# IDLE=1 leaves the chart stopped: the console's cost without a recording.
#
# SESSION=1 has the measured console record the session (Функции → Запись
# сеанса) into a scratch data folder. YARDSTICK=console measures it against
# the same console without the session recording instead of the bare
# window (each console with runtime, data and settings folders of its own,
# so that neither holds the other's instance lock; its rows read "plain"):
#   SESSION=1 YARDSTICK=console IDLE=1 bench/rest_cost.sh 60 3
#
# YARDSTICK=chart measures the recording chart against bench/bare_window
# --chart: the bare window with a plot doing the chart's work (rows "chart").
#
# The last line, "rest cost CPU ratio R", is the median ratio of the runs.
#
# XVFB=1 runs both under an Xvfb server instead (bench/console_and_bare.sh).
#
# OPEN_PANELS=1 has the tool open both control panels first, as the
# operator does to move the racks (their displays and wheels then show).
#
# BUILD names the build folder (default build/release), which must hold
# the targets vepe-rest-load and bare_window:
#   cmake --build build/release --target vepe-rest-load bare_window
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
runs=${2:-1}
settle=${SETTLE:-3}
source bench/console_and_bare.sh

ticks=$(getconf CLK_TCK)

# Waits until file has a line matching pattern; gives up after 30 s or
# when the process is gone.
await() {
    local file=$1 pattern=$2 pid=$3
    for _ in $(seq 300); do
        grep -q "$pattern" "$file" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "gave up waiting for '$pattern' from pid $pid:" >&2
    cat "$file" "$file.err" >&2 2>/dev/null || true
    exit 1
}

# utime + stime of pid, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    # The fields after the command name, which may hold spaces.
    read -r -a f <<<"${stat##*) }"
    echo $((f[11] + f[12]))
}

peak_kb() {
    awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"
}

now() {
    date +%s.%N
}

printf '%-4s %-8s %8s %10s\n' run program "CPU %" "RSS MB"
# Runs the console (in place of the background subshell, so that $! is its
# pid) with folders of its own under $work/$1; the rest of the
# arguments go to it.
run_console() {
    local home=$work/$1
    shift
    mkdir -p "$home/runtime" "$home/data" "$home/config"
    chmod 700 "$home/runtime"
    XDG_RUNTIME_DIR=$home/runtime XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config exec \
        "$console_bin" --demo "$@"
}

ratios=()
for run in $(seq "$runs"); do
    panels=()
    [[ ${OPEN_PANELS:-0} == 1 ]] && panels=(--open-panels)
    [[ ${IDLE:-0} == 1 ]] && panels+=(--idle)
    measured=("${panels[@]}")
    [[ ${SESSION:-0} == 1 ]] && measured+=(--record-session)
    run_console measured "${measured[@]}" >"$work/console" 2>"$work/console.err" &
    console=$!
    pids+=("$console")
    await "$work/console" '^\(recording\|idle\)$' "$console"
    size=$(awk '/^size / { print $2 }' "$work/console")

    if [[ ${YARDSTICK:-bare} == console ]]; then
        run_console yardstick "${panels[@]}" >"$work/bare" 2>"$work/bare.err" &
        bare=$!
        pids+=("$bare")
        await "$work/bare" '^\(recording\|idle\)$' "$bare"
    else
        chart=()
        [[ ${YARDSTICK:-bare} == chart ]] && chart=(--chart)
        "$bare_bin" --size "$size" "${chart[@]}" >"$work/bare" 2>"$work/bare.err" &
        bare=$!
        pids+=("$bare")
        await "$work/bare" '^ready' "$bare"
    fi

    sleep "$settle"
    t0=$(now)
    c0=$(cpu_ticks "$console")
    b0=$(cpu_ticks "$bare")
    sleep "$seconds"
    c1=$(cpu_ticks "$console")
    b1=$(cpu_ticks "$bare")
    t1=$(now)
    cpeak=$(peak_kb "$console")
    bpeak=$(peak_kb "$bare")
    kill "$console" "$bare"
    wait "$console" "$bare" 2>/dev/null || true

    awk -v run="$run" -v hz="$ticks" -v wall="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" \
        -v c="$((c1 - c0))" -v b="$((b1 - b0))" -v cm="$cpeak" -v bm="$bpeak" \
        -v yard="$(case ${YARDSTICK:-bare} in console) echo plain ;; chart) echo chart ;; *) echo bare ;; esac)" 'BEGIN {
        cc = 100 * c / hz / wall; bc = 100 * b / hz / wall
        printf "%-4s %-8s %8.2f %10.1f\n", run, "console", cc, cm / 1024
        printf "%-4s %-8s %8.2f %10.1f\n", run, yard, bc, bm / 1024
        cr = bc > 0 ? cc / bc : 0
        mr = bm > 0 ? cm / bm : 0
        printf "%-4s %-8s %8.2f %10.2f\n", run, "ratio", cr, mr
    }' | tee "$work/figures"
    ratios+=("$(awk '$2 == "ratio" { print $3 }' "$work/figures")")
done
printf '%s\n' "${ratios[@]}" | sort -g | awk '{ r[NR] = $1 } END {
    printf "rest cost CPU ratio %.2f\n", NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }'
