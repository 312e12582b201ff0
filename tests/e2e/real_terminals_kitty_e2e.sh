#!/usr/bin/env bash
# The terminal front end in kitty (its graphics protocol, drawn with
# software OpenGL), at 80 x 31 and 160 x 50 cells, under Xvfb.
# lib/real_terminal_lib.sh says what is checked.
# Time limit: 600 s.
set -u
setups=("kitty 80x31" "kitty 160x50")
source "$(dirname "$0")/lib/real_terminal_lib.sh"
