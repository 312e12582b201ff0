#!/usr/bin/env bash
# The zoom command driven through standard input: its scale notes, the frame
# it leaves in a CSV capture, its refusals with plot's messages, the history
# that zoom back walks, and a graph that zoom back restores pixel for pixel.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

scale() {  # scale PROGRAM DX DY_EGA DY_VGA: the scale note of a frame
  local dy=$3
  [ "$1" = "$vga" ] && dy=$4
  printf 'Scaling: %s (units per point) for the x-axis and %s for the y-axis.\n' "$2" "$dy"
}

# x_within FILE LOW HIGH: every x of the CSV capture lies in [LOW, HIGH +
# one column]; the trace's last column stands one column past the right end,
# as plot's does.
x_within() {
  awk -F, -v low="$2" -v high="$3" 'NR > 1 {
      column = (high - low) / 560
      if ($2 + 0 < low || $2 + 0 > high + column * 1.0000001) { print "outside: " $2; bad = 1 }
      seen = 1
    } END { exit (bad || !seen) }' "$1"
}

reader=$(python_with "PIL")

for program in "$vga" "$ega"; do
  first=$(scale "$program" 0.03571 0.008333 0.005556)
  graph=$'Graph of sin(x).\n'
  input=$'\nplot x;sin(x);-10,10\n'
  expected=">plot x;sin(x);-10,10
Scaling axes; please wait.
$first
Graph of sin(x).
"
  step=0
  while IFS='|' read -r command dx dy_ega dy_vga low high; do
    step=$((step + 1))
    input+="$command"$'\n'"capture g$step.csv"$'\n'
    expected+=">$command"$'\n'"$(scale "$program" "$dx" "$dy_ega" "$dy_vga")"$'\n'"$graph"
    expected+=">capture g$step.csv"$'\n'"Capturing graph to g$step.csv...."$'\n'
    ranges[$step]="$low $high"
  done <<'EOF2'
zoom 0,5|0.008929|0.008333|0.005556|0|5
zoom back|0.03571|0.008333|0.005556|-10|10
zoom in|0.01786|0.004167|0.002778|-5|5
zoom out 4|0.07143|0.01667|0.01111|-20|20
EOF2
  input+=$'zoom 1,1\nzoom\nzoom back\nzoom back\nzoom back\nzoom back\nquit\n'
  expected+=">zoom 1,1
Error 11: Invalid horizontal axis range.
>zoom
The graph shows x from -20 to 20 and y from -1.9999996 to 1.9999996.
>zoom back
$(scale "$program" 0.01786 0.004167 0.002778)
${graph}>zoom back
$first
${graph}>zoom back
There is no earlier frame to go back to.
>zoom back
There is no earlier frame to go back to.
>quit
"
  expect_run "$program" "zoom: scale notes, refusal and history" 0 "$input" "$expected"
  for i in 1 2 3 4; do
    # shellcheck disable=SC2086
    if x_within "$work/run/g$i.csv" ${ranges[$i]}; then
      echo "ok: $(basename "$program"): capture after zoom $i holds the new range"
    else
      echo "FAIL: $(basename "$program"): capture after zoom $i holds x outside ${ranges[$i]}"
      failures=$((failures + 1))
    fi
  done

  expect_run "$program" "zoom: refused without a graph, with plot's messages" 0 \
    $'\nzoom 0,1\nplot x;x;0,1\nzoom 1,-1,1,-1\nzoom 1,-1\nzoom 0,1,2,2\nzoom 0,1,2\nzoom in -1\nzoom back\nquit\n' \
    ">zoom 0,1
No graph has been plotted yet; use 'plot'.>plot x;x;0,1
Scaling axes; please wait.
$(scale "$program" 0.001786 0.004167 0.002778)
Graph of x.
>zoom 1,-1,1,-1
Error 12: Invalid vertical axis range.
>zoom 1,-1
Error 11: Invalid horizontal axis range.
>zoom 0,1,2,2
Error 12: Invalid vertical axis range.
>zoom 0,1,2
Error 01: Syntax error in command.
>zoom in -1
The zoom factor must be a number greater than 0.
>zoom back
There is no earlier frame to go back to.
>quit
"

  # The ranges are expressions, read as the questions read theirs: zoom
  # 1,2*3 answers as zoom 1,6, and so does the factor of zoom in.
  expect_run "$program" "zoom: ranges and factor are expressions" 0 \
    $'\nplot x;sin(x);-10,10\nzoom 1,2*3\nzoom\nzoom in 1+1\nzoom\nquit\n' \
    ">plot x;sin(x);-10,10
