#!/usr/bin/env bash
# The terminal front end in real terminals under Xvfb, each showing the
# graph as an image of its own kind: xterm as a VT340 (sixel) with its small
# default font and with DejaVu Sans Mono 18 and 24 (cells wide enough that 80
# columns pass xterm's 1,000-pixel sixel limit), kitty (its graphics
# protocol, drawn with software OpenGL), mlterm (sixel), and tmux in xterm
# with `set -g allow-passthrough on` and TARVEX_PICTURE=sixel; at 80 x 31,
# 160 x 50 and (xterm) 80 x 24 cells. After a plot a screenshot shows the
# grid as unbroken lines of pixels and the white curve; against the
# program's own capture, every x label's centre lies within one screen
# column (scaled) of where the screen puts it, and the picture fills at
# least 80 % of the width the terminal allows (real_terminal_check.py);
# "abc" typed at the prompt shows a cursor after it; keys typed show as text
# in the rows below the graph (mlterm shows no characters under sixel
# pixels); tmux's pane title never holds the kitty query; `quit` gives status
# 0. Every terminal is stopped by its id when its run ends, however it ended.
# A terminal that is not installed is skipped with a line saying so; the test
# is skipped (77) when none is, or without Xvfb, xdotool, ImageMagick's import
# or PIL.
# Time limit: 1200 s.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
here=$(cd "$(dirname "$0")/lib" && pwd)

use_screenshots terminal_pid

# The set-ups: a terminal, its font, and its size in cells.
setups=(
  "xterm 80x31" "xterm 160x50" "xterm 80x24"
  "xterm-18 80x31" "xterm-18 160x50" "xterm-18 80x24"
  "xterm-24 80x31" "xterm-24 160x50" "xterm-24 80x24"
  "kitty 80x31" "kitty 160x50"
  "mlterm 80x31" "mlterm 160x50"
  "tmux 80x31"
)
tmux_socket="tarvex-real-$$"
# launch NAME SIZE TITLE COMMAND...: the terminal, by exec, so that the
# caller's $! is its id.
launch() {
  local name=$1 size=$2 title=$3 columns=${2%x*} rows=${2#*x}
  shift 3
  case "$name" in
    xterm) exec xterm -ti vt340 -geometry "$size" -title "$title" -e "$@" ;;
    xterm-18) exec xterm -ti vt340 -geometry "$size" -fa "DejaVu Sans Mono" -fs 18 -title "$title" -e "$@" ;;
    xterm-24) exec xterm -ti vt340 -geometry "$size" -fa "DejaVu Sans Mono" -fs 24 -title "$title" -e "$@" ;;
    kitty) LIBGL_ALWAYS_SOFTWARE=1 exec kitty --config NONE --title "$title" \
             -o initial_window_width="${columns}c" -o initial_window_height="${rows}c" \
             -o remember_window_size=no -o cursor_blink_interval=0 "$@" ;;
    mlterm) exec mlterm -g "$size" -T "$title" -e "$@" ;;
    tmux)
      printf 'set -g allow-passthrough on\nset -g status off\n' >"$work/tmux.conf"
      exec xterm -ti vt340 -geometry "$size" -title "$title" -e \
        tmux -L "$tmux_socket" -f "$work/tmux.conf" new-session env TARVEX_PICTURE=sixel "$@" ;;
  esac
}
installed() {
  case "$1" in
    xterm*) command -v xterm >/dev/null ;;
    tmux) command -v xterm >/dev/null && command -v tmux >/dev/null ;;
    *) command -v "$1" >/dev/null ;;
  esac
}
stop_tmux() {
  local server
  server=$(timeout 10 tmux -L "$tmux_socket" display -p '#{pid}' 2>/dev/null)
  timeout 10 tmux -L "$tmux_socket" kill-server 2>/dev/null
  stop_by_id "$server"
}
trap 'stop_tmux; stop_screenshot_run' EXIT

