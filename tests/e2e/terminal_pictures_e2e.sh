#!/usr/bin/env bash
# The terminal front end in a pty that answers as kitty, iTerm2, xterm as a
# VT340 and a plain terminal would: the images it receives decode to the
# captured screen, typed keys cost a few bytes, long work is shown and
# stopped, the dialogue stays behind (terminal_pictures_check.py says what
# is checked). Skipped (77) without a Python with PIL and numpy.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
source "$(dirname "$0")/lib/front_end_lib.sh"
here=$(cd "$(dirname "$0")/lib" && pwd)

[ -n "$checker" ] || skip "no Python with PIL and numpy"
for program in "$vga" "$ega"; do
  echo "--- $(basename "$program")"
  timeout 600 "$checker" "$here/terminal_pictures_check.py" "$program" "$title" || failures=$((failures + 1))
done
finish
