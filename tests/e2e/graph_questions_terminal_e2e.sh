#!/usr/bin/env bash
# The marks of the questions in the terminal front end, in tmux at 80 x 25:
# after roots the braille graph holds cells in light red, the marks' colour,
# that it did not hold before, and the answer stands in the dialogue; the next
# plot clears them. Skipped (77) without tmux.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
here=$(cd "$(dirname "$0")/lib" && pwd)

use_private_tmux questions

folder="$work/run"
mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"

screen_lines() { tm capture-pane -p -t questions | sed 's/ *$//'; }
shows_line() { screen_lines | grep -qxF -- "$1"; }
show_state() {
  echo "--- the terminal"
  tm capture-pane -p -t questions
}
type_line() {
  tm send-keys -t questions -l "$1"
  tm send-keys -t questions Enter
}
# marked_cells: how many braille cells of the graph are in light red (ANSI
# bright red, or the palette's colour 12 where 256 colours are used).
marked_cells() {
  tm capture-pane -p -e -t questions >"$work/capture"
  python3 - "$here" "$work/capture" <<'PYTHON'
import sys
sys.path.insert(0, sys.argv[1])
from screen_check import terminal_cells
rows = terminal_cells(sys.argv[2])
print(sum(1 for cells in rows for character, foreground in cells
          if 0x2800 < ord(character) <= 0x28FF and foreground in (9, 12, 196)))
PYTHON
}
last_line() { screen_lines | grep -v '^$' | tail -n 1; }
# settled_lines: the screen once two captures 0.2 s apart agree, so that a
# frame tmux has taken in only in part is never read as a page.
settled_lines() {
  local before after tries=0
  after=$(screen_lines)
  while [ "$tries" -lt 50 ]; do
    before=$after
    sleep 0.2
    after=$(screen_lines)
    [ "$before" = "$after" ] && break
    tries=$((tries + 1))
  done
  printf '%s\n' "$after"
}
# ask LINE: types the question and, once its echo stands after the prompt
# (so that the prompt seen next is the one after the answer), Enter.
ask() {
  tm send-keys -t questions -l "$1"
  wait_for "the echo of $1" 60 shows_line ">$1" || return 1
  tm send-keys -t questions Enter
}
# read_answer: pages through the answer (the pager's prompt takes any key)
# until the command prompt is back; every page seen goes to $work/seen.
read_answer() {
  local pages=0 looks=0 last
  : >"$work/seen"
  while [ "$pages" -lt 10 ] && [ "$looks" -lt 50 ]; do
    looks=$((looks + 1))
    wait_for "a page or the prompt" 30 eval \
      '[ "$(last_line)" = "-- more: any key, q to stop --" ] ||
        [ "$(last_line)" = "-- end: type the next command --" ] || [ "$(last_line)" = ">" ]' ||
      return 1
    settled_lines >"$work/page"
    last=$(grep -v '^$' "$work/page" | tail -n 1)
    [ "$last" = ">" ] || [ "$last" = "-- more: any key, q to stop --" ] ||
      [ "$last" = "-- end: type the next command --" ] || continue
    cat "$work/page" >>"$work/seen"
    [ "$last" = ">" ] && return 0
    tm send-keys -t questions Space
    pages=$((pages + 1))
    # the next key only once this page has gone: a key typed ahead of a page
    # is the next command's
    wait_for "the next page" 30 eval '[ "$(screen_lines)" != "$(cat "$work/page")" ]' || return 1
  done
  return 1
}
has_marks() { [ "$(marked_cells)" -gt 0 ]; }
has_no_marks() { [ "$(marked_cells)" -eq 0 ]; }

tm new-session -d -s questions -x 80 -y 25 -c "$folder" \
  "env PS1='e2e\$ ' bash --norc --noprofile -i"
wait_for "the shell" 60 shows_line 'e2e$' || exit 1

for program in "$vga" "$ega"; do
  tm send-keys -t questions -l "XDG_STATE_HOME=$work/state TARVEX_DISPLAY=terminal $program; echo status \$?"
  tm send-keys -t questions Enter
  wait_for "the title" 60 eval 'screen_lines | grep -q .' || { failures=$((failures + 1)); continue; }
  sleep 1
  tm send-keys -t questions -l "x"
  wait_for "the prompt" 60 shows_line ">" || { failures=$((failures + 1)); continue; }
  type_line "plot x;sin(x);-10,10"
  check "the graph" wait_for "the caption" 60 shows_line "Graph of sin(x)."
  check "no marks before roots" has_no_marks
  check "the answer in the dialogue, page by page" eval \
    'ask roots && read_answer && grep -qxF "  x = 9.42477796076938 +/- 3.6e-015" "$work/seen"'
  check "the roots marked in light red cells" wait_for "the marks" 30 has_marks
  type_line "plot x;cos(x);-10,10"
  check "the next plot clears them" wait_for "the new graph" 60 eval \
    'shows_line "Graph of cos(x)." && has_no_marks'
  type_line "quit"
  wait_for "the shell" 60 shows_line "status 0" || failures=$((failures + 1))
  tm send-keys -t questions -l "clear"
  tm send-keys -t questions Enter
  wait_for "a clear screen" 60 shows_line 'e2e$'
done

finish
