#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, ASan + UBSan) and
# runs each for the given number of seconds (30 by default), starting from
# the seeds in fuzz/corpus/<target>/. What a run finds beyond the seeds is
# kept in build/fuzz/corpus/<target>/, crashing inputs in
# build/fuzz/artifacts/<target>/. Fails when any target found a crash.
#   scripts/fuzz.sh            30 s per target
#   scripts/fuzz.sh 3600       an hour per target
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds == 0)); then
    echo "usage: scripts/fuzz.sh [seconds per target]" >&2
    exit 2
fi

scripts/install-deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
source scripts/env.sh
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:quarantine_size_mb=64}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}

failed=()
for seeds in fuzz/corpus/*/; do
    target=$(basename "$seeds")
    corpus=build/fuzz/corpus/$target
    artifacts=build/fuzz/artifacts/$target
    mkdir -p "$corpus" "$artifacts"
    echo "== $target: $seconds s"
    if ! "build/fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus" "$seeds"; then
        failed+=("$target")
    fi
done

if ((${#failed[@]} > 0)); then
    echo "Crashes found by: ${failed[*]} (inputs in build/fuzz/artifacts/)" >&2
    exit 1
fi
echo "No crashes in ${seconds} s per target."
