#!/usr/bin/env bash
# Captures as SVG, PDF and CSV, in both variants: one graph captured in every
# format gives capture's messages; the SVG is a figure that renders
# (rsvg-convert) with both curves where their formulas put them, the PDF
# (pdftoppm) renders as the SVG, the CSV holds the trace's points and values
# (vector_capture_check.py); after cfit the figure's discs lie in the frame
# and the CSV is one table that pandas and numpy read, with every data point
# as written and the fitted polynomial's value at full precision. Refusals:
# no graph, a FIFO (at once), a folder that cannot be written; a full disk
# leaves the old file, in every format (the sound too).
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

here=$(cd "$(dirname "$0")/lib" && pwd)
examples=$(cd "$here/../../../examples" && pwd)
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
  # both rendered 1600 pixels wide, the PDF to the SVG's height in pixels
  (cd "$folder/graph" && rsvg-convert -w 1600 g.svg -o svg.png &&
    height=$("$checker" -c 'import sys; from PIL import Image; print(Image.open(sys.argv[1]).size[1])' svg.png) &&
    pdftoppm -png -singlefile -scale-to-x 1600 -scale-to-y "$height" g.pdf pdf)
  if result=$("$checker" "$here/vector_capture_check.py" "$folder/graph"); then
    echo "ok: $(basename "$program"): SVG, PDF and CSV hold the graph"; else
    echo "FAIL: $(basename "$program"): vector captures"; echo "$result"; failures=$((failures + 1)); fi

  # After cfit: the figure's discs lie inside its frame; one CSV table that
  # pandas (where installed) and numpy read, every data point as written with
  # its weight, and the fitted polynomial at full precision (a weighted least
  # squares fit of the printed degree, made here) with the residual.
  run_lines "$folder/fit" "cfit $examples/weighted.dat" "capture f.csv" "capture f.svg" >"$work/fit_dialogue"
  if result=$("$checker" - "$examples/weighted.dat" "$work/fit_dialogue" "$folder/fit" <<'PYTHON'
import re, sys, xml.etree.ElementTree as ElementTree
import numpy
data, dialogue, folder = sys.argv[1:4]
failed = []
records = [line.split() for line in open(data) if line.split()]
lines = open(dialogue).read().split("\n")
polynomial = lines[lines.index("Polynomial of best statistical fit: ") + 1]
degree = max(int(p) for p in re.findall(r"x\^(\d+)", polynomial))
table = numpy.genfromtxt(f"{folder}/f.csv", delimiter=",", names=True, dtype=None, encoding="utf-8")
if list(table.dtype.names) != ["curve", "x", "y", "weight", "fitted", "residual"]:
    failed.append(f"numpy reads the columns {table.dtype.names}")
try:
    import pandas
    frame = pandas.read_csv(f"{folder}/f.csv")
    if len(frame) != len(table):
        failed.append(f"pandas reads {len(frame)} rows, numpy {len(table)}")
except ImportError:
    print("note: no pandas here; numpy alone read the table")
rows = [line.rstrip("\n").split(",") for line in open(f"{folder}/f.csv")]
points = [row for row in rows if row[0] == "data"]
curve_rows = [row for row in rows[1:] if row[0] != "data"]
if any(row[3:] != ["", "", ""] for row in curve_rows):
    failed.append("a curve row with data cells")
if len(points) != len(records):
    failed.append(f"{len(points)} points for {len(records)} records")
x = numpy.array([float(r[0]) for r in records])
y = numpy.array([float(r[1]) for r in records])
w = numpy.array([float(r[2]) if len(r) > 2 else 1.0 for r in records])
# the weighted least-squares polynomial, in a scaled variable for accuracy
fit = numpy.polynomial.Polynomial.fit(x, y, degree, w=numpy.sqrt(w))
worst = 0
for row, record, expected in zip(points, records, fit(x)):
    written = [float(v) for v in record] + [1.0] * (3 - len(record))
    if [float(v) for v in row[1:4]] != written:
        failed.append(f"{row} for {record}")
    if any(len(v) > len(r) for v, r in zip(row[1:3], record)):
        failed.append(f"{row[1:3]} longer than {record[:2]}")
    fitted, residual = float(row[4]), float(row[5])
    worst = max(worst, abs(fitted - expected) / (1 + abs(expected)))
    if residual != float(row[2]) - fitted:
        failed.append(f"residual {row}")
if worst > 1e-12:
    failed.append(f"fitted off the full-precision polynomial by {worst:.3g}")
svg = ElementTree.parse(f"{folder}/f.svg").getroot()
ns = "{http://www.w3.org/2000/svg}"
clip = svg.find(f".//{ns}clipPath/{ns}rect")
x0, y0 = float(clip.get("x")), float(clip.get("y"))
x1, y1 = x0 + float(clip.get("width")), y0 + float(clip.get("height"))
discs = [(float(c.get("cx")), float(c.get("cy"))) for g in svg.iter(ns + "g") if g.get("clip-path")
         for c in g.iter(ns + "circle")]
if len(discs) != len(records) or not all(x0 <= cx <= x1 and y0 <= cy <= y1 for cx, cy in discs):
    failed.append(f"{len(discs)} discs for {len(records)} points, or one outside the frame")
print("\n".join(failed))
sys.exit(1 if failed else 0)
PYTHON
  ); then echo "ok: $(basename "$program"): cfit's table and figure"; echo "$result" | grep '^note' || true; else
    echo "FAIL: $(basename "$program"): cfit's table and figure"; echo "$result"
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
    for name in g.png g.svg g.pdf g.csv g.pcx g.wav; do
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
      "$(printf '%s\n' g.csv g.pcx g.pdf g.png g.svg g.wav tarvex.cde ${3:-} | sort | xargs)" \
      "$(ls -A "$where" | sort | xargs)"
  }
  old_files() {
    mkdir -p "$1" && cp "$title" "$1/tarvex.cde"
    for name in g.png g.svg g.pdf g.csv g.pcx g.wav; do echo "the old file" >"$1/$name"; done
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
