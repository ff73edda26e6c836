#!/usr/bin/env bash
# Installs what is missing, builds the console and runs the whole test suite.
#   scripts/test.sh          release build
#   scripts/test.sh asan     the same suite under AddressSanitizer + UBSan
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-release}
scripts/install-deps.sh

# Qt wants a private runtime folder; offscreen GUI tests need no display.
if [[ -z "${XDG_RUNTIME_DIR:-}" || ! -d "${XDG_RUNTIME_DIR}" ]]; then
    export XDG_RUNTIME_DIR=$(mktemp -d /tmp/runtime-XXXXXX)
fi
chmod 0700 "$XDG_RUNTIME_DIR"
export TMPDIR=${TMPDIR:-/tmp}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j"$(nproc)"
