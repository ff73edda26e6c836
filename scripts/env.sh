# Sourced by the scripts: what Qt needs to run here, also without a desktop.
if [[ -z "${XDG_RUNTIME_DIR:-}" || ! -d "${XDG_RUNTIME_DIR}" ]]; then
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/runtime-XXXXXX)
    export XDG_RUNTIME_DIR
fi
chmod 0700 "$XDG_RUNTIME_DIR"
export TMPDIR=${TMPDIR:-/tmp}
