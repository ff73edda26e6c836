#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running, testing and
# packaging the console need (with the argument "fuzz" also what the fuzz
# targets need; "bench" asks for nothing more: the X server that
# bench/rest_cost.sh XVFB=1 draws for comes with the accessibility walk's
# packages).
# Idempotent: when every package is present it only checks.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libqt6opengl6-dev libgl-dev qt6-svg-dev
    libqcustomplot-dev qt6-charts-dev
    libudev-dev libfuse3-dev fuse3
    qt6-tools-dev qt6-l10n-tools libqt6sql6-sqlite
    qt6-translations-l10n
    libxlsxwriter-dev libqt6sql6-psql postgresql unzip
    libssl-dev openssl
    fonts-dejavu-core
    dpkg-dev file lintian appstream desktop-file-utils
    # The accessibility walk over the real bus (tests/atspi).
    xvfb dbus at-spi2-core python3-gi gir1.2-atspi-2.0 qt6-qpa-plugins
)
# scripts/fuzz.sh asks for clang and its libFuzzer runtime as well.
if [[ "${1:-}" == fuzz ]]; then
    packages+=(clang libclang-rt-14-dev)
fi
# bench/rest_cost.sh XVFB=1 draws for Xvfb, which the list above holds.

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
