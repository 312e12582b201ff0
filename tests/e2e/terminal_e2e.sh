#!/usr/bin/env bash
# The terminal front end in an 80 x 25 tmux terminal, typed at with
# send-keys and read back with capture-pane: the title as the title file
# paints it, the prompt, a command echoed as it is typed with the cursor after
# it, the scale message, a white curve drawn across the braille graph area,
# the picture drawn again larger when the terminal grows; then every way out
# (quit, Ctrl-D at the prompt, SIGTERM) gives back the shell's screen with its
# prompt and the terminal in cooked mode, and Ctrl-Z gives it back while the
# program is stopped. The line editor: a line recalled with Up and edited,
# Ctrl-C stopping a long sum and clearing a line, the history in a second
# start, the dialogue left in the shell's screen; small terminals: the size
# notice, the whole screen after a resize, a plot at 80 x 24 in the VGA
# program; with NO_COLOR, the text in the terminal's own colours. Skipped
# (77) without tmux.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
here=$(cd "$(dirname "$0")/lib" && pwd)

use_private_tmux e2e
[ -n "$checker" ] || checker=python3  # reading a capture needs no PIL


folder="$work/run"
mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"

# The program as a person starts it from the shell; afterwards the script
# says how it ended and keeps the terminal's settings. Ctrl-C is the
# program's: the script only waits for it.
cat >"$work/run.sh" <<EOF
trap true INT
sh -c 'echo \$\$ > "\$1"; XDG_STATE_HOME="$work/state" TARVEX_DISPLAY=terminal exec "\$2"' sh "$work/pid" "\$1"
echo "status \$?"
stty -a > "$work/stty"
EOF

tm new-session -d -s e2e -x 80 -y 25 -c "$folder" \
  "env PS1='e2e\$ ' bash --norc --noprofile -i"

show_state() {
  echo "--- the terminal"
  tm capture-pane -p -t e2e
}

screen_lines() { tm capture-pane -p -t e2e | sed 's/ *$//'; }
pane_settled() {  # the pane shows the same for half a second
  local before
  before=$(tm capture-pane -p -e -t e2e)
  sleep 0.5
  [ "$(tm capture-pane -p -e -t e2e)" = "$before" ]
}
shows_line() { screen_lines | grep -qxF -- "$1"; }
shows_line_starting() { screen_lines | grep -q "^$1"; }
capture_colours() { tm capture-pane -p -e -t e2e >"$work/capture"; }
shows_title() { capture_colours && "$checker" "$here/screen_check.py" terminal-title "$work/capture" "$title"; }
shows_curve() {  # shows_curve MIN_COLUMNS
  capture_colours && "$checker" "$here/screen_check.py" terminal-curve "$work/capture" "$1"
}
cursor_after() {  # cursor_after LINE: the cursor stands right after the line
  local row column cursor_row
  row=$(screen_lines | grep -nxF -- "$1" | head -n 1 | cut -d: -f1)
  read -r column cursor_row < <(tm display -p -t e2e '#{cursor_x} #{cursor_y}')
  [ -n "$row" ] && [ "$cursor_row" -eq $((row - 1)) ] && [ "$column" -eq "${#1}" ]
}
cooked() {
  grep -Eq '(^| )icanon( |;|$)' "$work/stty" && grep -Eq '(^| )echo( |;|$)' "$work/stty" &&
    ! grep -Eq '(^| )-(icanon|echo)( |;|$)' "$work/stty"
}
prompt_is_back() { [ "$(screen_lines | grep -v '^$' | tail -n 1)" = 'e2e$' ]; }
shell_is_back() { [ -s "$work/stty" ] && prompt_is_back; }
ended_with() { shows_line "status $1" && shell_is_back; }

start_program() {
  rm -f "$work/pid" "$work/stty"
  tm send-keys -t e2e -l "bash $work/run.sh $program"
  tm send-keys -t e2e Enter
  wait_for "the program to start" 60 test -s "$work/pid"
}

# ends_with HOW STATUS: the program's end, then the shell's screen and
# prompt in a cooked terminal.
ends_with() {
  check "$1: status $2, the shell's prompt back" wait_for "the shell" 60 ended_with "$2"
  check "$1: the terminal in cooked mode" cooked
  check "$1: the shell's own screen back" shows_line_starting "e2e\\$ bash $work/run.sh"
  tm send-keys -t e2e -l "clear"
  tm send-keys -t e2e Enter
  wait_for "a clear screen" 60 shows_line 'e2e$'
}

at_the_prompt() {  # starts the program and answers the title; a failure if it cannot
  start_program && wait_for "the title" 60 shows_title && tm send-keys -t e2e -l "x" &&
    wait_for "the prompt" 60 shows_line ">" && return 0
  echo "FAIL: $(basename "$program"): the prompt, to try a way out from it"
  failures=$((failures + 1))
  return 1
}

