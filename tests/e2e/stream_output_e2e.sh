#!/usr/bin/env bash
# The stream front end when standard output fails: on a full device
# (/dev/full) and with the reader of a pipe gone, the program ends at the
# first write that fails with status 4 and one line on standard error that
# says why; the commands after it do not run. A working standard output
# still ends with status 0 and nothing on standard error.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

[ -w /dev/full ] || { echo "skipped: no /dev/full"; exit 77; }
folder="$work/run"
mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
# The second command would make a file if it ran.
printf '\na = 1 + 2\ncapture %s/after.pcx\nquit\n' "$work" >"$work/input"

# run_with_output PROGRAM: runs the session with standard output on file
# descriptor 5, leaving the status in $status and standard error in $work/err.
run_with_output() {
  rm -f "$work/after.pcx"
  (cd "$folder" && TARVEX_DISPLAY=stream timeout 60 "$1" <"$work/input" >&5 2>"$work/err")
  status=$?
}

# expect_failure PROGRAM HOW REASON
expect_failure() {
  local name
  name=$(basename "$1")
  local expected="$name: cannot write to standard output: $3"
  if [ "$status" -eq 4 ] && [ "$(cat "$work/err")" = "$expected" ] && [ ! -e "$work/after.pcx" ]; then
    echo "ok: $name: $2"
  else
    echo "FAIL: $name: $2: status $status, standard error:"
    cat "$work/err"
    [ -e "$work/after.pcx" ] && echo "(the command after the failed write ran)"
    failures=$((failures + 1))
  fi
}

for program in "$vga" "$ega"; do
  exec 5>/dev/full
  run_with_output "$program"
  expect_failure "$program" "a full device" "No space left on device"

  # A pipe whose only reader is closed before the program starts.
  rm -f "$work/pipe" && mkfifo "$work/pipe"
  exec 6<>"$work/pipe" 5>"$work/pipe"
  exec 6<&-
  run_with_output "$program"
  expect_failure "$program" "the pipe's reader gone" "Broken pipe"

  exec 5>"$work/out"
  run_with_output "$program"
  if [ "$status" -eq 0 ] && [ ! -s "$work/err" ] && grep -qF "= 3" "$work/out"; then
    echo "ok: $(basename "$program"): a working standard output"
  else
    echo "FAIL: $(basename "$program"): a working standard output: status $status"
    cat "$work/err"
    failures=$((failures + 1))
  fi
  exec 5>&-
done
finish
