#!/usr/bin/env bash
# Graphing driven through standard input: the scale messages and refusals of
# plot, over with its colour prompt, and capture, whose file an independent
# reader of the PCX format (Python's PIL) must open as the picture on a white
# background.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

scale() {  # scale PROGRAM DX DY_EGA DY_VGA: the scale message of a frame
  local dy=$3
  [ "$1" = "$vga" ] && dy=$4
  printf 'Scaling: %s (units per point) for the x-axis and %s for the y-axis.\n' "$2" "$dy"
}

reader=$(python_with "PIL")

for program in "$vga" "$ega"; do
  wait_line=$'Scaling axes; please wait.\n'

  # automatic ranges of everyday curves, each through its scale message
  expected=""
  input=$'\n'
  while IFS='|' read -r argument dx dy_ega dy_vga caption; do
    input+="plot $argument"$'\n'
    expected+=">plot $argument"$'\n'"$wait_line$(scale "$program" "$dx" "$dy_ega" "$dy_vga")"$'\n'"Graph of $caption."$'\n'
  done <<'EOF'
x;sin(x);-10,10|0.03571|0.008333|0.005556|sin(x)
x;x^3;-1,2|0.005357|0.08333|0.05556|x^3
x;exp(x);0,2|0.003571|0.04167|0.02778|exp(x)
x;3;0,1|0.001786|0.02083|0.01389|3
x;x+10;0,1|0.001786|0.08333|0.05556|x+10
x;-x-10;0,1|0.001786|0.04167|0.02778|-x-10
x;x;-1,1|0.003571|0.008333|0.005556|x
t;t^2;0,2|0.003571|0.02083|0.01389|t^2
x;x;0,1e-5,0,1e-5|1.786e-008|4.167e-008|2.778e-008|x
x;x;0,1,-3,3|0.001786|0.025|0.01667|x
EOF
  expect_run "$program" "plot: scale messages of automatic and given ranges" 0 \
    "$input"$'quit\n' "$expected"$'>quit\n'

  expect_run "$program" "plot: refusals and their order" 0 \
    $'\nplot x;sin(x);-10, 10\nplot x;sin(x);1,-1\nplot x;sin(x);1,-1,1,-1\nplot x;;0,1\nplot x;sqrt(1-x);0,2\nplot x;sqrt(x-1);0,2\nplot x;1;0,1\nquit\n' \
    ">plot x;sin(x);-10, 10
${wait_line}Error 01: Syntax error in command.
>plot x;sin(x);1,-1
${wait_line}Error 11: Invalid horizontal axis range.
>plot x;sin(x);1,-1,1,-1
${wait_line}Error 12: Invalid vertical axis range.
>plot x;;0,1
${wait_line}Error 07: Syntax error in expression.
>plot x;sqrt(1-x);0,2
${wait_line}Error 03: The argument of sqrt is out of its domain.
You can bypass the error condition by setting your own vertical axis range.
>plot x;sqrt(x-1);0,2
${wait_line}Error 03: The argument of sqrt is out of its domain.
>plot x;1;0,1
${wait_line}Error 12: Invalid vertical axis range.
You can bypass the error condition by setting your own vertical axis range.
>quit
"

  prompt='Graph color [(w)hite, (g)rey, (y)ellow, (c)yan)]?   '
  expect_run "$program" "over: no graph, the colour prompt, a wrong key" 0 \
    $'\nover x;cos(x)\nplot x;sin(x);-10,10\nover x;cos(x)\nW\ny\nover x\nquit\n' \
    ">over x;cos(x)
No graph has been plotted yet; use 'plot'.>plot x;sin(x);-10,10
${wait_line}$(scale "$program" 0.03571 0.008333 0.005556)
Graph of sin(x).
>over x;cos(x)
${prompt}  Invalid color.
${prompt}
Graph of cos(x).
>over x
Error 01: Syntax error in command.
>quit
"

  expect_run "$program" "capture: no graph, a name that cannot be created" 0 \
    $'\ncapture sine.pcx\nplot x;sin(x);-10,10\ncapture missing/sine.pcx\nquit\n' \
    ">capture sine.pcx
There is no graph on the screen to capture.
>plot x;sin(x);-10,10
${wait_line}$(scale "$program" 0.03571 0.008333 0.005556)
Graph of sin(x).
>capture missing/sine.pcx
Error 14: Unable to create the file missing/sine.pcx.
>quit
"

  # The capture itself, opened by PIL: size, the sixteen colours, a white
  # background, the black curve where the sine was, the red grid and the
  # magenta axes through the frame's centre.
  expect_run "$program" "capture: the picture" 0 \
    $'\nplot x;sin(x);-10,10\ncapture sine.pcx\nquit\n' \
    ">plot x;sin(x);-10,10
${wait_line}$(scale "$program" 0.03571 0.008333 0.005556)
Graph of sin(x).
>capture sine.pcx
Capturing graph to sine.pcx....
>quit
"
  if [ "$program" = "$vga" ]; then height=480 origin_y=179 half=180; else height=350 origin_y=119 half=120; fi
  (cd "$work/run" && "${reader:-python3}" - "$height" "$origin_y" "$half" <<'EOF')
import math, sys
from PIL import Image
height, origin_y, half = (int(a) for a in sys.argv[1:])
image = Image.open("sine.pcx")
problems = []
def check(condition, text):
    if not condition:
        problems.append(text)
check(image.format == "PCX", f"format {image.format}")
check(image.size == (640, height), f"size {image.size}")
check(image.mode == "P" and len(image.getpalette()) // 3 >= 16, f"mode {image.mode}")
rgb = image.convert("RGB")
white, black = (255, 255, 255), (0, 0, 0)
red, magenta = (0xAB, 0, 0), (0xFF, 0, 0xFF)
colours = rgb.getcolors(640 * height)
most = max(colours)[1]
check(most == white, f"background {most}")
check(all(rgb.getpixel((x, y)) == white for x in range(640) for y in range(height - 40, height)),
      "the dialogue rows are not blank")
# the vertical grid line of x_min and the axes at the frame's centre
check(rgb.getpixel((79, origin_y - 50)) == red, "no red grid line at column 79")
check(rgb.getpixel((359, origin_y - 50)) == magenta, "no magenta vertical axis")
check(rgb.getpixel((150, origin_y)) == magenta, "no magenta horizontal axis")
# the curve: column k shows sin(-10 + (k + 281) dx), on row 1 - value / dy;
# values at the very bottom of the range lift the pen and are not looked for
dx, dy = 20 / 560, 2 * 0.9999998 / (2 * half)
missing = 0
for k in range(-270, 271, 10):
    value = math.sin(-10 + (k + 281) * dx)
    if value < -0.99:
        continue
    row = origin_y + int(1 - value / dy)
    if not any(rgb.getpixel((359 + k, y)) == black for y in range(row - 2, row + 3)):
        missing += 1
check(missing == 0, f"{missing} curve columns without a black pixel")
black_pixels = sum(count for count, colour in colours if colour == black)
check(black_pixels > 560, f"only {black_pixels} black pixels")
for problem in problems:
    print("  " + problem)
sys.exit(1 if problems else 0)
EOF
  if [ $? -eq 0 ]; then
    echo "ok: $(basename "$program"): capture read back by PIL"
  else
    echo "FAIL: $(basename "$program"): capture read back by PIL"
    failures=$((failures + 1))
  fi
done
finish
