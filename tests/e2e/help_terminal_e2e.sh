#!/usr/bin/env bash
# Help, Tab and the word keys in the terminal front end, in tmux at 80 x 24
# and 80 x 30 (VGA) and 80 x 25 (EGA): after `help` every line of the command
# list is read off the pane, a window at a time with the prompt between; the
# graph's scale message and labels are there after it; `help sin`, `help :p`,
# `help sums`, `help keys` and `?` answer, an unknown topic names the topics;
# Tab completes `pl` to `plot` and a second Tab lists `show  store`; Alt-B and
# Alt-D edit by words. The pages take the whole screen, and a capture after
# them has the graph area of one before; a command typed ahead of the pages
# runs whole. Skipped (77) without tmux.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"

use_private_tmux help-e2e


folder="$work/run"
mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
prompt_text="-- more: any key, q to stop --"
end_text="-- end: type the next command --"

show_state() {
  echo "--- the terminal"
  tm capture-pane -p -t help
}
screen_lines() { tm capture-pane -p -t help | sed 's/ *$//'; }
shows_line() { screen_lines | grep -qxF -- "$1"; }
shows_line_starting() { screen_lines | grep -q -- "^$1"; }
last_line_is() { [ "$(screen_lines | grep -v '^$' | tail -n 1)" = "$1" ]; }
type_line() {
  tm send-keys -t help -l "$1"
  tm send-keys -t help Enter
}

# read_help COMMAND: types the command and pages through its text; every row
# seen on the pane goes to $work/seen. Fails when a page never comes.
read_help() {
  local before
  : >"$work/seen"
  before=$(screen_lines | md5sum)
  type_line "$1"
  local pages=0
  while [ "$pages" -lt 10 ]; do
    wait_for "a page or the prompt" 30 eval '[ "$(screen_lines | md5sum)" != "$before" ] &&
      { last_line_is "$prompt_text" || last_line_is "$end_text" || last_line_is ">"; }' || return 1
    screen_lines >>"$work/seen"
    last_line_is ">" && return 0
    pages=$((pages + 1))
    before=$(screen_lines | md5sum)
    tm send-keys -t help Space
    wait_for "the next page" 30 eval '[ "$(screen_lines | md5sum)" != "$before" ]' || return 1
  done
  return 1
}
every_line_seen() {  # every line of the stream's text for the command was on the pane
  local command=$1 line missing=0
  while IFS= read -r line; do
    [ -z "$line" ] && continue
    grep -qxF -- "$(sed 's/ *$//' <<<"$line")" "$work/seen" || { echo "not seen: $line"; missing=1; }
  done < <(cd "$folder" && printf '\n%s\n' "$command" | TARVEX_DISPLAY=stream "$program" | sed -n '2,$p' | sed '$d')
  return "$missing"
}

graph_part() {  # the rows down to the x-axis labels
  screen_lines | sed '/^ *-10\. .*10\.$/q'
}

run_at() {  # run_at COLUMNS ROWS
  local size="$1 x $2 $(basename "$program")"
  tm resize-window -t help -x "$1" -y "$2"
  tm send-keys -t help -l "XDG_STATE_HOME=$work/state TARVEX_DISPLAY=terminal $program; echo status \$?"
  tm send-keys -t help Enter
  wait_for "the title" 60 eval 'screen_lines | grep -q .' || return
  sleep 1
  tm send-keys -t help -l "x"
  wait_for "the prompt" 60 shows_line ">" || { failures=$((failures + 1)); return; }
  type_line "plot x;sin(x);-10,10"
  wait_for "the graph" 60 shows_line "Graph of sin(x)." || { failures=$((failures + 1)); return; }

  graph_part >"$work/graph"
  rm -f "$folder/before.png" "$folder/after.png"
  type_line "capture before.png"
  wait_for "the capture before help" 60 test -s "$folder/before.png" || failures=$((failures + 1))
  # the prompt after the capture: a slow program may write it only after
  # the file is there, and read_help must not take it for help's
  wait_for "the prompt after the capture" 60 last_line_is ">" || failures=$((failures + 1))
  check "$size: help is read whole, page by page" eval 'read_help help && every_line_seen help'
  check "$size: help errors is read whole" eval 'read_help "help errors" && every_line_seen "help errors"'
  check "$size: the graph, its labels and scale message as before help" eval \
    'graph_part | cmp -s - "$work/graph" && grep -q "^ *-10\\. .*10\\.$" "$work/graph"'
  type_line "capture after.png"
  if [ -n "$checker" ] && wait_for "the capture after help" 60 test -s "$folder/after.png"; then
    check "$size: a capture after help has the graph area's pixels of one before it" \
      "$checker" - "$folder/before.png" "$folder/after.png" "$dialogue_top" <<'EOF'
import sys
from PIL import Image
before, after = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
top = (int(sys.argv[3]) - 1) * (16 if before.height == 480 else 14)  # the dialogue's first pixel row
box = (0, 0, before.width, top)
sys.exit(0 if before.size == after.size and before.crop(box).tobytes() == after.crop(box).tobytes() else 1)
EOF
  fi
  # Keys typed before the pages come are the next command's (typed during a
  # sum, so that all of them are there before help's pages).
  tm send-keys -t help -l $'s = [k=1,3000000,,k]\rhelp\ra = 6*7\r'
  check "$size: a command typed ahead of help's pages runs whole" wait_for "the answer" 30 \
    eval 'shows_line ">a = 6*7" && shows_line "  = 42"'
  local topic
  for topic in "help sin|Functions: abs acos asin" "help :p|Constants, read with" "help sums|Sums \\[v=from" \
      "help keys|Keys: Left/Right" "?|Commands (help WORD:" "help frob|There is no help on \"frob\""; do
    check "$size: ${topic%%|*} answers" eval "read_help '${topic%%|*}' && grep -q -- '^${topic#*|}' '$work/seen'"
  done
  tm send-keys -t help -l "pl"
  tm send-keys -t help Tab
  check "$size: pl Tab is plot" wait_for "plot" 30 last_line_is ">plot"
  tm send-keys -t help C-u
  tm send-keys -t help -l "s"
  tm send-keys -t help Tab Tab
  check "$size: s Tab Tab lists show, slide and store" wait_for "the list" 30 \
    eval 'shows_line "show  slide  store" && last_line_is ">s"'
  tm send-keys -t help C-u
  tm send-keys -t help -l "a = 1+23 x"
  tm send-keys -t help M-b M-b 4 M-d Enter
  check "$size: Alt-B twice, 4, Alt-D: a = 1+4 x" wait_for "the edited line" 30 shows_line ">a = 1+4 x"
  type_line "quit"
  wait_for "the shell" 60 shows_line "status 0" || failures=$((failures + 1))
  tm send-keys -t help -l "clear"
  tm send-keys -t help Enter
  wait_for "a clear screen" 60 shows_line 'e2e$'
}

tm new-session -d -s help -x 80 -y 30 -c "$folder" "env PS1='e2e\$ ' bash --norc --noprofile -i"
wait_for "the shell" 60 shows_line 'e2e$' || exit 1
program=$vga dialogue_top=25
run_at 80 24
run_at 80 30
program=$ega dialogue_top=20
run_at 80 25
finish
