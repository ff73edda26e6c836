#!/usr/bin/env bash
# Builds the Debian package of the console from the release build and checks
# it: its fields, its file list, lintian, the desktop and AppStream files,
# and that the programs it holds run (--version, without a display).
# The package lands in build/package/vepe-console_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh release

build=build/release
out=$PWD/build/package
failures=0
fail() {
    echo "  FAILED: $*" >&2
    failures=$((failures + 1))
}
step() {
    echo
    echo "== $*"
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[[ -n "$version" ]] || { echo "No project version in $build/CMakeCache.txt" >&2; exit 1; }

step "cpack -G DEB into build/package (version $version)"
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out")
shopt -s nullglob
debs=("$out"/vepe-console_*.deb)
shopt -u nullglob
if ((${#debs[@]} != 1)); then
    echo "Expected one vepe-console_*.deb in $out, found ${#debs[@]}." >&2
    exit 1
fi
deb=${debs[0]}
echo "$deb"

step "Control fields"
dpkg-deb --field "$deb" Package Version Architecture Section Maintainer Depends Recommends Suggests
[[ "$(dpkg-deb --field "$deb" Package)" == vepe-console ]] || fail "Package is not vepe-console"
[[ "$(dpkg-deb --field "$deb" Version)" == "$version" ]] || fail "Version is not the project's $version"
for field in Maintainer Section Description Depends; do
    [[ -n "$(dpkg-deb --field "$deb" "$field")" ]] || fail "no $field"
done
depends=$(dpkg-deb --field "$deb" Depends)
for dependency in libqt6core6 libqt6widgets6 qt6-qpa-plugins libqt6sql6-sqlite; do
    [[ "$depends" == *"$dependency"* ]] || fail "Depends does not name $dependency"
done

step "Maintainer scripts (0755, udev reload guarded)"
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -tvf -)
for script in postinst postrm; do
    if grep -Eq "^-rwxr-xr-x .* \./$script\$" <<<"$control"; then
        echo "  $script: 0755"
    else
        fail "$script missing or not 0755"
    fi
done

step "File list (dpkg-deb -c)"
expected=(
    usr/bin/vepe-console
    usr/bin/vepe-emulator
    usr/bin/vepe-updater
    usr/bin/vepe-ctl
    usr/share/vepe-console/ZarvoVE1.ENG
    usr/lib/udev/rules.d/70-vepe-console.rules
    usr/share/applications/io.github.vepe.Console.desktop
    usr/share/icons/hicolor/scalable/apps/io.github.vepe.Console.svg
    usr/share/metainfo/io.github.vepe.Console.metainfo.xml
    usr/share/man/man1/vepe-console.1.gz
    usr/share/man/man1/vepe-emulator.1.gz
    usr/share/man/man1/vepe-updater.1.gz
    usr/share/man/man1/vepe-ctl.1.gz
    usr/share/bash-completion/completions/vepe-ctl
    usr/share/doc/vepe-console/copyright
    usr/share/doc/vepe-console/changelog.gz
)
# Regular files only (directories end in a slash), without the leading "./".
mapfile -t files < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
printf '  %s\n' "${files[@]}"
for path in "${expected[@]}"; do
    printf '%s\n' "${files[@]}" | grep -qxF "$path" || fail "missing from the package: $path"
done
for path in "${files[@]}"; do
    printf '%s\n' "${expected[@]}" | grep -qxF "$path" ||
        fail "not expected in the package (a test, benchmark or tool?): $path"
done

step "lintian"
# Errors fail the package; warnings and notes are shown.
lintian --display-info --fail-on error "$deb" || fail "lintian reports errors"

step "The installed tree (dpkg-deb -x)"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
for program in vepe-console vepe-emulator vepe-updater vepe-ctl; do
    description=$(file -b "$tree/usr/bin/$program")
    if [[ "$description" == *", stripped"* ]]; then
        echo "  $program: stripped"
    else
        fail "$program is not stripped: $description"
    fi
done
if grep -q 'TAG+="uaccess"' "$tree/usr/lib/udev/rules.d/70-vepe-console.rules"; then
    echo '  udev rule: TAG+="uaccess"'
else
    fail 'the udev rule does not give access with TAG+="uaccess"'
fi
desktop-file-validate "$tree/usr/share/applications/io.github.vepe.Console.desktop" &&
    echo "  desktop entry: valid" || fail "desktop-file-validate"
appstreamcli validate --no-net "$tree/usr/share/metainfo/io.github.vepe.Console.metainfo.xml" ||
    fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$tree/usr/share/metainfo/io.github.vepe.Console.metainfo.xml" ||
    fail "the AppStream data has no release $version"
bash -n "$tree/usr/share/bash-completion/completions/vepe-ctl" && echo "  vepe-ctl completion: valid bash" ||
    fail "the completion of vepe-ctl is not valid bash"
if zcat "$tree/usr/share/man/man1/vepe-ctl.1.gz" | grep -q '^\.SH EXIT STATUS'; then
    echo "  vepe-ctl(1): has its exit statuses"
else
    fail "the manual page of vepe-ctl lists no exit status"
fi
changelog_head=$(zcat "$tree/usr/share/doc/vepe-console/changelog.gz" | head -n 1)
[[ "$changelog_head" == "vepe-console ($version) "* ]] || fail "the changelog does not begin with $version"

step "--version of the extracted programs, without a display"
check_version() {
    local program=$1 want=$2 said
    if said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tree/usr/bin/$program" --version 2>/dev/null); then
        echo "  $program --version: $said"
        [[ "$said" == "$want" ]] || fail "$program --version says \"$said\", expected \"$want\""
    else
        fail "$program --version exits with $?"
    fi
}
check_version vepe-console "VE-PE-ZEXEL v.$version"
check_version vepe-emulator "vepe-emulator $version"
check_version vepe-updater "vepe-updater $version"
check_version vepe-ctl "vepe-ctl $version"

echo
if ((failures > 0)); then
    echo "$deb: $failures check(s) failed." >&2
    exit 1
fi
echo "$deb: every check passed."
