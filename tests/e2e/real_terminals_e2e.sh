#!/usr/bin/env bash
# The terminal front end in real terminals under Xvfb, each showing the
# graph as an image of its own kind: xterm as a VT340 (sixel) with its
# small default font and with a large one (cells 15 or more pixels wide, so
# that 80 columns pass xterm's 1,000-pixel sixel limit), kitty (its graphics
# protocol, drawn with software OpenGL) and mlterm (sixel). After a plot a
# screenshot shows the grid as unbroken lines of pixels and the white curve;
# keys typed at the prompt show as text in the rows below the graph (mlterm
# shows no characters under sixel pixels, so this fails if text is left to
# show through an image); `quit` gives status 0. A terminal that is not
# installed is skipped with a line saying so; the test is skipped (77) when
# none is, or without Xvfb, xdotool, ImageMagick's import or PIL.
set -u
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/front_end_lib.sh"
here=$(cd "$(dirname "$0")" && pwd)

use_screenshots terminal_pid

# The terminals: name, the command that opens one (80 x 31) running "$@".
launch() {
  local name=$1 title=$2
  shift 2
  case "$name" in
    xterm-small) xterm -ti vt340 -geometry 80x31 -title "$title" -e "$@" ;;
    xterm-large) xterm -ti vt340 -geometry 80x31 -fa "DejaVu Sans Mono" -fs 18 -title "$title" -e "$@" ;;
    kitty) LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE --title "$title" \
             -o initial_window_width=80c -o initial_window_height=31c \
             -o remember_window_size=no "$@" ;;
    mlterm) mlterm -g 80x31 -T "$title" -e "$@" ;;
  esac
}
installed() {
  case "$1" in
    xterm-*) command -v xterm >/dev/null ;;
    *) command -v "$1" >/dev/null ;;
  esac
}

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

start_x_server
tested=0
program=$vga
for name in xterm-small xterm-large kitty mlterm; do
  if ! installed "$name"; then
    echo "skipped: $name is not installed"
    continue
  fi
  tested=$((tested + 1))
  folder="$work/run-$name"
  mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  rm -f "$work/status"
  (cd "$folder" && launch "$name" "real-e2e-$name-$$" sh -c \
    'XDG_STATE_HOME="$2/state" TARVEX_DISPLAY=terminal "$1" 2>"$2/err"; echo $? >"$2/status"' \
    sh "$program" "$work" >"$work/$name.log" 2>&1) &
  terminal_pid=$!
  found_window() {
    window=$(xdotool search --onlyvisible --name "^real-e2e-$name-$$\$" | head -n 1)
    [ -n "$window" ]
  }
  if ! wait_for "the $name window" 60 found_window; then
    failures=$((failures + 1))
    cat "$work/$name.log"
    kill "$terminal_pid" 2>/dev/null
    continue
  fi
  timeout 30 xdotool windowfocus --sync "$window"
  echo "$name: $(xdotool getwindowgeometry "$window" | grep -o 'Geometry: .*') pixels for 80 x 31 cells"
  check "$name: the title" wait_for "the title" 60 shows_title
  xdotool type --delay 30 "x"
  xdotool type --delay 30 "plot x;sin(x);-10,10"
  xdotool key Return
  check "$name: the graph's grid and curve as pixels" wait_for "the graph" 60 shows_graph
  xdotool type --delay 30 "MMMMMMMM"
  check "$name: typed keys show as text below the graph" wait_for "the typed text" 30 shows_typed_text
  xdotool key ctrl+u
  xdotool type --delay 30 "quit"
  xdotool key Return
  check "$name: quit gives status 0" wait_for "the end" 60 grep -qx 0 "$work/status"
  wait "$terminal_pid"
  terminal_pid=""
done
[ "$tested" -gt 0 ] || skip "none of xterm, kitty and mlterm is installed"
finish
