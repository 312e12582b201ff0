#!/usr/bin/env bash
# The example scripts run as the README says, `tarvex examples/NAME.txt` from
# the repository's root, in both variants: each ends with status 0, nothing
# on standard error and no error message; every capture it makes is an image
# of the variant's size, or an SVG, PDF, CSV or WAV file by its first bytes; every
# file it writes is one the repository's .gitignore keeps out (running the
# examples from the root leaves the work tree clean); every example data file
# is fitted by some script.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
source_root=$(dirname "$examples")
ignores=no  # whether git can say what the repository ignores
git -C "$source_root" rev-parse --git-dir >/dev/null 2>&1 && ignores=yes

reader=$(python_with "PIL")

for data in "$examples"/*.dat; do
  if grep -q "^cfit examples/$(basename "$data")\$" "$examples"/*.txt; then
    echo "ok: $(basename "$data") is fitted by an example"
  else
    echo "FAIL: no example fits $(basename "$data")"; failures=$((failures + 1))
  fi
done

for program in "$vga" "$ega"; do
  height=480
  [ "$program" = "$ega" ] && height=350
  for script in "$examples"/*.txt; do
    name="$(basename "$program"): $(basename "$script")"
    root="$work/root" && rm -rf "$root" && mkdir -p "$root" && ln -s "$examples" "$root/examples"
    (cd "$root" && timeout 60 "$program" "examples/$(basename "$script")" >"$work/out" 2>"$work/err")
    status=$?
    if [ "$status" -ne 0 ] || [ -s "$work/err" ] || grep -q "Error" "$work/out" ||
        [ "$(tail -n 1 "$work/out")" != ">quit" ]; then
      echo "FAIL: $name (status $status)"; cat "$work/out" "$work/err"; failures=$((failures + 1))
      continue
    fi
    echo "ok: $name runs to its end"
    if [ "$ignores" = yes ]; then
      for written in $(cd "$root" && ls -A | grep -vx examples); do
        if git -C "$source_root" check-ignore -q --no-index -- "$written"; then
          echo "ok: $name: $written is ignored by git"
        else
          echo "FAIL: $name writes $written, which .gitignore does not name"
          failures=$((failures + 1))
        fi
      done
    fi
    [ -n "$reader" ] || continue
    for capture in $(sed -n 's/^capture //p' "$script"); do
      case "$capture" in
        *.svg | *.pdf | *.csv | *.wav)  # a drawing, a table or a sound: its first bytes
          expected="<?xml" && first=$(head -c 5 "$root/$capture" | tr -d '\0')
          case "$capture" in
            *.pdf) expected="%PDF-" ;;
            *.csv) expected="curve" ;;
            *.wav) expected="RIFF" && first=$(head -c 4 "$root/$capture") ;;
          esac ;;
        *)  # a picture of the screen, of the variant's size
          first=$(cd "$root" && "$reader" -c 'import sys; from PIL import Image
im = Image.open(sys.argv[1]); print(im.format, *im.size)' "$capture" 2>&1)
          expected="PCX 640 $height"
          case "$capture" in *.png) expected="PNG 640 $height" ;; esac ;;
      esac
      if [ "$first" = "$expected" ]; then echo "ok: $name: $capture"; else
        echo "FAIL: $name: $capture is \"$first\""; failures=$((failures + 1)); fi
    done
  done
done
finish
