#!/usr/bin/env bash
# Installs what is missing, builds the console and runs the whole test suite.
#   scripts/test.sh          release build, then its Debian package (scripts/package.sh)
#   scripts/test.sh asan     the same suite under AddressSanitizer + UBSan
#   scripts/test.sh tsan     the tests labelled "threads" under ThreadSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-release}
scripts/build.sh "$preset"
source scripts/env.sh
export QT_QPA_PLATFORM=offscreen
if [[ "$preset" == tsan ]]; then
    # Only tests that run a second thread have anything to show here.
    ctest --preset "$preset" -L threads -j"$(nproc)"
else
    ctest --preset "$preset" -j"$(nproc)"
fi
if [[ "$preset" == release ]]; then
    scripts/package.sh
fi