wait_for "the shell" 60 shows_line 'e2e$' || exit 1
for program in "$vga" "$ega"; do
  start_program
  check "the title screen as the file paints it" wait_for "the title" 60 shows_title
  tm send-keys -t e2e -l "x"
  check "the prompt" wait_for "the prompt" 60 shows_line ">"
  tm send-keys -t e2e -l "plot x;sin(x);-10,10"
  check "the command echoed as it is typed" \
    wait_for "the echo" 60 shows_line ">plot x;sin(x);-10,10"
  check "the cursor after the echo" wait_for "the cursor" 60 cursor_after ">plot x;sin(x);-10,10"
  tm send-keys -t e2e Enter
  check "the scale message" \
    wait_for "the scale message" 60 shows_line_starting "Scaling: 0\\.03571 (units per point)"
  check "the caption" wait_for "the caption" 60 shows_line "Graph of sin(x)."
  check "a curve across the graph area" wait_for "the curve" 60 shows_curve 70
  tm resize-window -t e2e -x 160 -y 50
  check "drawn again larger when the terminal grows" wait_for "the larger curve" 60 shows_curve 100
  tm resize-window -t e2e -x 80 -y 25
  wait_for "the smaller curve" 60 shows_curve 70
  tm send-keys -t e2e -l "quit"
  tm send-keys -t e2e Enter
  ends_with "quit" 0
done

program=$ega
if at_the_prompt; then
  tm send-keys -t e2e C-d
  ends_with "Ctrl-D at the prompt" 0
fi

# NO_COLOR set and not empty: the dialogue and the labels in the terminal's
# own colours (the caption's row holds no colour at all), the curve and the
# grid still white and red.
text_uncoloured() {
  capture_colours && grep -qxF "Graph of sin(x)." "$work/capture" &&
    grep -q $'\e\\[97m' "$work/capture" && grep -q $'\e\\[31m' "$work/capture"
}
tm send-keys -t e2e -l "export NO_COLOR=1"
tm send-keys -t e2e Enter
start_program
tm send-keys -t e2e -l "x"
if wait_for "the prompt" 60 shows_line ">"; then
  tm send-keys -t e2e -l "plot x;sin(x);-10,10"
  tm send-keys -t e2e Enter
  check "NO_COLOR: the text in the terminal's colours, the graph in its own" \
    wait_for "the caption" 60 text_uncoloured
  tm send-keys -t e2e -l "quit"
  tm send-keys -t e2e Enter
  ends_with "quit with NO_COLOR" 0
fi
tm send-keys -t e2e -l "unset NO_COLOR"
tm send-keys -t e2e Enter

# The line editor, the history and Ctrl-C.
type_line() {
  tm send-keys -t e2e -l "$1"
  tm send-keys -t e2e Enter
}
last_lines() {  # last_lines "LINE|LINE|": the last lines that are not empty
  [ "$(screen_lines | grep -v '^$' | tail -n "$(echo -n "$1" | tr -cd '|' | wc -c)" | tr '\n' '|')" = "$1" ]
}
rm -rf "$work/state"
if at_the_prompt; then
  type_line "a = 12"
  wait_for "a's value" 60 shows_line "  = 12"
  tm send-keys -t e2e Up Left 3 Enter
  check "Up, Left, 3, Enter: the line before, edited" wait_for "132" 60 shows_line "  = 132"
  tm send-keys -t e2e Up Home Delete b Enter
  check "Up, Home, Delete, b, Enter: b assigned" wait_for "b" 60 shows_line ">b = 132"
  type_line "store b=[j=1,1000,,1/j]"
  wait_for "the store" 60 shows_line_starting "\\[j=1,1000,,1/j\\] has been stored"
  type_line "s = [k=1,10000000,,#1]"
  wait_for "the long sum" 60 shows_line ">s = [k=1,10000000,,#1]"
  sleep 1
  tm send-keys -t e2e C-c
  check "Ctrl-C during a long sum: Interrupted. and the prompt within a second" \
    wait_for "the interruption" 1 last_lines "Interrupted.|>|"
  type_line "t = s"
  check "the sum's variable unchanged, the session going on" wait_for "s" 60 last_lines ">t = s|  = 0|>|"
  tm send-keys -t e2e -l "half typed"
  wait_for "the half-typed line" 60 shows_line ">half typed"
  tm send-keys -t e2e C-c
  check "Ctrl-C at the prompt clears the line" wait_for "a clear line" 60 last_lines "  = 0|>|"
  type_line "c = 5"
  check "the line after Ctrl-C runs alone" wait_for "c" 60 shows_line ">c = 5"
  # Typed bytes that look like the terminal's answers of start-up are keys
  # without a use, not a cell size of 20000 pixels that every key would redraw.
  # (A terminal with a row to spare, where an image would be drawn.)
  tm resize-window -t e2e -x 80 -y 30
  tm send-keys -t e2e -l $'\e[6;20000;20000t\e[?4c'
  type_line "d = 7"
  check "answers typed after start-up change nothing" wait_for "d" 3 last_lines ">d = 7|  = 7|>|"
  tm resize-window -t e2e -x 80 -y 25
  type_line "quit"
  check "after quit the dialogue is in the shell's screen" wait_for "the shell" 60 \
    eval 'ended_with 0 && shows_line ">a = 132" && shows_line "Interrupted." && shows_line "  = 5"'
  tm send-keys -t e2e -l "clear"
  tm send-keys -t e2e Enter
  wait_for "a clear screen" 60 shows_line 'e2e$'
