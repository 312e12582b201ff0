#!/usr/bin/env bash
# Help and file names through the stream: each help topic's worked example,
# read from the program's own text, run in a fresh program gives the value
# the text promises; `?` is help; an unknown topic gets a sentence; the
# stream writes a long help text whole. File names as typed: a quoted name
# keeps case and blanks (PIL opens "My Graph.png"), ~/ is the home folder,
# CFIT QUAD.DAT still reads quad.dat, cfit Data.dat reads Data.dat when only
# that exists, and a quoted name left open is refused.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

# run_lines FOLDER LINE...: the dialogue of a fresh program given the lines.
run_lines() {
  local folder=$1
  shift
  mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  (cd "$folder" && printf '%s\n' "" "$@" quit | HOME="$folder" TARVEX_DISPLAY=stream timeout 60 "$program")
}

for program in "$vga" "$ega"; do
  name=$(basename "$program")
  # Each topic's example: "Example: LINE[, then LINE...]   gives VALUE".
  for topic in sin :p sums '#' variables; do
    text=$(run_lines "$work/help" "help $topic" | tr '\n' ' ')
    example=$(sed -n 's/.*Example: \(.*[^ ]\) *gives \([^ ]*\).*/\1|\2/p' <<<"$text")
    lines=${example%|*}
    value=${example##*|}
    mapfile -t commands < <(sed 's/, then /\n/g' <<<"$lines")
    answer=$(run_lines "$work/example" "${commands[@]}" | grep '^  = ' | tail -n 1 | tr -d ' =')
    if [ -n "$example" ] && [ "$answer" = "$value" ]; then
      echo "ok: $name: help $topic: ${commands[*]} gives $value"
    else
      echo "FAIL: $name: help $topic: example '$example' gave '$answer'"; failures=$((failures + 1))
    fi
  done

  expect_run "$program" "? and help ? are help; an unknown topic is named, not Error 00" 0 \
    $'\n?\nhelp ?\nhelp frobnicate\nhelp sin cos\n' \
    "$(printf '>?\n%s\n>help ?\n%s\n' "$(run_lines "$work/list" help | sed '1d;/^>/,$d')" \
      "$(run_lines "$work/list" help | sed '1d;/^>/,$d')")
>help frobnicate
There is no help on \"frobnicate\". Try help with a command word, or errors,
functions (or a function's name), :p, sums, #, keys or variables.
>help sin cos
Error 00: Unrecognized command.
>"
  lines_of_help=$(run_lines "$work/list" help | sed -n '2,$p' | grep -c .)
  if [ "$lines_of_help" -ge 12 ]; then echo "ok: $name: the stream writes help whole"; else
    echo "FAIL: $name: help gave $lines_of_help lines"; failures=$((failures + 1)); fi

  # File names as typed.
  folder="$work/names-$name"
  mkdir -p "$folder"
  printf '1 1\n2 4\n3 9\n4 16\n' >"$folder/quad.dat"
  printf '1 2\n2 4\n3 6\n' >"$folder/Data.dat"
  actual=$(run_lines "$folder" "plot x;sin(x);-3,3" 'capture "My Graph.png"' "capture ~/home.png" \
      'capture "open.png' "CFIT QUAD.DAT" "cfit Data.dat" 'cfit "Run 3.dat"' |
    grep -E "^(>capture|>cfit|>CFIT|Capturing|Error|The file|Graph of \\()")
  expected=">capture \"My Graph.png\"
Capturing graph to My Graph.png....
>capture ~/home.png
Capturing graph to $folder/home.png....
>capture \"open.png
The file name has no closing quote.
>CFIT QUAD.DAT
Graph of (0+x*(0+x*1)).
>cfit Data.dat
Graph of (0+x*2).
>cfit \"Run 3.dat\"
Error 15: Unable to open data file Run 3.dat."
  if [ "$actual" = "$expected" ]; then echo "ok: $name: file names as typed"; else
    echo "FAIL: $name: file names as typed"; diff <(echo "$expected") <(echo "$actual")
    failures=$((failures + 1)); fi
  reader=$(python_with "PIL")
  if [ -z "$reader" ]; then
    skip "no Python with PIL"
  elif "$reader" -c 'import sys; from PIL import Image; sys.exit(Image.open(sys.argv[1]).format != "PNG")' \
      "$folder/My Graph.png"; then
    echo "ok: $name: My Graph.png is a PNG image"
  else
    echo "FAIL: $name: My Graph.png"; failures=$((failures + 1))
  fi
done
finish
