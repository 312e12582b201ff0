#!/usr/bin/env bash
# The window front end under its own virtual X server (EGA): closing the
# window during a long sum ends the program with status 0 within two
# seconds, ten times in a row.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
source "$(dirname "$0")/lib/window_lib.sh"

sum_line="s = [k=1,10000000,,#1]"
# The sum's line last, or its progress line after it once it has run a while.
summing() { computing && { last_rows ">$sum_line" || last_rows ">$sum_line" "Summing:"; }; }

for try in $(seq 10); do
  if ! start_program "$ega"; then
    failures=$((failures + 1))
    continue
  fi
  # Keys wait in the window's queue: the title's key, then the two lines.
  xdotool key Up
  type_line "store b=[j=1,1000,,1/j]" 10
  type_line "$sum_line" 10
  if ! wait_for "the long sum (try $try)" 60 summing; then
    failures=$((failures + 1))
    stop_by_id "$program_pid"
    program_pid=""
    continue
  fi
  sent=$("$checker" "$here/screen_check.py" close "$window")
  how="closing the window during a long sum (try $try)"
  until program_ended || [ "$(now_ms)" -ge $((sent + 2000)) ]; do sleep 0.02; done
  took=$(($(now_ms) - sent))
  check "$how ends the program within two seconds ($took ms)" program_ended
  program_ended || kill "$program_pid"
  ended_with_status_0 "$how"
done
finish