fi
if at_the_prompt; then
  tm send-keys -t e2e Up
  check "a second start recalls the first one's last line" wait_for "the recalled line" 60 shows_line ">quit"
  tm send-keys -t e2e Enter
  ends_with "the recalled quit" 0
fi

# Small terminals: a notice instead of lost text, the picture when there is room.
tm resize-window -t e2e -x 60 -y 20
if start_program; then
  check "60 x 20: the size notice" wait_for "the notice" 60 \
    eval 'screen_lines | tr "\n" " " | grep -q "Tarvex needs a terminal at least 80 columns wide; *this one is 60 × 20\\."'
  tm send-keys -t e2e -l "x"
  type_line "plot x;sin(x);-10,10"
  # The capture is written once the plot has run, and the pane then settles:
  # only after both does the absence of the labels say anything.
  type_line "capture small.png"
  check "60 x 20: the plot has run (the capture after it is written)" \
    wait_for "the capture" 60 test -s "$folder/small.png"
  wait_for "the pane to settle" 10 pane_settled
  check "60 x 20: no label text" eval '! screen_lines | grep -q "Scaling\|Graph of\|-10\\."'
  tm resize-window -t e2e -x 80 -y 30
  check "80 x 30 after the resize: the whole screen" wait_for "the whole screen" 60 \
    eval 'shows_line "Graph of sin(x)." && shows_line_starting "Scaling: 0\\.03571"'
  tm resize-window -t e2e -x 80 -y 25
  type_line "quit"
  ends_with "quit after the resize" 0
fi
program=$vga
if at_the_prompt; then  # (the title is checked at 80 x 25)
  tm resize-window -t e2e -x 80 -y 24
  type_line "plot x;sin(x);-10,10"
  check "80 x 24, VGA: the caption" wait_for "the caption" 60 shows_line "Graph of sin(x)."
  check "80 x 24, VGA: the scale message" \
    shows_line "Scaling: 0.03571 (units per point) for the x-axis and 0.005556 for the y-axis."
  check "80 x 24, VGA: the labels" \
    eval 'screen_lines | grep -Eq "^ *-10\\. +-8\\. +-6\\. +-4\\. +-2\\. +0\\. +2\\. +4\\. +6\\. +8\\. +10\\.$" &&
          shows_line_starting "0\\.75 " && shows_line_starting "-0\\.75 "'
  # The label columns, left of the graph's frame, hold labels and blanks only.
  check "80 x 24, VGA: no braille beside the graph" \
    eval 'screen_lines | "$checker" -c "import sys
sys.exit(any(0x2800 <= ord(c) <= 0x28FF for line in sys.stdin for c in line[:8]))"'
  tm resize-window -t e2e -x 80 -y 12
  check "80 x 12: the notice of the rows needed" wait_for "the notice" 60 eval \
    'screen_lines | tr "\n" " " | grep -Eq "Tarvex needs a terminal at least 80 columns wide and [0-9]+ rows high; this one is 80 × 12\\."'
  tm resize-window -t e2e -x 80 -y 24
  check "80 x 24 again: the caption" wait_for "the caption" 60 shows_line "Graph of sin(x)."
  type_line "quit"
  ends_with "quit at 80 x 24" 0
fi
tm resize-window -t e2e -x 80 -y 25
program=$ega
if at_the_prompt; then
  kill -TERM "$(cat "$work/pid")"
  ends_with "SIGTERM" 143
fi
# Ctrl-Z stops the whole job; the program is its only process here, as when
# a person starts it, so the shell speaks only once the program is stopped.
rm -f "$work/stty"
tm send-keys -t e2e -l "XDG_STATE_HOME=$work/state TARVEX_DISPLAY=terminal $program"
tm send-keys -t e2e Enter
if wait_for "the title" 60 shows_title; then
  tm send-keys -t e2e -l "x"
  wait_for "the prompt" 60 shows_line ">"
  tm send-keys -t e2e C-z
  check "Ctrl-Z: the shell while the program is stopped" \
    wait_for "the stopped program" 60 shows_line_starting "\\[1\\]+ *Stopped"
  tm send-keys -t e2e -l "stty -a > $work/stty; fg"
  tm send-keys -t e2e Enter
  check "Ctrl-Z: the terminal in cooked mode meanwhile" wait_for "the settings" 60 cooked
  check "Ctrl-Z: the picture back after fg" wait_for "the picture again" 60 shows_line ">"
  rm -f "$work/stty"
  tm send-keys -t e2e -l "quit"
  tm send-keys -t e2e Enter
  wait_for "the shell" 60 prompt_is_back
  tm send-keys -t e2e -l "echo \"status \$?\"; stty -a > $work/stty"
  tm send-keys -t e2e Enter
  check "Ctrl-Z, fg, quit: status 0, the shell's prompt back" wait_for "the shell" 60 ended_with 0
  check "Ctrl-Z, fg, quit: the terminal in cooked mode" cooked
else
  failures=$((failures + 1))
fi
finish
