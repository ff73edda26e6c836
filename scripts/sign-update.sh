#!/bin/sh
# Signs a console update for the version document (docs/updates.md):
# writes the package's manifest, signs it with the maker's key and prints
# the size, sha256 and signature attributes of its <package> element.
#
#   scripts/sign-update.sh <signing key .pem> <package> <version a.b.c.d> [<os> <arch>]
#
# The format (tar.gz or deb) follows from the package's name; os and arch
# default to linux and x86_64. The manifest is left beside the package as
# <package>.manifest, the signature as <package>.sig.
set -eu

if [ $# -ne 3 ] && [ $# -ne 5 ]; then
    echo "usage: $0 <signing key .pem> <package> <version a.b.c.d> [<os> <arch>]" >&2
    exit 2
fi
key=$1
package=$2
version=$3
os=${4:-linux}
arch=${5:-x86_64}
product=ZarvoVE-1

case $package in
    *.tar.gz) format=tar.gz ;;
    *.deb) format=deb ;;
    *) echo "$0: $package is neither a .tar.gz nor a .deb" >&2; exit 2 ;;
esac
if ! echo "$version" | grep -Eq '^([0-9]{1,3}\.){3}[0-9]{1,3}$'; then
    echo "$0: the version must be a.b.c.d: $version" >&2
    exit 2
fi
# As the updater writes it: no leading zeros, each part at most 255.
version=$(echo "$version" | awk -F. '{ if ($1 > 255 || $2 > 255 || $3 > 255 || $4 > 255) exit 1;
                                       printf "%d.%d.%d.%d", $1, $2, $3, $4 }') || {
    echo "$0: a part of the version is above 255: $3" >&2
    exit 2
}

size=$(stat -c %s "$package")
sha256=$(sha256sum "$package" | cut -d' ' -f1)
printf 'vepe-update-manifest 1\nproduct %s\nversion %s\nos %s\narch %s\nformat %s\nsize %s\nsha256 %s\n' \
    "$product" "$version" "$os" "$arch" "$format" "$size" "$sha256" > "$package.manifest"
openssl pkeyutl -sign -inkey "$key" -rawin -in "$package.manifest" -out "$package.sig"

echo "size=\"$size\" sha256=\"$sha256\" signature=\"$(base64 -w0 "$package.sig")\""
