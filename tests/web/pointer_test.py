#!/usr/bin/env python3
"""The pointer and trace mode in the web page, in Debian's Chromium driven
through the DevTools protocol (as browser_test.py): motion over the graph
reads the point in the dialogue, a wheel step zooms in about it, the right
button goes back, a dragged box zooms to it, and trace mode's keys move its
readout (Shift-Right by ten columns); the wheel over the dialogue looks
back through it; with twice as many device pixels as CSS pixels, and at
a size that scales the screen by a fraction, the pointer still reads the
point under it; slide's keys and the slider drawn beside its readout,
dragged, change the value, and Escape puts it back; animate sweeps it.

Usage: pointer_test.py PAGE_FOLDER NATIVE_TARVEX
Prints one line per check and "N passed, N failed"; exits 1 when one failed.
"""
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from browser_test import SHIFT, PageTest  # noqa: E402
from devtools import BrowserError  # noqa: E402

# The window sizes the pointer is read at: CSS width, height, device pixel
# ratio (a screen of twice the pixels; one that scales the screen by a
# fraction), and the graph's columns read there with their readouts.
HIGH_DENSITY_VIEWPORTS = [
    (1000, 800, 2, ((140, "x = 5  y = 0"), (-112, "x = -4  y = 0"))),
    (910, 700, 1.5, ((56, "x = 2  y = 0"), (-28, "x = -1  y = 0"))),
]


class PointerTest(PageTest):
    def point(self, column, row):
        """The page's point over the graph's point column `column`, row
        `row` (from the origin at screen pixel 359, 179)."""
        left, top, width, height = self.browser.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        return (left + (359 + column + 0.5) * width / 640,
                top + (179 + row + 0.5) * height / 480)

    def mouse(self, kind, column, row, button="none", delta_y=0, at=None):
        x, y = at or self.point(column, row)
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
        self.browser.key("ArrowRight", code="ArrowRight", modifiers=SHIFT, windows_code=39)
        self.wait_for_text("x = 2.5982  y = 0.517", 10)
        self.browser.key("Escape", code="Escape", windows_code=27)
        self.wait_for_prompt()
        return None

    def check_slide(self):
        """Two Right presses step a by a fiftieth of 0..5; a drag along the
        slider (its track from pixel 252 to 620 of the last row, pixel rows
        448 to 463) moves the value as it goes, and letting go at the
        track's end leaves 5; Escape puts back 1. animate sweeps to 5."""
        left, top, width, height = self.browser.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")

        def on_track(x):
            return (left + (x + 0.5) * width / 640, top + (456 + 0.5) * height / 480)

        self.run_lines(["a=1", "plot x;a*sin(x);-10,10,-5,5"])
        self.type_line("slide a 0,5")
        self.wait_for_text("\na = 1\n", 10)
        for _ in range(2):
            self.browser.key("ArrowRight", code="ArrowRight", windows_code=39)
        self.wait_for_text("\na = 1.2\n", 10)
        self.mouse("mousePressed", 0, 0, button="left", at=on_track(300))
        self.mouse("mouseMoved", 0, 0, button="left", at=on_track(436))
        self.wait_for_text("\na = 2.5\n", 10)
        self.mouse("mouseReleased", 0, 0, button="left", at=on_track(620))
        self.wait_for_text("\na = 5\n", 10)
        self.browser.key("Escape", code="Escape", windows_code=27)
        self.wait_for_prompt()
        self.type_line("show a")
        self.wait_for_text("\na = 1\n", 10)
        self.wait_for_prompt()
        # animate's sweep, waiting between its steps, lets the page run
        self.type_line("animate a 0,5,0.5")
        self.wait_for_text("\na = 5\n>", 10)
        return None

    def check_wheel_over_dialogue(self):
        """A wheel step over the dialogue's rows looks back through it a
        windowful at a time, a step toward the person comes forward, and a
        key gives the screen back as it was."""
        left, top, width, height = self.browser.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        row = 27  # of the screen's 30 rows of 16 pixels
        over_dialogue = (left + 100 * width / 640, top + (row - 0.5) * 16 * height / 480)
        return self.look_back(
            lambda step: self.mouse("mouseWheel", 0, 0, delta_y=-100, at=over_dialogue),
            lambda: self.mouse("mouseWheel", 0, 0, delta_y=100, at=over_dialogue))

    def check_high_density(self):
        """The pointer reads the point under it whatever the device's pixel
        ratio and the screen's scale."""
        b = self.browser
        problems = []
        try:
            for width, height, ratio, points in HIGH_DENSITY_VIEWPORTS:
                self.set_viewport(width, height, ratio, False)
                # the readout of the size before stands where the prompt is
                self.type_line("plot x;sin(x);-10,10")
                self.wait_for_prompt()
                shown = b.evaluate("document.getElementById('screen').getBoundingClientRect()"
                                   ".width")
                print(f"  {width} x {height} at {ratio}: screen {shown:.1f} CSS pixels wide, "
                      f"{shown * ratio / 640:.3f} device pixels to a pixel")
                for column, expected in points:
                    self.mouse("mouseMoved", column, 0)
                    try:
                        self.wait_for_text(expected, 10)
                    except BrowserError as error:
                        problems.append(f"{width} x {height} at {ratio}: {error}")
        finally:
            b.command("Emulation.clearDeviceMetricsOverride")
        self.type_line("plot x;sin(x);-10,10")
        self.wait_for_prompt()
        return "; ".join(problems) or None


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    test = PointerTest(sys.argv[1], os.path.abspath(sys.argv[2]))
    try:
        test.check("title in text mode, then the prompt", test.check_title)
        test.check("the pointer reads, zooms with the wheel and a box, goes back;"
                   " trace keys move the readout", test.check_pointer)
        test.check("slide's keys and a drag along its slider change the value; Escape"
                   " puts it back; animate sweeps it", test.check_slide)
        test.check("the wheel over the dialogue looks back through it",
                   test.check_wheel_over_dialogue)
        test.check("the pointer reads the right point at two device pixels to a CSS pixel"
                   " and at a fractional scale", test.check_high_density)
    finally:
        test.close()
    print(f"web pointer: {test.passed} passed, {test.failed} failed")
    return 1 if test.failed else 0


if __name__ == "__main__":
    sys.exit(main())
