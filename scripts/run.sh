#!/usr/bin/env bash
# Installs what is missing, builds the console and starts it on the demo
# controller. Extra arguments go to the console (for example -qjx).
set -euo pipefail
cd "$(dirname "$0")/.."

# Only what the console needs to run (its libraries and the English module);
# scripts/test.sh builds the tests and the benchmarks.
scripts/build.sh release vepe-console
source scripts/env.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    cat >&2 <<'MSG'
There is no display to show the console on (neither DISPLAY nor WAYLAND_DISPLAY is set).
  - On a desktop, run this command from a terminal of the desktop session.
  - Over SSH, connect with X forwarding (ssh -X) and run it again.
  - Without any screen, render the windows to PNG files instead:
        scripts/screenshots.sh        (pictures land in build/screenshots/)
MSG
    exit 1
fi
exec build/release/src/console/vepe-console --demo "$@"
