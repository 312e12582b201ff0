#!/usr/bin/env python3
"""The pixels of `implicit` checked against mpmath at 50 digits.

Usage: implicit_check.py PROGRAM FOLDER

For each case the program draws the relation and captures it as CSV (a row
per pixel that is not dark, with its class and square). Each claim is then
checked with mpmath's interval arithmetic, independently of the program:
a lit pixel must hold a zero (an exact zero at a point, or both signs of f
inside a square on which f is continuous, found by a search that skips
the squares whose enclosure cannot give the sign still missing); a dark
pixel must have an enclosure that excludes 0 and the relation, a shaded one
an enclosure that excludes 0 and holds the relation, over the pixel's
square or over all the parts of a subdivision of it. A dark or shaded pixel
that holds a zero is wrongly dark; one that cannot be confirmed is counted
too. Blocks of pixels with one claim are confirmed whole where one
enclosure suffices, so only the pixels near the curve are examined one by
one. Undecided pixels may be at most 1 % of the frame.
"""
import csv
import math
import os
import subprocess
import sys
import time

from mpmath import iv, mp, mpf

mp.dps = 50
iv.dps = 50


class Undefined(Exception):
    """f is not defined (or not continuous) somewhere in the argument."""


class Points:
    """Arithmetic at points, 50 digits."""
    sin = staticmethod(mp.sin)

    @staticmethod
    def inverse(v):
        if v == 0:
            raise Undefined()
        return 1 / v


class Intervals:
    """Arithmetic over intervals, outward rounded at 50 digits; `continuous`
    is cleared where a step may be undefined, the values then enclosing
    those where it is defined."""
    sin = staticmethod(iv.sin)

    def __init__(self):
        self.continuous = True

    def inverse(self, v):
        if v.a <= 0 <= v.b:
            self.continuous = False
            return iv.mpf(["-inf", "inf"])
        return 1 / v


# name, the relation as typed, the ranges, f = left - right over the same
# doubles, the relation's sign test
CASES = [
    ("circle", "x^2+y^2=1", (-2, 2, -1.5, 1.5), lambda x, y, m: x**2 + y**2 - 1, "="),
    ("folium", "x^3+y^3=3*x*y", (-3, 3, -3, 3), lambda x, y, m: x**3 + y**3 - 3 * x * y, "="),
    ("diamond", "abs(x)+abs(y)=5", (-8, 8, -6, 6), lambda x, y, m: abs(x) + abs(y) - 5, "="),
    ("whole plane", "0*(2*x+y) = 3*0", (-5, 5, -5, 5),
     lambda x, y, m: 0 * (2 * x + y) - 3 * 0, "="),
    ("sin(1/x) near 0", "y=sin(1/x)", (-0.5, 0.5, -1.5, 1.5),
     lambda x, y, m: y - m.sin(m.inverse(x)), "="),
    ("thin ellipse", "x^2+(y/0.0001)^2=1", (-2, 2, -1.5, 1.5),
     lambda x, y, m: x**2 + (y / mpf(0.0001))**2 - 1, "="),
    ("disc", "x^2+y^2<1", (-2, 2, -1.5, 1.5), lambda x, y, m: x**2 + y**2 - 1, "<"),
]

SUBDIVISIONS = 6  # quarterings of a pixel's square the check may take
FRAME_WIDTH = 560  # point columns of the frame in both variants


def holds(relation, sign):
    return {"=": sign == 0, "<": sign < 0, "<=": sign <= 0, ">": sign > 0, ">=": sign >= 0}[relation]


