#!/usr/bin/env bash
# The terminal front end in xterm as a VT340 (sixel) with DejaVu Sans Mono
# 24 (cells so wide that 80 columns pass xterm's 1,000-pixel sixel limit), at
# 80 x 31 and 80 x 24 cells, under Xvfb (160 x 50: real_terminals_xterm24_wide).
# lib/real_terminal_lib.sh says what is checked.
# Time limit: 600 s.
set -u
setups=("xterm-24 80x31" "xterm-24 80x24")
source "$(dirname "$0")/lib/real_terminal_lib.sh"
