#!/usr/bin/env bash
# Captures as PNG: the same graph captured as .pcx and as .png decodes (PIL)
# to the same size, the same palette indices and the same colours, in both
# variants; the PNG is 4-bit indexed with 16 colours; a name in capitals is
# a PNG as well; a PNG that cannot be created gives capture's failure.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

examples=$(cd "$(dirname "$0")/../../examples" && pwd)
reader=$(python_with "PIL")
[ -n "$reader" ] || skip "no Python with PIL"

# capture_in FOLDER NAME: the graph captured as NAME in a fresh FOLDER; the
# dialogue before the capture is the same for names of one length.
capture_in() {
  local folder=$1 name=$2
  mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  (cd "$folder" && printf '%s\n' "" "cfit $examples/weighted.dat" "over x;sin(x)" g \
      "over x;x/5" y "over x;-x/5" c "over x;cos(x)+4" w "capture $name" quit |
    TARVEX_DISPLAY=stream timeout 60 "$program" | grep -A1 '^>capture')
}

for program in "$vga" "$ega"; do
  folder="$work/$(basename "$program")"
  actual=$(capture_in "$folder/png" graph.png; capture_in "$folder/pcx" graph.pcx
    capture_in "$folder/upper" GRAPH.PNG; capture_in "$folder/none" /nonexistent/folder/x.png)
  expected=">capture graph.png
Capturing graph to graph.png....
>capture graph.pcx
Capturing graph to graph.pcx....
>capture GRAPH.PNG
Capturing graph to graph.png....
>capture /nonexistent/folder/x.png
Error 14: Unable to create the file /nonexistent/folder/x.png."
  if [ "$actual" = "$expected" ]; then echo "ok: $(basename "$program"): capture messages"; else
    echo "FAIL: $(basename "$program"): capture messages"; echo "$actual"; failures=$((failures + 1)); fi
  height=350
  [ "$program" = "$vga" ] && height=480
  if (cd "$folder" && "$reader" - "$(basename "$program")" "$height" <<'PYTHON'
import sys
from PIL import Image

program = sys.argv[1]
height = int(sys.argv[2])
pcx = Image.open("pcx/graph.pcx")
png = Image.open("png/graph.png")
upper = Image.open("upper/graph.png")
raw = open("png/graph.png", "rb").read()
checks = {
    "PNG format": png.format == "PNG" and upper.format == "PNG",
    "same size": pcx.size == png.size == upper.size == (640, height),
    "4-bit indexed": raw[24] == 4 and raw[25] == 3 and png.mode == "P",
    "16-colour palette": len(png.getpalette()) >= 48 and
        png.getpalette()[:48] == pcx.getpalette()[:48],
    "same indices": pcx.tobytes() == png.tobytes() == upper.tobytes(),
    "same colours": list(pcx.convert("RGB").getdata()) == list(png.convert("RGB").getdata()),
    "a graph in several colours": len(set(png.getdata())) >= 6,
}
failed = [name for name, passed in checks.items() if not passed]
print("failed: " + ", ".join(failed) if failed else "", end="")
sys.exit(1 if failed else 0)
PYTHON
  ); then echo "ok: $(basename "$program"): PNG and PCX hold the same picture"; else
    echo "FAIL: $(basename "$program"): PNG and PCX differ"; failures=$((failures + 1)); fi
done
finish
