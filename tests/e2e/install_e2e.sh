#!/usr/bin/env bash
# The installed programs: `cmake --install` into a temporary prefix puts the
# programs, the title, the manual page, the documents and examples, the
# completions and the desktop's files in place (the other programs' manual
# pages and completions as links to tarvex's), and the
# installed tarvex runs from any folder, through the stream and with a script
# file; the command-line options and their exit statuses; a script stops at
# its first failing command with its file and line on standard error.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"
build=$(dirname "$vga")
prefix="$work/prefix"
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
x87_programs=""  # a build without the x87 programs (TARVEX_X87=OFF) installs two
[ -x "$build/tarvex87" ] && x87_programs="bin/tarvex87 bin/tarvexe87"
for file in bin/tarvex bin/tarvexe $x87_programs share/tarvex/tarvex.cde \
    share/man/man1/tarvex.1 share/man/man1/tarvexe.1 share/doc/tarvex/README.md \
    share/doc/tarvex/LICENSE share/doc/tarvex/examples/calculator.txt \
    share/bash-completion/completions/tarvex share/bash-completion/completions/tarvexe \
    share/fish/vendor_completions.d/tarvex.fish share/zsh/vendor-completions/_tarvex \
    share/applications/example.tarvex.Tarvex.desktop share/metainfo/example.tarvex.Tarvex.metainfo.xml \
    share/icons/hicolor/scalable/apps/example.tarvex.Tarvex.svg; do
  if [ -f "$prefix/$file" ]; then echo "ok: installed $file"; else
    echo "FAIL: $file is not installed"; failures=$((failures + 1)); fi
done
[ -x "$prefix/bin/tarvex" ] || { echo "FAIL: no installed program"; exit 1; }
if command -v groff >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$prefix/share/man/man1/tarvex.1" 2>&1)
  if [ -z "$warnings" ]; then echo "ok: the manual page renders without warnings"; else
    echo "FAIL: manual page: $warnings"; failures=$((failures + 1)); fi
fi

