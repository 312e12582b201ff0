#!/usr/bin/env bash
# The terminal's mouse (VGA) under a pty that answers DECRQM for mode 1006:
# a wheel report over the graph zooms in about the point under its cell, and
# the reports are turned off again after quit and after SIGTERM.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

for how in quit sigterm; do
  folder="$work/run"
  rm -rf "$folder" && mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  if python3 "$(dirname "$0")/lib/terminal_mouse_check.py" "$vga" "$folder" "$how"; then
    echo "ok: $(basename "$vga"): the wheel zooms about its cell; mouse off after $how"
  else
    echo "FAIL: $(basename "$vga"): terminal mouse with $how"
    failures=$((failures + 1))
  fi
done
finish
