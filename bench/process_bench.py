#!/usr/bin/env python3
"""Whole runs of the program beside gnuplot, each started afresh as a person
would start it: a sum of a million terms, starting up to quit, and the heavy
plot of a 1000-term sum captured to a PNG (gnuplot plotting as many points
into a PNG of its own). Runs of the two take turns, so the machine's noise
falls on both alike; printed are the median processor time of each (user
and system) and the median of the ratios of the pairs (below 1: the program
is faster).

    bench/process_bench.py [PROGRAM] [--pairs N]

PROGRAM is the VGA program (default build/tarvex); it runs with the stream
front end in a scratch folder holding its title file."""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile

JOBS = [
    # name, the program's input (an empty line past the title first), what
    # its answer holds, gnuplot's arguments
    ("sum of 10^6 terms", "\ns = [k=1,1000000,,1/k^2]\nquit\n", "= 1.64493307",
     ["-e", "print sum [k=1:1000000] 1.0/k**2"]),
    ("start-up to quit", "\nquit\n", ">quit", ["-e", "print 1"]),
    ("heavy plot to PNG", "\nplot x;[k=1,1000,,sin(k*x)/k];-10,10\ncapture plot.png\nquit\n",
     ">quit", ["-e", "set terminal png size 640,350; set output 'plot.png'; set samples 640; "
                     "plot [-10:10] sum [k=1:1000] sin(k*x)/k"]),
]


def processor_time():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(command, stdin_text, folder, environment):
    start = processor_time()
    result = subprocess.run(command, input=stdin_text.encode(), cwd=folder, env=environment,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    elapsed = processor_time() - start
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed ({result.returncode}): {result.stderr.decode()}")
    return elapsed, result.stdout.decode()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", default="build/tarvex")
    parser.add_argument("--pairs", type=int, default=21)
    arguments = parser.parse_args()
    program = os.path.abspath(arguments.program)
    gnuplot = shutil.which("gnuplot")
    if gnuplot is None:
        sys.exit("gnuplot is not installed (Debian: gnuplot-nox)")
    title = os.path.join(os.path.dirname(program), "tarvex.cde")
    environment = dict(os.environ, TARVEX_DISPLAY="stream")
    with tempfile.TemporaryDirectory() as folder:
        if os.path.exists(title):
            shutil.copy(title, folder)
        print(f"{'job':20} {'tarvex ms':>10} {'gnuplot ms':>11} {'ratio':>7}")
        for name, text, answer, gnuplot_arguments in JOBS:
            ours, theirs, ratios = [], [], []
            for pair in range(arguments.pairs):
                runs = [("ours", [program], text), ("theirs", [gnuplot] + gnuplot_arguments, "")]
                if pair % 2:
                    runs.reverse()
                times = {}
                for who, command, stdin_text in runs:
                    times[who], output = timed(command, stdin_text, folder, environment)
                    if who == "ours" and answer not in output:
                        sys.exit(f"{name}: no '{answer}' in {output!r}")
                ours.append(times["ours"])
                theirs.append(times["theirs"])
                ratios.append(times["ours"] / times["theirs"])
            print(f"{name:20} {statistics.median(ours) * 1e3:10.2f} "
                  f"{statistics.median(theirs) * 1e3:11.2f} {statistics.median(ratios):7.3f}")


if __name__ == "__main__":
    main()
