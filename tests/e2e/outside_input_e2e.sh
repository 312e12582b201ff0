#!/usr/bin/env bash
# What comes from outside the program, through the stream: a title file that
# is a FIFO is refused at once; an endless script line fails without being
# read to its end; a last line ending in a bare "\r" runs; a capture refused
# in a script ends it with status 1 and no file, on standard input with
# the stream's status 0; --help and
# --version report a failed write with status 4; --version names the
# arithmetic unit (x87 for tarvex87 and tarvexe87); `div` floors the double
# quotient in every program.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

# status_of SECONDS COMMAND...: the command's status, 124 when it ran longer.
status_of() {
  local limit=$1
  shift
  timeout "$limit" "$@" >"$work/out" 2>"$work/err" </dev/null
  echo $?
}
expect() {  # expect NAME ACTUAL EXPECTED
  if [ "$2" = "$3" ]; then echo "ok: $1"; else
    echo "FAIL: $1: got '$2', expected '$3'"; cat "$work/err"; failures=$((failures + 1)); fi
}

for program in "$vga" "$ega"; do
  name=$(basename "$program")
  folder="$work/run"
  rm -rf "$folder" && mkdir -p "$folder/bin" && cp "$program" "$folder/bin/"
  mkfifo "$folder/tarvex.cde"
  (cd "$folder" && printf 'a = 1\n' | TARVEX_DISPLAY=stream timeout 5 "bin/$name" >"$work/out" 2>"$work/err")
  expect "$name: a FIFO as the title file is refused at once" \
    "$? $(grep -c '^The file tarvex.cde must be on the current path' "$work/out")" "1 1"

  expect "$name: an endless script line fails" "$(status_of 5 "$program" /dev/zero)" 1
  expect "$name: an endless line on standard input fails" \
    "$(timeout 5 "$program" - </dev/zero >/dev/null 2>&1; echo $?)" 1

  # A question's answer longer than a script line may be: the script stops there.
  printf 'plot x;x;0,1\nover x;-x\n%s\nc = 3\n' "$(printf 'w%.0s' $(seq 1100))" >"$work/answer.txt"
  expect "$name: an over-long answer stops the script" \
    "$(cd "$work" && timeout 5 "$program" answer.txt 2>&1 >/dev/null | grep -c '^answer.txt:3: .*: The line is longer than 1024 characters; the script stops\.$'; echo "${PIPESTATUS[0]}")" \
    "$(printf '1\n1')"

  # Captures refused: no graph on the screen, a folder that is not there.
  for refused in "capture g.png" "plot x;x;0,1\ncapture missing/g.png"; do
    rm -f "$work/g.png"
    printf "$refused\\nc = 3\\n" >"$work/refused.txt"
    expect "$name: a refused capture ($refused) stops the script" \
      "$(cd "$work" && timeout 5 "$program" refused.txt 2>"$work/err" | grep -c '^  = 3'; echo "${PIPESTATUS[0]} $(grep -c '^refused.txt:[12]: capture' "$work/err")")" \
      "$(printf '0\n1 1')"
    expect "$name: no file after a refused capture" "$(ls "$work/g.png" 2>/dev/null)" ""
    expect "$name: a refused capture on standard input goes on" \
      "$(cd "$work" && { echo; cat refused.txt; } | TARVEX_DISPLAY=stream timeout 5 "$program" 2>/dev/null | grep -c '^  = 3'; echo "${PIPESTATUS[1]}")" \
      "$(printf '1\n0')"
  done

  printf 'a = 2\r\nstore m=a\r' >"$work/cr.txt"
  expect "$name: a bare CR ending the last line is a line end" \
    "$(cd "$work" && "$program" cr.txt 2>&1 | grep -cx 'a has been stored as function #1')" 1

  for option in --help --version; do
    status=$("$program" "$option" >/dev/full 2>"$work/err"; echo $?)
    expect "$name $option to a full disk: status 4 and one line" \
      "$status $(wc -l <"$work/err") $(grep -c "^$name: cannot write to standard output: " "$work/err")" \
      "4 1 1"
  done

  unit="default"
  [[ $name == *87 ]] && unit="x87"
  expect "$name --version names the $unit unit" \
    "$("$program" --version | grep -o "$unit floating point")" "$unit floating point"

  expect "$name: 1 div 0.1 floors the double quotient" \
    "$(printf 'y = 1 div 0.1\n' | "$program" - | grep -cx '  = 10 *')" 1
done
finish
