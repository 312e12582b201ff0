#!/usr/bin/env bash
# The terminal front end in xterm as a VT340 (sixel) with DejaVu Sans Mono
# 18, at 80 x 31, 160 x 50 and 80 x 24 cells, under Xvfb.
# lib/real_terminal_lib.sh says what is checked.
# Time limit: 600 s.
set -u
setups=("xterm-18 80x31" "xterm-18 160x50" "xterm-18 80x24")
source "$(dirname "$0")/lib/real_terminal_lib.sh"
