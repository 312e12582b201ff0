#!/usr/bin/env python3
"""Checks the captures of one graph (sin(x) in white, cos(x) in yellow over
x from -10 to 10, y from -1 to 1) made in a folder as g.svg, g.pdf and g.csv,
with the SVG rendered there as svg.png and the PDF as pdf.png at the same
size.

The SVG is a figure: it parses, everything drawn lies inside the page, the
curves are cut by the frame's clip path and lie inside it, the horizontal
axis is one black line at y = 0, the grid light grey at ticks of 1, 2 or 5
times a power of ten, whose labels are written as people write numbers,
the legend names both curves, there is no scale note. Rendered, each curve runs through every pixel column of the
frame (the troughs at -1 are whole) where its formula puts it. The PDF
renders as the SVG. The CSV is one table of the trace's points on the range.

Arguments: FOLDER. Prints what failed; exit status 1 when anything did.
"""
import csv
import math
import sys
import xml.etree.ElementTree as ElementTree

import numpy
from PIL import Image

folder = sys.argv[1]
failed = []


def check(name, passed, detail=""):
    if not passed:
        failed.append(name + (": " + detail if detail else ""))


ns = "{http://www.w3.org/2000/svg}"
svg = ElementTree.parse(f"{folder}/g.svg").getroot()
_, _, page_width, page_height = (float(v) for v in svg.get("viewBox").split())
font_size = max(float(g.get("font-size")) for g in svg.iter(ns + "g") if g.get("font-size"))


def points_of(polyline):
    return [tuple(float(v) for v in pair.split(",")) for pair in polyline.get("points").split()]


def text_box(text):
    """The box a monospace text takes: x0, y0, x1, y1."""
    width = 0.6 * font_size * len(text.text or "")
    x, y = float(text.get("x")), float(text.get("y"))
    anchor = text.get("text-anchor", "start")
    x0 = x - (width / 2 if anchor == "middle" else width if anchor == "end" else 0)
    return x0, y - 0.8 * font_size, x0 + width, y + 0.25 * font_size


def inside(x, y, box, slack=1e-3):
    return box[0] - slack <= x <= box[2] + slack and box[1] - slack <= y <= box[3] + slack


page = (0, 0, page_width, page_height)
outside = []
for polyline in svg.iter(ns + "polyline"):
    outside += [p for p in points_of(polyline) if not inside(*p, page)]
for circle in svg.iter(ns + "circle"):
    cx, cy, r = (float(circle.get(a)) for a in ("cx", "cy", "r"))
    if not (inside(cx - r, cy - r, page) and inside(cx + r, cy + r, page)):
        outside.append((cx, cy))
for text in svg.iter(ns + "text"):
    x0, y0, x1, y1 = text_box(text)
    if not (inside(x0, y0, page) and inside(x1, y1, page)):
        outside.append(text.text)
check("everything inside the page", not outside, str(outside[:5]))

# The clip path is the frame; the curves are drawn in its group and inside it.
clip = svg.find(f".//{ns}clipPath/{ns}rect")
frame = (float(clip.get("x")), float(clip.get("y")),
         float(clip.get("x")) + float(clip.get("width")),
         float(clip.get("y")) + float(clip.get("height")))
clipped = [g for g in svg.iter(ns + "g") if g.get("clip-path")]
curves = [g for c in clipped for g in c.iter(ns + "g") if g.get("class") == "curve"]
titles = [g.find(ns + "title").text for g in curves]
check("both curves in the clipped group", titles == ["sin(x)", "cos(x)"], str(titles))
curve_points = [p for g in curves for line in g.iter(ns + "polyline") for p in points_of(line)]
check("the curves lie inside the frame", all(inside(*p, frame) for p in curve_points))
check("no disc without data", not list(svg.iter(ns + "circle")))

# The horizontal axis at y = 0 (the frame's middle): one black line; the
# grid's rows light grey at the ticks -0.5 and 0.5 (and 0, under the axis).
middle = (frame[1] + frame[3]) / 2
horizontal = []
for line in svg.iter(ns + "polyline"):
    points = points_of(line)
    across = abs(min(p[0] for p in points) - frame[0]) < 1e-2 and abs(max(p[0] for p in points) - frame[2]) < 1e-2
    if len(points) == 2 and points[0][1] == points[1][1] and across:  # not a legend's sample
        horizontal.append((points[0][1], line.get("stroke")))
axes = [y for y, colour in horizontal if colour == "#000000"]
check("one black axis at y = 0", len(axes) == 1 and abs(axes[0] - middle) < 1e-2, str(axes))
grid_rows = sorted(y for y, colour in horizontal if colour == "#cccccc")
quarter = (frame[3] - frame[1]) / 4
check("grey grid rows at -0.5, 0 and 0.5",
      len(grid_rows) == 3 and all(abs(y - (middle + k * quarter)) < 0.02 * quarter
                                  for y, k in zip(grid_rows, (-1, 0, 1))), str(grid_rows))

