#!/usr/bin/env bash
# The questions about the graph through standard input, in both variants:
# roots, extrema, intersect, integrate, area, value, table and describe on
# curves whose points are known in closed form, the lines that stay
# assignments ('roots = 1'), the refusals without a graph, a description of
# a curve with a removable gap, no slope given at a corner or a step, and a
# capture after roots whose SVG holds the marks (two strokes of a cross for
# each point more than before).
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

wait_line=$'Scaling axes; please wait.\n'

for program in "$vga" "$ega"; do
  scale=0.1111 square_scale=0.05556
  [ "$program" = "$ega" ] && scale=0.1667 square_scale=0.08333

  expect_run "$program" "roots, extrema, intersect, value and table of a cubic and a line" 0 \
    $'\nplot x;x^3-3*x;-3,3\nroots\nextrema\nover x;x\ny\nintersect\nvalue 2.5\nvalue 1/0\ntable 0,2,0.5\nquit\n' \
    ">plot x;x^3-3*x;-3,3
${wait_line}Scaling: 0.01071 (units per point) for the x-axis and $scale for the y-axis.
Graph of x^3-3*x.
>roots
Roots of x^3-3*x:
  x = -1.73205080756888 +/- 3.6e-015
  x = 0 +/- 0
  x = 1.73205080756888 +/- 3.6e-015
>extrema
Extrema of x^3-3*x:
  maximum: x = -1 +/- 0, y = 2 +/- 0
  minimum: x = 1 +/- 0, y = -2 +/- 0
>over x;x
Graph color [(w)hite, (g)rey, (y)ellow, (c)yan)]?   
Graph of x.
>intersect
x^3-3*x and x cross at:
  x = -2 +/- 0, y = -2 +/- 0
  x = 0 +/- 0, y = 0 +/- 0
  x = 2 +/- 0, y = 2 +/- 0
>value 2.5
x^3-3*x: y = 8.125 +/- 0, dy/dx = 15.75 +/- 0
x: y = 2.5 +/- 0, dy/dx = 1 +/- 0
>value 1/0
Error 06: Division by zero.
>table 0,2,0.5
x               x^3-3*x         x
0               0               0
0.5             -1.375          0.5
1               -2              1
1.5             -1.125          1.5
2               2               2
>quit
"

  expect_run "$program" "touching roots, poles that are no roots, and a failed value" 0 \
    $'\nplot x;(x-1)^2;-3,3\nroots\nplot x;1/x;-1,1,-10,10\nroots\nvalue 0\nquit\n' \
    ">plot x;(x-1)^2;-3,3
${wait_line}Scaling: 0.01071 (units per point) for the x-axis and $square_scale for the y-axis.
Graph of (x-1)^2.
>roots
Roots of (x-1)^2:
  touching: x = 1 +/- 2.3e-016
>plot x;1/x;-1,1,-10,10
${wait_line}Scaling: 0.003571 (units per point) for the x-axis and $square_scale for the y-axis.
Graph of 1/x.
>roots
Roots of 1/x:
  none
>value 0
1/x: y = Error 06: Division by zero.
>quit
"

  # a gap where the curve stays finite is no pole, and the trace's sample past
  # the range's end is not described
  expect_run "$program" "describe: a removable gap" 0 \
    $'\nplot x;x^2/x;-10,10\ndescribe\nquit\n' \
    ">plot x;x^2/x;-10,10
${wait_line}Scaling: 0.03571 (units per point) for the x-axis and $square_scale for the y-axis.
Graph of x^2/x.
>describe
The graph shows x from -10 to 10 and y from -10 to 10, with 1 curve.
Curve 1, x^2/x, in white, drawn by plot.
  It is undefined at x = 0.
  The search could not decide from x = -4.74724e-162 to 4.74724e-162.
  It rises on each piece between the points where it is undefined.
  At x = -10 it is -10; at x = 10 it is 10.
>quit
"

  expect_run "$program" "without a graph, and the lines that stay what they were" 0 \
    $'\nroots\nroots = 1\nvalue=2\nvalues 2\ndescribe now\nquit\n' \
    ">roots
