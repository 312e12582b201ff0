#!/usr/bin/env bash
# The pointer and trace mode in the window (VGA) under its own virtual X
# server: motion over the graph reads the point in the dialogue, a wheel step
# zooms in about it, the second button goes back, a dragged box zooms to it,
# and trace mode's keys move its readout and snap it to a root.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
source "$(dirname "$0")/lib/window_lib.sh"

# to_window COLUMN ROW: the window point of the graph's point column COLUMN,
# row ROW (from the origin at screen pixel 359, 179).
to_window() { window_point $((359 + $1)) $((179 + $2)); }
point_at() { xdotool mousemove --window "$window" $(to_window "$1" "$2"); }

start_program "$vga" && past_title ctrl+d || { echo "FAIL: no window or no prompt"; exit 1; }
type_line "plot x;sin(x);-10,10"
wait_for "the plot" 60 shows_before_prompt "Graph of sin(x)."
point_at 140 0
check "motion reads the point under the pointer" \
  wait_for "the readout" 10 shows_anywhere "^x = 5  y = 0"
xdotool click 4
check "a wheel step zooms in about the pointer" \
  wait_for "the zoom" 10 shows_anywhere "^Scaling: 0.01786 (units per point) for the x-axis and 0.002778"
point_at 0 0
xdotool click 3
check "the second button goes back" \
  wait_for "the frame before" 10 shows_anywhere "^Scaling: 0.03571 (units per point)"
point_at 0 -90
xdotool mousedown 1
point_at 70 0
point_at 140 90
xdotool mouseup 1
check "a dragged box zooms to it" \
  wait_for "the box" 10 shows_anywhere "^Scaling: 0.008929 (units per point) for the x-axis and 0.002778"
type_line "trace"
check "trace mode reads the frame's middle" wait_for "the readout" 10 shows_anywhere "^x = 2.5  y = 0.5985"
xdotool key Right
check "Right moves the readout one column" wait_for "the step" 10 shows_anywhere "^x = 2.5089  y = 0.5913"
# pi is 71.9 columns right of 2.5: 71 columns is within two, and the root
# there is found though nobody asked for it
for _ in 1 2 3 4 5 6 7; do xdotool key shift+Right; done
check "the cursor snaps to a root near it, all digits and named" \
  wait_for "the snap" 10 shows_anywhere "^x = 3.14159265358979  y = .*  root"
xdotool key Escape
type_line "quit"
check "quit ends the program" wait_for "the end of the program" 60 program_ended
ended_with_status_0 "quit"
finish
