#!/usr/bin/env bash
# The window front end under a virtual X server (Xvfb), typed at with
# xdotool and read back from screenshots: the title screen as the title file
# paints it, its wait ended by a cursor or function key; a typed line echoed
# at the prompt before Enter; after a plot the frame and the curve, with sharp
# pixels, and a typed command at the prompt; the graph area pixel for pixel as
# capture saves it; the clipboard pasted with Ctrl-V, Shift-Insert and the
# middle button; Ctrl-C and Escape stopping a long sum (VGA). `quit` closes
# the window with status 0 (VGA); so does closing the window itself during a
# long sum, within two seconds (EGA).
# Skipped (77) without Xvfb, xdotool, ImageMagick's import or Python's PIL,
# or when the build has no SDL2.
set -u
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/front_end_lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
build=$(dirname "$vga")

command -v import >/dev/null || skip "ImageMagick's import is not installed"
[ -n "$checker" ] || skip "no Python with PIL and numpy"

program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  stop_x_server
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
gave_up() {  # the program ended while something else was awaited
  [ -n "$program_pid" ] && [ "$1" != program_ended ] && program_ended || return 1
  if grep -q "has no SDL2" "$work/err"; then skip "the build has no SDL2"; fi
  cat "$work/err"
}

# SDL's own software renderer: Mesa's, which SDL would take under Xvfb, is
# unloaded at exit, so LeakSanitizer could not name (nor pass over) what it
# keeps. The suppressions name the system libraries' own leaks.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
export LSAN_OPTIONS="suppressions=$here/lsan_suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

start_x_server

# The screen as the window shows it now, in $work/shot.png.
shoot() { import -window "$window" "$work/shot.png"; }
screen_text() {  # screen_text HEIGHT CELL
  shoot && "$checker" "$here/screen_check.py" text "$work/shot.png" "$glyphs" "$1" "$2"
}
shows_title() {
  shoot && "$checker" "$here/screen_check.py" title "$work/shot.png" "$title_glyphs" "$title"
}
shows_row() {  # shows_row ROW TEXT: a text row of the graphics screen starts with TEXT
  screen_text "$height" "$cell" | sed -n "${1}p" | grep -qF -- "$2"
}

