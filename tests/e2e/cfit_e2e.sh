#!/usr/bin/env bash
# cfit driven through standard input: the two eleven-point parabolas print
# their scale, caption and polynomial exactly; the data-file errors; and a
# capture after cfit holds the marks (green in print colours) under the
# curve (black in print colours) on the data's axes.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

# x = 0 .. 10 with y from the polynomial "c2 c1 c0".
write_parabola() {
  local file=$1 c2=$2 c1=$3 c0=$4
  awk -v a="$c2" -v b="$c1" -v c="$c0" \
    'BEGIN { for (x = 0; x <= 10; x++) print x, a * x * x + b * x + c }' >"$file"
}
write_parabola "$work/first.txt" 0.5 -2 3
write_parabola "$work/second.txt" 1 -3 2
printf '1 2\n3 4 x\n' >"$work/broken.txt"

# PCX check: decodes the image and looks at the 5 x 5 box of every point.
check_capture() {
  /usr/bin/python3 - "$@" <<'EOF'
import sys

path, vga, x_min, x_max, y_min, y_max = sys.argv[1], sys.argv[2] == "1", *map(float, sys.argv[3:7])
data = open(path, "rb").read()
height = 480 if vga else 350
assert data[0] == 0x0A and data[65] == 4 and data[10] + 256 * data[11] == height - 1, "header"
rows, position = [], 128
while len(rows) < height:
    line = bytearray()
    while len(line) < 320:
        byte = data[position]
        position += 1
        if byte >= 0xC0:
            line += bytes([data[position]]) * (byte - 0xC0)
            position += 1
        else:
            line.append(byte)
    rows.append([sum(((line[80 * p + x // 8] >> (7 - x % 8)) & 1) << p for p in range(4))
                 for x in range(640)])
origin_x, origin_y = 359, 179 if vga else 119
span_y = 360 if vga else 240
sx, cx = (x_max - x_min) / 560, (x_max - x_min) / 2 + x_min
sy, cy = (y_max - y_min) / span_y, (y_max - y_min) / 2 + y_min
failures = 0
for line in open(sys.argv[7]):
    x, y = map(float, line.split()[:2])
    px, py = int((x - cx) / sx + 0.5) + origin_x, int(-((y - cy) / sy + 0.5)) + origin_y
    box = [rows[r][c] for r in range(py - 2, py + 3) for c in range(px - 2, px + 3)
           if 0 <= r < height and 0 <= c < 640]
    if 2 not in box or 0 not in box:
        print("point", x, y, "at", px, py, "box", box)
        failures += 1
green = sum(row.count(2) for row in rows)
black = sum(row[79:640].count(0) for row in rows[:span_y])
print("green pixels", green, "curve pixels", black)
sys.exit(1 if failures or black < 300 else 0)
EOF
}

for program in "$vga" "$ega"; do
  if [ "$program" = "$vga" ]; then vga_flag=1 first_dy=0.1389 second_dy=0.2778
  else vga_flag=0 first_dy=0.2083 second_dy=0.4167; fi

  expect_run "$program" "y = 3 - 2x + 0.5x^2 on eleven points" 0 \
    $'\ncfit ../first.txt\n' \
    $'>cfit ../first.txt\nScaling: 0.01786 (units per point) for the x-axis and '"$first_dy"$' for the y-axis.\nGraph of (3+x*(-2+x*0.5)).\nPolynomial of best statistical fit: \n + 0.5*x^2 - 2*x + 3\n>'
  expect_run "$program" "y = x^2 - 3x + 2: each sign its coefficient's" 0 \
    $'\nCFIT ../second.txt\n' \
    $'>CFIT ../second.txt\nScaling: 0.01786 (units per point) for the x-axis and '"$second_dy"$' for the y-axis.\nGraph of (2+x*(-3+x*1)).\nPolynomial of best statistical fit: \n + 1*x^2 - 3*x + 2\n>'
  expect_run "$program" "a missing file and no name" 0 \
    $'\ncfit ../none.txt\ncfit\n' \
    $'>cfit ../none.txt\nError 15: Unable to open data file ../none.txt.\n>cfit\nError 15: Unable to open data file .\n>'
  expect_run "$program" "a format error" 0 \
    $'\ncfit ../broken.txt\n' \
    $'>cfit ../broken.txt\nError 13: Invalid statistics file format.\n>'

  rm -f "$work/fit.pcx"
  expect_run "$program" "capture after cfit" 0 \
    $'\ncfit ../first.txt\ncapture ../fit.pcx\n' \
    $'>cfit ../first.txt\nScaling: 0.01786 (units per point) for the x-axis and '"$first_dy"$' for the y-axis.\nGraph of (3+x*(-2+x*0.5)).\nPolynomial of best statistical fit: \n + 0.5*x^2 - 2*x + 3\n>capture ../fit.pcx\nCapturing graph to ../fit.pcx....\n>'
  if check_capture "$work/fit.pcx" "$vga_flag" 0 10 0 50 "$work/first.txt"; then
    echo "ok: $(basename "$program"): the capture shows marks under the curve"
  else
    echo "FAIL: $(basename "$program"): the capture shows marks under the curve"
    failures=$((failures + 1))
  fi
done
finish
