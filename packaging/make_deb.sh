#!/usr/bin/env bash
# Builds the Debian package in its own build folder (default build-deb/):
# the four programs linked to the system's libpng and zlib, which a package
# must not carry copies of, with Debian's hardening flags (dpkg-buildflags),
# and no tests. Writes the package's path last.
#   packaging/make_deb.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
# Debian's hardening flags, as Debian's own builds have them
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
mkdir -p "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_STATIC_LIBRARIES=OFF \
  -DTARVEX_TESTS=OFF -DTARVEX_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j"$(nproc)" --target tarvex tarvexe tarvex87 tarvexe87 >/dev/null
rm -f "$build"/tarvex_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
(cd "$build" && ls "$PWD"/tarvex_*.deb)
