#!/usr/bin/env bash
# The window front end under its own virtual X server, typed at with xdotool
# and read back from screenshots, in both programs: SDL2 loaded when the
# window opens; the title screen as the title file paints it, its wait ended
# by a cursor or function key; a typed line echoed at the prompt before
# Enter; after a plot the frame and the curve, with sharp pixels, and a typed
# command at the prompt; the graph area pixel for pixel as capture saves it;
# `quit` closes the window with status 0.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
source "$(dirname "$0")/lib/window_lib.sh"

for program in "$vga" "$ega"; do
  if ! start_program "$program"; then
    failures=$((failures + 1))
    continue
  fi
  # Loaded by the window when it opens (the stream and the terminal go without).
  check "SDL2 loaded with the window" grep -q 'libSDL2' "/proc/$program_pid/maps"

  check "the title screen as the file paints it" wait_for "the title" 60 shows_title
  # Any key ends the title's wait, a cursor or function key too.
  if [ "$program" = "$vga" ]; then title_key=Up; else title_key=F1; fi
  xdotool key "$title_key"
  check "the prompt after $title_key at the title" \
    wait_for "the prompt" 60 shows_row "$dialogue_top" ">"
  xdotool type --delay 30 "plot x;sin(x);-10,10"
  check "the typed line echoed at the prompt" \
    wait_for "the echo" 60 shows_row "$dialogue_top" ">plot x;sin(x);-10,10"
  xdotool key Return
  check "the scale message" wait_for "the plot" 60 shows_row "$dialogue_top" "Scaling: 0.03571"
  xdotool type --delay 30 "a = 1 + 2"
  check "a command typed after the plot" \
    wait_for "the second echo" 60 shows_row $((dialogue_top + 2)) ">a = 1 + 2"
  cp "$work/shot.png" "$work/graph.png"
  check "the frame and the curve, sharp" \
    "$checker" "$here/screen_check.py" graph "$work/graph.png" "$height" "$clip_bottom"

  xdotool key BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  type_line "capture shot.pcx"
  captured() { [ -s "$folder/shot.pcx" ] && shows_row $((dialogue_top + 4)) ">"; }
  if wait_for "the capture" 60 captured; then
    # The rows above the dialogue, which the commands since have not touched.
    check "the graph area as capture saves it" "$checker" "$here/screen_check.py" same-graph \
      "$work/graph.png" "$height" "$folder/shot.pcx" $(((dialogue_top - 1) * cell))
  else
    failures=$((failures + 1))
  fi

  type_line "quit"
  check "quit ends the program" wait_for "the end of the program" 60 program_ended
  ended_with_status_0 "quit"
done
finish
