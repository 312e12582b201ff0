#!/usr/bin/env bash
# Captures as SVG, PDF and CSV, in both variants: one graph captured in every
# format gives capture's messages; the SVG is XML with both curves and the
# labels as text and renders (rsvg-convert) where the PNG capture's curves
# lie, the PDF (pdftoppm) renders as the SVG, the CSV holds the trace's
# points and values (vector_capture_check.py); after cfit the CSV holds every
# data point with the printed polynomial's value. Refusals: no graph, a FIFO
# (at once), a folder that cannot be written; a full disk leaves the old file.
set -u
source "$(dirname "$0")/e2e_lib.sh"

here=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$here/../../examples" && pwd)
checker=$(python_with "PIL, numpy")
[ -n "$checker" ] || skip "no Python with PIL and numpy"
command -v rsvg-convert >/dev/null || skip "no rsvg-convert (librsvg2-bin)"
command -v pdftoppm >/dev/null || skip "no pdftoppm (poppler-utils)"

# run_lines FOLDER LINES...: the program in FOLDER with these input lines;
# its dialogue on standard output.
run_lines() {
  local folder=$1
  shift
  mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  (cd "$folder" && printf '%s\n' "" "$@" quit |
    TARVEX_DISPLAY=stream timeout 30 "$program" 2>>"$work/stderr")
}

# expect NAME EXPECTED ACTUAL
expect() {
  if [ "$3" = "$2" ]; then echo "ok: $(basename "$program"): $1"; else
    echo "FAIL: $(basename "$program"): $1"; echo "--- expected"; echo "$2"; echo "--- actual"
    echo "$3"; failures=$((failures + 1)); fi
}

for program in "$vga" "$ega"; do
  folder="$work/$(basename "$program")"
  rows=400 clip_bottom=360
  [ "$program" = "$ega" ] && rows=280 clip_bottom=240

  actual=$(run_lines "$folder/graph" "plot x;sin(x);-10,10" "over x;cos(x)" y \
    "capture g.svg" "capture g.pdf" "capture g.csv" "capture g.png" | grep -A1 '^>capture')
  expect "capture messages" ">capture g.svg
Capturing graph to g.svg....
>capture g.pdf
Capturing graph to g.pdf....
>capture g.csv
Capturing graph to g.csv....
>capture g.png
Capturing graph to g.png...." "$actual"
  # both rendered 640 pixels wide, the PDF to the SVG's height in pixels
  (cd "$folder/graph" && rsvg-convert -w 640 g.svg -o svg.png &&
    height=$("$checker" -c 'import sys; from PIL import Image; print(Image.open(sys.argv[1]).size[1])' svg.png) &&
    pdftoppm -png -singlefile -scale-to-x 640 -scale-to-y "$height" g.pdf pdf)
  if result=$("$checker" "$here/vector_capture_check.py" "$folder/graph" "$rows" "$clip_bottom"); then
    echo "ok: $(basename "$program"): SVG, PDF and CSV hold the graph"; else
    echo "FAIL: $(basename "$program"): vector captures"; echo "$result"; failures=$((failures + 1)); fi

  # After cfit: every data point with its weight and the printed polynomial's value.
  run_lines "$folder/fit" "cfit $examples/weighted.dat" "capture f.csv" >"$work/fit_dialogue"
  if result=$("$checker" - "$examples/weighted.dat" "$work/fit_dialogue" "$folder/fit/f.csv" <<'PYTHON'
import csv, re, sys
data, dialogue, table = sys.argv[1:4]
records = []
for line in open(data):
    fields = line.split()
    if fields:
        records.append([float(f) for f in fields] + [1.0] * (3 - len(fields)))
lines = open(dialogue).read().split("\n")
polynomial = lines[lines.index("Polynomial of best statistical fit: ") + 1]
# each term: its signed coefficient and the power the text gives it
parsed = []
for match in re.finditer(r" ([+-]) ([0-9.]+(?:e[+-]\d+)?)(\*x(?:\^(\d+))?)?", polynomial):
    sign, magnitude, has_x, power = match.groups()
    parsed.append(((-1 if sign == "-" else 1) * float(magnitude),
                   int(power) if power else (1 if has_x else 0)))
rows = list(csv.reader(open(table, newline="")))
start = rows.index(["point", "x", "y", "weight", "fitted"])
points = rows[start + 1:]
failed = []
if len(points) != len(records):
    failed.append(f"{len(points)} points for {len(records)} records")
for number, (row, record) in enumerate(zip(points, records), 1):
    x, y, weight, fitted = (float(v) for v in row[1:])
    expected = sum(c * x ** p for c, p in parsed)
    if int(row[0]) != number or [x, y, weight] != record:
        failed.append(f"point {number}: {row} for {record}")
    if abs(fitted - expected) > 1e-9 * (1 + abs(expected)):
        failed.append(f"point {number}: fitted {fitted}, polynomial {expected}")
if len(parsed) < 3:
    failed.append("polynomial not read: " + polynomial)
print("\n".join(failed))
sys.exit(1 if failed else 0)
PYTHON
  ); then echo "ok: $(basename "$program"): cfit's points in the CSV"; else
    echo "FAIL: $(basename "$program"): cfit's points in the CSV"; echo "$result"
    failures=$((failures + 1)); fi

  # Refusals: no graph yet; a FIFO, refused at once; a folder no one may
  # write in (for root, one that takes no files); no file left behind.
  unwritable="$folder/unwritable"
  mkdir -p "$unwritable" && chmod 555 "$unwritable"
  [ "$(id -u)" -eq 0 ] && unwritable=/proc/tarvex_capture_test
  mkdir -p "$folder/refusals" && mkfifo "$folder/refusals/f.png"
  actual=$(run_lines "$folder/refusals" "capture g.pdf" "plot x;sin(x);-10,10" "capture f.png" \
    "capture $unwritable/g.svg" | grep --no-group-separator -A1 '^>capture')
  expect "refusals" ">capture g.pdf