shoot() { timeout 20 import -window "$window" "$1"; }
shows_title() {
  shoot "$work/shot.png" && "$checker" - "$work/shot.png" <<'EOF'
import sys
import numpy
from PIL import Image
image = numpy.asarray(Image.open(sys.argv[1]).convert('RGB')).astype(int)
blue = (image[:, :, 2] > 0x80) & (image[:, :, 0] < 0x40) & (image[:, :, 1] < 0x40)
sys.exit(0 if blue.mean() > 0.2 else 1)
EOF
}
shows_graph() { shoot "$work/graph.png" && "$checker" "$here/screen_check.py" sixel-graph "$work/graph.png" >/dev/null; }
labels_in_place() {
  shoot "$work/labels.png" &&
    "$checker" "$here/real_terminal_check.py" labels "$folder/ref.png" "$work/labels.png" \
      "$width" "$height" "$rows" "$image_limit"
}
settled() {  # two screenshots half a second apart show the same
  shoot "$work/settling.png" && sleep 0.5 && shoot "$work/before.png" &&
    cmp -s <(convert "$work/settling.png" rgb:-) <(convert "$work/before.png" rgb:-)
}
cursor_after_text() {
  shoot "$work/after.png" &&
    "$checker" "$here/real_terminal_check.py" cursor "$work/before.png" "$work/after.png" \
      $((width / columns))
}
# The keys typed after the graph was shot changed light pixels in rows
# below the graph's lowest grid line only.
shows_typed_text() {
  shoot "$work/typed.png" && "$checker" - "$work/graph.png" "$work/typed.png" <<'EOF'
import sys
import numpy
from PIL import Image
before, after = (numpy.asarray(Image.open(p).convert('RGB')).astype(int) for p in sys.argv[1:3])
if before.shape != after.shape:
    sys.exit(1)
red = (before[:, :, 0] > 0x80) & (before[:, :, 1] < 0x40) & (before[:, :, 2] < 0x40)
graph_bottom = numpy.flatnonzero(red.any(axis=1)).max()
changed = numpy.abs(after - before).sum(axis=2) > 0
light = changed & (after.min(axis=2) > 0x80)
rows = numpy.flatnonzero(changed.any(axis=1))
print('typed text: %d light pixels changed, rows %s to %s, graph ends at %d'
      % (light.sum(), rows.min() if len(rows) else '-', rows.max() if len(rows) else '-', graph_bottom))
sys.exit(0 if light.sum() >= 40 and rows.min() > graph_bottom else 1)
EOF
}
pane_title_clean() {
  local pane_title
  pane_title=$(timeout 10 tmux -L "$tmux_socket" display -p '#{pane_title}')
  echo "tmux pane title: \"$pane_title\""
  [[ $pane_title != *Gi=* ]]
}

x_screen_size=3400x2200  # room for 160 x 50 cells of DejaVu Sans Mono 24
start_x_server
tested=0
program=$vga
for setup in "${setups[@]}"; do
  name=${setup% *} size=${setup#* }
  columns=${size%x*} rows=${size#*x}
  label="$name $size"
  if ! installed "$name"; then
    echo "skipped: $name is not installed"
    continue
  fi
  tested=$((tested + 1))
  folder="$work/run-$name-$size"
  mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  rm -f "$work/status"
  (cd "$folder" && launch "$name" "$size" "real-e2e-$$" sh -c \
    'XDG_STATE_HOME="$2/state" TARVEX_DISPLAY=terminal "$1" 2>"$2/err"; echo $? >"$2/status"' \
    sh "$program" "$work" >"$work/terminal.log" 2>&1) &
  terminal_pid=$!
  found_window() {
    window=$(xdotool search --onlyvisible --name "^real-e2e-$$\$" | head -n 1)
    [ -n "$window" ]
  }
  if ! wait_for "the $label window" 60 found_window; then
    failures=$((failures + 1))
    cat "$work/terminal.log"
    stop_by_id "$terminal_pid"
    continue
  fi
  timeout 30 xdotool windowfocus --sync "$window"
  read -r width height < <(xdotool getwindowgeometry "$window" |
    sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
  image_limit=0  # xterm's sixel images are at most 1,000 pixels wide (its default)
  case "$name" in xterm* | tmux) image_limit=1000 ;; esac
  echo "$label: $width x $height pixels"
  check "$label: the title" wait_for "the title" 60 shows_title
  xdotool type --delay 30 "x"
  xdotool type --delay 30 "plot x;sin(x);-10,10"
  xdotool key Return
  check "$label: the graph's grid and curve as pixels" wait_for "the graph" 60 shows_graph
  xdotool type --delay 30 "capture ref.png"
  xdotool key Return
  if wait_for "the program's own capture" 60 test -s "$folder/ref.png"; then
    check "$label: the x labels where the screen puts them, the window used" \
      wait_for "the labels" 30 labels_in_place
    sed 's/^/  measured: /' "$work/last_check"
  else
    failures=$((failures + 1))
  fi
  wait_for "a still picture" 30 settled
  xdotool type --delay 30 "abc"
  check "$label: a cursor after typed text" wait_for "the cursor" 30 cursor_after_text
  sed 's/^/  measured: /' "$work/last_check"
  xdotool key ctrl+u
  xdotool type --delay 30 "MMMMMMMM"
  check "$label: typed keys show as text below the graph" wait_for "the typed text" 30 shows_typed_text
  [ "$name" = tmux ] && check "$label: the pane title holds no query" pane_title_clean
  xdotool key ctrl+u
  xdotool type --delay 30 "quit"
  xdotool key Return
  check "$label: quit gives status 0" wait_for "the end" 60 grep -qx 0 "$work/status"
  [ "$name" = tmux ] && stop_tmux
  stop_by_id "$terminal_pid"  # a terminal left open after the program ended is closed
  terminal_pid=""
done
[ "$tested" -gt 0 ] || skip "none of xterm, kitty and mlterm is installed"
finish
