# Helpers of the window front end's scripts, sourced after e2e_lib.sh and
# front_end_lib.sh: a virtual X server of the script's own (Xvfb), the
# program started in its window, and the screen read back from screenshots.
# Each script skips (77) without Xvfb, xdotool, ImageMagick's import or
# Python's PIL, or when the build has no SDL2. Scripts run side by side: each
# has its own X server, and nothing but its own window is typed at.
here=$(cd "$(dirname "$0")/lib" && pwd)
build=$(dirname "$vga")

use_screenshots program_pid

program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
show_state() {  # what the window showed when a wait failed
  [ -n "$program_pid" ] && ! program_ended && screen_text "$height" "$cell" 2>/dev/null | sed 's/ *$//' | grep -v '^$'
}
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

# use_program PROGRAM: the variant's sizes for the checks below.
use_program() {
  program=$1
  if [ "$program" = "$vga" ]; then
    label="VGA" height=480 cell=16 clip_bottom=360 dialogue_top=25
  else
    label="EGA" height=350 cell=14 clip_bottom=240 dialogue_top=20
  fi
  glyphs="$build/generated/glyphs_8x$cell.cpp"
  title_glyphs="$build/generated/glyphs_8x16.cpp"
}

# start_program PROGRAM: the program in its window, in a fresh folder with
# the title file, its window focused; false when no window came.
start_program() {
  use_program "$1"
  folder="$work/run"
  rm -rf "$folder" && mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  (cd "$folder" && XDG_STATE_HOME="$work/state" TARVEX_DISPLAY=window exec "$program" </dev/null >"$work/out" 2>"$work/err") &
  program_pid=$!
  wait_for "the window" 60 found_window || return 1
  timeout 30 xdotool windowfocus --sync "$window"
}
found_window() {
  window=$(xdotool search --onlyvisible --name "^$(basename "$program") \\($label\\)\$" | head -n 1)
  [ -n "$window" ]
}

# end_program_check HOW: the program ended with status 0 (HOW says how).
ended_with_status_0() {
  local how=$1 status
  # A program that did not end is stopped, and its status says so.
  wait_for "the end of the program" 10 program_ended >/dev/null || stop_by_id "$program_pid"
  wait "$program_pid"
  status=$?
  program_pid=""
  check "$how gives status 0" test "$status" -eq 0
  [ "$status" -eq 0 ] || { echo "status $status; standard error:"; cat "$work/err"; }
}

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
shows_anywhere() { screen_text "$height" "$cell" 2>/dev/null | grep -q -- "$1"; }
# last_rows TEXT...: the last rows that are not blank start with the TEXTs.
last_rows() {
  local row
  screen_text "$height" "$cell" | sed 's/ *$//' | grep -v '^$' | tail -n $# | {
    for expected in "$@"; do IFS= read -r row && [[ $row == "$expected"* ]] || return 1; done
  }
}
# shows_before_prompt TEXT: the row above the prompt starts with TEXT.
shows_before_prompt() { last_rows "$1" ">"; }

# past_title KEY: the title's wait ended by KEY, the prompt shown.
past_title() {
  wait_for "the title" 60 shows_title || return 1
  xdotool key "$1"
  wait_for "the prompt" 60 shows_row "$dialogue_top" ">"
}

# type_line TEXT [DELAY]: the text typed (DELAY ms between keys, 30 unless
# given) and Enter pressed.
type_line() {
  xdotool type --delay "${2:-30}" "$1"
  xdotool key Return
}

# window_point X Y: the window point over screen pixel (X, Y) of the VGA
# screen (640 x 480), where the window shows its 4:3 picture as large as
# fits, centred; the middle of the pixel.
window_point() {
  local geometry w h pw ph
  geometry=$(xdotool getwindowgeometry --shell "$window")
  w=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
  h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
  pw=$w ph=$((w * 3 / 4))
  if [ "$ph" -gt "$h" ]; then ph=$h pw=$((h * 4 / 3)); fi
  echo "$(( (w - pw) / 2 + ($1 * 2 + 1) * pw / 1280 )) $(( (h - ph) / 2 + ($2 * 2 + 1) * ph / 960 ))"
}

# computing: the program is busy (its processor time grows), as during a
# long sum; waited for instead of a fixed pause.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
computing() {
  local before
  before=$(cpu_ticks) && sleep 0.2 && [ "$(cpu_ticks)" -ge $((before + 5)) ]
}
