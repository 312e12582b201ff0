#!/usr/bin/env bash
# The calculator driven through standard input: assignments print exactly
# the values and messages of the expression language, and no input, however
# malformed, stops the program.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

# pairs of an input line and what the program answers after echoing it
script=(
  "a = 2*sin(:p/4)"      "  = 1.41421356      "
  "A = 1 + 2"            "  = 3               "
  "b=a*2"                "  = 6               "
  "x = 2+3*4"            "  = 14              "
  "x = 2^3^2"            "  = 64              "
  "x = -2^2"             "  = -4              "
  "x = 2^-1"             "  = 0.5             "
  "x = 8/2^2*2"          "  = 4               "
  "x = 1/-2*3"           "  = -1.5            "
  "x = -7 div 2"         "  = -4              "
  "x = -7 mod 2"         "  = -1              "
  "x = 3.7!"             "  = 6               "
  "x = -1!"              "  = -1              "
  "x = :p"               "  = 3.14159265      "
  "x = p"                "  = 0               "
  "x = 1e10*3"           "  = 3e+010          "
  "x = 1/3e7"            "  = 3.33333333e-008 "
  "x = [i=1,10,,i]"      "  = 55              "
  "y = i"                "  = 11              "
  "x = {i=1,5,,i}"       "  = 120             "
  "x = [i=1,2,0.5,i]"    "  = 4.5             "
  "x = [k=1,3,,1/k]+1"   "  = 2.83333333      "
  "x = [i=2,2*i,,i]"     "  = 9               "
  "x = 1/0"              "Error 06: Division by zero."
  "x = 5 mod 0.5"        "Error 06: Division by zero."
  "x = ln(0)"            "Error 05: A number approaching +/-infinity was encountered."
  "x = ln(-1)"           "Error 03: The argument of log is out of its domain."
  "x = log(-1)"          "Error 03: The argument of log10 is out of its domain."
  "x = (-8)^(1/3)"       "Error 03: The argument of pow is out of its domain."
  "x = sqrt(-4)"         "Error 03: The argument of sqrt is out of its domain."
  "x = (-1)!"            "Error 03: The argument of the factorial function is out of its domain."
  "x = exp(1000)"        "Error 02: Number too large or small to process."
  "x = 171!"             "Error 02: Number too large or small to process."
  "x = 1e999"            "Error 02: Number too large or small to process."
  "x = sin(1e17)"        "Error 04: The argument to sin is too large."
  "x = #3"               "Error 10: Undefined user expression."
  "x = #0"               "Error 10: Undefined user expression."
  "x = 2e"               "Error 07: Syntax error in expression."
  "x = ((x)"             "Error 07: Syntax error in expression."
  "x = :(2*p)"           "Error 07: Syntax error in expression."
  "x = [ i=1,10,,i]"     "Error 09: Syntax error in sequence summation or product."
  "x = [i=1,10,0,i]"     "Error 09: Syntax error in sequence summation or product."
  "x = [i=1,1e15,,i]"    "The sum has 1e+015 terms: at most 1,000,000,000 can be run."
  "x = [i=1,1e9,1e-9,i]" "Error 09: Syntax error in sequence summation or product."  # a step lost to rounding
  "s = [k=1,100000000,,1/k]" "  = 18.9978964      "
  "y = 1+x+x^2/2+x^3/6+x^4/24+x^5/120+x^6/720+x^7/5040+x^8/40320" "  = 3692.19129      "
  "w = [k=1,10,,k+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1]" "  = 385             "
  "x = [i=1,3,,]"        "Error 07: Syntax error in expression."
  "x = [i=1/0,3,,i]"     "Error 06: Division by zero."
  "y = i"                "  = 0               "
  "x = x (+) y"          "Error 92: Unexpected error. Please contact the author immediately"$'\n'"using the address or number listed in the documentation."
  "z = x"                "  = 9               "  # x kept its value through every failure
  "a ="                  "Error 00: Unrecognized command."
  "1 + 2"                "Error 00: Unrecognized command."
  "ab = 1"               "Error 00: Unrecognized command."
)
input=$'\n'
expected=""
for ((k = 0; k < ${#script[@]}; k += 2)); do
  input+="${script[k]}"$'\n'
  expected+=">${script[k]}"$'\n'"${script[k + 1]}"$'\n'
done
input+=$'quit\n'
expected+=$'>quit\n'

# The operators of typeset text (a minus sign, the multiplication and
# division signs, the fraction slash) are read as the operators they mean;
# any other character outside the language is refused, never skipped.
typeset_input=$'\nx = 2\xe2\x88\x923\nx = 2\xc3\x973\nx = 3\xe2\x81\x844\nx = 6\xc3\xb74\nx = 2\xe2\x82\xac3\nquit\n'
typeset_expected=$'>x = 2-3\n  = -1              \n>x = 2*3\n  = 6               \n>x = 3/4\n  = 0.75            \n'
typeset_expected+=$'>x = 6/4\n  = 1.5             \n>x = 2\xe2\x82\xac3\nError 07: Syntax error in expression.\n>quit\n'

long="x = 1$(printf ' %.0s' $(seq 1 80))"
for program in "$vga" "$ega"; do
  expect_run "$program" "assignments and their messages" 0 "$input" "$expected"
  expect_run "$program" "operators of typeset text read as the operators" 0 "$typeset_input" \
    "$typeset_expected"
  expect_run "$program" "an expression longer than a slot holds" 0 \
    $'\n'"$long"$'\nx\nquit\n' \
    ">$long"$'\nThe expression is too long: at most 79 characters.\n>x\nError 00: Unrecognized command.\n>quit\n'
done
finish
