#!/usr/bin/env bash
# The terminal front end in a terminal that answers that it shows sixel
# images (xterm as a VT340, under Xvfb): after a plot the grid and the curve
# are pixels, grid lines unbroken down the graph, which no character cells
# can draw; `quit` ends with status 0 and the terminal in cooked mode.
# Skipped (77) without xterm, Xvfb, xdotool, ImageMagick's import or PIL.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
here=$(cd "$(dirname "$0")/lib" && pwd)

command -v xterm >/dev/null || skip "xterm is not installed"
use_screenshots terminal_pid

start_x_server

terminal_ended() { ! kill -0 "$terminal_pid" 2>/dev/null; }
gave_up() { [ "$1" != terminal_ended ] && terminal_ended && cat "$work/xterm.log"; }
shoot() { import -window "$window" "$work/shot.png"; }
# The title's blue fills most of the terminal.
shows_title() {
  shoot && "$checker" - "$work/shot.png" <<'EOF'
import sys
import numpy
from PIL import Image
image = numpy.asarray(Image.open(sys.argv[1]).convert('RGB')).astype(int)
blue = (image[:, :, 2] > 0x80) & (image[:, :, 0] < 0x40) & (image[:, :, 1] < 0x40)
sys.exit(0 if blue.mean() > 0.3 else 1)
EOF
}
shows_graph() { shoot && "$checker" "$here/screen_check.py" sixel-graph "$work/shot.png"; }

for program in "$vga" "$ega"; do
  folder="$work/run"
  rm -rf "$folder" && mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  rm -f "$work/status" "$work/stty"
  # 31 rows: the screen's rows and one to spare, which an image needs.
  (cd "$folder" && exec xterm -ti vt340 -geometry 80x31 -title "sixel-e2e-$$" -e sh -c \
    'XDG_STATE_HOME="$2/state" TARVEX_DISPLAY=terminal "$1" 2>"$2/err"; echo $? >"$2/status"; stty -a >"$2/stty"' \
    sh "$program" "$work" >"$work/xterm.log" 2>&1) &
  terminal_pid=$!
  found_window() {
    window=$(xdotool search --onlyvisible --name "^sixel-e2e-$$\$" | head -n 1)
    [ -n "$window" ]
  }
  wait_for "the terminal" 60 found_window || { failures=$((failures + 1)); continue; }
  timeout 30 xdotool windowfocus --sync "$window"

  check "the title" wait_for "the title" 60 shows_title
  xdotool type --delay 30 "x"
  xdotool type --delay 30 "plot x;sin(x);-10,10"
  xdotool key Return
  check "the graph as a sixel image" wait_for "the graph" 60 shows_graph
  xdotool type --delay 30 "quit"
  xdotool key Return
  check "quit gives status 0" wait_for "the end" 60 grep -qx 0 "$work/status"
  check "the terminal in cooked mode" wait_for "the settings" 60 \
    grep -Eq '(^| )icanon( |;|$)' "$work/stty"
  stop_by_id "$terminal_pid"  # xterm ends with the program; one left open is closed
  terminal_pid=""
done
finish