class Case:
    def __init__(self, f, relation):
        self.f = f
        self.relation = relation

    def over(self, s):
        """f's enclosure over square s = (x0, x1, y0, y1) where it is defined,
        and whether it is defined and continuous throughout."""
        m = Intervals()
        e = self.f(iv.mpf([s[0], s[1]]), iv.mpf([s[2], s[3]]), m)
        return e, m.continuous

    def sign_at(self, x, y):
        try:
            v = self.f(mpf(x), mpf(y), Points)
        except Undefined:
            return None
        return (v > 0) - (v < 0)

    def witness(self, s, depth=SUBDIVISIONS):
        """Whether s provably holds a zero of f."""
        e, continuous = self.over(s)
        if e.a > 0 or e.b < 0:
            return False
        if not continuous:
            return depth > 0 and any(self.witness(q, depth - 1) for q in quarters(s))
        if e.a == 0 and e.b == 0:
            return True  # zero everywhere
        signs = set()
        stack = [(s, 0)]
        while stack:
            t, d = stack.pop()
            for x, y in ((t[0], t[2]), (t[1], t[2]), (t[0], t[3]), (t[1], t[3]),
                         ((t[0] + t[1]) / 2, (t[2] + t[3]) / 2)):
                sign = self.sign_at(x, y)
                if sign == 0:
                    return True
                if sign is not None:
                    signs.add(sign)
            if len(signs) == 2:
                return True
            if d == depth:
                continue
            for q in quarters(t):
                r, _ = self.over(q)
                if (-1 not in signs and r.a <= 0) or (1 not in signs and r.b >= 0):
                    stack.append((q, d + 1))
        return False

    def excluded(self, s, claim, depth):
        """Whether the claim "dark" or "shaded" is proven for s: no zero of
        f, and the relation false (dark) or true (shaded) throughout."""
        e, continuous = self.over(s)
        if e.a > 0 or e.b < 0:
            # shaded also needs f defined throughout, to hold somewhere
            return holds(self.relation, 1 if e.a > 0 else -1) == (claim == "shaded") and (
                continuous or claim == "dark")
        return depth > 0 and all(self.excluded(q, claim, depth - 1) for q in quarters(s))


def quarters(s):
    xm = (mpf(s[0]) + s[1]) / 2
    ym = (mpf(s[2]) + s[3]) / 2
    return [(s[0], xm, s[2], ym), (xm, s[1], s[2], ym), (s[0], xm, ym, s[3]), (xm, s[1], ym, s[3])]


def run_case(program, folder, text, ranges):
    """The program's classes: {(column, row): (class, square)} and the frame's
    edges as the program's formula gives them."""
    name = os.path.join(folder, "implicit.csv")
    if os.path.exists(name):
        os.remove(name)
    lines = ["", f"implicit {text};{','.join(str(r) for r in ranges)}", "capture implicit.csv", "quit"]
    result = subprocess.run([program], input="\n".join(lines) + "\n", cwd=folder,
                            capture_output=True, text=True, timeout=120,
                            env=dict(os.environ, TARVEX_DISPLAY="stream"))
    if not os.path.exists(name):
        print(result.stdout + result.stderr)
        return []
    with open(name, newline="") as table:
        rows = [row for row in csv.DictReader(table) if row["curve"] == text]
    return rows


