#!/usr/bin/env python3
"""How soon Escape stops a long question: in a pty (a plain terminal), with
a curve of 100,000 terms and a line over it on the graph, each of describe,
roots, extrema, integrate and intersect is stopped by Escape at several
moments of its work; printed per question are the median and the longest
time from Escape to "Interrupted." on the terminal, and the longest
processor time the program spent from Escape to the prompt. The stop is due
within 100 ms. An Escape alone is known as such when nothing follows it for
one look at the keys, 20 ms later.

    bench/question_stop_bench.py [PROGRAM] [--runs N]

PROGRAM is the VGA program (default build/tarvex). Python with PIL and
numpy is needed (the pty harness of the end-to-end tests)."""

import argparse
import os
import statistics
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "e2e", "lib"))
from fake_terminal import end_session, escape_during  # noqa: E402
from question_stop_check import QUESTIONS, heavy_graph  # noqa: E402

parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
parser.add_argument("program", nargs="?", default=os.path.join(here, "..", "build", "tarvex"))
parser.add_argument("--runs", type=int, default=6)
arguments = parser.parse_args()

program = os.path.abspath(arguments.program)
title = os.path.join(here, "..", "data", "tarvex.cde")
terminal = heavy_graph(program, title)
print(f"{'question':<10} {'median ms':>9} {'longest ms':>10} {'processor ms':>12}  (runs)")
worst = 0.0
for question in QUESTIONS:
    waits, used = [], []
    for run in range(arguments.runs):
        after = 0.05 + 0.95 * run / max(arguments.runs - 1, 1)  # from 50 ms into it to 1 s
        seconds, processor, _ = escape_during(terminal, question, after)
        if seconds is None:
            print(f"{question}: ended before Escape stopped it ({after:.2f} s in)")
            continue
        waits.append(seconds * 1000)
        used.append(processor * 1000)
    if waits:
        worst = max(worst, max(waits))
        print(f"{question:<10} {statistics.median(waits):9.1f} {max(waits):10.1f} "
              f"{max(used):12.1f}  ({len(waits)})")
end_session(terminal)
print(f"longest stop: {worst:.1f} ms (due within 100 ms)")
