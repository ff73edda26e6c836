#!/usr/bin/env bash
# Installs what is missing, builds the console and runs the whole test suite.
#   scripts/test.sh          release build
#   scripts/test.sh asan     the same suite under AddressSanitizer + UBSan
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-release}
scripts/build.sh "$preset"
source scripts/env.sh
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" -j"$(nproc)"
