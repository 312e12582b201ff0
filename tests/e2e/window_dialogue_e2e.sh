#!/usr/bin/env bash
# The window (VGA) under its own virtual X server, around the dialogue: keys
# typed ahead of a long help text are left for the prompt (the text is not
# paged over them); the wheel over the dialogue pages back through it, and
# any key returns to the line; F8 plays the graph's sound, the samples of
# `capture g.wav` (SDL's disk driver writes them to a file), the device
# closed once they have played; without a sound
# device F8 says so in one line and the session goes on.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
source "$(dirname "$0")/lib/window_lib.sh"

over_dialogue() { xdotool mousemove --window "$window" $(window_point 320 440); }
more_prompt="-- more: any key, q to stop --"
end_prompt="-- end: type the next command --"
not_shown() {  # not_shown PATTERN: a screenshot read, and no row holds PATTERN
  local text
  text=$(screen_text "$height" "$cell") && ! grep -q -- "$1" <<<"$text"
}

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/played.raw"
start_program "$vga" && past_title ctrl+d || { echo "FAIL: no window or no prompt"; exit 1; }
type_line "plot x;sin(x);-10,10"
wait_for "the plot" 60 shows_before_prompt "Graph of sin(x)."

# Typed ahead: `help` and the line after it typed while a long sum runs.
type_line "store b=[j=1,1000,,1/j]"
wait_for "the store" 60 shows_anywhere "has been stored as function #1"
type_line "s = [k=1,10000000,,#1]"
wait_for "the long sum" 60 computing
type_line "help"
type_line "u = 2 * 21"
xdotool key Escape
check "keys typed ahead of help's pages are the next command's" \
  wait_for "u's answer" 20 last_rows ">u = 2 * 21" "  = 42" ">"
check "help's pages were not shown over them" eval 'not_shown "$more_prompt" && not_shown "$end_prompt"'
type_line "help"
check "help typed alone shows its page" wait_for "the pages" 20 shows_anywhere "$end_prompt"
xdotool key Escape
wait_for "the prompt after help" 20 last_rows ">help" ">"
# The key that closes the last page begins the next command.
type_line "help"
wait_for "help's page" 20 shows_anywhere "$end_prompt"
type_line "a = 6*7"
check "a command typed at the last page runs whole" wait_for "its answer" 20 \
  last_rows ">a = 6*7" "  = 42" ">"

# The wheel over the dialogue pages back a windowful and on; a key returns.
for n in 1 2 3 4 5 6 7 8; do type_line "a = 100$n" 10; done
wait_for "the last answer" 20 last_rows "  = 1008" ">"
xdotool type --delay 30 "x"
over_dialogue
xdotool click 4
check "a wheel step over the dialogue pages back" \
  wait_for "the page before" 10 not_shown "= 1008"
check "the page holds earlier lines" shows_anywhere "^  = 100[4-6]"
xdotool click 4
check "a second step pages on" wait_for "the next page" 10 shows_anywhere "^  = 1002"
check "the page before is gone" not_shown "= 1006"
xdotool type --delay 30 "1"
check "a key returns to the line, and counts" wait_for "the line" 10 last_rows "  = 1008" ">x1"
xdotool key BackSpace BackSpace

# F8: the sound that capture g.wav writes, played through SDL's disk driver;
# the device (the driver's file) is open while it plays and closed after.
sound_device_open() { ls -l "/proc/$program_pid/fd" 2>/dev/null | grep -q "played.raw"; }
sound_device_closed() { ! sound_device_open; }
xdotool key F8
check "F8 opens the sound device" wait_for "the open device" 10 sound_device_open
type_line "capture g.wav"
wait_for "the capture" 20 shows_anywhere "^Capturing graph to g.wav"
played() {
  python3 - "$work/run/g.wav" "$work/played.raw" <<'PY'
import sys, wave
with wave.open(sys.argv[1]) as w:
    samples = w.readframes(w.getnframes())
with open(sys.argv[2], "rb") as f:
    sys.exit(0 if len(samples) > 100000 and samples in f.read() else 1)
PY
}
check "F8 plays the samples of the WAV capture" wait_for "the played sound" 30 played
check "the sound device is closed once the clip has played" \
  wait_for "the closed device" 30 sound_device_closed
type_line "quit"
check "quit ends the program" wait_for "the end of the program" 60 program_ended
ended_with_status_0 "quit"

# No sound device: one plain line, and the session goes on.
export SDL_AUDIODRIVER=tarvex-no-such-driver
start_program "$vga" && past_title ctrl+d || { echo "FAIL: no window or no prompt"; exit 1; }
type_line "plot x;sin(x);-10,10"
wait_for "the plot" 60 shows_before_prompt "Graph of sin(x)."
xdotool type --delay 30 "a = 6"
xdotool key F8
check "without a sound device F8 says so" wait_for "the line" 20 \
  last_rows "There is no sound device to play the graph's sound on." ">a = 6"
xdotool type --delay 30 "*7"
xdotool key Return
check "the line typed goes on" wait_for "the answer" 20 last_rows "  = 42" ">"
type_line "quit"
check "quit ends the program" wait_for "the end of the program" 60 program_ended
ended_with_status_0 "quit"
finish
