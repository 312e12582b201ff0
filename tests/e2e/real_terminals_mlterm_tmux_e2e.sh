#!/usr/bin/env bash
# The terminal front end in mlterm (sixel) at 80 x 31 and 160 x 50 cells,
# and in tmux inside xterm passing sixel through at 80 x 31, under Xvfb.
# lib/real_terminal_lib.sh says what is checked.
# Time limit: 600 s.
set -u
setups=("mlterm 80x31" "mlterm 160x50" "tmux 80x31")
source "$(dirname "$0")/lib/real_terminal_lib.sh"
