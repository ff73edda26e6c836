#!/usr/bin/env bash
# Builds the console and renders its windows on the demo controller to PNG
# files, without a display: scripts/screenshots.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/.."

folder=${1:-build/screenshots}
scripts/build.sh release
source scripts/env.sh
QT_QPA_PLATFORM=offscreen build/release/tools/screenshots/vepe-screenshots --demo --screenshots "$folder"
