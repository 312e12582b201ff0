#!/usr/bin/env bash
# slide in the window (VGA) under its own virtual X server: two Right presses
# draw the graph as plot draws it with the variable two steps on, the last
# row reading the value, a drag along the slider drawn beside it changes the
# value as it goes, and Escape puts back the value and the picture; Enter
# keeps the value for the questions after it.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
source "$(dirname "$0")/lib/window_lib.sh"

# as_captured PCX: the graph area shown equals the capture PCX.
as_captured() {
  shoot && "$checker" "$here/screen_check.py" same-graph "$work/shot.png" "$height" \
    "$folder/$1" "$clip_bottom"
}
captured() { [ -s "$folder/$1" ]; }

start_program "$vga" && past_title ctrl+d || { echo "FAIL: no window or no prompt"; exit 1; }
graph="plot x;a*sin(x);-10,10,-5,5"
# what the picture should become: the graph plotted at a = 1.2, then at a = 1
for value in 1.2 1; do
  type_line "a=$value"
  type_line "$graph"
  wait_for "the plot" 60 shows_before_prompt "Graph of a*sin(x)." || failures=$((failures + 1))
  type_line "capture a$value.pcx"
  wait_for "the capture" 60 captured "a$value.pcx" || failures=$((failures + 1))
done
type_line "slide a 0,5"
check "slide reads the value in the last row" wait_for "the readout" 10 shows_anywhere "^a = 1 "
xdotool key Right Right
check "two Right presses step the value by a fiftieth of the range" \
  wait_for "the readout" 10 shows_anywhere "^a = 1.2 "
check "the graph is drawn as plot draws it at a = 1.2" wait_for "the redraw" 10 as_captured a1.2.pcx
# the slider right of the readout: its track runs from pixel 252 to 620 of
# the last row (VGA pixel rows 448 to 463); a drag moves the knob and the
# value with it, live
point_at() { xdotool mousemove --window "$window" $(window_point "$1" "$2"); }
point_at 300 456
xdotool mousedown 1
point_at 436 456
check "a drag along the slider changes the value as it goes" \
  wait_for "the readout" 10 shows_anywhere "^a = 2.5 "
point_at 620 456
xdotool mouseup 1
check "the button let go at the track's end leaves x2" \
  wait_for "the readout" 10 shows_anywhere "^a = 5 "
xdotool key Escape
check "Escape puts back the picture of a = 1" wait_for "the picture" 10 as_captured a1.pcx
type_line "show a"
check "Escape puts back the value" wait_for "the value" 10 shows_anywhere "^a = 1 "
type_line "slide a 0,5"
xdotool key End Left Return
check "Enter keeps the value and says it" wait_for "the value" 10 shows_anywhere "^a = 4.9 "
type_line "value 1"
check "the questions answer for the value kept" \
  wait_for "the answer" 30 shows_anywhere "4.12320"
type_line "quit"
check "quit ends the program" wait_for "the end of the program" 60 program_ended
ended_with_status_0 "quit"
finish
