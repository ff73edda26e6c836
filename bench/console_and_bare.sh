# Sourced by the benchmarks that run the demo console beside the bare window
# (rest_cost.sh, start_cost.sh): finds both programs in $BUILD (default
# build/release) as $console_bin and $bare_bin, sets up the environment,
# the scratch folder and the cleanup (scripts/background.sh), and the
# display: QT_QPA_PLATFORM=offscreen, or with XVFB=1 an Xvfb server of
# their own that both draw for through Qt's xcb plugin (scripts/install-deps.sh),
# as on a workshop PC. The server's own CPU time is nobody's and is not
# counted.

build=${BUILD:-build/release}
console_bin=$build/tools/rest_load/vepe-rest-load
bare_bin=$build/bench/bare_window
for bin in "$console_bin" "$bare_bin"; do
    if [[ ! -x $bin ]]; then
        echo "missing $bin: cmake --build $build --target vepe-rest-load bare_window" >&2
        exit 2
    fi
done
[[ -f scripts/env.sh ]] && source scripts/env.sh
export QT_QPA_PLATFORM=offscreen
source scripts/background.sh
if [[ ${XVFB:-0} == 1 ]]; then
    start_xvfb 1920x1080x24
    export QT_QPA_PLATFORM=xcb
fi
