#!/usr/bin/env bash
# implicit in both variants: what it says of a curve and a region (every
# pixel of the frame counted once, the whole plane lit for 0*(2*x+y) = 3*0),
# describe repeating it, the questions about functions refusing a graph of
# implicit curves alone, the refusals of a relation or ranges amiss, a curve
# over a plotted graph, and captures in every format; then every pixel's
# class checked against mpmath at 50 digits (lib/implicit_check.py).
# Time limit: 300 s.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

here=$(cd "$(dirname "$0")/lib" && pwd)

# run_lines FOLDER LINES...: the program in FOLDER with these input lines;
# its dialogue on standard output, less the scale notes.
run_lines() {
  local folder=$1
  shift
  mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  (cd "$folder" && printf '%s\n' "" "$@" quit |
    TARVEX_DISPLAY=stream timeout 60 "$program" 2>>"$work/stderr") | grep -v '^Scaling'
}

# expect NAME EXPECTED ACTUAL
expect() {
  if [ "$3" = "$2" ]; then echo "ok: $(basename "$program"): $1"; else
    echo "FAIL: $(basename "$program"): $1"; echo "--- expected"; echo "$2"; echo "--- actual"
    echo "$3"; failures=$((failures + 1)); fi
}

for program in "$vga" "$ega"; do
  if [ "$program" = "$vga" ]; then rows=360; else rows=240; fi
  pixels=$((561 * rows))
  folder="$work/$(basename "$program")"

  said=$(run_lines "$folder/curve" "implicit x^2+y^2=1;-2,2,-1.5,1.5" describe)
  counts=$(printf '%s\n' "$said" | sed -n 's/.*passes through \([0-9]*\) pixels and provably misses \([0-9]*\); every pixel is proven\./\1 \2/p')
  read -r lit dark <<<"$(printf '%s\n' "$counts" | head -n 1)"
  expect "the circle: lit and dark make the frame" "$pixels" "$((${lit:-0} + ${dark:-0}))"
  expect "describe repeats the counts" 2 "$(printf '%s\n' "$counts" | grep -c "^$lit $dark\$")"
  expect "describe names the implicit curve" \
    "The graph shows x from -2 to 2 and y from -1.5 to 1.5, with 1 implicit curve." \
    "$(printf '%s\n' "$said" | grep '^The graph')"

  expect "the whole plane" \
    "  0*(2*x+y) = 3*0: the curve provably passes through $pixels pixels and provably misses 0; every pixel is proven." \
    "$(run_lines "$folder/plane" "implicit 0*(2*x+y) = 3*0;-5,5,-5,5" | grep 'provably')"

  region=$(run_lines "$folder/region" "implicit x^2+y^2<1;-2,2,-1.5,1.5" |
    sed -n 's/.*holds in \([0-9]*\) pixels, its boundary provably passes through \([0-9]*\) and neither happens in \([0-9]*\); every pixel is proven\./\1 \2 \3/p')
  read -r shaded boundary outside <<<"$region"
  expect "the disc: shaded, boundary and outside make the frame" "$pixels" \
    "$((${shaded:-0} + ${boundary:-0} + ${outside:-0}))"
  expect "the disc's boundary is the circle's curve" "$lit" "${boundary:-}"

  refusal="An implicit curve is no function of x: roots, extrema, intersect, value, table, integrate, area and trace ask about curves drawn with plot; describe tells what was proven of it."
  for question in roots "value 1" table integrate area extrema; do
    expect "$question refuses a graph of implicit curves alone" "$refusal" \
      "$(run_lines "$folder/q" "implicit x=y;-1,1,-1,1" "$question" | grep '^An implicit')"
  done
  expect "a relation is needed" \
    "An implicit curve needs one relation between two expressions in x and y: =, <, <=, > or >=." \
    "$(run_lines "$folder/bad" "implicit x^2+y^2" | grep -v '^>')"
  expect "two relations are refused" \
    "An implicit curve needs one relation between two expressions in x and y: =, <, <=, > or >=." \
    "$(run_lines "$folder/bad" "implicit x<y<1" | grep -v '^>')"
  expect "ranges come four" \
    "Give the ranges after the relation as x1,x2,y1,y2, or none to use the graph's." \
    "$(run_lines "$folder/bad" "implicit x=y;1,2" | grep -v '^>')"
  expect "ranges a frame can be drawn on" "Error 11: Invalid horizontal axis range." \
    "$(run_lines "$folder/bad" "implicit x=y;2,1,0,1" | grep -v '^>')"

  # over a plotted graph, on its frame; the function's questions skip it
  over=$(run_lines "$folder/over" "plot x;x;-2,2,-2,2" "implicit x^2+y^2=1" roots describe)
  expect "over a graph: the curve drawn" 1 "$(printf '%s\n' "$over" | grep -c '^Graph of x^2+y^2=1\.$')"
  expect "over a graph: roots of the function alone" 1 "$(printf '%s\n' "$over" | grep -c '^Roots of ')"
  expect "over a graph: describe tells both" 1 \
    "$(printf '%s\n' "$over" | grep -c 'with 1 curve and 1 implicit curve\.$')"

  captured=$(run_lines "$folder/files" "implicit x^2+y^2<=1;-2,2,-1.5,1.5" \
    "capture g.png" "capture g.svg" "capture g.pdf" "capture g.pcx" "capture g.csv" | grep -c '^Capturing')
  expect "captured in every format" 5 "$captured"
  for name in g.png g.svg g.pdf g.pcx g.csv; do
    [ -s "$folder/files/$name" ] || { echo "FAIL: $name is missing"; failures=$((failures + 1)); }
  done
  # its sound: the pitch of the diagonal's highest pixel in each column, y = x
  run_lines "$folder/files" "implicit x=y;-10,10,-10,10" "capture line.wav" >/dev/null
  sound_checker=$(python_with "numpy")
  if [ -z "$sound_checker" ]; then
    expect "a sound of two seconds" 352844 "$(wc -c <"$folder/files/line.wav")"
  elif result=$("$sound_checker" "$here/wav_capture_check.py" "$folder/files/line.wav" x -10 10); then
    echo "ok: $(basename "$program"): the implicit curve heard"
  else
    echo "FAIL: $(basename "$program"): the implicit curve heard"; echo "$result"
    failures=$((failures + 1))
  fi
  expect "the CSV's header" "curve,x,y,class,x_low,x_high,y_low,y_high" "$(head -n 1 "$folder/files/g.csv")"
  expect "the SVG draws the region's rows" yes \
    "$(grep -q 'stroke="#0000ab"' "$folder/files/g.svg" && echo yes || echo no)"

  checker=$(python_with "mpmath")
  if [ -n "$checker" ]; then
    mkdir -p "$folder/mpmath" && cp "$title" "$folder/mpmath/tarvex.cde"
    "$checker" "$here/implicit_check.py" "$program" "$folder/mpmath" || failures=$((failures + 1))
  elif [ "${TARVEX_REQUIRE_ALL_TESTS:-0}" = 1 ]; then
    echo "FAIL: cannot run: no Python with mpmath (python3-mpmath)"; failures=$((failures + 1))
  else
    echo "note: no Python with mpmath (python3-mpmath): the pixels are not checked"
  fi
  expect "nothing on standard error" "" "$(cat "$work/stderr" 2>/dev/null)"
  rm -f "$work/stderr"
done
finish
