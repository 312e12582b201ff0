#!/usr/bin/env bash
# Parametric and polar curves driven through standard input: param and polar
# with their scale notes (a polar frame on one scale across and up: units per
# point in the ratio of the screen's pixels on a 4:3 monitor), describe,
# table, roots and extrema by the parameter, the area a polar curve sweeps,
# its sound, and the refusals of the questions that need curves y = f(x); the CSV and SVG captures of a circle hold its fine samples, each
# on the circle, in the order of t.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

scale() {  # scale PROGRAM DX DY_EGA DY_VGA: the scale note of a frame
  local dy=$3
  [ "$1" = "$vga" ] && dy=$4
  printf 'Scaling: %s (units per point) for the x-axis and %s for the y-axis.\n' "$2" "$dy"
}

# table_of NAME X Y: table 0,2,1 of a curve, its x and y from awk's closed forms
table_of() {
  awk -v name="$1" "BEGIN {
      print name \":\"
      printf \"%-16s%-16s%s\\n\", \"t\", \"x\", \"y\"
      for (t = 0; t <= 2; t++) printf \"%-16.9g%-16.9g%.9g\\n\", t, $2 + 0, $3 + 0
    }"
}

wait_line=$'Scaling axes; please wait.\n'
colour_prompt='Graph color [(w)hite, (g)rey, (y)ellow, (c)yan)]?   '

for program in "$vga" "$ega"; do
  # the cardioid's frame: x from -5 to 5, y widened to the same scale, 5 times
  # the frame's height against its width on the monitor
  half_height=2.93878
  [ "$program" = "$vga" ] && half_height=3.21429
  expect_run "$program" "param, polar, describe, table and the refusals" 0 \
    $'\nparam t;cos(t);sin(t);0,2*3.14159265358979\npolar t;1+cos(t);0,2*3.14159265358979\ndescribe\nintersect\ntrace\ncapture sound.wav\noverpolar t;1\nc\ntable 0,2,1\nparam t;cos(t);sin(t);1,0\nquit\n' \
    ">param t;cos(t);sin(t);0,2*3.14159265358979
${wait_line}$(scale "$program" 0.003571 0.008333 0.005556)
Graph of x = cos(t), y = sin(t).
>polar t;1+cos(t);0,2*3.14159265358979
${wait_line}$(scale "$program" 0.01786 0.02449 0.01786)
Graph of r = 1+cos(t).
>describe
The graph shows x from -5 to 5 and y from -$half_height to $half_height, with 1 curve.
Curve 1, r = 1+cos(t), in white, drawn by polar, for t from 0 to 6.28319.
  It is closed: it ends where it starts, at (2, 0).
  It reaches x from -0.25 to 2 and y from -1.29904 to 1.29904.
>intersect
The graph has only parametric or polar curves: intersect asks about curves y = f(x).
>trace
Trace mode reads keys one at a time: it runs in the window, the terminal and the page.
>capture sound.wav
Capturing graph to sound.wav....
>overpolar t;1
${colour_prompt}
Graph of r = 1.
>table 0,2,1
$(table_of "r = 1+cos(t)" "(1 + cos(t)) * cos(t)" "(1 + cos(t)) * sin(t)")
$(table_of "r = 1" "cos(t)" "sin(t)")
>param t;cos(t);sin(t);1,0
${wait_line}The parameter's range must run from a number to a larger one.
>quit
"

  # the cardioid's sound: two seconds along its parameter, as for one curve y = f(x)
  if [ "$(stat -c %s "$work/run/sound.wav")" = $((44 + 2 * 44100 * 4)) ]; then
    echo "ok: $(basename "$program"): the polar curve's sound lasts two seconds"
  else
    echo "FAIL: $(basename "$program"): the polar curve's sound lasts two seconds"
    failures=$((failures + 1))
  fi

  # roots and extrema of the nodal cubic x = t^2 - 1, y = t^3 - t by t,
  # proven: its zeros lie on doubles, found exactly; describe proves where it
  # crosses itself.
  expect_run "$program" "roots and extrema by the parameter" 0 \
    $'\nparam t;t^2-1;t^3-t;-2,2\nroots\nextrema -0.5,0.5\ndescribe\nquit\n' \
    ">param t;t^2-1;t^3-t;-2,2
