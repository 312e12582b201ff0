#!/usr/bin/env bash
# The region of an integral through standard input, in both variants:
# integrate shades it, describe tells it, the captures hold it (the PNG
# differs from the one before, the SVG fills its two parts, the CSV outlines
# it), and the next plot clears it; an integral without a number shades
# nothing.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

wait_line=$'Scaling axes; please wait.\n'

for program in "$vga" "$ega"; do
  scale=0.01111
  [ "$program" = "$ega" ] && scale=0.01667
  folder="$work/shade"
  rm -rf "$folder" && mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  input=$'\nplot x;x;-2,2,-2,2\ncapture before.png\nintegrate -1,1.5\ncapture shade.png\n'
  input+=$'capture shade.svg\ncapture shade.csv\ndescribe\nplot x;x;-2,2,-2,2\ncapture clear.svg\n'
  input+=$'plot x;1/x;-1,1,-10,10\nintegrate\ncapture pole.svg\nquit\n'
  actual=$(cd "$folder" && printf '%s' "$input" | TARVEX_DISPLAY=stream timeout 60 "$program")
  expected=">plot x;x;-2,2,-2,2
${wait_line}Scaling: 0.007143 (units per point) for the x-axis and $scale for the y-axis.
Graph of x.
>capture before.png
Capturing graph to before.png....
>integrate -1,1.5
integral of x from -1 to 1.5 = 0.625 +/- 0
>capture shade.png
Capturing graph to shade.png....
>capture shade.svg
Capturing graph to shade.svg....
>capture shade.csv
Capturing graph to shade.csv....
>describe
The graph shows x from -2 to 2 and y from -2 to 2, with 1 curve.
Curve 1, x, in white, drawn by plot.
  Its root is at x = 0.
  It rises from x = -2 to 2.
  At x = -2 it is -2; at x = 2 it is 2.
  The area under x from -1 to 1.5 is 0.625, exactly.
>plot x;x;-2,2,-2,2
${wait_line}Scaling: 0.007143 (units per point) for the x-axis and $scale for the y-axis.
Graph of x.
>capture clear.svg
Capturing graph to clear.svg....
>plot x;1/x;-1,1,-10,10
${wait_line}Scaling: 0.003571 (units per point) for the x-axis and 0.05556 for the y-axis.
Graph of 1/x.
>integrate
The integral of 1/x from -1 to 1 is not given: the curve may be undefined near x = 0.
>capture pole.svg
Capturing graph to pole.svg....
>quit"
  [ "$program" = "$ega" ] && expected=${expected//0.05556/0.08333}
  name=$(basename "$program")
  if [ "$actual" = "$expected" ]; then
    echo "ok: $name: integrate, describe and plot with a shaded region"
  else
    echo "FAIL: $name: integrate, describe and plot with a shaded region"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual")
    failures=$((failures + 1))
  fi

  check() {  # check WHAT CONDITION...
    local what=$1
    shift
    if "$@"; then
      echo "ok: $name: $what"
    else
      echo "FAIL: $name: $what"
      failures=$((failures + 1))
    fi
  }
  polygons() { grep -o '<polygon' "$folder/$1" 2>/dev/null | wc -l; }
  check "the PNG capture differs from the one before" \
    bash -c "test -s '$folder/before.png' && test -s '$folder/shade.png' &&
             ! cmp -s '$folder/before.png' '$folder/shade.png'"
  check "the SVG capture fills the region's two parts" test "$(polygons shade.svg)" -eq 2
  check "the next plot's SVG capture has no region" test "$(polygons clear.svg)" -eq 0
  check "an integral without a number shades nothing" test "$(polygons pole.svg)" -eq 0
  check "the CSV capture outlines the region from x1 along the curve and back along the axis" \
    grep -qx 'integral of x,-1,-1' "$folder/shade.csv"
  check "the CSV outline turns at x2" grep -qx 'integral of x,1.5,0' "$folder/shade.csv"
done

finish
