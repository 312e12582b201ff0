#!/usr/bin/env bash
# slide and animate through standard input: a script has no keys for them,
# so each says so in one line without a number and changes nothing (the
# variable, the graph a capture writes); their refusals come first.
set -u
source "$(dirname "$0")/lib/e2e_lib.sh"

needs_keys='slide and animate read keys one at a time: they run in the window, the terminal and the page.'

for program in "$vga" "$ega"; do
  dy=0.04167
  [ "$program" = "$vga" ] && dy=0.02778
  expect_run "$program" "slide and animate: one line saying they need keys" 0 \
    $'\nslide a 0,5\na=2\nplot x;a*sin(x);-10,10,-5,5\ncapture before.csv\nslide a 0,5\nanimate a 0,5,1\nslide b 0,5\nslide a 5,0\ncapture after.csv\nshow a\nquit\n' \
    ">slide a 0,5
No graph has been plotted yet; use 'plot'.>a=2
  = 2               
>plot x;a*sin(x);-10,10,-5,5
Scaling axes; please wait.
Scaling: 0.03571 (units per point) for the x-axis and $dy for the y-axis.
Graph of a*sin(x).
>capture before.csv
Capturing graph to before.csv....
>slide a 0,5
$needs_keys
>animate a 0,5,1
$needs_keys
>slide b 0,5
No curve of the graph uses b other than as the variable it is drawn over.
>slide a 5,0
The range needs x1 less than x2, and a step or a time in seconds above 0 (at most 60 s).
>capture after.csv
Capturing graph to after.csv....
>show a
a = 2               
>quit
"
  if cmp -s "$work/run/before.csv" "$work/run/after.csv"; then
    echo "ok: $(basename "$program"): the graph is as it was"
  else
    echo "FAIL: $(basename "$program"): the graph changed"
    failures=$((failures + 1))
  fi
done
finish