for program in "$vga" "$ega"; do
  if [ "$program" = "$vga" ]; then
    label="VGA" height=480 cell=16 clip_bottom=360 dialogue_top=25
  else
    label="EGA" height=350 cell=14 clip_bottom=240 dialogue_top=20
  fi
  glyphs="$build/generated/glyphs_8x$cell.cpp"
  title_glyphs="$build/generated/glyphs_8x16.cpp"
  folder="$work/run"
  rm -rf "$folder" && mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  (cd "$folder" && XDG_STATE_HOME="$work/state" TARVEX_DISPLAY=window exec "$program" </dev/null >"$work/out" 2>"$work/err") &
  program_pid=$!

  found_window() {
    window=$(xdotool search --onlyvisible --name "^$(basename "$program") \\($label\\)\$" | head -n 1)
    [ -n "$window" ]
  }
  if ! wait_for "the window" 60 found_window; then
    failures=$((failures + 1))
    continue
  fi
  timeout 30 xdotool windowfocus --sync "$window"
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
  xdotool type --delay 30 "capture shot.pcx"
  xdotool key Return
  captured() { [ -s "$folder/shot.pcx" ] && shows_row $((dialogue_top + 4)) ">"; }
  if wait_for "the capture" 60 captured; then
    # The rows above the dialogue, which the commands since have not touched.
    check "the graph area as capture saves it" "$checker" "$here/screen_check.py" same-graph \
      "$work/graph.png" "$height" "$folder/shot.pcx" $(((dialogue_top - 1) * cell))
  else
    failures=$((failures + 1))
  fi

  # Ctrl-V, Shift-Insert and the middle button paste the clipboard as typed
  # keys; its two lines run one after the other.
  number=11
  for way in "Ctrl-V:key ctrl+v" "Shift-Insert:key shift+Insert" \
    "the middle button:mousemove --window $window 320 240 click 2"; do
    "$checker" "$here/clipboard_owner.py" "p = $number"$'\n'"q = p * 7"$'\n' >"$work/owner" &
    owner_pid=$!
    if wait_for "the clipboard" 60 grep -q owned "$work/owner"; then
      pasted() { screen_text "$height" "$cell" | grep -q "^  = $((number * 7)) "; }
      # SDL waits only a moment for the clipboard's answer: on a loaded
      # machine the paste is tried again.
      paste_with_retries() {
        local attempt tries
        for attempt in 1 2 3; do
          # shellcheck disable=SC2086 # the way is an xdotool command with its arguments
          xdotool ${way#*:}
          for tries in $(seq 50); do pasted 2>/dev/null && return 0; sleep 0.2; done
        done
        return 1
      }
      check "pasting with ${way%%:*}: both lines run" paste_with_retries
    else
      failures=$((failures + 1))
    fi
    kill "$owner_pid" 2>/dev/null
    wait "$owner_pid" 2>/dev/null
    number=$((number + 1))
  done

  # A sum of minutes of work: Ctrl-C stops it with "Interrupted.", the
  # variable keeps its value and the session goes on (VGA); closing the
  # window during it ends the program at once (EGA).
  xdotool type --delay 30 "store b=[j=1,1000,,1/j]"
  xdotool key Return
  shows_anywhere() { screen_text "$height" "$cell" 2>/dev/null | grep -q -- "$1"; }
  xdotool type --delay 30 "s = [k=1,10000000,,#1]"
  xdotool key Return
  sleep 1
  if [ "$program" = "$vga" ]; then
    xdotool key ctrl+c
    check "Ctrl-C stops a long sum" wait_for "the interruption" 10 shows_anywhere "^Interrupted\."
    xdotool type --delay 30 "t = s + 1"
    xdotool key Return
    check "the session goes on, s unchanged" wait_for "the next answer" 10 shows_anywhere "^  = 1 "
    # Escape stops it too: the line typed after it runs at once, not after
    # the minutes the sum would take.
    xdotool type --delay 30 "s = [k=1,10000000,,#1]"
    xdotool key Return
    sleep 1
    xdotool key Escape
    xdotool type --delay 30 "u = 2 * 21"
    xdotool key Return
    check "Escape stops a long sum" wait_for "the answer after it" 10 shows_anywhere "^  = 42 "
    # The line editor: the line before, recalled and edited, is a new line.
    xdotool key Up End BackSpace
    xdotool type --delay 30 "3"
    xdotool key Return
    check "Up, End, Backspace, 3: the line before, edited" \
      wait_for "the edited line" 10 shows_anywhere "^  = 46 "
    xdotool key Up Home Delete
    xdotool type --delay 30 "v"
    xdotool key Return
    xdotool type --delay 30 "junk"
    xdotool key ctrl+u
    xdotool type --delay 30 "w = v + 1"
    xdotool key Return
    check "Up, Home, Delete, v: v assigned; Ctrl-U" wait_for "w" 10 shows_anywhere "^  = 47 "
    xdotool type --delay 30 "quit"
    xdotool key Return
    how="quit"
  else
    "$checker" "$here/screen_check.py" close "$window"
    closed_at=$SECONDS
    how="closing the window during a long sum"
  fi
  check "$how ends the program" wait_for "the end of the program" 60 program_ended
  if [ "$program" = "$ega" ]; then
    check "$how ends it within two seconds" test $((SECONDS - closed_at)) -le 2
  fi
  wait "$program_pid"
  status=$?
  program_pid=""
  check "$how gives status 0" test "$status" -eq 0
  [ "$status" -eq 0 ] || { echo "status $status; standard error:"; cat "$work/err"; }
done
finish