There is no graph on the screen to capture.
>capture f.png
Error 14: Unable to create the file f.png.
>capture $unwritable/g.svg
Error 14: Unable to create the file $unwritable/g.svg." "$actual"
  expect "no file after a refusal" "f.png tarvex.cde" "$(cd "$folder/refusals" && echo *)"
  [ -e "$unwritable/g.svg" ] && { echo "FAIL: a file in the unwritable folder"; failures=$((failures + 1)); }

  # A full disk: the process may write no file over 4 KiB (with SIGXFSZ
  # ignored, writes beyond fail as on a full disk), and when a small tmpfs
  # can be mounted, a truly full one. The old file stays byte for byte.
  # full_disk_check FOLDER [LIMIT]: over an old file in FOLDER, every format
  # fails to write (under a file size limit of LIMIT KiB when given, with
  # SIGXFSZ ignored so that writes beyond it fail as on a full disk) and
  # leaves the old file byte for byte and no other file.
  full_disk_check() {
    local where=$1 limit=${2:-unlimited} name
    for name in g.png g.svg g.pdf g.csv g.pcx; do
      actual=$(cd "$where" && printf '%s\n' "" "plot x;sin(x);-10,10" "over x;cos(x)" y \
        "capture $name" quit |
        (trap '' XFSZ; ulimit -f "$limit"; TARVEX_DISPLAY=stream timeout 30 "$program") |
        grep -A2 '^>capture')
      expect "full disk ($(basename "$where")): $name" ">capture $name
Capturing graph to $name....
Unable to write the file $name; the capture was not saved." "$actual"
      expect "full disk ($(basename "$where")): $name kept" "the old file" "$(cat "$where/$name")"
    done
    expect "full disk ($(basename "$where")): no file left" \
      "$(printf '%s\n' g.csv g.pcx g.pdf g.png g.svg tarvex.cde ${3:-} | sort | xargs)" \
      "$(ls -A "$where" | sort | xargs)"
  }
  old_files() {
    mkdir -p "$1" && cp "$title" "$1/tarvex.cde"
    for name in g.png g.svg g.pdf g.csv g.pcx; do echo "the old file" >"$1/$name"; done
  }
  old_files "$folder/limited"
  full_disk_check "$folder/limited" 4
  # a truly full file system where one can be mounted
  mounted="$folder/tmpfs"
  mkdir -p "$mounted"
  if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=256k tmpfs "$mounted" 2>/dev/null; then
    old_files "$mounted"
    dd if=/dev/zero of="$mounted/filler" bs=1k count=1024 2>/dev/null  # until it is full
    full_disk_check "$mounted" unlimited filler
    umount "$mounted"
  else
    echo "note: no tmpfs could be mounted here; the file size limit stands for a full disk"
  fi
  expect "nothing on standard error" "" "$(cat "$work/stderr")"
  rm -f "$work/stderr"
done
finish
