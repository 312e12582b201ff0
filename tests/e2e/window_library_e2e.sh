#!/usr/bin/env bash
# The window library is loaded only by the window, and cairo only by a PDF
# capture: a program answering in the stream front end (standard input a
# pipe) and in the terminal front end (a tmux terminal, no graphical
# display) has neither SDL2 nor cairo among its mapped files, read from
# /proc/PID/maps once it has answered a command; in the stream, cairo is
# there after a PDF capture (whose page the vector capture test checks).
# Where cairo cannot be loaded, a PDF capture says so and writes no file. The window's own
# test sees SDL2 there once the window is open. Where the library cannot be
# loaded (a broken file found first), a window that was asked for says why
# and hands over; one chosen because a display is named gives way to the
# terminal quietly. Skipped (77) without tmux or /proc.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"

[ -r /proc/self/maps ] || skip "no /proc"
command -v tmux >/dev/null || skip "tmux is not installed"

socket="tarvex-e2e-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
program_pid=""
cleanup() {
  local server
  stop_by_id "$program_pid"
  server=$(timeout 10 tmux -L "$socket" display -p '#{pid}' 2>/dev/null)
  timeout 10 tmux -L "$socket" kill-server 2>/dev/null
  stop_by_id "$server"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

folder="$work/run"
mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"

# The C library shows that the map was read at all; SDL2 and cairo must not
# be there.
read_maps() {
  cp "/proc/$program_pid/maps" "$work/maps" 2>/dev/null || return 1
  if ! grep -q '/libc\.so' "$work/maps"; then
    echo "the map of process $program_pid names no C library"
    return 1
  fi
}
maps_without_libraries() {
  read_maps || return 1
  if grep -iE 'libSDL2|libcairo' "$work/maps"; then return 1; fi
}
maps_with_cairo() { read_maps && grep -q '/libcairo\.so\.2' "$work/maps"; }

# Stream: the program reads a pipe the script holds open, so it waits for
# the next line after answering the first command.
for program in "$vga" "$ega"; do
  mkfifo "$work/in"
  (cd "$folder" && exec env -u DISPLAY -u WAYLAND_DISPLAY TARVEX_DISPLAY=stream \
    "$program" <"$work/in" >"$work/out" 2>&1) &
  program_pid=$!
  exec 3>"$work/in"
  printf '\na = 1 + 2\n' >&3
  if wait_for "the answer" 60 grep -qF "= 3" "$work/out"; then
    check "stream: neither SDL2 nor cairo loaded" maps_without_libraries
  else
    failures=$((failures + 1))
  fi
  printf 'plot x;sin(x);-10,10\n\ncapture g.pdf\n' >&3
  if wait_for "the PDF capture" 60 grep -qF "Capturing graph to g.pdf" "$work/out"; then
    check "stream: cairo loaded by a PDF capture" maps_with_cairo
  else
    cat "$work/out"
    failures=$((failures + 1))
  fi
  exec 3>&-
  wait "$program_pid"
  program_pid=""
  rm -f "$work/in"
done

# An unloadable SDL2: the window asked for says why, and the stream answers.
mkdir -p "$work/broken" && : >"$work/broken/libSDL2-2.0.so.0"
for program in "$vga" "$ega"; do
  answer=$(cd "$folder" && printf '\na = 1 + 2\nquit\n' |
    DISPLAY=:0 LD_LIBRARY_PATH="$work/broken" TARVEX_DISPLAY=window "$program" 2>"$work/err")
  said() { grep -q "^The window front end cannot start: the SDL2 library cannot be loaded" "$work/err"; }
  if said && [[ "$answer" == *"= 3"* ]]; then
    echo "ok: $(basename "$program"): a window asked for without SDL2 says why and hands over"
  else
    echo "FAIL: $(basename "$program"): a window asked for without SDL2: answer and standard error:"
    echo "$answer"
    cat "$work/err"
    failures=$((failures + 1))
  fi
done

# An unloadable cairo: a PDF capture says so and writes no file.
: >"$work/broken/libcairo.so.2"
for program in "$vga" "$ega"; do
  rm -f "$folder/g.pdf"
  answer=$(cd "$folder" && printf '\nplot x;sin(x);-10,10\n\ncapture g.pdf\nquit\n' |
    LD_LIBRARY_PATH="$work/broken" TARVEX_DISPLAY=stream "$program" 2>&1)
  expected=">capture g.pdf
The PDF capture needs the cairo library (libcairo.so.2), which could not be loaded."
  if [[ "$answer" == *"$expected"* ]] && [ ! -e "$folder/g.pdf" ]; then
    echo "ok: $(basename "$program"): a PDF capture without cairo says why and writes nothing"
  else
    echo "FAIL: $(basename "$program"): a PDF capture without cairo: dialogue and folder:"
    echo "$answer"
    ls -l "$folder"
    failures=$((failures + 1))
  fi
done

# Terminal: asked for by name, in a terminal without a graphical display.
tm new-session -d -s e2e -x 80 -y 25 -c "$folder" "env PS1='e2e\$ ' bash --norc --noprofile -i"
shows_line() { tm capture-pane -p -t e2e | sed 's/ *$//' | grep -qxF -- "$1"; }
show_state() { echo "--- the terminal"; tm capture-pane -p -t e2e; }
wait_for "the shell" 60 shows_line 'e2e$' || exit 1
for program in "$vga" "$ega"; do
  rm -f "$work/pid"
  tm send-keys -t e2e -l "sh -c 'echo \$\$ > $work/pid; exec env -u DISPLAY -u WAYLAND_DISPLAY XDG_STATE_HOME=$work/state TARVEX_DISPLAY=terminal $program'"
  tm send-keys -t e2e Enter
  wait_for "the program to start" 60 test -s "$work/pid" || { failures=$((failures + 1)); continue; }
  program_pid=$(cat "$work/pid")
  sleep 0.5  # the title's key wait
  tm send-keys -t e2e -l "x"
  wait_for "the prompt" 60 shows_line ">"
  tm send-keys -t e2e -l "a = 1 + 2"
  tm send-keys -t e2e Enter
  if wait_for "the answer" 60 shows_line "  = 3"; then
    check "terminal: neither SDL2 nor cairo loaded" maps_without_libraries
  else
    failures=$((failures + 1))
  fi
  tm send-keys -t e2e -l "quit"
  tm send-keys -t e2e Enter
  wait_for "the shell" 60 shows_line 'e2e$'
  program_pid=""
done

# A display named but SDL2 unloadable: the terminal, without a word.
for program in "$vga" "$ega"; do
  rm -f "$work/err"
  tm send-keys -t e2e -l "DISPLAY=:0 LD_LIBRARY_PATH=$work/broken $program 2>$work/err; clear"
  tm send-keys -t e2e Enter
  sleep 0.5  # the title's key wait
  tm send-keys -t e2e -l "x"
  if wait_for "the prompt" 60 shows_line ">"; then
    check "a display named without SDL2: the terminal, nothing said" test ! -s "$work/err"
  else
    failures=$((failures + 1))
  fi
  tm send-keys -t e2e -l "quit"
  tm send-keys -t e2e Enter
  wait_for "the shell" 60 shows_line 'e2e$'
done
finish
