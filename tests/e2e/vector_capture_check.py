#!/usr/bin/env python3
"""Checks the captures of one graph (sin(x) in white, cos(x) in yellow over
x from -10 to 10) made in a folder as g.svg, g.pdf, g.csv and g.png, with the
SVG rendered there as svg.png and the PDF as pdf.png at the same size.

Arguments: FOLDER ROWS CLIP_BOTTOM: the screen's pixel rows that the drawing
covers and the last row of the graph area. Prints what failed; exit status 1
when anything did.
"""
import csv
import math
import sys
import xml.etree.ElementTree as ElementTree

import numpy
from PIL import Image

folder, rows, clip_bottom = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
failed = []


def check(name, passed, detail=""):
    if not passed:
        failed.append(name + (": " + detail if detail else ""))


# The SVG: XML with two curves and the axis labels as text.
svg = ElementTree.parse(f"{folder}/g.svg").getroot()
ns = "{http://www.w3.org/2000/svg}"
curves = [g for g in svg.iter(ns + "g") if g.get("class") == "curve"]
titles = [g.find(ns + "title").text for g in curves]
check("two curves", titles == ["sin(x)", "cos(x)"], str(titles))
check("curves as polylines", all(g.findall(ns + "polyline") for g in curves))
texts = [t.text for t in svg.iter(ns + "text")]
for label in ("-10.", "0.", "1.", "-1.", "10."):
    check("label " + label, label in texts, str(texts))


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


def near(mask, other, reach):
    """Share of mask's pixels that have one of other's within reach pixels."""
    grown = numpy.zeros_like(other)
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            grown |= numpy.roll(numpy.roll(other, dy, axis=0), dx, axis=1)
    count = mask.sum()
    return (mask & grown).sum() / count if count else 0.0


rendered = rgb(f"{folder}/svg.png")
height, width = rendered.shape[:2]
# The PNG capture's rows of the drawing, scaled to the rendered size.
screen = rgb(f"{folder}/g.png")[:rows]
screen = numpy.asarray(Image.fromarray(screen.astype(numpy.uint8)).resize((width, height),
                                                                          Image.NEAREST)).astype(int)
# Only the plot frame: the labels beside and below it are black too.
frame = numpy.zeros((height, width), dtype=bool)
frame[: (clip_bottom + 1) * height // rows, 80 * width // 640:] = True
for name, svg_mask, png_mask in zip(("sin(x)", "cos(x)"), curve_masks(rendered), curve_masks(screen)):
    svg_mask, png_mask = svg_mask & frame, png_mask & frame
    check(f"{name}: drawn", png_mask.sum() > 500 and svg_mask.sum() > 500,
          f"{png_mask.sum()} and {svg_mask.sum()} pixels")
    check(f"{name}: SVG pixels lie on the PNG's curve", near(svg_mask, png_mask, 2) > 0.98,
          f"{near(svg_mask, png_mask, 2):.3f}")
    check(f"{name}: PNG pixels lie on the SVG's curve", near(png_mask, svg_mask, 2) > 0.98,
          f"{near(png_mask, svg_mask, 2):.3f}")

# The PDF renders as the SVG does.
pdf = rgb(f"{folder}/pdf.png", (width, height))
difference = numpy.abs(pdf - rendered).mean()
check("PDF looks like the SVG", difference < 6, f"mean difference {difference:.2f}")
for name, svg_mask, pdf_mask in zip(("sin(x)", "cos(x)"), curve_masks(rendered), curve_masks(pdf)):
    svg_mask, pdf_mask = svg_mask & frame, pdf_mask & frame
    check(f"{name}: PDF and SVG curves agree", near(pdf_mask, svg_mask, 1) > 0.98 and
          near(svg_mask, pdf_mask, 1) > 0.98)

# The CSV: a header, then every traced point of each curve, x the trace's
# running sum from x_min, y the curve's value there.
with open(f"{folder}/g.csv", newline="") as file:
    table = list(csv.reader(file))
check("CSV header", table[0] == ["curve", "x", "y"], str(table[0]))
dx = (10 - -10) / 560
samples = [-10.0, -10 + dx]
while len(samples) < 562:
    samples.append(samples[-1] + dx)
for name, function in (("sin(x)", math.sin), ("cos(x)", math.cos)):
    rows_of_curve = [row for row in table[1:] if row[0] == name]
    xs = [float(row[1]) for row in rows_of_curve]
    ys = [float(row[2]) for row in rows_of_curve]
    check(f"CSV {name}: the sample points", xs == samples, f"{len(xs)} rows")
    worst = max(abs(y - function(x)) for x, y in zip(xs, ys)) if xs else 1
    check(f"CSV {name}: the values", worst <= 1e-12, f"off by {worst}")

print("\n".join(failed))
sys.exit(1 if failed else 0)