Scaling axes; please wait.
$first
Graph of sin(x).
>zoom 1,2*3
$(scale "$program" 0.008929 0.008333 0.005556)
Graph of sin(x).
>zoom
The graph shows x from 1 to 6 and y from -0.9999998001 to 0.9999998001.
>zoom in 1+1
$(scale "$program" 0.004464 0.004167 0.002778)
Graph of sin(x).
>zoom
The graph shows x from 2.25 to 4.75 and y from -0.4999999001 to 0.4999999001.
>quit
"

  # The automatic vertical range of zoom X1,X2 over all curves: plot's rule
  # for x^3 on -1,2 (-10 to 10) found over x^3 and x together.
  expect_run "$program" "zoom: the vertical range over all curves; a new plot forgets the history" 0 \
    $'\nplot x;x;-1,1\nover x;x^3\nw\nzoom -1,2\nzoom\nplot x;x;0,1\nzoom back\nquit\n' \
    ">plot x;x;-1,1
Scaling axes; please wait.
$(scale "$program" 0.003571 0.008333 0.005556)
Graph of x.
>over x;x^3
Graph color [(w)hite, (g)rey, (y)ellow, (c)yan)]?   
Graph of x^3.
>zoom -1,2
$(scale "$program" 0.005357 0.08333 0.05556)
Graph of x.
Graph of x^3.
>zoom
The graph shows x from -1 to 2 and y from -10 to 10.
>plot x;x;0,1
Scaling axes; please wait.
$(scale "$program" 0.001786 0.004167 0.002778)
Graph of x.
>zoom back
There is no earlier frame to go back to.
>quit
"

  # zoom then zoom back: the graph area of a PNG capture the same, pixel for pixel
  if [ -n "$reader" ]; then
    folder="$work/run"
    rm -rf "$folder" && mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
    (cd "$folder" && printf '\nplot x;sin(x);-10,10\nover x;cos(x)\ny\ncapture a.png\nzoom 0,5\ncapture z.png\nzoom back\ncapture b.png\nquit\n' |
      TARVEX_DISPLAY=stream timeout 60 "$program" >/dev/null)
    rows=384; [ "$program" = "$ega" ] && rows=266  # above the dialogue window
    if (cd "$folder" && "$reader" - "$rows" <<'EOF2'
import sys
from PIL import Image
rows = int(sys.argv[1])
def area(name):
    return list(Image.open(name).convert("P").crop((0, 0, 640, rows)).getdata())
before, zoomed, after = area("a.png"), area("z.png"), area("b.png")
sys.exit(0 if before == after and before != zoomed else 1)
EOF2
    ); then
      echo "ok: $(basename "$program"): zoom back restores the graph pixel for pixel"
    else
      echo "FAIL: $(basename "$program"): zoom back does not restore the graph"
      failures=$((failures + 1))
    fi
  fi

  # help zoom, help trace and help keys name the forms and the keys, each
  # line within the 80 columns of the dialogue
  folder="$work/run"
  help=$(cd "$folder" && printf '\nhelp\nhelp zoom\nhelp trace\nhelp keys\nquit\n' |
    TARVEX_DISPLAY=stream timeout 60 "$program")
  for wanted in "zoom x1,x2[,y1,y2]" "in [F]" "back" "trace [v]" "Shift" "Home/End" "Escape"; do
    if ! grep -qF -- "$wanted" <<<"$help"; then
      echo "FAIL: $(basename "$program"): help does not name $wanted"; failures=$((failures + 1))
    fi
  done
  if awk 'length > 80 { exit 1 }' <<<"$help"; then
    echo "ok: $(basename "$program"): help on zoom, trace and keys fits the dialogue"
  else
    echo "FAIL: $(basename "$program"): a help line is wider than 80 columns"; failures=$((failures + 1))
  fi
done
finish
