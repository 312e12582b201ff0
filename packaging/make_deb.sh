#!/usr/bin/env bash
# Builds the Debian package as Debian builds one, from debian/: the sources
# copied clean into BUILD_FOLDER/tarvex-VERSION (default build-deb/; the
# files git tracks and the new ones it does not ignore, or, outside a git
# checkout, every file but the build folders), the source package made from
# that copy (tarvex_VERSION.dsc and its tarball, for lintian), then
# `dpkg-buildpackage -us -uc -b` there: the four programs with Debian's
# hardening flags, on every processor, without the tests. The packages land
# in BUILD_FOLDER; the binary package's path is written last.
#   packaging/make_deb.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(mkdir -p "${1:-build-deb}" && cd "${1:-build-deb}" && pwd)
version=$(dpkg-parsechangelog -S Version)
tree="$build/tarvex-$version"
rm -rf "$tree" "$build"/tarvex_"$version"* "$build"/tarvex-dbgsym_"$version"*
mkdir -p "$tree"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi  # not deleted
    done | tar -cf - --null --no-recursion -T - | tar -xf - -C "$tree"
else
  tar -cf - --exclude='./build*' . | tar -xf - -C "$tree"
fi

(cd "$build" && dpkg-source -b "tarvex-$version") >"$build/source.log" 2>&1 ||
  { cat "$build/source.log"; exit 1; }
(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc) nocheck ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc -b) >"$build/build.log" 2>&1 ||
  { tail -n 60 "$build/build.log"; exit 1; }
ls "$build/tarvex_${version}_$(dpkg --print-architecture).deb"
