#!/usr/bin/env python3
"""The pointer and trace mode in the web page, in Debian's Chromium driven
through the DevTools protocol (as browser_test.py): motion over the graph
reads the point in the dialogue, a wheel step zooms in about it, the right
button goes back, a dragged box zooms to it, and trace mode's keys move its
readout.

Usage: pointer_test.py PAGE_FOLDER NATIVE_TARVEX
Prints one line per check and "N passed, N failed"; exits 1 when one failed.
"""
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from browser_test import PageTest  # noqa: E402


class PointerTest(PageTest):
    def point(self, column, row):
        """The page's point over the graph's point column `column`, row
        `row` (from the origin at screen pixel 359, 179)."""
        left, top, width, height = self.browser.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        return (left + (359 + column + 0.5) * width / 640,
                top + (179 + row + 0.5) * height / 480)

    def mouse(self, kind, column, row, button="none", delta_y=0):
        x, y = self.point(column, row)
        params = {"type": kind, "x": x, "y": y, "button": button,
                  "buttons": 0 if button == "none" else (1 if button == "left" else 2),
                  "clickCount": 0 if button == "none" else 1}
        if kind == "mouseWheel":
            params.update(deltaX=0, deltaY=delta_y)
        self.browser.command("Input.dispatchMouseEvent", **params)

    def check_pointer(self):
        self.run_lines(["plot x;sin(x);-10,10"])
        self.mouse("mouseMoved", 140, 0)
        self.wait_for_text("x = 5  y = 0", 10)
        self.mouse("mouseWheel", 140, 0, delta_y=-100)
        self.wait_for_text("Scaling: 0.01786 (units per point) for the x-axis and 0.002778", 10)
        self.mouse("mousePressed", 0, 0, button="right")
        self.mouse("mouseReleased", 0, 0, button="right")
        self.wait_for_text("Scaling: 0.03571 (units per point)", 10)
        self.mouse("mousePressed", 0, -90, button="left")
        self.mouse("mouseMoved", 70, 0)
        self.mouse("mouseReleased", 140, 90, button="left")
        self.wait_for_text("Scaling: 0.008929 (units per point) for the x-axis and 0.002778", 10)
        self.wait_for_prompt()
        self.type_line("trace")
        self.wait_for_text("x = 2.5  y = 0.5985", 10)
        self.browser.key("ArrowRight", code="ArrowRight", windows_code=39)
        self.wait_for_text("x = 2.5089  y = 0.5913", 10)
        self.browser.key("Escape", code="Escape", windows_code=27)
        self.wait_for_prompt()
        return None


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    test = PointerTest(sys.argv[1], os.path.abspath(sys.argv[2]))
    try:
        test.check("title in text mode, then the prompt", test.check_title)
        test.check("the pointer reads, zooms with the wheel and a box, goes back;"
                   " trace keys move the readout", test.check_pointer)
    finally:
        test.close()
    print(f"web pointer: {test.passed} passed, {test.failed} failed")
    return 1 if test.failed else 0


if __name__ == "__main__":
    sys.exit(main())
