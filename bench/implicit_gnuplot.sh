#!/usr/bin/env bash
# gnuplot's contour of f = 0 on a grid of the frame's pixels, for
# implicit_bench: prints the processor seconds gnuplot took (its user and
# system time), or nothing when gnuplot cannot be had. gnuplot-nox is
# installed here, for the benchmark alone, when it is missing.
#   bench/implicit_gnuplot.sh 'F(x,y) in gnuplot's syntax' x1 x2 y1 y2 COLUMNS ROWS
set -u
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v gnuplot >/dev/null; then
  "$here/../tools/install_packages.sh" gnuplot-nox >/dev/null 2>&1 || exit 0
  command -v gnuplot >/dev/null || exit 0
fi
TIMEFORMAT='%3U %3S'
{ time gnuplot <<PLOT >/dev/null 2>&1
set table '/dev/null'
set contour base
unset surface
set cntrparam levels discrete 0
set isosamples $6,$7
set samples $6,$7
set xrange [$2:$3]
set yrange [$4:$5]
splot $1
PLOT
} 2>&1 | awk '{ printf "%.3f\n", $1 + $2 }'
