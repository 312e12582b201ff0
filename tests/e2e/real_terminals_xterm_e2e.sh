#!/usr/bin/env bash
# The terminal front end in xterm as a VT340 (sixel) with its small default
# font, at 80 x 31, 160 x 50 and 80 x 24 cells, under Xvfb.
# lib/real_terminal_lib.sh says what is checked.
# Time limit: 600 s.
set -u
setups=("xterm 80x31" "xterm 160x50" "xterm 80x24")
source "$(dirname "$0")/lib/real_terminal_lib.sh"