There is no curve on the graph to ask about; draw one with plot.
>roots = 1
Error 00: Unrecognized command.
>value=2
Error 00: Unrecognized command.
>values 2
Error 00: Unrecognized command.
>describe now
There is no curve on the graph to ask about; draw one with plot.
>quit
"

  # a capture after roots holds a cross (two strokes) for each root
  folder="$work/capture"
  rm -rf "$folder" && mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  (cd "$folder" && printf '\nplot x;sin(x);-10,10\ncapture before.svg\nroots\ncapture after.svg\nquit\n' |
    TARVEX_DISPLAY=stream timeout 60 "$program" >/dev/null)
  before=$(grep -o '<polyline' "$folder/before.svg" 2>/dev/null | wc -l)
  after=$(grep -o '<polyline' "$folder/after.svg" 2>/dev/null | wc -l)
  if [ "$before" -gt 0 ] && [ "$after" -eq $((before + 14)) ]; then
    echo "ok: $(basename "$program"): the SVG after roots holds the 7 marks"
  else
    echo "FAIL: $(basename "$program"): polylines before roots $before, after $after (7 crosses)"
    failures=$((failures + 1))
  fi

  # The x87 programs round every step twice: their bounds are wider.
  pi_bound=6.3e-015 area_bound=3.2e-015 pi_scale=0.01389
  [ "$program" = "$ega" ] && pi_scale=0.02083
  case "$program" in *87) pi_bound=8.0e-015 area_bound=4.5e-015 ;; esac
  expect_run "$program" "integrals and areas with their bounds, and a pole that gives no number" 0 \
    $'\nplot x;4/(1+x^2);0,1\nintegrate\nover x;x^2\ny\narea 0,1\nintegrate 1,-1\nplot x;1/x;-1,1,-10,10\nintegrate\nquit\n' \
    ">plot x;4/(1+x^2);0,1
${wait_line}Scaling: 0.001786 (units per point) for the x-axis and $pi_scale for the y-axis.
Graph of 4/(1+x^2).
>integrate
integral of 4/(1+x^2) from 0 to 1 = 3.14159265358979 +/- $pi_bound
>over x;x^2
Graph color [(w)hite, (g)rey, (y)ellow, (c)yan)]?   
Graph of x^2.
>area 0,1
area between 4/(1+x^2) and x^2 from 0 to 1 = 2.80825932025646 +/- $area_bound
4/(1+x^2) and x^2 cross at:
  none
>integrate 1,-1
Give the range as two numbers x1,x2 with x1 less than x2.
>plot x;1/x;-1,1,-10,10
${wait_line}Scaling: 0.003571 (units per point) for the x-axis and $square_scale for the y-axis.
Graph of 1/x.
>integrate
The integral of 1/x from -1 to 1 is not given: the curve may be undefined near x = 0.
>quit
"

  # a corner and a step have no slope, beside them the slope is proven
  abs_scale=0.01389 div_scale=0.02778
  [ "$program" = "$ega" ] && abs_scale=0.02083 div_scale=0.04167
  expect_run "$program" "value at a corner and at a step" 0 \
    $'\nplot x;abs(x);-3,3\nvalue 0\nvalue -1\nextrema\nplot x;x div 1;-3,3\nvalue 2\nvalue 2.5\nquit\n' \
    ">plot x;abs(x);-3,3
${wait_line}Scaling: 0.01071 (units per point) for the x-axis and $abs_scale for the y-axis.
Graph of abs(x).
>value 0
abs(x): y = 0 +/- 0, dy/dx is not given: the curve may have a corner or a step there
>value -1
abs(x): y = 1 +/- 0, dy/dx = -1 +/- 0
>extrema
Extrema of abs(x):
  minimum: x = 0 +/- 0, y = 0 +/- 0
>plot x;x div 1;-3,3
${wait_line}Scaling: 0.01071 (units per point) for the x-axis and $div_scale for the y-axis.
Graph of x div 1.
>value 2
x div 1: y = 2 +/- 0, dy/dx is not given: the curve may have a corner or a step there
>value 2.5
x div 1: y = 2 +/- 0, dy/dx = 0 +/- 0
>quit
"
done

finish
