#!/usr/bin/python3
"""The 50 noisy weighted points of 0.5x^3 - 2x^2 + 3x - 1 and numpy's fit of them.

Usage: fit_reference.py FILE

Writes FILE in fit's data format ("x,y,weight" with a header line, 17
significant digits), x from -3 to 4, integer weights 1 to 5 and noise of
standard deviation 0.3 / sqrt(weight), from a fixed seed. Prints, from x^0
up, each coefficient of numpy.polyfit(x, y, 3, w=sqrt(w), cov=True) and its
standard error (numpy's covariance is scaled by the weighted RSS / (n - 4)),
one pair a line.
"""

import sys

import numpy


def main():
    rng = numpy.random.default_rng(30)
    x = numpy.linspace(-3, 4, 50)
    w = rng.integers(1, 6, x.size).astype(float)
    y = 0.5 * x**3 - 2 * x**2 + 3 * x - 1 + rng.normal(0, 0.3, x.size) / numpy.sqrt(w)
    with open(sys.argv[1], "w") as data:
        data.write("x,y,weight\n")
        for xi, yi, wi in zip(x, y, w):
            data.write("%.17g,%.17g,%.17g\n" % (xi, yi, wi))
    # numpy weighs the residuals, fit their squares.
    c, cov = numpy.polyfit(x, y, 3, w=numpy.sqrt(w), cov=True)
    errors = numpy.sqrt(numpy.diag(cov))
    for value, error in zip(c[::-1], errors[::-1]):
        print("%.17g %.17g" % (value, error))


if __name__ == "__main__":
    main()
