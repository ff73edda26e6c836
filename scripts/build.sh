#!/usr/bin/env bash
# Installs what is missing and builds the console with a CMake preset
# (release by default, asan for the sanitizer build).
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-release}
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
