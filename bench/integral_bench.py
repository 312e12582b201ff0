#!/usr/bin/env python3
"""scipy's quad on one integrand, for bench/integral_bench: prints the value,
the error quad claims and the processor seconds of one call (the best of
several runs).
    integral_bench.py EXPRESSION A B RUNS
EXPRESSION is in the program's syntax, in x; sums are given to Python as
its own expression after a '|' (the program's form before it is ignored)."""
import sys, time, warnings

import numpy
from scipy.integrate import quad

text, a, b, runs = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
expression = text.split("|")[-1].replace("^", "**")
names = {name: getattr(numpy, name) for name in ("sin", "cos", "tan", "exp", "sqrt", "cosh", "log")}
names["abs"] = abs
function = eval("lambda x: " + expression, names)

best, result = 1e9, None
with warnings.catch_warnings():
    warnings.simplefilter("ignore")  # quad's own warnings: its estimate is what it gives
    for _ in range(runs):
        began = time.process_time()
        result = quad(function, a, b)
        best = min(best, time.process_time() - began)
print("%.17g %.3g %.6g" % (result[0], result[1], best))
