# Sourced by the scripts: what Qt needs to run here, also without a desktop.
#
# Without a session's runtime folder, every start of this user reuses one
# private folder, /tmp/vepe-runtime-UID, made on first use. A folder of that
# name that is not this user's own private folder (another owner, other
# permissions, a link) is refused rather than used or repaired.
if [[ -z "${XDG_RUNTIME_DIR:-}" || ! -d "${XDG_RUNTIME_DIR}" ]]; then
    XDG_RUNTIME_DIR="/tmp/vepe-runtime-$(id -u)"
    mkdir -m 0700 "$XDG_RUNTIME_DIR" 2>/dev/null || true
    if [[ -L "$XDG_RUNTIME_DIR" || ! -d "$XDG_RUNTIME_DIR" || ! -O "$XDG_RUNTIME_DIR" ]] ||
        [[ "$(stat -c %a "$XDG_RUNTIME_DIR")" != 700 ]]; then
        echo "$XDG_RUNTIME_DIR is not a private folder of $(id -un) (it must be a folder owned by you with mode 0700)." >&2
        echo "Remove it or set XDG_RUNTIME_DIR to a folder of your own, then try again." >&2
        return 1
    fi
    export XDG_RUNTIME_DIR
else
    chmod 0700 "$XDG_RUNTIME_DIR"
fi
export TMPDIR=${TMPDIR:-/tmp}
