#!/usr/bin/env bash
# Captures are written whole or not at all: programs killed (SIGKILL) in the
# middle of a loop of captures leave temporary files that the next captures
# of those names remove (and no other name's), and the file captured is whole; under a file-size
# limit a capture fails with capture's message, the script ends with the
# status of a failed command, and the old file and no temporary file remain.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

temporaries() { find "$1" -maxdepth 1 -name '.*tarvex-*' | wc -l; }

folder="$work/killed"
mkdir -p "$folder" && cp "$title" "$folder/"
{
  echo "plot x;[k=1,200,,sin(k*x)/k];-10,10"
  for _ in $(seq 200); do echo "capture g.svg"; echo "capture g.png"; done
} >"$folder/captures.txt"
left=0
for round in $(seq 60); do
  (cd "$folder" && exec "$vga" captures.txt >/dev/null 2>&1) &
  pid=$!
  sleep "0.0$((round % 9 + 1))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done
echo "temporary files left by 60 killed programs: $(temporaries "$folder")"
# one more left by a process that has ended, one of a process still running,
# and one of another name
(exit 0) &
ended=$!
wait "$ended"
sleep 60 &
running=$!
touch "$folder/.g.png.tarvex-$ended-0" "$folder/.g.png.tarvex-$running-0" \
  "$folder/.h.png.tarvex-$ended-0"
actual=$(cd "$folder" && printf '%s\n' "" "plot x;sin(x);-10,10" "capture g.svg" "capture g.png" quit |
  TARVEX_DISPLAY=stream timeout 60 "$vga" 2>/dev/null | tail -2 | head -1)
check() {  # NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "ok: $name"; else echo "FAIL: $name"; failures=$((failures + 1)); fi
}
check "the next capture says so" [ "$actual" = "Capturing graph to g.png...." ]
check "only the running process's and another name's temporary files after the next captures" \
  [ "$(find "$folder" -maxdepth 1 -name '.*tarvex-*' | sort | tr '\n' ' ')" = \
    "$folder/.g.png.tarvex-$running-0 $folder/.h.png.tarvex-$ended-0 " ]
kill "$running"
check "the capture is a whole PNG" bash -c "tail -c 8 '$folder/g.png' | od -An -c | grep -q 'I   E   N   D'"

folder="$work/limited"
mkdir -p "$folder" && cp "$title" "$folder/"
printf 'old contents\n' >"$folder/g.svg"
printf '%s\n' "plot x;sin(x);-10,10" "over x;cos(x)" y "capture g.svg" "a = 1" >"$folder/script.txt"
output=$(cd "$folder" && ulimit -f 8 && timeout 60 "$vga" script.txt 2>/dev/null)
status=$?
check "the limited capture fails with capture's message" \
  [ "$(printf '%s\n' "$output" | tail -1)" = "Unable to write the file g.svg; the capture was not saved." ]
check "the script ends with the status of a failed command (1, got $status)" [ "$status" = 1 ]
check "the old file is intact" [ "$(cat "$folder/g.svg")" = "old contents" ]
check "no temporary file under the limit" [ "$(temporaries "$folder")" = 0 ]

finish
