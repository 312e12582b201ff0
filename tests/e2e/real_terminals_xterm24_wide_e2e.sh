#!/usr/bin/env bash
# The terminal front end in xterm as a VT340 (sixel) with DejaVu Sans Mono
# 24 at 160 x 50 cells, a window of over 3,000 x 1,900 pixels, under Xvfb
# (its screenshots take the longest: a script of its own).
# lib/real_terminal_lib.sh says what is checked.
# Time limit: 600 s.
set -u
setups=("xterm-24 160x50")
source "$(dirname "$0")/lib/real_terminal_lib.sh"