texts = [t.text for t in svg.iter(ns + "text")]
for label in ("-10", "-5", "0", "5", "10", "0.5", "0.0", "-0.5"):
    check("label " + label, label in texts, str(texts))
check("no label ends in a point", not any(t.endswith(".") for t in texts), str(texts))
check("legend names the curves", "sin(x)" in texts and "cos(x)" in texts, str(texts))
check("no scale note", not any("Scaling" in t for t in texts))


def rgb(path, size=None):
    image = Image.open(path).convert("RGB")
    if size is not None and image.size != size:
        image = image.resize(size, Image.NEAREST)
    return numpy.asarray(image).astype(int)


def curve_masks(picture):
    """Black (the white curve in print) and brown (the yellow one) pixels."""
    r, g, b = picture[..., 0], picture[..., 1], picture[..., 2]
    black = (r < 110) & (g < 110) & (b < 110)
    brown = (r > 130) & (g > 60) & (g < 140) & (b < 50)
    return black, brown


rendered = rgb(f"{folder}/svg.png")
height, width = rendered.shape[:2]
scale = width / page_width
left, top, right, bottom = (v * scale for v in frame)
black, brown = curve_masks(rendered)
either = black | brown  # where the curves cross, the one drawn later covers the other
for (name, function), mask in zip((("sin(x)", math.sin), ("cos(x)", math.cos)), (black, brown)):
    missing = []
    for column in range(int(left) + 2, int(right) - 1):
        x = -10 + 20 * (column + 0.5 - left) / (right - left)
        expected = top + (1 - function(x)) / 2 * (bottom - top)
        near_rows = slice(max(int(expected) - 4, 0), int(expected) + 5)
        if not either[near_rows, column].any():
            missing.append(column)
    check(f"{name}: drawn in every column where its formula puts it", not missing,
          f"{len(missing)} columns missing, first {missing[:5]}")
    check(f"{name}: drawn", mask[int(top):int(bottom) + 1, int(left):int(right) + 1].sum() > 1000)


def near(mask, other, reach):
    """Share of mask's pixels that have one of other's within reach pixels."""
    grown = numpy.zeros_like(other)
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            grown |= numpy.roll(numpy.roll(other, dy, axis=0), dx, axis=1)
    count = mask.sum()
    return (mask & grown).sum() / count if count else 0.0


# The PDF renders as the SVG does.
pdf = rgb(f"{folder}/pdf.png", (width, height))
difference = numpy.abs(pdf - rendered).mean()
check("PDF looks like the SVG", difference < 6, f"mean difference {difference:.2f}")
for name, svg_mask, pdf_mask in zip(("sin(x)", "cos(x)"), curve_masks(rendered), curve_masks(pdf)):
    window = numpy.zeros_like(svg_mask)
    window[int(top):int(bottom) + 1, int(left):int(right) + 1] = True
    svg_mask, pdf_mask = svg_mask & window, pdf_mask & window
    check(f"{name}: PDF and SVG curves agree", near(pdf_mask, svg_mask, 1) > 0.98 and
          near(svg_mask, pdf_mask, 1) > 0.98)

# The CSV: one table, every traced point of each curve on the range (x the
# range's x_min + i (x_max - x_min) / 560, never the trace's running sum),
# y the curve's value there, each number the shortest text that reads back
# to it.
with open(f"{folder}/g.csv", newline="") as file:
    table = list(csv.reader(file))
check("CSV header", table[0] == ["curve", "x", "y"], str(table[0]))
samples = [-10 + (i * 20) / 560 for i in range(561)]
for name, function in (("sin(x)", math.sin), ("cos(x)", math.cos)):
    rows_of_curve = [row for row in table[1:] if row[0] == name]
    xs = [float(row[1]) for row in rows_of_curve]
    ys = [float(row[2]) for row in rows_of_curve]
    check(f"CSV {name}: the sample points on the range", xs == samples,
          f"{len(xs)} rows for {len(samples)}")
    worst = max(abs(y - function(x)) for x, y in zip(xs, ys)) if xs else 1
    check(f"CSV {name}: the values", worst <= 1e-12, f"off by {worst}")
longer = [v for row in table[1:] for v in row[1:]
          if len(v.replace("-", "").replace(".", "").split("e")[0].lstrip("0")) >
          len(repr(float(v)).replace("-", "").replace(".", "").split("e")[0].lstrip("0"))]
check("CSV numbers in their shortest form", not longer, str(longer[:5]))

print("\n".join(failed))
sys.exit(1 if failed else 0)
