#!/usr/bin/env bash
# The window front end under its own virtual X server, in both programs: the
# clipboard pasted with Ctrl-V, Shift-Insert and the middle button, as typed
# keys, its two lines run one after the other; a multiplication sign in
# them is read as "*".
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
source "$(dirname "$0")/lib/window_lib.sh"

for program in "$vga" "$ega"; do
  if ! start_program "$program" || ! past_title Up; then
    failures=$((failures + 1))
    continue
  fi
  number=11
  for way in "Ctrl-V:key ctrl+v" "Shift-Insert:key shift+Insert" \
    "the middle button:mousemove --window $window 320 240 click 2"; do
    # the multiplication sign of typeset text, read as "*"
    "$checker" "$here/clipboard_owner.py" "p = $number"$'\nq = p \xc3\x97 7\n' >"$work/owner" &
    owner_pid=$!
    also_stop=("$owner_pid")
    if wait_for "the clipboard" 60 grep -q owned "$work/owner"; then
      pasted() { screen_text "$height" "$cell" | grep -q "^  = $((number * 7)) "; }
      # SDL waits only a moment for the clipboard's answer: on a loaded
      # machine the paste is tried again.
      paste_with_retries() {
        local attempt
        for attempt in 1 2 3; do
          # shellcheck disable=SC2086 # the way is an xdotool command with its arguments
          xdotool ${way#*:}
          wait_for "the pasted lines' answer" 10 pasted 2>/dev/null >/dev/null && return 0
        done
        return 1
      }
      check "pasting with ${way%%:*}: both lines run" paste_with_retries
    else
      failures=$((failures + 1))
    fi
    stop_by_id "$owner_pid"
    number=$((number + 1))
  done
  type_line "quit"
  check "quit ends the program" wait_for "the end of the program" 60 program_ended
  ended_with_status_0 "quit"
done
finish