${wait_line}$(scale "$program" 0.01786 0.08333 0.05556)
Graph of x = t^2-1, y = t^3-t.
>roots
Roots of x = t^2-1, y = t^3-t, by t:
  x = 0 at t = -1 +/- 0: y = 0 +/- 0
  x = 0 at t = 1 +/- 0: y = 0 +/- 0
  y = 0 at t = -1 +/- 0: x = 0 +/- 0
  y = 0 at t = 0 +/- 0: x = -1 +/- 0
  y = 0 at t = 1 +/- 0: x = 0 +/- 0
>extrema -0.5,0.5
Extrema of x = t^2-1, y = t^3-t, by t:
  minimum of x at t = 0 +/- 0: x = -1 +/- 0, y = 0 +/- 0
>describe
The graph shows x from -5 to 5 and y from -10 to 10, with 1 curve.
Curve 1, x = t^2-1, y = t^3-t, in white, drawn by param, for t from -2 to 2.
  It is not closed: it starts at (3, -6) and ends at (3, 6).
  It reaches x from -1 to 3 and y from -6 to 6.
  It crosses itself, proven, at (0, 0) where t = -1 and 1.
>quit
"

  # integrate on a polar curve: the area its radius sweeps, R^2 / 2 over t
  # (a circle of radius 1 swept from 0 to 2: exactly 1); the parametric
  # curves are left out
  expect_run "$program" "the area a polar curve sweeps" 0 \
    $'\npolar t;1;0,2\noverparam t;t;t\ny\nintegrate\nquit\n' \
    ">polar t;1;0,2
${wait_line}$(scale "$program" 0.01786 0.02449 0.01786)
Graph of r = 1.
>overparam t;t;t
${colour_prompt}
Graph of x = t, y = t.
>integrate
area swept by r = 1 from 0 to 2 = 1 +/- 0
The parametric curves are left out: integrate asks about curves y = f(x) and the area polar curves sweep.
>quit
"

  # The captures of the unit circle: every sample on the circle, t rising
  # from 0 to the end, finely enough that two neighbours are a pixel apart.
  expect_run "$program" "captures of a parametric curve" 0 \
    $'\nparam t;cos(t);sin(t);0,2*3.14159265358979\ncapture circle.csv\ncapture circle.svg\nquit\n' \
    ">param t;cos(t);sin(t);0,2*3.14159265358979
${wait_line}$(scale "$program" 0.003571 0.008333 0.005556)
Graph of x = cos(t), y = sin(t).
>capture circle.csv
Capturing graph to circle.csv....
>capture circle.svg
Capturing graph to circle.svg....
>quit
"
  folder="$work/run"
  if awk 'NR == 1 { header = $0; next }
      { rows++
        # the name is quoted: it holds a comma
        if (!match($0, /^"[^"]*",/)) { bad = "no name: " $0; next }
        name = substr($0, 1, RLENGTH - 1)
        split(substr($0, RLENGTH + 1), cell, ",")
        if (name != "\"x = cos(t), y = sin(t)\"") bad = "name " name
        r = cell[1] * cell[1] + cell[2] * cell[2]
        if (r < 1 - 1e-12 || r > 1 + 1e-12) bad = "off the circle: " $0
        if (rows > 1 && !(cell[3] > t)) bad = "t does not rise: " $0
        t = cell[3] + 0 }
      END { if (header != "curve,x,y,t") bad = "header " header
            if (rows < 1000 || t != 6.28318530717958) bad = bad " rows " rows " last t " t
            if (bad != "") { print bad; exit 1 } }' "$folder/circle.csv"; then
    echo "ok: $(basename "$program"): the CSV holds the circle's samples"
  else
    echo "FAIL: $(basename "$program"): the CSV holds the circle's samples"
    failures=$((failures + 1))
  fi
  # the SVG: the circle's group is one unbroken line through its samples
  if awk '/<title>x = cos\(t\), y = sin\(t\)<\/title>/ { inside = 1; next }
      inside && /<\/g>/ { inside = 0 }
      inside && /<polyline/ { lines++; points += gsub(/[0-9.]+,[0-9.]+/, "") }
      END { exit !(lines == 1 && points > 1000) }' "$folder/circle.svg"; then
    echo "ok: $(basename "$program"): the SVG draws the circle as one line"
  else
    echo "FAIL: $(basename "$program"): the SVG draws the circle as one line"
    failures=$((failures + 1))
  fi
done

finish
