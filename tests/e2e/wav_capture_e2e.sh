#!/usr/bin/env bash
# The graph as sound, in both variants: `capture g.wav` after a plot writes
# a WAV file that Python's wave module reads, of 2 s, whose pitch follows the
# curve's value and whose stereo place follows x (wav_capture_check.py); a
# curve that leaves the frame is silent there; the same graph gives the same
# bytes; two curves give 4 s.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

here=$(cd "$(dirname "$0")/lib" && pwd)
checker=$(python_with "numpy")
[ -n "$checker" ] || skip "no Python with numpy"

for program in "$vga" "$ega"; do
  name=$(basename "$program")
  folder="$work/$name"
  mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  actual=$(cd "$folder" && printf '%s\n' "" "plot x;sin(x);-10,10" "capture g.wav" "capture again.wav" \
    "plot x;sqrt(x)-2;-10,10,-2,2" "capture root.wav" "over x;-x/5" w "capture two.wav" quit |
    TARVEX_DISPLAY=stream timeout 60 "$program" 2>&1 | grep -A1 '^>capture')
  expected=">capture g.wav
Capturing graph to g.wav....
>capture again.wav
Capturing graph to again.wav....
--
>capture root.wav
Capturing graph to root.wav....
--
>capture two.wav
Capturing graph to two.wav...."
  if [ "$actual" = "$expected" ]; then echo "ok: $name: capture's messages"; else
    echo "FAIL: $name: capture's messages"; echo "$actual"; failures=$((failures + 1)); fi
  if cmp -s "$folder/g.wav" "$folder/again.wav"; then echo "ok: $name: the same bytes twice"; else
    echo "FAIL: $name: two captures of one graph differ"; failures=$((failures + 1)); fi
  for check in "g.wav sin(x) -1 1" "root.wav sqrt(x)-2 -2 2"; do
    set -- $check
    if result=$("$checker" "$here/wav_capture_check.py" "$folder/$1" "$2" "$3" "$4"); then
      echo "ok: $name: $2 heard"; else
      echo "FAIL: $name: $2 heard"; echo "$result"; failures=$((failures + 1)); fi
  done
  seconds=$("$checker" -c 'import sys, wave; w = wave.open(sys.argv[1]); print(w.getnframes() / w.getframerate())' "$folder/two.wav")
  if [ "$seconds" = "4.0" ]; then echo "ok: $name: two curves, 4 s"; else
    echo "FAIL: $name: two curves gave $seconds s"; failures=$((failures + 1)); fi
done
finish
