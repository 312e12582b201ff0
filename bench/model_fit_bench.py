#!/usr/bin/env python3
"""scipy's least_squares on one NIST nonlinear set from one start, for
bench/model_fit_bench: prints the lowest LRE over the parameters and the
processor seconds of one fit (the best of several runs).
    model_fit_bench.py FILE START(1|2) RUNS"""
import math, re, sys, time

import numpy
from scipy.optimize import least_squares

path, start, runs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
text = open(path).read()
model = re.search(r"^# model \(program syntax[^)]*\): (.*)$", text, re.M).group(1)
starts = [float(v) for v in re.findall(r"b\d+ = (\S+)", re.search(r"^# start%d (.*)$" % start, text, re.M).group(1))]
certified = [float(v) for v in re.findall(r"^# certified b\d+ = (\S+)", text, re.M)]
data = numpy.array([[float(v) for v in line.split()] for line in text.splitlines() if line and line[0] != "#"])
x, y = data[:, 0], data[:, 1]
expression = model.replace("^", "**")
names = "abcdefghi"[:len(starts)]
function = eval("lambda p, x: (lambda %s: %s)(*p)" % (",".join(names), expression),
                {"exp": numpy.exp, "sin": numpy.sin, "cos": numpy.cos, "atan": numpy.arctan})

def residuals(p):
    return function(p, x) - y

best, result = 1e9, None
for _ in range(runs):
    began = time.process_time()
    result = least_squares(residuals, starts, method="lm", xtol=1e-15, ftol=1e-15, gtol=1e-15,
                           max_nfev=100000)
    best = min(best, time.process_time() - began)

def lre(computed, c):
    if computed == c:
        return 10.5
    error = abs(computed - c) / abs(c) if c != 0 else abs(computed)
    return max(0.0, min(10.5, -math.log10(error))) if error > 0 else 10.5

print("%.2f %.6g" % (min(lre(v, c) for v, c in zip(result.x, certified)), best))
