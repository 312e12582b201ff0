#!/usr/bin/env bash
# The window front end under its own virtual X server (VGA): Ctrl-C and
# Escape stop a long sum, the variable keeps its value and the session goes
# on; the line editor's Up, Home, End, Delete and Ctrl-U; at over's colour
# question Ctrl-D is a key of no use and Escape stops the command; Ctrl-D ends
# the title's wait; `quit` with status 0.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
source "$(dirname "$0")/lib/window_lib.sh"

start_program "$vga" && past_title ctrl+d || { echo "FAIL: no window or no prompt"; exit 1; }
# A sum of minutes of work.
type_line "store b=[j=1,1000,,1/j]"
wait_for "the store" 60 shows_anywhere "has been stored as function #1"
type_line "s = [k=1,10000000,,#1]"
wait_for "the long sum" 60 computing
xdotool key ctrl+c
check "Ctrl-C stops a long sum" wait_for "the interruption" 10 shows_anywhere "^Interrupted\."
type_line "t = s + 1"
check "the session goes on, s unchanged" wait_for "the next answer" 10 shows_anywhere "^  = 1 "
# Escape stops it too: the line typed after it runs at once, not after
# the minutes the sum would take.
type_line "s = [k=1,10000000,,#1]"
wait_for "the long sum" 60 computing
xdotool key Escape
type_line "u = 2 * 21"
check "Escape stops a long sum" wait_for "the answer after it" 10 shows_anywhere "^  = 42 "
# The line editor: the line before, recalled and edited, is a new line.
xdotool key Up End BackSpace
type_line "3"
check "Up, End, Backspace, 3: the line before, edited" \
  wait_for "the edited line" 10 shows_anywhere "^  = 46 "
xdotool key Up Home Delete
type_line "v"
xdotool type --delay 30 "junk"
xdotool key ctrl+u
type_line "w = v + 1"
check "Up, Home, Delete, v: v assigned; Ctrl-U" wait_for "w" 10 shows_anywhere "^  = 47 "
# over's colour question: Ctrl-D is passed over and the question waits on;
# Escape stops the command as interrupted, nothing drawn.
type_line "plot x;sin(x);-10,10"
wait_for "the plot" 60 shows_before_prompt "Graph of sin(x)."
type_line "over x;cos(x)"
wait_for "the colour question" 60 last_rows "Graph color"
xdotool key ctrl+d
xdotool key y
type_line "a = 1"
check "Ctrl-D at the colour question: the question goes on, then the session" \
  wait_for "a's answer" 10 shows_before_prompt "  = 1"
type_line "over x;-sin(x)"
wait_for "the second colour question" 60 last_rows ">over x;-sin(x)" "Graph color"
xdotool key Escape
check "Escape at the colour question: Interrupted." \
  wait_for "the interruption" 10 shows_before_prompt "Interrupted."
type_line "quit"
check "quit ends the program" wait_for "the end of the program" 60 program_ended
ended_with_status_0 "quit"
finish