def check(program, folder, name, text, ranges, f, relation):
    started = time.process_time()
    rows = run_case(program, folder, text, ranges)
    if not rows:
        return f"FAIL: {name}: no pixel listed"
    x_min, x_max, y_min, y_max = (float(r) for r in ranges)
    first = rows[0]
    height = round((y_max - y_min) / (float(first["y_high"]) - float(first["y_low"])))
    # the squares' edges as the program places them: centred on the frame's points
    x_per, x_centre = (x_max - x_min) / FRAME_WIDTH, (x_max - x_min) / 2 + x_min
    y_per, y_centre = (y_max - y_min) / height, (y_max - y_min) / 2 + y_min
    x_edge = [x_centre + (c - 0.5) * x_per for c in range(-FRAME_WIDTH // 2, FRAME_WIDTH // 2 + 2)]
    y_edge = [y_centre - (r - 0.5) * y_per for r in range(-(height // 2 - 1), height // 2 + 2)]
    columns, rows_count = len(x_edge) - 1, len(y_edge) - 1
    claims = [["dark"] * columns for _ in range(rows_count)]
    squares = {}
    for row in rows:
        x_low, x_high = float(row["x_low"]), float(row["x_high"])
        y_low, y_high = float(row["y_low"]), float(row["y_high"])
        i = round((x_low - x_edge[0]) / x_per)
        j = round((y_edge[0] - y_high) / y_per)
        claims[j][i] = row["class"]
        squares[(i, j)] = (x_low, x_high, y_low, y_high)

    def square(i, j):
        if (i, j) in squares:
            return squares[(i, j)]
        # a dark pixel: a few units in the last place wider, for the rounding
        # of the x87 programs' edges
        widen = lambda v: 4 * math.ulp(v)
        return (x_edge[i] - widen(x_edge[i]), x_edge[i + 1] + widen(x_edge[i + 1]),
                y_edge[j + 1] - widen(y_edge[j + 1]), y_edge[j] + widen(y_edge[j]))

    # counts of each claim over the rectangle (0, 0) .. (i, j), for whole blocks
    kinds = ("dark", "lit", "shaded", "undecided")
    total = {k: [[0] * (columns + 1) for _ in range(rows_count + 1)] for k in kinds}
    for j in range(rows_count):
        for k in kinds:
            above, here = total[k][j], total[k][j + 1]
            running = 0
            for i in range(columns):
                running += claims[j][i] == k
                here[i + 1] = above[i + 1] + running

    def count(k, i0, i1, j0, j1):
        t = total[k]
        return t[j1][i1] - t[j0][i1] - t[j1][i0] + t[j0][i0]

    case = Case(f, relation)
    found = {"wrongly lit": 0, "wrongly dark": 0, "unconfirmed": 0}

    def check_pixel(i, j):
        claim, s = claims[j][i], square(i, j)
        if claim == "lit":
            found["wrongly lit"] += not case.witness(s)
        elif claim in ("dark", "shaded") and not case.excluded(s, claim, SUBDIVISIONS):
            found["wrongly dark" if case.witness(s) else "unconfirmed"] += 1

    def check_block(i0, i1, j0, j1):
        size = (i1 - i0) * (j1 - j0)
        s = (x_edge[i0], x_edge[i1], y_edge[j1], y_edge[j0])
        for claim in ("dark", "shaded"):
            if count(claim, i0, i1, j0, j1) == size and case.excluded(s, claim, 0):
                return
        if count("lit", i0, i1, j0, j1) == size:
            e, continuous = case.over(s)
            if continuous and e.a == 0 and e.b == 0:
                return  # every point is a zero
        if size == 1:
            return check_pixel(i0, j0)
        if i1 - i0 >= j1 - j0:
            middle = (i0 + i1) // 2
            check_block(i0, middle, j0, j1)
            check_block(middle, i1, j0, j1)
        else:
            middle = (j0 + j1) // 2
            check_block(i0, i1, j0, middle)
            check_block(i0, i1, middle, j1)

    check_block(0, columns, 0, rows_count)
    undecided = count("undecided", 0, columns, 0, rows_count)
    lit = count("lit", 0, columns, 0, rows_count)
    share = undecided / (columns * rows_count)
    passed = not any(found.values()) and share <= 0.01 and lit > 0
    seconds = time.process_time() - started
    return (f"{'ok' if passed else 'FAIL'}: {name} ({columns} x {rows_count}): {lit} lit, "
            f"{found['wrongly lit']} wrongly lit, {found['wrongly dark']} wrongly dark or shaded, "
            f"{found['unconfirmed']} unconfirmed, {undecided} undecided ({100 * share:.3f} %); "
            f"checked in {seconds:.1f} s")


def main():
    program, folder = sys.argv[1], sys.argv[2]
    failures = 0
    for name, text, ranges, f, relation in CASES:
        line = check(program, folder, name, text, ranges, f, relation)
        print(line)
        failures += line.startswith("FAIL")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
