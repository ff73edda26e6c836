#!/usr/bin/env bash
# The console's start-up against a bare Qt window of the same size, timed
# side by side.
#
#   bench/start_cost.sh [RUNS]      (default 10)
#
# Each run starts vepe-rest-load --demo --first-paint (the console as
# `vepe-console --demo` starts it, splash screen included, ended at its main
# window's first paint) and bench/bare_window --first-paint (a bare main
# window of the same size, ended the same way), one after the other, each
# from the program's start to its exit. Both run under
# QT_QPA_PLATFORM=offscreen; XVFB=1 runs them under an Xvfb server instead.
# The console gets fresh runtime, data and settings folders each run, as on
# a first start; one run of each goes first uncounted, so that both start
# from a warm disk cache.
#
# It prints each program's min / median / max in milliseconds and, last,
# "start-up ratio R": the median of the runs' console / bare ratios.
#
# BUILD names the build folder (default build/release), which must hold
# the targets vepe-rest-load and bare_window.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-10}
source bench/console_and_bare.sh

# Runs the console once in fresh folders; prints its wall time in ms and
# leaves its output in $work/console.
console_once() {
    local home=$work/home
    rm -rf "$home"
    mkdir -p "$home/runtime" "$home/data" "$home/config"
    chmod 700 "$home/runtime"
    local t0 t1
    t0=$(date +%s%N)
    XDG_RUNTIME_DIR=$home/runtime XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
        "$console_bin" --demo --first-paint >"$work/console" 2>"$work/console.err" || {
        echo "the console did not reach its first paint:" >&2
        cat "$work/console.err" >&2
        exit 1
    }
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000000))
}

bare_once() {
    local t0 t1
    t0=$(date +%s%N)
    "$bare_bin" --size "$1" --first-paint >"$work/bare" 2>"$work/bare.err"
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000000))
}

console_once >/dev/null
size=$(awk '/^size / { print $2 }' "$work/console")
bare_once "$size" >/dev/null

: >"$work/times"
for run in $(seq "$runs"); do
    c=$(console_once)
    b=$(bare_once "$size")
    echo "$c $b" >>"$work/times"
done

summary() {
    sort -g | awk -v name="$1" '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%-8s %8s %8s %8s\n", name, v[1], m, v[NR] }'
}
printf 'main window %s, %d runs, ms to the first paint\n' "$size" "$runs"
printf '%-8s %8s %8s %8s\n' program min median max
awk '{ print $1 }' "$work/times" | summary console
awk '{ print $2 }' "$work/times" | summary bare
awk '{ printf "%.4f\n", $1 / $2 }' "$work/times" | sort -g | awk '{ r[NR] = $1 } END {
    printf "start-up ratio %.2f\n", NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2 }'
