#!/usr/bin/env bash
# Builds the web page into build-web/ with Debian's Emscripten, offline:
# installs emscripten (through sudo when not run as root) when it is missing,
# builds the font converter for this machine, then the page.
#   tools/web.sh           build
#   tools/web.sh --serve   build, then serve build-web/ on http://127.0.0.1:8080/
#                          (PORT=N for another port), the .gz copies of the
#                          large files to browsers that take them
set -euo pipefail
cd "$(dirname "$0")/.."

serve=false
case "${1:-}" in
  "") ;;
  --serve) serve=true ;;
  *) echo "usage: tools/web.sh [--serve]" >&2; exit 2 ;;
esac

packages=(emscripten cmake make g++ console-setup-linux)
tools/install_packages.sh "${packages[@]}"

# Emscripten's optimiser finds acorn among Debian's shared node modules; its
# frozen cache holds the libraries, and no port is asked for, so nothing is
# downloaded.
export NODE_PATH=/usr/share/nodejs
export EM_FROZEN_CACHE=1

mkdir -p build-web/host
if [ ! build-web/host/psf_to_cpp -nt tools/psf_to_cpp.cpp ]; then
  c++ -std=c++20 -O2 -Isrc tools/psf_to_cpp.cpp -o build-web/host/psf_to_cpp
fi
if [ ! -f build-web/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
    -DTARVEX_TESTS=OFF -DTARVEX_BENCHMARKS=OFF \
    -DTARVEX_PSF_TO_CPP="$PWD/build-web/host/psf_to_cpp" >/dev/null
fi
cmake --build build-web -j"$(nproc)"
# compressed copies of the large files, which --serve sends to browsers that
# take them (any server that serves .gz copies can)
for file in tarvex.js tarvex.wasm page.js README.txt; do
  if [ ! build-web/$file.gz -nt build-web/$file ]; then
    gzip -9 -n -k -f build-web/$file
  fi
done
echo "The page is in build-web/ (index.html, tarvex.js, tarvex.wasm and the files beside them)."

if [ "$serve" = true ]; then
  port="${PORT:-8080}"
  echo "Serving it on http://127.0.0.1:$port/ (Ctrl-C stops)."
  exec python3 tools/serve_web.py build-web "$port"
fi
