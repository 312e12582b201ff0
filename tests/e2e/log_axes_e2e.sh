#!/usr/bin/env bash
# Logarithmic axes driven through standard input: axes and its words, x^3
# over 1 to 1000 on logarithmic axes with its scale note and description,
# the ranges at or below 0 refused in a sentence with the graph kept, and
# the linear frame back after axes linear. The captures of that graph: in
# the PNG image every pixel of the curve lies within a pixel of the frame's
# diagonal, one in every column, with the grid at 10 and 100; in the SVG
# the curve's points lie on the frame's diagonal and the ticks are labelled
# at powers of ten; the CSV's abscissas are even in log x from 1 to 1000.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

reader=$(python_with "PIL")
[ -n "$reader" ] || skip "no Python with PIL"

wait_line=$'Scaling axes; please wait.\n'

for program in "$vga" "$ega"; do
  dy=0.0375 linear_dy=0.004167 height=350 frame_height=240
  if [ "$program" = "$vga" ]; then dy=0.025 linear_dy=0.002778 height=480 frame_height=360; fi
  expect_run "$program" "axes, a power on logarithmic axes, the refusals" 0 \
    $'\naxes\naxes log xy\naxes\nplot x;x^3;1,1000\ndescribe\naxes log q\nplot x;x^3;0,1000\nplot x;x^3;1,1000,-1,1\nplot x;-x;1,10\nzoom -1,10\nzoom 1,10,0,1\ncapture cube.png\ncapture cube.svg\ncapture cube.csv\naxes linear\nplot x;x;0,1\nquit\n' \
    ">axes
Plots are drawn on linear axes.
>axes log xy
>axes
Plots are drawn on logarithmic x and y axes.
>plot x;x^3;1,1000
${wait_line}Scaling (per point): 0.005357 decades along x, $dy decades along y.
Graph of x^3.
>describe
The graph shows x from 1 to 1000 and y from 1 to 1e+009 on logarithmic x and y axes, with 1 curve.
Curve 1, x^3, in white, drawn by plot.
  It has no root.
  It rises from x = 1 to 1000.
  At x = 1 it is 1; at x = 1000 it is 1e+009.
>axes log q
Say axes log x, axes log y, axes log xy or axes linear: the axes of the next plots.
>plot x;x^3;0,1000
${wait_line}A logarithmic x-axis needs a range above 0; nothing was drawn.
>plot x;x^3;1,1000,-1,1
${wait_line}A logarithmic y-axis needs a range above 0; nothing was drawn.
>plot x;-x;1,10
${wait_line}No curve has a value above 0 on this range to show on a logarithmic y-axis.
>zoom -1,10
A logarithmic x-axis needs a range above 0; nothing was drawn.
>zoom 1,10,0,1
A logarithmic y-axis needs a range above 0; nothing was drawn.
>capture cube.png
Capturing graph to cube.png....
>capture cube.svg
Capturing graph to cube.svg....
>capture cube.csv
Capturing graph to cube.csv....
>axes linear
>plot x;x;0,1
${wait_line}Scaling: 0.001786 (units per point) for the x-axis and $linear_dy for the y-axis.
Graph of x.
>quit
"

  # the captures of x^3 on logarithmic axes, left in the run's folder
  if (cd "$work/run" && "$reader" - "$height" "$frame_height" <<'PYTHON'
import csv
import math
import re
import sys
import xml.etree.ElementTree as tree
from PIL import Image

height, frame_height = int(sys.argv[1]), int(sys.argv[2])
checks = {}

# PNG: the curve (white, printed black) within the frame, from x_min's line
# to x_max's and from y_max's row to y_min's.
image = Image.open("cube.png").convert("RGB")
left, right, top = 79, 639, 0
bottom = top + frame_height
lit = [(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1)
       if image.getpixel((x, y)) == (0, 0, 0)]
# the trace draws in each column the value of the column after it
far = max(abs(y - (bottom - (x + 1 - left) / 560 * frame_height)) for x, y in lit)
columns = {x for x, _ in lit}
checks["PNG: the curve within a pixel of the diagonal"] = image.size == (640, height) and far <= 1 + 1e-9
# up to x_max's value, which the x87 programs' power may round past y_max,
# lifting the pen as on a linear frame
checks["PNG: a pixel of the curve in every column"] = all(
    x in columns for x in range(left + 1, right - 1))
red = image.getpixel((left, top + 5))
checks["PNG: grid lines at 10 and 100 alone"] = all(
    (image.getpixel((x, top + 5)) == red) == (x in (266, 452)) for x in range(left + 1, right))

# SVG: the curve's points on the frame's diagonal, the labels at powers of ten
svg = tree.parse("cube.svg").getroot()
ns = {"s": "http://www.w3.org/2000/svg"}
frame = svg.find(".//s:clipPath/s:rect", ns)
fx, fy = float(frame.get("x")), float(frame.get("y"))
fw, fh = float(frame.get("width")), float(frame.get("height"))
curve = svg.find(".//s:g[@class='curve']/s:polyline", ns)
points = [tuple(map(float, p.split(","))) for p in curve.get("points").split()]
checks["SVG: the curve from corner to corner on the diagonal"] = (
    len(points) > 500 and points[0] == (fx, fy + fh) and points[-1] == (fx + fw, fy) and
    all(abs((py - fy) / fh - (1 - (px - fx) / fw)) < 1e-3 for px, py in points))
labels = [t.text for t in svg.iter("{http://www.w3.org/2000/svg}text")]
checks["SVG: labels at powers of ten"] = labels[:9] == [
    "1", "10", "100", "1000", "1e8", "1e6", "10000", "100", "1"]

# CSV: every abscissa a step of the same ratio from 1 to 1000, y = x^3
rows = list(csv.reader(open("cube.csv")))[1:]
xs = [float(r[1]) for r in rows]
ratios = [b / a for a, b in zip(xs, xs[1:])]
checks["CSV: abscissas even in log x from 1 to 1000"] = (
    len(xs) == 561 and xs[0] == 1 and xs[-1] == 1000 and
    max(ratios) - min(ratios) < 1e-12 and
    all(math.isclose(float(r[2]), float(r[1]) ** 3, rel_tol=1e-14) for r in rows))

failed = [name for name, passed in checks.items() if not passed]
print("; ".join(failed), end="")
sys.exit(1 if failed else 0)
PYTHON
  ); then
    echo "ok: $(basename "$program"): the captures of a power on logarithmic axes"
  else
    echo "FAIL: $(basename "$program"): the captures of a power on logarithmic axes"
    failures=$((failures + 1))
  fi
done
finish
