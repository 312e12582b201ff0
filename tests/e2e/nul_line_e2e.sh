#!/usr/bin/env bash
# A line that holds a NUL character (which only a stream or a script file can
# bring) is refused whole, as an over-long line is: nothing of it runs,
# neither the part before the NUL nor the rest, and the session goes on.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

# The input holds NUL bytes, which no shell string can: printf makes it.
printf '\nx = 1\0\0 + 5\ny = x\nquit\0now\n\0\nquit\n' >"$work/input"
expected=">x = 1
The line holds a NUL character; it was not run.
>y = x
  = 0               
>quit
The line holds a NUL character; it was not run.
>
The line holds a NUL character; it was not run.
>quit
status 0"
for program in "$vga" "$ega"; do
  mkdir -p "$work/run" && cp "$title" "$work/run/tarvex.cde"
  actual=$(cd "$work/run" && TARVEX_DISPLAY=stream timeout 60 "$program" <"$work/input"; echo "status $?")
  if [ "$actual" = "$expected" ]; then
    echo "ok: $(basename "$program"): lines holding NUL are refused"
  else
    echo "FAIL: $(basename "$program"): lines holding NUL are refused"
    diff <(echo "$expected") <(echo "$actual")
    failures=$((failures + 1))
  fi
done
finish
