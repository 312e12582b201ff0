#!/usr/bin/env bash
# Installs the Debian packages that are missing (through sudo when not run as
# root) and builds in build/.
#   tools/setup.sh          what building and running need; the four programs
#   tools/setup.sh --tests  also the test tools; programs, tests and benchmarks
set -euo pipefail
cd "$(dirname "$0")/.."

tests=OFF
case "${1:-}" in
  "") ;;
  --tests) tests=ON ;;
  *) echo "usage: tools/setup.sh [--tests]" >&2; exit 2 ;;
esac

packages=(
  cmake g++ make pkg-config
  console-setup-linux               # the console font the glyphs are taken from
  libsdl2-dev                       # the window front end
  libpng-dev                        # PNG captures
  zlib1g-dev                        # PNG compression, the terminal's images
  libcairo2-dev                     # PDF captures
)
if [ "$tests" = ON ]; then
  packages+=(
    libgtest-dev libbenchmark-dev     # unit tests and benchmarks
    xvfb xdotool x11-apps tmux        # front-end tests
    xterm xfonts-base                 # a terminal that shows sixel images
    kitty mlterm fonts-dejavu-core    # terminals with images of their own kinds, a large font
    imagemagick python3 python3-numpy python3-pil  # image and fit checks
    groff-base                        # the manual page check
    librsvg2-bin poppler-utils        # vector capture checks
    dpkg-dev debhelper lintian desktop-file-utils appstream man-db  # the Debian package, its checks
    bash-completion zsh fish          # the package's shell completions
    python3-pandas                    # the CSV capture read as people read it
    python3-scipy                     # the model fit's benchmark beside scipy's least_squares
    libflint-arb-dev                  # the integral's benchmark beside Arb's rigorous integration
  )
fi
tools/install_packages.sh "${packages[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEX_TESTS=$tests -DTARVEX_BENCHMARKS=$tests
if [ "$tests" = ON ]; then
  cmake --build build -j"$(nproc)"
else
  cmake --build build -j"$(nproc)" --target tarvex tarvexe tarvex87 tarvexe87
fi
