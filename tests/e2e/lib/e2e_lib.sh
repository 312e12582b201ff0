# Helpers for the end-to-end scripts. Arguments of every script: the VGA
# program, the EGA program and the title file. Each run happens in a fresh
# folder holding a copy of the title file, with the stream front end.
vga=$1
ega=$2
title=$3
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect_run PROGRAM NAME STATUS INPUT EXPECTED_OUTPUT
expect_run() {
  local program=$1 name=$2 status=$3 input=$4 expected=$5
  local folder="$work/run"
  rm -rf "$folder" && mkdir -p "$folder" && cp "$title" "$folder/tarvex.cde"
  run_in "$folder" "$@"
}

# expect_run_without_title PROGRAM NAME STATUS INPUT EXPECTED_OUTPUT
# A copy of the program runs, so that no title file lies beside it either.
expect_run_without_title() {
  local folder="$work/run" program=$1
  rm -rf "$folder" && mkdir -p "$folder/bin" && cp "$program" "$folder/bin/"
  shift
  run_in "$folder" "$folder/bin/$(basename "$program")" "$@"
}

run_in() {
  local folder=$1 program=$2 name=$3 status=$4 input=$5 expected=$6
  local actual actual_status
  actual=$(cd "$folder" && printf '%s' "$input" | TARVEX_DISPLAY=stream timeout 60 "$program"; echo "status $?")
  actual_status=${actual##*status }
  actual=${actual%status *}
  if [ "$actual" != "$expected" ] || [ "$actual_status" != "$status" ]; then
    echo "FAIL: $(basename "$program"): $name"
    echo "--- expected (status $status)"; printf '%s' "$expected" | cat -A
    echo "--- actual (status $actual_status)"; printf '%s' "$actual" | cat -A
    failures=$((failures + 1))
  else
    echo "ok: $(basename "$program"): $name"
  fi
}

# python_with MODULES: the first Python (Debian's first) that imports
# MODULES ("PIL, numpy"), or nothing.
python_with() {
  local candidate
  for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c "import $1" 2>/dev/null; then echo "$candidate"; return; fi
  done
}

# skip REASON: the script cannot run here (a tool is missing) and exits with
# 77, which CTest counts as skipped; where every test must run
# (TARVEX_REQUIRE_ALL_TESTS=1, as CI sets it) that is a failure instead.
skip() {
  if [ "${TARVEX_REQUIRE_ALL_TESTS:-0}" = 1 ]; then
    echo "FAIL: cannot run: $1"
    exit 1
  fi
  echo "skipped: $1"
  exit 77
}

finish() {
  [ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
  exit 0
}
