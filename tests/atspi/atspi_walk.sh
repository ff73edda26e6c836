#!/usr/bin/env bash
# The console over the real accessibility bus: Xvfb, a D-Bus session, the
# AT-SPI bus and registry, the console on the demo controller in the
# engineering mode (every menu item shown), then
# atspi_walk.py reads it as a screen reader would.
#
#   tests/atspi/atspi_walk.sh CONSOLE_PROGRAM
#
# Needs xvfb, dbus, at-spi2-core, python3-gi, gir1.2-atspi-2.0 and Qt's xcb
# platform (scripts/install-deps.sh installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
console=$1

# Without the parts (a machine scripts/install-deps.sh has not prepared)
# the walk is skipped, and says why.
for part in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$part" >/dev/null; then
        echo "skipped: $part is missing (scripts/install-deps.sh installs it)" >&2
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null; then
    echo "skipped: python3-gi with gir1.2-atspi-2.0 is missing (scripts/install-deps.sh installs them)" >&2
    exit 77
fi

source "$here/../../scripts/background.sh"
start_xvfb 1280x1024x24

# Everything else inside one D-Bus session of its own.
exec_in_session() {
    mkdir -p "$work/runtime" "$work/data" "$work/config"
    chmod 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
    local bus=$!
    # Qt talks to the bus without a screen reader's setting asking for it.
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 \
        "$console" --demo -qjx >"$work/console.log" 2>&1 &
    local app=$!
    local status=0
    /usr/bin/python3 "$here/atspi_walk.py" || status=$?
    kill "$app" "$bus" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    if ((status != 0)); then
        echo "--- console log" >&2
        tail -20 "$work/console.log" >&2
    fi
    return $status
}
export -f exec_in_session
export console here work
dbus-run-session -- bash -c exec_in_session
