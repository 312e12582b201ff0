#!/usr/bin/env bash
# The command loop and start-up driven through standard input: exact output
# and exit status for the title key, empty lines, unrecognised words, quit,
# end of input, an over-long line and a missing title file.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

for program in "$vga" "$ega"; do
  expect_run "$program" "loop basics" 0 \
    $'\n\nplotx\n  \nquit now\n' \
    $'>\n>plotx\nError 00: Unrecognized command.\n>  \n>quit now\n'
  expect_run "$program" "end of input ends as quit" 0 \
    $'\n\n' \
    $'>\n>'
  expect_run "$program" "carriage return before the line end" 0 \
    $'\r\nstored\r\nquit\r\n' \
    $'>stored\nError 00: Unrecognized command.\n>quit\n'
  long=$(printf 'a%.0s' $(seq 1 170))
  expect_run "$program" "an over-long line is refused whole" 0 \
    $'\n'"$long"$'\nquit\n' \
    ">${long:0:161}"$'\nThe line is longer than 161 characters; it was not run.\n>quit\n'
  expect_run_without_title "$program" "missing title file" 1 \
    $'x\nquit\n' \
    $'The file tarvex.cde must be on the current path. Press any key to exit...\n'
done
finish
