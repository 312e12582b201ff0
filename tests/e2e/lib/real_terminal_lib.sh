# The terminal front end in real terminals under Xvfb, each showing the
# graph as an image of its own kind, sourced by the real_terminals_*_e2e.sh
# scripts, which set `setups` (each "TERMINAL COLUMNSxROWS") before: xterm as
# a VT340 (sixel) with its small default font and with DejaVu Sans Mono 18
# and 24 (cells wide enough that 80 columns pass xterm's 1,000-pixel sixel
# limit), kitty (its graphics protocol, drawn with software OpenGL), mlterm
# (sixel), and tmux in xterm with `set -g allow-passthrough on` and
# TARVEX_PICTURE=sixel. After a plot a screenshot shows the grid as unbroken
# lines of pixels and the white curve; against the program's own capture,
# every x label's centre lies within one screen column (scaled) of where the
# screen puts it, and the picture fills at least four fifths of the width
# its room allows, as the program's rule of scales has it (the room measured
# in the terminal's cells just before the program starts;
# real_terminal_check.py); "abc" typed at the prompt shows a cursor after
# it; keys typed show as text in the rows below the graph (mlterm shows no
# characters under sixel pixels); tmux's pane title never holds the kitty
# query; `quit` gives status 0. Every terminal is stopped by its id when its
# run ends, however it ended. A terminal that is not installed is skipped
# with a line saying so; the script is skipped (77) when none of its
# terminals is, or without Xvfb, xdotool, ImageMagick's import or PIL.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/e2e_lib.sh"
source "$here/front_end_lib.sh"

use_screenshots terminal_pid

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

# Screenshots are PPM files: a large window's PNG takes seconds to compress.
shoot() { timeout 20 import -window "$window" "$1"; }
shows_title() {
  shoot "$work/shot.ppm" && "$checker" - "$work/shot.ppm" <<'EOF'
import sys
import numpy
from PIL import Image
image = numpy.asarray(Image.open(sys.argv[1]).convert('RGB')).astype(numpy.int16)
blue = (image[:, :, 2] > 0x80) & (image[:, :, 0] < 0x40) & (image[:, :, 1] < 0x40)
sys.exit(0 if blue.mean() > 0.2 else 1)
EOF
}
shows_graph() { shoot "$work/graph.ppm" && "$checker" "$here/screen_check.py" sixel-graph "$work/graph.ppm" >/dev/null; }
labels_in_place() {
  shoot "$work/labels.ppm" &&
    "$checker" "$here/real_terminal_check.py" labels "$folder/ref.png" "$work/labels.ppm" \
      $room "$image_limit"
}
settled() {  # two screenshots half a second apart show the same
  shoot "$work/settling.ppm" && sleep 0.5 && shoot "$work/before.ppm" &&
    cmp -s "$work/settling.ppm" "$work/before.ppm"
}
cursor_after_text() {
  shoot "$work/after.ppm" &&
    "$checker" "$here/real_terminal_check.py" cursor "$work/before.ppm" "$work/after.ppm" \
      "$cell_width"
}
# The keys typed after the graph was shot changed light pixels in rows
# below the graph's lowest grid line only.
shows_typed_text() {
  shoot "$work/typed.ppm" && "$checker" - "$work/graph.ppm" "$work/typed.ppm" <<'EOF'
import sys
import numpy
from PIL import Image
before, after = (numpy.asarray(Image.open(p).convert('RGB')).astype(numpy.int16) for p in sys.argv[1:3])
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
  rm -f "$work/status" "$work/room"
  started=$(now_ms)
  (cd "$folder" && launch "$name" "$size" "real-e2e-$$" sh -c \
    '"$3" "$4" room >"$2/room"; XDG_STATE_HOME="$2/state" TARVEX_DISPLAY=terminal "$1" 2>"$2/err"
     echo $? >"$2/status"' \
    sh "$program" "$work" "$checker" "$here/real_terminal_check.py" >"$work/terminal.log" 2>&1) &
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
  check "$label: the terminal's size measured in it" wait_for "the size" 30 test -s "$work/room"
  room=$(cat "$work/room" 2>/dev/null)
  [ -n "$room" ] || room="$columns $rows 0 0"
  read -r _ _ x_pixels _ <<<"$room"
  cell_width=$((x_pixels / columns))
  echo "$label: a window of $width x $height pixels; cells and their pixels: $room"
  check "$label: the title" wait_for "the title" 60 shows_title
  xdotool type --delay 30 "x"
  xdotool type --delay 30 "plot x;sin(x);-10,10"
  xdotool key Return
  check "$label: the graph's grid and curve as pixels" wait_for "the graph" 60 shows_graph
  xdotool type --delay 30 "capture ref.png"
  xdotool key Return
  if wait_for "the program's own capture" 60 test -s "$folder/ref.png"; then
    check "$label: the x labels where the screen puts them, the room used" \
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
  echo "$label: $((($(now_ms) - started) / 1000)) s"
done
[ "$tested" -gt 0 ] || skip "none of this script's terminals is installed"
finish