# check NAME EXPECTED_STATUS EXPECTED_STDOUT EXPECTED_STDERR COMMAND...
# Runs COMMAND in the folder without a title file, standard input from $input.
input=""
check() {
  local name=$1 status=$2 expected_out=$3 expected_err=$4
  shift 4
  local actual_status
  (cd "$elsewhere" && printf '%s' "$input" | timeout 60 "$@" >"$work/out" 2>"$work/err")
  actual_status=$?
  if [ "$actual_status" != "$status" ] || [ "$(cat "$work/out")" != "$expected_out" ] ||
      [ "$(cat "$work/err")" != "$expected_err" ]; then
    echo "FAIL: $name"
    echo "--- expected (status $status)"; printf '%s\n--- stderr\n%s\n' "$expected_out" "$expected_err" | cat -A
    echo "--- actual (status $actual_status)"; cat -A "$work/out"; echo "--- stderr"; cat -A "$work/err"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

for program in "$prefix/bin/tarvex" "$vga"; do
  input=$'\nb = 3\nc = b^2\nquit\n'
  check "$program through the stream from another folder" 0 \
    $'>b = 3\n  = 3               \n>c = b^2\n  = 9               \n>quit' "" \
    env TARVEX_DISPLAY=stream "$program"
done

tarvex="$prefix/bin/tarvex"
printf 'a = 2\n  # the square, then one over zero\nb = a^2\nc = 1/0\nd = 4\n' >"$elsewhere/fails.txt"
printf '# no title key: the first line is a command\r\nplot x;x^2;-2,2\r\nover x;-x\r\nc\r\nquit\r\ne = 5\r\n' \
  >"$elsewhere/plot.txt"
input=""
check "a script file runs without a title key" 0 \
  $'>plot x;x^2;-2,2\nScaling axes; please wait.\nScaling: 0.007143 (units per point) for the x-axis and 0.01389 for the y-axis.\nGraph of x^2.\n>over x;-x\nGraph color [(w)hite, (g)rey, (y)ellow, (c)yan)]?   \nGraph of -x.\n>quit' "" \
  "$tarvex" plot.txt
check "a script stops at its first failing command; comment lines count" 1 \
  $'>a = 2\n  = 2               \n>b = a^2\n  = 4               \n>c = 1/0\nError 06: Division by zero.' \
  "fails.txt:4: c = 1/0: Error 06: Division by zero." "$tarvex" fails.txt
printf 'a = 1\nb = 2\nplotx\nd = 4\n' >"$elsewhere/third.txt"
check "an unrecognised command on the third line" 1 \
  $'>a = 1\n  = 1               \n>b = 2\n  = 2               \n>plotx\nError 00: Unrecognized command.' \
  "third.txt:3: plotx: Error 00: Unrecognized command." "$tarvex" third.txt
input=$'# from standard input\na = 6\nstore\nshow #1\nb = 1/\n'
check "- reads the script from standard input" 1 \
  $'>a = 6\n  = 6               \n>store\n6 has been stored as function #1\n>show #1\nExpression 1: 6\n>b = 1/\nError 07: Syntax error in expression.' \
  "-:5: b = 1/: Error 07: Syntax error in expression." "$tarvex" -
input=""
check "a missing script file" 2 "" \
  "tarvex: cannot open missing.txt: No such file or directory" "$tarvex" missing.txt
# store's question when all nine are used takes its answer from the next line
expected=""
for i in 1 2 3 4 5 6 7 8 9; do
  echo "store a=$i"
  expected+=">store a=$i"$'\n'"  = $i               "$'\n'"$i has been stored as function #$i"$'\n'
done >"$elsewhere/store.txt"
printf '%s\n' "store b=10" "2 5" "show #8" >>"$elsewhere/store.txt"
check "store's answer from the script's next line" 0 \
  "$expected>store b=10
  = 10              
Expression space full. To free space, enter the numbers
of the expressions to cancel or just press ENTER to abort. 10 has been stored as function #8
>show #8
Expression 8: 10
>" "" "$tarvex" store.txt
long=$(printf 'a%.0s' $(seq 1 1500))
printf '%s\nb = 1\n' "$long" >"$elsewhere/long.txt"
check "an over-long script line stops the run; the report keeps 1024 characters" 1 \
  ">${long:0:161}"$'\nThe line is longer than 161 characters; it was not run.' \
  "long.txt:1: ${long:0:1024}: The line is longer than 161 characters; it was not run." \
  "$tarvex" long.txt
check "a folder as the script file" 2 "" \
  "tarvex: cannot open /: Is a directory" "$tarvex" /

# The options: usage, version, their short forms, and an unknown option with
# one line naming it and a pointer to the usage on stderr.
check_option() {
  local name=$1 status=$2 stream=$3 pattern=$4
  shift 4
  local actual_status
  "$@" >"$work/out" 2>"$work/err"
  actual_status=$?
  if [ "$actual_status" = "$status" ] && grep -qE "$pattern" "$work/$stream" &&
      [ "$(cat "$work/$([ "$stream" = out ] && echo err || echo out)")" = "" ]; then
    echo "ok: $name"
  else
    echo "FAIL: $name (status $actual_status)"; cat "$work/out" "$work/err"
    failures=$((failures + 1))
  fi
}
check_option "--help" 0 out '^Usage: tarvex .*--version' "$tarvex" --help
check_option "--help names the exit statuses" 0 out '^  3  abnormal termination' "$tarvex" --help
check_option "--help names the front ends' variable" 0 out 'TARVEX_DISPLAY' "$tarvex" --help
check_option "--version" 0 out '^tarvex \(VGA, [a-z0-9 ]+ floating point\) [0-9]' "$tarvex" --version
check_option "--version of the EGA program" 0 out '^tarvexe \(EGA, ' "$prefix/bin/tarvexe" --version
check_option "-h is --help" 0 out '^Usage: tarvex .*-V, --version' "$tarvex" -h
check_option "-V is --version" 0 out '^tarvex \(VGA, ' "$tarvex" -V
for option in -x --frobnicate; do
  "$tarvex" "$option" >"$work/out" 2>"$work/err"
  option_status=$?
  if [ "$option_status" = 2 ] && [ ! -s "$work/out" ] &&
      [ "$(cat "$work/err")" = "tarvex: unknown option $option"$'\n'"Try 'tarvex --help'." ]; then
    echo "ok: unknown option $option: one line and a pointer to --help"
  else
    echo "FAIL: unknown option $option (status $option_status)"; cat "$work/out" "$work/err"
    failures=$((failures + 1))
  fi
done
check_option "two arguments" 2 err "^Try 'tarvex --help'" "$tarvex" a.txt b.txt
finish
