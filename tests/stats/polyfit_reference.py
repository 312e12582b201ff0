#!/usr/bin/python3
"""Data sets for the comparison of fit_polynomial with an independent solver.

Usage: polyfit_reference.py FOLDER

Writes, for each data set NAME, FOLDER/NAME.txt in the cfit data-file format
(x y weight, 17 significant digits) and FOLDER/NAME.ref with one line per
degree: the degree, the relative tolerance and the coefficients that numpy's
weighted least squares gives, highest power first. Prints the names.
"""

import os
import sys

import numpy


def write_set(folder, name, x, y, w, degrees, tolerance):
    with open(os.path.join(folder, name + ".txt"), "w") as data:
        for xi, yi, wi in zip(x, y, w):
            data.write("%.17g %.17g %.17g\n" % (xi, yi, wi))
    with open(os.path.join(folder, name + ".ref"), "w") as reference:
        for degree in degrees:
            # numpy weighs the residuals, the program their squares.
            c = numpy.polyfit(x, y, degree, w=numpy.sqrt(w))
            reference.write("%d %g %s\n" % (degree, tolerance, " ".join("%.17g" % v for v in c)))
    print(name)


def main():
    folder = sys.argv[1]
    rng = numpy.random.default_rng(20261212)

    # 999 points, no weights: a noisy cubic, every degree.
    x = numpy.linspace(-3, 3, 999)
    y = 0.5 * x**3 - 2 * x**2 + x + 4 + rng.normal(0, 0.5, x.size)
    write_set(folder, "cubic_999", x, y, numpy.ones(x.size), range(1, 10), 1e-10)

    # 999 points at random places with weights from 0.1 to 5: an exponential.
    x = numpy.sort(rng.uniform(0, 10, 999))
    y = numpy.exp(x / 3) + rng.normal(0, 0.2, x.size)
    w = rng.uniform(0.1, 5, x.size)
    write_set(folder, "weighted_exp_999", x, y, w, range(1, 10), 1e-8)

    # 500 points with the integer weights a file often carries, 0 among them.
    x = numpy.linspace(-1, 2, 500)
    y = numpy.sin(3 * x) + rng.normal(0, 0.05, x.size)
    w = rng.integers(0, 4, x.size).astype(float)
    write_set(folder, "integer_weights_500", x, y, w, range(1, 10), 1e-9)

    # Twelve points, the fewest that leave a degree-9 fit a residual.
    x = numpy.arange(12.0)
    y = rng.normal(0, 1, x.size) + x
    write_set(folder, "twelve_points", x, y, numpy.ones(x.size), range(1, 10), 1e-8)

    # Far from the origin the power coefficients are ill conditioned.
    x = numpy.linspace(100, 110, 200)
    y = 0.01 * (x - 105) ** 2 + rng.normal(0, 0.01, x.size)
    write_set(folder, "offset_200", x, y, numpy.ones(x.size), range(1, 5), 1e-6)


if __name__ == "__main__":
    main()
