#!/usr/bin/env bash
# Assignments, store, show and print driven through standard input: the exact
# dialogue of each (the boxes of show reach only the screen), the full-space
# dialogue with its answers, and the printer file byte for byte.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

# expect_printer_file NAME EXPECTED: the printer file of the last run.
expect_printer_file() {
  local name=$1 expected=$2 actual
  actual=$(cat "$work/run/tarvex.prn"; echo end)
  if [ "$actual" != "${expected}end" ]; then
    echo "FAIL: $name: printer file"
    echo "--- expected"; printf '%s' "$expected" | cat -A
    echo "--- actual"; printf '%s' "${actual%end}" | cat -A
    failures=$((failures + 1))
  else
    echo "ok: $name: printer file"
  fi
}

listing=$'1: 2*x\n2: x^2\n3: \n4: \n5: \n6: \n7: \n8: \n9: \n\n\n\n\n\n'
listing+=$' a: 6                     n: 0               \n'
listing+=$' b: 9                     o: 0               \n'
for pair in "c p" "d q" "e r" "f s" "g t" "h u" "i v" "j w"; do
  read -r left right <<< "$pair"
  listing+=" $left: 0                     $right: 0               "$'\n'
done
listing+=$' k: 0                     x: 3               \n'
listing+=$' l: 0                     y: 0               \n'
listing+=$' m: 0                     z: 0               \n'

prompt=$'Expression space full. To free space, enter the numbers\nof the expressions to cancel or just press ENTER to abort. '

# Nine functions stored with 'store f=x+n'; the dialogue of each store is
# the assignment's value and the stored message.
fill_input=""
fill_output=""
for n in 1 2 3 4 5 6 7 8 9; do
  fill_input+="store f=x+$n"$'\n'
  fill_output+=">store f=x+$n"$'\n'"  = $(printf '%-16s' "$n")"$'\n'"x+$n has been stored as function #$n"$'\n'
done

unset TARVEX_PRINTER
for program in "$vga" "$ega"; do
  expect_run "$program" "store, show and print" 0 \
    $'\nx = 3\na = 2*x\nstore\nshow #1\nshow #2\nshow a\nshow a  \nshow al\nshow #0\nshow\nshow #all\nshow all\nshow plot\nstore b = x^2\nstore 5\nstore b=x^2\nSHOW #ALL\nprint\nquit\n' \
    $'>x = 3\n  = 3               \n>a = 2*x\n  = 6               \n>store\n2*x has been stored as function #1\n>show #1\nExpression 1: 2*x\n>show #2\nExpression 2: \n>show a\na = 6               \n>show a  \na = 6               \n>show al\nError 01: Syntax error in command.\n>show #0\nError 01: Syntax error in command.\n>show\nError 01: Syntax error in command.\n>show #all\n>show all\n>show plot\nNo graph has been plotted yet; use \'plot\'.>store b = x^2\n>store 5\n>store b=x^2\n  = 9               \nx^2 has been stored as function #2\n>SHOW #ALL\n>print\n>quit\n'
  expect_printer_file "$(basename "$program"): print" "$listing"

  expect_run "$program" "store with nothing to store" 0 \
    $'\nstore\nquit\n' \
    $'>store\nThere is no expression to store; assign or plot one first.\n>quit\n'

  expect_run "$program" "full-space dialogue" 0 \
    $'\n'"$fill_input"$'g = x*10\nstore\n2 5\nshow #7\nshow #8\nstore\nstore\n\nstore\n3x\nshow #3\nstore\n  \nshow #9\nstore\n3\nquit\n' \
    "$fill_output"$'>g = x*10\n  = 0               \n>store\n'"$prompt"$'x*10 has been stored as function #8\n>show #7\nExpression 7: x+9\n>show #8\nExpression 8: x*10\n>store\nx*10 has been stored as function #9\n>store\n'"$prompt"$'\n>store\n'"$prompt"$'Error 10: Undefined user expression.\n>show #3\nExpression 3: \n>store\n'"$prompt"$'x*10 has been stored as function #9\n>show #9\nExpression 9: x*10\n>store\n'"$prompt"$'x*10 has been stored as function #9\n>quit\n'
done
finish
