#!/usr/bin/env bash
# Installs what is missing and builds with a CMake preset (release by
# default, asan for the sanitizer build): everything, or only the targets
# named after the preset (scripts/build.sh release vepe-console).
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-release}
shift || true
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
if (($# > 0)); then
    cmake --build --preset "$preset" --target "$@"
else
    cmake --build --preset "$preset"
fi
